#include "translator/shell/ui/pick_list.h"

#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

#include "platform/dos_file.h"
#include "platform/mouse.h"
#include "translator/shell/ui/file_names.h"
#include "translator/shell/ui/keys.h"
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/ui/mouse_pointer.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {

int16_t pick_sort_order = sort_by_name;

namespace {

constexpr int counts_row = 24;
constexpr int field_right_marker_col = 78; // the input field of the prompt ends here
constexpr int file_count_col = 34;
constexpr int heading_row = 5;
constexpr int heading_cols[pick_sort_orders] = {0, 9, 17, 24};
constexpr uint8_t mark_up = 0x18;   // code page 437 arrows: the scroll marks on a frame
constexpr uint8_t mark_down = 0x19;

enum Pane { path_pane = 0, dir_pane = 1, file_pane = 2 };
constexpr int pane_count = 3;

// A pane: its entry window and the frame drawn around it (the file pane's frame also holds the
// column headings above the window).
struct PaneLayout {
  int left, top, right, bottom;
  int frame_top;
};
constexpr PaneLayout layout[pane_count] = {
    {2, 5, 30, 10, 4},  // path
    {2, 13, 30, 22, 12}, // directories or drives
    {36, 6, 78, 22, 4}, // files
};

int height(int p) { return layout[p].bottom - layout[p].top + 1; }
int width(int p) { return layout[p].right - layout[p].left + 1; }
int mark_col(int p) { return layout[p].right; } // on the frame, just inside its corner

struct Browser {
  PickTable table;
  std::string dir;     // "C:\DIR\"
  std::string pattern; // "*.*"
  int current = file_pane;
  int sel[pane_count] = {0, 0, 0};
  int top[pane_count] = {0, 0, 0};
  int prompt_row = 0;
  int field_col = 0;
  bool field_clicked = false; // the list was left by a click on the input field
};

int size(const Browser& b, int p) {
  switch (p) {
  case path_pane: return static_cast<int>(b.table.path_entries.size());
  case dir_pane: return static_cast<int>(b.table.dir_entries.size());
  default: return static_cast<int>(b.table.files.size());
  }
}

const std::string& entry_text(const Browser& b, int p, int i) {
  const auto at = static_cast<size_t>(i);
  switch (p) {
  case path_pane: return b.table.path_entries[at];
  case dir_pane: return b.table.dir_entries[at];
  default: return b.table.files[at].line;
  }
}

// A pane the user can move to: it holds entries, and while the drives are listed only the
// directory pane takes part.
bool usable(const Browser& b, int p) { return size(b, p) > 0 && (!b.table.drives_shown || p == dir_pane); }

// Keeps the selection inside the pane and on its page.
void settle(Browser& b, int p) {
  const int n = size(b, p);
  b.sel[p] = std::clamp(b.sel[p], 0, std::max(0, n - 1));
  if (b.sel[p] < b.top[p]) b.top[p] = b.sel[p];
  if (b.sel[p] >= b.top[p] + height(p)) b.top[p] = b.sel[p] - height(p) + 1;
  b.top[p] = std::clamp(b.top[p], 0, std::max(0, n - height(p)));
}

void first_usable_pane(Browser& b) {
  for (int p : {file_pane, dir_pane, path_pane}) {
    if (usable(b, p)) {
      b.current = p;
      return;
    }
  }
  b.current = path_pane;
}

void draw_counts(int dirs, int files) {
  char text[64];
  clear_row(counts_row, 0, normal_attr);
  std::snprintf(text, sizeof text, "%d %s", dirs, message(msg_dir_title));
  write_at(counts_row, 0, text, normal_attr);
  std::snprintf(text, sizeof text, "%d %s", files, message(msg_file_title));
  write_at(counts_row, file_count_col, text, normal_attr);
}

void draw_pane(const Browser& b, int p) {
  const PaneLayout& l = layout[p];
  draw_box(l.frame_top, l.left - 1, l.bottom + 1, l.right + 1, normal_attr);
  const int title = p == path_pane ? msg_path_title
                    : p == dir_pane ? (b.table.drives_shown ? msg_drive_title : msg_dir_title)
                                    : msg_file_title;
  write_at(l.frame_top, l.left + 1, std::string(" ") + message(title) + " ", normal_attr);
  const int n = size(b, p);
  if (b.top[p] > 0) write_at(l.frame_top, mark_col(p), std::string(1, static_cast<char>(mark_up)), normal_attr);
  if (b.top[p] + height(p) < n) write_at(l.bottom + 1, mark_col(p), std::string(1, static_cast<char>(mark_down)), normal_attr);
  const std::string blank(static_cast<size_t>(width(p)), ' ');
  for (int r = 0; r < height(p); ++r) {
    const int i = b.top[p] + r;
    std::string text = i < n ? entry_text(b, p, i) : std::string();
    text.resize(static_cast<size_t>(width(p)), ' ');
    const bool lit = i < n && p == b.current && i == b.sel[p];
    write_at(l.top + r, l.left, text, lit ? highlight_attr : normal_attr);
  }
}

void draw_headings() {
  const PaneLayout& l = layout[file_pane];
  write_at(heading_row, l.left, std::string(static_cast<size_t>(width(file_pane)), ' '), normal_attr);
  for (int k = 0; k < pick_sort_orders; ++k) {
    const int msg = (k == pick_sort_order ? msg_first_marked_heading : msg_first_heading) + k;
    write_at(heading_row, l.left + heading_cols[k], message(msg), normal_attr);
  }
}

void draw(const Browser& b) {
  for (int p = 0; p < pane_count; ++p) draw_pane(b, p);
  draw_headings();
}

// Reads the directory into the panes and shows the help line, or msg_table_full when entries had
// to be left out.
void refill(Browser& b) {
  pick_table_fill(b.table, b.dir, b.pattern, pick_sort_order, draw_counts);
  draw_counts(size(b, dir_pane), size(b, file_pane));
  for (int p = 0; p < pane_count; ++p) b.sel[p] = b.top[p] = 0;
  first_usable_pane(b);
  if (b.table.full) {
    bell();
    status_centred(message(msg_table_full));
  } else {
    status_left(message(msg_pick_help));
  }
}

void show_drives(Browser& b) {
  pick_table_list_drives(b.table);
  const std::string own = b.dir.substr(0, 2);
  const auto& drives = b.table.dir_entries;
  const auto it = std::find(drives.begin(), drives.end(), own);
  b.sel[dir_pane] = it == drives.end() ? 0 : static_cast<int>(it - drives.begin());
  b.top[dir_pane] = 0;
  b.current = dir_pane;
  settle(b, dir_pane);
}

void choose_drive(Browser& b, const std::string& drive) {
  std::string current;
  if (plat::dir_current(drive[0] - 'A' + 1, current) != plat::dos_ok) {
    bell();
    status_centred(message(msg_no_answer));
    return;
  }
  b.dir = drive + "\\" + (current.empty() ? "" : current + "\\");
  refill(b);
}

// The next pane in the Left order (file, directory, path) or the Right order, skipping empty
// ones.
void move_pane(Browser& b, int step) {
  for (int k = 1; k < pane_count; ++k) {
    const int p = (b.current + step * k + pane_count) % pane_count;
    if (usable(b, p)) {
      b.current = p;
      return;
    }
  }
}

// What Enter (`enter` set) or F1 does on the highlighted entry; true when the list is left.
bool act(Browser& b, bool enter, std::string& path, PickOutcome& outcome) {
  const int p = b.current;
  const int i = b.sel[p];
  if (i >= size(b, p)) return false;
  if (p == file_pane) {
    const PickFile& f = b.table.files[static_cast<size_t>(i)];
    path = b.dir + f.name + (f.extension.empty() ? "" : "." + f.extension);
    outcome = enter ? PickOutcome::accept : PickOutcome::take_name;
    return true;
  }
  if (!enter) {
    path = b.dir + b.pattern;
    outcome = PickOutcome::back;
    return true;
  }
  if (p == dir_pane && b.table.drives_shown) {
    choose_drive(b, b.table.dir_entries[static_cast<size_t>(i)]);
  } else if (p == dir_pane) {
    b.dir += b.table.dir_entries[static_cast<size_t>(i)] + "\\";
    refill(b);
  } else if (i == 0) {
    show_drives(b);
  } else {
    std::string dir;
    for (int k = 1; k <= i; ++k) dir += b.table.path_entries[static_cast<size_t>(k)];
    b.dir = dir;
    refill(b);
  }
  return false;
}

void choose_sort_order(Browser& b, int order) {
  if (order == pick_sort_order) return;
  pick_sort_order = static_cast<int16_t>(order);
  pick_table_sort(b.table, order);
  b.sel[file_pane] = b.top[file_pane] = 0;
}

void move_selection(Browser& b, int to) {
  b.sel[b.current] = to;
  settle(b, b.current);
}

// Handles a key; true when the list is left.
bool handle_key(Browser& b, int key, std::string& path, PickOutcome& outcome) {
  const int p = b.current;
  switch (key) {
  case key_esc: outcome = PickOutcome::back; return true;
  case key_enter: return act(b, true, path, outcome);
  case key_f1: return act(b, false, path, outcome);
  case key_up: move_selection(b, b.sel[p] - 1); return false;
  case key_down: move_selection(b, b.sel[p] + 1); return false;
  case key_pgup: move_selection(b, b.sel[p] - height(p)); return false;
  case key_pgdn: move_selection(b, b.sel[p] + height(p)); return false;
  case key_home: move_selection(b, 0); return false;
  case key_end: move_selection(b, size(b, p) - 1); return false;
  case key_left:
    if (!b.table.drives_shown) move_pane(b, -1);
    return false;
  case key_right:
    if (!b.table.drives_shown) move_pane(b, 1);
    return false;
  default: break;
  }
  const std::string_view keys = message(msg_sort_keys);
  const size_t at = key > 0 && key < 256 ? keys.find(static_cast<char>(key)) : std::string_view::npos;
  if (at != std::string_view::npos) choose_sort_order(b, static_cast<int>(at % pick_sort_orders));
  return false;
}

// The pane entry under a screen position: true with pane and index when there is one.
bool entry_at(const Browser& b, int row, int col, int& pane, int& index) {
  for (int p = 0; p < pane_count; ++p) {
    const PaneLayout& l = layout[p];
    if (row < l.top || row > l.bottom || col < l.left || col > l.right || !usable(b, p)) continue;
    const int i = b.top[p] + row - l.top;
    if (i >= size(b, p)) return false;
    pane = p;
    index = i;
    return true;
  }
  return false;
}

// The file pane heading under a position, or -1.
int heading_at(int row, int col) {
  if (row != heading_row) return -1;
  for (int k = 0; k < pick_sort_orders; ++k) {
    const int msg = (k == pick_sort_order ? msg_first_marked_heading : msg_first_heading) + k;
    const int start = layout[file_pane].left + heading_cols[k];
    const int length = static_cast<int>(std::string_view(message(msg)).size());
    if (col >= start && col < start + length) return k;
  }
  return -1;
}

// A scroll mark under a position pages its pane; true when there was one.
bool page_at(Browser& b, int row, int col) {
  for (int p = 0; p < pane_count; ++p) {
    if (col != mark_col(p) || !usable(b, p)) continue;
    const int step = row == layout[p].frame_top ? -1 : row == layout[p].bottom + 1 ? 1 : 0;
    if (step == 0) continue;
    b.current = p;
    move_selection(b, b.sel[p] + step * height(p));
    return true;
  }
  return false;
}

// Handles a click; true when the list is left.
bool handle_click(Browser& b, int flags, int row, int col, int& cursor, std::string& path, PickOutcome& outcome) {
  const bool left = (flags & mouse_left_down) != 0;
  int pane = 0, index = 0;
  if (entry_at(b, row, col, pane, index)) {
    b.current = pane;
    move_selection(b, index);
    return act(b, !left, path, outcome);
  }
  if (row == b.prompt_row && col >= b.field_col - 1 && col <= field_right_marker_col) {
    cursor = std::max(0, col - b.field_col);
    b.field_clicked = true;
    outcome = PickOutcome::back;
    return true;
  }
  const int heading = heading_at(row, col);
  if (heading >= 0) {
    choose_sort_order(b, heading);
  } else {
    page_at(b, row, col);
  }
  return false;
}

// The pointer moved: an entry under it becomes the highlighted one of the current pane.
void handle_motion(Browser& b, int row, int col) {
  int pane = 0, index = 0;
  if (!entry_at(b, row, col, pane, index)) return;
  b.current = pane;
  move_selection(b, index);
}

struct Input {
  int key = 0;       // a key, when `mouse` is 0
  int mouse = 0;     // mouse_left_down, mouse_right_down (a click, released) or mouse_moved
  int row = 0, col = 0;
};

Input next_input() {
  Input in;
  if (!mouse_present()) {
    in.key = read_key();
    return in;
  }
  for (;;) {
    if (key_waiting()) {
      in.key = read_key();
      return in;
    }
    const int flags = mouse_poll(in.row, in.col);
    if (flags & (mouse_left_down | mouse_right_down)) {
      in.mouse = flags & (mouse_left_down | mouse_right_down);
      wait_button_release();
      return in;
    }
    if (flags & mouse_moved) {
      in.mouse = mouse_moved;
      return in;
    }
  }
}

PickOutcome browse(Browser& b, std::string& path, int& cursor) {
  refill(b);
  PickOutcome outcome = PickOutcome::back;
  for (;;) {
    draw(b);
    const Input in = next_input();
    bool leave = false;
    if (in.mouse == mouse_moved) {
      handle_motion(b, in.row, in.col);
    } else if (in.mouse != 0) {
      leave = handle_click(b, in.mouse, in.row, in.col, cursor, path, outcome);
    } else {
      leave = handle_key(b, in.key, path, outcome);
    }
    if (leave) return outcome;
  }
}

} // namespace

PickOutcome pick_list(std::string& path, int prompt_row, int field_col, int& cursor) {
  const size_t cut = name_offset(path);
  Browser b;
  b.dir = path.substr(0, cut);
  b.pattern = cut < path.size() ? path.substr(cut) : "*.*";
  b.prompt_row = prompt_row;
  b.field_col = field_col;
  const bool motion_before = plat::mouse_motion_reports(true);
  mouse_pointer_show();
  PickOutcome outcome = PickOutcome::no_list;
  try {
    outcome = browse(b, path, cursor);
  } catch (const std::bad_alloc&) {
    outcome = PickOutcome::no_list;
  }
  if (!b.field_clicked) cursor = static_cast<int>(name_offset(path));
  mouse_pointer_hide();
  plat::mouse_motion_reports(motion_before);
  clear_row(counts_row, 0, normal_attr);
  return outcome;
}

} // namespace translator
