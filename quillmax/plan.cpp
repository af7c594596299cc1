/*
 * Builds the list of conversions for a run without converting anything. Each input is looked up on
 * disk: a folder is walked, a file is checked for its format, and what remains goes through one
 * lambda that derives the output path, rejects a path already taken and compares the file times.
 * Inputs that drop out become problems while the rest of the plan goes on.
 */
#include "quillmax/plan.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <system_error>

namespace quillmax {
namespace {

namespace fs = std::filesystem;

// The files of a walked folder that a run converts: drawings and shape files not already of
// the target format, sorted by path so that every run plans them in the same order.
std::vector<fs::path> walk_folder(const fs::path& folder, FileFormat to, std::vector<PlanProblem>& problems) {
  std::vector<fs::path> found;
  std::error_code ec;
  fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
  if (ec) {
    problems.push_back({folder.string(), "cannot read the folder: " + ec.message()});
    return found;
  }
  for (; it != end; it.increment(ec)) {
    if (ec) {
      problems.push_back({folder.string(), "cannot read the folder: " + ec.message()});
      break;
    }
    // An entry whose type cannot be read counts as no regular file and is passed over.
    std::error_code type_ec;
    if (!it->is_regular_file(type_ec)) continue;
    const FileFormat f = format_of_path(it->path().string());
    // A file that does not fit is left out without a problem here, while one named directly as an
    // input gets one.
    if (pair_supported(f, to)) found.push_back(it->path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// For in/sub dir/c.sh3 under the folder in, relative_dir is "sub dir" and the result out/sub
// dir/c.sh2. A file directly in the folder has "." there, which lexically_normal removes; the
// clash check compares these strings, so they need one normal form.
std::string output_for(const fs::path& input, const fs::path& relative_dir, FileFormat to, const std::string& out_dir) {
  fs::path name = input.filename();
  name.replace_extension(extension_of(to));
  return (fs::path(out_dir) / relative_dir / name).lexically_normal().string();
}

} // namespace

// A missing output or an unreadable time gives false, and so do equal times: in doubt the file is
// converted again.
bool output_up_to_date(const std::string& input, const std::string& output) {
  std::error_code ec;
  const fs::file_time_type out_time = fs::last_write_time(output, ec);
  if (ec) return false;
  const fs::file_time_type in_time = fs::last_write_time(input, ec);
  return !ec && out_time > in_time;
}

ConversionPlan plan_conversions(const std::vector<std::string>& inputs, FileFormat to, const std::string& out_dir,
                                bool force) {
  ConversionPlan plan;
  std::set<std::string> outputs;
  const auto add = [&](const fs::path& input, const fs::path& relative_dir) {
    PlannedFile p{input.string(), output_for(input, relative_dir, to, out_dir), false};
    // The first input to claim an output keeps it; a later one becomes a problem instead of
    // overwriting it.
    if (!outputs.insert(p.output).second) {
      plan.problems.push_back({p.input, "the output " + p.output + " is made from another input of this run"});
      return;
    }
    p.up_to_date = !force && output_up_to_date(p.input, p.output);
    plan.files.push_back(std::move(p));
  };
  for (const std::string& input : inputs) {
    std::error_code ec;
    const fs::file_status status = fs::status(input, ec);
    if (ec || !fs::exists(status)) {
      plan.problems.push_back({input, "no such file or folder"});
    } else if (fs::is_directory(status)) {
      const fs::path folder(input);
      for (const fs::path& file : walk_folder(folder, to, plan.problems))
        add(file, file.parent_path().lexically_relative(folder));
    } else if (!is_source_format(format_of_path(input))) {
      plan.problems.push_back({input, "not a .dxf, .cam, .sh2 or .sh3 file"});
    } else if (!pair_supported(format_of_path(input), to)) {
      plan.problems.push_back({input, std::string("already a ") + extension_of(to) + " file"});
    } else {
      // The empty relative folder puts the output directly in out_dir, wherever the input lies.
      add(fs::path(input), fs::path());
    }
  }
  return plan;
}

} // namespace quillmax
