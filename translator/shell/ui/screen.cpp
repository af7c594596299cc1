/*
 * Draws text, boxes and blank areas through the platform's video calls and sets the cursor and the
 * colours. Text and box edges are clipped to the screen, and rows outside it are ignored. The
 * attribute and cursor variables are shared with the callers: screen_init sets them to suit the
 * adapter before it clears the screen, and screen_shutdown puts the default colours back before
 * its own clear.
 */
#include "translator/shell/ui/screen.h"

#include "platform/machine.h"
#include "platform/video.h"
#include "translator/shell/ui/mouse_pointer.h"

namespace translator {

int16_t normal_attr = default_normal_attr;
int16_t highlight_attr = default_highlight_attr;
int16_t cursor_start = 6;
int16_t cursor_end = 7;

namespace {

constexpr int last_row = plat::screen_rows - 1;
constexpr int last_col = plat::screen_cols - 1;

bool row_on_screen(int row) { return row >= 0 && row <= last_row; }

uint8_t attr_byte(int attr) { return static_cast<uint8_t>(attr); }

} // namespace

// Text does not wrap: "abc" at column 78 loses its "c", and at column -2 shows only the "c" in
// column 0. The cursor is moved to each cell written, so a caller that wants it elsewhere must
// place it afterwards.
void write_at(int row, int col, std::string_view text, int attr) {
  if (!row_on_screen(row)) return;
  for (size_t i = 0; i < text.size(); ++i) {
    const long c = col + static_cast<long>(i);
    if (c > last_col) break;
    if (c < 0) continue;
    plat::video_set_cursor(row, static_cast<int>(c));
    plat::video_write_cell(static_cast<uint8_t>(text[i]), attr_byte(attr), 1);
  }
}

void write_clear(int row, int col, std::string_view text, int attr) {
  write_at(row, col, text, attr);
  const long end = col + static_cast<long>(text.size());
  // The rest of the row takes normal_attr, whatever attribute the text has.
  if (end <= last_col) clear_row(row, static_cast<int>(end), normal_attr);
}

void clear_row(int row, int col, int attr) {
  if (!row_on_screen(row) || col > last_col) return;
  if (col < 0) col = 0;
  // Scrolling by 0 lines blanks the whole window, here the one row from `col` to its end, in the
  // given attribute.
  plat::video_scroll_up(0, attr_byte(attr), row, col, row, last_col);
}

void clear_from(int row, int col) {
  if (row < 0) row = 0;
  if (col < 0) col = 0;
  clear_row(row, col, normal_attr);
  // The rows below need a window of their own: one window from `col` down would leave the columns
  // to its left untouched.
  if (row < last_row) plat::video_scroll_up(0, attr_byte(normal_attr), row + 1, 0, last_row, last_col);
  cursor_move(row, col);
}

void write_centred(int row, std::string_view text, int attr) {
  // Ten characters start at column 34 here and in status_centred; eleven start at 34 here but at
  // 33 there. A text too long to centre starts at column 0 and loses its end.
  const long start = (last_col - static_cast<long>(text.size())) / 2;
  write_at(row, start > 0 ? static_cast<int>(start) : 0, text, attr);
}

void status_centred(std::string_view text) {
  // An empty text leaves the status row as it is, in the other status functions too.
  if (text.empty()) return;
  clear_row(status_row, 0, highlight_attr);
  const long start = (plat::screen_cols - static_cast<long>(text.size())) / 2 - 1;
  write_at(status_row, start > 0 ? static_cast<int>(start) : 0, text, highlight_attr);
}

void status_left(std::string_view text) {
  if (text.empty()) return;
  write_at(status_row, 0, text, highlight_attr);
  if (text.size() <= static_cast<size_t>(last_col)) {
    clear_row(status_row, static_cast<int>(text.size()), highlight_attr);
  }
}

void status_right(std::string_view text) {
  if (text.empty()) return;
  clear_row(status_row, 0, highlight_attr);
  const long start = plat::screen_cols - static_cast<long>(text.size());
  write_at(status_row, start > 0 ? static_cast<int>(start) : 0, text, highlight_attr);
}

void draw_box(int top, int left, int bottom, int right, int attr) {
  if (bottom <= top || right <= left) return;
  const uint8_t a = attr_byte(attr);
  auto cell = [a](int row, int col, uint8_t ch, int count) {
    if (!row_on_screen(row) || col < 0 || col > last_col || count <= 0) return;
    // A run past the right edge is shortened: with left 70 and right 90 the top edge starts at 71
    // and 19 cells become 9. A run that starts left of the screen is left out whole.
    if (col + count > last_col + 1) count = last_col + 1 - col;
    plat::video_set_cursor(row, col);
    plat::video_write_cell(ch, a, count);
  };
  cell(top, left, 0xC9, 1);
  cell(top, left + 1, 0xCD, right - left - 1);
  cell(top, right, 0xBB, 1);
  for (int row = top + 1; row < bottom; ++row) {
    cell(row, left, 0xBA, 1);
    cell(row, right, 0xBA, 1);
  }
  cell(bottom, left, 0xC8, 1);
  cell(bottom, left + 1, 0xCD, right - left - 1);
  cell(bottom, right, 0xBC, 1);
}

void cursor_move(int row, int col) { plat::video_set_cursor(row, col); }

void cursor_hide() { plat::video_set_cursor_shape(cursor_start | plat::cursor_hidden_bit, cursor_end); }

void cursor_show(int start_line) { plat::video_set_cursor_shape(start_line, cursor_end); }

void cursor_show_normal() { plat::video_set_cursor_shape(cursor_start, cursor_end); }

void screen_init(ColourSource colours) {
  // Bits 4 and 5 of the equipment word give the initial video mode; 3 is the monochrome
  // adapter.
  const bool monochrome = (plat::equipment_word() >> 4 & 3) == 3;
  // A word with 0x30 set gives 3 and selects mode 7 with its taller cursor; the colour source is
  // then not asked.
  if (monochrome) {
    plat::video_set_mode(7);
    cursor_start = 12;
    cursor_end = 13;
  } else {
    plat::video_set_mode(3);
    cursor_start = 6;
    cursor_end = 7;
    if (colours != nullptr) {
      // Without a choice the attributes stay as they were. They must be settled before clear_from
      // below, which fills the screen with normal_attr.
      if (const std::optional<ScreenColours> chosen = colours()) {
        normal_attr = chosen->normal;
        highlight_attr = chosen->highlight;
      }
    }
  }
  clear_from(0, 0);
  mouse_init(monochrome);
  mouse_pointer_show();
}

void screen_shutdown(int exit_code, const std::string& error_line) {
  normal_attr = default_normal_attr;
  highlight_attr = default_highlight_attr;
  mouse_pointer_hide();
  // Gives back the full cursor shape, as a prompt may have left the cursor hidden.
  cursor_show_normal();
  clear_from(0, 0);
  if (!error_line.empty()) plat::machine_exit_with_error(exit_code, error_line);
  plat::machine_exit(exit_code);
}

} // namespace translator
