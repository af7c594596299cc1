// The terminal backend's drawing logic, kept apart from the host terminal so it can be run and
// checked without one: a frame (the screen model with the mouse pointer laid over it, and the
// cursor) is turned into the xterm byte string that brings the terminal from what it shows now
// to that frame.
#pragma once

#include <array>
#include <string>

#include "platform/machine.h"

namespace plat {

enum class CursorLook { hidden, underline, block };

// What one draw wants the terminal to show.
struct TerminalFrame {
  std::array<Cell, screen_rows * screen_cols> cells{};
  int cursor_row = 0;
  int cursor_col = 0;
  CursorLook cursor = CursorLook::hidden;
  bool motion_reports = false; // every pointer motion is reported
};

// What the terminal shows, as far as the bytes sent so far made it.
struct TerminalShown {
  bool valid = false;  // false: the contents are unknown; the next render repaints every cell
  std::array<Cell, screen_rows * screen_cols> cells{};
  int rows = 0, cols = 0;              // terminal size the cells were drawn for
  int attr = -1;                       // attribute the terminal's SGR state stands for (-1 unknown)
  int cursor_row = -1, cursor_col = -1; // where the terminal's cursor is (-1 unknown)
  int cursor_visible = -1;             // 1 shown, 0 hidden, -1 unknown
  int cursor_shape = -1;               // cursor style last selected (-1 none yet)
  int motion_reports = -1;             // 1 every motion reported, 0 only with buttons, -1 unknown
  bool size_notice = false;            // the terminal shows the too-small notice, not the cells
};

// How colours are selected: the eight ANSI colours with bold for the bright foregrounds (the
// Linux console, whose palette is the PC's), the 256-colour palette, or red-green-blue values.
enum class ColourCodes { ansi8, palette256, truecolour };

// What the terminal understands.
struct TerminalCaps {
  ColourCodes colours = ColourCodes::palette256;
  bool cursor_styles = true; // the cursor's shape can be chosen (not on the Linux console)
};

/// True when a terminal of `rows` x `cols` cannot show the 80 x 25 screen.
bool terminal_too_small(int rows, int cols);
/// The frame for a screen and mouse: the cells, the mouse text pointer laid over its cell when
/// shown, and the cursor's position and look from its shape.
TerminalFrame terminal_compose(const ScreenState& screen, const MouseState& mouse);
/// Appends to `out` the bytes that turn what `shown` describes into `frame` on a terminal of
/// `rows` x `cols`, and records the result in `shown`. A terminal smaller than 80 x 25 gets a
/// one-line notice of the size needed instead of the cells.
void terminal_render(TerminalShown& shown, const TerminalFrame& frame, int rows, int cols,
                     const TerminalCaps& caps, std::string& out);

} // namespace plat
