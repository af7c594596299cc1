/*
 * Loads a whole regular file into memory and reports a failure as one fixed line of text; each
 * return after the open closes the descriptor.
 */
#include "dxfbridge/input_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace dxfbridge {

bool read_input_file(const std::string& path, std::string& text, std::string& error) {
  // Opened without waiting, so that a FIFO without a writer is refused rather than waited for.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = "cannot open the file";
    return false;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    error = "not a regular file";
    return false;
  }
  text.clear();
  // The size is just a reservation: the loop reads until read() returns 0, so a file that grows
  // meanwhile is still taken to its end.
  text.reserve(static_cast<size_t>(st.st_size));
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      error = "cannot read the file";
      return false;
    }
    if (got == 0) break;
    text.append(buffer, static_cast<size_t>(got));
  }
  ::close(fd);
  return true;
}

} // namespace dxfbridge
