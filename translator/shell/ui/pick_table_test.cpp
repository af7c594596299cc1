/*
 * Checks the pane lines, the sort orders, the filling from a directory and the drive list of the
 * pick table. The first two tests build entries in memory with packed DOS dates and times. The
 * others run on the fake machine, with directories, files and mapped drives made before the table
 * is filled, and they reuse one table to show that a new list replaces the old one.
 */
#include "translator/shell/ui/pick_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/shell/ui/prompt_test_support.h"

namespace translator {
namespace {

uint16_t dos_date(int year, int month, int day) {
  return static_cast<uint16_t>((year - 1980) << 9 | month << 5 | day);
}
uint16_t dos_time(int hour, int minute) { return static_cast<uint16_t>(hour << 11 | minute << 5); }

TEST(PickTable, FileLinesShowTwoDigitYearsAndATwelveHourClock) {
  PickFile f{"PART7", "SH2", 1234, dos_date(2026, 3, 4), dos_time(12, 5), ""};
  EXPECT_EQ(pick_file_line(f), "PART7    SH2     1234   3-04-26  12:05p ");
  f = PickFile{"A", "", 0, dos_date(1999, 12, 31), dos_time(0, 30), ""};
  EXPECT_EQ(pick_file_line(f), "A                   0  12-31-99   0:30a ");
  const struct {
    // The years cover both ends of the DOS date: 1980 is stored as 0 and 2107 as 127, the largest
    // value its seven bits hold.
    int year, hour, minute;
    const char* date_and_time;
  } cases[] = {
      {2005, 11, 59, "-05  11:59a"}, {2000, 13, 0, "-00   1:00p"}, {2107, 23, 59, "-07  11:59p"},
      {1980, 12, 0, "-80  12:00p"},
  };
  for (const auto& c : cases) {
    f.date = dos_date(c.year, 1, 1);
    f.time = dos_time(c.hour, c.minute);
    const std::string line = pick_file_line(f);
    // Name, extension and size take 21 columns, then come two blanks and "mm-dd", so column 28
    // holds the dash before the year.
    EXPECT_EQ(line.substr(28, 11), c.date_and_time) << line;
    EXPECT_EQ(line.size(), 40u) << line;
  }
}

TEST(PickTable, TheFourSortOrders) {
  PickTable t;
  t.files = {
      {"B", "CAM", 300, dos_date(2020, 1, 1), dos_time(9, 0), "B"},
      {"A", "SH2", 100, dos_date(2020, 1, 1), dos_time(10, 0), "A"},
      {"C", "", 200, dos_date(2019, 6, 1), dos_time(23, 0), "C"},
      {"D", "CAM", 50, dos_date(2021, 1, 1), dos_time(0, 0), "D"},
  };
  const struct {
    int order;
    const char* names;
  } cases[] = {
      {sort_by_name, "ABCD"}, {sort_by_extension, "CBDA"}, {sort_by_size, "DACB"}, {sort_by_date, "DABC"},
  };
  // The table is sorted in place, so each case starts from the order the previous one left. B and
  // D share the extension CAM and come out in name order; A and B share a date, and the later time
  // puts A first.
  for (const auto& c : cases) {
    pick_table_sort(t, c.order);
    std::string names;
    for (const PickFile& f : t.files) names += f.name;
    EXPECT_EQ(names, c.names) << c.order;
  }
}

class PickTableOnDisk : public translator::testing::ShellScreenTest {};

TEST_F(PickTableOnDisk, FillsTheThreePanesUpToTheTableCapacity) {
  make_dir("BIG/SUB2");
  make_dir("BIG/SUB1");
  fm.put_file("BIG/X.CAM", "12345");
  fm.put_file("BIG/Y.TXT", "");
  PickTable t;
  std::vector<std::pair<int, int>> counts;
  pick_table_fill(t, "C:\\BIG\\", "*.CAM", sort_by_name, [&](int d, int f) { counts.emplace_back(d, f); });
  EXPECT_EQ(t.path_entries, (std::vector<std::string>{"[Drives]", "C:\\", "BIG\\"}));
  EXPECT_EQ(t.dir_entries, (std::vector<std::string>{"SUB1", "SUB2"})); // "." and ".." left out
  ASSERT_EQ(t.files.size(), 1u);
  EXPECT_EQ(t.files[0].line.substr(0, 21), "X        CAM        5");
  EXPECT_FALSE(t.full);
  EXPECT_EQ(counts.back(), std::make_pair(2, 1));

  // With X.CAM and Y.TXT 602 files match, but three path entries and two subdirectories already
  // take 5 of the 511 entries, which leaves 506 for files.
  for (int i = 0; i < 600; ++i) fm.put_file("BIG/F" + std::to_string(i) + ".CAM", "");
  pick_table_fill(t, "C:\\BIG\\", "*.*", sort_by_name, [](int, int) {});
  EXPECT_TRUE(t.full);
  EXPECT_EQ(t.path_entries.size() + t.dir_entries.size() + t.files.size(), 511u);
  EXPECT_EQ(t.files.size(), 506u);
}

TEST_F(PickTableOnDisk, TheDriveListHasTheDiskettesAndTheDrivesThatAnswer) {
  fm.map_drive('D');
  fm.map_drive('F');
  PickTable t;
  pick_table_list_drives(t);
  EXPECT_TRUE(t.drives_shown);
  EXPECT_EQ(t.dir_entries, (std::vector<std::string>{"A:", "C:", "D:", "F:"}));
  // The word becomes 0xE1: bits 6 and 7 give 3, plus one is four drives, so C: and D: now count as
  // diskette drives and the search for others goes on after D:.
  fm.m.screen.equipment_word = 0x0061 | 0x80; // bits 6 and 7: four diskette drives
  pick_table_list_drives(t);
  EXPECT_EQ(t.dir_entries, (std::vector<std::string>{"A:", "B:", "C:", "D:", "F:"}));
  fm.m.screen.equipment_word = 0x0020; // bit 0 clear: no diskette drive
  pick_table_list_drives(t);
  EXPECT_EQ(t.dir_entries, (std::vector<std::string>{"C:", "D:", "F:"}));
}

} // namespace
} // namespace translator
