#include "kernelsetup/text_window.h"

#include "platform/keyboard.h"
#include "platform/video.h"

namespace kernelsetup {

namespace {

constexpr uint8_t box_horizontal = 0xC4;
constexpr uint8_t box_vertical = 0xB3;
constexpr uint8_t box_top_left = 0xDA;
constexpr uint8_t box_top_right = 0xBF;
constexpr uint8_t box_bottom_left = 0xC0;
constexpr uint8_t box_bottom_right = 0xD9;

bool on_screen(int row, int col) {
  return row >= 0 && row < plat::screen_rows && col >= 0 && col < plat::screen_cols;
}

void put_cell(int row, int col, uint8_t ch, uint8_t attr, int count = 1) {
  if (!on_screen(row, col) || count <= 0) return;
  if (col + count > plat::screen_cols) count = plat::screen_cols - col;
  plat::video_set_cursor(row, col);
  plat::video_write_cell(ch, attr, count);
}

} // namespace

void window_open(const Window& w) {
  if (w.rows < 2 || w.cols < 2) return;
  int bottom = w.top + w.rows - 1;
  int right = w.left + w.cols - 1;
  put_cell(w.top, w.left, box_top_left, w.attr);
  put_cell(w.top, w.left + 1, box_horizontal, w.attr, w.cols - 2);
  put_cell(w.top, right, box_top_right, w.attr);
  for (int r = w.top + 1; r < bottom; ++r) {
    put_cell(r, w.left, box_vertical, w.attr);
    put_cell(r, w.left + 1, ' ', w.attr, w.cols - 2);
    put_cell(r, right, box_vertical, w.attr);
  }
  put_cell(bottom, w.left, box_bottom_left, w.attr);
  put_cell(bottom, w.left + 1, box_horizontal, w.attr, w.cols - 2);
  put_cell(bottom, right, box_bottom_right, w.attr);
  // The title keeps the border's last horizontal character and corner visible.
  for (size_t i = 0; i < w.title.size() && static_cast<int>(i) + 2 < w.cols - 2; ++i)
    put_cell(w.top, w.left + 2 + static_cast<int>(i), static_cast<uint8_t>(w.title[i]), w.attr);
}

void window_text(const Window& w, int row, int col, const std::string& text, uint8_t attr) {
  if (row < 0 || row >= w.rows - 2) return;
  for (size_t i = 0; i < text.size(); ++i) {
    int c = col + static_cast<int>(i);
    if (c >= w.cols - 2) break;
    if (c >= 0) put_cell(w.top + 1 + row, w.left + 1 + c, static_cast<uint8_t>(text[i]), attr);
  }
}

void window_clear_row(const Window& w, int row, uint8_t attr) {
  if (row >= 0 && row < w.rows - 2) put_cell(w.top + 1 + row, w.left + 1, ' ', attr, w.cols - 2);
}

std::vector<plat::Cell> window_save(const Window& w) {
  std::vector<plat::Cell> cells;
  for (int r = w.top; r < w.top + w.rows; ++r)
    for (int c = w.left; c < w.left + w.cols; ++c)
      cells.push_back(on_screen(r, c) ? plat::video_read_cell(r, c) : plat::Cell{});
  return cells;
}

void window_restore(const Window& w, const std::vector<plat::Cell>& cells) {
  size_t i = 0;
  for (int r = w.top; r < w.top + w.rows; ++r)
    for (int c = w.left; c < w.left + w.cols && i < cells.size(); ++c, ++i)
      put_cell(r, c, cells[i].ch, cells[i].attr);
}

void cursor_hide() {
  int start = 0, end = 0;
  plat::video_get_cursor_shape(start, end);
  plat::video_set_cursor_shape(start | plat::cursor_hidden_bit, end);
}

void cursor_show() {
  int start = 0, end = 0;
  plat::video_get_cursor_shape(start, end);
  plat::video_set_cursor_shape(start & ~plat::cursor_hidden_bit, end);
}

void screen_clear() {
  plat::video_scroll_up(0, 0x07, 0, 0, plat::screen_rows - 1, plat::screen_cols - 1);
  plat::video_set_cursor(0, 0);
}

int key_wait() {
  int c = plat::kbd_read();
  if (c == 0) return key_extended + plat::kbd_read();
  return c;
}

} // namespace kernelsetup
