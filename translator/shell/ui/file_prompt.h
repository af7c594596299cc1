// The file-name prompt: the one way the translator asks for a file name. It proposes a path,
// lets the user edit it, completes and checks it, offers to create missing directories, and
// opens the pick list for a directory, a pattern, F1 or when asked to.
#pragma once

#include <string>

namespace translator {

// Flag bits of prompt_file_name.
constexpr int prompt_force_extension = 4; // the default extension replaces the typed one
constexpr int prompt_wide_field = 8;      // 65 characters of input (otherwise 15)
constexpr int prompt_accept_new = 16;     // a name that does not exist is taken without testing it
constexpr int prompt_ask_replace = 32;    // an existing file is taken only after a question
constexpr int prompt_always_list = 64;    // the pick list opens on every entry

// Result bits of prompt_file_name.
constexpr int prompt_cancelled = 1;   // Esc: `path` unchanged
constexpr int prompt_list_opened = 2; // the pick list was shown at least once

/// Shows the prompt text at (row, column) and lets the user edit `path` on that row; the entry
/// is completed to a full path and checked. Returns the result bits; `path` receives the
/// accepted path unless the result has prompt_cancelled.
int prompt_file_name(int row, int column, std::string& path, const char* prompt, const char* default_extension,
                     int flags);

} // namespace translator
