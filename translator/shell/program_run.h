// What the translator does after its start-up: one batch conversion, or the interactive run.
#pragma once

#include <string>
#include <vector>

namespace translator {

/// Evaluates the command line (arguments without the program name) and runs the program to its
/// end: exit code 1 after a batch run or refused batch arguments, 3 when a chain file was
/// written, 0 when the user leaves the main menu with Leave.
[[noreturn]] void run_program(const std::vector<std::string>& args);

} // namespace translator
