/*
 * Steps audio sources through playing, pausing, volume changes and destruction, then checks both
 * what the source reports (position, playing, paused) and what its voices in the output carry
 * (pitch, audible gain). The source id joins the two sides: the player finds the clip voice, the
 * one-shot count and the voice list by it. Time moves by Run, and expected positions are sums of
 * the Run calls before them, so adding, dropping or moving one shifts the checks that follow.
 */
#include <gtest/gtest.h>

#include "audio/audio_fixture.h"
#include "engine/storage/key_value_store.h"

namespace {

using audiotest::AudioTest;

TEST_F(AudioTest, OneShotsOverlapEachOtherAndTheLoopWithoutCuttingEither) {
  eng::AudioSource& s = NewSource();
  s.SetClip(hum);
  s.SetLoop(true);
  s.Play();
  // Kept so that a later check can tell the loop still runs on this very voice, not on a new one
  // after a restart.
  const int loopVoice = audio->player().ClipVoice(s.sourceId());
  ASSERT_GE(loopVoice, 0);
  Run(0.5);
  s.PlayOneShot(blip);
  Run(0.1);
  s.PlayOneShot(blip);
  s.PlayOneShot(tone);
  // The loop, two blips and the tone. The first blip is only 0.1 s into its 0.25 s, so it must
  // still hold a voice of its own.
  EXPECT_EQ(Voices(s), 4);
  EXPECT_EQ(audio->player().OneShotsPlaying(s.sourceId()), 3);
  EXPECT_EQ(audio->player().ClipVoice(s.sourceId()), loopVoice);
  EXPECT_NEAR(s.time(), 0.6, 0.02) << "the loop ran on under the one-shots";

  Run(0.3);  // both blips (0.25 s) are over, the tone (1 s) is not
  EXPECT_EQ(audio->player().OneShotsPlaying(s.sourceId()), 1);
  Run(1.0);
  EXPECT_EQ(audio->player().OneShotsPlaying(s.sourceId()), 0);
  EXPECT_TRUE(s.isPlaying());
  EXPECT_EQ(Voices(s), 1);
  // 1.9 s played of a 2 s loop; another 0.3 s wraps it round.
  Run(0.3);
  // Played so far: 0.5 + 0.1 + 0.3 + 1.0 + 0.3 = 2.2 s, which is 0.2 s into the second round of
  // the 2 s loop.
  EXPECT_NEAR(s.time(), 0.2, 0.02);

  // Starting the looped clip again replaces it, and leaves a playing one-shot alone.
  s.PlayOneShot(tone);
  Run(0.2);
  s.SetClip(tone);
  s.Play();
  // The newly started clip and the one-shot, which is 0.2 s into its 1 s. A third voice would mean
  // that the replaced loop was left running.
  EXPECT_EQ(Voices(s), 2);
  EXPECT_NEAR(s.time(), 0.0, 1e-6);
  EXPECT_EQ(audio->player().OneShotsPlaying(s.sourceId()), 1);
}

TEST_F(AudioTest, EachOneShotKeepsItsPitchAndVolumeScale) {
  eng::AudioSource& s = NewSource();
  s.SetVolume(0.5f);
  s.SetPitch(1.2f);
  s.PlayOneShot(tone, 0.5f);
  s.SetPitch(0.8f);
  s.PlayOneShot(tone, 1.2f);
  s.SetPitch(1.0f);
  s.PlayOneShot(tone);
  // Each one-shot took the pitch set at its start, so the later SetPitch calls must not reach it.
  // The list is read in starting order, and the size is asserted because the loop below indexes
  // it.
  const auto v = VoiceList(s);
  ASSERT_EQ(v.size(), 3u);
  const float pitches[] = {1.2f, 0.8f, 1.0f};
  // Source volume times the one-shot's scale: 0.5 x 0.5 = 0.25, 0.5 x 1.2 = 0.6, and 0.5 x 1 = 0.5
  // when no scale is given. A scale may go above 1.
  const float gains[] = {0.25f, 0.6f, 0.5f};
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(output->pitch(v[i]), pitches[i]) << i;
    EXPECT_FLOAT_EQ(output->AudibleGain(v[i]), gains[i]) << i;
  }
  // The source's own clip follows its pitch at once, and plays faster for it.
  s.SetClip(hum);
  s.Play();
  s.SetPitch(1.5f);
  EXPECT_FLOAT_EQ(output->pitch(audio->player().ClipVoice(s.sourceId())), 1.5f);
  Run(0.5);
  // Position counts seconds of the clip, not of the clock: 0.5 s at pitch 1.5 covers 0.75 s.
  EXPECT_NEAR(s.time(), 0.75, 0.02);
}

TEST_F(AudioTest, MusicAndEffectsVolumesApplyAtOnceAndAreKept) {
  eng::AudioSource& music = NewSource("music");
  music.SetMusic(true);
  music.SetClip(hum);
  music.SetLoop(true);
  music.Play();
  eng::AudioSource& fx = NewSource("fx");
  fx.SetVolume(0.8f);
  fx.SetClip(hum);
  fx.Play();
  fx.PlayOneShot(tone, 0.5f);
  const int musicVoice = audio->player().ClipVoice(music.sourceId());
  // Entry 0 is the clip's voice and entry 1 the one-shot's. No time runs in this test, so the
  // voice numbers stay good to the end.
  const auto fxVoices = VoiceList(fx);

  audio->SetMusicVolume(25);
  EXPECT_FLOAT_EQ(output->AudibleGain(musicVoice), 0.25f);
  EXPECT_FLOAT_EQ(output->AudibleGain(fxVoices[0]), 0.8f);
  audio->SetEffectsVolume(50);
  // Only the effects voices follow this setting: the clip gives 0.8 x 0.5 = 0.4, the one-shot 0.8
  // x 0.5 x 0.5 = 0.2, and the music stays at 0.25.
  EXPECT_FLOAT_EQ(output->AudibleGain(fxVoices[0]), 0.4f);
  EXPECT_FLOAT_EQ(output->AudibleGain(fxVoices[1]), 0.2f);
  EXPECT_FLOAT_EQ(output->AudibleGain(musicVoice), 0.25f);

  EXPECT_EQ(engine->store().Get(eng::kMusicVolumeKey), 25);
  EXPECT_EQ(engine->store().Get(eng::kEffectsVolumeKey), 50);

  // Out of range is held to 0-100; a store changed elsewhere is read back.
  audio->SetMusicVolume(250);
  EXPECT_EQ(engine->store().Get(eng::kMusicVolumeKey), 100);
  engine->store().Set(eng::kEffectsVolumeKey, -7);
  engine->store().Set(eng::kMusicVolumeKey, 10);
  // The store was written directly, past the setters and their limits, so reading must hold the
  // range as well: -7 becomes 0, and 10 gives a music gain of 0.1.
  audio->ReadVolumeSettings();
  EXPECT_EQ(audio->effectsVolume(), 0);
  EXPECT_FLOAT_EQ(output->AudibleGain(fxVoices[0]), 0.0f);
  EXPECT_FLOAT_EQ(output->AudibleGain(musicVoice), 0.1f);
}

TEST_F(AudioTest, VolumeSettingsComeFromTheStoreAtStart) {
  engine->store().Set(eng::kMusicVolumeKey, 40);
  engine->store().Set(eng::kEffectsVolumeKey, 70);
  // A second system on the same engine, built after both keys are set. ReadVolumeSettings is not
  // called here, so the constructor itself has to pick the values up.
  eng::AudioSystem fresh(*engine, std::make_unique<eng::NullOutput>(4));
  EXPECT_EQ(fresh.musicVolume(), 40);
  EXPECT_EQ(fresh.effectsVolume(), 70);
  EXPECT_FLOAT_EQ(fresh.player().kindVolume(eng::SoundKind::kMusic), 0.4f);
}

TEST_F(AudioTest, PauseAndResumeKeepThePosition) {
  eng::AudioSource& s = NewSource();
  s.SetClip(tone);
  s.Play();
  Run(0.3);
  s.Pause();
  EXPECT_TRUE(s.isPaused());
  EXPECT_FALSE(s.isPlaying());
  const double at = s.time();
  EXPECT_NEAR(at, 0.3, 0.02);
  Run(0.5);
  // Compared exactly, since a paused clip may not move at all. The same saved position is the base
  // for the resumed part below.
  EXPECT_DOUBLE_EQ(s.time(), at);
  s.Play();  // a paused play resumes
  EXPECT_TRUE(s.isPlaying());
  Run(0.2);
  EXPECT_NEAR(s.time(), at + 0.2, 0.02);
  // Pause holds one-shots too; UnPause lets them go on.
  s.PlayOneShot(blip);
  s.Pause();
  // Twice the blip's length. If the pause did not hold it, the blip would be over and only the
  // clip's voice left.
  Run(0.5);
  EXPECT_EQ(Voices(s), 2);
  s.UnPause();
  // Enough for the blip's 0.25 s to run out, while the clip only gets to about 0.8 s of its 1 s.
  // The next 0.5 s takes it past its end.
  Run(0.3);
  EXPECT_EQ(Voices(s), 1);
  // After the clip ends, or a stop, Play starts from the beginning.
  Run(0.5);
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  Run(0.1);
  s.Stop();
  EXPECT_FALSE(s.isPlaying());
  s.Play();
  EXPECT_NEAR(s.time(), 0.0, 1e-6);
}

TEST_F(AudioTest, TheGlobalPauseSilencesEverySourceMusicIncluded) {
  eng::AudioSource& music = NewSource("music");
  music.SetMusic(true);
  music.SetClip(hum);
  music.SetLoop(true);
  music.Play();
  eng::AudioSource& fx = NewSource("fx");
  fx.SetClip(tone);
  fx.Play();
  fx.PlayOneShot(hum);
  eng::AudioSource& held = NewSource("held");
  held.SetClip(tone);
  held.Play();
  Run(0.2);
  // Paused on its own before the global pause begins, so that lifting the global one can be seen
  // to leave this pause in place.
  held.Pause();

  engine->SetAudioPause(true);
  fx.PlayOneShot(blip);  // started under the pause: silent until it lifts
  for (const auto* s : {&music, &fx, &held}) {
    for (int v : VoiceList(*s)) EXPECT_EQ(output->AudibleGain(v), 0.0f) << s->gameObject().name;
  }
  const double musicAt = music.time();
  Run(1.0);
  EXPECT_DOUBLE_EQ(music.time(), musicAt) << "nothing moves under the pause";
  // The tone clip, the hum one-shot and the blip. With its clock running, the 0.25 s blip would
  // have ended within that second.
  EXPECT_EQ(Voices(fx), 3) << "the blip did not run out while paused";

  engine->SetAudioPause(false);
  for (const auto* s : {&music, &fx}) {
    for (int v : VoiceList(*s)) EXPECT_GT(output->AudibleGain(v), 0.0f) << s->gameObject().name;
  }
  EXPECT_TRUE(held.isPaused()) << "a source paused on its own stays paused";
  for (int v : VoiceList(held)) EXPECT_EQ(output->AudibleGain(v), 0.0f);
  Run(0.3);
  EXPECT_NEAR(music.time(), musicAt + 0.3, 0.02);
  // The one left is the 2 s hum, about 0.5 s in. The blip used up its 0.25 s after the pause
  // lifted.
  EXPECT_EQ(audio->player().OneShotsPlaying(fx.sourceId()), 1) << "the blip played once the pause lifted";
}

// A menu's click is heard at once under the game's pause (the pause button clicks in the frame it
// pauses), while everything else holds; the app going away silences it too.
TEST_F(AudioTest, AClickThroughThePauseIsHeardAtOnceAndRunsOutWhileTheRestHolds) {
  eng::AudioSource& music = NewSource("music");
  music.SetMusic(true);
  music.SetClip(hum);
  music.SetLoop(true);
  music.Play();
  eng::AudioSource& click = NewSource("click");
  // Exempts this source from the engine's pause only. The background hold further down still
  // silences it.
  click.SetThroughPause(true);
  Run(0.2);

  click.PlayOneShot(blip);
  engine->SetAudioPause(true);  // the same frame, as the pause button does
  for (int v : VoiceList(click)) EXPECT_GT(output->AudibleGain(v), 0.0f) << "the click sounds now";
  for (int v : VoiceList(music)) EXPECT_EQ(output->AudibleGain(v), 0.0f) << "the music holds";
  EXPECT_TRUE(click.isAudible());
  EXPECT_FALSE(music.isAudible());
  const double musicAt = music.time();
  Run(0.5);
  EXPECT_EQ(Voices(click), 0) << "the click ran out under the pause instead of waiting for it to lift";
  EXPECT_DOUBLE_EQ(music.time(), musicAt);

  click.PlayOneShot(blip);  // a click in the pop-up
  EXPECT_TRUE(click.isAudible());
  // The two holds are kept apart: this one stops every source, and lifting it must not lift the
  // game's pause, so afterwards the click is audible and the music is not.
  audio->SetInBackground(true);
  EXPECT_FALSE(click.isAudible()) << "the app's absence holds everything";
  for (int v : VoiceList(click)) EXPECT_EQ(output->AudibleGain(v), 0.0f);
  audio->SetInBackground(false);
  EXPECT_TRUE(click.isAudible()) << "back under the game's pause alone";
  EXPECT_FALSE(music.isAudible());

  engine->SetAudioPause(false);
  Run(0.5);
  EXPECT_EQ(Voices(click), 0);
  EXPECT_TRUE(music.isAudible());
  // Measured from the position at the pause, so the 0.5 s run under it must have added nothing and
  // only the last 0.5 s counts.
  EXPECT_NEAR(music.time(), musicAt + 0.5, 0.02) << "the music went on from where it held";
}

TEST_F(AudioTest, DeactivationStopsTheSourceAndDestructionFreesIt) {
  eng::AudioSource& s = NewSource();
  s.SetClip(hum);
  s.SetLoop(true);
  s.Play();
  s.PlayOneShot(tone);
  eng::GameObject& object = s.gameObject();
  object.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Voices(s), 0);
  s.Play();
  s.PlayOneShot(tone);
  EXPECT_EQ(Voices(s), 0) << "an inactive source plays nothing";

  object.SetActive(true);
  EXPECT_FALSE(s.isPlaying()) << "coming back does not restart it";
  s.Play();
  EXPECT_TRUE(s.isPlaying());

  // Deactivating a parent stops it the same way.
  eng::GameObject& parent = engine->CreateObject("parent");
  // The object itself stays active from here on. Only the parent's state changes, so the stop has
  // to come down through the hierarchy.
  object.SetParent(&parent);
  parent.SetActive(false);
  EXPECT_FALSE(s.isPlaying());
  parent.SetActive(true);
  s.Play();

  // Copied out first, because the source may not be touched once its object is destroyed.
  const eng::SourceId id = s.sourceId();
  engine->Destroy(object);
  Run(1.0 / 60.0);
  EXPECT_FALSE(audio->player().IsPlaying(id));
  // A null buffer with room for 0 asks for the count alone.
  EXPECT_EQ(audio->player().VoicesOf(id, nullptr, 0), 0);
  // Its slot goes to the next source, under a new generation: the old id reaches nothing.
  eng::AudioSource& next = NewSource("next");
  EXPECT_EQ(next.sourceId().index, id.index);
  next.SetClip(tone);
  next.Play();
  EXPECT_FALSE(audio->player().IsPlaying(id));
  EXPECT_TRUE(next.isPlaying());
}

TEST_F(AudioTest, AMissingClipPlaysNothing) {
  eng::AudioSource& s = NewSource();
  s.Play();
  // A default-made clip is the empty one. Playing it is accepted and must not take up a voice.
  s.PlayOneShot(eng::AudioClip());
  EXPECT_FALSE(s.isPlaying());
  EXPECT_EQ(Voices(s), 0);
  // Taking the clip away stops the one playing.
  s.SetClip(tone);
  s.Play();
  s.SetClip(eng::AudioClip());
  EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioTest, VoicesRunningOutGiveWayOldestOneShotFirst) {
  eng::AudioSource& music = NewSource("music");
  music.SetClip(hum);
  music.SetLoop(true);
  music.Play();
  eng::AudioSource& fx = NewSource("fx");
  for (int i = 0; i < 40; ++i) fx.PlayOneShot(tone);
  // No time passes, so none of the 40 tones ends by itself. The 15 left and the music's voice make
  // 16 in use, and the other 25 had to give way.
  EXPECT_EQ(Voices(fx), 15);
  EXPECT_TRUE(music.isPlaying()) << "a clip playing on its source is never taken";
}

}  // namespace
