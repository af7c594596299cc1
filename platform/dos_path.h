// DOS path parsing and resolution onto a drive's host folder (internal to the platform layer).
#pragma once

#include <string>
#include <vector>

#include "platform/machine.h"

namespace plat {

/// True for a valid DOS file name: 1 to 8 name characters, optionally "." and up to 3 more,
/// from the DOS character set. Wildcards are accepted only when `wildcards` is set.
bool dos_name_valid(const std::string& name, bool wildcards = false);

struct ResolvedPath {
  int drive = 0;                       // 0 = A:
  std::vector<std::string> components; // as given (case kept), "." and ".." resolved
  std::string parent_host;             // host folder holding the last component ("" = missing)
  std::string host;                    // host path of the last component ("" = not found)
};

/// Resolves a DOS path against the machine's drives. Returns dos_ok when the path is well
/// formed and its parent directory exists (the last component may be missing: then `host` is
/// empty); otherwise a DOS error (dos_path_not_found, dos_file_not_found for a bad last name).
/// `wildcard_last` allows "*" and "?" in the last component (directory searches).
int dos_resolve(const Machine& m, const std::string& path, ResolvedPath& out, bool wildcard_last = false);

/// Finds the host entry of `dir_host` whose name matches `dos_name` case-insensitively and is a
/// valid DOS name; returns its host name or "".
std::string host_find_entry(const std::string& dir_host, const std::string& dos_name);

/// Upper-cases ASCII letters.
std::string dos_upper(std::string s);

} // namespace plat
