// The outcome of a batch run: exit status 1 when it did its job, 2 when it failed or was
// refused, with one line on standard error that names the file and the error.
#pragma once

#include <string>
#include <string_view>

namespace translator {

constexpr int batch_done_status = 1;
constexpr int batch_failed_status = 2;

/// Forgets the outcome of an earlier run: each conversion starts without a failure.
void batch_run_begin();
/// The file the batch run works on from now on; a failure reported next is about it.
void batch_stage(const std::string& file);
/// A failure of the batch run, as the interactive run would show it; the first one counts.
/// Does nothing in interactive runs.
void batch_failure(std::string_view message);
/// A line for standard error that does not fail the run ("shapexlat: " is put in front); the
/// notes are written when the batch run ends, before a failure's line.
void batch_note(std::string_view line);
/// True when the batch run has failed.
bool batch_run_failed();
/// Ends a batch run: screen shut down, the notes, then exit status 1, or 2 with the failure
/// line.
[[noreturn]] void batch_run_end();

} // namespace translator
