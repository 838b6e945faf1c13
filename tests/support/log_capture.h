#pragma once
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace testing_support {

// Collects every log line of an engine so a test can look for one.
struct LogCapture {
  std::vector<std::string> lines;
  explicit LogCapture(eng::Logger& log) {
    log.SetSink([this](eng::LogLevel, std::string_view line) { lines.emplace_back(line); });
  }
  bool Contains(const std::string& text) const {
    for (const auto& l : lines) {
      if (l.find(text) != std::string::npos) return true;
    }
    return false;
  }
};

}  // namespace testing_support
