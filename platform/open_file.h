// An open file of the machine (internal to the platform layer).
#pragma once

#include <unistd.h>

#include <string>

#include "platform/dos_file.h"

namespace plat {

struct OpenFile {
  int fd = -1;
  OpenMode mode = OpenMode::read;
  int drive = 0;
  std::string host; // host path it was opened by
  OpenFile(int fd_, OpenMode mode_, int drive_, std::string host_)
      : fd(fd_), mode(mode_), drive(drive_), host(std::move(host_)) {}
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
};

} // namespace plat
