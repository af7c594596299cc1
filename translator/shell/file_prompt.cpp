#include "translator/shell/file_prompt.h"

#include <algorithm>
#include <string>

#include "platform/dos_file.h"
#include "translator/shell/file_names.h"
#include "translator/shell/line_editor.h"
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
  // The field's "<" is three columns after the prompt text, its text four, its ">" at 78.
  const int field_col = column + static_cast<int>(text.size()) + 2;
  const int field_width = std::max(3, right_marker_col - field_col);
  const int max_length = (flags & prompt_wide_field) ? wide_field_length : narrow_field_length;
  int cursor = static_cast<int>(name_offset(work));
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
    int ended = 0;
    do {
      ended = edit_line(row, field_col, work, max_length, field_width, edit_special_keys | edit_initial_draw, cursor);
    } while (ended != edit_cancelled && ended != edit_enter && ended != edit_enter_at_start);
    if (ended == edit_cancelled) {
      clear_row(status_row, 0, highlight_attr);
      return prompt_cancelled;
    }
    if (flags & prompt_force_extension) force_extension(work, default_extension);
    const int state = normalise_path(work);
    if (work.size() > max_path_length) {
      pending_error = msg_unusable;
      continue;
    }
    cursor = static_cast<int>(name_offset(work));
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
