/*
 * Turns typed paths into full DOS paths and answers questions about the directories and files they
 * name. Normalising drops "." components, adds the drive and current directory, then classifies
 * the directory part before looking at the name. The functions that count and create missing
 * directories form a pair: the count from the first is the input of the second. Paths are split at
 * the offset after the last backslash, or after the drive's colon.
 */
#include "translator/shell/file_names.h"

#include "platform/dos_file.h"
#include "translator/core/ascii.h"

namespace translator {
namespace {


bool is_drive_letter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Drops every "." component that begins the path or follows a backslash and is followed by one.
std::string drop_dot_components(const std::string& path) {
  std::string out;
  size_t i = 0;
  while (i < path.size()) {
    const bool component_start = i == 0 || path[i - 1] == '\\';
    if (component_start && path[i] == '.' && i + 1 < path.size() && path[i + 1] == '\\') {
      // The backslash goes too, so the next character again starts a component and ".\.\A" shrinks
      // to "A".
      i += 2;
      continue;
    }
    out += path[i++];
  }
  return out;
}

// The current directory of a drive (0 = A:) as "X:\dir\", or "X:\" at the root or when the
// directory cannot be read.
std::string current_dir_of(int drive) {
  std::string dir;
  std::string result = std::string(1, static_cast<char>('A' + drive)) + ":\\";
  // Drives count from 0 in this file but from 1 in this call, hence the + 1.
  if (plat::dir_current(drive + 1, dir) == plat::dos_ok && !dir.empty()) result += dir + "\\";
  return result;
}

std::string make_absolute(const std::string& path) {
  if (!path.empty() && path[0] == '\\') {
    return std::string(1, static_cast<char>('A' + plat::drive_current())) + ":" + path;
  }
  if (path.size() >= 2 && path[1] == ':' && is_drive_letter(path[0])) {
    const char letter = upper(path[0]);
    if (path.size() > 2 && path[2] == '\\') return std::string(1, letter) + path.substr(1);
    // "c:X" is relative to the current directory of drive C, which need not be the current drive.
    return current_dir_of(letter - 'A') + path.substr(2);
  }
  return current_dir_of(plat::drive_current()) + path;
}

} // namespace

// Gives 5 for "C:\A\X", 2 for "C:X" and 0 for "X"; a path ending in a backslash gives its own
// length, so its name is empty.
size_t name_offset(const std::string& path) {
  const size_t slash = path.rfind('\\');
  if (slash != std::string::npos) return slash + 1;
  if (path.size() >= 2 && path[1] == ':') return 2;
  return 0;
}

// Returns -1 for a missing or unreadable drive, 1 for an existing directory and 0 otherwise.
int classify_directory(const std::string& dir) {
  if (dir.size() < 2 || dir[1] != ':' || !is_drive_letter(dir[0])) return -1;
  std::string current;
  if (plat::dir_current(upper(dir[0]) - 'A' + 1, current) != plat::dos_ok) return -1;
  // "C:" and "C:\" need no search: a root has no entry of its own to find.
  if (dir.size() < 4) return 1;
  if (has_wildcard(dir)) return 0;
  std::string bare = dir;
  while (bare.size() > 3 && bare.back() == '\\') bare.pop_back();
  plat::DirSearch search;
  plat::DirEntry entry;
  const size_t last = bare.rfind('\\') + 1;
  if (bare.compare(last, std::string::npos, ".") == 0 || bare.compare(last, std::string::npos, "..") == 0) {
    // "DIR\.." names a directory the search resolves, so its own entry is never listed (and a
    // root has none): the directory exists when a search inside it reaches it.
    const int err = plat::dir_find_first(bare + "\\*.*", plat::attr_directory, search, entry);
    // "No more files" still proves that the directory was reached, only without a match.
    return err == plat::dos_ok || err == plat::dos_no_more_files ? 1 : 0;
  }
  for (int err = plat::dir_find_first(bare, plat::attr_directory, search, entry); err == plat::dos_ok;
       err = plat::dir_find_next(search, entry)) {
    // The search can also return ordinary files, so the attribute decides.
    if (entry.attr & plat::attr_directory) return 1;
  }
  return 0;
}

// Rewrites the path in place, even when it returns an error: the caller then holds the completed
// form, without the "*.*" added below.
int normalise_path(std::string& path) {
  path = make_absolute(drop_dot_components(path));
  const size_t cut = name_offset(path);
  std::string dir = path.substr(0, cut);
  std::string name = path.substr(cut);
  const int state = classify_directory(dir);
  if (state < 0) return path_bad_drive;
  if (state == 0) return path_missing_directory;
  // A name that is itself a directory moves into the directory part, so "C:\SHAPES\SUB" becomes
  // "C:\SHAPES\SUB\*.*".
  if (!name.empty() && !has_wildcard(name) && classify_directory(dir + name) == 1) {
    dir += name + "\\";
    name.clear();
  }
  if (name.empty()) name = "*.*";
  path = dir + name;
  return path_directory_exists;
}

namespace {

// The directory path cut after its `count` first components below the root ("C:\A\B\" with
// count 1: "C:\A"); the root itself ("C:") for count 0.
std::string directory_prefix(const std::string& dir, int count) {
  size_t end = 2; // after "X:"
  for (int k = 0; k < count; ++k) {
    // Searching from end + 1 steps over the backslash of the previous cut; the first pass starts
    // at 3, behind the root.
    const size_t slash = dir.find('\\', end + 1);
    end = slash == std::string::npos ? dir.size() : slash;
  }
  return dir.substr(0, end);
}

int component_count(const std::string& dir) {
  int count = 0;
  for (size_t i = 3; i < dir.size(); ++i) {
    // Counts a component at its last character, so a trailing backslash adds nothing: "C:\A\B\"
    // gives 2.
    if (dir[i] != '\\' && (i + 1 == dir.size() || dir[i + 1] == '\\')) ++count;
  }
  return count;
}

} // namespace

int missing_directory_levels(const std::string& dir, std::string& deepest) {
  const int total = component_count(dir);
  // Tries the longest prefix first. If only "C:\A" exists of "C:\A\B\C\", it returns 2 with
  // deepest set to "C:\A".
  for (int have = total; have > 0; --have) {
    deepest = directory_prefix(dir, have);
    if (classify_directory(deepest) == 1) return total - have;
  }
  deepest = directory_prefix(dir, 0);
  return total;
}

int make_missing_directories(const std::string& dir, int levels) {
  const int total = component_count(dir);
  // Parents come first: 3 components with 2 levels missing make prefix 2, then prefix 3. A failure
  // stops the loop and leaves the directories already made.
  for (int have = total - levels + 1; have <= total; ++have) {
    const int err = plat::dir_make(directory_prefix(dir, have));
    if (err != plat::dos_ok) return err;
  }
  return plat::dos_ok;
}

void force_extension(std::string& path, const std::string& extension) {
  const size_t start = name_offset(path);
  const size_t dot = path.rfind('.');
  // A dot before the name belongs to a directory and must stay: "C:\A.B\X" only gains the
  // extension.
  if (dot != std::string::npos && dot >= start) path.erase(dot);
  path += '.';
  path += extension.empty() || extension[0] != '.' ? extension : extension.substr(1);
}

std::string replace_extension(const std::string& path, const std::string& extension) {
  // Cuts at the first dot of the name, not the last as force_extension does, and adds the
  // extension as given, so the caller supplies its dot.
  const size_t dot = path.find('.', name_offset(path));
  return (dot == std::string::npos ? path : path.substr(0, dot)) + extension;
}

bool file_exists(const std::string& path) {
  int handle = -1;
  // A file that cannot be opened for reading counts as absent.
  if (plat::file_open(path, plat::OpenMode::read, handle) != plat::dos_ok) return false;
  plat::file_close(handle);
  return true;
}

bool has_wildcard(const std::string& path) { return path.find_first_of("*?") != std::string::npos; }

} // namespace translator
