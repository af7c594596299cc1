#include "translator/shell/ui/pick_table.h"

#include <algorithm>
#include <cstdio>

#include "platform/dos_file.h"
#include "platform/video.h"
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"

namespace translator {
namespace {

constexpr size_t sort_key_length = 20; // characters of a key that are compared
constexpr int first_hard_drive = 2;    // C:
constexpr int drive_count = 26;

int used_slots(const PickTable& t) {
  return static_cast<int>(t.path_entries.size() + t.dir_entries.size() + t.files.size());
}

// True when one more entry fits; otherwise the table is marked full.
bool slot_free(PickTable& t) {
  if (used_slots(t) < pick_table_capacity) return true;
  t.full = true;
  return false;
}

void split_name(const std::string& dos_name, PickFile& file) {
  const size_t dot = dos_name.find('.');
  file.name = dos_name.substr(0, dot);
  file.extension = dot == std::string::npos ? "" : dos_name.substr(dot + 1);
}

std::string sort_key(const PickFile& f, int order) {
  char key[64];
  switch (order) {
  case sort_by_extension: std::snprintf(key, sizeof key, "%-3s%-8s", f.extension.c_str(), f.name.c_str()); break;
  case sort_by_size:
    std::snprintf(key, sizeof key, "%010u%-8s%-3s", static_cast<unsigned>(f.size), f.name.c_str(), f.extension.c_str());
    break;
  case sort_by_date: // counted downwards: the newest first
    std::snprintf(key, sizeof key, "%05u%05u%-8s%-3s", 0xFFFFu - f.date, 0xFFFFu - f.time, f.name.c_str(),
                  f.extension.c_str());
    break;
  default: std::snprintf(key, sizeof key, "%-8s%-3s", f.name.c_str(), f.extension.c_str()); break;
  }
  return std::string(key).substr(0, sort_key_length);
}

// The path pane: the drive-list entry, then one entry per component of the directory.
void fill_path_pane(PickTable& t, const std::string& dir) {
  t.path_entries.push_back(message(msg_drive_list));
  size_t start = 0;
  while (start < dir.size() && slot_free(t)) {
    const size_t slash = dir.find('\\', start);
    const size_t end = slash == std::string::npos ? dir.size() : slash + 1;
    t.path_entries.push_back(dir.substr(start, end - start));
    start = end;
  }
}

void fill_dir_pane(PickTable& t, const std::string& dir, const std::function<void(int, int)>& counted) {
  plat::DirSearch search;
  plat::DirEntry entry;
  for (int err = plat::dir_find_first(dir + "*.*", plat::attr_directory, search, entry); err == plat::dos_ok;
       err = plat::dir_find_next(search, entry)) {
    if (!(entry.attr & plat::attr_directory) || entry.name.empty() || entry.name[0] == '.') continue;
    if (!slot_free(t)) break;
    t.dir_entries.push_back(entry.name);
    counted(static_cast<int>(t.dir_entries.size()), 0);
  }
  std::sort(t.dir_entries.begin(), t.dir_entries.end());
}

void fill_file_pane(PickTable& t, const std::string& dir, const std::string& pattern,
                    const std::function<void(int, int)>& counted) {
  plat::DirSearch search;
  plat::DirEntry entry;
  for (int err = plat::dir_find_first(dir + pattern, 0, search, entry); err == plat::dos_ok;
       err = plat::dir_find_next(search, entry)) {
    if (entry.attr & (plat::attr_directory | plat::attr_volume)) continue;
    if (!slot_free(t)) break;
    PickFile f;
    split_name(entry.name, f);
    f.size = entry.size;
    f.date = entry.date;
    f.time = entry.time;
    f.line = pick_file_line(f);
    t.files.push_back(std::move(f));
    counted(static_cast<int>(t.dir_entries.size()), static_cast<int>(t.files.size()));
  }
}

} // namespace

std::string pick_file_line(const PickFile& f) {
  const int year = (1980 + (f.date >> 9)) % 100;
  const int month = f.date >> 5 & 15;
  const int day = f.date & 31;
  const int hour = f.time >> 11;
  const int minute = f.time >> 5 & 63;
  const int hour12 = hour > 12 ? hour - 12 : hour;
  char line[96];
  std::snprintf(line, sizeof line, "%-8s %-3s%9lu  %2d-%02d-%02d  %2d:%02d%c ", f.name.c_str(), f.extension.c_str(),
                static_cast<unsigned long>(f.size), month, day, year, hour12, minute, hour < 12 ? 'a' : 'p');
  return line;
}

void pick_table_sort(PickTable& t, int order) {
  struct Keyed {
    std::string key;
    size_t index;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(t.files.size());
  for (size_t i = 0; i < t.files.size(); ++i) keyed.push_back({sort_key(t.files[i], order), i});
  const auto less = [](const Keyed& a, const Keyed& b) { return a.key < b.key; };
  std::make_heap(keyed.begin(), keyed.end(), less);
  std::sort_heap(keyed.begin(), keyed.end(), less);
  std::vector<PickFile> sorted;
  sorted.reserve(t.files.size());
  for (const Keyed& k : keyed) sorted.push_back(std::move(t.files[k.index]));
  t.files = std::move(sorted);
}

void pick_table_fill(PickTable& t, const std::string& dir, const std::string& pattern, int order,
                     const std::function<void(int dirs, int files)>& counted) {
  t = PickTable{};
  fill_path_pane(t, dir);
  counted(0, 0);
  fill_dir_pane(t, dir, counted);
  fill_file_pane(t, dir, pattern, counted);
  pick_table_sort(t, order);
}

void pick_table_list_drives(PickTable& t) {
  t.dir_entries.clear();
  t.drives_shown = true;
  // Bit 0 of the equipment word: diskette drives are installed; bits 6 and 7: their number less
  // one.
  const uint16_t equipment = plat::equipment_word();
  const int diskettes = (equipment & 1) ? (equipment >> 6 & 3) + 1 : 0;
  for (int d = 0; d < diskettes && slot_free(t); ++d) t.dir_entries.push_back(std::string(1, static_cast<char>('A' + d)) + ":");
  std::string current;
  for (int d = std::max(first_hard_drive, diskettes); d < drive_count; ++d) {
    if (plat::dir_current(d + 1, current) != plat::dos_ok) continue;
    if (!slot_free(t)) break;
    t.dir_entries.push_back(std::string(1, static_cast<char>('A' + d)) + ":");
  }
}

} // namespace translator
