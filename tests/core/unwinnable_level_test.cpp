// A level with no finish zone can never be won: it is refused as bad content, naming its map,
// instead of being played to no end.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/linked_content.h"
#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The map's object named `name` and the list that holds it, or nulls.
std::pair<Json*, Json*> FindMapObject(Json& map, const std::string& name) {
  // The pointers returned lead into the caller's map, so they hold only until its lists are
  // changed. Layers without "objects" are passed over, an object without a name compares as empty,
  // and the first match wins.
  for (auto& layer : map["layers"]) {
    if (!layer.contains("objects")) continue;
    for (auto& o : layer["objects"]) {
      if (o.value("name", "") == name) return {&layer["objects"], &o};
    }
  }
  return {nullptr, nullptr};
}

// Each case plays twice with the same arguments, first on the shipped content and then on a copy
// with an edited map. The first run must exit with 0 and not mention a finish zone, which shows
// that the refusal in the second comes from the edit alone. The two cases cover both a zone object
// that has lost its component and one that is missing, and both ways into the level.
TEST(UnwinnableLevelTest, ALevelWithoutAFinishZoneIsRefusedNamingItsMap) {
  const char* kMap = "levels/level_01.tmj";
  const struct {
    const char* name;
    std::function<void(Json& objects, Json& finish)> edit;
    std::vector<std::string> args;
  } cases[] = {
      {"the zone names no component, started by name",
       [](Json&, Json& finish) {
         // Rebuilds the list without the "components" entry, so an object named FinishZone is
         // still in the map. A check that went by the object's name would let this case through.
         Json kept = Json::array();
         for (const auto& p : finish["properties"]) {
           if (p["name"] != "components") kept.push_back(p);
         }
         finish["properties"] = kept;
       },
       {"--scene", "level_01"}},
      {"the zone is gone, reached through the loading screen",
       [](Json& objects, Json& finish) { objects.erase(static_cast<std::size_t>(&finish - &objects[0])); },
       {"--scene", "Loading"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    const fs::path content = dir.File("content");
    testing_support::LinkShippedContent(content, kMap);
    Json map = Json::parse(std::ifstream(fs::path(RIDGERUN_SOURCE_CONTENT) / kMap));
    auto [objects, finish] = FindMapObject(map, "FinishZone");
    ASSERT_NE(finish, nullptr) << "the shipped " << kMap << " has no FinishZone any more";
    // The edit may erase the very object that finish points to, so neither pointer is used after
    // this call and the map is written out from its root.
    c.edit(*objects, *finish);
    std::ofstream(content / kMap) << map.dump(1);

    std::vector<std::string> args = {"--headless", "--frames", "300", "--data-dir", dir.File("data")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    // Copied before either --content is added, so each run gets exactly one content folder.
    std::vector<std::string> shipped = args;
    shipped.insert(shipped.end(), {"--content", RIDGERUN_SOURCE_CONTENT});
    EXPECT_EQ(testing_support::RunGame(shipped, dir.File("shipped.txt")), 0) << dir.Read("shipped.txt");
    EXPECT_EQ(dir.Read("shipped.txt").find("finish zone"), std::string::npos);
    args.insert(args.end(), {"--content", content.string()});
    // Exit code 1 alone could come from some other failure, so the output must also name the map,
    // the missing zone and the component that was looked for.
    EXPECT_EQ(testing_support::RunGame(args, dir.File("out.txt")), 1);
    const std::string out = dir.Read("out.txt");
    EXPECT_NE(out.find(kMap), std::string::npos) << out;
    EXPECT_NE(out.find("no finish zone"), std::string::npos) << out;
    EXPECT_NE(out.find("WinZoneController"), std::string::npos) << out;
  }
}

}  // namespace
