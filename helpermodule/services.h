// The module's services, called by the dispatcher with the arguments of a parameter block.
#pragma once

#include <cstdint>
#include <string_view>

namespace ioaux {

/// Service 0: a non-zero `install` saves the critical-error vector and points it at the
/// module's handler (which fails every critical error); zero puts the saved vector back.
void critical_error(int install);

/// Service 2: waits `duration` units of 0.1 ms (none when 0 or negative); the first call
/// calibrates the busy loop against the timer tick.
void delay(int duration);

/// Service 3: writes `text` cell by cell from (row, column) on with `attr`, within the row,
/// leaving the cursor on the last character written.
void write_string(uint8_t attr, std::string_view text, int column, int row);

/// Service 4: hides the mouse pointer.
void mouse_hide_cursor();
/// Service 5: shows the mouse pointer.
void mouse_show_cursor();
/// Service 6: resets the mouse and sets it up for text mode; 1 when a mouse answered, else 0.
int mouse_init(int style);
/// Service 7: puts the mouse on a text cell.
void mouse_set_position(int column, int row);

struct MouseCells {
  uint16_t status = 0; // mouse_status_* bits
  int column = 0;
  int row = 0;
};
/// Service 8: buttons and text cell of the mouse, with the moved bit set when the cell
/// differs from (column, row).
MouseCells mouse_read_cells(int column, int row);

} // namespace ioaux
