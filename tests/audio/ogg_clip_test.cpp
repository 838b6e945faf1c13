#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "audio/audio_fixture.h"
#include "audio/tone_ogg.h"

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

  // Rising zero crossings over the middle of the clip count the tone's cycles.
  const auto& s = clip.data()->samples;
  std::size_t from = s.size() / 4, to = 3 * s.size() / 4;
  int crossings = 0;
  int peak = 0;
  for (std::size_t i = from + 1; i < to; ++i) {
    if (s[i - 1] < 0 && s[i] >= 0) ++crossings;
    peak = std::max(peak, std::abs(static_cast<int>(s[i])));
  }
  const double hz = crossings / (static_cast<double>(to - from) / 44100.0);
  EXPECT_NEAR(hz, 440.0, 3.0);
  EXPECT_NEAR(peak / 32767.0, 0.5, 0.05) << "the level survives the encoding";
  EXPECT_EQ(audio->LoadClip("audio/tone.ogg"), clip) << "loaded once, then shared";
}

}  // namespace
