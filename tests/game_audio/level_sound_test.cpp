/*
 * Runs a real level on an engine whose sound output is a log, and checks which clips start and
 * whether the level music's voice can still be heard. SetUp opens the level, runs some frames and
 * picks the music's start out of the log. Each test then clears the log, causes a game event, runs
 * frames and counts starts by clip path. Clearing also drops the music's own entry, so its voice
 * is kept apart in a member and followed through the source and the output.
 */
#include <gtest/gtest.h>

#include <optional>

#include "engine/content/asset_store.h"
#include "game/audio/collectibles_audio_system.h"
#include "game/audio/explode_audio_system.h"
#include "game/audio/menu_audio_system.h"
#include "game/audio/resources.h"
#include "game/audio/scene_audio_system.h"
#include "game/core/scene_controller.h"
#include "game/level/box_collectibles.h"
#include "game/level/star_collectibles.h"
#include "game/player/player_health_behaviour.h"
#include "game/score/score_system.h"
#include "game/score/win_canvas_controller.h"
#include "game/ui/exit_main_menu_button.h"
#include "game_audio/level_sound_fixture.h"

namespace {

using namespace game;

// Counts the result screen's steps and lit stars as the screen announces them.
class ResultEar : public eng::Component {
 public:
  int steps = 0;
  int stars = 0;
  void Step() { ++steps; }
  void Star() { ++stars; }
  // Subscribing goes through static functions of the controller, so the ear needs no pointer to a
  // result screen. It counts from the moment it wakes, which means it has to be created before the
  // outcome it should hear.
  void Awake() override {
    WinCanvasController::SubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&ResultEar::Step>(this));
    WinCanvasController::SubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&ResultEar::Star>(this));
  }
  // The handlers carry this object's address. Left subscribed, a later announcement would call
  // into a destroyed component. Each handler is rebuilt from the same method and object so that it
  // matches the one added in Awake.
  void OnDestroy() override {
    WinCanvasController::UnsubscribeCountScore(WinCanvasController::CountScoreHandler::Of<&ResultEar::Step>(this));
    WinCanvasController::UnsubscribeOpenScore(WinCanvasController::OpenScoreHandler::Of<&ResultEar::Star>(this));
  }
};

// The shipped test level (level_base brings the level's audio components).
class LevelSoundTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    Open("test_level");
    scene = engine->FindFirst<SceneAudioSystem>();
    ASSERT_NE(scene, nullptr) << "the shipped level carries the level's music";
    ASSERT_NE(engine->FindFirst<CollectiblesAudioSystem>(), nullptr);
    ASSERT_NE(engine->FindFirst<ExplodeAudioSystem>(), nullptr);
    hero = engine->FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    // Gives the level time to start its music, whose entry the loop below then looks for.
    Frames(30);
    // A later match replaces an earlier one, and no match leaves the optional empty, which
    // MusicSounds answers with false.
    for (const auto& s : sounds->started) {
      if (s.clip == clips().sceneMusic.path()) music = s;
    }
  }
  // Usable only after Open, because the holder comes from the Start scene that Open loads first.
  const SceneResources& clips() const { return *SceneResources::Instance; }
  // The level music's voice is still the scene's and still heard.
  bool MusicSounds() const {
    // The optional is tested before it is dereferenced. A voice the source still holds but that is
    // paused has an audible gain of 0, so a pause makes this false without the voice being given
    // up.
    return music && Holds(*scene->_audio, music->voice) && sounds->AudibleGain(music->voice) > 0.0f;
  }

  // Owned by the engine and gone with the level's scene, so it must not be used after a scene
  // change.
  SceneAudioSystem* scene = nullptr;
  eng::GameObject* hero = nullptr;
  std::optional<audiotest::Started> music;  // its start, from the level's first frames
};

TEST_F(LevelSoundTest, TheMusicLoopsFromTheStartAndTheWonClipAndTheResultSoundsPlayOverIt) {
  ASSERT_TRUE(music);
  EXPECT_TRUE(music->loop);
  EXPECT_TRUE(scene->_audio->music()) << "the music volume setting governs it";
  EXPECT_TRUE(MusicSounds());

  auto& ear = engine->CreateObject("ear").AddComponent<ResultEar>();
  ASSERT_TRUE(ScoreSystem::Instance);
  // Multiplying first keeps the fraction: a scene total of 100 gives 75, while 3 / 4 taken first
  // would be 0. A total of 0 would leave 0, which the next assertion rejects.
  ScoreSystem::Instance->score = ScoreSystem::Instance->score_in_scene * 3 / 4;  // brass and silver
  ASSERT_GT(ScoreSystem::Instance->score, 0);
  // Also removes the music's first start, so any music entry found at the end would be a second
  // one.
  sounds->Clear();
  SceneController::Instance->LevelIsWon();
  Frames(60 * 5);  // the outcome's second, then the whole count-up
  EXPECT_EQ(sounds->Count(clips().levelWon.path()), 1);
  EXPECT_EQ(sounds->Count(clips().levelFailed.path()), 0);
  // The lower bound gives the comparison below its meaning: with no steps at all, 0 clips would
  // equal 0 steps and pass.
  EXPECT_GE(ear.steps, 74) << "the result screen counted";
  EXPECT_EQ(ear.stars, 2);
  EXPECT_EQ(sounds->Count(clips().menu_score_count.path()), ear.steps) << "one count clip per step";
  EXPECT_EQ(sounds->Count(clips().menu_score_open.path()), ear.stars) << "one open clip per lit star";
  EXPECT_EQ(sounds->Count(clips().sceneMusic.path()), 0) << "the music is not started again";
  EXPECT_TRUE(MusicSounds()) << "the music goes on under the won clip";
}

TEST_F(LevelSoundTest, TheHerosDeathPlaysTheFailedClipOverTheMusicASecondLater) {
  sounds->Clear();
  // Damage is dealt straight to the health component, so the test needs no enemy or trap to kill
  // the hero. The result is then read twice, after 30 frames and after 90.
  hero->GetComponent<PlayerHealthBehaviour>()->TakeDamage(1000);
  Frames(30);
  EXPECT_EQ(sounds->Count(clips().levelFailed.path()), 0) << "not before the outcome's second";
  Frames(60);
  EXPECT_EQ(sounds->Count(clips().levelFailed.path()), 1);
  EXPECT_EQ(sounds->Count(clips().levelWon.path()), 0);
  EXPECT_TRUE(MusicSounds());
}

TEST_F(LevelSoundTest, ThePauseHoldsTheMusicWhereItIsAndLeavingForTheMenuEndsIt) {
  ASSERT_TRUE(MusicSounds());
  // The key goes down in one frame and up in the next, so the game sees one complete press.
  Press(eng::Key::Escape);  // the level's pause
  Frames(1);
  Release(eng::Key::Escape);
  Frames(1);
  EXPECT_FALSE(MusicSounds()) << "the pause silences the music";
  // Read once the pause has taken hold; the 60 frames that follow must not move it.
  const double at = scene->_audio->time();
  Frames(60);
  EXPECT_DOUBLE_EQ(scene->_audio->time(), at) << "and holds it where it was";

  // Copied while the component still exists. After the scene change the pointer is no longer
  // usable, but the player can still be asked about the id.
  const eng::SourceId levelMusic = scene->_audio->sourceId();
  auto* leave = engine->FindFirst<ExitMainMenuButton>();  // the pop-up's way out
  ASSERT_NE(leave, nullptr);
  // Clicked while the level is still paused, so the way to the menu has to work with the pause in
  // force. The frames after it let the scene change happen.
  leave->ClickButton();
  Frames(3);
  ASSERT_EQ(engine->activeScene(), "MainMenu");
  EXPECT_FALSE(engine->audioPause()) << "leaving lifts the pause";
  EXPECT_EQ(engine->FindFirst<SceneAudioSystem>(), nullptr);
  EXPECT_FALSE(audio->player().IsPlaying(levelMusic)) << "the level's music went with its scene";
  auto* menu = engine->FindFirst<MainMenuAudioSystem>();
  ASSERT_NE(menu, nullptr);
  EXPECT_TRUE(menu->_audio->isAudible()) << "the menu's own music plays";
}

TEST_F(LevelSoundTest, TouchingAStarOrABoxPlaysItsPickUpClip) {
  const CollectiblesResources& pickups = *CollectiblesResources::Instance;
  auto* star = engine->FindFirst<StarCollectibles>();
  auto* box = engine->FindFirst<BoxCollectibles>();
  ASSERT_TRUE(star && box);
  struct Case {
    eng::Component* item;
    std::string clip;
  };
  for (const Case& c : {Case{star, pickups.itemClip.path()}, Case{box, pickups.boxClip.path()}}) {
    SCOPED_TRACE(c.clip);
    sounds->Clear();
    // Putting the hero on the item leaves the pick-up to the game's own contact handling instead
    // of calling the item directly.
    hero->SetPosition(c.item->gameObject().position());
    Frames(3);
    EXPECT_EQ(sounds->Count(c.clip), 1);
  }
  // The log was last cleared before the box's turn, so this counts only star clips started since
  // then.
  EXPECT_EQ(sounds->Count(pickups.itemClip.path()), 0) << "the star does not sound again";
}

TEST_F(LevelSoundTest, EveryBlastPlaysAtAVolumeScaleFromOneToOnePointTwo) {
  const std::string blast = ExplodeResources::Instance->explode.path();
  const auto bomb = engine->assets().Template("templates/Bomb.json");
  std::vector<float> gains;
  for (int i = 0; i < 5; ++i) {
    eng::GameObject& b = engine->Instantiate(bomb);
    const eng::Vec3 at = hero->position();
    // The bombs land 3, 4, 5, 6 and 7 units to the right of the hero, starting 2 units above it.
    b.SetPosition({at.x + 3.0f + static_cast<float>(i), at.y + 2.0f, 0.0f});
    const int before = sounds->Count(blast);
    // Stops at the first new blast, or after 300 frames so that a bomb that never explodes fails
    // the test instead of hanging it. Waiting for each bomb before making the next ensures that
    // the newest entry belongs to this one.
    for (int f = 0; f < 300 && sounds->Count(blast) == before; ++f) Frames(1);
    ASSERT_EQ(sounds->Count(blast), before + 1) << "bomb " << i << " blew up on the ground";
    gains.push_back(sounds->Of(blast).back().gain);
  }
  // The logged gain is compared with the scale limits directly, so the test relies on no other
  // volume factor pushing it out of that range.
  for (float g : gains) {
    EXPECT_GE(g, ExplodeAudioSystem::kVolumeScaleMin);
    EXPECT_LE(g, ExplodeAudioSystem::kVolumeScaleMax);
  }
  // A fixed scale would satisfy both bounds, so the first and last of the five gains must also
  // differ.
  EXPECT_NE(gains.front(), gains.back()) << "each blast draws its own scale";
}

}  // namespace
