// `--profile FILE` on a shipped level: one well-formed JSON line per frame, with every phase of the
// frame and the sections of drawing, each within its whole.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

int RunGame(const std::string& args, testing_support::TempDir& dir) {
  const std::string cmd = std::string(RIDGERUN_EXE) + " --headless --seed 1 --lang en --data-dir " + dir.File("data") +
                          " " + args + " 2>" + dir.File("log.txt");
  const int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(FrameProfileRun, AHeadlessRunWritesOneLinePerFrameWithEveryPhase) {
  testing_support::TempDir dir;
  ASSERT_EQ(RunGame("--scene test_level --frames 40 --profile " + dir.File("profile.jsonl"), dir), 0) << dir.Read("log.txt");
  std::istringstream lines(dir.Read("profile.jsonl"));
  const char* phases[] = {"begin", "events", "starts", "physics", "update", "delayed", "animation", "lateUpdate",
                          "effects", "draw", "end"};
  const char* drawing[] = {"draw.gather", "draw.world", "draw.ui", "draw.present", "draw.visibility"};
  std::string text;
  std::uint64_t expectedFrame = 0;
  int count = 0;
  while (std::getline(lines, text)) {
    const nlohmann::json line = nlohmann::json::parse(text);  // throws on a malformed line
    ++count;
    const std::uint64_t frame = line["frame"].get<std::uint64_t>();
    if (expectedFrame != 0) {
      EXPECT_EQ(frame, expectedFrame) << "frames follow each other";
    }
    expectedFrame = frame + 1;
    const double total = line["total"].get<double>();
    double phaseSum = 0.0;
    for (const char* p : phases) {
      ASSERT_TRUE(line.contains(p)) << "frame " << frame << " lacks " << p << ": " << text;
      EXPECT_GE(line[p].get<double>(), 0.0);
      phaseSum += line[p].get<double>();
    }
    double drawSum = 0.0;
    for (const char* d : drawing) {
      ASSERT_TRUE(line.contains(d)) << "frame " << frame << " lacks " << d << ": " << text;
      drawSum += line[d].get<double>();
    }
    // Each part is timed inside its whole; the printed tenths of a microsecond may round up.
    EXPECT_LE(phaseSum, total + 0.1 * std::size(phases)) << text;
    EXPECT_LE(drawSum, line["draw"].get<double>() + 0.1 * std::size(drawing)) << text;
  }
  EXPECT_EQ(count, 40);
}

TEST(FrameProfileRun, AProfileThatCannotBeWrittenRefusesTheRun) {
  testing_support::TempDir dir;
  EXPECT_EQ(RunGame("--frames 3 --profile " + dir.path(), dir), 1);
  EXPECT_NE(dir.Read("log.txt").find("cannot write the frame profile"), std::string::npos) << dir.Read("log.txt");
}

}  // namespace
