/*
 * Replaces a destination file in steps: create_temp_beside reserves a name, write_temp fills that
 * file, and commit_temp renames it over the destination. The caller carries the temporary name
 * between the calls. A failed write_temp leaves the file in place for discard_temp, while a failed
 * commit_temp removes it itself.
 */
#include "dxfbridge/output_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dxfbridge {

bool create_temp_beside(const std::string& path, std::string& temp, std::string& error) {
  const std::filesystem::path p(path);
  const std::filesystem::path folder = p.has_parent_path() ? p.parent_path() : std::filesystem::path(".");
  // For out/part.dxf this gives out/.part.dxf.XXXXXX; mkstemp overwrites the X characters in
  // place, so the string then holds the real name.
  std::string pattern = (folder / ("." + p.filename().string() + ".XXXXXX")).string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) {
    error = "cannot create a file in " + folder.string() + ": " + std::strerror(errno);
    return false;
  }
  // mkstemp makes the file private; the output gets the permissions of any new file.
  const mode_t mask = umask(0);
  // The mask can only be read by setting it, so it is put back at once; 022 gives mode 0644.
  umask(mask);
  fchmod(fd, 0666 & ~mask);
  close(fd);
  temp = pattern;
  return true;
}

bool write_temp(const std::string& temp, std::string_view text, std::string& error) {
  const int fd = open(temp.c_str(), O_WRONLY | O_TRUNC);
  if (fd < 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = "cannot write " + temp + ": " + std::strerror(errno);
      close(fd);
      return false;
    }
    // A write may take only part of the text; the loop continues from here.
    done += static_cast<size_t>(n);
  }
  if (fsync(fd) != 0 || close(fd) != 0) {
    error = "cannot write " + temp + ": " + std::strerror(errno);
    return false;
  }
  return true;
}

bool commit_temp(const std::string& temp, const std::string& path, std::string& error) {
  if (std::rename(temp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(errno);
    // Comes after the message is built, since unlink may change errno.
    discard_temp(temp);
    return false;
  }
  return true;
}

void discard_temp(const std::string& temp) { unlink(temp.c_str()); }

} // namespace dxfbridge
