// The mouse driver's functions on the 640 x 200 virtual screen (one text cell = 8 x 8).
#pragma once

#include <cstdint>

namespace plat {

/// Resets the driver: -1 (0xFFFF as unsigned) when a mouse is present, 0 otherwise.
/// Pointer hidden, ranges full, position at the centre.
int mouse_reset(int& button_count);
void mouse_show();
void mouse_hide();
/// Position in virtual pixels and buttons (bit 0 left, bit 1 right, bit 2 middle).
void mouse_read(int& buttons, int& x, int& y);
void mouse_move(int x, int y);
void mouse_set_x_range(int min_x, int max_x);
void mouse_set_y_range(int min_y, int max_y);
/// Text pointer: type 0 = software (cell & screen_mask) ^ cursor_mask.
void mouse_set_text_cursor(int type, uint16_t screen_mask, uint16_t cursor_mask);

/// Asks the terminal for a report of every pointer motion (on) or only of button presses,
/// releases and drags (off); returns the former setting. Hovering needs it on.
bool mouse_motion_reports(bool on);

/// Tests: a mouse becomes present (or absent).
void mouse_script_present(bool present);
/// Tests: the mouse is now at (x, y) with these buttons.
void mouse_script_state(int x, int y, int buttons);

} // namespace plat
