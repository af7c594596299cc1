// The parallel runner: each conversion in a forked process of its own (the translator keeps a
// drawing in process-wide records, so two conversions never share a process), at most `jobs`
// at a time; each worker sends its FileResult back through a pipe as one record.
//
// Every worker gets a fresh scratch folder beside its output, which is also its TMPDIR: the
// conversion writes there and the finished output is renamed into place from there, so the
// output's folder never holds part of a file. The scratch folder is removed when the worker
// has ended, however it ended.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillmax/file_result.h"
#include "quillmax/plan.h"

namespace quillmax {

// Runs one conversion in the worker: `scratch` is the worker's own folder on the output's
// file system.
using ConvertOne = std::function<FileResult(const PlannedFile& file, const std::string& scratch)>;

struct PoolCallbacks {
  std::function<void(size_t index, const FileResult& result)> finished; // in the run's process
  std::function<void()> tick;                                           // a few times a second
};

/// Converts every file of `files` whose index is in `todo`, in that order. Files not started
/// because of an interrupt get no callback. Returns the number of files started.
size_t run_pool(const std::vector<PlannedFile>& files, const std::vector<size_t>& todo, int jobs,
                const ConvertOne& convert, const PoolCallbacks& callbacks);

/// The number of processors this process may run on.
int available_cores();

} // namespace quillmax
