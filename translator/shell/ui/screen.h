// The text screen of the translator: 25 rows (0..24) by 80 columns (0..79). Row 0 holds the
// title or help line, rows 1 and 2 the menu bar, prompts and progress, row 3 messages and
// questions, rows 4 to 24 forms, boxes and lists. Text is written cell by cell: control
// characters show as glyphs and nothing continues onto the next row.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace translator {

constexpr int default_normal_attr = 0x07;    // light grey on black
constexpr int default_highlight_attr = 0x70; // black on light grey
constexpr int status_row = 3;

// Shared screen state.
extern int16_t normal_attr;     // attribute of ordinary text
extern int16_t highlight_attr;  // highlighted text, title and message rows
extern int16_t cursor_start;    // start line of the visible cursor (6 colour, 12 monochrome)
extern int16_t cursor_end;      // end line of the visible cursor (7 colour, 13 monochrome)

/// The two attributes a colour display may use instead of the defaults.
struct ScreenColours {
  int16_t normal;
  int16_t highlight;
};
/// Where screen_init takes the colours of a colour display from; none keeps the defaults.
using ColourSource = std::optional<ScreenColours> (*)();

/// Writes text at (row, col) in an attribute, cut at column 79.
void write_at(int row, int col, std::string_view text, int attr);
/// Writes text at (row, col) in an attribute and clears the rest of the row in normal_attr.
void write_clear(int row, int col, std::string_view text, int attr);
/// Clears a row from a column to column 79 in an attribute.
void clear_row(int row, int col, int attr);
/// Clears the rest of the row from (row, col) and all rows below in normal_attr, then puts the
/// cursor at (row, col).
void clear_from(int row, int col);
/// Writes text centred on columns 0..79 (start column (79 - length) / 2, at least 0).
void write_centred(int row, std::string_view text, int attr);
/// Row 3 in highlight_attr: cleared, then the text from column (80 - length) / 2 - 1.
/// Empty text changes nothing (as for the two below).
void status_centred(std::string_view text);
/// Row 3 in highlight_attr: the text at column 0, the rest of the row cleared.
void status_left(std::string_view text);
/// Row 3 in highlight_attr: cleared, then the text ending at column 79.
void status_right(std::string_view text);
/// Double-line box with corners at (top, left) and (bottom, right); the inside is left as is.
void draw_box(int top, int left, int bottom, int right, int attr);

/// Puts the cursor at (row, col).
void cursor_move(int row, int col);
/// Hides the cursor.
void cursor_hide();
/// Shows the cursor with the given start line and cursor_end as end line.
void cursor_show(int start_line);
/// Shows the cursor with its normal lines (cursor_start, cursor_end).
void cursor_show_normal();

/// Start-up of the screen: video mode and cursor lines for the display, on colour displays the
/// colours `colours` gives (when it gives any), screen cleared, mouse set up and its pointer
/// shown.
void screen_init(ColourSource colours = nullptr);
/// Restores default attributes and a visible cursor, clears the screen and ends the program;
/// a non-empty `error_line` is written on standard error once the terminal is restored.
[[noreturn]] void screen_shutdown(int exit_code, const std::string& error_line = "");

} // namespace translator
