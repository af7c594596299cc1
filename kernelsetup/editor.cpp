#include "kernelsetup/editor.h"

#include <algorithm>

#include "kernelsetup/text_format.h"
#include "kernelsetup/text_window.h"

namespace kernelsetup {

namespace {

constexpr uint8_t main_attr = 0x1F;
constexpr uint8_t list_attr = 0x1E;
constexpr uint8_t highlight_attr = 0x70;
constexpr uint8_t help_attr = 0x1F;
constexpr uint8_t error_attr = 0x4F;
constexpr int max_list_lines = 7;

constexpr int key_ctrl_c = 3;
constexpr int key_backspace = 8;
constexpr int key_enter = 13;
constexpr int key_esc = 27;

// Where things stand inside the list window.
constexpr int col_keyword = 1;
constexpr int col_megabytes = 14;
constexpr int col_value = 25;

enum EntryState : uint8_t { entry_none = 0, entry_stepped = 1, entry_typing = 2 };

struct Editor {
  SetupState& s;
  Block saved_block;
  int current = 0;
  int top = 0;
  int first_offered = 0;
  int list_lines = 0;
  int cursor_line = 0;
  EntryState entry_state = entry_none;
  Window list{};
  Window help{};
};

bool shows_megabytes(int row) { return row == row_kilos || row == row_startkilo; }

std::string editor_value(int16_t v, ParamType type) {
  switch (type) {
  case type_yes_no: return v ? "  YES" : "   NO";
  case type_hex: return format_text("%5X", static_cast<unsigned>(static_cast<uint16_t>(v)));
  case type_decimal: return format_text("%5d", v);
  case type_text: break;
  }
  return "";
}

const char* hint_for(int row) {
  if (kernel_params[row].type == type_yes_no) return "Type \"y\", \"n\", or use the arrow keys";
  if (shows_megabytes(row)) return "Use the arrow keys";
  return "Use the digits 0 through 9, or the arrow keys";
}

void draw_line(Editor& e, int line, int row, bool selected) {
  uint8_t attr = selected ? highlight_attr : list_attr;
  window_clear_row(e.list, line, attr);
  window_text(e.list, line, col_keyword, kernel_params[row].keyword, attr);
  if (shows_megabytes(row))
    window_text(e.list, line, col_megabytes, format_text("(%5.2fMB)", e.s.value[row] / 1024.0), attr);
  window_text(e.list, line, col_value, editor_value(e.s.value[row], kernel_params[row].type), attr);
}

void draw_current(Editor& e) { draw_line(e, e.cursor_line, e.current, true); }

void draw_list(Editor& e) {
  int row = e.top;
  for (int line = 0; line < e.list_lines && row < param_count; ++line) {
    draw_line(e, line, row, line == e.cursor_line);
    row = next_offered(row + 1);
  }
}

void show_help(Editor& e) {
  for (int r = 0; r < e.help.rows - 2; ++r) window_clear_row(e.help, r, help_attr);
  const char* text = kernel_params[e.current].help;
  int line = 0;
  std::string part;
  for (const char* p = text;; ++p) {
    if (*p == '\n' || *p == '\0') {
      window_text(e.help, line++, 1, part, help_attr);
      part.clear();
      if (*p == '\0') break;
    } else if (*p == '\t') {
      part.append(8 - part.size() % 8, ' ');
    } else {
      part += *p;
    }
  }
}

void error_box(const std::string& message) {
  int cols = static_cast<int>(message.size()) + 6;
  Window box{10, 40 - cols / 2, 3, cols, error_attr, "Error"};
  std::vector<plat::Cell> under = window_save(box);
  window_open(box);
  window_text(box, 0, 1, message, error_attr);
  key_wait();
  window_restore(box, under);
}

void selection_changed(Editor& e) {
  e.entry_state = entry_none;
  show_help(e);
}

void select_next(Editor& e) {
  if (e.cursor_line + 1 == e.list_lines) {
    if (offered_from(e.current) < 2) return;
    e.top = next_offered(e.top + 1);
    e.current = next_offered(e.current + 1);
    draw_list(e);
  } else {
    draw_line(e, e.cursor_line, e.current, false);
    e.current = next_offered(e.current + 1);
    ++e.cursor_line;
    draw_current(e);
  }
  selection_changed(e);
}

void select_previous(Editor& e) {
  if (e.cursor_line == 0) {
    if (e.top == e.first_offered) return;
    e.current = previous_offered(e.current - 1);
    e.top = e.current;
    draw_list(e);
  } else {
    draw_line(e, e.cursor_line, e.current, false);
    e.current = previous_offered(e.current - 1);
    --e.cursor_line;
    draw_current(e);
  }
  selection_changed(e);
}

void select_first_line(Editor& e) {
  e.current = e.top;
  e.cursor_line = 0;
  draw_list(e);
  selection_changed(e);
}

void page_up(Editor& e) {
  for (int k = 0; k < e.list_lines && e.top != e.first_offered; ++k) e.top = previous_offered(e.top - 1);
  select_first_line(e);
}

// Forward by up to a page, keeping the last page full.
void page_down(Editor& e) {
  for (int k = 0; k < e.list_lines && offered_from(e.top) > e.list_lines; ++k) e.top = next_offered(e.top + 1);
  select_first_line(e);
}

// Left (direction -1) and Right (+1): the next multiple of the step below or above the value.
void step_value(Editor& e, int direction) {
  const KernelParam& p = kernel_params[e.current];
  if (p.step == 0) return;
  int v = e.s.value[e.current];
  int r = v + direction * p.step - v % p.step;
  if (e.current == row_startkilo && r >= 1 && r <= 1023) r = direction < 0 ? 0 : 1024;
  if (p.type == type_yes_no && direction < 0 && r == -1) r = 1;
  if (p.type == type_yes_no && direction > 0 && r == 2) r = 0;
  if (direction < 0 ? r >= p.minimum : r <= p.maximum) e.s.value[e.current] = static_cast<int16_t>(r);
  draw_current(e);
  e.entry_state = entry_stepped;
}

void type_digit(Editor& e, int digit) {
  const KernelParam& p = kernel_params[e.current];
  if (shows_megabytes(e.current)) {
    error_box(hint_for(e.current));
  } else if (p.type == type_decimal) {
    int16_t& v = e.s.value[e.current];
    v = e.entry_state == entry_typing ? static_cast<int16_t>(v * 10 + digit) : static_cast<int16_t>(digit);
    e.entry_state = entry_typing;
    draw_current(e);
  } else if (p.type != type_yes_no) {
    error_box(hint_for(e.current));
  }
}

void set_yes_no(Editor& e, int16_t v) {
  e.s.value[e.current] = v;
  draw_current(e);
  select_next(e);
}

// After each key: a typed value that one more digit would take past the maximum moves on to
// the next row; a value past the maximum (or negative) is refused and cleared.
void check_range(Editor& e) {
  const KernelParam& p = kernel_params[e.current];
  int v = e.s.value[e.current];
  int ratio = v == 0 ? 100 : p.maximum / v;
  if (ratio > 0) {
    if (p.type == type_decimal && e.entry_state == entry_typing && ratio < 10) select_next(e);
  } else if (p.type == type_decimal) {
    error_box(format_text("Maximum value is %d: try again", p.maximum));
    e.s.value[e.current] = 0;
    draw_current(e);
  }
}

void draw_key_help(const Window& w) {
  window_text(w, 2, 38, "\x18\x19", main_attr);
  window_text(w, 2, 40, " <PgUp> <PgDn> to select parameters", main_attr);
  window_text(w, 3, 38, "\x1B\x1A", main_attr);
  window_text(w, 3, 40, " to change parameter values", main_attr);
  window_text(w, 4, 38, "   (or enter value directly)", main_attr);
  window_text(w, 6, 38, "<F10> to save parameters", main_attr);
  window_text(w, 7, 38, "<ESC> or Ctrl-C to abort", main_attr);
  window_text(w, 8, 38, "<F9>  to reset to starting values", main_attr);
}

} // namespace

int next_offered(int row) {
  for (int r = std::max(row, 0); r < param_count; ++r)
    if (!kernel_params[r].hidden) return r;
  return param_count;
}

int previous_offered(int row) {
  for (int r = std::min(row, param_count - 1); r >= 0; --r)
    if (!kernel_params[r].hidden) return r;
  return -1;
}

int offered_from(int row) {
  int count = 0;
  for (int r = std::max(row, 0); r < param_count; ++r) count += kernel_params[r].hidden ? 0 : 1;
  return count;
}

int run_editor(SetupState& s) {
  Editor e{.s = s, .saved_block = s.block};
  load_parameters(s);

  std::string title = s.is_vm_kernel ? "ZORAK (VM) Parameter Setup for kernel " : "ZORAK Parameter Setup for kernel ";
  Window main_window{0, 0, plat::screen_rows, plat::screen_cols, main_attr, title + s.kernel_path};
  window_open(main_window);
  cursor_hide();
  draw_key_help(main_window);

  e.current = e.top = e.first_offered = next_offered(0);
  e.cursor_line = 0;
  e.list_lines = std::min(offered_from(e.current), max_list_lines);
  e.help = Window{12, 1, 12, 78, help_attr, "Explanation of parameter"};
  e.list = Window{2, 2, e.list_lines + 2, 35, list_attr, "Parameter" + std::string(15, '\xC4') + "Value"};
  window_open(e.help);
  window_open(e.list);
  draw_list(e);
  show_help(e);

  for (;;) {
    int key = key_wait();
    if (key >= 'a' && key <= 'z') key = key - 'a' + 'A';
    const KernelParam& p = kernel_params[e.current];
    if (key == key_esc || key == key_ctrl_c) {
      cursor_show();
      return 1;
    }
    if (key == key_f10) {
      store_parameters(s);
      cursor_show();
      return 0;
    }
    if (key == key_up) {
      select_previous(e);
    } else if (key == key_down || key == key_enter || key == ' ') {
      select_next(e);
    } else if (key == key_pgup) {
      page_up(e);
    } else if (key == key_pgdn) {
      page_down(e);
    } else if (key == key_left) {
      step_value(e, -1);
    } else if (key == key_right) {
      step_value(e, +1);
    } else if (key >= '0' && key <= '9') {
      type_digit(e, key - '0');
    } else if ((key == 'Y' || key == 'N') && p.type == type_yes_no) {
      set_yes_no(e, key == 'Y' ? 1 : 0);
    } else if (key == key_backspace) {
      if (p.type == type_decimal && s.value[e.current] != 0) {
        s.value[e.current] = static_cast<int16_t>(s.value[e.current] / 10);
        e.entry_state = entry_typing;
        draw_current(e);
      }
    } else if (key == key_f9) {
      s.block = e.saved_block;
      load_parameters(s);
      draw_list(e);
    } else {
      error_box(hint_for(e.current));
    }
    check_range(e);
  }
}

} // namespace kernelsetup
