/*
 * Encodes a known sine as Ogg Vorbis, loads it as a clip and checks length, pitch and level after
 * decoding. The loaded clip gives up its samples, so the same bytes are decoded a second time to
 * have a waveform to measure.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio/audio_fixture.h"
#include "audio/tone_ogg.h"
#include "engine/audio/clip_decoder.h"

namespace {

using audiotest::AudioTest;

TEST_F(AudioTest, AnOggVorbisClipDecodesToItsToneAndLength) {
  const std::string bytes = audiotest::ToneOgg(440.0, 1.0);
  ASSERT_GT(bytes.size(), 1000u);
  dir.Write("audio/tone.ogg", bytes);
  const eng::AudioClip clip = audio->LoadClip("audio/tone.ogg");
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip.data()->sampleRate, 44100);
  EXPECT_EQ(clip.data()->channels, 1);
  EXPECT_NEAR(clip.length(), 1.0, 0.001);

  EXPECT_TRUE(clip.data()->samples.empty()) << "the silent output plays lengths; it keeps no samples";

  // Rising zero crossings over the middle of the decoded clip count the tone's cycles.
  const eng::ClipData decoded = eng::DecodeClip(bytes, "audio/tone.ogg");
  EXPECT_EQ(decoded.frames(), clip.data()->frames());
  const auto& s = decoded.samples;
  // The middle half only, which keeps the clip's start and end out of the count.
  std::size_t from = s.size() / 4, to = 3 * s.size() / 4;
  int crossings = 0;
  int peak = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  const double hz = crossings / (static_cast<double>(to - from) / 44100.0);
  // The window is about 0.5 s and holds some 220 cycles. One crossing more or less moves the
  // result by 2 Hz, which 3 Hz allows.
  EXPECT_NEAR(hz, 440.0, 3.0);
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.05) << "the level survives the encoding";
  EXPECT_EQ(audio->LoadClip("audio/tone.ogg"), clip) << "loaded once, then shared";
}

}  // namespace
