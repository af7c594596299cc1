#include "translator/shell/ui/file_prompt.h"

#include <algorithm>
#include <string>

#include "platform/dos_file.h"
#include "translator/shell/ui/file_names.h"
#include "translator/shell/ui/keys.h"
#include "translator/shell/ui/line_editor.h"
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/ui/pick_list.h"
#include "translator/shell/ui/prompts.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

constexpr int wide_field_length = 65;
constexpr int narrow_field_length = 15;
constexpr int right_marker_col = 78;
constexpr size_t max_path_length = 80;
constexpr int list_top_row = 4;
constexpr int editor_mode = edit_special_keys | edit_initial_draw;

// The input field of one prompt, as the line editor takes it.
struct Field {
  int row = 0;
  int col = 0;   // the editor's column: "<" one column after it, the text two
  int width = 3; // up to the ">" at column 78
  int max_length = narrow_field_length;
};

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
  return msg_unusable_name;
}

// msg_create_directories filled with the number of levels, the deepest existing directory and a
// backslash. The text comes from the message file, so it is not used as a printf format: each
// %d, %s or %c takes the next of the three values in turn, "%%" is a percent sign, anything else
// stays.
std::string levels_question(const std::string& text, int levels, const std::string& deepest) {
  const std::string values[] = {std::to_string(levels), deepest, "\\"};
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char conversion = i + 1 < text.size() ? text[i + 1] : '\0';
    if (c == '%' && conversion == '%') {
      out += '%';
      ++i;
    } else if (c == '%' && (conversion == 'd' || conversion == 's' || conversion == 'c') && next < 3) {
      out += values[next++];
      ++i;
    } else {
      out += c;
    }
  }
  return out;
}

// Offers to create the missing directories of `work`: 0 when they were made, -1 when the user
// declined, else the message number of the error.
int create_directories(const Field& f, const std::string& work) {
  draw_line(f.row, f.col, work, f.max_length, f.width, 0, static_cast<int>(work.size()));
  const std::string dir = work.substr(0, name_offset(work));
  std::string deepest;
  const int levels = missing_directory_levels(dir, deepest);
  const std::string question =
      levels == 1 ? std::string(message(msg_create_directory)) : levels_question(message(msg_create_directories), levels, deepest);
  if (ask_overlay(question, true) != 1) return -1;
  return make_missing_directories(dir, levels) == plat::dos_ok ? 0 : msg_cannot_create;
}

// The current drive and directory with the name "*.*".
std::string current_directory_pattern() {
  std::string path = "*.*";
  normalise_path(path);
  return path;
}

} // namespace

int prompt_file_name(int row, int column, std::string& path, const char* prompt, const char* default_extension,
                     int flags) {
  const std::string text = prompt;
  Field field;
  field.row = row;
  field.col = column + static_cast<int>(text.size()) + 2;
  field.width = std::max(3, right_marker_col - field.col);
  field.max_length = (flags & prompt_wide_field) ? wide_field_length : narrow_field_length;
  std::string work = path;
  int cursor = static_cast<int>(name_offset(work));
  int pending_error = 0;
  int result = 0;
  for (;;) {
    if (row > 0) clear_row(row - 1, 0, normal_attr);
    write_clear(row, column, text, normal_attr);
    if (pending_error != 0) {
      bell();
      status_centred(message(pending_error));
      pending_error = 0;
    } else {
      status_left(message(msg_prompt_help));
    }
    int ended = 0;
    do {
      ended = edit_line(row, field.col, work, field.max_length, field.width, editor_mode, cursor);
    } while (ended != edit_cancelled && ended != edit_enter && ended != edit_enter_at_start && ended != key_f1);
    if (ended == edit_cancelled) {
      clear_row(status_row, 0, highlight_attr);
      return result | prompt_cancelled;
    }

    use_backslashes(work);
    bool list_wanted = false;
    if (ended == key_f1) {
      work.erase(name_offset(work));
      if (normalise_path(work) != path_directory_exists) work = current_directory_pattern();
      list_wanted = true;
    }
    // A drive or a directory is listed, not taken as a file name to give the extension.
    if ((flags & prompt_force_extension) && !names_directory(work)) force_extension(work, default_extension);
    const int state = normalise_path(work);
    cursor = static_cast<int>(name_offset(work));
    if (work.size() > max_path_length) {
      pending_error = msg_unusable_name;
      continue;
    }
    if (state == path_bad_drive) {
      pending_error = msg_bad_drive;
      continue;
    }
    if (state == path_missing_directory) {
      const int outcome = create_directories(field, work);
      if (outcome != 0) {
        if (outcome > 0) pending_error = outcome;
        continue;
      }
      normalise_path(work); // the name of a path that was all directories becomes "*.*"
      cursor = static_cast<int>(name_offset(work));
    }

    if (has_wildcard(work) || (flags & prompt_always_list) || list_wanted) {
      if (!(result & prompt_list_opened)) clear_from(list_top_row, 0);
      result |= prompt_list_opened;
      draw_line(row, field.col, work, field.max_length, field.width, 0, cursor); // the completed entry
      const PickOutcome outcome = pick_list(work, row, field.col + 2, cursor);
      if (outcome == PickOutcome::no_list) pending_error = msg_no_list;
      if (outcome != PickOutcome::accept) continue;
    }

    if (file_found(work)) {
      if (flags & prompt_ask_replace) {
        const int answer = ask_overlay(message(msg_replace), true);
        if (answer == 0) continue;
        if (answer < 0) {
          clear_row(status_row, 0, highlight_attr);
          return result | prompt_cancelled;
        }
      }
    } else if (!(flags & prompt_accept_new)) {
      if (work.empty()) continue;
      pending_error = creation_test(work);
      if (pending_error != 0) continue;
    }
    path = work;
    clear_row(status_row, 0, highlight_attr);
    return result;
  }
}

} // namespace translator
