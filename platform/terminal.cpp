// The host terminal behind the text screen, the keyboard and the mouse.
//
// Modes: the terminal is left alone until the first key read (which puts it in raw mode) or the
// first draw (raw mode plus full-screen mode: the alternate screen, no automatic wrap, xterm
// mouse reporting of buttons and drags, SGR-encoded, and of every motion while the program asks
// for it). Raw mode keeps signal keys off, so Ctrl-C,
// Ctrl-Z and Ctrl-\ arrive as key bytes 3, 26 and 28, as the PC's console input delivers them;
// the programs end through their own keys, never half-way through writing a file.
//
// Every way out puts the terminal back as it was found: machine_exit and the atexit hook, the
// signals that end the process (the terminal is restored, then the signal takes its former
// course), and a stop (SIGTSTP: restored before stopping, full-screen mode and a repaint of
// everything on continue). The restore runs from signal handlers, so it only writes a fixed
// byte string and sets the saved terminal modes. The signal handlers reach the terminal through
// the one file-level pointer below: a process has one terminal.
#include "platform/terminal.h"

#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "platform/terminal_render.h"

namespace plat {

struct Terminal {
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  termios saved{};           // modes found at open, put back by every restore
  TerminalCaps caps;
  TerminalShown shown;
  TerminalFrame wanted;      // the last frame drawn: repainted after a stop or a resize
  bool have_wanted = false;
  std::string out;           // bytes of the frame being drawn
};

namespace {

Terminal* the_terminal = nullptr;

// Modes in force, and what a continue after a stop has to bring back. Written by the signal
// handlers, so only while the other signals are held off in normal code (see SignalHold).
volatile sig_atomic_t raw_on = 0;
volatile sig_atomic_t full_screen_on = 0;
volatile sig_atomic_t resume_raw = 0;
volatile sig_atomic_t resume_full = 0;
volatile sig_atomic_t size_changed = 0;

constexpr char enter_full_screen_bytes[] =
    "\x1b[?1049h"                        // alternate screen
    "\x1b[?7l"                           // no automatic wrap at the last column
    "\x1b[?1000h\x1b[?1002h\x1b[?1006h"; // mouse: buttons and drags, SGR reports
constexpr char leave_full_screen_bytes[] =
    "\x1b[0m"
    "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l"
    "\x1b[?7h"
    "\x1b[0 q"     // the terminal's own cursor style
    "\x1b[?25h"    // cursor visible
    "\x1b[?1049l"; // normal screen, cursor where it was

constexpr int fatal_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGABRT,
                                 SIGSEGV, SIGBUS, SIGFPE, SIGILL};
// The signals that may arrive at any moment; held off while normal code changes the terminal.
constexpr int async_signals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};

struct sigaction former_action[NSIG];

void write_all(int fd, const char* bytes, size_t size) {
  while (size > 0) {
    ssize_t n = write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return; // terminal gone: nothing more to do
    }
    bytes += n;
    size -= static_cast<size_t>(n);
  }
}

// Async-signal-safe.
void restore_now() {
  Terminal* t = the_terminal;
  if (t == nullptr) return;
  if (full_screen_on) {
    write_all(t->out_fd, leave_full_screen_bytes, sizeof leave_full_screen_bytes - 1);
    full_screen_on = 0;
  }
  if (raw_on) {
    // Flushing drops input not read yet, so no mouse report left over reaches the shell.
    tcsetattr(t->in_fd, TCSAFLUSH, &t->saved);
    raw_on = 0;
  }
}

// Holds the asynchronous signals off for the scope; `before` is the mask to wait with.
struct SignalHold {
  sigset_t before;
  SignalHold() {
    sigset_t set;
    sigemptyset(&set);
    for (int s : async_signals) sigaddset(&set, s);
    sigprocmask(SIG_BLOCK, &set, &before);
  }
  ~SignalHold() { sigprocmask(SIG_SETMASK, &before, nullptr); }
  SignalHold(const SignalHold&) = delete;
  SignalHold& operator=(const SignalHold&) = delete;
};

void enter_raw(Terminal* t) {
  if (raw_on) return;
  termios raw = t->saved;
  raw.c_iflag &= ~(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON);
  raw.c_oflag &= ~OPOST;
  raw.c_lflag &= ~(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
  raw.c_cflag &= ~(CSIZE | PARENB);
  raw.c_cflag |= CS8;
  raw.c_cc[VMIN] = 1;
  raw.c_cc[VTIME] = 0;
  tcsetattr(t->in_fd, TCSADRAIN, &raw);
  raw_on = 1;
}

void enter_full_screen(Terminal* t) {
  if (full_screen_on) return;
  write_all(t->out_fd, enter_full_screen_bytes, sizeof enter_full_screen_bytes - 1);
  full_screen_on = 1;
  t->shown = TerminalShown{}; // a fresh screen: every cell, colour and cursor state unknown
}

void terminal_size(const Terminal* t, int& rows, int& cols) {
  winsize ws{};
  if (ioctl(t->out_fd, TIOCGWINSZ, &ws) == 0 && ws.ws_row > 0 && ws.ws_col > 0) {
    rows = ws.ws_row;
    cols = ws.ws_col;
  } else {
    rows = screen_rows;
    cols = screen_cols;
  }
}

void render_wanted(Terminal* t) {
  int rows, cols;
  terminal_size(t, rows, cols);
  size_changed = 0;
  t->out.clear();
  terminal_render(t->shown, t->wanted, rows, cols, t->caps, t->out);
  write_all(t->out_fd, t->out.data(), t->out.size());
}

// After a continue or a resize: bring the modes back and repaint. Called with signals held.
void catch_up(Terminal* t) {
  if (resume_raw) {
    resume_raw = 0;
    raw_on = 0; // the modes may have been changed while stopped: set them again
    enter_raw(t);
  }
  bool repaint = size_changed != 0;
  if (resume_full) {
    resume_full = 0;
    full_screen_on = 0;
    enter_full_screen(t);
    repaint = true;
  }
  if (repaint && full_screen_on && t->have_wanted) render_wanted(t);
}

void restore_former(int sig) { sigaction(sig, &former_action[sig], nullptr); }

void on_fatal_signal(int sig, siginfo_t* info, void*) {
  restore_now();
  restore_former(sig);
  // A fault raised by the processor comes again when the instruction is retried, now to the
  // former handler; a signal that was sent is sent again.
  bool fault = (sig == SIGSEGV || sig == SIGBUS || sig == SIGFPE || sig == SIGILL) &&
               info != nullptr && info->si_code > 0;
  if (!fault) raise(sig);
}

void on_stop_signal(int) {
  int saved_errno = errno;
  int was_raw = raw_on, was_full = full_screen_on;
  restore_now();
  struct sigaction stop{};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  sigaction(SIGTSTP, &stop, nullptr);
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTSTP);
  sigprocmask(SIG_UNBLOCK, &set, nullptr);
  raise(SIGTSTP); // stopped here until continued
  struct sigaction again{};
  again.sa_handler = on_stop_signal;
  sigemptyset(&again.sa_mask);
  sigaction(SIGTSTP, &again, nullptr);
  if (was_raw) resume_raw = 1;
  if (was_full) resume_full = 1;
  errno = saved_errno;
}

void on_continue_signal(int) {
  // Stopped by a signal that could not be caught: the modes may have been changed meanwhile.
  if (raw_on) resume_raw = 1;
  if (full_screen_on) resume_full = 1;
}

void on_resize_signal(int) { size_changed = 1; }

void at_exit_restore() {
  SignalHold hold;
  restore_now();
}

// Installs `handler` for `sig` unless the signal was being ignored (as under nohup).
void take_signal(int sig, void (*handler)(int), void (*info_handler)(int, siginfo_t*, void*)) {
  struct sigaction former{};
  sigaction(sig, nullptr, &former);
  if (former.sa_handler == SIG_IGN && (former.sa_flags & SA_SIGINFO) == 0) return;
  former_action[sig] = former;
  struct sigaction act{};
  sigemptyset(&act.sa_mask);
  for (int s : async_signals) sigaddset(&act.sa_mask, s);
  if (info_handler != nullptr) {
    act.sa_sigaction = info_handler;
    act.sa_flags = SA_SIGINFO;
  } else {
    act.sa_handler = handler;
  }
  sigaction(sig, &act, nullptr);
}

// From the environment the terminal's user set up: COLORTERM announces red-green-blue colours;
// the Linux console knows only the eight ANSI colours (with the PC's palette) and no cursor styles.
TerminalCaps terminal_caps() {
  TerminalCaps caps;
  const char* term = std::getenv("TERM");
  const char* colorterm = std::getenv("COLORTERM");
  if (term != nullptr && std::strncmp(term, "linux", 5) == 0) {
    caps.colours = ColourCodes::ansi8;
    caps.cursor_styles = false;
  } else if (colorterm != nullptr &&
             (std::strcmp(colorterm, "truecolor") == 0 || std::strcmp(colorterm, "24bit") == 0)) {
    caps.colours = ColourCodes::truecolour;
  }
  return caps;
}

bool showing_size_notice(const Terminal* t) {
  if (!full_screen_on) return false;
  int rows, cols;
  terminal_size(t, rows, cols);
  return terminal_too_small(rows, cols);
}

int64_t now_ms() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

} // namespace

Terminal* terminal_open() {
  if (the_terminal != nullptr) return the_terminal;
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return nullptr;
  auto* t = new Terminal;
  if (tcgetattr(t->in_fd, &t->saved) != 0) {
    delete t;
    return nullptr;
  }
  t->caps = terminal_caps();
  the_terminal = t;
  for (int sig : fatal_signals) take_signal(sig, nullptr, on_fatal_signal);
  take_signal(SIGTSTP, on_stop_signal, nullptr);
  take_signal(SIGCONT, on_continue_signal, nullptr);
  take_signal(SIGWINCH, on_resize_signal, nullptr);
  std::atexit(at_exit_restore);
  return t;
}

void terminal_draw(Terminal* t, const ScreenState& screen, const MouseState& mouse) {
  SignalHold hold;
  catch_up(t);
  enter_raw(t);
  enter_full_screen(t);
  t->wanted = terminal_compose(screen, mouse);
  t->have_wanted = true;
  render_wanted(t);
}

long terminal_read(Terminal* t, uint8_t* buffer, size_t size, int timeout_ms) {
  if (size == 0) return 0;
  SignalHold hold;
  enter_raw(t);
  int64_t deadline = timeout_ms < 0 ? 0 : now_ms() + timeout_ms;
  for (;;) {
    catch_up(t);
    timespec wait{};
    timespec* wait_for = nullptr;
    if (timeout_ms >= 0) {
      int64_t left = deadline - now_ms();
      if (left < 0) left = 0;
      wait.tv_sec = static_cast<time_t>(left / 1000);
      wait.tv_nsec = static_cast<long>(left % 1000) * 1000000;
      wait_for = &wait;
    }
    pollfd p{t->in_fd, POLLIN, 0};
    // The signals held off are let in only while waiting, so none slips in unnoticed.
    int ready = ppoll(&p, 1, wait_for, &hold.before);
    if (ready < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (ready == 0) return 0;
    if ((p.revents & POLLIN) == 0) return -1; // hung up or failed
    ssize_t n = read(t->in_fd, buffer, size);
    // While the terminal is too small for the screen, the user sees only the notice: what is
    // typed then is dropped, and the program waits until the terminal is large enough.
    if (n > 0 && showing_size_notice(t)) continue;
    if (n > 0) return static_cast<long>(n);
    if (n == 0) return -1;
    if (errno != EINTR && errno != EAGAIN) return -1;
  }
}

void terminal_bell(Terminal* t) { write_all(t->out_fd, "\a", 1); }

void terminal_write_text(Terminal* t, const char* text, size_t size) {
  SignalHold hold;
  resume_raw = 0;
  resume_full = 0;
  restore_now();
  write_all(t->out_fd, text, size);
}

void terminal_restore(Terminal* t) {
  if (t == nullptr) return;
  SignalHold hold;
  resume_raw = 0;
  resume_full = 0;
  restore_now();
}

} // namespace plat
