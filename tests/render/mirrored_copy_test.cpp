#include <gtest/gtest.h>

#include <SDL.h>

#include <cstring>

#include "engine/render/draw_list.h"
#include "engine/render/texture_atlas.h"
#include "support/surface_rows.h"

namespace {

// A sheet with clear, opaque and half-seen pixels in stripes no two alike, none of them
// symmetric, so a copy mirrored the wrong way or from the wrong place shows; or all opaque.
SDL_Surface* MirrorTestSheet(bool opaque) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 97, 61, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x) {
      Uint32 alpha = opaque                        ? 255u
                     : (x * 7 + y * 3) % 5 == 0   ? 0u
                     : (x + y) % 3 == 0           ? 255u
                                                  : static_cast<Uint32>(40 + (x * 13 + y) % 200);
      static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x] =
          (alpha << 24) | static_cast<Uint32>((x * 37) % 256 << 16) | static_cast<Uint32>((y * 53) % 256 << 8) |
          static_cast<Uint32>((x * y) % 256);
    }
  return s;
}

eng::TextureAtlas MirrorTestAtlas(bool opaque) {
  return eng::TextureAtlas("mirror_test.png", 97, 61, [opaque] { return MirrorTestSheet(opaque); }, 100.0f, {});
}

// SDL's own allocations, counted through its memory functions (which still do the work).
struct SdlHeap {
  static inline int calls = 0;
  static inline SDL_malloc_func malloc = nullptr;
  static inline SDL_calloc_func calloc = nullptr;
  static inline SDL_realloc_func realloc = nullptr;
  static inline SDL_free_func free = nullptr;
  static void* Malloc(size_t n) { return ++calls, malloc(n); }
  static void* Calloc(size_t n, size_t k) { return ++calls, calloc(n, k); }
  static void* Realloc(void* p, size_t n) { return ++calls, realloc(p, n); }
  SdlHeap() {
    SDL_GetMemoryFunctions(&malloc, &calloc, &realloc, &free);
    SDL_SetMemoryFunctions(Malloc, Calloc, Realloc, free);
  }
  ~SdlHeap() { SDL_SetMemoryFunctions(malloc, calloc, realloc, free); }
};

// A software renderer over its own frame, on a background that is not flat.
struct MirrorTestFrame {
  SDL_Surface* surface = nullptr;
  SDL_Renderer* renderer = nullptr;
  MirrorTestFrame(int w, bool letterboxed, float stretch) {
    surface = SDL_CreateRGBSurfaceWithFormat(0, w, 720, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer = SDL_CreateSoftwareRenderer(surface);
    if (letterboxed) SDL_RenderSetLogicalSize(renderer, 1280, 720);
    if (stretch != 1.0f) SDL_RenderSetScale(renderer, stretch, stretch);
    Clear();
  }
  void Clear() {
    testing_support::FillPatternedBackground(surface);
  }
  ~MirrorTestFrame() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

int RowsNotAlike(const MirrorTestFrame& a, const MirrorTestFrame& b) {
  return testing_support::RowsNotAlike(a.surface, b.surface);
}

struct MirrorCase {
  const char* what;
  SDL_Rect src;
  SDL_FRect dst;
  SDL_Color color;
  bool opaque;
  int surfaceWidth;  // 1600: the phone's frame, the 1280 view between bars
  float stretch;     // a window drawn larger than the view: SDL flips those itself
};

// A mirrored copy from the sheet's mirrored twin puts the pixels SDL's flip puts, to the byte, at
// the view's size and larger, tinted, unblended and cut by the edges, and takes nothing from
// SDL's heap once the frame is warm (SDL's flip takes several surfaces every copy).
TEST(MirroredCopy, FromTheMirroredSheetGivesSdlsFlippedPixelsWithoutItsHeap) {
  const SDL_Color white{255, 255, 255, 255}, tint{200, 120, 255, 170};
  const MirrorCase cases[] = {
      {"1:1 inside", {0, 0, 97, 61}, {300, 200, 97, 61}, white, false, 1280, 1.0f},
      {"1:1, a frame off the sheet's left", {5, 3, 40, 50}, {300, 200, 40, 50}, white, false, 1280, 1.0f},
      {"1:1 past the left edge", {7, 2, 80, 55}, {-31, 200, 80, 55}, white, false, 1280, 1.0f},
      {"1:1 tinted", {0, 0, 97, 61}, {600, 700, 97, 61}, tint, false, 1280, 1.0f},
      {"1:1 opaque", {0, 0, 97, 61}, {600, 100, 97, 61}, white, true, 1280, 1.0f},
      {"twice inside", {0, 0, 97, 61}, {500, 300, 194, 122}, white, false, 1280, 1.0f},
      {"twice, a frame off the sheet's left", {9, 4, 30, 41}, {500, 300, 60, 82}, white, false, 1280, 1.0f},
      {"twice past the right", {0, 0, 97, 61}, {1201, 300, 194, 122}, white, false, 1280, 1.0f},
      {"twice tinted, past the top", {3, 5, 80, 50}, {300, -77, 160, 100}, tint, false, 1280, 1.0f},
      {"twice opaque", {0, 0, 97, 61}, {100, 100, 194, 122}, white, true, 1280, 1.0f},
      {"three times", {0, 0, 97, 61}, {400, 200, 291, 183}, white, false, 1280, 1.0f},
      {"phone, in the view", {0, 0, 97, 61}, {500, 300, 194, 122}, white, false, 1600, 1.0f},
      {"phone, into the bar", {0, 0, 97, 61}, {-51, 300, 194, 122}, white, false, 1600, 1.0f},
  };
  for (const MirrorCase& c : cases) {
    MirrorTestFrame sdl(c.surfaceWidth, c.surfaceWidth != 1280, c.stretch);
    MirrorTestFrame ours(c.surfaceWidth, c.surfaceWidth != 1280, c.stretch);
    eng::TextureAtlas sdlSheet = MirrorTestAtlas(c.opaque), ourSheet = MirrorTestAtlas(c.opaque);
    ourSheet.KeepMirrored();
    SDL_Texture* flipped = sdlSheet.TextureFor(sdl.renderer);
    SDL_Texture* texture = ourSheet.TextureFor(ours.renderer);
    SDL_Texture* twin = ourSheet.MirroredTextureFor(ours.renderer);
    ASSERT_NE(twin, nullptr);
    eng::DrawList sdlList, ourList;
    for (int pass = 0; pass < 2; ++pass) {
      sdl.Clear();
      ours.Clear();
      sdlList.SetSort(0, 0);
      sdlList.AddCopy(flipped, c.src, c.dst, c.color, c.opaque, true);
      sdlList.Flush(sdl.renderer);
      SDL_RenderFlush(sdl.renderer);
      ourList.SetSort(0, 0);
      ourList.AddMirroredCopy(texture, twin, ourSheet.width(), c.src, c.dst, c.color, c.opaque);
      const int before = SdlHeap::calls;
      {
        SdlHeap counted;
        ourList.Flush(ours.renderer);
        SDL_RenderFlush(ours.renderer);
      }
      // The first pass makes the list's scratch texture.
      if (pass == 1) {
        EXPECT_EQ(SdlHeap::calls - before, 0) << c.what << ": SDL took from its heap";
      }
      EXPECT_EQ(RowsNotAlike(sdl, ours), 0) << c.what << ": rows differ";
    }
    sdlSheet.DropTexture();
    ourSheet.DropTexture();
  }
}

// Where the copy cannot be the same from the twin, SDL flips it as before: in a window stretched
// to another size, and drawn larger by other than a whole factor.
TEST(MirroredCopy, WhereTheTwinCannotGiveTheSamePixelsSdlFlipsTheCopy) {
  const SDL_Color white{255, 255, 255, 255};
  const MirrorCase cases[] = {
      {"a window twice the view", {0, 0, 97, 61}, {300, 200, 97, 61}, white, false, 1280, 2.0f},
      {"one and a half times", {0, 0, 96, 60}, {300, 200, 144, 90}, white, false, 1280, 1.0f},
  };
  for (const MirrorCase& c : cases) {
    MirrorTestFrame sdl(c.surfaceWidth, false, c.stretch), ours(c.surfaceWidth, false, c.stretch);
    eng::TextureAtlas sdlSheet = MirrorTestAtlas(false), ourSheet = MirrorTestAtlas(false);
    ourSheet.KeepMirrored();
    SDL_Texture* flipped = sdlSheet.TextureFor(sdl.renderer);
    SDL_Texture* texture = ourSheet.TextureFor(ours.renderer);
    eng::DrawList sdlList, ourList;
    sdlList.AddCopy(flipped, c.src, c.dst, white, false, true);
    sdlList.Flush(sdl.renderer);
    ourList.AddMirroredCopy(texture, ourSheet.MirroredTextureFor(ours.renderer), ourSheet.width(), c.src, c.dst, white);
    ourList.Flush(ours.renderer);
    SDL_RenderFlush(sdl.renderer);
    SDL_RenderFlush(ours.renderer);
    EXPECT_EQ(RowsNotAlike(sdl, ours), 0) << c.what;
    sdlSheet.DropTexture();
    ourSheet.DropTexture();
  }
}

// The twin is the sheet read backwards, row by row; a large sheet (a background) has none.
TEST(MirroredCopy, TheTwinIsTheSheetMirroredAndOnlySmallSheetsHaveOne) {
  MirrorTestFrame frame(1280, false, 1.0f);
  eng::TextureAtlas sheet = MirrorTestAtlas(false);
  SDL_Texture* twin = sheet.MirroredTextureFor(frame.renderer);  // made from pixels read again
  ASSERT_NE(twin, nullptr);
  SDL_Surface* original = MirrorTestSheet(false);
  SDL_Texture* target = SDL_CreateTexture(frame.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 97, 61);
  SDL_SetRenderTarget(frame.renderer, target);
  SDL_SetTextureBlendMode(twin, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(frame.renderer, twin, nullptr, nullptr);
  std::vector<Uint32> read(97 * 61);
  SDL_RenderReadPixels(frame.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), 97 * 4);
  SDL_SetRenderTarget(frame.renderer, nullptr);
  int wrong = 0;
  for (int y = 0; y < 61; ++y)
    for (int x = 0; x < 97; ++x)
      wrong += read[y * 97 + x] != static_cast<Uint32*>(original->pixels)[y * (original->pitch / 4) + 96 - x];
  EXPECT_EQ(wrong, 0);
  SDL_FreeSurface(original);
  SDL_DestroyTexture(target);
  sheet.DropTexture();

  eng::TextureAtlas large("large.png", 2048, 300, [] { return SDL_CreateRGBSurfaceWithFormat(0, 2048, 300, 32, SDL_PIXELFORMAT_ARGB8888); },
                          100.0f, {});
  large.KeepMirrored();
  EXPECT_NE(large.TextureFor(frame.renderer), nullptr);
  EXPECT_EQ(large.MirroredTextureFor(frame.renderer), nullptr);
  large.DropTexture();
}

}  // namespace
