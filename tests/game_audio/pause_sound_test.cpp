#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/storage/key_value_store.h"
#include "game/audio/resources.h"
#include "game_audio/level_sound_fixture.h"

namespace {

// The pause of a shipped level: a press of the pause key clicks, losing the focus does not.
class PauseSoundTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    Open("test_level");
    Frames(30);
    sounds->Clear();
  }
  int Clicks() const { return sounds->Count(game::MenuResources::Instance->click.path()); }
  void Window(eng::InputAction action) {
    eng::InputEvent e;
    e.frame = engine->time().frameCount + 1;
    e.device = eng::InputDevice::Window;
    e.action = action;
    input->Inject(e);
    Frames(1);
  }
  void Tap(eng::Key key) {
    Press(key);
    Frames(1);
    Release(key);
    Frames(1);
  }
};

TEST_F(PauseSoundTest, LosingTheFocusPausesWithoutAClickAndOnlyRealPressesClick) {
  Window(eng::InputAction::Background);
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_TRUE(engine->audioPause());
  EXPECT_EQ(Clicks(), 0) << "no button was pressed";
  Window(eng::InputAction::Foreground);
  EXPECT_EQ(Clicks(), 0);

  Tap(eng::Key::Escape);  // the pop-up's continue
  EXPECT_FLOAT_EQ(engine->time().timeScale, 1.0f);
  EXPECT_EQ(Clicks(), 1);
  Tap(eng::Key::Escape);  // the level's pause
  EXPECT_FLOAT_EQ(engine->time().timeScale, 0.0f);
  EXPECT_EQ(Clicks(), 2);
}

// Losing the focus is told as a notice: the sound device holds everything, the game's pause
// included, until the app is back, and the store is on disk at once.
TEST_F(PauseSoundTest, InTheBackgroundEverySoundHoldsAndTheStoreIsWritten) {
  Window(eng::InputAction::Background);
  EXPECT_EQ(audio->player().pause(), eng::AudioPause::kAll);
  Window(eng::InputAction::Foreground);
  EXPECT_EQ(audio->player().pause(), eng::AudioPause::kGame) << "the level stays paused, its sound with it";

  engine->store().Set("background_probe", 7);
  engine->Notify(eng::BackgroundChanged{true});  // no frame ends in between
  EXPECT_NE(data.Read("store.json").find("background_probe"), std::string::npos);
}

}  // namespace
