/*
 * Sorts a picture's cells by alpha into empty, opaque and mixed, and joins equal neighbours into
 * rectangles, leaving the empty ones out. Cells merge first along a band, then with a matching
 * piece right above. The rectangles are relative to the one given, not to the whole image.
 */
#include "engine/render/pixel_coverage.h"

#include <algorithm>

namespace eng {

namespace {
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 16;
constexpr int kSmallestCut = 256 * 256;  // below this one copy costs less than the cutting saves
}  // namespace

// Reads each pixel as a 32-bit word with alpha in the top byte; CutIntoPieces checks the format
// before it calls.
Coverage CoverageOf(const SDL_Surface* image, const SDL_Rect& rect) {
  bool any = false, all = true;
  for (int y = rect.y; y < rect.y + rect.h; ++y) {
    const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(image->pixels) + y * image->pitch);
    for (int x = rect.x; x < rect.x + rect.w; ++x) {
      Uint32 alpha = row[x] >> 24;
      any = any || alpha != 0;
      all = all && alpha == 0xFF;
    }
    if (any && !all) return Coverage::Mixed;
  }
  return all ? Coverage::Opaque : any ? Coverage::Mixed : Coverage::Empty;
}

std::vector<PicturePiece> CutIntoPieces(const SDL_Surface* image, const SDL_Rect& rect) {
  std::vector<PicturePiece> pieces;
  if (image == nullptr || image->format->format != SDL_PIXELFORMAT_ARGB8888 || rect.w * rect.h < kSmallestCut)
    return pieces;
  // Each band of cells becomes runs of equal cells; a run just like one ending right above it (same
  // columns, same coverage) grows that one downwards instead.
  for (int y = 0; y < rect.h; y += kCellHeight) {
    int h = std::min(kCellHeight, rect.h - y);
    std::vector<PicturePiece> band;
    Coverage runCoverage = Coverage::Empty;
    for (int x = 0; x < rect.w; x += kCellWidth) {
      int w = std::min(kCellWidth, rect.w - x);
      Coverage c = CoverageOf(image, SDL_Rect{rect.x + x, rect.y + y, w, h});
      // An empty cell sets runCoverage to Empty, so opaque, empty, opaque across a band gives two
      // pieces, not one.
      if (c != Coverage::Empty && !band.empty() && c == runCoverage && band.back().rect.x + band.back().rect.w == x) {
        band.back().rect.w += w;
      } else if (c != Coverage::Empty) {
        band.push_back(PicturePiece{SDL_Rect{x, y, w, h}, c == Coverage::Opaque});
      }
      runCoverage = c;
    }
    for (PicturePiece& p : band) {
      auto same = std::find_if(pieces.begin(), pieces.end(), [&](const PicturePiece& q) {
        // The bottom edge must sit at y, so a piece that ended higher up is not stretched across
        // the gap.
        return q.rect.x == p.rect.x && q.rect.w == p.rect.w && q.opaque == p.opaque && q.rect.y + q.rect.h == y;
      });
      if (same != pieces.end()) {
        same->rect.h += h;
      } else {
        pieces.push_back(p);
      }
    }
  }
  return pieces;
}

}  // namespace eng
