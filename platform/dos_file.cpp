/*
 * Carries out DOS file and directory calls on host files and answers with DOS error codes. A DOS
 * path is resolved by dos_resolve, checked by inside_drive against the real folder of its drive,
 * and then used in a host call wrapped in run_host, where the critical-error handler may retry,
 * ignore or fail it. Open files sit in the shared Machine's table, and a handle is a slot number
 * plus first_handle. A file's contents can be replaced as a whole in two ways:
 * file_create_temporary, writes and then file_commit, or file_rewrite on an open handle.
 */
#include "platform/dos_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <ctime>

#include "platform/dos_path.h"
#include "platform/open_file.h"
#include "platform/vectors.h"

namespace plat {

namespace {

constexpr int first_handle = 5; // 0 to 4 are the standard devices

// The host errors that DOS would route through the critical-error handler.
bool is_critical(int dos_error) {
  return dos_error == dos_write_protect || dos_error == dos_not_ready || dos_error == dos_write_fault ||
         dos_error == dos_general_failure;
}

// Host errors without a case become a general failure, which is_critical counts as critical, so
// they reach the handler. A full disk would end there too; the write loops therefore deal with
// ENOSPC before they call this.
int dos_error_of(int host_errno) {
  switch (host_errno) {
  case ENOENT: return dos_file_not_found;
  case ENOTDIR: return dos_path_not_found;
  case EACCES:
  case EPERM:
  case EISDIR:
  case EEXIST:
  case ENOTEMPTY: return dos_access_denied;
  case EMFILE:
  case ENFILE: return dos_too_many_files;
  case EROFS: return dos_write_protect;
  case EIO: return dos_general_failure;
  default: return dos_general_failure;
  }
}

// A failed host call: a critical error is offered to the handler first. Its answer "fail"
// (or no handler) hands the error to the caller; "ignore" pretends success; "retry" runs the
// operation again (a bounded number of times).
template <typename Op>
int run_host(int drive, Op op) {
  // The operation may run up to eight times, so callers keep their progress (got, written) outside
  // it, and a retry goes on after the bytes already moved. A handler that keeps answering retry
  // ends in a general failure.
  for (int attempt = 0; attempt < 8; ++attempt) {
    int err = op();
    if (err == dos_ok || !is_critical(err)) return err;
    int answer = critical_raise(err, drive);
    // The caller now sees success although the operation failed, so code that needs a result from
    // it must test that result, as the opens do with fd.
    if (answer == critical_ignore) return dos_ok;
    if (answer != critical_retry) return err;
  }
  return dos_general_failure;
}

OpenFile* file_of(int handle) {
  Machine& m = machine();
  // Handle 5 is slot 0. Handles 0 to 4, numbers past the table and closed slots give null, which
  // callers turn into an invalid-handle error. The pointer is valid until file_close.
  int i = handle - first_handle;
  if (i < 0 || i >= static_cast<int>(m.files.size()) || !m.files[i]) return nullptr;
  return m.files[i].get();
}

// The host path must stay inside the drive's folder, links included.
bool inside_drive(const Machine& m, int drive, const std::string& host) {
  char root_real[PATH_MAX];
  char real[PATH_MAX];
  // Both paths are compared in their real form, so a drive folder that is itself reached through a
  // link still matches.
  if (!realpath(m.drives.host_root[drive].c_str(), root_real)) return false;
  if (!realpath(host.c_str(), real)) {
    // Not there yet: it would be made where its folder is, unless it is a link that points
    // elsewhere.
    struct stat st;
    // The name exists but does not resolve, as with a link to a missing file. Creating through it
    // would make the link's target, wherever that is.
    if (::lstat(host.c_str(), &st) == 0) return false;
    size_t slash = host.rfind('/');
    if (slash == std::string::npos || !realpath(host.substr(0, slash).c_str(), real)) return true;
  }
  std::string r = root_real, p = real;
  // The slash after the prefix matters: with the root /d/c, the path /d/c/x is inside, but /d/cx
  // is not, though it starts with the same characters.
  return p == r || (p.size() > r.size() && p.compare(0, r.size(), r) == 0 && p[r.size()] == '/');
}

// Takes over fd: it is stored in the table, or closed when the table is full, so the caller must
// not close it. The lowest free slot is used: with 5, 6 and 7 open, closing 6 makes the next open
// return 6.
int add_handle(int fd, OpenMode mode, int drive, const std::string& host, int& handle) {
  Machine& m = machine();
  size_t slot = 0;
  while (slot < m.files.size() && m.files[slot]) ++slot;
  if (slot >= static_cast<size_t>(max_open_files)) {
    ::close(fd);
    return dos_too_many_files;
  }
  if (slot == m.files.size()) m.files.emplace_back();
  m.files[slot] = std::make_unique<OpenFile>(fd, mode, drive, host);
  handle = static_cast<int>(slot) + first_handle;
  return dos_ok;
}

// Only regular files open: a directory, a FIFO, a device or a socket is no DOS file. The open
// itself does not wait (a FIFO without a writer would block it for good); the file it opened
// is checked, then read and written in the ordinary, waiting way.
int open_host(const std::string& host, OpenMode mode, int drive, int& handle) {
  struct stat st;
  // A missing file passes this test; the open below then reports it with the proper error.
  if (::stat(host.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return dos_access_denied;
  int flags = mode == OpenMode::read ? O_RDONLY : mode == OpenMode::write ? O_WRONLY : O_RDWR;
  int fd = -1;
  int err = run_host(drive, [&] {
    fd = ::open(host.c_str(), flags | O_CLOEXEC | O_NONBLOCK);
    return fd < 0 ? dos_error_of(errno) : dos_ok;
  });
  if (err != dos_ok) return err;
  if (fd < 0) return dos_general_failure; // an ignored failure gives no handle
  // The check is repeated on the descriptor, since the name may have come to mean another file
  // after the stat. Setting the flags without O_NONBLOCK brings back waiting reads and writes.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || ::fcntl(fd, F_SETFL, flags) != 0) {
    ::close(fd);
    return dos_access_denied;
  }
  return add_handle(fd, mode, drive, host, handle);
}

// "*.TXT" becomes eight "?" and TXT, and "A*B" the same as "A*". A "?" also matches a padding
// blank, so "A?" matches A. A lone "*" leaves the extension blank and so matches just names
// without one.
bool wildcard_match(const std::string& pattern, const std::string& name) {
  // DOS matching works on the blank-padded 8 + 3 fields; "*" fills the rest of its field.
  auto fields = [](const std::string& s, bool is_pattern) {
    std::string base(8, ' '), ext(3, ' ');
    // "." and ".." stay whole in the name field; splitting at the dot would leave them no name.
    size_t dot = s == "." || s == ".." ? std::string::npos : s.find('.');
    std::string b = dot == std::string::npos ? s : s.substr(0, dot);
    std::string e = dot == std::string::npos ? "" : s.substr(dot + 1);
    auto fill = [&](std::string& out, const std::string& in) {
      for (size_t i = 0; i < in.size() && i < out.size(); ++i) {
        if (is_pattern && in[i] == '*') {
          for (size_t j = i; j < out.size(); ++j) out[j] = '?';
          return;
        }
        out[i] = in[i];
      }
    };
    fill(base, b);
    fill(ext, e);
    return base + ext;
  };
  std::string p = fields(dos_upper(pattern), true), n = fields(dos_upper(name), false);
  for (size_t i = 0; i < p.size(); ++i)
    if (p[i] != '?' && p[i] != n[i]) return false;
  return true;
}

void dos_stamp(time_t t, uint16_t& date, uint16_t& time_word) {
  struct tm lt;
  localtime_r(&t, &lt);
  // The year has seven bits counted from 1980, so years outside 1980 to 2107 are held at the
  // nearer end.
  int year = std::clamp(lt.tm_year + 1900, 1980, 2107);
  // Year, month and day take 7, 4 and 5 bits: 5 March 2024 is 44 << 9 | 3 << 5 | 5 = 0x5865. The
  // time below is packed likewise, with seconds halved to fit five bits.
  date = static_cast<uint16_t>((year - 1980) << 9 | (lt.tm_mon + 1) << 5 | lt.tm_mday);
  time_word = static_cast<uint16_t>(lt.tm_hour << 11 | lt.tm_min << 5 | lt.tm_sec / 2);
}

// A regular file without write permission: DOS's read-only attribute.
bool read_only_file(const std::string& host) {
  struct stat st;
  // Tests the mode bit instead of trying to write, so the answer is the same for root. A missing
  // file is not read-only, which lets create_file go on.
  return ::stat(host.c_str(), &st) == 0 && S_ISREG(st.st_mode) && !(st.st_mode & S_IWUSR);
}

DirEntry entry_of(const std::string& name, const struct stat& st) {
  DirEntry e;
  e.name = dos_upper(name);
  if (S_ISDIR(st.st_mode)) {
    e.attr = attr_directory;
  } else {
    e.attr = attr_archive;
    // The size field has 32 bits, so a larger file shows the highest value instead of a wrapped
    // one.
    e.size = st.st_size > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(st.st_size);
  }
  if (!(st.st_mode & S_IWUSR)) e.attr |= attr_read_only;
  dos_stamp(st.st_mtime, e.date, e.time);
  return e;
}

} // namespace

int file_open(const std::string& path, OpenMode mode, int& handle) {
  Machine& m = machine();
  ResolvedPath r;
  int err = dos_resolve(m, path, r);
  if (err != dos_ok) return err;
  // No components means the path is the drive's root, which is a directory. An empty host below
  // means the last name was not found in its folder.
  if (r.components.empty()) return dos_access_denied;
  if (r.host.empty()) return dos_file_not_found;
  if (!inside_drive(m, r.drive, r.host)) return dos_access_denied;
  if (mode != OpenMode::read && read_only_file(r.host)) return dos_access_denied;
  return open_host(r.host, mode, r.drive, handle);
}

namespace {

enum class CreateMode { truncate, only_new };

int create_file(const std::string& path, CreateMode how, int& handle) {
  Machine& m = machine();
  ResolvedPath r;
  int err = dos_resolve(m, path, r);
  // A missing last name is no error here and shows as an empty host, so file-not-found from the
  // resolver is passed on as a missing path.
  if (err == dos_file_not_found) return dos_path_not_found;
  if (err != dos_ok) return err;
  if (r.components.empty()) return dos_access_denied;
  if (how == CreateMode::only_new && !r.host.empty()) return dos_file_exists;
  // An existing file is opened under its host spelling, so creating K.EXE over k.exe truncates
  // that file and does not add a second one.
  std::string host = r.host.empty() ? r.parent_host + "/" + r.components.back() : r.host;
  if (!inside_drive(m, r.drive, host)) return dos_access_denied;
  struct stat st;
  if (::stat(host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dos_access_denied;
  if (read_only_file(host)) return dos_access_denied;
  const int flags = how == CreateMode::only_new ? O_EXCL : O_TRUNC;
  int fd = -1;
  err = run_host(r.drive, [&] {
    fd = ::open(host.c_str(), O_RDWR | O_CREAT | flags | O_CLOEXEC, 0666);
    // O_EXCL catches a file that appeared after the check above. It is reported as
    // dos_file_exists, not through dos_error_of, because file_create_temporary goes on to its next
    // name on that code alone.
    if (fd < 0 && errno == EEXIST) return dos_file_exists;
    return fd < 0 ? dos_error_of(errno) : dos_ok;
  });
  if (err != dos_ok) return err;
  if (fd < 0) return dos_general_failure;
  return add_handle(fd, OpenMode::read_write, r.drive, host, handle);
}

} // namespace

int file_create(const std::string& path, int& handle) { return create_file(path, CreateMode::truncate, handle); }

int file_create_new(const std::string& path, int& handle) { return create_file(path, CreateMode::only_new, handle); }

int file_open_program_dir(const std::string& name, OpenMode mode, int& handle,
                          const std::string& subfolder) {
  Machine& m = machine();
  if (m.program_dir.empty() || !dos_name_valid(name)) return dos_file_not_found;
  const std::string folder = subfolder.empty() ? m.program_dir : m.program_dir + "/" + subfolder;
  std::string found = host_find_entry(folder, name);
  if (found.empty()) return dos_file_not_found;
  // The folder is a host path and need not belong to a DOS drive; the current drive is passed as
  // the one to name in a critical error.
  return open_host(folder + "/" + found, mode, m.drives.current_drive, handle);
}

int file_read(int handle, void* buffer, size_t size, size_t& got) {
  got = 0;
  OpenFile* f = file_of(handle);
  if (!f) return dos_invalid_handle;
  if (f->mode == OpenMode::write) return dos_access_denied;
  auto* out = static_cast<uint8_t*>(buffer);
  return run_host(f->drive, [&] {
    // Host reads may return less than asked, so the loop runs until the buffer is full or the file
    // ends. Success with got below size therefore means end of file.
    while (got < size) {
      ssize_t n = ::read(f->fd, out + got, size - got);
      if (n < 0) {
        if (errno == EINTR) continue;
        return dos_error_of(errno);
      }
      if (n == 0) break;
      got += static_cast<size_t>(n);
    }
    return dos_ok;
  });
}

int file_write(int handle, const void* buffer, size_t size, size_t& written) {
  written = 0;
  OpenFile* f = file_of(handle);
  if (!f) return dos_invalid_handle;
  if (f->mode == OpenMode::read) return dos_access_denied;
  Machine& m = machine();
  const auto* in = static_cast<const uint8_t*>(buffer);
  return run_host(f->drive, [&] {
    if (m.fail_next_write) {
      // Cleared before the error is returned, so the failure happens once and a retry from the
      // handler goes through.
      m.fail_next_write = false;
      return dos_write_fault;
    }
    while (written < size) {
      ssize_t n = ::write(f->fd, in + written, size - written);
      if (n < 0) {
        if (errno == EINTR) continue;
        if (errno == ENOSPC) return dos_ok; // disk full: a short count, as DOS reports it
        return dos_error_of(errno);
      }
      written += static_cast<size_t>(n);
    }
    return dos_ok;
  });
}

int file_seek(int handle, long offset, SeekFrom from, long& position) {
  OpenFile* f = file_of(handle);
  if (!f) return dos_invalid_handle;
  int whence = from == SeekFrom::start ? SEEK_SET : from == SeekFrom::current ? SEEK_CUR : SEEK_END;
  off_t p = ::lseek(f->fd, offset, whence);
  // The host gives EINVAL for a position before the start of the file; without this case it would
  // become a general failure. position is set on success alone.
  if (p < 0) return errno == EINVAL ? dos_invalid_function : dos_error_of(errno);
  position = static_cast<long>(p);
  return dos_ok;
}

int file_close(int handle) {
  OpenFile* f = file_of(handle);
  if (!f) return dos_invalid_handle;
  int rc = ::close(f->fd);
  // The descriptor number is cleared before the entry is destroyed, as the host may give the same
  // number to another file. The handle is freed even when the close reports an error.
  f->fd = -1;
  machine().files[handle - first_handle].reset();
  return rc == 0 ? dos_ok : dos_error_of(errno);
}

int file_delete(const std::string& path) {
  Machine& m = machine();
  ResolvedPath r;
  int err = dos_resolve(m, path, r);
  if (err != dos_ok) return err;
  if (r.components.empty()) return dos_access_denied;
  if (r.host.empty()) return dos_file_not_found;
  struct stat st;
  if (::stat(r.host.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return dos_access_denied;
  // unlink removes the name and not what a link points to, so it is the folder that must lie
  // inside the drive.
  if (!inside_drive(m, r.drive, r.parent_host)) return dos_access_denied;
  if (read_only_file(r.host)) return dos_access_denied;
  return run_host(r.drive, [&] { return ::unlink(r.host.c_str()) == 0 ? dos_ok : dos_error_of(errno); });
}

namespace {

// Resolves the two names of a rename or replace: an existing file and a name on the same drive.
int resolve_move(Machine& m, const std::string& from, const std::string& to, ResolvedPath& a, ResolvedPath& b) {
  int err = dos_resolve(m, from, a);
  if (err != dos_ok) return err;
  if (a.components.empty()) return dos_access_denied;
  // The source must exist, while an empty b.host is accepted: file_rename requires it and
  // file_replace allows both.
  if (a.host.empty()) return dos_file_not_found;
  err = dos_resolve(m, to, b);
  if (err == dos_file_not_found) return dos_access_denied;
  if (err != dos_ok) return err;
  if (b.components.empty()) return dos_access_denied;
  if (a.drive != b.drive) return dos_not_same_device;
  return dos_ok;
}

} // namespace

int file_rename(const std::string& from, const std::string& to) {
  Machine& m = machine();
  ResolvedPath a, b;
  const int err = resolve_move(m, from, to, a, b);
  if (err != dos_ok) return err;
  // The host's rename would silently replace an existing file, so DOS's refusal has to be made
  // here.
  if (!b.host.empty()) return dos_access_denied; // the target exists
  std::string target = b.parent_host + "/" + b.components.back();
  if (!inside_drive(m, a.drive, a.parent_host) || !inside_drive(m, b.drive, b.parent_host))
    return dos_access_denied;
  return run_host(a.drive, [&] { return ::rename(a.host.c_str(), target.c_str()) == 0 ? dos_ok : dos_error_of(errno); });
}

int file_replace(const std::string& from, const std::string& to) {
  Machine& m = machine();
  ResolvedPath a, b;
  const int err = resolve_move(m, from, to, a, b);
  if (err != dos_ok) return err;
  // Both names lead to the same host file, so there is nothing to move.
  if (a.host == b.host) return dos_ok;
  std::string target = b.host.empty() ? b.parent_host + "/" + b.components.back() : b.host;
  if (!inside_drive(m, a.drive, a.parent_host) || !inside_drive(m, b.drive, target)) return dos_access_denied;
  // An old file reached through a host link is replaced where it is, as writing it would.
  char real[PATH_MAX];
  if (!b.host.empty() && realpath(b.host.c_str(), real)) target = real;
  struct stat old_file;
  if (::stat(target.c_str(), &old_file) == 0) {
    // A read-only old file is kept. Otherwise the new file takes over its permission bits before
    // the rename, so the target name never shows it with different ones.
    if (!S_ISREG(old_file.st_mode) || !(old_file.st_mode & S_IWUSR)) return dos_access_denied;
    ::chmod(a.host.c_str(), old_file.st_mode & 07777);
  }
  // The host swaps the name in one step: the target is the old file or the complete new one, with
  // no moment in between when it is missing.
  return run_host(a.drive, [&] { return ::rename(a.host.c_str(), target.c_str()) == 0 ? dos_ok : dos_error_of(errno); });
}

int file_create_temporary(const std::string& dest, std::string& temp_path, int& handle) {
  const size_t separator = dest.find_last_of("\\/:");
  const size_t name_at = separator == std::string::npos ? 0 : separator + 1;
  // For C:\OUT\A.TXT the stem is A and the base C:\OUT\A., so the temporary file lies in the
  // target's own folder and can be renamed onto it. A target without a stem uses NEW.
  std::string stem = dest.substr(name_at, dest.find('.', name_at) - name_at);
  if (stem.empty()) stem = "NEW";
  const std::string base = dest.substr(0, name_at) + stem + ".";
  constexpr char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  int err = file_create_new(base + "$$$", handle);
  if (err == dos_ok) temp_path = base + "$$$";
  // After A.$$$ come A.$00, A.$01 and so on to A.$ZZ, 1296 names; n = 37 gives $11. An error other
  // than an existing file ends the search, and temp_path is set on success alone.
  for (int n = 0; err == dos_file_exists && n < 36 * 36; ++n) {
    const std::string candidate = base + "$" + digits[n / 36] + digits[n % 36];
    err = file_create_new(candidate, handle);
    if (err == dos_ok) temp_path = candidate;
  }
  return err;
}

int file_rewrite(int handle, const void* data, size_t size) {
  OpenFile* f = file_of(handle);
  if (!f) return dos_invalid_handle;
  if (f->mode == OpenMode::read) return dos_access_denied;
  struct stat old_file;
  if (::fstat(f->fd, &old_file) != 0) return dos_error_of(errno);
  // The new contents go to a file of a name no DOS program sees (a leading dot) and no file has,
  // beside the file itself (a host link to it stays a link).
  char real[PATH_MAX];
  const std::string file = realpath(f->host.c_str(), real) ? std::string(real) : f->host;
  const size_t slash = file.rfind('/');
  // For /d/K.EXE the template is /d/.K.EXE.XXXXXX; mkostemp writes the chosen letters into temp,
  // which from then on is the real name. Being in the same folder lets the rename below stay on
  // one file system.
  std::string temp = file.substr(0, slash + 1) + "." + file.substr(slash + 1) + ".XXXXXX";
  int fd = -1;
  int err = run_host(f->drive, [&] {
    fd = ::mkostemp(temp.data(), O_CLOEXEC);
    return fd < 0 ? dos_error_of(errno) : dos_ok;
  });
  if (err != dos_ok) return err;
  if (fd < 0) return dos_general_failure;
  const auto* in = static_cast<const uint8_t*>(data);
  size_t written = 0;
  Machine& m = machine();
  err = run_host(f->drive, [&] {
    if (m.fail_next_write) {
      m.fail_next_write = false;
      return dos_write_fault;
    }
    while (written < size) {
      ssize_t n = ::write(fd, in + written, size - written);
      if (n < 0 && errno == EINTR) continue;
      // Unlike file_write, a full disk is an error here, since a shortened copy must not replace
      // the old file.
      if (n < 0) return errno == ENOSPC ? dos_write_fault : dos_error_of(errno);
      written += static_cast<size_t>(n);
    }
    return dos_ok;
  });
  // mkostemp creates the file for its owner alone, so the old permission bits are copied before it
  // takes the name.
  if (err == dos_ok && ::fchmod(fd, old_file.st_mode & 07777) != 0) err = dos_error_of(errno);
  // The data must reach the disk before the rename, or a crash could leave the name on a file
  // whose contents were never stored.
  if (err == dos_ok && ::fsync(fd) != 0) err = dos_write_fault;
  if (err == dos_ok && ::rename(temp.c_str(), file.c_str()) != 0) err = dos_error_of(errno);
  // Until the rename succeeds the old file is untouched, and on failure the handle goes on with
  // it. Just the temporary file is removed.
  if (err != dos_ok) {
    ::close(fd);
    ::unlink(temp.c_str());
    return err;
  }
  // The handle goes on with the new file, at its end.
  ::close(f->fd);
  // The caller's handle number stays the same. Other handles opened earlier on this file still
  // refer to the old contents.
  f->fd = fd;
  ::lseek(fd, 0, SEEK_END);
  return dos_ok;
}

// Last step after file_create_temporary and the writes: the handle is closed in every case, and
// dest is replaced if both the writes and the close went well. Otherwise the temporary file is
// deleted, and the first error is returned, not the result of that deletion.
int file_commit(int handle, bool written_ok, const std::string& temp_path, const std::string& dest) {
  int err = file_close(handle);
  if (err == dos_ok && !written_ok) err = dos_write_fault;
  if (err == dos_ok) err = file_replace(temp_path, dest);
  if (err != dos_ok) file_delete(temp_path);
  return err;
}

int dir_find_first(const std::string& pattern, uint8_t attr_mask, DirSearch& search, DirEntry& entry) {
  Machine& m = machine();
  search = DirSearch{};
  ResolvedPath r;
  int err = dos_resolve(m, pattern, r, true);
  if (err != dos_ok) return err == dos_file_not_found ? dos_no_more_files : err;
  if (r.components.empty()) return dos_no_more_files;
  if (!inside_drive(m, r.drive, r.parent_host)) return dos_path_not_found;
  const std::string& pat = r.components.back();
  // A search for the volume label alone leaves the list empty and so ends in no more files.
  if (attr_mask != attr_volume) {
    std::vector<DirEntry> found;
    if (r.components.size() > 1) { // "." and ".." exist in every directory but the root
      struct stat st;
      if (::stat(r.parent_host.c_str(), &st) == 0) {
        for (const char* dots : {".", ".."}) {
          // Both entries are listed just when directories are asked for, and both carry the
          // attributes and time of the searched folder itself.
          if ((attr_mask & attr_directory) && wildcard_match(pat, dots)) {
            DirEntry e = entry_of(dots, st);
            e.name = dots;
            found.push_back(e);
          }
        }
      }
    }
    std::vector<DirEntry> named;
    if (DIR* d = opendir(r.parent_host.c_str())) {
      while (dirent* de = readdir(d)) {
        std::string n = de->d_name;
        // Host files whose names do not fit DOS's rules stay hidden, as a program could not open
        // them by name.
        if (n == "." || n == ".." || !dos_name_valid(n) || !wildcard_match(pat, n)) continue;
        struct stat st;
        if (::stat((r.parent_host + "/" + n).c_str(), &st) != 0) continue;
        DirEntry e = entry_of(n, st);
        // Directories need their attribute bit in the mask; files are listed whatever the mask
        // asks for.
        if ((e.attr & attr_directory) && !(attr_mask & attr_directory)) continue;
        named.push_back(e);
      }
      closedir(d);
    }
    // readdir has no fixed order. Sorting gives a repeatable one and puts equal names side by
    // side, which unique below needs.
    std::sort(named.begin(), named.end(), [](const DirEntry& x, const DirEntry& y) { return x.name < y.name; });
    // Host files a.txt and A.TXT have the same DOS name, so one of them is left out.
    named.erase(std::unique(named.begin(), named.end(), [](const DirEntry& x, const DirEntry& y) { return x.name == y.name; }), named.end());
    found.insert(found.end(), named.begin(), named.end());
    search.found = std::move(found);
  }
  return dir_find_next(search, entry);
}

int dir_find_next(DirSearch& search, DirEntry& entry) {
  // Walks the list collected by dir_find_first, so files created or deleted since then do not
  // change the search.
  if (search.next >= search.found.size()) return dos_no_more_files;
  entry = search.found[search.next++];
  return dos_ok;
}

int dir_make(const std::string& path) {
  Machine& m = machine();
  ResolvedPath r;
  int err = dos_resolve(m, path, r);
  if (err == dos_file_not_found) return dos_path_not_found;
  if (err != dos_ok) return err;
  // The root and a name already in use, by a file or a folder, are both refused.
  if (r.components.empty() || !r.host.empty()) return dos_access_denied;
  std::string host = r.parent_host + "/" + r.components.back();
  if (!inside_drive(m, r.drive, r.parent_host)) return dos_access_denied;
  return run_host(r.drive, [&] { return ::mkdir(host.c_str(), 0777) == 0 ? dos_ok : dos_error_of(errno); });
}

int dir_change(const std::string& path) {
  Machine& m = machine();
  ResolvedPath r;
  int err = dos_resolve(m, path, r);
  if (err != dos_ok) return dos_path_not_found;
  struct stat st;
  if (r.host.empty() || ::stat(r.host.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return dos_path_not_found;
  if (!inside_drive(m, r.drive, r.host)) return dos_path_not_found;
  std::string dir;
  // Stored in upper case without drive or leading backslash: C:\sub\dir gives SUB\DIR, and the
  // root an empty string. The directory is set for the path's own drive; the current drive stays
  // as it is.
  for (const std::string& c : r.components) dir += (dir.empty() ? "" : "\\") + dos_upper(c);
  m.drives.current_dir[r.drive] = dir;
  return dos_ok;
}

int dir_current(int drive, std::string& dir) {
  Machine& m = machine();
  // DOS counts from 1 here, with 0 for the current drive: 3 is C:, index 2. drive_set and
  // drive_valid take the index itself.
  int d = drive == 0 ? m.drives.current_drive : drive - 1;
  if (!drive_valid(d)) return dos_invalid_drive;
  dir = m.drives.current_dir[d];
  return dos_ok;
}

int drive_current() { return machine().drives.current_drive; }

int drive_set(int drive) {
  if (!drive_valid(drive)) return dos_invalid_drive;
  machine().drives.current_drive = drive;
  return dos_ok;
}

bool drive_valid(int drive) {
  // The range is tested before the index is used; a drive exists when it has a host folder.
  return drive >= 0 && drive < 26 && !machine().drives.host_root[drive].empty();
}

std::string host_path_of(const std::string& dos_path) {
  Machine& m = machine();
  ResolvedPath r;
  if (dos_resolve(m, dos_path, r) != dos_ok) return "";
  // A file that does not exist yet still gets the path it would be created under; a failed resolve
  // gives an empty string.
  if (!r.host.empty()) return r.host;
  return r.components.empty() ? "" : r.parent_host + "/" + r.components.back();
}

} // namespace plat
