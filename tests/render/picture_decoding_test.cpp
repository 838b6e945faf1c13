/*
 * Small fake sheets, whose pixel sources are lambdas, are handed to DecodeSideBySide along with
 * work for the caller to do meanwhile. Atomic flags let the decoding threads and the caller wait
 * for each other, and counters record how often and on which thread each callback ran. The results
 * come back in the order of the sheets, holding either pixels, which the test must free, or a
 * fault.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "engine/content/content_error.h"
#include "engine/render/picture_decoding.h"
#include "engine/render/texture_atlas.h"

namespace {

using namespace std::chrono_literals;

// Waits for `flag` a few seconds at most; false when it never came.
bool WaitFor(const std::atomic<bool>& flag) {
  // The flag is polled every millisecond, and the limit turns a missing overlap into a failed
  // expectation instead of a hang.
  for (auto until = std::chrono::steady_clock::now() + 5s; !flag; std::this_thread::sleep_for(1ms))
    if (std::chrono::steady_clock::now() > until) return false;
  return true;
}

// The list holds plain pointers into owned; each atlas has its own allocation, so they stay valid
// when the vectors grow.
struct Sheets {
  std::vector<std::unique_ptr<eng::TextureAtlas>> owned;
  std::vector<eng::TextureAtlas*> list;
  void Add(eng::TextureAtlas::PixelSource pixels) {
    // The name is numbered by the count before the push, so sheet i is "art/p<i>.json", which the
    // fault test relies on.
    owned.push_back(std::make_unique<eng::TextureAtlas>("art/p" + std::to_string(owned.size()) + ".json", 4, 2,
                                                        std::move(pixels), 100.0f, std::vector<eng::AtlasFrame>{}));
    list.push_back(owned.back().get());
  }
};

SDL_Surface* Pixels() { return SDL_CreateRGBSurfaceWithFormat(0, 4, 2, 32, SDL_PIXELFORMAT_ARGB8888); }

// The window opens on the calling thread while the pictures decode on others, and each one is
// decoded once, whatever the order they finish in.
TEST(PictureDecoding, WhatTheCallerDoesMeanwhileOverlapsTheDecoding) {
  if (std::thread::hardware_concurrency() < 2) GTEST_SKIP() << "one core: nothing runs side by side";
  std::atomic<bool> decodeStarted{false}, meanwhileStarted{false};
  std::atomic<int> decodes{0};
  Sheets sheets;
  for (int i = 0; i < 3; ++i)
    sheets.Add([&] {
      // Announces the decode, then holds it until the caller's work has begun or the wait runs
      // out.
      decodeStarted = true;
      ++decodes;
      WaitFor(meanwhileStarted);
      return Pixels();
    });
  const std::thread::id caller = std::this_thread::get_id();
  bool overlapped = false, onCaller = false;
  int meanwhileRuns = 0;
  std::vector<eng::DecodedPicture> out = eng::DecodeSideBySide(sheets.list, [&] {
    ++meanwhileRuns;
    onCaller = std::this_thread::get_id() == caller;
    meanwhileStarted = true;
    overlapped = WaitFor(decodeStarted);
  });
  EXPECT_EQ(meanwhileRuns, 1);
  EXPECT_TRUE(onCaller);
  EXPECT_TRUE(overlapped) << "no picture was decoding while the caller's work ran";
  EXPECT_EQ(decodes, 3);
  ASSERT_EQ(out.size(), 3u);
  // The surfaces belong to the caller once returned.
  for (eng::DecodedPicture& d : out) {
    EXPECT_NE(d.pixels, nullptr);
    EXPECT_EQ(d.fault, nullptr);
    SDL_FreeSurface(d.pixels);
  }
}

// A damaged picture comes back as its fault, in its place, beside the others' pixels, and each
// one is handed on once, on the calling thread, after what it did meanwhile.
TEST(PictureDecoding, AFaultIsKeptInItsPlaceAndTheOthersStillDecode) {
  Sheets sheets;
  sheets.Add(Pixels);
  sheets.Add([]() -> SDL_Surface* { throw eng::ContentError("art/p1.json", "", "image", "damaged"); });
  sheets.Add([] { return SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888); });  // not 4x2
  sheets.Add(Pixels);
  int meanwhileRuns = 0;
  std::vector<int> handedOn(4, 0);
  bool allOnCaller = true, beforeMeanwhile = false;
  const std::thread::id caller = std::this_thread::get_id();
  std::vector<eng::DecodedPicture> out =
      eng::DecodeSideBySide(sheets.list, [&] { ++meanwhileRuns; }, [&](std::size_t i, eng::DecodedPicture& d) {
        // An index out of range leaves the callback here, before the counter below could be
        // written past its end.
        ASSERT_LT(i, handedOn.size());
        ++handedOn[i];
        allOnCaller = allOnCaller && std::this_thread::get_id() == caller;
        // The caller's work must have run before the first picture is handed on, so a count still
        // at 0 marks a wrong order.
        beforeMeanwhile = beforeMeanwhile || meanwhileRuns == 0;
        EXPECT_EQ(d.pixels == nullptr, i == 1 || i == 2) << i;
      });
  EXPECT_EQ(meanwhileRuns, 1);
  EXPECT_EQ(handedOn, std::vector<int>(4, 1));
  EXPECT_TRUE(allOnCaller);
  EXPECT_FALSE(beforeMeanwhile);
  ASSERT_EQ(out.size(), 4u);
  for (std::size_t i : {0u, 3u}) {
    EXPECT_NE(out[i].pixels, nullptr) << i;
    EXPECT_EQ(out[i].fault, nullptr) << i;
  }
  for (std::size_t i : {1u, 2u}) {
    EXPECT_EQ(out[i].pixels, nullptr) << i;
    // Rethrowing a null exception pointer is undefined, so the test has to stop here if there is
    // no fault.
    ASSERT_NE(out[i].fault, nullptr) << i;
    try {
      std::rethrow_exception(out[i].fault);
    } catch (const eng::ContentError& e) {
      // Source 2 threw nothing itself; its 3x2 surface is refused with an error that names its own
      // sheet, art/p2.json.
      EXPECT_EQ(e.file(), "art/p" + std::to_string(i) + ".json");
    }
  }
  // The two faulted entries hold null, which SDL_FreeSurface ignores.
  for (eng::DecodedPicture& d : out) SDL_FreeSurface(d.pixels);
}

}  // namespace
