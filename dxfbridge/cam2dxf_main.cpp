// cam2dxf: a KALDEX neutral file as a DXF drawing.
#include <cstdio>
#include <string>
#include <vector>

#include "dxfbridge/conversions.h"
#include "dxfbridge/program_guard.h"

namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed = dxfbridge::program_failed;

constexpr const char* usage =
    "Usage: cam2dxf [--dxf-version R12|2000] [--join] IN.cam OUT.dxf\n"
    "Converts a KALDEX neutral file to an ASCII DXF drawing.\n"
    "\n"
    "  --dxf-version V  R12 or 2000 (the default)\n"
    "  --join           write lines, arcs and polylines of the base plane that chain end to\n"
    "                   start (within 0.001) as one polyline each, closed where they close\n"
    "  --help           show this help and end\n"
    "\n"
    "Elements the DXF version has no entity for are written as polylines and counted on\n"
    "standard error. Exit status 0 on success, 2 on failure.\n";

// Returns the exit status, so a caller can print the message and leave in one statement.
int fail(const std::string& message) {
  std::fprintf(stderr, "cam2dxf: %s\n", message.c_str());
  return exit_failed;
}

// Just these spellings are accepted; on any other text v keeps its value and the caller reports
// the error.
bool parse_version(const std::string& text, dxfbridge::DxfVersion& v) {
  if (text == "R12" || text == "r12" || text == "12") {
    v = dxfbridge::DxfVersion::r12;
  } else if (text == "2000" || text == "R2000" || text == "r2000") {
    v = dxfbridge::DxfVersion::r2000;
  } else {
    return false;
  }
  return true;
}

// Options and file names may come in any order, and a repeated version option overrides the
// earlier one. No file is touched until the whole command line has been accepted.
int run(int argc, char** argv) {
  dxfbridge::DxfVersion version = dxfbridge::DxfVersion::r2000;
  dxfbridge::ContourJoin contours;
  std::vector<std::string> files;
  bool options_done = false;
  const std::string version_option = "--dxf-version";
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument count as file names. After "--" everything does, so a file
    // called -x.cam can be given.
    if (options_done || arg == "-" || arg.empty() || arg[0] != '-') {
      files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    if (arg == "--help" || arg == "-h") {
      std::fputs(usage, stdout);
      return exit_ok;
    }
    if (arg == "--join") {
      contours.join = true;
    } else if (arg == version_option || arg.rfind(version_option + "=", 0) == 0) {
      // Both "--dxf-version R12" and "--dxf-version=R12" are taken. The first form uses up the
      // next argument, hence the bounds check; an empty value after the equals sign is refused by
      // parse_version.
      std::string value;
      if (arg == version_option) {
        if (i + 1 >= argc) return fail("--dxf-version needs R12 or 2000");
        value = argv[++i];
      } else {
        value = arg.substr(version_option.size() + 1);
      }
      if (!parse_version(value, version)) return fail("unknown DXF version " + value + " (R12 or 2000)");
    } else {
      return fail("unknown option " + arg + " (see --help)");
    }
  }
  if (files.size() != 2) return fail("expected IN.cam and OUT.dxf (see --help)");
  const dxfbridge::Outcome o = dxfbridge::convert_cam_to_dxf(files[0], files[1], version, contours);
  if (!o.ok) return fail(o.error);
  // Messages of a successful conversion go to standard error too, but the exit status remains 0.
  for (const std::string& m : o.messages) std::fprintf(stderr, "cam2dxf: %s\n", m.c_str());
  return exit_ok;
}

} // namespace

int main(int argc, char** argv) { return dxfbridge::run_guarded("cam2dxf", argc, argv, run); }
