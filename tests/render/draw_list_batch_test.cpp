#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <vector>

#include "engine/render/draw_list.h"
#include "support/surface_rows.h"

namespace {

// A flat quad as submitted: its sort order and place.
struct Quad {
  int order;
  float x, y;
  SDL_Color color;
};

// Overlapping half-seen squares, so a quad drawn out of turn or with another's corners shows.
std::vector<Quad> Crowd(int count, int (*orderOf)(int)) {
  std::vector<Quad> quads;
  for (int i = 0; i < count; ++i)
    quads.push_back(Quad{orderOf(i), static_cast<float>((i * 37) % 290), static_cast<float>((i * 23) % 170),
                         SDL_Color{static_cast<Uint8>(i * 41), static_cast<Uint8>(255 - i * 7), static_cast<Uint8>(i * 13),
                                   static_cast<Uint8>(60 + (i * 29) % 190)}});
  return quads;
}

void Corners(const Quad& q, SDL_FPoint (&c)[4]) {
  c[0] = {q.x, q.y};
  c[1] = {q.x + 24, q.y};
  c[2] = {q.x + 24, q.y + 24};
  c[3] = {q.x, q.y + 24};
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  Target() { testing_support::FillPatternedBackground(surface); }
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// Batches whose quads follow one another as submitted skip writing their indices; batches that
// do not (sort orders interleaved, a later order submitted first, a run that breaks off) write
// them. Either way each quad is drawn once, with its own corners, in sorted order: the same
// pixels as drawing the sorted quads one call each.
TEST(DrawListBatches, DrawEveryQuadOnceInSortedOrderWhateverTheSubmission) {
  struct Case {
    const char* what;
    int (*orderOf)(int);
  } cases[] = {
      {"one order: one run", [](int) { return 0; }},
      {"orders interleaved", [](int i) { return i % 2; }},
      {"a later order first", [](int i) { return i < 30 ? 1 : 0; }},
      {"a run that breaks off", [](int i) { return i < 20 || i % 3 == 0 ? 0 : 1; }},
      {"long enough to grow the run", [](int i) { return i % 97 == 5 ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<Quad> quads = Crowd(c.orderOf == cases[4].orderOf ? 6000 : 60, c.orderOf);
    Target ours, theirs;
    eng::DrawList list;
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // The first ten through AddQuads, written in place, the rest one by one.
    std::size_t i = 0;
    for (; i < std::min<std::size_t>(10, quads.size()); ++i) {
      list.SetSort(0, quads[i].order);
      SDL_Vertex* v = list.AddQuads(nullptr, 1);
      SDL_FPoint corners[4];
      Corners(quads[i], corners);
      for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{corners[k], quads[i].color, uv[k]};
    }
    for (; i < quads.size(); ++i) {
      SDL_FPoint corners[4];
      Corners(quads[i], corners);
      list.SetSort(0, quads[i].order);
      list.AddQuad(nullptr, corners, uv, quads[i].color);
    }
    list.Flush(ours.renderer);
    SDL_RenderFlush(ours.renderer);

    std::vector<Quad> sorted = quads;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Quad& a, const Quad& b) { return a.order < b.order; });
    for (const Quad& q : sorted) {
      SDL_FPoint corners[4];
      Corners(q, corners);
      SDL_Vertex v[4];
      for (int k = 0; k < 4; ++k) v[k] = SDL_Vertex{corners[k], q.color, uv[k]};
      const int indices[] = {0, 1, 2, 0, 2, 3};
      SDL_RenderGeometry(theirs.renderer, nullptr, v, 4, indices, 6);
    }
    SDL_RenderFlush(theirs.renderer);
    EXPECT_EQ(testing_support::RowsNotAlike(ours.surface, theirs.surface), 0);
  }
}

}  // namespace
