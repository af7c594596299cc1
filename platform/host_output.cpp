/*
 * Puts a text on disk through a temporary file that takes the target's name only at the end.
 * Beginning an output settles the target and its mode before anything is created; writing and
 * committing then reopen the temporary file by the name kept in HostOutput, so no descriptor stays
 * open between the steps. A failed write leaves the temporary file for the caller to discard,
 * while a failed commit discards it itself.
 */
#include "platform/host_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace plat {

namespace {

constexpr mode_t new_file_mode = 0666;
constexpr mode_t permission_bits = 07777;

std::string reason(const std::string& path, int error_number) { return path + ": " + std::strerror(error_number); }

// "part.dxf" gives ".", "out/part.dxf" gives "out" and "/part.dxf" gives "/"; the root is a case
// of its own because nothing stands before its slash.
std::string folder_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

mode_t new_file_permissions() {
  // The mask can only be read by setting it, so it is put back at once. A mask of 022 gives 0666 &
  // ~022 = 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return new_file_mode & ~mask;
}

// The file the output becomes and the permissions it is to get; false with `error` when the
// output must not be written there.
bool check_target(const std::string& path, const std::vector<HostFileId>& inputs, std::string& target, mode_t& mode,
                  std::string& error) {
  target = path;
  struct stat link{};
  // lstat looks at the link itself, so a dangling link is not taken for a missing file. A missing
  // folder gives ENOENT too and passes here; creating the temporary file fails then.
  if (::lstat(path.c_str(), &link) != 0) {
    if (errno != ENOENT) {
      error = reason(path, errno);
      return false;
    }
    mode = new_file_permissions();
    return true;
  }
  if (S_ISLNK(link.st_mode)) {
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) == nullptr) {
      error = path + ": is a link to no file; nothing written";
      return false;
    }
    target = real;
  }
  struct stat st{};
  if (::stat(target.c_str(), &st) != 0) {
    error = reason(path, errno);
    return false;
  }
  if (S_ISDIR(st.st_mode)) {
    error = path + ": is a directory";
    return false;
  }
  if (!S_ISREG(st.st_mode)) {
    error = path + ": is not a regular file (a device, FIFO or socket); nothing written";
    return false;
  }
  const HostFileId id{static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
  if (std::find(inputs.begin(), inputs.end(), id) != inputs.end()) {
    error = path + ": is a file this run reads; not replaced";
    return false;
  }
  // A rename needs write permission on the folder, not on the file, so without this test a
  // read-only file would be replaced.
  if ((st.st_mode & S_IWUSR) == 0) {
    error = path + ": is read-only; not replaced";
    return false;
  }
  mode = st.st_mode & permission_bits;
  return true;
}

} // namespace

bool host_file_id(const std::string& path, HostFileId& id) {
  struct stat st{};
  if (path.empty() || ::stat(path.c_str(), &st) != 0) return false;
  id = {static_cast<unsigned long long>(st.st_dev), static_cast<unsigned long long>(st.st_ino)};
  return true;
}

std::vector<HostFileId> host_file_ids(const std::vector<std::string>& paths) {
  std::vector<HostFileId> ids;
  for (const std::string& path : paths) {
    HostFileId id;
    if (host_file_id(path, id)) ids.push_back(id);
  }
  return ids;
}

bool host_output_begin(const std::string& path, const std::vector<HostFileId>& inputs, HostOutput& out,
                       std::string& error) {
  out = HostOutput{path, path, ""};
  mode_t mode = 0;
  if (!check_target(path, inputs, out.target, mode, error)) return false;
  // Rename cannot cross file systems, hence the target's own folder. "out/part.dxf" gives the
  // template "out/.part.dxf.XXXXXX", whose X's mkostemp overwrites in place.
  std::string temp = folder_of(out.target) + "/." + name_of(out.target) + ".XXXXXX";
  const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd < 0) {
    error = reason(path, errno);
    return false;
  }
  // mkstemp makes the file private; it gets the permissions of the file it replaces.
  const bool ready = ::fchmod(fd, mode) == 0;
  // Saved now, since close and unlink may change errno before the message is made.
  const int fchmod_errno = errno;
  ::close(fd);
  if (!ready) {
    ::unlink(temp.c_str());
    error = reason(path, fchmod_errno);
    return false;
  }
  out.temp = temp;
  return true;
}

bool host_output_write(const HostOutput& out, std::string_view text, std::string& error) {
  const int fd = ::open(out.temp.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    error = reason(out.path, errno);
    return false;
  }
  size_t done = 0;
  while (done < text.size()) {
    // One call may take only part of the text, so the loop goes on from `done`; a result of 0 sets
    // no errno and is reported as EIO.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      error = reason(out.path, n < 0 ? errno : EIO);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // Some write errors show up only on closing, so this result counts as well.
  if (::close(fd) != 0) {
    error = reason(out.path, errno);
    return false;
  }
  return true;
}

bool host_output_commit(HostOutput& out, std::string& error) {
  const int fd = ::open(out.temp.c_str(), O_RDONLY | O_CLOEXEC);
  // The data must reach the disk before the rename, or a crash could leave the target's name on
  // incomplete contents.
  bool done = fd >= 0 && ::fsync(fd) == 0;
  int failure = errno;
  if (fd >= 0 && ::close(fd) != 0 && done) {
    done = false;
    failure = errno;
  }
  if (done && ::rename(out.temp.c_str(), out.target.c_str()) != 0) {
    done = false;
    failure = errno;
  }
  if (!done) {
    error = reason(out.path, failure);
    host_output_discard(out);
    return false;
  }
  // The temporary name no longer exists; with it cleared, a later discard does nothing.
  out.temp.clear();
  return true;
}

void host_output_discard(HostOutput& out) {
  if (!out.temp.empty()) ::unlink(out.temp.c_str());
  out.temp.clear();
}

bool write_host_output(const std::string& path, std::string_view text, const std::vector<HostFileId>& inputs,
                       std::string& error) {
  HostOutput out;
  if (!host_output_begin(path, inputs, out, error)) return false;
  if (!host_output_write(out, text, error)) {
    host_output_discard(out);
    return false;
  }
  return host_output_commit(out, error);
}

} // namespace plat
