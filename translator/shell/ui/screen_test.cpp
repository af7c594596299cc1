/*
 * Drives the screen, progress and mouse routines against a fake machine and reads back characters,
 * attributes, cursor shape and mouse state. Colours and cursor lines are globals shared by the
 * code under test, so the fixture resets them before a test body runs. Tests that clear or draw
 * first fill the screen with a known character and attribute, which makes untouched cells as
 * checkable as written ones. The start-up tests script the display and mouse hardware before
 * calling screen_init, because that is when it is examined.
 */
#include "translator/shell/ui/screen.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "platform/mouse.h"
#include "platform/testing/fake_machine.h"
#include "platform/video.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/prompts.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;

class Screen : public ::testing::Test {
protected:
  FakeMachine fm;
  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    cursor_start = 6;
    cursor_end = 7;
    // Runs before a test can script a mouse, so a test that needs one scripts its presence and
    // then initialises again through mouse_init or screen_init.
    mouse_init(false);
  }
  // Fills the whole screen with 'x' in attribute 0x4E, so that what is cleared shows.
  void fill() {
    // The cell write takes no position and starts at the cursor, so the cursor must be in the top
    // left corner for the repeat count to cover the whole screen.
    plat::video_set_cursor(0, 0);
    plat::video_write_cell('x', 0x4E, plat::screen_rows * plat::screen_cols);
  }
  std::string text(int row, int col, int length) const { return fm.row(row).substr(col, length); }
};

// A row of 80 cells: a first character, 78 copies of a middle one, a last character.
std::string framed_row(char first, char middle, char last) {
  // Only the two end cells are overwritten, so the row keeps its 80 characters and can be compared
  // with a full screen row.
  std::string row(80, middle);
  row.front() = first;
  row.back() = last;
  return row;
}

TEST_F(Screen, TextIsWrittenCellByCellAndCutAtTheLastColumn) {
  fill();
  // Nine characters from column 75: "ab", the newline and "cd" take columns 75 to 79, and "efgh"
  // is cut. The newline fills column 77 like any other character.
  write_at(5, 75, std::string("ab\ncdefgh"), 0x1F);
  EXPECT_EQ(text(5, 74, 6), std::string("xab\ncd"));
  EXPECT_EQ(fm.attr(5, 77), 0x1F);
  EXPECT_EQ(fm.row(6), std::string(80, 'x'));
  // Columns -2 and -1 are off the screen, so "ab" is lost and "c" lands on column 0.
  write_at(7, -2, "abcd", 0x1F);
  EXPECT_EQ(text(7, 0, 3), "cdx");
  write_at(25, 0, "off screen", 0x1F); // nothing happens
}

TEST_F(Screen, ClearingRowsAndTheRestOfTheScreen) {
  fill();
  // "menu" covers columns 10 to 13 in the given attribute; the 66 cells from column 14 on are
  // blanked in normal_attr instead.
  write_clear(2, 10, "menu", 0x70);
  EXPECT_EQ(fm.row(2), std::string(10, 'x') + "menu" + std::string(66, ' '));
  EXPECT_EQ(fm.attr(2, 12), 0x70);
  EXPECT_EQ(fm.attr(2, 14), normal_attr);

  clear_row(4, 30, 0x70);
  EXPECT_EQ(fm.row(4), std::string(30, 'x') + std::string(50, ' '));
  EXPECT_EQ(fm.attr(4, 79), 0x70);
  EXPECT_EQ(fm.attr(4, 29), 0x4E);

  // Columns 0 to 39 of row 10 must survive, and the cursor must end at the given position, not
  // where the clearing stopped.
  clear_from(10, 40);
  EXPECT_EQ(fm.row(9), std::string(80, 'x'));
  EXPECT_EQ(fm.row(10), std::string(40, 'x') + std::string(40, ' '));
  for (int row = 11; row < 25; ++row) EXPECT_EQ(fm.row(row), std::string(80, ' ')) << "row " << row;
  EXPECT_EQ(fm.attr(24, 0), normal_attr);
  int row = 0, col = 0;
  plat::video_get_cursor(row, col);
  EXPECT_EQ(row, 10);
  EXPECT_EQ(col, 40);
}

TEST_F(Screen, CentredTextAndStatusLines) {
  // Odd and even lengths show the two roundings: 11 characters give (79 - 11) / 2 = 34 when
  // centred, but (80 - 11) / 2 - 1 = 33 on the status row. For 79 and 80 the status formula gives
  // -1, and the first visible character is still at column 0.
  const struct {
    int length, centred_col, status_col;
  } cases[] = {{10, 34, 34}, {11, 34, 33}, {1, 39, 38}, {79, 0, 0}, {80, 0, 0}};
  for (const auto& c : cases) {
    const std::string t(static_cast<size_t>(c.length), 'M');
    fill();
    write_centred(12, t, 0x07);
    EXPECT_EQ(fm.row(12).find('M'), static_cast<size_t>(c.centred_col)) << "length " << c.length;
    status_centred(t);
    EXPECT_EQ(fm.row(3).find('M'), static_cast<size_t>(c.status_col)) << "length " << c.length;
    EXPECT_EQ(fm.row(3).find('x'), std::string::npos) << "length " << c.length;
    EXPECT_EQ(fm.attr(3, 0), highlight_attr);
    EXPECT_EQ(fm.attr(3, 79), highlight_attr);
  }

  fill();
  status_right("end");
  EXPECT_EQ(fm.row(3), std::string(77, ' ') + "end");
  status_left("left");
  EXPECT_EQ(fm.row(3), "left" + std::string(76, ' '));
  EXPECT_EQ(fm.attr(3, 79), highlight_attr);
  // Empty texts must leave the earlier "left" in place rather than blank the row.
  status_centred("");
  status_left("");
  status_right("");
  EXPECT_EQ(fm.row(3), "left" + std::string(76, ' '));
}

TEST_F(Screen, DoubleLineBox) {
  fill();
  // The corners are inclusive: rows 9 and 15 are the horizontal edges, and the 'x' cells inside
  // and on row 8 prove that nothing else is touched.
  draw_box(9, 0, 15, 79, 0x1E);
  EXPECT_EQ(fm.row(9), framed_row('\xC9', '\xCD', '\xBB'));
  for (int row = 10; row < 15; ++row) {
    EXPECT_EQ(fm.row(row), framed_row('\xBA', 'x', '\xBA')) << "row " << row;
  }
  EXPECT_EQ(fm.row(15), framed_row('\xC8', '\xCD', '\xBC'));
  EXPECT_EQ(fm.attr(15, 40), 0x1E);
  EXPECT_EQ(fm.row(8), std::string(80, 'x'));
}

TEST_F(Screen, ProgressBandStartsAgainAfter198Marks) {
  fill();
  progress(0);
  EXPECT_EQ(fm.row(2), "Working...." + std::string(69, ' '));
  // The band is 66 columns wide and takes 198 marks, so several marks share a column; after 197
  // marks column 77 has been reached and nothing has been cleared yet.
  for (int call = 1; call <= 197; ++call) progress(3);
  std::string band(80, ' ');
  band.replace(0, 11, "Working....");
  band.replace(12, 66, 66, '\xB2'); // columns 12..77
  EXPECT_EQ(fm.row(2), band);
  progress(5); // call 198: back to column 12, the band cleared
  band.replace(12, 68, 68, ' ');
  band[12] = '\xDC';
  EXPECT_EQ(fm.row(2), band);
  EXPECT_EQ(fm.attr(2, 12), normal_attr);

  progress(0);
  // 9 modulo 8 is 1. The next call, with -1, counts as 7 and replaces the same cell, as the second
  // mark still belongs to column 12.
  progress(9); // codes count modulo 8
  EXPECT_EQ(fm.row(2)[12], '\xB0');
  progress(-1); // a negative code is taken modulo 8 too
  EXPECT_EQ(fm.row(2)[12], '\xE0');
}

TEST_F(Screen, CursorShapes) {
  int start = 0, end = 0;
  cursor_hide();
  plat::video_get_cursor_shape(start, end);
  EXPECT_EQ(start, 6 | plat::cursor_hidden_bit);
  cursor_show(cursor_end - 1);
  plat::video_get_cursor_shape(start, end);
  EXPECT_EQ(start, 6);
  EXPECT_EQ(end, 7);
  cursor_start = 12;
  cursor_end = 13;
  cursor_show_normal();
  plat::video_get_cursor_shape(start, end);
  EXPECT_EQ(start, 12);
  EXPECT_EQ(end, 13);
}

// Counts the calls of blue_colours, so that a test can prove the colour source was never asked.
int colour_questions = 0;
std::optional<ScreenColours> blue_colours() {
  ++colour_questions;
  return ScreenColours{0x1F, 0x71};
}

TEST_F(Screen, StartUpOnAColourDisplayTakesTheColoursGivenAndSetsUpTheMouse) {
  plat::mouse_script_present(true);
  fill();
  screen_init(blue_colours);
  EXPECT_EQ(normal_attr, 0x1F);
  EXPECT_EQ(highlight_attr, 0x71);
  EXPECT_EQ(cursor_start, 6);
  EXPECT_EQ(cursor_end, 7);
  EXPECT_EQ(plat::video_get_mode(), 3);
  EXPECT_EQ(fm.row(0), std::string(80, ' '));
  // The last cell carries the new normal colour, so the colours must be taken before the screen is
  // cleared.
  EXPECT_EQ(fm.attr(24, 79), 0x1F);
  EXPECT_TRUE(mouse_present());
  const plat::MouseState& mouse = fm.m.mouse;
  // Mouse coordinates are pixels at 8 per text cell: 80 * 8 - 1 = 639 and 25 * 8 - 1 = 199.
  EXPECT_EQ(mouse.max_x, 639);
  EXPECT_EQ(mouse.max_y, 199);
  EXPECT_EQ(mouse.screen_mask, 0xFFFF);
  EXPECT_EQ(mouse.cursor_mask, 0x7700);
  EXPECT_EQ(mouse.x, 79 * 8);
  EXPECT_EQ(mouse.y, 24 * 8);
  EXPECT_EQ(mouse.show_level, 0);
  // The driver keeps a show counter in which 0 is visible. Showing a visible pointer must not
  // raise it, or one hide would leave the pointer on the screen.
  mouse_pointer_show(); // one level only: a single hide hides it
  mouse_pointer_hide();
  EXPECT_EQ(mouse.show_level, -1);
}

TEST_F(Screen, StartUpOnAMonochromeDisplayKeepsTheDefaultColours) {
  // Bits 4 and 5 of the BIOS equipment word, both set, mean a monochrome display; this must be in
  // place before screen_init.
  fm.m.screen.equipment_word = 0x0031;
  plat::mouse_script_present(true);
  colour_questions = 0;
  screen_init(blue_colours);
  EXPECT_EQ(colour_questions, 0);
  EXPECT_EQ(normal_attr, 0x07);
  EXPECT_EQ(highlight_attr, 0x70);
  EXPECT_EQ(cursor_start, 12);
  EXPECT_EQ(cursor_end, 13);
  EXPECT_EQ(plat::video_get_mode(), 7);
  EXPECT_EQ(fm.m.mouse.screen_mask, 0x0000);
  EXPECT_EQ(fm.m.mouse.cursor_mask, 0x0F18);
}

TEST_F(Screen, MousePositionsAreTextCells) {
  plat::mouse_script_present(true);
  mouse_init(false);
  int row = 0, col = 0;
  EXPECT_EQ(mouse_poll(row, col), 0);
  EXPECT_EQ(row, 24);
  EXPECT_EQ(col, 79);
  // Pixel (143, 11) divided by 8 gives column 17, row 1; the remainders 7 and 3 are dropped.
  plat::mouse_script_state(17 * 8 + 7, 1 * 8 + 3, 1 | 2);
  EXPECT_EQ(mouse_poll(row, col), mouse_left_down | mouse_right_down | mouse_moved);
  EXPECT_EQ(row, 1);
  EXPECT_EQ(col, 17);
  // The pixel changes but the cell does not, so no movement is reported.
  plat::mouse_script_state(17 * 8, 1 * 8, 2);
  EXPECT_EQ(mouse_poll(row, col), mouse_right_down);
  mouse_place(2, 5);
  EXPECT_EQ(fm.m.mouse.x, 40);
  EXPECT_EQ(fm.m.mouse.y, 16);
}

} // namespace
} // namespace translator
