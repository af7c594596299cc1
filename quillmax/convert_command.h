// quillmax convert: one file (IN OUT) or many (--to FORMAT --out-dir DIR IN...), each in a
// worker process of its own. Standard error gets one line per failure and per warning, the
// progress line on a terminal, and a summary on a terminal or after an interrupt.
#pragma once

#include "quillmax/options.h"

namespace quillmax {

constexpr int exit_ok = 0;
constexpr int exit_failures = 1;
constexpr int exit_usage = 2;
constexpr int exit_interrupted = 130;

/// Runs the command; the exit status.
int run_convert_command(const Options& o);

} // namespace quillmax
