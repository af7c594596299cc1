// printf-style formatting into strings and onto the console (standard output).
#pragma once

#include <string>

namespace kernelsetup {

/// The text printf would print.
std::string format_text(const char* format, ...) __attribute__((format(printf, 1, 2)));
/// Formats and writes to the program's standard output.
void console_printf(const char* format, ...) __attribute__((format(printf, 1, 2)));

} // namespace kernelsetup
