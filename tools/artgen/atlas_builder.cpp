/*
 * Collects named pictures and writes them as one sheet: a PNG and a JSON file telling where each
 * frame lies. A stretched size or an overlay belongs to the frame added last, so a frame must be
 * added before either is set. Writing first works out all places, then draws and describes the
 * frames from them, leaving the builder unchanged.
 */
#include "atlas_builder.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <nlohmann/json.hpp>

#include "jsonfmt/json_layout.h"

namespace artgen {

void AtlasBuilder::Add(std::string frame, Canvas canvas, float pivotX, float pivotY) {
  entries_.push_back({std::move(frame), std::move(canvas), pivotX, pivotY});
}

void AtlasBuilder::ShowStretched(int w, int h) {
  entries_.back().shownW = w;
  entries_.back().shownH = h;
}

void AtlasBuilder::LayOver(std::string frame, int x, int y) { entries_.back().over.push_back({std::move(frame), x, y}); }

// The result points into the builder's own entries, so do not keep it across a later Add.
const Canvas* AtlasBuilder::Find(const std::string& frame) const {
  for (const auto& e : entries_)
    if (e.name == frame) return &e.canvas;
  return nullptr;
}

bool AtlasBuilder::Write(const std::string& dir, int maxWidth) const {
  struct Place {
    int x, y;
  };
  std::vector<Place> places;
  int sheetW = 0, sheetH = 0;
  if (gridColumns_ > 0) {
    // Every cell takes the size of the first frame, so a grid needs at least one. With 4 columns,
    // 5 frames make (5 + 3) / 4 = 2 rows.
    int cw = entries_.front().canvas.w(), ch = entries_.front().canvas.h();
    for (std::size_t i = 0; i < entries_.size(); ++i)
      places.push_back({static_cast<int>(i % gridColumns_) * cw, static_cast<int>(i / gridColumns_) * ch});
    sheetW = gridColumns_ * cw;
    sheetH = static_cast<int>((entries_.size() + gridColumns_ - 1) / gridColumns_) * ch;
  } else {
    // Shelf packing in frame order, 2 px apart so neighbours never bleed.
    constexpr int kPad = 2;
    int x = 0, y = 0, rowH = 0;
    for (const auto& e : entries_) {
      // Without x > 0, a first frame wider than maxWidth would leave an empty shelf above it; as
      // it is, such a frame widens the sheet.
      if (x > 0 && x + e.canvas.w() > maxWidth) {
        x = 0;
        y += rowH + kPad;
        rowH = 0;
      }
      places.push_back({x, y});
      x += e.canvas.w() + kPad;
      rowH = std::max(rowH, e.canvas.h());
      sheetW = std::max(sheetW, x - kPad);
    }
    sheetH = y + rowH;
  }

  Canvas sheet(sheetW, sheetH);
  nlohmann::ordered_json frames = nlohmann::ordered_json::object();
  for (std::size_t i = 0; i < entries_.size(); ++i) {
    const Entry& e = entries_[i];
    sheet.Blit(e.canvas, places[i].x, places[i].y);
    // This assignment replaces the whole entry, so the optional keys must be added after it.
    frames[e.name] = {{"x", places[i].x}, {"y", places[i].y}, {"w", e.canvas.w()}, {"h", e.canvas.h()},
                      {"pivotX", e.pivotX}, {"pivotY", e.pivotY}};
    if (e.shownW > 0) frames[e.name]["shown"] = {e.shownW, e.shownH};
    // push_back turns the missing value into an array, so frames without overlays get no "over"
    // key.
    for (const Over& o : e.over) frames[e.name]["over"].push_back({{"frame", o.frame}, {"x", o.x}, {"y", o.y}});
  }
  nlohmann::ordered_json doc;
  doc["image"] = name_ + ".png";
  doc["pixelsPerUnit"] = 200;
  doc["frames"] = frames;

  std::string png = dir + "/" + name_ + ".png";
  if (!sheet.SavePng(png)) {
    std::fprintf(stderr, "artgen: cannot write %s\n", png.c_str());
    return false;
  }
  std::ofstream out(dir + "/" + name_ + ".json");
  out << jsonfmt::LayOut(doc);
  // A failed open leaves the stream in a failed state and the output does nothing, so it is caught
  // here too.
  if (!out) {
    std::fprintf(stderr, "artgen: cannot write %s/%s.json\n", dir.c_str(), name_.c_str());
    return false;
  }
  return true;
}

}  // namespace artgen
