// The text screen as the video BIOS offers it: 80 x 25 cells of character and attribute on
// page 0, the cursor and its shape, scrolling, the video mode and the equipment word.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace plat {

void video_set_cursor(int row, int col);
void video_get_cursor(int& row, int& col);
/// Cursor shape; a start line with cursor_hidden_bit set hides the cursor.
void video_set_cursor_shape(int start, int end);
void video_get_cursor_shape(int& start, int& end);
/// Writes `count` copies of a character with an attribute from the cursor on, without moving
/// the cursor (continuing on the next rows, stopping at the end of the screen).
void video_write_cell(uint8_t ch, uint8_t attr, int count);
/// Reads the cell at a position.
Cell video_read_cell(int row, int col);
/// Scrolls a window up by `lines` (0 = clear it), filling with blanks in `attr`.
void video_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right);
/// Scrolls a window down by `lines` (0 = clear it).
void video_scroll_down(int lines, uint8_t attr, int top, int left, int bottom, int right);
int video_get_mode();
void video_set_mode(int mode);
uint16_t equipment_word();

/// The screen as UTF-8 text, one line per row, trailing blanks kept.
std::string video_dump_utf8();

/// Unicode code point of a code page 437 character (the glyph shown for control codes too).
char32_t cp437_to_unicode(uint8_t ch);

} // namespace plat
