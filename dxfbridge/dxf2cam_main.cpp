// dxf2cam: a DXF drawing as a KALDEX neutral file.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "dxfbridge/conversions.h"
#include "dxfbridge/program_guard.h"

namespace {

constexpr int exit_ok = 0;
// The usage text states this status as 2, so a change of program_failed needs that text changed
// with it.
constexpr int exit_failed = dxfbridge::program_failed;

constexpr const char* usage =
    "Usage: dxf2cam [--strict] [--spline-tolerance T] IN.dxf OUT.cam\n"
    "Converts an ASCII DXF drawing to a KALDEX neutral file.\n"
    "\n"
    "  --strict              fail when the drawing holds entities KALDEX cannot carry\n"
    "  --spline-tolerance T  trace splines given by control points within T drawing\n"
    "                        units of the curve (default 0.001)\n"
    "  --help                show this help and end\n"
    "\n"
    "Layer and block names KALDEX cannot hold, the drawing's units and every entity left out\n"
    "(counted per type) are reported on standard error. Exit status 0 on success, 2 on failure.\n";

int fail(const std::string& message) {
  std::fprintf(stderr, "dxf2cam: %s\n", message.c_str());
  return exit_failed;
}

// A distance above 0, written whole as a number.
bool parse_tolerance(const std::string& text, double& value) {
  const char* first = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(first, &end);
  // strtod stops at the first character it cannot use: for "0.01mm" end points at the first m,
  // short of the end of the text, and the value is refused. "inf", "nan" and an overflowing 1e999
  // are read whole but fail isfinite. A refusal leaves the caller's value untouched.
  if (text.empty() || end != first + text.size() || !std::isfinite(v) || !(v > 0.0)) return false;
  value = v;
  return true;
}

// Options may stand before, between or after the two file names, and a repeated tolerance takes
// the last value. A bad command line returns before convert_dxf_to_cam is called.
int run(int argc, char** argv) {
  bool strict = false;
  double spline_tolerance = dxfbridge::default_spline_tolerance;
  const std::string tolerance_option = "--spline-tolerance";
  std::vector<std::string> files;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A lone "-" and an empty argument count as file names. After "--" so does everything else,
    // which lets a name such as -part.dxf through.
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
    if (arg == "--strict") {
      strict = true;
    } else if (arg == tolerance_option || arg.rfind(tolerance_option + "=", 0) == 0) {
      std::string value;
      if (arg == tolerance_option) {
        if (i + 1 >= argc) return fail("--spline-tolerance needs a distance");
        // Advancing i consumes the distance, so the loop does not take it for a file name. A value
        // of "-1" is consumed too and then refused by parse_tolerance.
        value = argv[++i];
      } else {
        // With nothing after the "=" the value is empty, which parse_tolerance refuses.
        value = arg.substr(tolerance_option.size() + 1);
      }
      if (!parse_tolerance(value, spline_tolerance)) return fail("bad spline tolerance " + value + " (a distance above 0)");
    } else {
      return fail("unknown option " + arg + " (see --help)");
    }
  }
  if (files.size() != 2) return fail("expected IN.dxf and OUT.cam (see --help)");
  const dxfbridge::Outcome o = dxfbridge::convert_dxf_to_cam(files[0], files[1], strict, spline_tolerance);
  if (!o.ok) return fail(o.error);
  for (const std::string& m : o.messages) std::fprintf(stderr, "dxf2cam: %s\n", m.c_str());
  return exit_ok;
}

} // namespace

int main(int argc, char** argv) { return dxfbridge::run_guarded("dxf2cam", argc, argv, run); }
