#include "engine/content/asset_store.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/language_settings.h"
#include "ui_fixture.h"

namespace ui_test {
namespace {

using Key = game::LanguageSettings::TextInGame;

class LabelsTest : public UiTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(LabelsTest, LabelsAndLogoFollowTheLanguage) {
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

  // A scene loaded later speaks the same language.
  ASSERT_TRUE(engine->LoadSceneNow("Finish"));
  Frames(1);
  EXPECT_EQ(text("FinishCanvas/Text"), table.SetText(Key::finishText));
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LabelsTest, ::testing::Values("ru", "en"));

}  // namespace
}  // namespace ui_test
