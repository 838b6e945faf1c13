// Copies hidden behind opaque ones drawn later are left out, or cut to what is seen of them: the
// frame is the same to the byte as drawing everything.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <vector>

#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/cover.h"
#include "engine/render/draw_list.h"
#include "engine/render/render_system.h"
#include "support/surface_rows.h"
#include "support/test_engine.h"

namespace {

bool Inside(const SDL_Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

struct CoverCase {
  const char* what;
  SDL_Rect asked;
  std::vector<SDL_Rect> front;
  bool exact;  // false: so many holes that the parts may hold covered pixels too
};

// Every seen pixel lies in exactly one part, no part reaches outside, and (with room enough) no
// covered pixel is in a part.
TEST(Cover, PartsHoldEveryPixelNothingInFrontCovers) {
  std::vector<SDL_Rect> dots;
  for (int i = 0; i < 40; ++i) dots.push_back(SDL_Rect{3 + i * 5, 2 + (i * 7) % 30, 2, 2});
  const CoverCase cases[] = {
      {"nothing in front", {10, 10, 50, 30}, {}, true},
      {"a row of tiles under its lower half", {0, 0, 64, 40}, {{0, 20, 16, 40}, {16, 20, 16, 40}, {48, 20, 16, 40}, {32, 20, 16, 40}}, true},
      {"wholly behind tiles that join", {4, 4, 40, 40}, {{0, 0, 24, 24}, {24, 0, 24, 24}, {0, 24, 48, 24}}, true},
      {"a window in the middle", {0, 0, 60, 60}, {{0, 0, 20, 60}, {40, 0, 20, 60}, {20, 0, 20, 20}, {20, 45, 20, 15}}, true},
      {"an island in the middle", {0, 0, 60, 60}, {{25, 25, 10, 10}}, true},
      {"corners and edges", {10, 10, 30, 30}, {{0, 0, 15, 15}, {35, 35, 20, 20}, {0, 38, 100, 1}, {38, 0, 1, 100}}, true},
      {"more holes than parts fit", {0, 0, 210, 34}, dots, false},
  };
  for (const CoverCase& c : cases) {
    eng::Cover cover;
    for (const SDL_Rect& r : c.front) cover.Add(r);
    eng::Cover::Parts parts;
    const int n = cover.Seen(c.asked, parts);
    for (int y = c.asked.y - 2; y < c.asked.y + c.asked.h + 2; ++y)
      for (int x = c.asked.x - 2; x < c.asked.x + c.asked.w + 2; ++x) {
        int in = 0;
        for (int i = 0; i < n; ++i) in += Inside(parts[static_cast<std::size_t>(i)], x, y);
        bool covered = false;
        for (const SDL_Rect& r : c.front) covered = covered || Inside(r, x, y);
        if (!Inside(c.asked, x, y)) {
          ASSERT_EQ(in, 0) << c.what << ": a part reaches out to " << x << "," << y;
        } else if (!covered) {
          ASSERT_EQ(in, 1) << c.what << ": seen pixel " << x << "," << y;
        } else {
          ASSERT_LE(in, c.exact ? 0 : 1) << c.what << ": covered pixel " << x << "," << y;
        }
      }
  }
}

// A sheet with an opaque half (left) and a half of every kind of pixel (right).
SDL_Surface* HalfOpaqueSheet() {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 96, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 alpha = x < 48 ? 255u : (x * 7 + y * 3) % 5 == 0 ? 0u : static_cast<Uint32>(40 + (x * 13 + y) % 216);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          (alpha << 24) | static_cast<Uint32>((x * 37) % 256 << 16) | static_cast<Uint32>((y * 53) % 256 << 8) |
          static_cast<Uint32>((x * y) % 256);
    }
  return s;
}

struct OccludedFrame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  OccludedFrame(int w, SDL_Surface* sheet) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (w != 1280) SDL_RenderSetLogicalSize(renderer, 1280, 720);
    texture = SDL_CreateTextureFromSurface(renderer, sheet);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  }
  ~OccludedFrame() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Scenery as a level frame has it, moved by `dx`, `dy`: a background past every edge, pieces of
// strips twice their size, tiles at odd places (opaque and not, some cut by the edge, one
// mirrored), a tinted copy and small 1:1 ones, in layers the front ones of which are opaque.
void Scenery(eng::DrawList& list, SDL_Texture* t, int dx, int dy) {
  const SDL_Color white{255, 255, 255, 255}, tint{255, 200, 160, 200};
  const auto f = [](int v) { return static_cast<float>(v); };
  list.SetSort(0, 0);
  list.AddCopy(t, {0, 0, 48, 64}, {f(-30 + dx), f(-40 + dy), 1440, 1920}, white, true);  // 30 times: a sky
  list.SetSort(0, 1);
  const SDL_FRect strip{f(-301 + dx), f(200 + dy), 2048, 512};
  for (int i = 0; i < 8; ++i) {
    const SDL_Rect src{i % 2 == 0 ? 0 : 48, 0, 48, 64};
    const SDL_FRect at{strip.x + f(i * 192), strip.y + f((i % 3) * 40), 96, 128};
    list.AddCopy(t, src, at, white, i % 2 == 0, false, &strip);
  }
  list.SetSort(1, 0);
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 12; ++col) {
      const bool opaque = (col + row) % 4 != 1;
      const SDL_Rect src{opaque ? (col % 2) * 16 : 56, row * 16, 16, 16};
      const SDL_FRect at{f(-20 + col * 112 + dx), f(430 + row * 96 + dy), 112, 96};
      list.AddCopy(t, src, at, white, opaque, col == 7 && row == 1);
    }
  list.SetSort(1, 1);
  list.AddCopy(t, {50, 10, 40, 40}, {f(600 + dx), f(450 + dy), 80, 80}, tint);
  list.AddCopy(t, {0, 0, 40, 40}, {f(900 + dx), f(500 + dy), 40, 40}, white, true);
  list.AddCopy(t, {52, 8, 40, 40}, {f(910 + dx), f(510 + dy), 40, 40}, white);
  list.SetSort(1, 2);
  list.AddCopy(t, {0, 0, 48, 64}, {f(40 + dx), f(560 + dy), 480, 640}, white, true);  // a near wall over the tiles
}

int RowsNotAlike(const OccludedFrame& a, const OccludedFrame& b) {
  return testing_support::RowsNotAlike(a.surface, b.surface);
}

TEST(Occlusion, ADrawListPutsTheSamePixelsWithAndWithoutIt) {
  SDL_Surface* sheet = HalfOpaqueSheet();
  for (int width : {1280, 1600})
    for (int shift : {0, 1, 3, 64}) {
      OccludedFrame plain(width, sheet), occluded(width, sheet);
      eng::DrawList all, hidden;
      all.SetOcclusion(false);
      for (auto [list, frame] : {std::pair{&all, &plain}, std::pair{&hidden, &occluded}}) {
        SDL_SetRenderDrawColor(frame->renderer, 10, 20, 30, 255);
        SDL_RenderClear(frame->renderer);
        Scenery(*list, frame->texture, shift, -shift / 2);
        list->Flush(frame->renderer);
        SDL_RenderFlush(frame->renderer);
      }
      EXPECT_EQ(RowsNotAlike(plain, occluded), 0) << "width " << width << ", moved by " << shift;
      if (width == 1280) {
        EXPECT_LT(hidden.batchCount(), all.batchCount()) << "moved by " << shift << ": nothing was left out";
      }
    }
  SDL_FreeSurface(sheet);
}

// Two runs of the same level by its winning run, one after the other (the game's own singletons
// are one per process), one leaving out what is hidden and one drawing everything, show the same
// frames all the way.
struct LevelFrames {
  std::vector<std::vector<std::uint32_t>> frames;
  std::vector<int> batches;
};

LevelFrames PlayLevel(const std::string& level, bool occlusion, const std::vector<int>& at, bool direct = true) {
  LevelFrames out;
  auto engine = testing_support::MakeFullEngine(RIDGERUN_SOURCE_CONTENT);
  std::string error;
  EXPECT_TRUE(engine->LoadSceneNow("Start", &error)) << error;
  EXPECT_TRUE(engine->LoadSceneNow(level, &error)) << error;
  eng::RenderSystem& render = *engine->system<eng::RenderSystem>();
  render.SetOcclusion(occlusion);
  render.SetDirectCopies(direct);
  std::vector<eng::InputEvent> script =
      eng::LoadInputScript(std::string(RIDGERUN_SOURCE_CONTENT) + "/scripts/win_" + level + ".txt");
  for (auto& e : script) e.frame += engine->time().frameCount;
  engine->system<eng::Input>()->Play(std::move(script));
  int ran = 0;
  for (int frame : at) {
    testing_support::RunFrames(*engine, frame - ran);
    ran = frame;
    std::vector<std::uint32_t>& pixels = out.frames.emplace_back();
    for (int y = 0; y < eng::Screen::kViewHeight; ++y)
      for (int x = 0; x < eng::Screen::kViewWidth; ++x) pixels.push_back(render.screen().PixelAt(x, y));
    out.batches.push_back(render.lastBatchCount());
  }
  return out;
}

TEST(Occlusion, ShippedLevelsPlayedShowTheSameFramesWithAndWithoutIt) {
  const std::vector<int> at{30, 500, 1000};
  constexpr int kW = eng::Screen::kViewWidth, kH = eng::Screen::kViewHeight;
  for (const char* level : {"level_01", "level_02", "level_05"}) {
    const LevelFrames plain = PlayLevel(level, false, at), occluded = PlayLevel(level, true, at);
    for (std::size_t i = 0; i < at.size(); ++i) {
      const std::vector<std::uint32_t>& want = plain.frames[i];
      const std::vector<std::uint32_t>& got = occluded.frames[i];
      int differing = 0, shifted = 0, first = -1;
      for (int p = 0; p < kW * kH; ++p) {
        if (want[p] != got[p] && differing++ == 0) first = p;
        // A picture one pixel off would be told apart: the frames are not flat.
        shifted += p % kW > 0 && want[p - 1] != got[p];
      }
      EXPECT_EQ(differing, 0) << level << " frame " << at[i] << ", first at " << first % kW << "," << first / kW;
      EXPECT_GT(shifted, kW * kH / 100) << level << " frame " << at[i];
      EXPECT_LT(occluded.batches[i], plain.batches[i]) << level << " frame " << at[i] << ": nothing was left out";
    }
  }
}

// The strips, tiles and sprites the engine puts straight onto the pixels itself, scaled or not,
// give the frames SDL draws for them, all the way through the same levels.
TEST(Occlusion, ShippedLevelsPlayedShowTheSameFramesDrawnStraightOrBySdl) {
  const std::vector<int> at{30, 500, 1000};
  for (const char* level : {"level_01", "level_02", "level_05"}) {
    const LevelFrames sdl = PlayLevel(level, true, at, false), direct = PlayLevel(level, true, at, true);
    for (std::size_t i = 0; i < at.size(); ++i) {
      int differing = 0, first = -1;
      for (std::size_t p = 0; p < sdl.frames[i].size(); ++p)
        if (sdl.frames[i][p] != direct.frames[i][p] && differing++ == 0) first = static_cast<int>(p);
      EXPECT_EQ(differing, 0) << level << " frame " << at[i] << ", first at " << first % eng::Screen::kViewWidth << ","
                              << first / eng::Screen::kViewWidth;
    }
  }
}

}  // namespace
