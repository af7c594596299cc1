// The parallel runner: each conversion in a forked process of its own (the translator keeps a
// drawing in process-wide records, so two conversions never share a process), at most `jobs`
// at a time; each worker sends its FileResult back through a pipe as one record.
//
// Every worker works in a scratch folder of a fresh name in `scratch_root` (the output folder,
// so on the outputs' file system), which is also its TMPDIR: the conversion writes there and
// the finished output is renamed into place from there, so the output's folder never holds
// part of a file. There is one scratch folder per worker slot, made once and reused (making a
// folder per file costs more than many conversions); a worker leaves its folder empty, and
// the run empties it after a worker that died or was stopped, and removes them all at the end.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillmax/file_result.h"
#include "quillmax/plan.h"

namespace quillmax {

// Runs one conversion in the worker: `scratch` is the worker's own empty folder on the
// output's file system.
using ConvertOne = std::function<FileResult(const PlannedFile& file, const std::string& scratch)>;

struct PoolCallbacks {
  std::function<void(size_t index, const FileResult& result)> finished; // in the run's process
  std::function<void()> tick;                                           // a few times a second
};

/// Converts every file of `files` whose index is in `todo`, in that order. Files not started
/// because of an interrupt get no callback. Returns the number of files started.
size_t run_pool(const std::vector<PlannedFile>& files, const std::vector<size_t>& todo, int jobs,
                const std::string& scratch_root, const ConvertOne& convert, const PoolCallbacks& callbacks);

/// The number of processors this process may run on.
int available_cores();

} // namespace quillmax
