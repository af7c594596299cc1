// The pick list: the full-screen browser below row 4 through which the file-name prompt lets
// the user choose a drive, a directory or a file with the keyboard or the mouse. Three panes:
// the components of the current directory, its subdirectories (or the drives), and the files
// that match the pattern with their size, date and time.
#pragma once

#include <string>

#include "translator/shell/ui/pick_table.h"

namespace translator {

enum class PickOutcome {
  take_name, // F1 or a left click on a file: the path names it, to be edited in the field
  accept,    // Enter or a right click on a file: the path names it, the prompt goes on checking
  no_list,   // the list could not be built
  back,      // Esc, F1 outside the file pane, or a click on the input field
};

/// Sort order of the file pane, kept from one pick list to the next for the whole run.
extern int16_t pick_sort_order;

/// Browses from the directory of `path` (a full path) with its name as pattern ("*.*" when it
/// has none). `prompt_row` and `field_col` (the column of the field's first character) place
/// the prompt's input field: a click there ends with back and sets `cursor` to the text
/// position clicked; otherwise `cursor` is set after the directory of `path`. take_name and
/// accept leave the chosen file in `path`; F1 outside the file pane leaves the list's directory
/// and pattern there; Esc leaves it unchanged.
PickOutcome pick_list(std::string& path, int prompt_row, int field_col, int& cursor);

} // namespace translator
