// The machine of a program run on the host: drives from DOS_DRIVES (default: C: is the
// working directory), the terminal when there is one, keys from standard input otherwise.
#include <limits.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "platform/machine.h"
#include "platform/terminal.h"

namespace plat {

namespace {

std::string folder_of_executable(const char* argv0) {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  std::string path;
  if (n > 0) {
    path.assign(buf, static_cast<size_t>(n));
  } else if (argv0 && realpath(argv0, buf)) {
    path = buf;
  }
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

std::string absolute_folder(const std::string& p) {
  char buf[PATH_MAX];
  if (!realpath(p.c_str(), buf)) return "";
  return buf;
}

// "C=/srv/cam;D=/media/usb": a letter, "=", a host folder; entries separated by ";".
void map_drives(DriveMap& drives, const char* mapping) {
  if (!mapping || !*mapping) {
    drives.host_root[2] = absolute_folder(".");
    return;
  }
  std::string s = mapping;
  size_t start = 0;
  while (start <= s.size()) {
    size_t end = s.find(';', start);
    if (end == std::string::npos) end = s.size();
    std::string item = s.substr(start, end - start);
    if (item.size() >= 3 && item[1] == '=') {
      char letter = item[0];
      if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
      if (letter >= 'A' && letter <= 'Z') drives.host_root[letter - 'A'] = absolute_folder(item.substr(2));
    }
    start = end + 1;
  }
}

} // namespace

Machine& machine_start_host(const char* argv0) {
  static Machine host;
  map_drives(host.drives, std::getenv("DOS_DRIVES"));
  host.drives.current_drive = 2;
  if (host.drives.host_root[2].empty()) {
    for (int d = 0; d < 26; ++d)
      if (!host.drives.host_root[d].empty()) {
        host.drives.current_drive = d;
        break;
      }
  }
  // The equipment word reports diskette drives for the mapped A: and B: (bit 0: any, bits 6
  // and 7: their number less one).
  const bool a_mapped = !host.drives.host_root[0].empty(), b_mapped = !host.drives.host_root[1].empty();
  host.screen.equipment_word = static_cast<uint16_t>((host.screen.equipment_word & ~0x00C1) |
                                                     (a_mapped || b_mapped ? 0x0001 : 0) | (b_mapped ? 0x0040 : 0));
  host.program_dir = folder_of_executable(argv0);
  host.host_stdout = true;
  host.terminal = terminal_open();
  host.mouse.present = host.terminal != nullptr; // xterm mouse reporting stands in for the driver
  host.input_fd = 0;
  host.clock.real = true;
  machine_install(&host);
  return host;
}

} // namespace plat
