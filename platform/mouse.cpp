/*
 * Answers mouse driver calls from the current machine's MouseState. With no mouse present, the
 * driver calls leave the pointer state alone and mouse_read gives zeros. Moves and range changes
 * end in clamp_position, which keeps the pointer inside the ranges.
 */
#include "platform/mouse.h"

#include <algorithm>

#include "platform/machine.h"

namespace plat {

namespace {

// std::clamp needs min <= max, which the range setters ensure by sorting their arguments.
void clamp_position(MouseState& ms) {
  ms.x = std::clamp(ms.x, ms.min_x, ms.max_x);
  ms.y = std::clamp(ms.y, ms.min_y, ms.max_y);
}

} // namespace

int mouse_reset(int& button_count) {
  MouseState& ms = machine().mouse;
  ++ms.reset_count;
  if (!ms.present) {
    button_count = 0;
    return 0;
  }
  // These three outlive the reset; everything else, motion_reports included, returns to its
  // default.
  int buttons = ms.buttons;
  bool present = ms.present;
  int resets = ms.reset_count;
  ms = MouseState{};
  ms.present = present;
  ms.buttons = buttons;
  ms.reset_count = resets;
  ms.x = 320;
  ms.y = 100;
  button_count = 2;
  return -1;
}

void mouse_show() {
  MouseState& ms = machine().mouse;
  // The level stops at 0, but hides add up: after two hides from 0 it is -2 and takes two shows.
  if (ms.present && ms.show_level < 0) ++ms.show_level;
}

void mouse_hide() {
  MouseState& ms = machine().mouse;
  if (ms.present) --ms.show_level;
}

void mouse_read(int& buttons, int& x, int& y) {
  MouseState& ms = machine().mouse;
  if (!ms.present) {
    buttons = x = y = 0;
    return;
  }
  buttons = ms.buttons;
  x = ms.x;
  y = ms.y;
}

void mouse_move(int x, int y) {
  MouseState& ms = machine().mouse;
  if (!ms.present) return;
  ms.x = x;
  ms.y = y;
  clamp_position(ms);
}

void mouse_set_x_range(int min_x, int max_x) {
  MouseState& ms = machine().mouse;
  if (!ms.present) return;
  // Swapped bounds are accepted: (600, 100) gives 100..600, and a pointer at 50 moves to 100.
  ms.min_x = std::min(min_x, max_x);
  ms.max_x = std::max(min_x, max_x);
  clamp_position(ms);
}

void mouse_set_y_range(int min_y, int max_y) {
  MouseState& ms = machine().mouse;
  if (!ms.present) return;
  ms.min_y = std::min(min_y, max_y);
  ms.max_y = std::max(min_y, max_y);
  clamp_position(ms);
}

void mouse_set_text_cursor(int type, uint16_t screen_mask, uint16_t cursor_mask) {
  MouseState& ms = machine().mouse;
  if (!ms.present) return;
  ms.cursor_type = type;
  ms.screen_mask = screen_mask;
  ms.cursor_mask = cursor_mask;
}

bool mouse_motion_reports(bool on) {
  MouseState& ms = machine().mouse;
  // The former setting lets a caller put it back afterwards.
  const bool before = ms.motion_reports;
  ms.motion_reports = on;
  return before;
}

void mouse_script_present(bool present) { machine().mouse.present = present; }

void mouse_script_state(int x, int y, int buttons) {
  MouseState& ms = machine().mouse;
  ms.x = x;
  ms.y = y;
  ms.buttons = buttons;
  // Scripted positions obey the ranges too: with the defaults, x = 700 becomes 639.
  clamp_position(ms);
}

} // namespace plat
