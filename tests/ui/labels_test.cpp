#include "engine/content/asset_store.h"
#include "engine/ui/glyph_cache.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_settings.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Key = game::LanguageSettings::TextInGame;

class LabelsTest : public UiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LabelsTest, LabelsLogoAndBannerFollowTheLanguage) {
  const std::string language = GetParam();
  Start(language);
  OpenMainMenu();
  auto& table = engine->assets().Load<game::LanguageSettings>(language == "ru" ? "lang/ru.json" : "lang/en.json");
  ASSERT_TRUE(table.initiated());
  auto text = [&](const std::string& path) { return Find(path)->GetComponent<eng::Text>()->text; };
  EXPECT_EQ(text("MainMenu/NewGame/Label"), table.SetText(Key::newGame));
  EXPECT_EQ(text("MainMenu/Continue/Label"), table.SetText(Key::continueGame));
  EXPECT_EQ(text("MainMenu/Hard/Label"), table.SetText(Key::hard));
  EXPECT_EQ(text("Story/Text"), table.SetText(Key::story));
  ASSERT_TRUE(table._logo);
  EXPECT_EQ(Find("MainMenu/Logo")->GetComponent<eng::Image>()->sprite, table._logo);
  EXPECT_EQ(table._logo.Name(), language == "ru" ? "art/logo_ru.json#logo_ru" : "art/logo_en.json#logo_en");
  // So is the stand-in advert's banner, which the result screens show.
  Frames(1);
  ASSERT_NE(Find("AdBanner/Banner"), nullptr);
  EXPECT_EQ(Find("AdBanner/Banner")->GetComponent<eng::Image>()->sprite, table._banner);
  EXPECT_EQ(table._banner.Name(), language == "ru" ? "art/banner_ru.json#banner_ru" : "art/banner.json#banner");

  // A scene loaded later speaks the same language.
  ASSERT_TRUE(engine->LoadSceneNow("Finish"));
  Frames(1);
  EXPECT_EQ(text("FinishCanvas/Text"), table.SetText(Key::finishText));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LabelsTest, ::testing::Values("ru", "en"));

}  // namespace
}  // namespace ui_test

namespace {

// Texts drawn character by character read their UTF-8 one character at a time; a broken sequence
// is one replacement character and the reading goes on after its first byte.
TEST(GlyphText, Utf8IsReadOneCharacterAtATime) {
  struct Case {
    const char* text;
    std::u32string want;
  } cases[] = {
      {"1:05.3", U"1:05.3"},
      {"Время 0:07", U"Время 0:07"},
      {"\xE2\x82\xAC!", U"\u20AC!"},
      {"\xF0\x9F\x8F\x81", U"\U0001F3C1"},
      {"a\xD0", U"a\uFFFD"},              // cut short at the end
      {"\xD0" "a", U"\uFFFDa"},           // not followed by a continuation byte
      {"\x80x", U"\uFFFDx"},              // a continuation byte alone
  };
  for (const Case& c : cases) {
    std::u32string got;
    const std::string text = c.text;
    for (std::size_t at = 0; at < text.size();) got += eng::NextCodePoint(text.data(), text.size(), at);
    EXPECT_EQ(got, c.want) << c.text;
  }
}

}  // namespace
