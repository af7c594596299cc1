// Files, directories and drives with DOS semantics over host folders.
//
// A DOS path is "[d:][\]dir\...\name.ext"; "/" is accepted as a separator as well. Each mapped
// drive is a host folder; a path can never leave it ("..": at a drive's root stays at the root).
// Names match host entries case-insensitively; new entries keep the case they were given. Only
// valid DOS names (8.3, DOS character set) are visible or usable. Every call returns 0 on success
// or a DOS error code.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// DOS error codes returned by the calls below.
constexpr int dos_ok = 0;
constexpr int dos_invalid_function = 1;
constexpr int dos_file_not_found = 2;
constexpr int dos_path_not_found = 3;
constexpr int dos_too_many_files = 4;
constexpr int dos_access_denied = 5;
constexpr int dos_invalid_handle = 6;
constexpr int dos_invalid_access = 12;
constexpr int dos_invalid_drive = 15;
constexpr int dos_not_same_device = 17;
constexpr int dos_no_more_files = 18;
constexpr int dos_write_protect = 19;
constexpr int dos_not_ready = 21;
constexpr int dos_write_fault = 29;
constexpr int dos_general_failure = 31;
constexpr int dos_file_exists = 80;

enum class OpenMode { read, write, read_write };
enum class SeekFrom { start, current, end };

// Directory entry attributes.
constexpr uint8_t attr_read_only = 0x01;
constexpr uint8_t attr_hidden = 0x02;
constexpr uint8_t attr_system = 0x04;
constexpr uint8_t attr_volume = 0x08;
constexpr uint8_t attr_directory = 0x10;
constexpr uint8_t attr_archive = 0x20;

constexpr int max_open_files = 20;

/// Opens an existing file; `handle` receives a handle of 5 or more. A read-only file opens only
/// for reading (dos_access_denied otherwise).
int file_open(const std::string& path, OpenMode mode, int& handle);
/// Creates a file, or truncates an existing one, open for reading and writing. A read-only file
/// is not truncated (dos_access_denied).
int file_create(const std::string& path, int& handle);
/// Creates a file that does not exist yet; dos_file_exists when there is one of that name.
int file_create_new(const std::string& path, int& handle);
/// Reads up to `size` bytes; `got` < `size` only at the end of the file.
int file_read(int handle, void* buffer, size_t size, size_t& got);
/// Writes `size` bytes; `written` < `size` when the disk is full.
int file_write(int handle, const void* buffer, size_t size, size_t& written);
/// Moves the file position; `position` receives the new position from the start.
int file_seek(int handle, long offset, SeekFrom from, long& position);
int file_close(int handle);
/// Deletes a file; a read-only file is kept (dos_access_denied).
int file_delete(const std::string& path);
/// Renames a file within its drive (the target must not exist).
int file_rename(const std::string& from, const std::string& to);
/// Puts the file `from` in the place of `to` in one step: an existing `to` is replaced (it keeps
/// its permissions), a missing one is made. Within one drive; a read-only or directory `to` is
/// refused with dos_access_denied and both files stay as they are.
int file_replace(const std::string& from, const std::string& to);

// Replacing a file without losing it: the new contents go to a fresh file beside the
// destination, and only a complete file takes the destination's place (file_replace).

/// Creates a new file in the directory of `dest` under a name no file there has yet (the
/// destination's base name with an extension "$$$", "$00", "$01", ...); `temp_path` receives
/// its path. Never opens or truncates an existing file.
int file_create_temporary(const std::string& dest, std::string& temp_path, int& handle);
/// Opens a file found beside the program's executable, or with `subfolder` in that host folder
/// relative to the executable's (such as "../share/NAME"); the name is matched case-insensitively.
int file_open_program_dir(const std::string& name, OpenMode mode, int& handle,
                          const std::string& subfolder = "");

struct DirEntry {
  std::string name;    // as DOS shows it: upper case, "NAME.EXT"
  uint8_t attr = 0;
  uint32_t size = 0;
  uint16_t date = 0;   // (year - 1980) << 9 | month << 5 | day
  uint16_t time = 0;   // hour << 11 | minute << 5 | seconds / 2
};

struct DirSearch {
  std::vector<DirEntry> found;
  size_t next = 0;
};

/// Starts a directory search for a pattern with "*" and "?" wildcards. Normal files always
/// match; hidden, system and directory entries only when `attr_mask` includes their bits.
int dir_find_first(const std::string& pattern, uint8_t attr_mask, DirSearch& search, DirEntry& entry);
/// Next entry of the search; dos_no_more_files at the end.
int dir_find_next(DirSearch& search, DirEntry& entry);
int dir_make(const std::string& path);
/// Changes the current directory of the path's drive.
int dir_change(const std::string& path);
/// The current directory of a drive (0 = default drive, 1 = A:), without drive and leading "\".
int dir_current(int drive, std::string& dir);

/// The current drive, 0 = A:.
int drive_current();
/// Makes `drive` (0 = A:) current when it is mapped; returns dos_invalid_drive otherwise.
int drive_set(int drive);
/// 1 when the drive (0 = A:) exists.
bool drive_valid(int drive);

/// Host path a DOS path stands for (tests and diagnostics); empty when it is not valid.
std::string host_path_of(const std::string& dos_path);

// Text files: "\n" is written as CR LF; reading folds CR LF and lone LF into "\n" and stops at
// Ctrl-Z (26).
struct TextFile {
  int handle = -1;
  std::vector<uint8_t> buffer; // read-ahead
  size_t pos = 0;
  bool at_end = false;
  bool write_error = false;
  std::string line;            // text_view_line: a line that had to be put together
};

int text_open_read(const std::string& path, TextFile& file);
int text_create(const std::string& path, TextFile& file);
/// Replaces the whole contents of the open file `handle` (opened for writing) by `size` bytes:
/// they are written to a fresh file beside it, which takes its place (and permissions) only when
/// complete; on failure the file stays as it was. The handle then refers to the new file.
int file_rewrite(int handle, const void* data, size_t size);

/// file_create_temporary for a text file.
int text_create_temporary(const std::string& dest, std::string& temp_path, TextFile& file);
/// Ends writing a temporary file: closes it; when the close and every write succeeded it
/// replaces `dest` (file_replace), otherwise, or when replacing fails, the temporary file is
/// deleted and `dest` stays as it was. Returns the first DOS error, dos_ok when `dest` now holds
/// the new contents.
int text_commit(TextFile& file, const std::string& temp_path, const std::string& dest);
/// The same for a binary file whose writes all succeeded (`written_ok`).
int file_commit(int handle, bool written_ok, const std::string& temp_path, const std::string& dest);
/// Reads like C's fgets: at most `size` - 1 characters, up to and including the "\n".
/// Returns false when nothing could be read (end of file).
bool text_gets(TextFile& file, std::string& line, int size);
/// Reads like text_gets, but hands out a view of the line that stays valid until the next read
/// of the file: it shows the line as the read-ahead holds it where it can (then its line end
/// may be CR LF instead of "\n"), else as text_gets would give it.
bool text_view_line(TextFile& file, std::string_view& line, int size);
/// Where the bytes that may be read from a line that text_view_line gave end: a line shown where
/// the read-ahead holds it is followed by the rest of the read-ahead (no part of the line).
const char* text_view_readable_end(const TextFile& file, std::string_view line);
/// Reads one character; -1 at the end of the file.
int text_getc(TextFile& file);
/// Writes text, each "\n" as CR LF; false (and write_error set) when the write failed.
bool text_write(TextFile& file, const std::string& text);
/// Closes the file; returns a DOS error of the close or of any earlier write.
int text_close(TextFile& file);

} // namespace plat
