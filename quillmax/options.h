// The command line of quillmax: a subcommand (convert, info, view) and its options.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "quillmax/file_format.h"

namespace quillmax {

enum class Command { convert, info, view, help };

// What a conversion reads besides its input, for every file of a run.
struct ConversionInputs {
  std::string jobplan;  // host path, "" for none given
  std::string settings; // host path of a ".csu" file, "" for the defaults
  std::vector<std::pair<std::string, std::string>> sets; // --set FIELD=VALUE, in order
  bool strict = false;  // warnings fail the conversion
  bool dxf_r12 = false; // DXF output as R12 instead of 2000
  bool no_join = false; // DXF from a shape file: every element on its own, contours not joined
};

struct Options {
  Command command = Command::help;
  Command help_for = Command::help; // with command help: the subcommand asked about
  std::vector<std::string> files;   // inputs (convert: IN [OUT] or IN...; info, view: FILE...)
  ConversionInputs inputs;
  // convert with many files
  FileFormat to = FileFormat::unknown; // --to; unknown for the IN OUT form
  std::string out_dir;
  int jobs = 0;                         // -j N; 0: one per core
  bool force = false;                   // convert also where the output is up to date
  std::vector<std::string> reports;     // --report FILE.json / FILE.html
  // view
  std::string page;                     // -o PAGE.html or PICTURE.svg
  bool raw = false;                     // a drawing without the From CAD geometry steps
};

enum class ParseStatus { run, help, bad };

/// Reads the arguments (without the program name); `error` holds the reason when bad.
ParseStatus parse_options(const std::vector<std::string>& args, Options& out, std::string& error);
/// The text of --help for a subcommand (help: the command as a whole).
std::string help_text(Command c);

} // namespace quillmax
