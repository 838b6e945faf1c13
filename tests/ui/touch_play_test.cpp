/*
 * Runs the shipped game headless with scripted input and checks that the hero obeys the controls
 * his platform offers and ignores the others. The buttons' places are read from the scene file and
 * pasted into the pointer scripts, so the scripts follow the layout. Every run has a temporary
 * folder of its own and leaves a state dump, from which the hero's position is taken. Each row of
 * the table is judged by how far he ended from a run without input.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/run_game.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// The centre of a shipped on-screen control in the coordinates of a 1280 x 720 view, from its place
// in the level's shared scene (each hangs from a point on the view's top edge).
std::string CentreOfControl(const std::string& name) {
  std::ifstream in(std::string(RIDGERUN_SOURCE_CONTENT) + "/scenes/level_base.json");
  const json scene = json::parse(in);
  const json* found = nullptr;
  auto search = [&](auto&& self, const json& o) -> void {
    // Parents are visited before children, and a later object of the same name replaces an earlier
    // one. The pointer leads into `scene`, which must live until the fields are read.
    if (o.value("name", "") == name) found = &o;
    if (!o.contains("children")) return;
    for (const auto& child : o["children"]) self(self, child);
  };
  for (const auto& o : scene["objects"]) search(search, o);
  EXPECT_NE(found, nullptr) << name;
  // EXPECT only records the failure, and ASSERT cannot be used in a function that returns a value,
  // so a missing object has to be stopped here.
  if (found == nullptr) return "0 0";
  for (const auto& c : (*found)["components"]) {
    if (c["type"] != "RectTransform") continue;
    // The sum below needs a point anchor: both offsets are then measured from one point and their
    // mean is the centre. Anchor x 1 with offsets -190 and -10 gives 1280 - 100 = 1180.
    EXPECT_EQ(c["anchorMin"], c["anchorMax"]);
    EXPECT_EQ(c["anchorMin"][1], 0);
    float x = c["anchorMin"][0].get<float>() * 1280.0f +
              (c["offsetMin"][0].get<float>() + c["offsetMax"][0].get<float>()) / 2.0f;
    float y = (c["offsetMin"][1].get<float>() + c["offsetMax"][1].get<float>()) / 2.0f;
    return std::to_string(x) + " " + std::to_string(y);
  }
  ADD_FAILURE() << name << " has no RectTransform";
  return "0 0";
}

// The hero's position after `frames` frames of test_level with this input script.
std::vector<float> HeroAfter(const std::vector<std::string>& platform, const std::string& script, int frames) {
  testing_support::TempDir dir;
  dir.Write("in.txt", script);
  std::vector<std::string> args = {"--headless", "--scene", "test_level", "--frames", std::to_string(frames),
                                   "--data-dir", dir.File("data"), "--input", dir.File("in.txt"),
                                   "--dump-state", dir.File("s.json")};
  args.insert(args.end(), platform.begin(), platform.end());
  EXPECT_EQ(testing_support::RunGame(args), 0);
  const json state = json::parse(dir.Read("s.json"));
  const json* hero = testing_support::DumpedObject(state, "Hero");
  EXPECT_NE(hero, nullptr);
  if (hero == nullptr) return {0.0f, 0.0f};
  return {(*hero)["position"][0].get<float>(), (*hero)["position"][1].get<float>()};
}

// The shipped hero, played as a user would: on touch platforms by the shipped on-screen buttons,
// elsewhere by the keyboard, against the same run with no input at all.
TEST(TouchPlay, TheShippedHeroFollowsTheControlsOfItsPlatform) {
  const std::string forward = CentreOfControl("Forward");
  const std::string jump = CentreOfControl("Jump");
  const std::string holdForward = "30 pointer 1 down " + forward + "\n150 pointer 1 up " + forward + "\n";
  // The tap ends at frame 62 and its run at 75, so the dump has to catch him in the air.
  const std::string tapJump = "60 pointer 1 down " + jump + "\n62 pointer 1 up " + jump + "\n";
  const std::string holdRight = "30 key down Right\n150 key up Right\n";
  const std::string pressSpace = "60 key down Space\n62 key up Space\n";
  enum class Moves { Right, Up, Not };
  const struct {
    const char* how;
    std::vector<std::string> platform;
    std::string script;
    int frames;
    Moves moves;
  } cases[] = {
      {"finger held on forward, --touch", {"--touch"}, holdForward, 160, Moves::Right},
      {"finger held on forward, --phone", {"--phone"}, holdForward, 160, Moves::Right},
      {"tap on jump, --touch", {"--touch"}, tapJump, 75, Moves::Up},
      {"right arrow held, desktop", {}, holdRight, 160, Moves::Right},
      {"space pressed, desktop", {}, pressSpace, 75, Moves::Up},
      {"finger on the hidden forward button, desktop", {}, holdForward, 160, Moves::Not},
      {"keyboard with the touch controls on", {"--touch"}, holdRight, 160, Moves::Not},
  };
  // One run serves every row: left alone, he is expected to stand in the same place after 75
  // frames as after 160.
  const std::vector<float> rest = HeroAfter({}, "", 160);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    const std::vector<float> at = HeroAfter(c.platform, c.script, c.frames);
    switch (c.moves) {
      case Moves::Right:
        EXPECT_GT(at[0], rest[0] + 1.0f);
        EXPECT_NEAR(at[1], rest[1], 0.05f);
        break;
      case Moves::Up:
        EXPECT_NEAR(at[0], rest[0], 0.01f);
        EXPECT_GT(at[1], rest[1] + 0.3f);
        break;
      case Moves::Not:
        EXPECT_NEAR(at[0], rest[0], 0.01f);
        EXPECT_NEAR(at[1], rest[1], 0.01f);
        break;
    }
  }
}

}  // namespace
