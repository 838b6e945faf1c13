#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>

#include "sfxgen/clip_measures.h"
#include "sfxgen/music.h"
#include "sfxgen/sound_set.h"

namespace {

using sfx::ClipRecipe;
using sfx::Pcm16;

// Rendering the whole set takes about a second, so each test shares one build.
const std::map<std::string, Pcm16>& Built() {
  static const std::map<std::string, Pcm16> built = [] {
    std::map<std::string, Pcm16> out;
    for (const ClipRecipe& r : sfx::SoundSet()) out[r.file] = sfx::Build(r);
    return out;
  }();
  return built;
}

TEST(SoundSet, EveryClipPeaksBelowFullScaleAndIsAudible) {
  for (const ClipRecipe& r : sfx::SoundSet()) {
    const Pcm16& pcm = Built().at(r.file);
    ASSERT_FALSE(pcm.samples.empty()) << r.file;
    const double peak = sfxtest::PeakDbfs(pcm.samples);
    EXPECT_LT(peak, -1.0) << r.file;
    EXPECT_GT(peak, -20.0) << r.file;
    EXPECT_NEAR(peak, r.peakDb, 0.1) << r.file;
  }
}

TEST(SoundSet, OneShotsStartAndEndInSilence) {
  // A clip that starts or stops on a non-zero sample clicks when it plays.
  for (const ClipRecipe& r : sfx::SoundSet()) {
    if (r.loops) continue;
    const auto& s = Built().at(r.file).samples;
    EXPECT_LT(std::abs(s.front()), 300) << r.file;
    EXPECT_LT(std::abs(s.back()), 30) << r.file;
  }
}

TEST(SoundSet, LoopsJoinEndToStartWithoutAClick) {
  int loops = 0;
  for (const ClipRecipe& r : sfx::SoundSet()) {
    if (!r.loops) continue;
    ++loops;
    const auto& s = Built().at(r.file).samples;
    const long n = static_cast<long>(s.size());
    const int seam = sfxtest::SeamStep(s);
    // Within the 32 samples either side of the seam the signal already moves at least that much
    // in one step; a cut through a ringing note jumps far beyond it.
    const int local = sfxtest::MaxStepAround(s, n - 32, n + 32);
    EXPECT_LE(seam, local) << r.file;
    EXPECT_LE(seam, sfxtest::MaxStepAround(s, 0, n)) << r.file;
  }
  EXPECT_GE(loops, 4);
}

TEST(SoundSet, MusicLoopsAreWholeBarsOfTwentyToFortySeconds) {
  for (const auto& [file, song] : {std::pair{"music/main_menu.wav", sfx::MenuTheme()},
                                   std::pair{"music/level.wav", sfx::LevelTheme()}}) {
    const auto& pcm = Built().at(file);
    const std::size_t bar = static_cast<std::size_t>(sfx::StepSamples(song, sfx::kSampleRate)) *
                            song.stepsPerBeat * song.beatsPerBar;
    EXPECT_EQ(pcm.samples.size(), bar * song.bars) << file;
    const double seconds = static_cast<double>(pcm.samples.size()) / pcm.sampleRate;
    EXPECT_GE(seconds, 20.0) << file;
    EXPECT_LE(seconds, 40.0) << file;
  }
}

TEST(SoundSet, FoldedLoopEqualsTheSecondPassOfPlayingItTwice) {
  // What a looping player hears on the second time round: the first pass's tails ringing into
  // the start. The folded render must be exactly that.
  for (const sfx::Song& song : {sfx::MenuTheme(), sfx::LevelTheme()}) {
    const auto folded = sfx::RenderSong(song, sfx::kSampleRate, sfx::SongRender::kLoop);
    const auto twice = sfx::RenderSong(song, sfx::kSampleRate, sfx::SongRender::kTwice);
    ASSERT_GE(twice.size(), 2 * folded.size());
    double worst = 0.0;
    for (std::size_t i = 0; i < folded.size(); ++i) {
      worst = std::max(worst, static_cast<double>(std::abs(folded[i] - twice[folded.size() + i])));
    }
    EXPECT_LT(worst, 1e-4);
  }
}

TEST(SoundSet, CommittedFilesAreWhatTheGeneratorWrites) {
  // Tests run from the source tree; a stale file means someone changed a recipe and forgot to
  // run sfxgen.
  for (const ClipRecipe& r : sfx::SoundSet()) {
    Pcm16 onDisk;
    std::string error;
    ASSERT_TRUE(sfx::ReadWav(std::string(RIDGERUN_SOURCE_CONTENT) + "/audio/" + r.file, onDisk, error)) << error;
    const Pcm16& fresh = Built().at(r.file);
    EXPECT_EQ(onDisk.sampleRate, sfx::kSampleRate) << r.file;
    ASSERT_EQ(onDisk.samples.size(), fresh.samples.size()) << r.file;
    int worst = 0;
    for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
      worst = std::max(worst, std::abs(onDisk.samples[i] - fresh.samples[i]));
    }
    EXPECT_LE(worst, 1) << r.file;
  }
}

}  // namespace
