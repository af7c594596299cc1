// The command line of shapeview.
#pragma once

#include <string>
#include <vector>

namespace viewer {

struct Options {
  std::string file;
  std::string svg_path;  // "" when no SVG is asked for
  std::string html_path; // "" when no page is asked for
  std::string settings;
  std::string jobplan;
  bool raw = false;
  bool list = false;     // the listing also when a picture is written
};

enum class OptionsStatus { run, help, bad };

/// Reads the arguments (without the program name); `error` holds the reason when bad.
OptionsStatus parse_options(const std::vector<std::string>& args, Options& out, std::string& error);
/// The text of --help.
const char* usage_text();

} // namespace viewer
