// Copies at their own size put straight on the software renderer's pixels: the bytes SDL's own
// blit gives, on both formats a window or a headless frame has.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>
#include <deque>
#include <tuple>
#include <vector>

#include "engine/render/direct_copy.h"
#include "engine/render/draw_list.h"
#include "engine/render/readable_texture.h"
#include "engine/render/texture_atlas.h"
#include "render_fixture.h"
#include "support/surface_rows.h"

namespace {

Uint32& At(SDL_Surface* s, int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; }

// Every source alpha over every pair of source and frame values (blue and green run through all
// 256 x 256, red and the frame's alpha vary too), blended by SDL's 1:1 blit and by ours.
TEST(DirectCopy, BlendedRowsAreSdlsOwnOneToOneBlitForEveryAlphaAndValue) {
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SDL_Surface* src = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* sdl = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    SDL_Surface* fast = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    SDL_Surface* plain = SDL_CreateRGBSurfaceWithFormat(0, 256, 256, 32, format);
    SDL_SetSurfaceBlendMode(src, SDL_BLENDMODE_BLEND);
    int wrongFast = 0, wrongPlain = 0;
    for (Uint32 alpha = 0; alpha < 256; ++alpha) {
      for (Uint32 y = 0; y < 256; ++y)
        for (Uint32 x = 0; x < 256; ++x) {
          At(src, x, y) = (alpha << 24) | (((x ^ y) & 255u) << 16) | (y << 8) | x;
          At(sdl, x, y) = At(fast, x, y) = At(plain, x, y) =
              (((x * 3 + y) & 255u) << 24) | (((x + y) & 255u) << 16) | (x << 8) | y;
        }
      ASSERT_EQ(SDL_BlitSurface(src, nullptr, sdl, nullptr), 0);
      for (int y = 0; y < 256; ++y) {
        eng::BlendRow1To1(&At(fast, 0, y), &At(src, 0, y), 256);
        eng::BlendRow1To1Plain(&At(plain, 0, y), &At(src, 0, y), 256);
      }
      wrongFast += testing_support::RowsNotAlike(sdl, fast);
      wrongPlain += testing_support::RowsNotAlike(sdl, plain);
    }
    EXPECT_EQ(wrongFast, 0) << SDL_GetPixelFormatName(format);
    EXPECT_EQ(wrongPlain, 0) << SDL_GetPixelFormatName(format);
    for (SDL_Surface* s : {src, sdl, fast, plain}) SDL_FreeSurface(s);
  }
}

// Clear, opaque and half-seen texels in stripes no two alike.
SDL_Surface* TestSheet(bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      const Uint32 alpha = opaque                    ? 255u
                           : (x * 7 + y * 3) % 5 == 0 ? 0u
                           : (x + y) % 3 == 0         ? 255u
                                                      : static_cast<Uint32>(40 + (x * 13 + y) % 200);
      At(s, x, y) = (alpha << 24) | static_cast<Uint32>((x * 37) % 256 << 16) |
                    static_cast<Uint32>((y * 53) % 256 << 8) | static_cast<Uint32>((x * y) % 256);
    }
  return s;
}

struct Frame {
  SDL_Surface* surface;
  SDL_Renderer* renderer;
  Frame(int w, Uint32 format) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, 720, 32, format);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (w != 1280) SDL_RenderSetLogicalSize(renderer, 1280, 720);  // the phone's frame: the view between bars
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x)
        At(surface, x, y) = (static_cast<Uint32>((x * 3 + y) % 256) << 24) | static_cast<Uint32>((x * 5) % 256 << 8) |
                            static_cast<Uint32>((y * 3) % 256);
  }
  ~Frame() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// A frame of overlapping copies (inside, past every edge, wholly outside, mirrored, opaque,
// tinted, turned, from a texture SDL alone can read) put on the pixels where they can be, and by
// SDL where not, in their order: the same bytes as SDL drawing all of them.
TEST(DirectCopy, AFrameOfCopiesIsSdlsToTheByteInItsOrder) {
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (int width : {1280, 1600})
      for (bool occlusion : {false, true}) {
      Frame sdl(width, format), ours(width, format);
      std::deque<eng::TextureAtlas> sheets;
      for (int i = 0; i < 4; ++i) sheets.emplace_back("direct_test.png", 97, 61, [i] { return TestSheet(i % 2 == 1); }, 100.0f,
                                                    std::vector<eng::AtlasFrame>{});
      for (auto& s : sheets) s.KeepMirrored();
      SDL_Surface* plainImage = TestSheet(false);
      SDL_Texture* sdlStatic = SDL_CreateTextureFromSurface(sdl.renderer, plainImage);
      SDL_Texture* ourStatic = SDL_CreateTextureFromSurface(ours.renderer, plainImage);
      SDL_FreeSurface(plainImage);
      for (SDL_Texture* t : {sdlStatic, ourStatic}) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      auto fill = [&](eng::DrawList& list, SDL_Renderer* r, eng::TextureAtlas& clear, eng::TextureAtlas& solid,
                      SDL_Texture* unreadable) {
        SDL_Texture* t = clear.TextureFor(r);
        SDL_Texture* o = solid.TextureFor(r);
        list.SetSort(0, 0);
        list.AddCopy(t, {0, 0, 97, 61}, {300, 200, 97, 61}, white);
        list.AddCopy(t, {5, 3, 40, 50}, {320, 210, 40, 50}, white);  // over the first
        list.AddCopy(t, {7, 2, 80, 55}, {-31, 200, 80, 55}, white);
        list.AddCopy(t, {0, 0, 97, 61}, {1240, 690, 97, 61}, white);
        list.AddCopy(t, {0, 0, 97, 61}, {600, -20, 97, 61}, white);
        list.AddCopy(t, {0, 0, 97, 61}, {-200, 300, 97, 61}, white);  // not in view
        list.AddCopy(o, {0, 0, 97, 61}, {330, 230, 97, 61}, white, true);
        list.AddCopy(t, {0, 0, 97, 61}, {340, 240, 97, 61}, tint);
        list.AddTurnedCopy(t, {0, 0, 97, 61}, {350, 220, 97, 61}, {48, 30}, 30.0f, false, false, white);
        list.AddCopy(t, {0, 0, 97, 61}, {360, 230, 97, 61}, white);  // over the turned one
        list.AddCopy(unreadable, {0, 0, 97, 61}, {370, 240, 97, 61}, white);
        list.AddMirroredCopy(t, clear.MirroredTextureFor(r), clear.width(), {9, 4, 30, 41}, {380, 250, 30, 41}, white);
        list.SetSort(0, 1);
        list.AddCopy(t, {0, 0, 97, 61}, {200, 150, 97, 61}, white);  // later order, drawn over the rest
        list.SetSort(0, 0);
        list.AddCopy(t, {0, 0, 97, 61}, {250, 170, 97, 61}, white);
      };
      eng::DrawList sdlList, ourList;
      sdlList.SetDirectCopies(false);
      sdlList.ClearFirst({20, 40, 60, 255});  // the whole frame, the phone's bars too
      ourList.ClearFirst({20, 40, 60, 255});
      // Occlusion leaves the copies the opaque one partly covers to SDL, cut to what is seen.
      sdlList.SetOcclusion(occlusion);
      ourList.SetOcclusion(occlusion);
      fill(sdlList, sdl.renderer, sheets[0], sheets[1], sdlStatic);
      fill(ourList, ours.renderer, sheets[2], sheets[3], ourStatic);
      sdlList.Flush(sdl.renderer, sdl.surface);
      ourList.Flush(ours.renderer, ours.surface);
      SDL_RenderFlush(sdl.renderer);
      SDL_RenderFlush(ours.renderer);
      const char* what = SDL_GetPixelFormatName(format);
      EXPECT_EQ(sdlList.directCopyCount(), 0) << what;
      // Upright, untinted and readable: eleven, less the opaque one on RGB888 (SDL writes its own
      // fourth byte there).
      if (!occlusion) {
        EXPECT_EQ(ourList.directCopyCount(), format == SDL_PIXELFORMAT_ARGB8888 ? 11 : 10) << what << " " << width;
      }
      EXPECT_EQ(testing_support::RowsNotAlike(sdl.surface, ours.surface), 0) << what << " " << width << " " << occlusion;
      SDL_DestroyTexture(sdlStatic);
      SDL_DestroyTexture(ourStatic);
      for (auto& s : sheets) s.DropTexture();
    }
}

// Readable textures hold the picture's own texels, and only the software renderer's are read.
TEST(DirectCopy, AReadableTextureHoldsThePicturesTexels) {
  Frame frame(1280, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* image = TestSheet(false);
  SDL_Texture* texture = eng::MakeReadableTexture(frame.renderer, image);
  eng::TexelLocks locks;
  const eng::Texels* texels = locks.Of(texture);
  ASSERT_NE(texels, nullptr);
  ASSERT_EQ(texels->w, 97);
  int wrong = 0;
  for (int y = 0; y < 61; ++y)
    wrong += std::memcmp(texels->pixels + y * texels->pitch, &At(image, 0, y), 97 * 4) != 0;
  EXPECT_EQ(wrong, 0);
  SDL_Texture* other = SDL_CreateTextureFromSurface(frame.renderer, image);
  EXPECT_EQ(locks.Of(other), nullptr);
  locks.Release();
  SDL_DestroyTexture(other);
  SDL_DestroyTexture(texture);
  SDL_FreeSurface(image);
}

}  // namespace

namespace {

// The game's own sheets at their own size (a camera of 3.6 units shows them 1:1), mirrored ones
// from their twins, a turned and a tinted one among them: the frame is the same with the copies
// put on the pixels as with SDL drawing them all, and most of them were put on the pixels.
class DirectCopyShipped : public RenderFixture {};

TEST_F(DirectCopyShipped, TheGamesSheetsAtTheirOwnSizeGiveSdlsFrame) {
  render->SetSkipUnchangedFrames(false);
  const char* frames[][2] = {{"art/hero.json", "run_0"},     {"art/enemy.json", "walk_3"},
                             {"art/props.json", "star_1"},   {"art/effects.json", "hit_spark_1"},
                             {"art/items.json", "box_closed"},     {"art/enemy_heavy.json", "idle_0"}};
  int made = 0;
  for (int i = 0; i < 60; ++i) {
    const auto& f = frames[i % 6];
    eng::Sprite sprite = SpriteOf(f[0], f[1]);
    if (sprite.atlas == nullptr) continue;
    auto& r = AddSprite("s", sprite, {-1.7f + 0.061f * static_cast<float>(i), -0.8f + 0.027f * static_cast<float>(i % 50)}, i % 3);
    if (i % 4 == 0) r.gameObject().localScale.x = -1.0f;
    if (i % 13 == 0) r.gameObject().localRotation = 25.0f;
    if (i % 17 == 0) r.color = {1.0f, 0.5f, 0.5f, 0.7f};
    ++made;
  }
  ASSERT_GE(made, 50);
  Frame(2);
  const int direct = render->lastDirectCopyCount();
  std::vector<std::uint32_t> ours(1280 * 720);
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) ours[static_cast<std::size_t>(y * 1280 + x)] = Pixel(x, y);
  render->SetDirectCopies(false);
  Frame();
  EXPECT_EQ(render->lastDirectCopyCount(), 0);
  int differing = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 0; x < 1280; ++x) differing += ours[static_cast<std::size_t>(y * 1280 + x)] != Pixel(x, y);
  EXPECT_EQ(differing, 0);
  EXPECT_GE(direct, made * 3 / 4);
}

}  // namespace

namespace {

// Flat quads that are upright whole-pixel rectangles of one colour (particles) filled on the
// pixels give what SDL's geometry gives, in their order among copies; a batch holding any other
// quad (turned, of two colours, at half pixels) is SDL's.
TEST(DirectCopy, FlatRectanglesAreSdlsFillsToTheByte) {
  auto quad = [](eng::DrawList& list, float x, float y, float w, float h, SDL_Color c, SDL_Color last) {
    const SDL_FPoint corners[4] = {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
    const SDL_FPoint uv[4] = {};
    SDL_Vertex* v = list.AddQuads(nullptr, 1);
    for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{corners[i], i == 3 ? last : c, uv[i]};
  };
  struct Case {
    const char* what;
    bool direct;
    void (*add)(eng::DrawList&, decltype(quad)&);
  };
  const Case cases[] = {
      {"particles of every alpha, past every edge", true,
       [](eng::DrawList& l, decltype(quad)& q) {
         for (int i = 0; i < 600; ++i) {
           const SDL_Color c{static_cast<Uint8>(i * 7), static_cast<Uint8>(255 - i), static_cast<Uint8>(i * 3),
                             static_cast<Uint8>(i * 11 % 256)};
           q(l, static_cast<float>((i * 53) % 1300 - 10), static_cast<float>((i * 29) % 740 - 10), 4.0f + i % 3,
             4.0f + i % 2, c, c);
         }
       }},
      {"one of two colours among them", false,
       [](eng::DrawList& l, decltype(quad)& q) {
         q(l, 10, 10, 4, 4, {200, 100, 50, 128}, {200, 100, 50, 128});
         q(l, 12, 12, 4, 4, {200, 100, 50, 128}, {20, 100, 50, 255});
       }},
      {"one at half pixels", false,
       [](eng::DrawList& l, decltype(quad)& q) { q(l, 10.5f, 10, 4, 4, {200, 100, 50, 128}, {200, 100, 50, 128}); }},
  };
  eng::TextureAtlas clear("direct_test.png", 97, 61, [] { return TestSheet(false); }, 100.0f, {});
  eng::TextureAtlas again("direct_test.png", 97, 61, [] { return TestSheet(false); }, 100.0f, {});
  for (const Case& c : cases)
    for (int width : {1280, 1600}) {
      Frame sdl(width, SDL_PIXELFORMAT_ARGB8888), ours(width, SDL_PIXELFORMAT_ARGB8888);
      eng::DrawList sdlList, ourList;
      sdlList.SetDirectCopies(false);
      for (auto [list, atlas, frame] : {std::tuple{&sdlList, &clear, &sdl}, std::tuple{&ourList, &again, &ours}}) {
        list->SetSort(0, 1);
        c.add(*list, quad);
        list->SetSort(0, 0);
        list->AddCopy(atlas->TextureFor(frame->renderer), {0, 0, 97, 61}, {500, 300, 97, 61}, {255, 255, 255, 255});
        list->SetSort(0, 2);
        list->AddCopy(atlas->TextureFor(frame->renderer), {0, 0, 97, 61}, {520, 310, 97, 61}, {255, 255, 255, 255});
        list->Flush(frame->renderer, frame->surface);
        SDL_RenderFlush(frame->renderer);
      }
      EXPECT_EQ(ourList.directQuadCount() > 0, c.direct) << c.what;
      EXPECT_EQ(testing_support::RowsNotAlike(sdl.surface, ours.surface), 0) << c.what << " " << width;
      clear.DropTexture();
      again.DropTexture();
    }
}

}  // namespace

namespace {

// Copies drawn larger, wholly inside the frame and the view, tinted or not, go onto the pixels
// with SDL's scaled blend; one reaching past the frame or into the phone's bars stays SDL's.
TEST(DirectCopy, ScaledCopiesInsideTheViewAreSdlsToTheByte) {
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  for (int width : {1280, 1600}) {
    Frame sdl(width, SDL_PIXELFORMAT_ARGB8888), ours(width, SDL_PIXELFORMAT_ARGB8888);
    eng::TextureAtlas a("direct_test.png", 97, 61, [] { return TestSheet(false); }, 100.0f, {});
    eng::TextureAtlas b("direct_test.png", 97, 61, [] { return TestSheet(false); }, 100.0f, {});
    eng::DrawList sdlList, ourList;
    sdlList.SetDirectCopies(false);
    for (auto [list, atlas, frame] : {std::tuple{&sdlList, &a, &sdl}, std::tuple{&ourList, &b, &ours}}) {
      SDL_Texture* t = atlas->TextureFor(frame->renderer);
      list->SetOcclusion(false);
      list->AddCopy(t, {0, 0, 97, 61}, {300, 200, 194, 122}, white);
      list->AddCopy(t, {5, 3, 40, 50}, {320, 210, 120, 150}, tint);  // three times, over the first
      list->AddCopy(t, {0, 0, 97, 61}, {340, 220, 97, 61}, white);   // 1:1 among them
      list->AddCopy(t, {0, 0, 97, 61}, {1200, 300, 194, 122}, white);  // past the view's right
      list->AddCopy(t, {0, 0, 97, 61}, {-40, 500, 194, 122}, tint);    // past its left: the phone's bar
      list->AddCopy(t, {2, 2, 30, 30}, {700, 600, 60, 60}, white);
      list->Flush(frame->renderer, frame->surface);
      SDL_RenderFlush(frame->renderer);
    }
    EXPECT_EQ(ourList.directCopyCount(), 4) << width;
    EXPECT_EQ(testing_support::RowsNotAlike(sdl.surface, ours.surface), 0) << width;
    a.DropTexture();
    b.DropTexture();
  }
}

}  // namespace
