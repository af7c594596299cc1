/*
 * Implements the text screen as an array of character and attribute cells held by the installed
 * machine, so each call acts on the machine in place at that moment. Cells lie row after row, at
 * row * screen_cols + col. Coordinates from callers are clamped, clipped or rejected before they
 * index that array. Writing and scrolling leave the cursor alone; setting it or the mode moves it.
 */
#include "platform/video.h"

#include <algorithm>

namespace plat {

namespace {

// Does no range check; the scroll functions clip their window before they use it.
Cell& cell_at(ScreenState& s, int row, int col) { return s.cells[row * screen_cols + col]; }

// Cuts the window to the screen in place and returns false when nothing is left. Rows 20 to 30
// become 20 to 24, while a window starting at row 25 ends up with top 25 above bottom 24 and is
// refused.
bool clip(int& top, int& left, int& bottom, int& right) {
  top = std::max(top, 0);
  left = std::max(left, 0);
  bottom = std::min(bottom, screen_rows - 1);
  right = std::min(right, screen_cols - 1);
  return top <= bottom && left <= right;
}

// Code page 437 as Unicode, control codes shown as the PC shows their glyphs.
const char32_t cp437[256] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9, 0x2642,
    0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7, 0x25AC, 0x21A8,
    0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC, 0x0020, 0x0021, 0x0022, 0x0023,
    0x0024, 0x0025, 0x0026, 0x0027, 0x0028, 0x0029, 0x002A, 0x002B, 0x002C, 0x002D, 0x002E, 0x002F,
    0x0030, 0x0031, 0x0032, 0x0033, 0x0034, 0x0035, 0x0036, 0x0037, 0x0038, 0x0039, 0x003A, 0x003B,
    0x003C, 0x003D, 0x003E, 0x003F, 0x0040, 0x0041, 0x0042, 0x0043, 0x0044, 0x0045, 0x0046, 0x0047,
    0x0048, 0x0049, 0x004A, 0x004B, 0x004C, 0x004D, 0x004E, 0x004F, 0x0050, 0x0051, 0x0052, 0x0053,
    0x0054, 0x0055, 0x0056, 0x0057, 0x0058, 0x0059, 0x005A, 0x005B, 0x005C, 0x005D, 0x005E, 0x005F,
    0x0060, 0x0061, 0x0062, 0x0063, 0x0064, 0x0065, 0x0066, 0x0067, 0x0068, 0x0069, 0x006A, 0x006B,
    0x006C, 0x006D, 0x006E, 0x006F, 0x0070, 0x0071, 0x0072, 0x0073, 0x0074, 0x0075, 0x0076, 0x0077,
    0x0078, 0x0079, 0x007A, 0x007B, 0x007C, 0x007D, 0x007E, 0x2302, 0x00C7, 0x00FC, 0x00E9, 0x00E2,
    0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2,
    0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566,
    0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580, 0x03B1, 0x00DF, 0x0393, 0x03C0,
    0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A,
    0x207F, 0x00B2, 0x25A0, 0x00A0,
};

// Three bytes are enough because every entry in cp437 is below 0x10000. For example, 0xE9 becomes
// C3 A9, and 0x2554 becomes E2 95 94.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

} // namespace

char32_t cp437_to_unicode(uint8_t ch) { return cp437[ch]; }

void video_set_cursor(int row, int col) {
  ScreenState& s = machine().screen;
  // Out-of-range positions move to the nearest edge, so (30, -1) becomes (24, 0). video_write_cell
  // relies on this for a valid starting index.
  s.cursor_row = std::clamp(row, 0, screen_rows - 1);
  s.cursor_col = std::clamp(col, 0, screen_cols - 1);
}

void video_get_cursor(int& row, int& col) {
  const ScreenState& s = machine().screen;
  row = s.cursor_row;
  col = s.cursor_col;
}

void video_set_cursor_shape(int start, int end) {
  ScreenState& s = machine().screen;
  // The start keeps six bits and the end five, so 0x20 survives in the start but is dropped from
  // the end.
  s.cursor_start = start & 0x3F;
  s.cursor_end = end & 0x1F;
}

void video_get_cursor_shape(int& start, int& end) {
  const ScreenState& s = machine().screen;
  start = s.cursor_start;
  end = s.cursor_end;
}

void video_write_cell(uint8_t ch, uint8_t attr, int count) {
  ScreenState& s = machine().screen;
  int pos = s.cursor_row * screen_cols + s.cursor_col;
  // The linear index carries the run into the next row without extra work. A count of zero or less
  // writes nothing.
  for (int i = 0; i < count && pos < screen_rows * screen_cols; ++i, ++pos) s.cells[pos] = Cell{ch, attr};
}

Cell video_read_cell(int row, int col) {
  // A position off the screen yields a default cell instead of reading outside the array.
  if (row < 0 || row >= screen_rows || col < 0 || col >= screen_cols) return Cell{};
  return machine().screen.cells[row * screen_cols + col];
}

void video_scroll_up(int lines, uint8_t attr, int top, int left, int bottom, int right) {
  if (!clip(top, left, bottom, right)) return;
  ScreenState& s = machine().screen;
  int height = bottom - top + 1;
  // The height is that of the clipped window. With lines equal to height no source row lies inside
  // the window, so all of it is blanked.
  if (lines <= 0 || lines > height) lines = height;
  // Going from the top down reads each source row before it is overwritten. For rows 2 to 6 and 3
  // lines, rows 2 and 3 take the contents of 5 and 6, and rows 4 to 6 become blank.
  for (int r = top; r <= bottom; ++r)
    for (int c = left; c <= right; ++c)
      cell_at(s, r, c) = r + lines <= bottom ? cell_at(s, r + lines, c) : Cell{' ', attr};
}

void video_scroll_down(int lines, uint8_t attr, int top, int left, int bottom, int right) {
  if (!clip(top, left, bottom, right)) return;
  ScreenState& s = machine().screen;
  int height = bottom - top + 1;
  if (lines <= 0 || lines > height) lines = height;
  // Runs from the bottom up, the reverse of scrolling up. Going downwards with 1 line would copy
  // the top row's old contents over every row below it.
  for (int r = bottom; r >= top; --r)
    for (int c = left; c <= right; ++c)
      cell_at(s, r, c) = r - lines >= top ? cell_at(s, r - lines, c) : Cell{' ', attr};
}

int video_get_mode() { return machine().screen.video_mode; }

void video_set_mode(int mode) {
  ScreenState& s = machine().screen;
  s.video_mode = mode;
  // Setting a mode clears the screen and homes the cursor even if the mode is unchanged; the
  // cursor shape stays.
  s.cells.fill(Cell{});
  s.cursor_row = s.cursor_col = 0;
}

uint16_t equipment_word() { return machine().screen.equipment_word; }

std::string video_dump_utf8() {
  std::string out;
  const ScreenState& s = machine().screen;
  for (int r = 0; r < screen_rows; ++r) {
    // Control codes come out as glyphs, so a cell holding 0x0A cannot break a row; the newlines
    // come only from the line below.
    for (int c = 0; c < screen_cols; ++c) append_utf8(out, cp437[s.cells[r * screen_cols + c].ch]);
    out.push_back('\n');
  }
  return out;
}

} // namespace plat
