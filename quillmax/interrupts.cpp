#include "quillmax/interrupts.h"

#include <csignal>

#include <fcntl.h>
#include <unistd.h>

namespace quillmax {
namespace {

// A signal handler can reach nothing but process-wide objects: the count of interrupts and
// the pipe that wakes the run.
volatile std::sig_atomic_t interrupts = 0;
int wake_pipe[2] = {-1, -1};

constexpr std::sig_atomic_t stop_count = 2;

void on_signal(int signal) {
  interrupts = signal == SIGTERM ? stop_count : (interrupts < stop_count ? interrupts + 1 : stop_count);
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = ::write(wake_pipe[1], &byte, 1);
}

} // namespace

int watch_interrupts() {
  if (wake_pipe[0] >= 0) return wake_pipe[0];
  if (::pipe2(wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGINT, &action, nullptr);
  ::sigaction(SIGTERM, &action, nullptr);
  return wake_pipe[0];
}

StopLevel stop_level() {
  if (interrupts >= stop_count) return StopLevel::stop_running;
  return interrupts > 0 ? StopLevel::finish_running : StopLevel::none;
}

void reset_interrupts_in_worker() {
  // Ctrl-C on the terminal reaches the whole process group; a worker leaves the decision to
  // the run, which sends SIGTERM when it is to stop.
  ::signal(SIGINT, SIG_IGN);
  ::signal(SIGTERM, SIG_DFL);
  if (wake_pipe[0] >= 0) {
    ::close(wake_pipe[0]);
    ::close(wake_pipe[1]);
  }
}

} // namespace quillmax
