#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/linked_content.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// The shipped content folder, each file linked, but `file` written anew with the value at
// `pointer` replaced by `value`.
void ContentWithChange(const std::string& root, const std::string& file, const std::string& pointer, const Json& value) {
  testing_support::LinkShippedContent(root, file);
  const fs::path shipped = RIDGERUN_SOURCE_CONTENT;
  std::ifstream in(shipped / file);
  Json j = Json::parse(in);
  ASSERT_TRUE(j.contains(Json::json_pointer(pointer).parent_pointer())) << pointer << " is not in " << file;
  j[Json::json_pointer(pointer)] = value;
  std::ofstream(fs::path(root) / file) << j.dump(1);
}

// A scene refused on the way there left the game on the scene that asked for it for good (a black
// screen after Start, the loading picture before a level) and the run ended with status 0.
TEST(RefusedSceneTest, ASceneRefusedOnTheWayEndsTheRunWithStatusOne) {
  const struct {
    const char* name;
    const char* file;
    const char* pointer;
    Json value;
    std::vector<std::string> args;
  } cases[] = {
      {"the main menu after Start", "scenes/MainMenu.json", "/objects/0/components/0/bogus", 1, {}},
      {"a level after the loading screen", "levels/level_01.tmj", "/layers/0/visible", "yes",
       {"--scene", "Loading"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    testing_support::TempDir dir;
    ContentWithChange(dir.File("content"), c.file, c.pointer, c.value);
    if (HasFatalFailure()) return;
    std::vector<std::string> args = {"--headless", "--frames", "600", "--data-dir", dir.File("data"),
                                      "--dump-state", dir.File("dump.json")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::vector<std::string> shipped = args;
    shipped.insert(shipped.end(), {"--content", RIDGERUN_SOURCE_CONTENT});
    EXPECT_EQ(testing_support::RunGame(shipped), 0) << "the shipped content runs";
    args.insert(args.end(), {"--content", dir.File("content")});
    EXPECT_EQ(testing_support::RunGame(args), 1);
    std::ifstream dump(dir.File("dump.json"));
    const Json state = Json::parse(dump, nullptr, false);
    ASSERT_FALSE(state.is_discarded()) << "the run's outputs are still written";
  }
}

}  // namespace
