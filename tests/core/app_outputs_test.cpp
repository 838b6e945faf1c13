/*
 * Runs the built game as a separate process and checks what becomes of its output files when the
 * target is a pipe, a full device or too small, or when a signal stops the run. Each test works in
 * its own temporary folder and judges by exit status, the log taken from stderr and the files left
 * behind. Most runs go through the shell; the signal test forks, because it needs the process id.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Runs the game through the shell; returns its exit status, or -1 when a signal ended it.
int RunGame(const std::string& args, const std::string& log) {
  // The shell splits args at spaces, so paths in it must contain none. The log is overwritten by
  // each run, so a loop sees just the latest messages.
  int status = std::system((std::string(RIDGERUN_EXE) + " " + args + " >/dev/null 2>" + log).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::string& path) {
  // A file that cannot be opened reads as an empty string, which lets a caller poll a log that
  // does not exist yet.
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AppOutputsTest, AStateDumpIntoAPipeIsWrittenThroughItAndThePipeStays) {
  testing_support::TempDir dir;
  const std::string pipe = dir.File("dump.pipe");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);
  std::string received;
  // Opening a pipe for reading blocks until someone opens it for writing, so this needs its own
  // thread while the game runs. The loop ends when the last writer closes and read returns 0.
  std::thread reader([&] {
    int fd = ::open(pipe.c_str(), O_RDONLY);
    char buffer[4096];
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) received.append(buffer, static_cast<std::size_t>(n));
    ::close(fd);
  });
  int status = RunGame("--headless --frames 3 --data-dir " + dir.File("d") + " --dump-state " + pipe, dir.File("log"));
  if (status != 0) {
    // Let the reader go before failing.
    int fd = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
    // A game that failed early may never have opened the pipe, which leaves the reader stuck in
    // open. Opening the write end releases it; with no reader waiting, the non-blocking open fails
    // and there is nothing to close.
    if (fd >= 0) ::close(fd);
  }
  // Joined before the assertion: leaving the test with a running thread object would terminate the
  // process, and received belongs to the reader until then.
  reader.join();
  ASSERT_EQ(status, 0) << ReadFile(dir.File("log"));
  EXPECT_TRUE(fs::is_fifo(pipe)) << "the pipe is not replaced by a file";
  EXPECT_EQ(nlohmann::json::parse(received)["frame"], 3);
}

TEST(AppOutputsTest, AFullDeviceIsReportedAndStaysADevice) {
  testing_support::TempDir dir;
  const std::string full = dir.File("full");
  // The same device as /dev/full, made here so a fault cannot replace the machine's own.
  if (::mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0) GTEST_SKIP() << "cannot make a device node here";
  for (const char* option : {"--dump-state", "--screenshot", "--record"}) {
    SCOPED_TRACE(option);
    int status = RunGame("--headless --frames 3 --data-dir " + dir.File("d") + " " + option + " " + full, dir.File("log"));
    EXPECT_EQ(status, 1);
    EXPECT_NE(ReadFile(dir.File("log")).find("No space left on device"), std::string::npos) << ReadFile(dir.File("log"));
    struct stat st {};
    ASSERT_EQ(::stat(full.c_str(), &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode)) << "the device is not replaced by a file";
    // Output to a device must not go through a temporary file beside it.
    EXPECT_FALSE(fs::exists(full + ".tmp"));
  }
}

TEST(AppOutputsTest, AScreenshotThatDoesNotFitIsReportedAndLeavesNoFile) {
  testing_support::TempDir dir;
  // A file size limit stands in for a full disk; the game must not die of the limit's signal.
  std::string cmd = "trap '' XFSZ; exec prlimit --fsize=4096 " + std::string(RIDGERUN_EXE) +
                    " --headless --frames 3 --data-dir " + dir.File("d") + " --screenshot " + dir.File("shot.png") +
                    " >/dev/null 2>" + dir.File("log");
  // An ignored signal stays ignored across exec, so a write past 4096 bytes fails with an error
  // the game can report instead of killing it. The script has single quotes inside, hence the
  // double quotes around it.
  int status = std::system(("sh -c \"" + cmd + "\"").c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1) << ReadFile(dir.File("log"));
  EXPECT_NE(ReadFile(dir.File("log")).find("cannot write the screenshot"), std::string::npos) << ReadFile(dir.File("log"));
  EXPECT_FALSE(fs::exists(dir.File("shot.png"))) << "no empty or half file";
  EXPECT_FALSE(fs::exists(dir.File("shot.png.tmp")));
}

TEST(AppOutputsTest, AnInputScriptThatIsAFolderIsRefused) {
  testing_support::TempDir dir;
  // On Linux a folder can be opened for reading and fails only at the read, so a successful open
  // does not prove there is a script.
  fs::create_directories(dir.File("script"));
  EXPECT_EQ(RunGame("--headless --frames 3 --data-dir " + dir.File("d") + " --input " + dir.File("script"), dir.File("log")), 1);
  EXPECT_NE(ReadFile(dir.File("log")).find("is a folder"), std::string::npos) << ReadFile(dir.File("log"));
}

TEST(AppOutputsTest, AStopSignalEndsAHeadlessRunCleanlyWithItsOutputsWhole) {
  for (int signal : {SIGINT, SIGTERM}) {
    SCOPED_TRACE(signal);
    testing_support::TempDir dir;
    const std::string log = dir.File("log");
    pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      ::dup2(fd, 2);
      // No --frames here: the run has to go on until the signal arrives.
      std::vector<std::string> args = {RIDGERUN_EXE, "--headless", "--data-dir", dir.File("d"), "--dump-state",
                                       dir.File("s.json")};
      // The pointers lead into the strings of args, which must stay unchanged until execv; the
      // list has to end with a null pointer.
      std::vector<char*> argv;
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      ::execv(argv[0], argv.data());
      ::_exit(127);
    }
    // Wait until frames run, then ask it to stop.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ReadFile(log).find("scene: MainMenu") == std::string::npos && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, signal);
    int status = 0;
    // Starting and stopping share the one deadline of 20 s. With WNOHANG, waitpid returns 0 as
    // long as the child runs.
    while (::waitpid(pid, &status, WNOHANG) == 0 && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // If the loop already collected the child, this call returns -1 and leaves status alone, so 0
    // means it is still running. It is then killed and collected so that no process outlives the
    // test.
    if (::waitpid(pid, &status, WNOHANG) == 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      FAIL() << "the run did not stop";
    }
    ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself, not cleanly";
    // The shell's convention for a signal: 130 for SIGINT (2) and 143 for SIGTERM (15).
    EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
    // Parsing throws on a cut-off dump, so this also checks that the file is whole.
    auto dump = nlohmann::json::parse(ReadFile(dir.File("s.json")));
    EXPECT_GT(dump["frame"].get<int>(), 0);
    EXPECT_FALSE(fs::exists(dir.File("d/store.json.tmp")));
  }
}

}  // namespace
