// Linked into every test program: runs before main, so each test plays without a display or a
// sound card and leaves its files (screenshots among them) in its own build tree. A variable the
// caller set wins.
#include <cstdlib>

namespace {

bool SetDefaults() {
  ::setenv("SDL_VIDEODRIVER", "dummy", 0);
  ::setenv("SDL_AUDIODRIVER", "dummy", 0);
  ::setenv("ALSOFT_DRIVERS", "null", 0);
  ::setenv("TEST_TMPDIR", RIDGERUN_TEST_TMPDIR, 0);
  return true;
}

const bool kDefaultsSet = SetDefaults();

}  // namespace
