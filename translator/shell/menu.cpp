/*
 * Runs menu bars from static tables. run_menu loops over select_item, which draws the bar and
 * waits for a choice, then runs the item's action or calls itself for a submenu. Keys go through
 * handle_key with or without a mouse; the mouse loop adds hovering and clicks. Quick start and
 * batch mode are answered after the bar is drawn, before input is read. The menu levels share
 * current_item, so a parent must set it again after a submenu.
 */
#include "translator/shell/menu.h"

#include <string_view>

#include "platform/mouse.h"
#include "translator/core/ascii.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/keys.h"
#include "translator/shell/mouse_pointer.h"
#include "translator/shell/screen.h"

namespace translator {

int16_t current_item = 0;

namespace {

constexpr int help_row = 0;
constexpr int bar_row = 1;
constexpr int second_bar_row = 2;
constexpr int second_row_column = 80; // item columns from here on are on row 2
constexpr int notice_col = 5;         // Shift-F10 and Alt-D notices on row 3

constexpr const char* build_identification = "KALDEX Cartovalinkage V5.2 MS-DOS 3/20/89";

int item_row(const MenuItem& item) { return item.column >= second_row_column ? second_bar_row : bar_row; }
// Column 97, for example, means column 17 of the second row.
int item_col(const MenuItem& item) {
  return item.column >= second_row_column ? item.column - second_row_column : item.column;
}

// Testing starts at the second entry, so a table needs at least one real item before its empty
// name.
int last_index(const Menu& menu) {
  int last = 0;
  while (menu.items[last + 1].name[0] != '\0') ++last;
  return last;
}

void draw_item(const MenuItem& item, bool highlighted) {
  write_at(item_row(item), item_col(item), item.name, highlighted ? highlight_attr : normal_attr);
  if (!highlighted) return;
  clear_row(help_row, 0, highlight_attr);
  write_at(help_row, 0, item.help, highlight_attr);
}

// The old item is drawn plain first; in the other order, moving to the item already highlighted
// would leave it plain.
void move_highlight(const Menu& menu, int& highlighted, int to) {
  draw_item(menu.items[highlighted], false);
  highlighted = to;
  draw_item(menu.items[highlighted], true);
}

// The whole row is cleared because a shorter text, such as "debugs ON" after "debugs OFF", would
// leave old characters behind.
void notice(std::string_view text) {
  clear_row(status_row, 0, highlight_attr);
  write_at(status_row, notice_col, text, highlight_attr);
}


// The first item of row 1 whose name spans the column, or -1.
int item_at(const Menu& menu, int col) {
  // Both ends count: an eight-letter name at column 0 covers columns 0 to 7, and the gap after it
  // belongs to no item.
  for (int i = 0; menu.items[i].name[0] != '\0'; ++i) {
    const MenuItem& item = menu.items[i];
    if (item_row(item) != bar_row) continue;
    const int first = item_col(item);
    const int length = static_cast<int>(std::string_view(item.name).size());
    if (col >= first && col <= first + length - 1) return i;
  }
  return -1;
}

void place_pointer(const MenuItem& item) {
  mouse_place(item_row(item), item_col(item));
  mouse_pointer_show();
}

// What a key does to the bar.
constexpr int key_stays = -2; // the bar stays, the loop goes on

// Returns the index of a chosen item, menu_left, or key_stays when the loop should read on. The
// arrows wrap round: with five items, left from 0 goes to 4.
int handle_key(const Menu& menu, int key, int last, int& highlighted) {
  switch (key) {
  case key_left:
    move_highlight(menu, highlighted, highlighted == 0 ? last : highlighted - 1);
    return key_stays;
  case key_right:
    move_highlight(menu, highlighted, highlighted == last ? 0 : highlighted + 1);
    return key_stays;
  case key_enter:
    return highlighted;
  case key_esc:
    if (menu.submenu_flag != 0) return menu_left;
    move_highlight(menu, highlighted, last);
    return key_stays;
  case key_shift_f10:
    notice(build_identification);
    return key_stays;
  case key_alt_d:
    debug_trace = !debug_trace;
    notice(debug_trace ? "debugs ON" : "debugs OFF");
    return key_stays;
  }
  // The typed key is upper-cased, so "s" and "S" both match Settings. The first match wins, so an
  // item sharing its hot key with an earlier one is not reached by letter.
  const int wanted = ascii_upper(key);
  for (int i = 0; i <= last; ++i) {
    if (hot_key(menu.items[i]) == wanted) {
      move_highlight(menu, highlighted, i);
      return i;
    }
  }
  return key_stays;
}

// Hovering needs a report of every pointer motion while a bar waits; the setting found is
// restored however the wait ends.
struct MotionReports {
  bool before = plat::mouse_motion_reports(true);
  MotionReports() = default;
  // A copy would restore the setting a second time from its own destructor, so copying is ruled
  // out.
  MotionReports(const MotionReports&) = delete;
  MotionReports& operator=(const MotionReports&) = delete;
  ~MotionReports() { plat::mouse_motion_reports(before); }
};

bool buttons_down(int flags) { return (flags & (mouse_left_down | mouse_right_down)) != 0; }

// The input loop with a mouse: keys as handle_key says, the highlight following the pointer
// over the bar, a click choosing the highlighted item.
int poll_keys_and_mouse(const Menu& menu, int last, int& highlighted) {
  place_pointer(menu.items[highlighted]);
  for (;;) {
    if (key_waiting()) {
      // The pointer is hidden while the bar is redrawn and shown again only if the bar stays.
      mouse_pointer_hide();
      const int chosen = handle_key(menu, read_key(), last, highlighted);
      if (chosen != key_stays) return chosen;
      mouse_pointer_show();
      continue;
    }
    int row = 0, col = 0;
    const int flags = mouse_poll(row, col);
    if ((flags & mouse_moved) && (row == bar_row || row == second_bar_row)) {
      const int under = item_at(menu, col);
      if (under >= 0 && under != highlighted) {
        mouse_pointer_hide();
        move_highlight(menu, highlighted, under);
        mouse_pointer_show();
      }
    }
    // The click takes the highlighted item, not the one under the pointer. Motion in the same poll
    // was handled above, so it already counts.
    if (buttons_down(flags)) {
      // A key typed before the release ends the wait and stays pending.
      while (buttons_down(mouse_poll(row, col)) && !key_waiting()) {
      }
      mouse_pointer_hide();
      return highlighted;
    }
  }
}

} // namespace

// "Dir_List" gives D; a name of lower-case letters only gives 0. The cast keeps characters above
// 127 from becoming negative.
int hot_key(const MenuItem& item) {
  for (const char* c = item.name; *c != '\0'; ++c)
    if (*c < 'a' || *c > 'z') return static_cast<unsigned char>(*c);
  return 0;
}

int select_item(const Menu& menu, int initial) {
  clear_row(help_row, 0, highlight_attr);
  clear_row(status_row, 0, highlight_attr);
  clear_row(bar_row, 0, normal_attr);
  clear_row(second_bar_row, 0, normal_attr);
  const int last = last_index(menu);
  for (int i = 0; i <= last; ++i) draw_item(menu.items[i], false);
  int highlighted = initial >= 0 && initial <= last ? initial : 0;
  draw_item(menu.items[highlighted], true);

  // Lowering the value to 1 makes this happen once, so the next bar waits for input.
  if (shell.quick_start > 1) {
    shell.quick_start = 1;
    move_highlight(menu, highlighted, 0);
    return 0;
  }
  // batch_mode counts from 1, so 2 highlights item 1. Returning menu_left ends run_menu with the
  // bar still on the screen.
  if (shell.batch_mode != 0) {
    move_highlight(menu, highlighted, shell.batch_mode - 1);
    mouse_pointer_hide();
    return menu_left;
  }
  if (!mouse_present) {
    for (;;) {
      const int chosen = handle_key(menu, read_key(), last, highlighted);
      if (chosen != key_stays) return chosen;
    }
  }
  // This must stay a named local: it lives until the polling has returned, and its destructor then
  // restores the reports.
  const MotionReports hovering;
  return poll_keys_and_mouse(menu, last, highlighted);
}

void run_menu(const Menu& menu) {
  if (shell.batch_mode != 0) clear_from(0, 0);
  current_item = 0;
  for (;;) {
    current_item = static_cast<int16_t>(select_item(menu, current_item));
    if (current_item == menu_left) return;
    const MenuItem& item = menu.items[current_item];
    if (item.action != nullptr) {
      item.action();
    } else if (item.submenu != nullptr) {
      run_menu(*item.submenu);
      // The submenu has left its own value here, menu_left after Esc or 3 after Quit in a
      // four-item bar, which means nothing in this menu.
      current_item = 0;
    } else {
      return;
    }
  }
}

} // namespace translator
