// The top of dxf2cam and cam2dxf: whatever escapes a run (memory exhausted by a huge input, a
// stream failure) ends the program with one line on standard error and the status of any
// other failure, never with an abort.
#pragma once

namespace dxfbridge {

/// Exit status of a failed run.
constexpr int program_failed = 2;

/// Returns run(argc, argv); an exception it lets out is told as "PROGRAM: why" and gives
/// program_failed.
int run_guarded(const char* program, int argc, char** argv, int (*run)(int, char**));

} // namespace dxfbridge
