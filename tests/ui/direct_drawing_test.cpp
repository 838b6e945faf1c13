#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "engine/core/engine.h"
#include "engine/input/input.h"
#include "engine/input/input_script.h"
#include "engine/render/readable_texture.h"
#include "engine/ui/direct_ui_drawing.h"
#include "engine/render/exact_blend.h"
#include "engine/ui/ui_system.h"
#include "support/shipped_game.h"
#include "support/temp_dir.h"

namespace {

using eng::BlendMod;
using eng::DirectUiDrawing;
using eng::NearestTexel;

SDL_Surface* NewSurface(int w, int h, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
  return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, format);
}

// Pixels of two frames of one size that differ in what they show (an RGB888 frame's fourth byte
// is never read).
int PixelsNotAlike(const SDL_Surface* a, const SDL_Surface* b) {
  const Uint32 shown = a->format->Amask != 0 ? 0xFFFFFFFFu : 0x00FFFFFFu;
  int differing = 0;
  for (int y = 0; y < a->h; ++y)
    for (int x = 0; x < a->w; ++x) {
      const auto at = [x, y](const SDL_Surface* s) {
        return static_cast<const Uint32*>(s->pixels)[y * (s->pitch / 4) + x];
      };
      differing += ((at(a) ^ at(b)) & shown) != 0;
    }
  return differing;
}

// The frames the direct drawing draws on: offscreen, and a window's under X11.
const Uint32 kFormats[] = {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888};

void FillRandom(SDL_Surface* s, std::mt19937& rng, bool opaque) {
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 v = rng();
      // Every kind of alpha: clear and opaque ones often, as pictures have them.
      const Uint32 pick = v % 8;
      if (pick == 0) v &= 0x00FFFFFFu;
      if (pick == 1 || opaque) v |= 0xFF000000u;
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] = v;
    }
}

// The direct drawing's picture: read back from a texture of its own, or a sheet's readable one,
// whose own texels it reads.
SDL_Texture* DirectTexture(SDL_Renderer* renderer, SDL_Surface* picture, bool readable) {
  return readable ? eng::MakeReadableTexture(renderer, picture) : SDL_CreateTextureFromSurface(renderer, picture);
}

// Two frames alike: one SDL draws on, one the direct drawing draws on.
struct TwoFrames {
  explicit TwoFrames(Uint32 format = SDL_PIXELFORMAT_ARGB8888)
      : sdl(NewSurface(640, 360, format)), direct(NewSurface(640, 360, format)) {
    sdlRenderer = SDL_CreateSoftwareRenderer(sdl);
    directRenderer = SDL_CreateSoftwareRenderer(direct);
  }
  SDL_Surface* sdl;
  SDL_Surface* direct;
  SDL_Renderer* sdlRenderer;
  SDL_Renderer* directRenderer;
  ~TwoFrames() {
    SDL_DestroyRenderer(sdlRenderer);
    SDL_DestroyRenderer(directRenderer);
    SDL_FreeSurface(sdl);
    SDL_FreeSurface(direct);
  }
  void Background(std::mt19937& rng, bool opaque) {
    FillRandom(sdl, rng, opaque);
    std::memcpy(direct->pixels, sdl->pixels, static_cast<std::size_t>(sdl->pitch) * static_cast<std::size_t>(sdl->h));
  }
};

// A blended fill drawn on the pixels is the fill SDL's software renderer draws, to the byte,
// for every alpha, over opaque and see-through frames, cut where it reaches past the frame.
TEST(DirectUiDrawing, FillsExactlyAsSdlBlends) {
  std::mt19937 rng(7);
  for (Uint32 format : kFormats) {
    TwoFrames f(format);
    DirectUiDrawing direct;
    const SDL_Rect rects[] = {{0, 0, 640, 360}, {13, 7, 301, 99}, {-20, 300, 100, 100}, {600, -5, 77, 3}, {5, 5, 1, 1}};
    const Uint8 alphas[] = {1, 64, 140, 254, 255};
    for (bool opaque : {true, false})
      for (const SDL_Rect& r : rects)
        for (Uint8 a : alphas) {
          f.Background(rng, opaque);
          const SDL_Color c{static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), static_cast<Uint8>(rng()), a};
          SDL_SetRenderDrawBlendMode(f.sdlRenderer, SDL_BLENDMODE_BLEND);
          SDL_SetRenderDrawColor(f.sdlRenderer, c.r, c.g, c.b, c.a);
          SDL_RenderFillRect(f.sdlRenderer, &r);
          SDL_RenderFlush(f.sdlRenderer);
          direct.Begin(f.directRenderer, f.direct);
          ASSERT_TRUE(direct.active());
          EXPECT_TRUE(direct.Fill(r, c));
          EXPECT_EQ(PixelsNotAlike(f.sdl, f.direct), 0)
              << SDL_GetPixelFormatName(format) << " fill " << r.x << "," << r.y << " " << r.w << "x" << r.h
              << " alpha " << int(a) << (opaque ? " opaque" : "");
        }
  }
}

// A scaled blended copy drawn on the pixels is SDL's, to the byte: larger and smaller, by whole
// and odd factors, from a part of a picture, tinted and faded, over opaque and see-through frames.
TEST(DirectUiDrawing, ScaledCopiesExactlyAsSdlScalesAndBlends) {
  std::mt19937 rng(11);
  for (int run = 0; run < 4; ++run) {
    const Uint32 format = kFormats[run / 2];
    const bool readable = run % 2 == 1;
    TwoFrames f(format);
    SDL_Surface* sheet = NewSurface(300, 200);
    FillRandom(sheet, rng, false);
    SDL_Texture* sdlSheet = SDL_CreateTextureFromSurface(f.sdlRenderer, sheet);
    SDL_Texture* directSheet = DirectTexture(f.directRenderer, sheet, readable);
    SDL_SetTextureBlendMode(sdlSheet, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(directSheet, SDL_BLENDMODE_BLEND);
    struct Case {
      SDL_Rect frame, src, dst;
    };
    const Case cases[] = {
        {{0, 0, 256, 84}, {0, 0, 256, 84}, {100, 50, 360, 64}},      // a button, wider and lower
        {{10, 20, 200, 150}, {10, 20, 200, 150}, {0, 0, 640, 360}},  // a whole screen from a part
        {{10, 20, 200, 150}, {40, 20, 120, 150}, {3, 9, 517, 333}},  // a cut of the frame (cover)
        {{0, 0, 112, 112}, {0, 0, 112, 112}, {301, 201, 90, 90}},    // a star, smaller
        {{0, 0, 252, 24}, {0, 0, 97, 24}, {20, 30, 118, 28}},        // a bar filled in part
        {{5, 5, 3, 2}, {5, 5, 3, 2}, {0, 0, 640, 359}},              // very few texels, very large
        {{0, 0, 300, 200}, {0, 0, 300, 200}, {17, 1, 300, 201}},     // one axis 1:1
    };
    const BlendMod mods[] = {{}, {200, 120, 255, 255}, {255, 255, 255, 217}, {56, 56, 71, 204}};
    for (bool opaque : {true, false})
      for (const Case& c : cases)
        for (const BlendMod& m : mods) {
          f.Background(rng, opaque);
          SDL_SetTextureColorMod(sdlSheet, m.r, m.g, m.b);
          SDL_SetTextureAlphaMod(sdlSheet, m.a);
          SDL_RenderCopy(f.sdlRenderer, sdlSheet, &c.src, &c.dst);
          SDL_RenderFlush(f.sdlRenderer);
          DirectUiDrawing direct;
          direct.Begin(f.directRenderer, f.direct);
          EXPECT_TRUE(direct.Copy(directSheet, c.frame, c.src, c.dst, m));
          EXPECT_EQ(PixelsNotAlike(f.sdl, f.direct), 0)
              << SDL_GetPixelFormatName(format) << (readable ? " readable" : "") << " copy to " << c.dst.w << "x" << c.dst.h << " mod " << int(m.r)
              << "," << int(m.g) << "," << int(m.b) << "," << int(m.a) << (opaque ? " opaque" : "");
        }
    // Left to SDL: 1:1, past the frame's edge, a stretched view, a render target.
    DirectUiDrawing direct;
    direct.Begin(f.directRenderer, f.direct);
    const SDL_Rect frame{0, 0, 100, 50};
    EXPECT_FALSE(direct.Copy(directSheet, frame, frame, {10, 10, 100, 50}, {}));
    EXPECT_FALSE(direct.Copy(directSheet, frame, frame, {-10, 10, 200, 100}, {}));
    EXPECT_FALSE(direct.Copy(directSheet, frame, frame, {500, 10, 200, 100}, {}));
    SDL_RenderSetScale(f.directRenderer, 2.0f, 2.0f);
    direct.Begin(f.directRenderer, f.direct);
    EXPECT_FALSE(direct.active());
    EXPECT_FALSE(direct.Fill({0, 0, 10, 10}, {1, 2, 3, 4}));
    SDL_DestroyTexture(sdlSheet);
    SDL_DestroyTexture(directSheet);
    SDL_FreeSurface(sheet);
  }
}

// An opaque picture copied scaled without blending is SDL's unblended copy, to the byte; a part
// laid over a larger picture (a sun over a stretched sky) lands blended where SDL's copy of that
// picture, clear but for the part, puts it: scaled up and down, cut by a cover, tinted, the part
// at the cut's edges or outside it.
TEST(DirectUiDrawing, StretchedOpaqueCopiesAndPartsOfALargerPictureAreSdls) {
  std::mt19937 rng(13);
  for (int run = 0; run < 4; ++run) {
    const Uint32 format = kFormats[run / 2];
    const bool readable = run % 2 == 1;
    TwoFrames f(format);
    SDL_Surface* opaque = NewSurface(40, 30);
    FillRandom(opaque, rng, true);
    // The larger picture: clear, with the part (30x20, every kind of alpha) at 50,40 of it.
    SDL_Surface* part = NewSurface(30, 20);
    FillRandom(part, rng, false);
    SDL_Surface* whole = NewSurface(160, 90);
    SDL_FillRect(whole, nullptr, 0);
    SDL_Rect partAt{50, 40, 30, 20};
    SDL_SetSurfaceBlendMode(part, SDL_BLENDMODE_NONE);
    SDL_BlitSurface(part, nullptr, whole, &partAt);
    SDL_Texture* sdlOpaque = SDL_CreateTextureFromSurface(f.sdlRenderer, opaque);
    SDL_Texture* directOpaque = DirectTexture(f.directRenderer, opaque, readable);
    SDL_Texture* sdlWhole = SDL_CreateTextureFromSurface(f.sdlRenderer, whole);
    SDL_Texture* directPart = DirectTexture(f.directRenderer, part, readable);
    SDL_SetTextureBlendMode(sdlOpaque, SDL_BLENDMODE_NONE);
    SDL_SetTextureBlendMode(sdlWhole, SDL_BLENDMODE_BLEND);
    SDL_SetTextureBlendMode(directPart, SDL_BLENDMODE_BLEND);
    const SDL_Rect frame{0, 0, 40, 30}, partFrame{0, 0, 30, 20};
    struct Case {
      SDL_Rect src, cut, dst;
    } cases[] = {
        {{0, 0, 40, 30}, {0, 0, 160, 90}, {0, 0, 640, 360}},    // a whole screen, 4 times
        {{3, 0, 31, 30}, {0, 12, 160, 72}, {0, 0, 640, 360}},   // cut across by a cover (a phone)
        {{0, 5, 40, 20}, {20, 0, 120, 90}, {7, 3, 601, 349}},   // cut down, odd factors
        {{0, 0, 5, 30}, {55, 45, 100, 40}, {10, 10, 333, 111}}, // the part cut at the cut's corner
        {{0, 0, 40, 30}, {0, 0, 160, 90}, {100, 100, 120, 70}}, // smaller
        {{0, 0, 40, 30}, {90, 0, 70, 90}, {0, 0, 210, 300}},    // the part outside the cut
    };
    const BlendMod mods[] = {{}, {200, 120, 255, 255}, {56, 56, 71, 204}};
    for (const Case& c : cases)
      for (const BlendMod& m : mods) {
        f.Background(rng, false);
        SDL_RenderCopy(f.sdlRenderer, sdlOpaque, &c.src, &c.dst);
        SDL_SetTextureColorMod(sdlWhole, m.r, m.g, m.b);
        SDL_SetTextureAlphaMod(sdlWhole, m.a);
        SDL_RenderCopy(f.sdlRenderer, sdlWhole, &c.cut, &c.dst);
        SDL_RenderFlush(f.sdlRenderer);
        DirectUiDrawing direct;
        direct.Begin(f.directRenderer, f.direct);
        EXPECT_TRUE(direct.CopyOpaque(directOpaque, frame, c.src, c.dst));
        EXPECT_TRUE(direct.CopyPart(directPart, partFrame, SDL_Point{partAt.x, partAt.y}, c.cut, c.dst, m));
        EXPECT_EQ(PixelsNotAlike(f.sdl, f.direct), 0)
            << SDL_GetPixelFormatName(format) << (readable ? " readable" : "") << " cut " << c.cut.x << "," << c.cut.y << " " << c.cut.w << "x"
            << c.cut.h << " to " << c.dst.w << "x" << c.dst.h << " mod " << int(m.a);
      }
    // At 1:1 the part is SDL's to copy.
    DirectUiDrawing direct;
    direct.Begin(f.directRenderer, f.direct);
    EXPECT_FALSE(direct.CopyPart(directPart, partFrame, SDL_Point{50, 40}, {0, 0, 160, 90}, {0, 0, 160, 90}, {}));
    for (SDL_Texture* t : {sdlOpaque, directOpaque, sdlWhole, directPart}) SDL_DestroyTexture(t);
    for (SDL_Surface* s : {opaque, part, whole}) SDL_FreeSurface(s);
  }
}

// The plain rows, which builds without SSE2 use, give what the fast ones give.
TEST(DirectUiDrawing, PlainRowsMatchTheFastOnes) {
  std::mt19937 rng(5);
  std::vector<std::uint32_t> texels(512), fast(333), plain(333);
  std::vector<int> columns(333);
  for (auto& t : texels) t = rng() & ((rng() % 3 == 0) ? 0x00FFFFFFu : 0xFFFFFFFFu);
  for (std::size_t i = 0; i < columns.size(); ++i) columns[i] = NearestTexel(static_cast<int>(i), 512, 333);
  for (const BlendMod m : {BlendMod{}, BlendMod{10, 200, 90, 128}}) {
    for (auto& d : fast) d = rng();
    plain = fast;
    eng::BlendGatherRow(fast.data(), 333, texels.data(), columns.data(), m);
    eng::BlendGatherRowPlain(plain.data(), 333, texels.data(), columns.data(), m);
    EXPECT_EQ(fast, plain);
    const std::uint32_t p = eng::PremultipliedFill(200, 30, 99, 77);
    eng::BlendFillRow(fast.data(), 331, p);
    eng::BlendFillRowPlain(plain.data(), 331, p);
    EXPECT_EQ(fast, plain);
  }
}

// On the shipped result screen (test_level won) and pause pop-up, the dim, the panel and the
// buttons go straight onto the frame (the pixel fixtures of those screens hold what SDL drew), from
// pictures read when the level came.
TEST(DirectUiDrawing, ShippedPopUpsAreDrawnOnThePixels) {
  struct Run {
    const char* script;
    int frames;
  };
  const Run runs[] = {{"30 key down Right\n70 key down Space\n76 key up Space\n90 key down LeftCtrl\n"
                       "212 key up LeftCtrl\n560 key up Right\n",
                       700},
                      {"30 key down Right\n80 key up Right\n90 key down Escape\n91 key up Escape\n", 150}};
  for (const Run& run : runs) {
    testing_support::TempDir dir;
    auto engine = testing_support::StartShippedGame(dir.File("data"), "test_level", /*pixels=*/true);
    ASSERT_FALSE(::testing::Test::HasFailure()) << "the shipped game did not start";
    engine->system<eng::Input>()->Play(eng::ParseInputScript(run.script, "run"));
    auto* ui = engine->system<eng::UiSystem>();
    std::size_t most = 0, keptAtStart = 0;
    for (int n = 1; n <= run.frames; ++n) {
      engine->RunFrame(testing_support::kFrame);
      const DirectUiDrawing* direct = ui->directDrawing();
      ASSERT_NE(direct, nullptr);
      if (n == 10) keptAtStart = direct->keptPictures();
      most = std::max(most, direct->draws());
    }
    // The dim, the panel and three or four buttons at least.
    EXPECT_GE(most, 5u) << run.frames;
    // Read ahead when the scene came, pop-ups' pictures too: none is read (from the heap) later.
    EXPECT_GT(keptAtStart, 0u);
    EXPECT_EQ(ui->directDrawing()->keptPictures(), keptAtStart);
    // The sheets' own texels are read: none is kept beside them.
    EXPECT_EQ(ui->directDrawing()->keptTexels(), 0u);
  }
}

}  // namespace
