/*
 * Makes a temporary folder drive C: of a machine of its own and moves files between it and the
 * host. Construction swaps the installed machine and destruction swaps it back, so objects must
 * end in reverse order of creation. Failures are returned as text that starts with the caller's
 * path, not the staged name.
 */
#include "translator/convert/host_drive.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "translator/core/ascii.h"

namespace translator {
namespace {

namespace fs = std::filesystem;

// Drives count from A: as 0, which puts C: at 2.
constexpr int drive_c = 2;

std::string temporary_base() {
  const char* base = std::getenv("TMPDIR");
  return base != nullptr && *base != '\0' ? base : "/tmp";
}

} // namespace

HostDrive::HostDrive() {
  std::string pattern = temporary_base() + "/quillmax-convert-XXXXXX";
  // mkdtemp overwrites the six X's in place, so it needs a writable, null-terminated copy.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // folder_ stays empty here, so the destructor neither reinstalls a machine nor deletes anything.
  if (::mkdtemp(name.data()) == nullptr) return;
  folder_ = name.data();
  machine_ = std::make_unique<plat::Machine>();
  machine_->drives.host_root[drive_c] = folder_;
  machine_->drives.current_drive = drive_c;
  // Must be taken before the install, after which the private machine is the installed one.
  outer_ = &plat::machine();
  plat::machine_install(machine_.get());
}

HostDrive::~HostDrive() {
  if (!ready()) return;
  // Goes first, while machine_ is still alive: the installed machine must not be one about to be
  // destroyed.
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

bool HostDrive::publish(const std::string& name, const std::string& to, const std::vector<plat::HostFileId>& inputs,
                        std::string& error) const {
  std::ifstream from(folder_ + "/" + name, std::ios::binary);
  if (!from) {
    error = to + ": the converted file could not be read back";
    return false;
  }
  const std::string text((std::istreambuf_iterator<char>(from)), std::istreambuf_iterator<char>());
  return plat::write_host_output(to, text, inputs, error);
}

bool host_file_exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string host_file_in(const std::string& folder, const std::string& name) {
  const std::string wanted = lowercase(name);
  std::error_code ec;
  // A folder that cannot be read ends the loop and gives "", the same as no match.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (it->is_regular_file(ec) && lowercase(it->path().filename().string()) == wanted) return it->path().string();
  }
  return "";
}

std::string host_file_beside(const std::string& beside, const std::string& name) {
  // A bare "plate.sh2" has an empty parent path, so the current folder is searched.
  const fs::path parent = fs::path(beside).parent_path();
  return host_file_in(parent.empty() ? "." : parent.string(), name);
}

} // namespace translator
