// The mouse as the translator uses it: text rows and columns over the driver's 640 x 200
// virtual screen (one cell = 8 x 8).
#pragma once

namespace translator {

// Flags of mouse_poll.
constexpr int mouse_right_down = 2;
constexpr int mouse_left_down = 4;
constexpr int mouse_moved = 128;

/// True when a mouse driver answered mouse_init.
bool mouse_present();
/// Resets the driver and finds out whether a mouse is present; with a mouse: full ranges, the text pointer for
/// the display (monochrome or colour), placed at row 24, column 79 and hidden.
void mouse_init(bool monochrome);
/// Shows the pointer (when a mouse is present and the pointer is hidden).
void mouse_pointer_show();
/// Hides the pointer (when a mouse is present and the pointer is shown).
void mouse_pointer_hide();
/// Text position of the pointer and the flags mouse_left_down, mouse_right_down and
/// mouse_moved (the cell changed since the previous poll); 0 and row = col = 0 without a mouse.
int mouse_poll(int& row, int& col);
/// Moves the pointer to a text position.
void mouse_place(int row, int col);

} // namespace translator
