#include "translator/shell/ui/mouse_pointer.h"

#include "platform/mouse.h"

namespace translator {
namespace {

// The driver counts shows and hides; the pointer is kept to one level so that one hide
// always hides it.
bool pointer_shown = false;
bool present = false; // a mouse driver answered at start-up
int last_row = 0, last_col = 0;

} // namespace

bool mouse_present() { return present; }

void mouse_init(bool monochrome) {
  int buttons = 0;
  present = plat::mouse_reset(buttons) == -1;
  pointer_shown = false;
  if (!present) return;
  plat::mouse_set_x_range(0, 639);
  plat::mouse_set_y_range(0, 199);
  if (monochrome) {
    plat::mouse_set_text_cursor(0, 0x0000, 0x0F18);
  } else {
    plat::mouse_set_text_cursor(0, 0xFFFF, 0x7700);
  }
  mouse_place(24, 79);
}

void mouse_pointer_show() {
  if (!present || pointer_shown) return;
  plat::mouse_show();
  pointer_shown = true;
}

void mouse_pointer_hide() {
  if (!present || !pointer_shown) return;
  plat::mouse_hide();
  pointer_shown = false;
}

int mouse_poll(int& row, int& col) {
  row = col = 0;
  if (!present) return 0;
  int buttons = 0, x = 0, y = 0;
  plat::mouse_read(buttons, x, y);
  row = y / 8;
  col = x / 8;
  int flags = 0;
  if (buttons & 1) flags |= mouse_left_down;
  if (buttons & 2) flags |= mouse_right_down;
  if (row != last_row || col != last_col) flags |= mouse_moved;
  last_row = row;
  last_col = col;
  return flags;
}

void mouse_place(int row, int col) {
  if (!present) return;
  plat::mouse_move(col * 8, row * 8);
  // The next poll tells a motion from where the pointer was put.
  last_row = row;
  last_col = col;
}

} // namespace translator
