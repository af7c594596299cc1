// quillmax: every conversion between DXF, KALDEX drawings and shape files with host paths, one
// file or a whole archive in parallel; listings and pictures of parts.
#include <cstdio>
#include <string>
#include <vector>

#include "quillmax/convert_command.h"
#include "quillmax/error_line.h"
#include "quillmax/options.h"
#include "quillmax/show_commands.h"

int main(int argc, char** argv) {
  using namespace quillmax;
  Options o;
  std::string error;
  switch (parse_options(std::vector<std::string>(argv + 1, argv + argc), o, error)) {
  case ParseStatus::help: {
    const std::string text = help_text(o.help_for);
    std::fputs(text.c_str(), stdout);
    return std::fflush(stdout) == 0 ? exit_ok : exit_failures;
  }
  case ParseStatus::bad:
    error_line(error + " (see quillmax --help)");
    return exit_usage;
  case ParseStatus::run: break;
  }
  switch (o.command) {
  case Command::convert: return run_convert_command(o);
  case Command::info: return run_info_command(o);
  case Command::view: return run_view_command(o);
  case Command::help: break;
  }
  return exit_ok;
}
