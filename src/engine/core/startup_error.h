#pragma once
#include <stdexcept>

namespace eng {

// A start-up that cannot go on (no display for a window, a bad input script): the application
// prints the message and exits with a non-zero status.
class StartupError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace eng
