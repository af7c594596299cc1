#include "translator/shell/command_line.h"

#include <cstdint>

#include "translator/core/ascii.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/config_files.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/ui/file_names.h"

namespace translator {
namespace {

constexpr size_t max_start_name_length = 80;
constexpr size_t max_path_length = max_dir_length;



// The leading decimal digits as a number, held at 32767 when larger.
int16_t leading_number(const std::string& s) {
  int value = 0;
  for (size_t i = 0; i < s.size() && is_digit(s[i]); ++i) {
    value = value * 10 + (s[i] - '0');
    if (value > INT16_MAX) value = INT16_MAX;
  }
  return static_cast<int16_t>(value);
}

struct FileArguments {
  std::string source, dest, jobplan; // empty: not given
};

// The S, D and J arguments; the last of each role wins, other arguments are ignored.
FileArguments file_arguments(const std::vector<std::string>& args) {
  FileArguments files;
  for (size_t i = 1; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a.size() < 2) continue;
    std::string name = a.substr(2);
    use_backslashes(name);
    switch (upper(a[1])) {
    case 'S': files.source = name; break;
    case 'D': files.dest = name; break;
    case 'J': files.jobplan = name; break;
    default: break;
    }
  }
  return files;
}

// A name with a drive or a root is the whole path; any other name lies in the directory.
std::string in_directory(const std::string& dir, const std::string& name) {
  return has_drive_or_root(name) ? name : dir + name;
}

// The remembered CAD file after a batch run names the drawing it used: a drawing named with its
// drive or root also gives the directory.
void remember_cad_file(const std::string& argument, const std::string& path) {
  if (has_drive_or_root(argument)) {
    split_path(path, shell.cad_dir, shell.cad_name, false);
  } else {
    shell.cad_name = argument.substr(0, max_name_length);
  }
}

bool paths_fit() {
  return shell.source_path.size() <= max_path_length && shell.dest_path.size() <= max_path_length &&
         shell.jobplan_path.size() <= max_path_length;
}

} // namespace

// Any value other than 0 makes the writers and readers work in 3-D, so the name follows them.
const char* shape_extension() { return settings.use_3d_shape != 0 ? ".sh3" : ".sh2"; }

bool asks_for_batch_run(const std::vector<std::string>& args) {
  if (args.empty() || args[0].size() < 2 || is_digit(args[0][0])) return false;
  const char mode = upper(args[0][1]);
  return mode == 'A' || mode == 'B';
}

int evaluate_command_line(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return command_interactive;
  const std::string& first = args[0];
  if (is_digit(first[0])) {
    int16_t value = leading_number(first);
    shell.quick_start = value == 1 ? 2 : value;
    shell.start_cad_name = args.size() > 1 ? args[1].substr(0, max_start_name_length) : "";
    return command_interactive;
  }
  if (!asks_for_batch_run(args)) return command_interactive;
  shell.batch_mode = upper(first[1]) == 'A' ? 1 : 2;

  const FileArguments files = file_arguments(args);
  if (files.source.empty() || files.dest.empty()) return command_refused;
  if (shell.batch_mode == 1) {
    if (files.jobplan.empty()) return command_refused;
    shell.source_path = in_directory(shell.cad_dir, files.source);
    remember_cad_file(files.source, shell.source_path);
    shell.dest_path = replace_extension(in_directory(shell.shape_dir, files.dest), shape_extension());
    shell.jobplan_path = replace_extension(in_directory(shell.shape_dir, files.jobplan), ".jsf");
  } else {
    shell.dest_path = in_directory(shell.cad_dir, files.dest);
    remember_cad_file(files.dest, shell.dest_path);
    shell.source_path = replace_extension(in_directory(shell.shape_dir, files.source), shape_extension());
  }
  return paths_fit() ? command_batch : command_refused;
}

} // namespace translator
