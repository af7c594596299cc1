// The kernel file named on the command line (k=PATH, kernel PATH, ...) and the default kernel
// names beside the program.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace kernelsetup {

/// One command-line word split into keyword and value: one leading "/" or "-" dropped; an "="
/// from the keyword's second character on ends the keyword and starts the value.
struct SettingWord {
  std::string keyword;
  bool has_equals = false;
  std::string value; // the text after "=" (empty without one)
};

SettingWord split_setting(const std::string& arg);
/// True for K and any prefix of KERNEL or KERNAL, without regard to case.
bool is_kernel_keyword(const std::string& keyword);
/// The kernel path of the first accepted kernel argument of `args` (args[0] is the program),
/// or none; `interactive` is set when nothing else stands on the command line.
std::optional<std::string> locate_kernel_argument(const std::vector<std::string>& args, bool& interactive);
/// The program path up to its last backslash, followed by ZORAKVM.EXE or ZORAK.EXE.
std::string default_kernel_path(const std::string& program_path, bool vm);
/// The bare default kernel name.
const char* default_kernel_name(bool vm);

} // namespace kernelsetup
