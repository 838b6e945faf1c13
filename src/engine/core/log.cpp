/*
 * Drops lines below the minimum level, then passes the rest to the sink or, without one, to
 * stderr.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace eng {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Debug: return "debug";
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Logger::Write(LogLevel level, std::string_view line) {
  if (level < minimum_) return;
  if (sink_) {
    sink_(level, line);
    return;
  }
  // A view need not be null-terminated, so its length goes in as the precision.
  std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(line.size()), line.data());
}

}  // namespace eng
