// The reports of a run over many files: JSON (one record per input: output, status, messages,
// elements per kind, contours closed and open, holes, time) and a self-contained HTML index
// page (one row per part with its picture, its counts and its messages).
#pragma once

#include <string>
#include <vector>

#include "quillmax/file_result.h"

namespace quillmax {

struct RunSummary {
  std::string to;      // the target format's name
  std::string out_dir;
  bool interrupted = false;
  double seconds = 0.0;
};

std::string json_report(const std::vector<FileResult>& results, const RunSummary& summary);
std::string html_report(const std::vector<FileResult>& results, const RunSummary& summary);

} // namespace quillmax
