/*
 * Checks the path from written music to sound data: note names become MIDI numbers, pattern text
 * becomes timed steps, tempo becomes samples per step, and samples survive a trip through a WAV
 * file. Bad input is expected to throw.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sfxgen/sequencer.h"
#include "sfxgen/wav_file.h"

namespace {

// The number is 12 * (octave + 1) plus the semitone above C: G#5 gives 12 * 6 + 8 = 80, Bb3 gives
// 12 * 4 + 10 = 58.
TEST(Sequencer, NoteNames) {
  const std::pair<const char*, int> cases[] = {{"A4", 69}, {"C4", 60}, {"C#4", 61}, {"Bb3", 58}, {"G#5", 80},
                                               {"C2", 36}};
  for (const auto& [name, midi] : cases) EXPECT_EQ(sfx::NoteNameToMidi(name), midi) << name;
  for (const char* bad : {"H4", "C", "C#", "Cx4", "c4", "C44"}) {
    EXPECT_THROW(sfx::NoteNameToMidi(bad), std::runtime_error) << bad;
  }
}

TEST(Sequencer, PatternHoldsRestsAndRepeats) {
  // The bar line takes no step, so this text is 8 steps long and fills 16 by playing twice.
  const auto steps = sfx::ParsePattern("C4 - - . | E4 . G4 -", 16, false);
  ASSERT_EQ(steps.size(), 16u);
  EXPECT_EQ(steps[0].midi, 60);
  // A note's length counts its own step and each hold after it, here 1 + 2.
  EXPECT_EQ(steps[0].length, 3);
  EXPECT_EQ(steps[3].midi, -1);
  EXPECT_EQ(steps[4].length, 1);
  EXPECT_EQ(steps[6].midi, 67);
  EXPECT_EQ(steps[6].length, 2);
  EXPECT_EQ(steps[8].midi, 60);  // the 8-step pattern repeats
  EXPECT_EQ(steps[14].length, 2);

  const auto drums = sfx::ParsePattern("X . x .", 4, true);
  EXPECT_GT(drums[0].velocity, drums[2].velocity);
  EXPECT_EQ(drums[1].midi, -1);
}

TEST(Sequencer, RefusesWhatWouldNotLoopCleanly) {
  // Three steps do not divide 16. The next pattern has a fitting length, so there the unknown
  // token is what gets refused.
  EXPECT_THROW(sfx::ParsePattern("C4 - -", 16, false), std::runtime_error);
  EXPECT_THROW(sfx::ParsePattern("C4 q", 16, false), std::runtime_error);
  EXPECT_THROW(sfx::ParsePattern("C4 .", 16, true), std::runtime_error);
  // 120 bpm at 44100 Hz is 5512.5 samples a step: the loop would drift off the bar.
  EXPECT_THROW(sfx::StepSamples(sfx::Song{.bpm = 120}, 44100), std::runtime_error);
  // 44100 * 60 / 140 is 18900 samples a beat, and a quarter of that is a whole 4725.
  EXPECT_EQ(sfx::StepSamples(sfx::Song{.bpm = 140}, 44100), 4725);
}

TEST(WavFile, EncodesPcm16MonoThatReadsBack) {
  // Both ends of the 16-bit range are included, where a wrong sign or clamp would show.
  const sfx::Pcm16 pcm{22050, {0, 1, -1, 32767, -32768, 1234}};
  const std::string bytes = sfx::EncodeWav(pcm);
  EXPECT_EQ(bytes.size(), 44u + 12u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  const std::string path = ::testing::TempDir() + "sfx_roundtrip.wav";
  std::string error;
  ASSERT_TRUE(sfx::WriteWav(path, pcm, error)) << error;
  sfx::Pcm16 back;
  ASSERT_TRUE(sfx::ReadWav(path, back, error)) << error;
  EXPECT_EQ(back.sampleRate, 22050);
  EXPECT_EQ(back.samples, pcm.samples);
}

}  // namespace
