#include "kernelsetup/editor.h"

#include <gtest/gtest.h>

#include "platform/le_bytes.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/testing/fake_machine.h"

namespace kernelsetup {
namespace {

const std::string up = "\x1b[A", down = "\x1b[B", right = "\x1b[C", left = "\x1b[D";
const std::string pgup = "\x1b[5~", pgdn = "\x1b[6~", f9 = "\x1b[20~", f10 = "\x1b[21~";
const std::string esc = "\x1b", ctrl_c = "\x03", backspace = "\x7f", enter = "\r";

std::string times(int n, const std::string& key) {
  std::string keys;
  for (int i = 0; i < n; ++i) keys += key;
  return keys;
}

// The editor on a scripted keyboard. A script that ends while the editor still waits for a
// key leaves the screen as it stood then (rc -1).
struct EditorRun {
  plat::testing::FakeMachine fm;
  SetupState s;
  int rc = -1;

  explicit EditorRun(const Block& block = sample_block(true)) {
    s.block = block;
    s.is_vm_kernel = block_is_vm(block);
    s.kernel_path = s.is_vm_kernel ? "C:\\ZORAKVM.EXE" : "C:\\ZORAK.EXE";
  }
  EditorRun& keys(const std::string& script) {
    fm.type(script);
    try {
      rc = run_editor(s);
    } catch (const plat::testing::InputEnded&) {
      rc = -1;
    }
    return *this;
  }
  // Inside the list window: line `line`, and the five value columns of it.
  std::string list_line(int line) const { return fm.row(3 + line).substr(3, 33); }
  std::string value_shown(int line) const { return fm.row(3 + line).substr(28, 5); }
  bool highlighted(int line) const { return fm.attr(3 + line, 3) != fm.attr(2, 2); } // border: normal
  std::string help_heading() const { return fm.row(14).substr(3, 12); }
};

Block block_with(size_t offset, uint32_t value, int width) {
  Block b = sample_block(true);
  if (width == 4) plat::put_u32le(&b[offset], value);
  else plat::put_u16le(&b[offset], static_cast<uint16_t>(value));
  return b;
}

TEST(Editor, OfferedRowNavigation) {
  EXPECT_EQ(next_offered(0), row_highkernel);
  EXPECT_EQ(next_offered(row_highkernel + 1), row_kilos);
  EXPECT_EQ(next_offered(row_startkilo + 1), param_count);
  EXPECT_EQ(previous_offered(row_ldtsize), row_kilos);
  EXPECT_EQ(previous_offered(row_highkernel - 1), -1);
  EXPECT_EQ(offered_from(0), 5);
  EXPECT_EQ(offered_from(row_lowreserve), 2);
  EXPECT_EQ(offered_from(row_startkilo + 1), 0);
}

TEST(Editor, ScreenLayout) {
  Block block = sample_block(true);
  plat::put_u32le(&block[off_amount_bytes], 2048 * 1024);
  EditorRun e(block);
  e.keys(""); // the screen as the editor waits for its first key
  const plat::testing::FakeMachine& fm = e.fm;
  EXPECT_EQ(fm.row(0).substr(0, 56), "\xDA\xC4ZORAK (VM) Parameter Setup for kernel C:\\ZORAKVM.EXE\xC4\xC4");
  EXPECT_EQ(fm.row(0)[79], '\xBF');
  EXPECT_EQ(fm.row(24)[0], '\xC0');
  EXPECT_EQ(fm.row(2).substr(2, 35), "\xDA\xC4Parameter" + std::string(15, '\xC4') + "Value\xC4\xC4\xC4\xBF");
  EXPECT_EQ(e.list_line(0), " HIGHKERNEL                 NO   ");
  EXPECT_EQ(e.list_line(1), " KILOS        ( 2.00MB)   2048   ");
  EXPECT_EQ(e.list_line(2), " LOWALLOCATE                 0   ");
  EXPECT_EQ(e.list_line(3), " LOWRESERVE                 60   ");
  EXPECT_EQ(e.list_line(4), " STARTKILO    ( 0.00MB)      0   ");
  EXPECT_EQ(fm.row(8).substr(2, 35), "\xC0" + std::string(33, '\xC4') + "\xD9");
  EXPECT_TRUE(e.highlighted(0));
  EXPECT_FALSE(e.highlighted(1));

  EXPECT_EQ(fm.row(3).substr(39, 37), "\x18\x19 <PgUp> <PgDn> to select parameters");
  EXPECT_EQ(fm.row(4).substr(39, 29), "\x1B\x1A to change parameter values");
  EXPECT_EQ(fm.row(5).substr(39, 28), "   (or enter value directly)");
  EXPECT_EQ(fm.row(7).substr(39, 24), "<F10> to save parameters");
  EXPECT_EQ(fm.row(8).substr(39, 24), "<ESC> or Ctrl-C to abort");
  EXPECT_EQ(fm.row(9).substr(39, 33), "<F9>  to reset to starting values");

  EXPECT_EQ(fm.row(12).substr(1, 27), "\xDA\xC4" "Explanation of parameter\xC4");
  EXPECT_EQ(fm.row(23).substr(1, 2), "\xC0\xC4");
  EXPECT_EQ(e.help_heading(), "HIGHKERNEL  ");
  EXPECT_EQ(fm.row(16).substr(3, 57), "  NO  (default)  Load the entire ZORAK kernel below 640K.");
  EXPECT_TRUE(fm.m.screen.cursor_start & plat::cursor_hidden_bit);
}

TEST(Editor, TitleOfAKernelWithoutVirtualMemory) {
  EditorRun e(sample_block(false));
  e.keys(esc);
  EXPECT_EQ(e.fm.row(0).substr(0, 48), "\xDA\xC4ZORAK Parameter Setup for kernel C:\\ZORAK.EXE\xC4");
}

TEST(Editor, KeyScriptsSavedWithF10) {
  struct Case {
    const char* what;
    Block block;
    std::string keys;
    int row;
    int16_t value;
  } cases[] = {
      {"STARTKILO Right from 0", sample_block(true), times(4, down) + right, row_startkilo, 1024},
      {"STARTKILO Right twice", sample_block(true), times(4, down) + right + right, row_startkilo, 1280},
      {"STARTKILO Left from 1024", sample_block(true), times(4, down) + right + left, row_startkilo, 0},
      {"STARTKILO Right at 25600", block_with(off_start_bytes, 25600u * 1024, 4), times(4, down) + right,
       row_startkilo, 25600},
      {"STARTKILO Left at 0", sample_block(true), times(4, down) + left, row_startkilo, 0},
      {"KILOS Right from 0", sample_block(true), down + right, row_kilos, 256},
      {"KILOS 300 Left", block_with(off_amount_bytes, 300u * 1024, 4), down + left, row_kilos, 0},
      {"KILOS 300 Right", block_with(off_amount_bytes, 300u * 1024, 4), down + right, row_kilos, 512},
      {"HIGHKERNEL Left", sample_block(true), left, row_highkernel, 1},
      {"HIGHKERNEL Left Left", sample_block(true), left + left, row_highkernel, 0},
      {"HIGHKERNEL Right", sample_block(true), right, row_highkernel, 1},
      {"HIGHKERNEL Right Right", sample_block(true), right + right, row_highkernel, 0},
      {"HIGHKERNEL y moves to KILOS", sample_block(true), "y" + right, row_kilos, 256},
      {"HIGHKERNEL Y", sample_block(true), "Y", row_highkernel, 1},
      {"HIGHKERNEL N", sample_block(true), right + up + "N", row_highkernel, 0},
      {"digit on yes/no does nothing", sample_block(true), "5", row_highkernel, 0},
      {"Up on the first row", sample_block(true), up + right, row_highkernel, 1},
      {"Down on the last row", sample_block(true), times(5, down) + right, row_startkilo, 1024},
      {"Enter and Space move down", sample_block(true), enter + " 5", row_lowallocate, 5},
      {"typed digits", sample_block(true), times(2, down) + "42", row_lowallocate, 42},
      {"typing restarts on a new row", sample_block(true), times(3, down) + "7", row_lowreserve, 7},
      {"Backspace", sample_block(true), times(3, down) + backspace, row_lowreserve, 6},
      {"Backspace then digits", sample_block(true), times(3, down) + backspace + "5", row_lowreserve, 65},
      {"Backspace to 0 and on", sample_block(true), times(3, down) + times(3, backspace), row_lowreserve, 0},
      {"arrow after typing", sample_block(true), times(2, down) + "42" + right + "3", row_lowallocate, 3},
      {"PgDn selects the first line", sample_block(true), times(3, down) + pgdn + right, row_highkernel, 1},
      {"PgUp selects the first line", sample_block(true), times(3, down) + pgup + right, row_highkernel, 1},
      {"F9 restores", block_with(off_amount_bytes, 300u * 1024, 4),
       right + down + right + right + down + "77" + f9, row_kilos, 300},
  };
  for (const Case& c : cases) {
    EditorRun e(c.block);
    e.keys(c.keys + f10);
    ASSERT_EQ(e.rc, 0) << c.what;
    EXPECT_EQ(e.s.value[c.row], c.value) << c.what;
    EXPECT_FALSE(e.fm.m.screen.cursor_start & plat::cursor_hidden_bit) << c.what;
  }
}

TEST(Editor, F10StoresIntoTheBlockAndF9GoesBackToTheStart) {
  Block block = block_with(off_amount_bytes, 300u * 1024, 4);
  EditorRun e(block);
  e.keys("y" + right + times(2, down) + backspace + times(2, down) + right + f10);
  ASSERT_EQ(e.rc, 0);
  Block expected = block;
  expected[off_highkernel] = 1;
  plat::put_u32le(&expected[off_amount_bytes], 512 * 1024);
  plat::put_u16le(&expected[off_lowreserve], 6);
  plat::put_u32le(&expected[off_start_bytes], 1024 * 1024);
  EXPECT_EQ(e.s.block, expected);

  EditorRun reset(block);
  reset.keys("y" + right + times(2, down) + backspace + f9 + f10);
  ASSERT_EQ(reset.rc, 0);
  EXPECT_EQ(reset.s.block, block);
  EXPECT_EQ(reset.list_line(0), " HIGHKERNEL                 NO   ");
  EXPECT_EQ(reset.value_shown(1), "  300");
}

TEST(Editor, EscAndCtrlCLeaveWithoutStoring) {
  for (const std::string& key : {esc, ctrl_c}) {
    Block block = sample_block(true);
    EditorRun e(block);
    e.keys("y" + right + key);
    EXPECT_EQ(e.rc, 1);
    EXPECT_EQ(e.s.block, block);
    EXPECT_FALSE(e.fm.m.screen.cursor_start & plat::cursor_hidden_bit);
  }
}

TEST(Editor, TypingTowardsTheMaximumMovesOn) {
  EditorRun e;
  e.keys(times(2, down) + "500");
  EXPECT_EQ(e.s.value[row_lowallocate], 500);
  EXPECT_EQ(e.value_shown(2), "  500");
  EXPECT_FALSE(e.highlighted(2));
  EXPECT_TRUE(e.highlighted(3)); // 1000 / 500 < 10: LOWRESERVE selected
  EXPECT_EQ(e.help_heading(), "LOWRESERVE  ");

  EditorRun two_digits;
  two_digits.keys(times(2, down) + "50");
  EXPECT_TRUE(two_digits.highlighted(2)); // 1000 / 50 = 20: still on LOWALLOCATE
}

TEST(Editor, TypedValueAboveTheMaximumIsRefused) {
  EditorRun boxed;
  boxed.keys(times(2, down) + "1001");
  const std::string box_row = boxed.fm.row(11).substr(21, 38);
  EXPECT_EQ(boxed.fm.row(10).substr(21, 8), "\xDA\xC4" "Error\xC4");
  EXPECT_EQ(box_row, "\xB3 Maximum value is 1000: try again   \xB3");

  EditorRun e;
  e.keys(""); // the screen under the box
  const std::string before = e.fm.row(11);
  EditorRun after;
  after.keys(times(2, down) + "1001" + "x");
  EXPECT_EQ(after.s.value[row_lowallocate], 0);
  EXPECT_EQ(after.value_shown(2), "    0");
  EXPECT_EQ(after.fm.row(11), before); // the box is gone
  EXPECT_TRUE(after.highlighted(2));
}

TEST(Editor, KeysWithoutMeaningShowTheRowsHint) {
  struct Case {
    std::string keys;
    std::string hint;
  } cases[] = {
      {down + "7", "Use the arrow keys"},
      {times(4, down) + "1", "Use the arrow keys"},
      {times(2, down) + "x", "Use the digits 0 through 9, or the arrow keys"},
      {times(3, down) + "y", "Use the digits 0 through 9, or the arrow keys"},
      {"x", "Type \"y\", \"n\", or use the arrow keys"},
      {"\x1b[H", "Type \"y\", \"n\", or use the arrow keys"}, // Home
  };
  for (const Case& c : cases) {
    EditorRun e(block_with(off_amount_bytes, 1024u * 1024, 4));
    e.keys(c.keys);
    int cols = static_cast<int>(c.hint.size()) + 6;
    int left_col = 40 - cols / 2;
    EXPECT_EQ(e.fm.row(11).substr(left_col, cols),
              "\xB3 " + c.hint + std::string(cols - 3 - c.hint.size(), ' ') + "\xB3") << c.hint;
    EXPECT_EQ(e.fm.row(10).substr(left_col, 7), "\xDA\xC4" "Error") << c.hint;
    EXPECT_EQ(e.s.value[row_kilos], 1024) << c.hint;
    EXPECT_EQ(e.s.value[row_startkilo], 0) << c.hint;
  }
}

} // namespace
} // namespace kernelsetup
