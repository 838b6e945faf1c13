#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace eng {

enum class LogLevel { Debug, Info, Warning, Error };

const char* LogLevelName(LogLevel level);

// The debug log. Lines go to stderr unless a sink takes them (tests capture lines that way).
class Logger {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  void Write(LogLevel level, std::string_view line);
  void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
  void Info(std::string_view line) { Write(LogLevel::Info, line); }
  void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
  void Error(std::string_view line) { Write(LogLevel::Error, line); }

  void SetSink(Sink sink) { sink_ = std::move(sink); }
  void SetMinimumLevel(LogLevel level) { minimum_ = level; }

 private:
  Sink sink_;
  LogLevel minimum_ = LogLevel::Debug;
};

}  // namespace eng
