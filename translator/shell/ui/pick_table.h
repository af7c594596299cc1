// The entries of the pick list: the components of the current directory, its subdirectories
// (or the drives), and the files that match the pattern with their size, date and time. One
// table of 512 slots serves the three panes, so together they hold at most 511 entries.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace translator {

constexpr int pick_table_slots = 512;
constexpr int pick_table_capacity = pick_table_slots - 1;

// Sort orders of the file pane.
enum PickSortOrder : int16_t { sort_by_name = 0, sort_by_extension = 1, sort_by_size = 2, sort_by_date = 3 };
constexpr int pick_sort_orders = 4;

struct PickFile {
  std::string name;       // up to 8 characters, upper case
  std::string extension;  // up to 3 characters, "" when none
  uint32_t size = 0;
  uint16_t date = 0;      // DOS date: (year - 1980) << 9 | month << 5 | day
  uint16_t time = 0;      // DOS time: hour << 11 | minute << 5 | seconds / 2
  std::string line;       // the pane line
};

struct PickTable {
  std::vector<std::string> path_entries; // the drive-list entry, then "C:\", "DIR\", ...
  std::vector<std::string> dir_entries;  // subdirectory names, or drives ("C:") with drives_shown
  std::vector<PickFile> files;
  bool drives_shown = false;
  bool full = false;                     // entries were left out for lack of slots
};

/// The file pane line of a file: "%-8s %-3s%9ld  %2d-%02d-%02d  %2d:%02d%c " with a
/// two-digit year and a 12-hour clock ("a" before noon, "p" from 12:00 on).
std::string pick_file_line(const PickFile& file);
/// Fills the table for a directory ("C:\DIR\") and a file pattern: the path components,
/// the subdirectories by name ("." and ".." left out), the normal files that match, sorted by
/// `order`. `counted` is called with the directory and file counts as entries come in.
void pick_table_fill(PickTable& table, const std::string& dir, const std::string& pattern, int order,
                     const std::function<void(int dirs, int files)>& counted);
/// Sorts the file entries by name, extension, size, or date and time (newest first).
void pick_table_sort(PickTable& table, int order);
/// Replaces the subdirectories by the drives: the diskette drives the equipment word reports
/// (bit 0 set: bits 6 and 7 plus one), then every drive from C: (or after the last diskette
/// drive) that answers.
void pick_table_list_drives(PickTable& table);

} // namespace translator
