// Turns frames of the text screen into xterm byte strings: only cells that differ from what the
// terminal shows are sent, cursor moves are kept short, colours are the PC's 16 (attribute bit 7
// is blink, as after the video BIOS sets a text mode), characters are code page 437 glyphs in
// UTF-8.
#include "platform/terminal_render.h"

#include <algorithm>
#include <cstdint>

#include "platform/video.h"

namespace plat {
namespace {

// The PC's 16 colours as red, green, blue.
constexpr uint32_t pc_rgb[16] = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};
// The nearest colours of the 256-colour palette's cube and grey ramp (the first 16 entries are
// left alone: their look depends on the user's terminal theme).
constexpr int pc_256[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};

// A cursor move is shorter written as the cells it passes over when they are this few.
constexpr int max_pass_over = 3;

bool same(Cell a, Cell b) { return a.ch == b.ch && a.attr == b.attr; }

void append_number(std::string& out, int n) { out += std::to_string(n); }

// ANSI colour numbers run red, green, blue in bits 0 to 2; the PC's run blue, green, red.
int ansi_colour(int pc) { return ((pc & 1) << 2) | (pc & 2) | ((pc & 4) >> 2); }

void append_colour(std::string& out, int base, int colour, ColourCodes codes) {
  if (codes == ColourCodes::ansi8) {
    append_number(out, base - 8 + ansi_colour(colour & 7)); // 30 to 37, 40 to 47
    return;
  }
  append_number(out, base);
  if (codes == ColourCodes::truecolour) {
    uint32_t rgb = pc_rgb[colour];
    out += ";2;";
    append_number(out, static_cast<int>(rgb >> 16));
    out += ';';
    append_number(out, static_cast<int>((rgb >> 8) & 0xFF));
    out += ';';
    append_number(out, static_cast<int>(rgb & 0xFF));
  } else {
    out += ";5;";
    append_number(out, pc_256[colour]);
  }
}

void set_attr(TerminalShown& shown, uint8_t attr, ColourCodes codes, std::string& out) {
  if (shown.attr == attr) return;
  int fg = attr & 0x0F, bg = (attr >> 4) & 0x07;
  bool blink = (attr & 0x80) != 0;
  bool known = shown.attr >= 0;
  int old_fg = shown.attr & 0x0F, old_bg = (shown.attr >> 4) & 0x07;
  bool old_blink = (shown.attr & 0x80) != 0;
  // With ANSI colours the foreground's bright bit is bold, set on its own.
  bool ansi = codes == ColourCodes::ansi8;
  bool bright = (fg & 8) != 0, old_bright = (old_fg & 8) != 0;
  int fg_colour = ansi ? fg & 7 : fg, old_fg_colour = ansi ? old_fg & 7 : old_fg;
  out += "\x1b[";
  bool first = true;
  auto sep = [&] {
    if (!first) out += ';';
    first = false;
  };
  if (!known) {
    sep();
    out += '0';
  }
  if (ansi && (known ? bright != old_bright : bright)) {
    sep();
    out += bright ? "1" : "22";
  }
  if (!known || fg_colour != old_fg_colour) {
    sep();
    append_colour(out, 38, fg, codes);
  }
  if (!known || bg != old_bg) {
    sep();
    append_colour(out, 48, bg, codes);
  }
  if (known ? blink != old_blink : blink) {
    sep();
    out += blink ? "5" : "25";
  }
  out += 'm';
  shown.attr = attr;
}

void append_utf8(std::string& out, char32_t cp) {
  // Never let a mapping send a control code to the terminal.
  if (cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp > 0x10FFFF || (cp >= 0xD800 && cp < 0xE000))
    cp = ' ';
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

// Writes one cell at the terminal's cursor, which moves right (and is then unknown past the
// last column, where terminals differ).
void put_cell(TerminalShown& shown, Cell cell, ColourCodes codes, std::string& out) {
  set_attr(shown, cell.attr, codes, out);
  append_utf8(out, cp437_to_unicode(cell.ch));
  if (++shown.cursor_col >= shown.cols) shown.cursor_row = shown.cursor_col = -1;
}

// Brings the terminal's cursor to (row, col) by the shortest of: nothing, writing the few
// cells in between again (when they are in the current colours), moving right, or moving
// to the position.
void move_to(TerminalShown& shown, int row, int col, ColourCodes codes, std::string& out) {
  if (shown.cursor_row == row && shown.cursor_col == col) return;
  if (shown.valid && shown.cursor_row == row && shown.cursor_col >= 0 && shown.cursor_col < col) {
    int gap = col - shown.cursor_col;
    const Cell* passed = &shown.cells[row * screen_cols + shown.cursor_col];
    if (gap <= max_pass_over &&
        std::all_of(passed, passed + gap, [&](Cell c) { return c.attr == shown.attr; })) {
      for (int i = 0; i < gap; ++i) put_cell(shown, passed[i], codes, out);
      return;
    }
    out += "\x1b[";
    if (gap > 1) append_number(out, gap);
    out += 'C';
  } else {
    out += "\x1b[";
    if (row != 0 || col != 0) {
      append_number(out, row + 1);
      if (col != 0) {
        out += ';';
        append_number(out, col + 1);
      }
    }
    out += 'H';
  }
  shown.cursor_row = row;
  shown.cursor_col = col;
}

// Any-motion mouse reports on or off, as the frame wants them. Leaving any-motion reporting
// turns mouse reporting off altogether, so button and drag reports are asked for again.
void render_motion_reports(TerminalShown& shown, const TerminalFrame& frame, std::string& out) {
  const int motion = frame.motion_reports ? 1 : 0;
  if (shown.motion_reports == motion) return;
  out += motion ? "\x1b[?1003h" : "\x1b[?1003l\x1b[?1002h";
  shown.motion_reports = motion;
}

// In place of a cut screen: one line saying what size is needed. The screen is repainted in
// full once the terminal is large enough.
void render_size_notice(TerminalShown& shown, int rows, int cols, std::string& out) {
  if (shown.size_notice && shown.rows == rows && shown.cols == cols) return;
  std::string text = "Terminal too small: " + std::to_string(cols) + " x " + std::to_string(rows) +
                     ". Make it at least " + std::to_string(screen_cols) + " x " + std::to_string(screen_rows) +
                     " to go on.";
  if (text.size() > static_cast<size_t>(cols)) text.resize(static_cast<size_t>(cols));
  out += "\x1b[0m\x1b[2J\x1b[H";
  out += text;
  if (shown.cursor_visible != 0) out += "\x1b[?25l";
  const int motion = shown.motion_reports;
  shown = TerminalShown{};
  shown.rows = rows;
  shown.cols = cols;
  shown.cursor_visible = 0;
  shown.motion_reports = motion;
  shown.size_notice = true;
}

} // namespace

bool terminal_too_small(int rows, int cols) { return rows < screen_rows || cols < screen_cols; }

TerminalFrame terminal_compose(const ScreenState& screen, const MouseState& mouse) {
  TerminalFrame frame;
  frame.cells = screen.cells;
  if (mouse.present && mouse.show_level == 0 && mouse.cursor_type == 0) {
    int row = std::clamp(mouse.y / 8, 0, screen_rows - 1);
    int col = std::clamp(mouse.x / 8, 0, screen_cols - 1);
    Cell& cell = frame.cells[row * screen_cols + col];
    uint16_t word = static_cast<uint16_t>(cell.ch | (cell.attr << 8));
    word = static_cast<uint16_t>((word & mouse.screen_mask) ^ mouse.cursor_mask);
    cell.ch = static_cast<uint8_t>(word & 0xFF);
    cell.attr = static_cast<uint8_t>(word >> 8);
  }
  frame.motion_reports = mouse.present && mouse.motion_reports;
  frame.cursor_row = screen.cursor_row;
  frame.cursor_col = screen.cursor_col;
  bool on_screen = screen.cursor_row >= 0 && screen.cursor_row < screen_rows &&
                   screen.cursor_col >= 0 && screen.cursor_col < screen_cols;
  int start = screen.cursor_start & 0x1F, end = screen.cursor_end & 0x1F;
  if ((screen.cursor_start & cursor_hidden_bit) != 0 || !on_screen)
    frame.cursor = CursorLook::hidden;
  else if (start <= end && end - start < 3)
    frame.cursor = CursorLook::underline;
  else
    frame.cursor = CursorLook::block;
  return frame;
}

void terminal_render(TerminalShown& shown, const TerminalFrame& frame, int rows, int cols,
                     const TerminalCaps& caps, std::string& out) {
  if (rows < 1) rows = 1;
  if (cols < 1) cols = 1;
  if (terminal_too_small(rows, cols)) {
    render_size_notice(shown, rows, cols, out);
    render_motion_reports(shown, frame, out);
    return;
  }
  if (rows != shown.rows || cols != shown.cols) shown.valid = false;
  bool repaint = !shown.valid;
  if (repaint) {
    // Clear in the terminal's own colours: a terminal larger than 80 x 25 keeps them around
    // the PC screen.
    out += "\x1b[0m\x1b[2J";
    shown.attr = -1;
    shown.cursor_row = shown.cursor_col = -1;
    shown.rows = rows;
    shown.cols = cols;
  }
  int shown_rows = std::min(rows, screen_rows), shown_cols = std::min(cols, screen_cols);
  for (int r = 0; r < shown_rows; ++r) {
    for (int c = 0; c < shown_cols; ++c) {
      int i = r * screen_cols + c;
      if (!repaint && same(shown.cells[i], frame.cells[i])) continue;
      move_to(shown, r, c, caps.colours, out);
      put_cell(shown, frame.cells[i], caps.colours, out);
      shown.cells[i] = frame.cells[i];
    }
  }
  shown.valid = true;

  bool visible = frame.cursor != CursorLook::hidden && frame.cursor_row < rows &&
                 frame.cursor_col < cols;
  if (visible) {
    move_to(shown, frame.cursor_row, frame.cursor_col, caps.colours, out);
    // Blinking block or blinking underline, as the PC's cursor blinks.
    int shape = frame.cursor == CursorLook::block ? 1 : 3;
    if (caps.cursor_styles && shown.cursor_shape != shape) {
      out += "\x1b[";
      append_number(out, shape);
      out += " q";
      shown.cursor_shape = shape;
    }
    if (shown.cursor_visible != 1) out += "\x1b[?25h";
    shown.cursor_visible = 1;
  } else {
    if (shown.cursor_visible != 0) out += "\x1b[?25l";
    shown.cursor_visible = 0;
  }
  render_motion_reports(shown, frame, out);
}

} // namespace plat
