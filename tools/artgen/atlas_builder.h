#pragma once
#include <string>
#include <vector>

#include "canvas.h"

namespace artgen {

// Collects frames and writes them as one sheet (PNG) plus its frame list (JSON). Pivots are
// measured from the frame's top-left corner, 0..1, y down.
class AtlasBuilder {
 public:
  explicit AtlasBuilder(std::string name) : name_(std::move(name)) {}

  void Add(std::string frame, Canvas canvas, float pivotX = 0.5f, float pivotY = 0.5f);
  // The last frame added is shown stretched to w x h (a narrow gradient as a whole sky).
  void ShowStretched(int w, int h);
  // Another frame of the sheet is drawn over the last one added, its top-left at (x, y) of the
  // last one's shown pixels.
  void LayOver(std::string frame, int x, int y);
  // Frames laid out in a fixed grid of equal cells, row by row, no padding (tilesets).
  void SetGrid(int columns) { gridColumns_ = columns; }

  const Canvas* Find(const std::string& frame) const;
  // Writes <dir>/<name>.png and <dir>/<name>.json; false with a message on stderr on failure.
  bool Write(const std::string& dir, int maxWidth = 1024) const;

 private:
  struct Over {
    std::string frame;
    int x, y;
  };
  struct Entry {
    std::string name;
    Canvas canvas;
    float pivotX, pivotY;
    int shownW = 0, shownH = 0;
    std::vector<Over> over;
  };
  std::string name_;
  std::vector<Entry> entries_;
  int gridColumns_ = 0;
};

}  // namespace artgen
