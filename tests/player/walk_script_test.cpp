/*
 * Plays a recorded walk in the real game program, as a child process, and checks that the result
 * is repeatable and right. For each of two run lengths the game runs twice and writes its state to
 * JSON; the two texts must be identical, and the first is then parsed to see that the hero stands
 * on the step.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

// test_level: the hero stands on the ground between the gap and a step whose top is at y = 1.6,
// from x = 9.6 to 12.16; the script walks it right and jumps it onto the step.
constexpr float kStepLeft = 9.6f;
constexpr float kStepRight = 12.16f;
constexpr float kStepTop = 1.6f;
constexpr float kSpawnX = 8.0f;

std::string Executable() {
  // The game is expected beside the test binary, found through the Linux link to the running
  // program, so the current directory does not matter.
  return (std::filesystem::read_symlink("/proc/self/exe").parent_path() / "ridgerun").string();
}

// Runs the game as a user would, without a shell; returns its exit status.
int RunGame(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  std::string exe = Executable();
  argv.push_back(exe.data());
  // execv wants writable char pointers, so the constant arguments are copied. The pointers in argv
  // lead into exe and this copy, which must both stay unchanged until the call.
  std::vector<std::string> copy = args;
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  // The child becomes the game. If that fails, it leaves with 127 through _exit, which skips the
  // test program's own exit handlers and buffered output.
  if (pid == 0) {
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  // A game ended by a signal gives -1, so a crash cannot pass for success.
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

const nlohmann::json* FindByName(const nlohmann::json& list, const char* key, const char* value) {
  for (const auto& o : list) {
    // An entry without the key reads as an empty text and does not match. The result points into
    // the list and lasts only as long as it does.
    if (o.value(key, "") == value) return &o;
  }
  return nullptr;
}

TEST(WalkScript, TheHeroWalksRightAndLandsOnTheStepTheSameWayEveryRun) {
  ASSERT_TRUE(std::filesystem::exists(Executable())) << "build the ridgerun target first: " << Executable();
  testing_support::TempDir dir;
  const std::string content = RIDGERUN_SOURCE_CONTENT;
  // The longer run checks that the hero is still on the step 400 frames later.
  for (const char* frames : {"600", "1000"}) {
    SCOPED_TRACE(frames);
    std::string dumps[2];
    for (int run = 0; run < 2; ++run) {
      const std::string name = std::string("s") + frames + "-" + std::to_string(run) + ".json";
      ASSERT_EQ(RunGame({"--headless", "--content", content, "--data-dir", dir.File("data"), "--scene", "test_level",
                     "--input", content + "/scripts/walk_right_and_jump.txt", "--frames", frames, "--dump-state",
                     dir.File(name)}),
                0);
      dumps[run] = dir.Read(name);
    }
    // Two empty dumps would be equal and prove nothing.
    ASSERT_FALSE(dumps[0].empty());
    EXPECT_EQ(dumps[0], dumps[1]) << "two runs of the same script differ";

    const auto state = nlohmann::json::parse(dumps[0]);
    EXPECT_EQ(state["scene"], "test_level");
    const nlohmann::json* hero = FindByName(state["objects"], "name", "Hero");
    ASSERT_NE(hero, nullptr);
    const float x = (*hero)["position"][0].get<float>();
    const float y = (*hero)["position"][1].get<float>();
    // More than 9.0, so the hero has walked; the step's edges below narrow it to between 9.6 and
    // 12.16.
    EXPECT_GT(x, kSpawnX + 1.0f);
    EXPECT_GT(x, kStepLeft);
    EXPECT_LT(x, kStepRight);
    EXPECT_GT(y, kStepTop);        // standing on the step ...
    EXPECT_LT(y, kStepTop + 0.2f);  // ... not above it
    // The grounded flag is kept in the movement asset, not in the hero object, so it is looked up
    // among the assets by type.
    const nlohmann::json* movement = FindByName(state["assets"], "type", "BasicMovementSystem");
    ASSERT_NE(movement, nullptr);
    EXPECT_EQ((*movement)["fields"]["isGrounded"], true);
  }
}

}  // namespace
