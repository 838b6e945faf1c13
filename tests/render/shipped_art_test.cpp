/*
 * Checks the sheets in the source content folder: each JSON file there must load through
 * AtlasLibrary without a ContentError, and sheets of one family must agree frame by frame with the
 * family's first. The family test parses the JSON itself and does not use the library.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/content_error.h"
#include "engine/content/content_files.h"
#include "engine/render/atlas_library.h"

namespace {

using nlohmann::json;

// A file that cannot be opened leaves nothing to parse, and json::parse then throws, which fails
// the calling test.
json Sheet(const std::string& name) {
  return json::parse(std::ifstream(std::string(RIDGERUN_SOURCE_CONTENT) + "/art/" + name + ".json"));
}

TEST(ShippedArt, EverySheetLoadsWithItsFramesInsideItsImage) {
  eng::ContentFiles files(RIDGERUN_SOURCE_CONTENT);
  eng::AtlasLibrary library(files);
  int sheets = 0;
  for (const auto& entry : std::filesystem::directory_iterator(std::string(RIDGERUN_SOURCE_CONTENT) + "/art")) {
    if (entry.path().extension() != ".json") continue;
    const std::string path = "art/" + entry.path().filename().string();
    try {
      library.Load(path);
      ++sheets;
    } catch (const eng::ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
  // Without this, a folder holding no sheets would pass.
  EXPECT_GT(sheets, 0);
}

// The enemies' state machines and the levels' tilesets swap one sheet for another by name alone.
TEST(ShippedArt, SheetsOfOneRoleShareEveryFrameNameAndSize) {
  const std::vector<std::vector<std::string>> families = {
      {"enemy", "enemy_heavy", "enemy_scout"},
      {"tiles", "tiles_snow", "tiles_canyon"},
  };
  for (const auto& family : families) {
    json first = Sheet(family[0])["frames"];
    for (const std::string& other : family) {
      SCOPED_TRACE(other);
      json frames = Sheet(other)["frames"];
      // Equal counts, together with every name of the first sheet being found here, make the two
      // sets of names identical.
      ASSERT_EQ(frames.size(), first.size());
      for (auto it = first.begin(); it != first.end(); ++it) {
        // Must come before the indexing below: operator[] on a non-const json inserts null for a
        // missing key.
        ASSERT_TRUE(frames.contains(it.key())) << it.key();
        EXPECT_EQ(frames[it.key()]["w"], it.value()["w"]) << it.key();
        EXPECT_EQ(frames[it.key()]["h"], it.value()["h"]) << it.key();
        // Tiles must also keep their place in the image; enemy frames may be packed differently.
        if (family[0] == "tiles") {
          EXPECT_EQ(frames[it.key()]["x"], it.value()["x"]) << it.key() << ": a tile id moved";
          EXPECT_EQ(frames[it.key()]["y"], it.value()["y"]) << it.key() << ": a tile id moved";
        }
      }
    }
  }
}

}  // namespace
