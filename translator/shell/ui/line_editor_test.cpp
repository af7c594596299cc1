#include "translator/shell/ui/line_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/mouse.h"
#include "platform/testing/fake_machine.h"
#include "platform/video.h"
#include "translator/shell/ui/keys.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

// Terminal bytes of the keys used below.
const std::string home = "\x1b[H", end = "\x1b[F", left = "\x1b[D", right = "\x1b[C", ins = "\x1b[2~",
                  del = "\x1b[3~", f1 = "\x1bOP", up = "\x1b[A", backspace = "\x7f", ctrl_x = "\x18";

class LineEditor : public ::testing::Test {
protected:
  FakeMachine fm;
  std::string screen_at_key; // screen and cursor when a key was wanted after the scripted ones
  int cursor_shape_at_key = -1;
  int cursor_col_at_key = -1;

  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    cursor_start = 6;
    cursor_end = 7;
    silent_bell = 0;
    mouse_init(false);
    fm.m.on_input_end = [this] {
      screen_at_key = fm.screen();
      int end_line = 0, row = 0;
      plat::video_get_cursor_shape(cursor_shape_at_key, end_line);
      plat::video_get_cursor(row, cursor_col_at_key);
      throw InputEnded{};
    };
  }
  // Edits `text` on row 5, field at column 10 (framed 20 wide unless `width` says otherwise).
  int edit(const std::string& keys, std::string& text, int max_length, int mode, int& cursor, int width = 20) {
    fm.type(keys);
    return edit_line(5, 10, text, max_length, width, mode, cursor);
  }
  std::string row_at_key(int row) const {
    size_t start = 0;
    for (int r = 0; r < row; ++r) start = screen_at_key.find('\n', start) + 1;
    return screen_at_key.substr(start, screen_at_key.find('\n', start) - start);
  }
};

TEST_F(LineEditor, KeysChangeTheTextAndTheCursor) {
  const struct {
    const char* text;
    int cursor;
    std::string keys;
    const char* result_text;
    int result_cursor;
    int result;
  } cases[] = {
      {"C:\\DRAW\\PART7", 8, "NEW\r", "C:\\DRAW\\NEW", 11, edit_enter},      // the first key cuts at the cursor
      {"C:\\DRAW\\PART7", 8, end + "B\r", "C:\\DRAW\\PART7B", 14, edit_enter}, // End first: typing appends
      {"PART7", 0, right + "X\r", "PXRT7", 2, edit_enter},                  // overwrite after another key
      {"PART7", 0, right + ins + "X\r", "PXART7", 2, edit_enter},           // Ins: insert mode
      {"PART7", 0, right + ins + ins + "X\r", "PXRT7", 2, edit_enter},      // Ins again: overwrite
      {"PART7", 3, backspace + "\r", "PAT7", 2, edit_enter},
      {"PART7", 0, backspace + "\r", "ART7", 0, edit_enter_at_start}, // at the start: the first goes
      {"PART7", 1, del + del + "\r", "PT7", 1, edit_enter},
      {"PART7", 2, ctrl_x + "\r", "PA", 2, edit_enter},
      {"PART7", 2, home + "\r", "PART7", 0, edit_enter_at_start},
      {"PART7", 2, left + left + left + right + "\r", "PART7", 1, edit_enter},
      {"PART7", 5, right + "\r", "PART7", 5, edit_enter}, // Right stops at the end
      {"PART7", 2, "X\x1b", "PAX", 3, edit_cancelled},
      {"PART7", 9, "\r", "PART7", 5, edit_enter},         // a cursor beyond the text is cut to it
      {"PART7", 2, std::string("\tZ\r"), "PAZT7", 3, edit_enter}, // any other key counts as a first key
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    int cursor = c.cursor;
    EXPECT_EQ(edit(c.keys, text, 20, 0, cursor), c.result) << c.text << " " << c.keys;
    EXPECT_EQ(text, c.result_text) << c.text << " " << c.keys;
    EXPECT_EQ(cursor, c.result_cursor) << c.text << " " << c.keys;
  }
}

TEST_F(LineEditor, SpecialKeysEndItOnlyWithModeBit2) {
  for (const auto& [keys, code] : {std::pair{f1, key_f1}, {std::string("\x1bOQ"), key_f1 + 1}, {up, key_up},
                                   {std::string("\x1b[B"), key_down}, {std::string("\x1b[5~"), key_pgup},
                                   {std::string("\x1b[6~"), key_pgdn}, {std::string("\x1b[1;5H"), key_ctrl_home},
                                   {std::string("\x1b[1;5F"), key_ctrl_end}}) {
    std::string text = "AB";
    int cursor = 1;
    EXPECT_EQ(edit(keys, text, 10, edit_special_keys, cursor), code) << code;
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(edit(keys + "Q\r", text, 10, 0, cursor), edit_enter) << code; // ignored, then Q overwrites
    EXPECT_EQ(text, "AQ") << code;
  }
}

TEST_F(LineEditor, CharacterFilters) {
  const struct {
    int mode;
    const char* typed;
    const char* stored;
  } cases[] = {
      {edit_signed_digits, "1a-+?.2", "1-+2"},
      {edit_signed_digits | edit_question_mark, "1?x", "1?"},
      {edit_numeric_text, "a1.-+)( /\\*#b,", "1.-+)( /\\*#"},
      {edit_upper_case, "abZ9", "ABZ9"},
      {edit_date, "1231x89", "12/31/89"},
      {edit_date, "12/3", "12/3"}, // the typed "/" is refused; the automatic one stays
  };
  for (const auto& c : cases) {
    std::string text;
    int cursor = 0;
    EXPECT_EQ(edit(std::string(c.typed) + "\r", text, 20, c.mode, cursor), edit_enter) << c.typed;
    EXPECT_EQ(text, c.stored) << c.typed;
  }
  // A refused character does not count as the first key: the next digit still replaces.
  std::string text = "123";
  int cursor = 0;
  EXPECT_EQ(edit("x7\r", text, 20, edit_signed_digits, cursor), edit_enter);
  EXPECT_EQ(text, "7");
}

TEST_F(LineEditor, EndingModes) {
  std::string text;
  int cursor = 0;
  EXPECT_EQ(edit("ABC", text, 3, edit_end_when_full, cursor, -1), edit_enter); // no Enter needed
  EXPECT_EQ(text, "ABC");
  text = "12";
  cursor = 0;
  EXPECT_EQ(edit("/", text, 5, edit_slash_ends, cursor), edit_slash);
  EXPECT_EQ(text, "12");
  cursor = 1; // elsewhere "/" is an ordinary character
  EXPECT_EQ(edit(right + "/\r", text, 5, edit_slash_ends, cursor), edit_enter);
  EXPECT_EQ(text, "12/");
  text = "X";
  EXPECT_EQ(edit("", text, 0, 0, cursor), edit_cancelled); // a maximum length of 0: at once
}

TEST_F(LineEditor, NoRoomSoundsTheBellAndChangesNothing) {
  std::string text = "ABCD";
  int cursor = 4;
  const int bells = fm.m.bell_count;
  EXPECT_EQ(edit(end + "X\r", text, 4, 0, cursor), edit_enter); // behind the last position
  EXPECT_EQ(text, "ABCD");
  EXPECT_EQ(fm.m.bell_count - bells, 1);
  cursor = 1;
  EXPECT_EQ(edit(ins + "X\r", text, 4, 0, cursor), edit_enter); // insertion into a full text
  EXPECT_EQ(text, "ABCD");
  EXPECT_EQ(cursor, 1);
  EXPECT_EQ(fm.m.bell_count - bells, 2);
  cursor = 1;
  EXPECT_EQ(edit(right + "X\r", text, 4, 0, cursor), edit_enter); // overwriting needs no room
  EXPECT_EQ(text, "ABXD");
  EXPECT_EQ(fm.m.bell_count - bells, 2);
}

TEST_F(LineEditor, FramedWindowScrollsWithMarkers) {
  // 70 characters in a window of 40 (display width 42): the end is shown, "<" at the left edge.
  std::string text;
  for (int i = 0; i < 70; ++i) text += static_cast<char>('A' + i % 26);
  int cursor = 70;
  EXPECT_THROW(edit("", text, 80, edit_initial_draw, cursor, 42), InputEnded);
  const std::string shown = text.substr(31);
  EXPECT_EQ(row_at_key(5), std::string(11, ' ') + "<" + shown);
  EXPECT_EQ(cursor_col_at_key, 12 + 39); // the cursor after the end, in the window's last column
  // Home scrolls back: "<" becomes a blank and ">" marks the text beyond the window.
  EXPECT_THROW(edit(home, text, 80, edit_initial_draw, cursor, 42), InputEnded);
  EXPECT_EQ(row_at_key(5), std::string(12, ' ') + text.substr(0, 40) + ">");
  EXPECT_EQ(cursor_col_at_key, 12);
  // A short text leaves both marker columns blank and clears what was there before.
  std::string short_text = "AB";
  cursor = 0;
  EXPECT_THROW(edit("", short_text, 80, edit_initial_draw, cursor, 42), InputEnded);
  EXPECT_EQ(row_at_key(5), std::string(12, ' ') + "AB");
}

TEST_F(LineEditor, UnframedFieldAndAttributes) {
  std::string text = "ABCDEFG";
  int cursor = 0;
  EXPECT_THROW(edit("", text, 5, edit_initial_draw | edit_highlight, cursor, -1), InputEnded);
  EXPECT_EQ(text, "ABCDE"); // cut to the maximum, the cursor on the last character
  EXPECT_EQ(row_at_key(5), std::string(10, ' ') + "ABCDE");
  EXPECT_EQ(cursor_col_at_key, 14);
  EXPECT_EQ(fm.attr(5, 10), highlight_attr);
  EXPECT_EQ(fm.attr(5, 14), highlight_attr);
  EXPECT_EQ(fm.attr(5, 15), normal_attr);
  // Without mode bit 8 nothing is drawn before the first key.
  clear_from(0, 0);
  EXPECT_THROW(edit("", text, 5, 0, cursor, -1), InputEnded);
  EXPECT_EQ(row_at_key(5), "");
}

TEST_F(LineEditor, InsertModeShowsABlockCursorAndEveryCallStartsInOverwrite) {
  std::string text = "AB";
  int cursor = 0;
  EXPECT_THROW(edit("", text, 5, 0, cursor), InputEnded);
  EXPECT_EQ(cursor_shape_at_key, cursor_end - 1);
  EXPECT_THROW(edit(ins, text, 5, 0, cursor), InputEnded);
  EXPECT_EQ(cursor_shape_at_key, 0);
  EXPECT_THROW(edit(ins + ins, text, 5, 0, cursor), InputEnded);
  EXPECT_EQ(cursor_shape_at_key, cursor_end - 1);
  // On return the cursor is hidden.
  EXPECT_EQ(edit("\r", text, 5, 0, cursor), edit_enter_at_start);
  int start = 0, end_line = 0;
  plat::video_get_cursor_shape(start, end_line);
  EXPECT_NE(start & plat::cursor_hidden_bit, 0);
}

TEST_F(LineEditor, AnyKeySequenceKeepsTheTextWithinItsMaximum) {
  const std::string keys[] = {home, end, left, right, ins, del, backspace, ctrl_x, "a", "7", "/", "?", " ", "\t"};
  const int modes[] = {0, edit_date, edit_signed_digits | edit_question_mark, edit_numeric_text | edit_upper_case};
  unsigned seed = 12345;
  auto next = [&seed](unsigned n) {
    seed = seed * 1103515245u + 12345u;
    return (seed >> 16) % n;
  };
  for (int round = 0; round < 200; ++round) {
    const int max_length = 1 + static_cast<int>(next(12));
    const int width = round % 3 == 0 ? -1 : 3 + static_cast<int>(next(10));
    std::string text(next(16), 'x');
    int cursor = static_cast<int>(next(20));
    std::string typed;
    for (int k = 0; k < 40; ++k) typed += keys[next(std::size(keys))];
    const int mode = modes[round % 4];
    clear_from(0, 0);
    fm.type(typed + "\r");
    EXPECT_GE(edit_line(5, 10, text, max_length, width, mode, cursor), edit_enter_at_start) << round;
    EXPECT_LE(static_cast<int>(text.size()), max_length) << round;
    EXPECT_GE(cursor, 0) << round;
    EXPECT_LE(cursor, max_length) << round;
    // Nothing is drawn outside the field.
    const std::string row = fm.row(5);
    const int last = width < 0 ? 10 + max_length - 1 : 10 + width;
    EXPECT_EQ(row.find_first_not_of(' ', static_cast<size_t>(last + 1)), std::string::npos) << round << " " << row;
  }
}

TEST_F(LineEditor, AMouseButtonEndsItLikeEnter) {
  plat::mouse_script_present(true);
  mouse_init(false);
  ASSERT_TRUE(mouse_present());
  std::string text = "PART7";
  int cursor = 3;
  EXPECT_EQ(edit("\x1b[<0;5;5M\x1b[<0;5;5m", text, 10, 0, cursor), edit_enter);
  EXPECT_EQ(text, "PART7");
  cursor = 0;
  EXPECT_EQ(edit("\x1b[<2;5;5M\x1b[<2;5;5m", text, 10, 0, cursor), edit_enter_at_start);

  // A key typed while the button is held: the click ends this edit, the key goes to the next.
  cursor = 5;
  EXPECT_EQ(edit("\x1b[<0;5;5MB\x1b[<0;5;5m\r", text, 10, 0, cursor), edit_enter);
  EXPECT_EQ(text, "PART7");
  EXPECT_EQ(edit_line(5, 10, text, 10, 20, 0, cursor), edit_enter);
  EXPECT_EQ(text, "PART7B");
}

} // namespace
} // namespace translator
