/*
 * Puts a text at a path in one step: it is written to a temporary file in the destination's
 * folder, closed, and then renamed over the destination. The rename comes only after write and
 * close have both succeeded, and a failure in any of the three removes the temporary file.
 */
#include "viewer/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace viewer {

namespace {

std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  // One write call may take only part of the text, so the loop goes on from the first byte not yet
  // written.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

} // namespace

bool write_output_file(const std::string& path, const std::string& text, std::string& error) {
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  // rename cannot cross file systems, hence a temporary file beside the destination: out/a.svg
  // gives out/.shapeview-XXXXXX, where mkstemp replaces the X's.
  std::string name = folder_of(path) + "/.shapeview-XXXXXX";
  std::vector<char> temp(name.begin(), name.end());
  temp.push_back('\0');
  const int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = path + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; give it the mode a newly created file would get.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, 0666 & ~mask);
  const bool written = write_all(fd, text);
  const int write_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    ::unlink(temp.data());
    error = path + ": " + std::strerror(written ? errno : write_errno);
    return false;
  }
  if (::rename(temp.data(), path.c_str()) != 0) {
    error = path + ": " + std::strerror(errno);
    ::unlink(temp.data());
    return false;
  }
  return true;
}

} // namespace viewer
