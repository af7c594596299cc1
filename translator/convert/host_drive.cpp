#include "translator/convert/host_drive.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <stdlib.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace translator {
namespace {

namespace fs = std::filesystem;

constexpr int drive_c = 2;

std::string lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

std::string temporary_base() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

// Copies the open file `from` to the descriptor `to` and syncs it.
bool copy_and_sync(std::ifstream& from, int to) {
  std::vector<char> buffer(1 << 16);
  while (from) {
    from.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    const std::streamsize got = from.gcount();
    for (std::streamsize done = 0; done < got;) {
      const ssize_t n = ::write(to, buffer.data() + done, static_cast<size_t>(got - done));
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      done += n;
    }
  }
  return from.eof() && ::fsync(to) == 0;
}

// The mode a newly created file gets (mkstemp makes its file private to the user).
mode_t new_file_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

} // namespace

HostDrive::HostDrive() {
  std::string pattern = temporary_base() + "/quillmax-convert-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  if (::mkdtemp(name.data()) == nullptr) return;
  folder_ = name.data();
  machine_ = std::make_unique<plat::Machine>();
  machine_->drives.host_root[drive_c] = folder_;
  machine_->drives.current_drive = drive_c;
  outer_ = &plat::machine();
  plat::machine_install(machine_.get());
}

HostDrive::~HostDrive() {
  if (!ready()) return;
  plat::machine_install(outer_);
  std::error_code ec;
  fs::remove_all(folder_, ec);
}

bool HostDrive::stage(const std::string& from, const std::string& name, std::string& error) const {
  std::error_code ec;
  if (fs::is_directory(from, ec)) {
    error = from + ": is a directory";
    return false;
  }
  fs::copy_file(from, folder_ + "/" + name, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    error = from + ": " + ec.message();
    return false;
  }
  return true;
}

bool HostDrive::publish(const std::string& name, const std::string& to, std::string& error) const {
  std::ifstream from(folder_ + "/" + name, std::ios::binary);
  if (::access(to.c_str(), F_OK) == 0 && ::access(to.c_str(), W_OK) != 0) {
    error = to + ": " + std::strerror(EACCES);
    return false;
  }
  std::string pattern = to + ".XXXXXX";
  std::vector<char> temporary(pattern.begin(), pattern.end());
  temporary.push_back('\0');
  const int fd = ::mkstemp(temporary.data());
  if (!from || fd < 0) {
    error = to + ": " + std::strerror(errno);
    if (fd >= 0) ::close(fd);
    return false;
  }
  const bool copied = copy_and_sync(from, fd);
  const int saved_errno = errno;
  const bool closed = ::close(fd) == 0;
  if (!copied || !closed || ::rename(temporary.data(), to.c_str()) != 0) {
    error = to + ": " + std::strerror(copied && closed ? errno : saved_errno);
    ::unlink(temporary.data());
    return false;
  }
  ::chmod(to.c_str(), new_file_mode());
  return true;
}

bool host_file_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string host_file_beside(const std::string& beside, const std::string& name) {
  const fs::path parent = fs::path(beside).parent_path();
  const std::string folder = parent.empty() ? "." : parent.string();
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && lower(it->path().filename().string()) == lower(name)) return it->path().string();
  }
  return "";
}

} // namespace translator
