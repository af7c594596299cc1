// Which input goes to which output in a run over many files: files as given, folders walked
// (every drawing and shape file in them and their subfolders, in name order), each output in
// the output folder under the input's name with the target's extension, a walked folder's
// subfolders kept below it. An output newer than its input is up to date and is left alone
// unless the run is forced, so an interrupted run resumes where it stopped.
#pragma once

#include <string>
#include <vector>

#include "quillmax/file_format.h"

namespace quillmax {

struct PlannedFile {
  std::string input;
  std::string output;
  bool up_to_date = false; // the output is newer than the input: not converted again
};

struct PlanProblem {
  std::string file; // the input (or folder) concerned
  std::string what; // why it is not converted
};

struct ConversionPlan {
  std::vector<PlannedFile> files;
  std::vector<PlanProblem> problems; // inputs that are missing, unreadable or clash
};

/// The plan for converting `inputs` to format `to` in `out_dir`.
ConversionPlan plan_conversions(const std::vector<std::string>& inputs, FileFormat to,
                                const std::string& out_dir, bool force);
/// Whether `output` exists and was modified after `input`.
bool output_up_to_date(const std::string& input, const std::string& output);

} // namespace quillmax
