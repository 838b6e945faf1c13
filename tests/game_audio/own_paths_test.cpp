#include <gtest/gtest.h>

#include <vector>

#include "game/audio/menu_audio_system.h"
#include "game/audio/resources.h"
#include "game/combat/bomber_controller.h"
#include "game/ui/click_sound.h"
#include "game/ui/menu_sound.h"
#include "game_audio/level_sound_fixture.h"

namespace {

using namespace game;

// The two sounds that bypass the audio components: the bomber's own and the menu's click player.
class OwnPathsTest : public audiotest::LevelSoundTest {
 protected:
  std::vector<BomberController*> Bombers() const {
    std::vector<BomberController*> out;
    for (eng::GameObject* o : engine->objects()) {
      if (auto* b = o->GetComponent<BomberController>()) out.push_back(b);
    }
    return out;
  }
};

TEST_F(OwnPathsTest, ABomberSoundsItsFlightOnceEachTimeItComesItsDropOnceAndFallsSilentWhenRecycled) {
  Open("bomber_test");
  const BomberResources& clips = *BomberResources::Instance;
  Frames(30);
  // The pool wakes each bomber as it makes it and puts it away in the same call: the flight starts
  // and stops before any sound is mixed.
  for (BomberController* b : Bombers()) EXPECT_FALSE(b->_audio->isPlaying()) << "a pooled bomber waiting is silent";
  sounds->Clear();

  // The first bomber comes in, drops its bomb over the hero and flies off out of view.
  BomberController* flown = nullptr;
  for (int i = 0; i < 60 * 7 && flown == nullptr; ++i) {
    Frames(1);
    for (BomberController* b : Bombers()) {
      if (b->fired && !b->gameObject().activeSelf()) flown = b;
    }
  }
  ASSERT_NE(flown, nullptr) << "a bomber dropped its bomb and was recycled";
  EXPECT_EQ(sounds->Count(clips.fly.path()), 1);
  EXPECT_EQ(sounds->Count(clips.launchBomb.path()), 1);
  for (const auto& s : sounds->Of(clips.fly.path())) EXPECT_FALSE(s.loop);
  EXPECT_FALSE(flown->_audio->isPlaying()) << "recycling stops its source";
}

TEST_F(OwnPathsTest, AClickSoundButtonPlaysTheMenuSoundsClickAloneAndRaisesNoClickEvent) {
  Open("MainMenu");
  Frames(3);
  ASSERT_TRUE(MenuSound::Instance);
  auto* clicks = engine->FindFirst<MenuAudioSystem>();
  ASSERT_NE(clicks, nullptr);
  auto& button = engine->CreateObject("CodeButton").AddComponent<ClickSound>();
  sounds->Clear();
  button.ClickButton();
  ASSERT_EQ(sounds->started.size(), 1u);
  EXPECT_EQ(sounds->started[0].clip, MenuSound::Instance->clickSound.path());
  EXPECT_TRUE(Holds(*MenuSound::Instance->_audio, sounds->started[0].voice)) << "on the menu sound's own source";
  EXPECT_FALSE(Holds(*clicks->_audio, sounds->started[0].voice));
  button.ClickButtonInGame();
  EXPECT_EQ(sounds->started.size(), 1u) << "the in-game variant does nothing";
}

}  // namespace
