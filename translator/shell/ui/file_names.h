// DOS file names as the file-name prompt completes them: a full path (drive letter, colon,
// backslash, directories, name), the classification of its directory, and the default extension.
#pragma once

#include <string>

namespace translator {

// Outcome of normalise_path.
constexpr int path_bad_drive = 0;
constexpr int path_missing_directory = 1;
constexpr int path_directory_exists = 2;

/// Turns a path into a full path in place: "." components dropped, the current drive and
/// directory put in front where the path lacks them, the drive letter upper case. A path that
/// names an existing directory, or has no name, gets the name "*.*". Returns path_bad_drive,
/// path_missing_directory or path_directory_exists.
int normalise_path(std::string& path);
/// Missing levels of a full directory path ("C:\A\B\"), counted up from the deepest directory
/// that exists; `deepest` receives that directory without its trailing backslash ("C:" for a
/// root). 0 when the directory exists.
int missing_directory_levels(const std::string& dir, std::string& deepest);
/// Creates the `levels` missing directories of `dir` one at a time, the highest first: 0, or
/// the DOS error of the first one that could not be made.
int make_missing_directories(const std::string& dir, int levels);
/// Replaces the name's extension (from its last ".") by the given one; a leading "." of the
/// extension is skipped.
void force_extension(std::string& path, const std::string& extension);
/// Cuts the name part (after the last backslash, else after a drive colon) at its first "."
/// and appends the extension, dot included.
std::string replace_extension(const std::string& path, const std::string& extension);
/// True when the path holds "*" or "?".
bool has_wildcard(const std::string& path);
/// True when the file can be opened for reading.
bool file_exists(const std::string& path);
/// Offset of the name part: after the last backslash, else after a drive colon, else 0.
size_t name_offset(const std::string& path);
/// Turns every "/" into "\": DOS takes both as separators, the rest of the translator splits
/// paths at backslashes only.
void use_backslashes(std::string& path);
/// True when an entry names a drive or a directory rather than a file: its name part is empty
/// ("C:", "C:\DRAW\") or the whole entry is an existing directory ("C:\DRAW", "..").
bool names_directory(const std::string& entry);
/// True when the path names a drive ("X:") or begins at a root ("\"): it is not taken
/// relative to another directory.
bool has_drive_or_root(const std::string& path);

} // namespace translator
