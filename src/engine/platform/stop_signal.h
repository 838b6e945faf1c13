#pragma once

namespace eng::platform {

// Ctrl+C and a polite kill (SIGINT, SIGTERM) only note the request, so the frame loop can end
// after a whole frame and write what it owes; a second one ends the process at once.
void CatchStopSignals();
// The signal that asked to stop, or 0.
int StopSignal();

}  // namespace eng::platform
