#include "kernelsetup/kernel_argument.h"

#include "kernelsetup/kernel_params.h"

namespace kernelsetup {

SettingWord split_setting(const std::string& arg) {
  SettingWord w;
  size_t start = (!arg.empty() && (arg[0] == '/' || arg[0] == '-')) ? 1 : 0;
  size_t eq = arg.size() > start + 1 ? arg.find('=', start + 1) : std::string::npos;
  if (eq == std::string::npos) {
    w.keyword = arg.substr(start);
  } else {
    w.keyword = arg.substr(start, eq - start);
    w.has_equals = true;
    w.value = arg.substr(eq + 1);
  }
  return w;
}

bool is_kernel_keyword(const std::string& keyword) {
  return !keyword.empty() && (keyword_prefix_of(keyword, "KERNEL") || keyword_prefix_of(keyword, "KERNAL"));
}

std::optional<std::string> locate_kernel_argument(const std::vector<std::string>& args, bool& interactive) {
  const size_t n = args.size();
  for (size_t i = 1; i < n; ++i) {
    SettingWord w = split_setting(args[i]);
    if (!is_kernel_keyword(w.keyword)) continue;
    if (w.has_equals) {
      interactive = n - 1 <= 1;
      return w.value;
    }
    interactive = n - 2 <= 1;
    if (i + 1 < n) return args[i + 1];
    return std::nullopt;
  }
  interactive = n <= 1;
  return std::nullopt;
}

const char* default_kernel_name(bool vm) { return vm ? "ZORAKVM.EXE" : "ZORAK.EXE"; }

std::string default_kernel_path(const std::string& program_path, bool vm) {
  size_t slash = program_path.rfind('\\');
  std::string dir = slash == std::string::npos ? std::string() : program_path.substr(0, slash + 1);
  return dir + default_kernel_name(vm);
}

} // namespace kernelsetup
