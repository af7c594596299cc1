#include "translator/shell/ui/pick_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "translator/shell/ui/prompt_test_support.h"

namespace translator {
namespace {

using plat::testing::InputEnded;
using namespace translator::testing;

// Screen places of the panes: the first entry rows and columns.
constexpr int path_row = 5, dir_row = 13, file_row = 6;
constexpr int left_col = 2, file_col = 36;

class PickList : public ShellScreenTest {
protected:
  int cursor = 0;

  void SetUp() override {
    ShellScreenTest::SetUp();
    make_dir("DRAW/OLD");
    make_dir("DRAW/NEW");
    put_dated_file("DRAW/PLATE.CAM", 2048, 2025, 11, 3, 12, 5);
    put_dated_file("DRAW/ARM.CAM", 10, 2026, 1, 15, 0, 30);
    put_dated_file("DRAW/BASE.DXF", 999, 2024, 7, 1, 18, 45);
    put_dated_file("DRAW/NOTES", 5, 2023, 2, 2, 9, 9);
  }
  // Runs the pick list on the path with the keys; the outcome, and the path in `path`.
  PickOutcome pick(const std::string& keys, std::string& path) {
    fm.type(keys);
    return pick_list(path, 2, 33, cursor);
  }
  // Runs it until the keys are used up; the path must stay as it was.
  void pick_to_end(const std::string& keys, const std::string& path = "C:\\DRAW\\*.*") {
    std::string work = path;
    EXPECT_THROW(pick(keys, work), InputEnded) << keys;
    EXPECT_EQ(work, path);
  }
  // A status line text as status_centred places it.
  static std::string centred(const std::string& text) { return std::string((80 - text.size()) / 2 - 1, ' ') + text; }
  // The highlighted entry when a key was wanted, as "row:text" (trailing blanks removed).
  std::string highlighted() const {
    for (int row = 5; row <= 22; ++row) {
      for (const auto& [col, width] : {std::pair{left_col, 29}, std::pair{file_col, 43}}) {
        if (attr_at_key(row, col) != highlight_attr) continue;
        std::string text = (row_at_key(row) + std::string(80, ' ')).substr(static_cast<size_t>(col), static_cast<size_t>(width));
        text.erase(text.find_last_not_of(' ') + 1);
        return std::to_string(row) + ":" + text;
      }
    }
    return "";
  }
};

TEST_F(PickList, ShowsTheThreePanesTheHeadingsAndTheCounts) {
  pick_to_end("");
  EXPECT_NE(row_at_key(4).find(" Path "), std::string::npos) << row_at_key(4);
  EXPECT_NE(row_at_key(4).find(" Files "), std::string::npos);
  EXPECT_NE(row_at_key(12).find(" Directories "), std::string::npos) << row_at_key(12);
  EXPECT_EQ(row_at_key(5).substr(36, 29), "Name*    Ext     Size   Date ");
  EXPECT_EQ(row_at_key(path_row).substr(left_col, 8), "[Drives]");
  EXPECT_EQ(row_at_key(path_row + 1).substr(left_col, 3), "C:\\");
  EXPECT_EQ(row_at_key(path_row + 2).substr(left_col, 5), "DRAW\\");
  EXPECT_EQ(row_at_key(dir_row).substr(left_col, 3), "NEW");
  EXPECT_EQ(row_at_key(dir_row + 1).substr(left_col, 3), "OLD");
  EXPECT_EQ(row_at_key(file_row).substr(file_col, 40), "ARM      CAM       10   1-15-26   0:30a ");
  EXPECT_EQ(row_at_key(file_row + 2).substr(file_col, 39), "NOTES               5   2-02-23   9:09a");
  EXPECT_EQ(row_at_key(file_row + 3).substr(file_col, 39), "PLATE    CAM     2048  11-03-25  12:05p");
  EXPECT_EQ(row_at_key(24), "2 Directories                     4 Files");
  EXPECT_EQ(row_at_key(3).substr(0, 14), "Arrows = move ");
  EXPECT_EQ(highlighted(), "6:ARM      CAM       10   1-15-26   0:30a"); // the file pane first
  // The pattern chooses the files; on leaving row 24 is cleared.
  std::string path = "C:\\DRAW\\*.CAM";
  EXPECT_EQ(pick("\x1b", path), PickOutcome::back);
  EXPECT_EQ(path, "C:\\DRAW\\*.CAM");
  EXPECT_EQ(fm.row(24), std::string(80, ' '));
  pick_to_end("", "C:\\DRAW\\*.CAM");
  EXPECT_EQ(row_at_key(24), "2 Directories                     2 Files");
}

TEST_F(PickList, AFullTableShowsMessage16AndWhatFitted) {
  make_dir("BIG");
  for (int i = 0; i < 600; ++i) fm.put_file("BIG/F" + std::to_string(1000 + i) + ".CAM", "");
  const int bells = fm.m.bell_count;
  pick_to_end("", "C:\\BIG\\*.*");
  EXPECT_EQ(row_at_key(3), centred("Too many entries - the list shows only those that fit"));
  EXPECT_EQ(bells_at_key - bells, 1);
  EXPECT_EQ(row_at_key(24), "0 Directories                     508 Files");
  // End goes to the last that fitted: the files are read in name order.
  pick_to_end(key_bytes_end, "C:\\BIG\\*.*");
  EXPECT_EQ(highlighted().substr(0, 8), "22:F1507");
}

TEST_F(PickList, SortKeysReorderTheFilesAndTheOrderIsKept) {
  pick_to_end("d"); // message 11 "NESDnesd": d is the date, newest first
  EXPECT_EQ(row_at_key(5).substr(36, 29), "Name     Ext     Size   Date*");
  EXPECT_EQ(row_at_key(file_row).substr(file_col, 5), "ARM  ");
  EXPECT_EQ(row_at_key(file_row + 1).substr(file_col, 5), "PLATE");
  EXPECT_EQ(row_at_key(file_row + 2).substr(file_col, 5), "BASE ");
  EXPECT_EQ(row_at_key(file_row + 3).substr(file_col, 5), "NOTES");
  EXPECT_EQ(pick_sort_order, sort_by_date);
  pick_to_end(""); // the next list keeps it
  EXPECT_EQ(row_at_key(file_row).substr(file_col, 5), "ARM  ");
  const struct {
    const char* key;
    const char* first;
    int order;
  } cases[] = {{"S", "NOTES", sort_by_size}, {"e", "NOTES", sort_by_extension}, {"N", "ARM  ", sort_by_name}};
  for (const auto& c : cases) {
    pick_to_end(c.key);
    EXPECT_EQ(row_at_key(file_row).substr(file_col, 5), c.first) << c.key;
    EXPECT_EQ(pick_sort_order, c.order) << c.key;
  }
}

TEST_F(PickList, EnterAndF1OnEachPane) {
  std::string path = "C:\\DRAW\\*.*";
  EXPECT_EQ(pick(key_bytes_down + "\r", path), PickOutcome::accept);
  EXPECT_EQ(path, "C:\\DRAW\\BASE.DXF");
  path = "C:\\DRAW\\*.*";
  EXPECT_EQ(pick(key_bytes_down + key_bytes_down + key_bytes_f1, path), PickOutcome::take_name);
  EXPECT_EQ(path, "C:\\DRAW\\NOTES"); // no extension, no dot
  EXPECT_EQ(cursor, 8);                // after the directory

  // Left: the directory pane; Enter goes into OLD, which is empty: Left from there reaches the
  // path pane directly, and choosing C:\ goes back up to the root.
  pick_to_end(key_bytes_left);
  EXPECT_EQ(highlighted(), "13:NEW");
  pick_to_end(key_bytes_left + key_bytes_down + "\r");
  EXPECT_EQ(row_at_key(path_row + 3).substr(left_col, 4), "OLD\\");
  EXPECT_EQ(row_at_key(24), "0 Directories                     0 Files");
  EXPECT_EQ(highlighted(), "5:[Drives]"); // nothing else to highlight
  pick_to_end(key_bytes_left + key_bytes_down + "\r" + key_bytes_down + "\r");
  EXPECT_EQ(highlighted(), "13:DRAW");
  EXPECT_EQ(row_at_key(path_row + 2).substr(0, 33), " \xba" + std::string(29, ' ') + "\xba ");

  // F1 outside the file pane: back with the list's directory and pattern.
  path = "C:\\DRAW\\*.CAM";
  EXPECT_EQ(pick(key_bytes_left + "\r" + key_bytes_left + key_bytes_f1, path), PickOutcome::back);
  EXPECT_EQ(path, "C:\\DRAW\\NEW\\*.CAM");
  // Right goes the other way round: file, path, directory.
  pick_to_end(key_bytes_right);
  EXPECT_EQ(highlighted(), "5:[Drives]");
}

TEST_F(PickList, TheDriveList) {
  const std::string d_root = fm.map_drive('D');
  std::filesystem::create_directories(d_root + "/CAD");
  fm.m.drives.current_dir[3] = "CAD";
  const std::string to_drives = key_bytes_left + key_bytes_left + key_bytes_home + "\r";
  pick_to_end(to_drives);
  EXPECT_NE(row_at_key(12).find(" Drives "), std::string::npos) << row_at_key(12);
  EXPECT_EQ(row_at_key(dir_row).substr(left_col, 2), "A:");
  EXPECT_EQ(row_at_key(dir_row + 1).substr(left_col, 2), "C:");
  EXPECT_EQ(row_at_key(dir_row + 2).substr(left_col, 2), "D:");
  EXPECT_EQ(highlighted(), "14:C:"); // the list's own drive
  pick_to_end(to_drives + key_bytes_left + key_bytes_right); // no pane change while drives show
  EXPECT_EQ(highlighted(), "14:C:");

  // A: does not answer: message 18 with the bell, the list stays.
  const int bells = fm.m.bell_count;
  pick_to_end(to_drives + key_bytes_up + "\r");
  EXPECT_EQ(row_at_key(3), centred("Drive does not answer"));
  EXPECT_EQ(bells_at_key - bells, 1);
  EXPECT_EQ(highlighted(), "13:A:");

  // D: lists its current directory with the same pattern; Enter on its file takes it.
  std::ofstream(d_root + "/CAD/P.CAM") << "";
  std::string path = "C:\\DRAW\\*.CAM";
  EXPECT_EQ(pick(to_drives + key_bytes_down + "\r\r", path), PickOutcome::accept);
  EXPECT_EQ(path, "D:\\CAD\\P.CAM");
}

TEST_F(PickList, TheMouse) {
  with_mouse();
  // Moving over an entry highlights it and makes its pane current.
  pick_to_end(mouse_move_to(dir_row + 1, 5));
  EXPECT_EQ(highlighted(), "14:OLD");
  pick_to_end(mouse_move_to(dir_row + 5, 5)); // below the last entry: nothing changes
  EXPECT_EQ(highlighted(), "6:ARM      CAM       10   1-15-26   0:30a");

  // A left click on a file takes its name, a right click accepts it.
  std::string path = "C:\\DRAW\\*.*";
  EXPECT_EQ(pick(mouse_click(file_row + 3, 40), path), PickOutcome::take_name);
  EXPECT_EQ(path, "C:\\DRAW\\PLATE.CAM");
  path = "C:\\DRAW\\*.*";
  EXPECT_EQ(pick(mouse_click(file_row + 1, 70, 2), path), PickOutcome::accept);
  EXPECT_EQ(path, "C:\\DRAW\\BASE.DXF");
  // A right click on a directory goes into it.
  pick_to_end(mouse_click(dir_row, 3, 2));
  EXPECT_EQ(row_at_key(path_row + 3).substr(left_col, 4), "NEW\\");

  // A heading chooses its sort order.
  pick_to_end(mouse_click(5, 36 + 17 + 1));
  EXPECT_EQ(pick_sort_order, sort_by_size);
  EXPECT_EQ(row_at_key(5).substr(36, 29), "Name     Ext     Size*  Date ");
  pick_sort_order = sort_by_name;

  // A click on the input field goes back with the cursor at the clicked column.
  path = "C:\\DRAW\\*.*";
  EXPECT_EQ(pick(mouse_click(2, 33 + 4), path), PickOutcome::back);
  EXPECT_EQ(cursor, 4);
  EXPECT_EQ(path, "C:\\DRAW\\*.*");
}

TEST_F(PickList, PagesAndScrollMarks) {
  make_dir("MANY");
  for (int i = 0; i < 40; ++i) fm.put_file("MANY/F" + std::to_string(10 + i) + ".CAM", "");
  pick_to_end(key_bytes_pgdn, "C:\\MANY\\*.*");
  EXPECT_EQ(highlighted().substr(0, 6), "22:F27"); // a page is the pane's 17 rows
  EXPECT_EQ(row_at_key(4)[78], '\x18');
  EXPECT_EQ(row_at_key(23)[78], '\x19');
  pick_to_end(key_bytes_end + key_bytes_up, "C:\\MANY\\*.*");
  EXPECT_EQ(highlighted().substr(0, 6), "21:F48");
  EXPECT_EQ(row_at_key(23)[78], '\xcd'); // nothing more below
  with_mouse();
  pick_to_end(mouse_click(23, 78), "C:\\MANY\\*.*"); // the lower mark pages down
  EXPECT_EQ(highlighted().substr(0, 6), "22:F27");
}

} // namespace
} // namespace translator
