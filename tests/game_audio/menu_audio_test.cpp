/*
 * Loads the Start scene, lets it lead on to the main menu, and checks the menu's looping music and
 * its button click. It reads the audio components' sources and the player's voice counts directly,
 * without a sound log.
 */
#include <gtest/gtest.h>

#include "engine/audio/audio_system.h"
#include "engine/core/engine.h"
#include "game/audio/menu_audio_system.h"
#include "game/audio/resources.h"
#include "game/ui/my_button.h"
#include "support/temp_dir.h"
#include "support/test_engine.h"

namespace {

using namespace game;

class MenuAudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT, data.path());
    ASSERT_TRUE(engine->LoadSceneNow("Start"));
    testing_support::RunFrames(*engine, 3);
    ASSERT_EQ(engine->activeScene(), "MainMenu");
  }
  // Declared before the engine, so it is destroyed after it and the data directory outlasts its
  // user.
  testing_support::TempDir data;
  std::unique_ptr<eng::Engine> engine;
};

TEST_F(MenuAudioTest, TheMainMenuLoopsItsMusicOnAMusicSource) {
  auto* music = engine->FindFirst<MainMenuAudioSystem>();
  ASSERT_NE(music, nullptr);
  ASSERT_TRUE(music->_audio);
  EXPECT_TRUE(music->_audio->isPlaying());
  EXPECT_TRUE(music->_audio->loop());
  EXPECT_TRUE(music->_audio->music());
  EXPECT_EQ(music->_audio->clip(), MainMenuResources::Instance->mainMenuMusic);
}

TEST_F(MenuAudioTest, EveryButtonClickPlaysTheClickOnceOverTheMusic) {
  auto* clicks = engine->FindFirst<MenuAudioSystem>();
  ASSERT_NE(clicks, nullptr);
  auto& player = engine->system<eng::AudioSystem>()->player();
  auto* button = engine->FindFirst<MyButton>();
  ASSERT_NE(button, nullptr);
  int voices[8];
  int before = player.VoicesOf(clicks->_audio->sourceId(), voices, 8);
  button->ClickButton();
  // No frame runs between the click and this count, so the new voice has had no time to finish.
  // Comparing with the earlier count allows for voices the source already held.
  EXPECT_EQ(player.VoicesOf(clicks->_audio->sourceId(), voices, 8), before + 1) << "one one-shot for one click";
  EXPECT_TRUE(engine->FindFirst<MainMenuAudioSystem>()->_audio->isPlaying()) << "the music goes on";
}

}  // namespace
