#include "translator/shell/line_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "translator/core/ascii.h"
#include "translator/shell/keys.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

// The keys that end the editor with their own code under edit_special_keys.
constexpr std::array<int, 8> special_keys = {key_f1, key_f1 + 1, key_up,        key_down,
                                             key_pgup, key_pgdn, key_ctrl_home, key_ctrl_end};

// Positions after which a date field gets its "/" (MM/DD/YY).
constexpr int date_slash_positions[] = {2, 5};

constexpr std::string_view numeric_text_chars = ".-+)( /\\*#";

// What the editor works on while it runs.
struct Editor {
  std::string& text;
  int row = 0;
  int text_col = 0;      // screen column of the first shown character
  bool framed = false;   // "<" and ">" markers around a scrolling window
  int window = 1;        // characters shown
  int attr = 0;
  int max_length = 0;
  int mode = 0;
  int cursor = 0;        // text position
  int offset = 0;        // first text character shown
  bool insert = false;
  bool key_handled = false;
};


// True when the mode's filters let the character in.
bool allowed(int c, int mode) {
  if (mode & edit_date) return is_digit(c);
  if (mode & edit_signed_digits) {
    return is_digit(c) || c == '-' || c == '+' || (c == '?' && (mode & edit_question_mark));
  }
  if (mode & edit_numeric_text) return is_digit(c) || numeric_text_chars.find(static_cast<char>(c)) != std::string_view::npos;
  return true;
}

int length(const Editor& e) { return static_cast<int>(e.text.size()); }

// Keeps the cursor inside the window.
void follow_cursor(Editor& e) {
  if (!e.framed) return;
  if (e.cursor < e.offset) e.offset = e.cursor;
  if (e.cursor >= e.offset + e.window) e.offset = e.cursor - e.window + 1;
}

// Blanks `width` columns from (row, col) in an attribute.
void clear_span(int row, int col, int width, int attr) {
  if (width > 0) write_at(row, col, std::string(static_cast<size_t>(width), ' '), attr);
}

void redraw(const Editor& e) {
  if (e.framed) {
    clear_span(e.row, e.text_col - 1, e.window + 2, e.attr);
    if (e.offset > 0) write_at(e.row, e.text_col - 1, "<", e.attr);
    if (length(e) > e.offset + e.window) write_at(e.row, e.text_col + e.window, ">", e.attr);
  } else {
    clear_span(e.row, e.text_col, e.max_length, e.attr);
  }
  const std::string_view shown = std::string_view(e.text).substr(static_cast<size_t>(e.offset));
  write_at(e.row, e.text_col, shown.substr(0, static_cast<size_t>(e.window)), e.attr);
}

void show_cursor(const Editor& e) {
  cursor_move(e.row, e.text_col + e.cursor - e.offset);
  cursor_show(e.insert ? 0 : cursor_end - 1);
}

// Writes or inserts one character at the cursor; false (nothing changed) when there is no room.
bool put_char(Editor& e, char c) {
  if (e.insert) {
    if (length(e) >= e.max_length) return false;
    e.text.insert(static_cast<size_t>(e.cursor), 1, c);
  } else {
    if (e.cursor >= e.max_length) return false;
    if (e.cursor < length(e)) {
      e.text[static_cast<size_t>(e.cursor)] = c;
    } else {
      e.text.push_back(c);
    }
  }
  ++e.cursor;
  return true;
}

// A printable key: false when it was refused for lack of room.
bool type_char(Editor& e, int key) {
  if (!e.key_handled) e.text.erase(static_cast<size_t>(e.cursor));
  if ((e.mode & edit_upper_case) && key >= 'a' && key <= 'z') key = key - 'a' + 'A';
  if (!put_char(e, static_cast<char>(key))) return false;
  if (e.mode & edit_date) {
    for (int p : date_slash_positions) {
      if (e.cursor != p) continue;
      if (e.cursor < length(e) && e.text[static_cast<size_t>(e.cursor)] == '/') {
        ++e.cursor;
      } else {
        put_char(e, '/');
      }
    }
  }
  return true;
}

// The next key, or a mouse click (`clicked` set) once all buttons are released.
int next_input(bool& clicked) {
  clicked = false;
  if (!mouse_present) return read_key();
  for (;;) {
    int row = 0, col = 0;
    if (mouse_poll(row, col) & (mouse_left_down | mouse_right_down)) {
      while ((mouse_poll(row, col) & (mouse_left_down | mouse_right_down)) && !key_waiting()) {
      }
      clicked = true;
      return 0;
    }
    if (key_waiting()) return read_key();
  }
}

int enter_result(const Editor& e) { return e.cursor > 0 ? edit_enter : edit_enter_at_start; }

// Handles one key; returns the editor's result when the key ends it, else `keep_editing`.
constexpr int keep_editing = -1000;

int handle_key(Editor& e, int key) {
  if (key == key_enter) return enter_result(e);
  if (key == key_esc) return edit_cancelled;
  if ((e.mode & edit_special_keys) && std::find(special_keys.begin(), special_keys.end(), key) != special_keys.end())
    return key;
  if (key == '/' && (e.mode & edit_slash_ends) && e.cursor == 0) return edit_slash;
  if (key >= 32 && key <= 127) {
    if (!allowed(key, e.mode)) return keep_editing; // refused characters are not a typed key
    if (!type_char(e, key)) bell();
    e.key_handled = true;
    if ((e.mode & edit_end_when_full) && e.cursor >= e.max_length) return edit_enter;
    return keep_editing;
  }
  e.key_handled = true;
  switch (key) {
  case key_backspace:
    if (e.cursor > 0) --e.cursor;
    if (e.cursor < length(e)) e.text.erase(static_cast<size_t>(e.cursor), 1);
    break;
  case key_del:
    if (e.cursor < length(e)) e.text.erase(static_cast<size_t>(e.cursor), 1);
    break;
  case key_ctrl_x: e.text.erase(static_cast<size_t>(e.cursor)); break;
  case key_ins: e.insert = !e.insert; break;
  case key_home: e.cursor = 0; break;
  case key_end: e.cursor = length(e); break;
  case key_left:
    if (e.cursor > 0) --e.cursor;
    break;
  case key_right:
    if (e.cursor < length(e)) ++e.cursor;
    break;
  default: break;
  }
  return keep_editing;
}

// The editor as it starts: window, attribute, the text cut to the maximum, cursor and scroll.
Editor start_editor(int row, int column, std::string& text, int max_length, int display_width, int mode, int cursor) {
  Editor e{text};
  e.row = row;
  e.max_length = max_length;
  e.mode = mode;
  e.attr = (mode & edit_highlight) ? highlight_attr : normal_attr;
  e.framed = display_width >= 0;
  if (e.framed) {
    e.text_col = column + 2;
    e.window = std::max(1, display_width - 2);
  } else {
    e.text_col = column;
    e.window = max_length;
  }
  e.cursor = std::clamp(cursor, 0, length(e));
  if (length(e) > max_length) {
    text.resize(static_cast<size_t>(max_length));
    e.cursor = e.framed ? std::min(e.cursor, max_length) : max_length - 1;
  }
  if (e.framed && length(e) >= e.window) e.offset = length(e) - e.window + 1;
  follow_cursor(e);
  return e;
}

} // namespace

void draw_line(int row, int column, const std::string& text, int max_length, int display_width, int mode, int cursor) {
  if (max_length <= 0) return;
  std::string shown = text;
  redraw(start_editor(row, column, shown, max_length, display_width, mode, cursor));
}

int edit_line(int row, int column, std::string& text, int max_length, int display_width, int mode, int& cursor) {
  if (max_length <= 0) return edit_cancelled;
  Editor e = start_editor(row, column, text, max_length, display_width, mode, cursor);
  if (mode & edit_initial_draw) redraw(e);
  int result = keep_editing;
  while (result == keep_editing) {
    show_cursor(e);
    bool clicked = false;
    const int key = next_input(clicked);
    result = clicked ? enter_result(e) : handle_key(e, key);
    follow_cursor(e);
    redraw(e);
  }
  cursor = e.cursor;
  cursor_hide();
  return result;
}

} // namespace translator
