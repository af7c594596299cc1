// The file-name prompt: the one way the translator asks for a file name.
#pragma once

#include <string>

namespace translator {

// Flag bits of prompt_file_name.
constexpr int prompt_force_extension = 4; // the default extension replaces the typed one
constexpr int prompt_wide_field = 8;      // 65 characters of input (otherwise 15)

// Result bits of prompt_file_name.
constexpr int prompt_cancelled = 1;

/// Shows the prompt text at (row, column) and lets the user edit `path` on that row; the entry
/// is completed to a full path and checked. Result bit 1: cancelled with Esc (`path` unchanged).
int prompt_file_name(int row, int column, std::string& path, const char* prompt, const char* default_extension,
                     int flags);

} // namespace translator
