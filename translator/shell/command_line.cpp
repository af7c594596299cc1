/*
 * Turns the argument list into an interactive run, a quick start or a batch conversion, returning
 * a command code and leaving the details in the shared shell state. The first argument decides: a
 * leading digit means quick start, A or B as second character means batch, and anything else stays
 * interactive. Batch paths are joined from the directories already held in shell, so cad_dir and
 * shape_dir must be filled before the call.
 */
#include "translator/shell/command_line.h"

#include <cstdint>

#include "translator/core/ascii.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/file_names.h"

namespace translator {
namespace {

constexpr size_t max_start_name_length = 80;
constexpr size_t max_path_length = max_dir_length;



// The leading decimal digits as a number, held at 32767 when larger.
int16_t leading_number(const std::string& s) {
  int value = 0;
  for (size_t i = 0; i < s.size() && is_digit(s[i]); ++i) {
    value = value * 10 + (s[i] - '0');
    // Clamping after each digit keeps the next step within int: 32767 * 10 + 9 is 327679, however
    // many digits follow.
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
    // The role letter sits at index 1, so shorter arguments have none. A bare "-D" passes but
    // yields an empty name, which counts as not given.
    if (a.size() < 2) continue;
    const std::string name = a.substr(2);
    switch (upper(a[1])) {
    case 'S': files.source = name; break;
    case 'D': files.dest = name; break;
    case 'J': files.jobplan = name; break;
    default: break;
    }
  }
  return files;
}

bool paths_fit() {
  return shell.source_path.size() <= max_path_length && shell.dest_path.size() <= max_path_length &&
         shell.jobplan_path.size() <= max_path_length;
}

} // namespace

// Any value other than 0 makes the writers and readers work in 3-D, so the name follows them.
const char* shape_extension() { return settings.use_3d_shape != 0 ? ".sh3" : ".sh2"; }

int evaluate_command_line(const std::vector<std::string>& args) {
  if (args.empty() || args[0].empty()) return command_interactive;
  const std::string& first = args[0];
  if (is_digit(first[0])) {
    int16_t value = leading_number(first);
    // 1 is stored as 2. 0 stays 0, which the CAD file prompt takes as no quick start, although the
    // name is still kept.
    shell.quick_start = value == 1 ? 2 : value;
    shell.start_cad_name = args.size() > 1 ? args[1].substr(0, max_start_name_length) : "";
    return command_interactive;
  }
  if (first.size() < 2) return command_interactive;
  const char mode = upper(first[1]);
  if (mode != 'A' && mode != 'B') return command_interactive;
  // Set before the file arguments are checked, so a refused run also leaves its batch mode behind.
  shell.batch_mode = mode == 'A' ? 1 : 2;

  const FileArguments files = file_arguments(args);
  if (files.source.empty() || files.dest.empty()) return command_refused;
  if (shell.batch_mode == 1) {
    if (files.jobplan.empty()) return command_refused;
    shell.source_path = shell.cad_dir + files.source;
    shell.cad_name = files.source.substr(0, max_name_length);
    // Shape and job plan names get their extension replaced, while the CAD name keeps the one
    // given: "-Dpart.xyz" in 3-D ends as "part.sh3".
    shell.dest_path = replace_extension(shell.shape_dir + files.dest, shape_extension());
    shell.jobplan_path = replace_extension(shell.shape_dir + files.jobplan, ".jsf");
  } else {
    shell.dest_path = shell.cad_dir + files.dest;
    shell.cad_name = files.dest.substr(0, max_name_length);
    shell.source_path = replace_extension(shell.shape_dir + files.source, shape_extension());
  }
  return paths_fit() ? command_batch : command_refused;
}

} // namespace translator
