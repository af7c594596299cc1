// The zorsetup program: finds the kernel file and its parameter block, lets the command-line
// mode or the editor change the parameters, and writes the block back in place.
#pragma once

#include <string>
#include <vector>

namespace kernelsetup {

/// The exit status of a run whose command line had a setting refused (nothing written); 1 is
/// that of a kernel file that cannot be read or written.
constexpr int exit_setting_refused = 2;

/// Runs the program on `args` (args[0] is the program's own path); returns the exit code.
int zorsetup_main(const std::vector<std::string>& args);

} // namespace kernelsetup
