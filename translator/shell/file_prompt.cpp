#include "translator/shell/file_prompt.h"

#include <algorithm>
#include <string>

#include "platform/dos_file.h"
#include "translator/shell/file_names.h"
#include "translator/shell/keys.h"
#include "translator/shell/message_overlay.h"
#include "translator/shell/prompts.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

constexpr int wide_field_length = 65;
constexpr int narrow_field_length = 15;
constexpr int right_marker_col = 78;
constexpr size_t max_path_length = 80;

// Message numbers of the overlay.
constexpr int msg_help = 1;
constexpr int msg_bad_drive = 2;
constexpr int msg_access_denied = 8;
constexpr int msg_not_found = 9;
constexpr int msg_unusable = 10;

// The input field of one prompt: the text from `first_col` on, `width` columns wide, with the
// "<" and ">" markers just left of it and at column 78.
struct Field {
  int row = 0;
  int first_col = 0;
  int width = 1;
  size_t max_length = narrow_field_length;
};

void draw_field(const Field& f, const std::string& text, size_t offset) {
  write_at(f.row, f.first_col - 1, offset > 0 ? "<" : " ", normal_attr);
  const std::string shown = text.substr(std::min(offset, text.size()), static_cast<size_t>(f.width));
  write_at(f.row, f.first_col, shown + std::string(static_cast<size_t>(f.width) - shown.size(), ' '), normal_attr);
  write_at(f.row, right_marker_col, text.size() > offset + static_cast<size_t>(f.width) ? ">" : " ", normal_attr);
}

// Edits `text` in the field, inserting printable keys at the cursor; the first printable key
// typed before any other key replaces the text from the cursor on. Returns key_enter or key_esc.
int edit_path(const Field& f, std::string& text, size_t cursor) {
  const size_t width = static_cast<size_t>(f.width);
  size_t offset = 0;
  bool first_key = true;
  cursor = std::min(cursor, text.size());
  cursor_show(0);
  for (;;) {
    if (cursor < offset) offset = cursor;
    if (cursor >= offset + width) offset = cursor - width + 1;
    draw_field(f, text, offset);
    cursor_move(f.row, f.first_col + static_cast<int>(cursor - offset));
    const int key = read_key();
    if (key == key_enter || key == key_esc) {
      cursor_hide();
      return key;
    }
    if (key >= 32 && key <= 127) {
      if (first_key) text.erase(cursor);
      if (text.size() >= f.max_length) {
        bell();
      } else {
        text.insert(cursor++, 1, static_cast<char>(key));
      }
    } else if (key == key_backspace) {
      if (cursor > 0) --cursor;
      if (cursor < text.size()) text.erase(cursor, 1);
    } else if (key == key_del) {
      if (cursor < text.size()) text.erase(cursor, 1);
    } else if (key == key_left) {
      if (cursor > 0) --cursor;
    } else if (key == key_right) {
      if (cursor < text.size()) ++cursor;
    } else if (key == key_home) {
      cursor = 0;
    } else if (key == key_end) {
      cursor = text.size();
    }
    first_key = false;
  }
}

// True when a normal file of that name exists.
bool file_found(const std::string& path) {
  plat::DirSearch search;
  plat::DirEntry entry;
  return plat::dir_find_first(path, 0, search, entry) == plat::dos_ok;
}

// Creates the file and deletes it again: 0 when that worked, else the message number to show.
int creation_test(const std::string& path) {
  int handle = -1;
  const int err = plat::file_create(path, handle);
  if (err == plat::dos_ok) {
    plat::file_close(handle);
    plat::file_delete(path);
    return 0;
  }
  if (err == plat::dos_file_not_found) return msg_not_found;
  if (err == plat::dos_access_denied) return msg_access_denied;
  return msg_unusable;
}

} // namespace

int prompt_file_name(int row, int column, std::string& path, const char* prompt, const char* default_extension,
                     int flags) {
  std::string work = path;
  const std::string text = prompt;
  Field field;
  field.row = row;
  field.first_col = column + static_cast<int>(text.size()) + 4;
  field.width = std::max(1, right_marker_col - field.first_col);
  field.max_length = (flags & prompt_wide_field) ? wide_field_length : narrow_field_length;
  if (work.size() > field.max_length) work.resize(field.max_length);
  size_t cursor = name_offset(work);
  int pending_error = 0;
  for (;;) {
    if (row > 0) clear_row(row - 1, 0, normal_attr);
    write_clear(row, column, text, normal_attr);
    if (pending_error != 0) {
      bell();
      status_centred(message(pending_error));
      pending_error = 0;
    } else {
      status_left(message(msg_help));
    }
    if (edit_path(field, work, cursor) == key_esc) {
      clear_row(status_row, 0, highlight_attr);
      return prompt_cancelled;
    }
    cursor = name_offset(work);
    if (flags & prompt_force_extension) force_extension(work, default_extension);
    const int state = normalise_path(work);
    if (work.size() > max_path_length) {
      pending_error = msg_unusable;
      continue;
    }
    cursor = name_offset(work);
    if (state == path_bad_drive) {
      pending_error = msg_bad_drive;
      continue;
    }
    // Creating missing directories and the directory pick list are not offered here: such
    // entries are refused and the user corrects the name.
    if (state == path_missing_directory) {
      pending_error = msg_not_found;
      continue;
    }
    if (has_wildcard(work)) {
      pending_error = msg_unusable;
      continue;
    }
    if (!file_found(work)) {
      pending_error = creation_test(work);
      if (pending_error != 0) continue;
    }
    path = work;
    clear_row(status_row, 0, highlight_attr);
    return 0;
  }
}

} // namespace translator
