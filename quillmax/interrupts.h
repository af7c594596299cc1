// Ctrl-C during a run. The first interrupt (SIGINT) asks the run to start no more conversions
// and to let the running ones finish; a second one, or SIGTERM, asks it to stop them. The
// handler only counts and writes a byte to a pipe, so that a run waiting in poll() wakes up.
#pragma once

namespace quillmax {

enum class StopLevel { none, finish_running, stop_running };

/// Installs the handlers (once per process); the read end of the wake-up pipe.
int watch_interrupts();
/// What the interrupts so far ask for.
StopLevel stop_level();
/// Back to the default handlers, in a worker process.
void reset_interrupts_in_worker();

} // namespace quillmax
