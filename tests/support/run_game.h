#pragma once
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// Runs the built game as a user would, without a shell; returns its exit status (-1 when it did
// not exit on its own, a crash among them).
// With `output`, what the game writes to stdout and stderr both goes to that file, as a terminal
// shows them.
inline int RunGame(const std::vector<std::string>& args, const std::string& output = "") {
  std::string exe = RIDGERUN_EXE;
  std::vector<std::string> copy = args;
  std::vector<char*> argv{exe.data()};
  for (auto& a : copy) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = ::fork();
  if (pid == 0) {
    if (!output.empty()) {
      const int fd = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
      if (fd < 0) ::_exit(126);
      ::dup2(fd, 1);
      ::dup2(fd, 2);
    }
    ::execv(exe.c_str(), argv.data());
    ::_exit(127);
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The first dumped object at this path ("LevelUI/PopupMenu"), or null.
inline const nlohmann::json* DumpedObject(const nlohmann::json& state, const std::string& path) {
  for (const auto& o : state["objects"]) {
    if (o.value("path", "") == path) return &o;
  }
  return nullptr;
}

// The first component of this type on a dumped object, or null.
inline const nlohmann::json* DumpedComponent(const nlohmann::json& object, const std::string& type) {
  for (const auto& c : object["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

}  // namespace testing_support
