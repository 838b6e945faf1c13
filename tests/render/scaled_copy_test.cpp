#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/render/readable_texture.h"
#include "engine/render/scaled_copy.h"
#include "support/surface_rows.h"

namespace {

// A sheet with every kind of pixel: clear, opaque and half-seen, in stripes no two alike.
SDL_Surface* Sheet(int w = 97, int h = 61) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 alpha = (x * 7 + y * 3) % 5 == 0 ? 0u : (x + y) % 3 == 0 ? 255u : static_cast<Uint32>(40 + (x * 13 + y) % 200);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          (alpha << 24) | static_cast<Uint32>((x * 37) % 256 << 16) | static_cast<Uint32>((y * 53) % 256 << 8) |
          static_cast<Uint32>((x * y) % 256);
    }
  return s;
}

// One software renderer over its own frame, with a background that is not flat.
struct Frame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  Frame(int w, SDL_Surface* sheet, bool letterboxed, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, 720, 32, format);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (letterboxed) SDL_RenderSetLogicalSize(renderer, 1280, 720);
    texture = SDL_CreateTextureFromSurface(renderer, sheet);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    testing_support::FillPatternedBackground(surface);
  }
  ~Frame() {
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

struct Case {
  const char* what;
  SDL_Rect src;
  SDL_FRect dst;
  SDL_Color color;
  bool opaque;
  int surfaceWidth;  // 1600: the phone's frame, the 1280 view between bars
  bool taken;        // by the copier; the rest SDL scales straight onto the frame
};

// Drawn through the copier, a scaled copy gives the frame SDL's own copy gives, to the byte,
// wherever it reaches past the frame; inside the frame it is left to SDL.
TEST(ScaledCopy, PutsTheSamePixelsAsSdlWherePartOfTheCopyIsOutOfView) {
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  const Case cases[] = {
      {"past the left edge, even", {0, 0, 97, 61}, {-40, 100, 194, 122}, white, false, 1280, true},
      {"past the left edge, odd", {0, 0, 97, 61}, {-41, 100, 194, 122}, white, false, 1280, true},
      {"past the top, odd", {3, 5, 80, 50}, {300, -77, 160, 100}, white, false, 1280, true},
      {"past the right and bottom", {0, 0, 97, 61}, {1201, 653, 194, 122}, white, false, 1280, true},
      {"over the whole view", {10, 10, 70, 40}, {-101, -95, 1400, 800}, white, false, 1280, true},
      {"tinted", {0, 0, 97, 61}, {-33, 700, 194, 122}, tint, false, 1280, true},
      {"opaque, unblended", {0, 0, 97, 61}, {-3, -3, 291, 183}, white, true, 1280, true},
      {"opaque, cut on every side", {0, 0, 97, 61}, {-41, -33, 1358, 854}, white, true, 1280, true},
      {"opaque, one pixel of it in view", {0, 0, 97, 61}, {-193, 5, 194, 122}, white, true, 1280, true},
      {"opaque, past the right and bottom", {0, 0, 97, 61}, {1187, 661, 194, 122}, white, true, 1280, true},
      {"three times, past the right", {0, 0, 97, 61}, {1100, 200, 291, 183}, white, false, 1280, true},
      {"twice as tall only", {0, 0, 97, 61}, {-20, 10, 97, 122}, white, false, 1280, true},
      {"out of view altogether", {0, 0, 97, 61}, {-500, 10, 194, 122}, white, false, 1280, true},
      {"inside: left to SDL", {0, 0, 97, 61}, {500, 300, 194, 122}, white, false, 1280, false},
      {"phone: past the view, into the bar", {0, 0, 97, 61}, {-51, 300, 194, 122}, white, false, 1600, false},
      {"phone: past the frame's edge", {0, 0, 97, 61}, {-301, 300, 194, 122}, white, false, 1600, true},
  };
  SDL_Surface* sheet = Sheet();
  for (const Case& c : cases) {
    Frame sdl(c.surfaceWidth, sheet, c.surfaceWidth != 1280), ours(c.surfaceWidth, sheet, c.surfaceWidth != 1280);
    SDL_BlendMode blend = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    SDL_SetTextureBlendMode(sdl.texture, blend);
    SDL_SetTextureColorMod(sdl.texture, c.color.r, c.color.g, c.color.b);
    SDL_SetTextureAlphaMod(sdl.texture, c.color.a);
    SDL_RenderCopyF(sdl.renderer, sdl.texture, &c.src, &c.dst);
    SDL_RenderFlush(sdl.renderer);

    eng::ScaledCopier copier;
    copier.Begin(ours.renderer);
    bool taken = copier.Draw(ours.texture, c.src, c.dst, c.dst, c.color, blend);
    EXPECT_EQ(taken, c.taken) << c.what;
    SDL_RenderFlush(ours.renderer);
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetTextureColorMod(ours.texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(ours.texture, &a);
    EXPECT_TRUE(r == 255 && g == 255 && b == 255 && a == 255) << c.what << ": the texture's own tint was changed";
    if (!taken) {
      SDL_SetTextureBlendMode(ours.texture, blend);
      SDL_SetTextureColorMod(ours.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(ours.texture, c.color.a);
      SDL_RenderCopyF(ours.renderer, ours.texture, &c.src, &c.dst);
      SDL_RenderFlush(ours.renderer);
    }

    int differing = 0;
    for (int y = 0; y < 720; ++y)
      differing += std::memcmp(static_cast<Uint8*>(sdl.surface->pixels) + y * sdl.surface->pitch,
                               static_cast<Uint8*>(ours.surface->pixels) + y * ours.surface->pitch,
                               static_cast<std::size_t>(c.surfaceWidth) * 4) != 0;
    EXPECT_EQ(differing, 0) << c.what << ": rows differ";
  }
  SDL_FreeSurface(sheet);
}

}  // namespace

namespace {

int RowsDiffering(const Frame& a, const Frame& b) {
  return testing_support::RowsNotAlike(a.surface, b.surface);
}

// A large unblended picture that stays put is kept scaled from one frame to the next; frame by
// frame, still, moved, and after the copier forgot it, the frame is SDL's to the byte, on our
// ARGB8888 frame and on the RGB888 pixels X11 gives a window (kept in that format there).
TEST(ScaledCopy, AKeptPictureShowsWhatSdlWouldInEveryFrame) {
  SDL_Surface* sheet = Sheet();
  const SDL_Rect src{0, 0, 97, 61};
  const SDL_Color white{255, 255, 255, 255};
  const SDL_FRect places[] = {{-41, -33, 1358, 854}, {-41, -33, 1358, 854}, {-41, -33, 1358, 854},
                              {-40, -33, 1358, 854}, {-40, -33, 1358, 854}, {-40, -20, 1358, 854}};
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888}) {
    SCOPED_TRACE(SDL_GetPixelFormatName(format));
    Frame sdl(1280, sheet, false, format), ours(1280, sheet, false, format);
    SDL_SetTextureBlendMode(sdl.texture, SDL_BLENDMODE_NONE);
    eng::ScaledCopier copier;
    for (int frame = 0; frame < 8; ++frame) {
      const SDL_FRect& at = places[std::min(frame, 5)];
      if (frame == 6) copier.Forget();
      // Something else in between, as a frame has.
      SDL_Rect spot{100 + frame * 10, 100, 50, 50};
      for (Frame* f : {&sdl, &ours}) {
        SDL_SetRenderDrawColor(f->renderer, static_cast<Uint8>(frame * 30), 0, 0, 255);
        SDL_RenderFillRect(f->renderer, nullptr);
      }
      SDL_RenderCopyF(sdl.renderer, sdl.texture, &src, &at);
      SDL_RenderFillRect(sdl.renderer, &spot);
      SDL_RenderFlush(sdl.renderer);
      copier.Begin(ours.renderer, ours.surface);
      ASSERT_TRUE(copier.Draw(ours.texture, src, at, at, white, SDL_BLENDMODE_NONE));
      SDL_RenderFillRect(ours.renderer, &spot);
      SDL_RenderFlush(ours.renderer);
      EXPECT_EQ(RowsDiffering(sdl, ours), 0) << "frame " << frame;
    }
  }
  SDL_FreeSurface(sheet);
}

// A picture stretched by different whole factors across and down (a sky's gradient) with a part
// of its sheet blended over it (the sun) is kept scaled with what lies over it: frame by frame,
// still, with the part moved, the picture moved, and after the copier forgot it, the frame is
// SDL's to the byte, and from the second frame alike on nothing more is drawn for the part.
TEST(ScaledCopy, AKeptPictureKeepsWhatLiesOverIt) {
  SDL_Surface* sheet = Sheet();
  Frame sdl(1280, sheet, false), ours(1280, sheet, false);
  // 512 times across: SDL's 16.16 steps land on whole texels only for factors that divide 65536.
  const SDL_Rect src{0, 0, 3, 61};
  const SDL_Color white{255, 255, 255, 255};
  eng::ScaledCopier copier;
  struct Step {
    SDL_FRect at;
    float overX;
    bool forget, kept;
  } steps[] = {{{-40, -33, 1536, 854}, 600, false, false}, {{-40, -33, 1536, 854}, 600, false, true},
               {{-40, -33, 1536, 854}, 600, false, true},  {{-40, -33, 1536, 854}, 610, false, false},
               {{-40, -33, 1536, 854}, 610, false, true},  {{-36, -33, 1536, 854}, 610, false, false},
               {{-36, -33, 1536, 854}, 610, true, false},  {{-36, -33, 1536, 854}, 610, false, true}};
  for (const Step& step : steps) {
    const eng::Overlay over{{50, 10, 40, 30}, {step.overX, 200, 80, 60}};
    if (step.forget) copier.Forget();
    SDL_SetTextureBlendMode(sdl.texture, SDL_BLENDMODE_NONE);
    SDL_RenderCopyF(sdl.renderer, sdl.texture, &src, &step.at);
    SDL_SetTextureBlendMode(sdl.texture, SDL_BLENDMODE_BLEND);
    SDL_RenderCopyF(sdl.renderer, sdl.texture, &over.src, &over.dst);
    SDL_RenderFlush(sdl.renderer);
    copier.Begin(ours.renderer);
    ASSERT_TRUE(copier.Draw(ours.texture, src, step.at, step.at, white, SDL_BLENDMODE_NONE, false, nullptr, 0, &over, 1));
    EXPECT_EQ(copier.overDrawn(), step.kept) << "at " << step.at.x << ", over at " << step.overX;
    if (!copier.overDrawn()) SDL_RenderCopyF(ours.renderer, ours.texture, &over.src, &over.dst);
    SDL_RenderFlush(ours.renderer);
    EXPECT_EQ(RowsDiffering(sdl, ours), 0) << "at " << step.at.x << ", over at " << step.overX;
  }
  SDL_FreeSurface(sheet);
}

// A strip wider than the view keeps its scaled texels from frame to frame and scales in only
// what scrolls into view: scrolled by a few pixels, jumped, moved up and down, with a second strip
// of the same sheet beside it (which may not push the first out), tinted, and after the copier
// forgot it, every frame is SDL's to the byte.
TEST(ScaledCopy, AScrollingStripShowsWhatSdlWouldInEveryFrame) {
  SDL_Surface* sheet = Sheet(700, 61);
  Frame sdl(1280, sheet, false), ours(1280, sheet, false);
  const SDL_Rect strip{0, 0, 700, 61}, band{0, 20, 700, 41};
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  const SDL_Point places[] = {{-50, 100},  {-53, 100},  {-60, 102},   {-60, 102},   {-400, 90}, {-401, 91},
                              {-100, 640}, {-98, -100}, {-1390, 100}, {-1395, 100}, {-20, 100}, {-25, 110}};
  eng::ScaledCopier copier;
  for (int frame = 0; frame < 16; ++frame) {
    const SDL_Point at = places[frame % 12];
    if (frame == 12) copier.Forget();
    struct Copy {
      SDL_Rect src;
      SDL_FRect dst;
      SDL_Color color;
      SDL_BlendMode blend;
    };
    const float x = static_cast<float>(at.x), y = static_cast<float>(at.y);
    const Copy copies[] = {
        {band, {x / 2 - 300, y + 200, 1400, 82}, white, SDL_BLENDMODE_NONE},
        {strip, {x, y, 1400, 122}, white, SDL_BLENDMODE_BLEND},
        {strip, {x + 1400, y + 30, 1400, 122}, frame % 3 == 0 ? tint : white, SDL_BLENDMODE_BLEND},
    };
    for (Frame* f : {&sdl, &ours}) {
      SDL_SetRenderDrawColor(f->renderer, static_cast<Uint8>(frame * 15), 40, 0, 255);
      SDL_RenderFillRect(f->renderer, nullptr);
    }
    copier.Begin(ours.renderer);
    for (const Copy& c : copies) {
      SDL_SetTextureBlendMode(sdl.texture, c.blend);
      SDL_SetTextureColorMod(sdl.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(sdl.texture, c.color.a);
      SDL_RenderCopyF(sdl.renderer, sdl.texture, &c.src, &c.dst);
      ASSERT_TRUE(copier.Draw(ours.texture, c.src, c.dst, c.dst, c.color, c.blend)) << "frame " << frame;
    }
    SDL_RenderFlush(sdl.renderer);
    SDL_RenderFlush(ours.renderer);
    EXPECT_EQ(RowsDiffering(sdl, ours), 0) << "frame " << frame;
  }
  SDL_FreeSurface(sheet);
}

// A strip and its next tile beside it (the same sheet a period along, which overlaps it by two
// texels as the game's strips do), each drawn in pieces, share one ring: scrolled, with only the
// next tile in view, with the tiles swapped round, and tinted, every frame is what SDL draws for
// the two whole tiles, to the byte.
TEST(ScaledCopy, AStripAndItsNextTileShowWhatSdlWouldInEveryFrame) {
  SDL_Surface* sheet = Sheet(700, 61);
  Frame sdl(1280, sheet, false), ours(1280, sheet, false);
  const SDL_Rect all{0, 0, 700, 61};
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  const float period = 2 * 698;
  // The first tile's left edge, and where its next one lies from it.
  const SDL_FPoint places[] = {{-50, 100},   {-53, 100},   {-60, 100},   {-700, 100}, {-700, 100},
                               {-1390, 100}, {-1399, 100}, {-1500, 100}, {-2000, 100}, {700, 100},
                               {702, 100},   {300, 100},   {298, 100}};
  // Once the next tile lies a little further on: its texels are no longer where they were.
  const float nextAt[] = {period, period, period,  period,  period + 4, period, period,
                          period, period, -period, -period, period,     period};
  // Pieces as a sprite is cut, the overlap's two texels alone at either end.
  const SDL_Rect pieces[] = {{0, 0, 2, 61}, {2, 0, 300, 40}, {302, 0, 396, 40}, {698, 0, 2, 61}, {2, 40, 696, 21}};
  eng::ScaledCopier copier;
  for (int frame = 0; frame < 13; ++frame) {
    const SDL_FPoint at = places[frame];
    for (Frame* f : {&sdl, &ours}) {
      SDL_SetRenderDrawColor(f->renderer, static_cast<Uint8>(frame * 15), 40, 0, 255);
      SDL_RenderFillRect(f->renderer, nullptr);
    }
    copier.Begin(ours.renderer);
    for (float tileX : {at.x, at.x + nextAt[frame]}) {
      const SDL_FRect whole{tileX, at.y, 1400, 122};
      const SDL_Color color = frame == 10 && tileX != at.x ? tint : white;
      SDL_SetTextureColorMod(sdl.texture, color.r, color.g, color.b);
      SDL_SetTextureAlphaMod(sdl.texture, color.a);
      SDL_RenderCopyF(sdl.renderer, sdl.texture, &all, &whole);
      for (const SDL_Rect& piece : pieces) {
        const SDL_FRect dst{tileX + 2.0f * static_cast<float>(piece.x), at.y + 2.0f * static_cast<float>(piece.y),
                            2.0f * static_cast<float>(piece.w), 2.0f * static_cast<float>(piece.h)};
        ASSERT_TRUE(copier.Draw(ours.texture, piece, dst, whole, color, SDL_BLENDMODE_BLEND)) << "frame " << frame;
      }
    }
    SDL_RenderFlush(sdl.renderer);
    SDL_RenderFlush(ours.renderer);
    EXPECT_EQ(RowsDiffering(sdl, ours), 0) << "frame " << frame;
  }
  SDL_FreeSurface(sheet);
}

// Copies of a readable sheet go straight onto the pixels, scaled there; past the frame's edge
// and inside it, blended, opaque (cut by parts too), three times larger, and tinted (which stays
// SDL's), on our ARGB8888 frame and on a window's RGB888, the frame is SDL's to the byte.
TEST(ScaledCopy, CopiesScaledStraightOntoThePixelsAreSdls) {
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  const SDL_Rect parts[] = {{0, 0, 100, 50}, {0, 50, 30, 40}};
  struct Straight {
    const char* what;
    SDL_Rect src;
    SDL_FRect dst;
    SDL_Color color;
    bool opaque;
    bool cut;
  };
  const Straight cases[] = {
      {"blended, past the left edge", {0, 0, 97, 61}, {-41, 100, 194, 122}, white, false, false},
      {"blended, past the top", {3, 5, 80, 50}, {-7, -31, 160, 100}, white, false, false},
      {"opaque, cut on every side", {0, 0, 97, 61}, {-41, -33, 1358, 854}, white, true, false},
      {"opaque, cut by parts", {0, 0, 97, 61}, {-1, -3, 194, 122}, white, true, true},
      {"three times, twice as tall, past the right", {0, 0, 97, 61}, {1100, 200, 291, 122}, white, false, false},
      {"tinted", {0, 0, 97, 61}, {-33, 650, 194, 122}, tint, false, false},
      // Inside the frame SDL scales straight onto it, with arithmetic of its own.
      {"inside, blended", {0, 0, 97, 61}, {500, 300, 194, 122}, white, false, false},
      {"inside, opaque", {3, 5, 80, 50}, {0, 0, 160, 100}, white, true, false},
      {"inside, three times, blended", {0, 0, 97, 61}, {987, 537, 291, 183}, white, false, false},
  };
  SDL_Surface* sheet = Sheet();
  for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGB888})
    for (const Straight& c : cases) {
      SCOPED_TRACE(std::string(SDL_GetPixelFormatName(format)) + ", " + c.what);
      Frame sdl(1280, sheet, false, format), ours(1280, sheet, false, format);
      SDL_Texture* readable = eng::MakeReadableTexture(ours.renderer, sheet);
      ASSERT_NE(readable, nullptr);
      const SDL_BlendMode blend = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
      SDL_SetTextureBlendMode(sdl.texture, blend);
      SDL_SetTextureColorMod(sdl.texture, c.color.r, c.color.g, c.color.b);
      SDL_SetTextureAlphaMod(sdl.texture, c.color.a);
      SDL_RenderCopyF(sdl.renderer, sdl.texture, &c.src, &c.dst);
      SDL_RenderFlush(sdl.renderer);
      // Opaque parts stand for what occlusion leaves: the rest of the copy is drawn over after.
      if (c.cut) std::memcpy(ours.surface->pixels, sdl.surface->pixels, static_cast<std::size_t>(sdl.surface->pitch) * 720);
      eng::TexelLocks locks;
      eng::ScaledCopier copier;
      copier.Begin(ours.renderer, ours.surface);
      copier.DrawOnto(ours.surface, &locks);
      const bool inside = c.dst.x >= 0 && c.dst.y >= 0 && c.dst.x + c.dst.w <= 1280 && c.dst.y + c.dst.h <= 720;
      if (inside) {
        EXPECT_FALSE(copier.Draw(readable, c.src, c.dst, c.dst, c.color, blend));
        ASSERT_TRUE(copier.DrawInside(readable, c.src, c.dst, c.opaque));
      } else {
        ASSERT_TRUE(copier.Draw(readable, c.src, c.dst, c.dst, c.color, blend, false, c.cut ? parts : nullptr,
                                c.cut ? 2 : 0));
      }
      SDL_RenderFlush(ours.renderer);
      locks.Release();
      EXPECT_EQ(RowsDiffering(sdl, ours), 0);
      SDL_DestroyTexture(readable);
    }
  SDL_FreeSurface(sheet);
}

}  // namespace
