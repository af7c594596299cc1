// Command-line mode: PARAMETER SETTING pairs (PARAM=SETTING, PARAM SETTING, PARAM = SETTING),
// keywords abbreviated to any unambiguous prefix, applied all or nothing.
#pragma once

#include <string>
#include <vector>

#include "kernelsetup/setup_state.h"

namespace kernelsetup {

constexpr int keyword_none = -1;      // find_keyword: no row matches
constexpr int keyword_ambiguous = -2; // find_keyword: several rows match (listed on the console)

// run_command_line's results besides 0 (every setting accepted: save).
constexpr int command_line_refused = 2; // a setting was refused (its message shown); do not save
constexpr int command_line_help = 3;    // the help display was asked for; do not save

/// Applies the settings of `args` (args[0] is the program) to the table and stores them into
/// the block: 0 when every setting was accepted, command_line_refused after an error,
/// command_line_help after a help display.
int run_command_line(const std::vector<std::string>& args, SetupState& s);
/// The row whose keyword `keyword` abbreviates, keyword_none or keyword_ambiguous.
int find_keyword(const std::string& keyword);
/// The usage text and every parameter with its current value, two to a line.
void print_parameter_list(const SetupState& s);

} // namespace kernelsetup
