// Test support: a child process on a pseudo-terminal of 80 x 25, for tests of what a program
// leaves on a real terminal (raw mode, the alternate screen, restoring it on every way out).
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace plat::testing {

// A child process whose standard input and output are a pseudo-terminal; the test reads what
// it sends and types to it.
struct PtyChild {
  int master = -1, slave = -1;
  pid_t pid = -1;
  std::string seen;

  explicit PtyChild(const std::function<int()>& body, bool stdin_null = false) {
    winsize ws{};
    ws.ws_row = 25;
    ws.ws_col = 80;
    if (openpty(&master, &slave, nullptr, nullptr, &ws) != 0) {
      master = slave = -1;
      return;
    }
    fflush(nullptr); // nothing of the test's own output may reach the child's terminal
    pid = fork();
    if (pid == 0) {
      close(master);
      setsid();
      ioctl(slave, TIOCSCTTY, 0);
      dup2(stdin_null ? open("/dev/null", O_RDONLY) : slave, 0);
      dup2(slave, 1);
      std::exit(body());
    }
  }
  bool started() const { return pid > 0; }
  ~PtyChild() {
    if (pid > 0 && waitpid(pid, nullptr, WNOHANG) == 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    if (master >= 0) close(master);
    if (slave >= 0) close(slave);
  }

  // Reads what the child sends until `text` has been seen after position `from`.
  bool read_until(const std::string& text, size_t from = 0) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (seen.find(text, from) == std::string::npos) {
      if (std::chrono::steady_clock::now() > deadline) return false;
      pollfd p{master, POLLIN, 0};
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[4096];
      ssize_t n = read(master, buf, sizeof buf);
      if (n <= 0) return false;
      seen.append(buf, static_cast<size_t>(n));
    }
    return true;
  }
  void type(const std::string& bytes) { ASSERT_EQ(write(master, bytes.data(), bytes.size()), ssize_t(bytes.size())); }
  bool raw() const {
    termios t{};
    tcgetattr(slave, &t);
    return (t.c_lflag & (ECHO | ICANON | ISIG)) == 0;
  }
  bool cooked() const {
    termios t{};
    tcgetattr(slave, &t);
    return (t.c_lflag & (ECHO | ICANON | ISIG)) == (ECHO | ICANON | ISIG);
  }
  int wait_status() {
    int status = -1;
    if (pid > 0) waitpid(pid, &status, 0);
    pid = -1;
    return status;
  }
};

} // namespace plat::testing
