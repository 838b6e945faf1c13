/*
 * Kills a process at random moments while it rewrites a KeyValueStore file, and checks that the
 * file holds one whole generation of values. The parent forks a writer, waits up to 5 ms, kills it
 * and parses the file itself, without the store's own recovery. Each writer goes on from the
 * generation on disk, so the number may stay or grow but not fall.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/storage/key_value_store.h"
#include "support/temp_dir.h"

namespace {

constexpr int kTrials = 500;
// Enough keys that a torn or mixed file could not pass for a whole one.
constexpr int kKeys = 50;

// Every value of generation `g`: a store that holds some of one and some of another is torn.
int ValueOf(int g, int key) { return g * 1000 + key; }

// Saves generation after generation, from the one on disk on, until it is killed.
[[noreturn]] void SaveForever(const std::string& path) {
  eng::Logger log;
  log.SetSink([](eng::LogLevel, std::string_view) {});
  eng::KeyValueStore store(path, log);
  // An absent key reads as 0, so the first generation is 1.
  for (int g = store.Get("generation") + 1;; ++g) {
    store.Set("generation", g);
    // No value repeats between generations: key7 is 3007 in generation 3 and 4007 in generation 4.
    for (int k = 0; k < kKeys; ++k) store.Set("key" + std::to_string(k), ValueOf(g, k));
    store.Flush();
  }
}

TEST(StoreKillTest, AWriterKilledAtAnyMomentLeavesTheOldOrTheNewValuesWhole) {
  testing_support::TempDir dir;
  const std::string path = dir.File("store.json");
  std::mt19937 random(16);
  std::uniform_int_distribution<int> delayMicros(0, 5000);
  int lastGeneration = 0;
  int killedMidWrite = 0;
  for (int trial = 0; trial < kTrials; ++trial) {
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    // The child stays in here until it is killed, so it never runs the checks below.
    if (pid == 0) SaveForever(path);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself in trial " << trial;
    // A leftover temporary file means the kill fell before the rename. That is counted, not
    // failed, and the next writer has to cope with it.
    if (std::filesystem::exists(path + ".tmp")) ++killedMidWrite;
    if (!std::filesystem::exists(path)) {
      ASSERT_EQ(lastGeneration, 0) << "the store vanished in trial " << trial;
      continue;
    }
    std::ifstream in(path);
    // With exceptions off, a torn file gives a discarded value, which the next check reports.
    nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded()) << "a torn file in trial " << trial;
    int g = j.value("generation", -1);
    ASSERT_GE(g, lastGeneration) << "older values came back in trial " << trial;
    ASSERT_EQ(j.size(), static_cast<std::size_t>(kKeys + 1)) << "trial " << trial;
    for (int k = 0; k < kKeys; ++k) {
      ASSERT_EQ(j["key" + std::to_string(k)], ValueOf(g, k)) << "values of two saves mixed in trial " << trial;
    }
    lastGeneration = g;
  }
  EXPECT_GT(lastGeneration, 0) << "no save ever finished: the trials proved nothing";
  std::printf("%d kills, %d during a write, %d saves in all\n", kTrials, killedMidWrite, lastGeneration);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().filename().string().find("damaged"), std::string::npos) << "no store was ever damaged";
  }
}

}  // namespace
