/*
 * Signal handlers store the signal's number in a flag, which the program polls through StopSignal.
 */
#include "engine/platform/stop_signal.h"

#include <csignal>

namespace eng::platform {

namespace {
volatile std::sig_atomic_t stopSignal = 0;

extern "C" void NoteStop(int signal) {
  stopSignal = signal;
  // Resets just the signal that came: after SIGINT, a first SIGTERM is still noted and replaces
  // the number.
  std::signal(signal, SIG_DFL);
}
}  // namespace

void CatchStopSignals() {
  std::signal(SIGINT, NoteStop);
  std::signal(SIGTERM, NoteStop);
}

int StopSignal() { return stopSignal; }

}  // namespace eng::platform
