// The single-line editor behind every typed input of the translator: overwrite and insert
// modes, cursor keys, optional character filters, and a framed window that scrolls
// horizontally over texts longer than the space on the row.
#pragma once

#include <string>

namespace translator {

// Mode bits of edit_line.
constexpr int edit_end_when_full = 1;     // end with 1 as soon as the cursor passes the last position
constexpr int edit_special_keys = 2;      // F1, F2, Up, Down, PgUp, PgDn, Ctrl-Home, Ctrl-End end it
constexpr int edit_highlight = 4;         // the field in highlight_attr (else normal_attr)
constexpr int edit_initial_draw = 8;      // draw the field once before the first key
constexpr int edit_numeric_text = 32;     // only digits and ".-+)( /\*#"
constexpr int edit_signed_digits = 128;   // only digits, "-" and "+"
constexpr int edit_date = 256;            // digits only, "/" put in after the 2nd and 5th character
constexpr int edit_upper_case = 1024;     // lower-case letters are stored upper case
constexpr int edit_slash_ends = 2048;     // "/" typed at the start of the field ends with 47
constexpr int edit_question_mark = 4096;  // with edit_signed_digits: "?" is allowed too

// Results of edit_line besides the key codes of the special keys.
constexpr int edit_cancelled = -1;        // Esc (or a maximum length of 0)
constexpr int edit_enter_at_start = 0;    // Enter (or a click) with the cursor at the start
constexpr int edit_enter = 1;             // Enter (or a click) elsewhere; also a full field
constexpr int edit_slash = '/';           // "/" at the start under edit_slash_ends

/// Edits `text` (at most `max_length` characters) on `row`. A negative `display_width` puts
/// the field at `column`, `max_length` columns wide; otherwise the field is framed: "<" at
/// column + 1, the text from column + 2 over display_width - 2 columns, ">" at column +
/// display_width. `cursor` is the starting text position and receives the final one. Returns
/// edit_cancelled, edit_enter_at_start, edit_enter, the key code of a special key (with
/// edit_special_keys) or edit_slash. Starts in overwrite mode; the cursor is hidden on return.
int edit_line(int row, int column, std::string& text, int max_length, int display_width, int mode, int& cursor);
/// Draws the field as edit_line with the same arguments shows it before the first key.
void draw_line(int row, int column, const std::string& text, int max_length, int display_width, int mode, int cursor);

} // namespace translator
