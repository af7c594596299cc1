// Services 4 to 8: the mouse driver in text cells of 8 x 8 pixels on its 640 x 200 screen.
#include "helpermodule/ioaux.h"
#include "helpermodule/services.h"

#include "platform/mouse.h"

namespace ioaux {

namespace {

constexpr int cell_pixels = 8;
constexpr int character_cursor_style = 7;

} // namespace

void mouse_hide_cursor() { plat::mouse_hide(); }

void mouse_show_cursor() { plat::mouse_show(); }

int mouse_init(int style) {
  int buttons = 0;
  if (plat::mouse_reset(buttons) != -1) return 0;
  plat::mouse_set_x_range(0, 639);
  plat::mouse_set_y_range(0, 199);
  if (style == character_cursor_style) {
    plat::mouse_set_text_cursor(0, 0x0000, 0x0F18); // an arrow character, bright
  } else {
    plat::mouse_set_text_cursor(0, 0xFFFF, 0x7700); // the cell's colours inverted
  }
  plat::mouse_move(79 * cell_pixels, 24 * cell_pixels);
  plat::mouse_hide();
  return 1;
}

void mouse_set_position(int column, int row) {
  plat::mouse_move(column * cell_pixels, row * cell_pixels);
}

MouseCells mouse_read_cells(int column, int row) {
  int buttons = 0, x = 0, y = 0;
  plat::mouse_read(buttons, x, y);
  MouseCells cells;
  if (buttons & 1) cells.status |= mouse_status_left;
  if (buttons & 2) cells.status |= mouse_status_right;
  cells.column = x / cell_pixels;
  cells.row = y / cell_pixels;
  if (cells.column != column || cells.row != row) cells.status |= mouse_status_moved;
  return cells;
}

} // namespace ioaux
