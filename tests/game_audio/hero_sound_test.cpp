/*
 * Checks which clips the hero's actions start, how often and at what pitch. The fixture lets him
 * land and then clears the recorder, so a test begins with an empty list; it then acts through
 * held keys or direct calls and looks clips up by path. Shots draw random pitches on the same
 * source that plays the other sounds at 1, so the tests also watch that a shot's pitch does not
 * carry over.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/audio/audio_source.h"
#include "game/audio/player_audio_system.h"
#include "game/audio/resources.h"
#include "game/player/character.h"
#include "game/player/player_ak_weapon.h"
#include "game/player/player_health_behaviour.h"
#include "game_audio/level_sound_fixture.h"

namespace {

using namespace game;

// The shipped hero in the shipped test level, standing on the ground.
class HeroSoundTest : public audiotest::LevelSoundTest {
 protected:
  void SetUp() override {
    Open("test_level");
    eng::GameObject* hero = engine->FindObject("Hero");
    ASSERT_NE(hero, nullptr);
    heroAudio = hero->GetComponent<PlayerAudioSystem>();
    ASSERT_NE(heroAudio, nullptr) << "the shipped hero carries its audio component";
    rifle = hero->GetComponent<PlayerAKWeapon>();
    health = hero->GetComponent<PlayerHealthBehaviour>();
    character = hero->GetComponent<Character>();
    ASSERT_TRUE(rifle && health && character);
    // The clear has to follow the landing, or sounds made on the way down would be counted in the
    // tests.
    Frames(60);  // lands and settles
    sounds->Clear();
  }
  const PlayerResources& clips() const { return *PlayerResources::Instance; }
  std::string path(const eng::AudioClip& clip) const { return clip.path(); }

  PlayerAudioSystem* heroAudio = nullptr;
  PlayerAKWeapon* rifle = nullptr;
  PlayerHealthBehaviour* health = nullptr;
  Character* character = nullptr;
};

TEST_F(HeroSoundTest, EveryShotHasAPitchOfItsOwnAndTheReloadAfterThemPlaysAtOne) {
  ASSERT_TRUE(heroAudio->_audio);
  int sources = 0;
  // A component that is an AudioSource adds 1 and another adds 0.
  for (const auto& c : heroAudio->gameObject().components()) sources += dynamic_cast<eng::AudioSource*>(c.get()) != nullptr;
  EXPECT_EQ(sources, 1) << "the hero sounds through its audio component's one source";
  // Five rounds are few enough to be fired within the 60 frames below, leaving time for the reload
  // to start.
  rifle->ClipAmmo = 5;
  Press(eng::Key::LeftCtrl);
  Frames(60);  // five shots at the rifle's rate, then the empty clip asks for a reload
  Release(eng::Key::LeftCtrl);
  const auto shots = sounds->Of(path(clips().shotClip));
  ASSERT_EQ(shots.size(), 5u);
  std::set<float> pitches;
  for (const auto& s : shots) {
    EXPECT_GE(s.pitch, PlayerAudioSystem::kShotPitchMin);
    EXPECT_LE(s.pitch, PlayerAudioSystem::kShotPitchMax);
    EXPECT_FALSE(s.loop);
    pitches.insert(s.pitch);
  }
  // The set merges equal pitches, so its size shows that no two shots shared one.
  EXPECT_EQ(pitches.size(), 5u) << "each shot draws its own pitch";
  const auto reloads = sounds->Of(path(clips().reloadClip));
  ASSERT_EQ(reloads.size(), 1u);
  EXPECT_FLOAT_EQ(reloads[0].pitch, 1.0f);
  // The reload was the last sound and set the source to 1; nothing puts the pitch back after a
  // sound.
  EXPECT_FLOAT_EQ(heroAudio->_audio->pitch(), 1.0f) << "the pitch stays until the next sound sets it";
  EXPECT_EQ(sounds->started.back().clip, path(clips().reloadClip)) << "the reload comes after the shots";
}

TEST_F(HeroSoundTest, DamageSoundsAsAHitWhileTheHeroLivesAndAsTheDeathAloneWhenItKills) {
  struct Case {
    int start;
    int damage;
    int hits;
    int deaths;
  };
  // 100 - 10 leaves him alive and gives a hit. 30 - 30 reaches zero exactly and 30 - 80 goes
  // beyond it, and both give one death without a hit. At 0 he is already dead, so further damage
  // is silent.
  for (const Case c : {Case{100, 10, 1, 0}, Case{30, 30, 0, 1}, Case{30, 80, 0, 1}, Case{0, 10, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.start) + " - " + std::to_string(c.damage));
    health->SetHealth(c.start);
    // Cleared after SetHealth, so that only the damage can account for the sounds counted.
    sounds->Clear();
    health->TakeDamage(c.damage);
    EXPECT_EQ(sounds->Count(path(clips().hitClip)), c.hits);
    EXPECT_EQ(sounds->Count(path(clips().deathClip)), c.deaths);
    EXPECT_EQ(static_cast<int>(sounds->started.size()), c.hits + c.deaths) << "nothing else sounds";
    for (const auto& s : sounds->started) EXPECT_FLOAT_EQ(s.pitch, 1.0f);
  }
}

TEST_F(HeroSoundTest, AJumpAndTheLasersElectricDeathEachPlayTheirClipAtPitchOne) {
  Press(eng::Key::Space);
  Frames(2);
  Release(eng::Key::Space);
  const auto jumps = sounds->Of(path(clips().jumpClip));
  ASSERT_EQ(jumps.size(), 1u);
  EXPECT_FLOAT_EQ(jumps[0].pitch, 1.0f);
  // A second and a half for the jump to finish before the list is cleared for the second half.
  Frames(90);
  sounds->Clear();
  // One call starts two clips, the electric one and the ordinary death, because the laser also
  // deals damage through his health.
  character->DoElectricDeath();
  EXPECT_EQ(sounds->Count(path(clips().electroDeathClip)), 1);
  EXPECT_EQ(sounds->Count(path(clips().deathClip)), 1) << "the laser's 100 damage kills";
  EXPECT_EQ(sounds->Count(path(clips().hitClip)), 0);
}

}  // namespace
