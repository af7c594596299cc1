// The lines quillmax writes on standard error: "quillmax: " and the text, its control bytes
// written as \xNN, so that a name or a message from a file cannot drive the terminal.
#pragma once

#include <string>

namespace quillmax {

/// Writes "quillmax: TEXT" and a line end on standard error.
void error_line(const std::string& text);

} // namespace quillmax
