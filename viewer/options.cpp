/*
 * Turns the argument list into an Options value in one pass from left to right. Options with a
 * value are looked up in a table that pairs each name with the field it fills, while flags and the
 * file name are handled directly in the loop. The pass stops at the first error or at a help
 * request, so the fields may then be only partly filled, and callers should use them only when the
 * status is run.
 */
#include "viewer/options.h"

namespace viewer {

namespace {

// Options that take a value, as "--name VALUE" or "--name=VALUE".
struct ValueOption {
  // A new option with a value needs only a row in the table and its line in the usage text; the
  // parser has no other list of these names.
  const char* name;
  std::string Options::*field;
};

constexpr ValueOption value_options[] = {
    {"--svg", &Options::svg_path},
    {"--html", &Options::html_path},
    {"--settings", &Options::settings},
    {"--jobplan", &Options::jobplan},
};

} // namespace

const char* usage_text() {
  return "Usage: shapeview [OPTION]... FILE\n"
         "Show what a shape file (.sh2, .sh3) or a KALDEX drawing (.cam) holds: a listing of\n"
         "its records on standard output, or a picture.\n"
         "\n"
         "  --svg OUT.svg       write the picture as SVG\n"
         "  --html OUT.html     write the picture as a self-contained HTML page\n"
         "  --list              print the listing also when a picture is written\n"
         "  --settings FILE     settings file (.csu) for reading a drawing\n"
         "                      (default: dsKALDEX.csu of the current folder, else built-in)\n"
         "  --jobplan FILE      job plan (.jsf): for a drawing, the one a From CAD run reads;\n"
         "                      for a shape file, instead of the one beside it\n"
         "  --raw               show a drawing as read, without the geometry steps\n"
         "  -h, --help          show this help and exit\n"
         "\n"
         "Exit status: 0 success, 2 a file could not be read or written or the arguments\n"
         "are wrong.\n";
}

OptionsStatus parse_options(const std::vector<std::string>& args, Options& out, std::string& error) {
  bool options_end = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A lone "-" counts as a file name, and so does everything after "--", which lets a file
    // called "-part.sh2" be given.
    if (options_end || a.empty() || a[0] != '-' || a == "-") {
      if (!out.file.empty()) {
        error = "more than one file given: " + out.file + ", " + a;
        return OptionsStatus::bad;
      }
      out.file = a;
      continue;
    }
    if (a == "--") {
      options_end = true;
    } else if (a == "-h" || a == "--help") {
      return OptionsStatus::help;
    } else if (a == "--raw") {
      out.raw = true;
    } else if (a == "--list") {
      out.list = true;
    } else {
      const ValueOption* found = nullptr;
      std::string value;
      for (const ValueOption& o : value_options) {
        const std::string name = o.name;
        if (a == name) {
          if (i + 1 >= args.size()) {
            error = "option " + name + " needs a file name";
            return OptionsStatus::bad;
          }
          // Takes the next argument as it stands, even if it starts with a dash: "--svg --raw"
          // names the file "--raw".
          value = args[++i];
          found = &o;
        } else if (a.rfind(name + "=", 0) == 0) {
          // Cuts at the first "=" only, so "--svg=a=b.svg" gives "a=b.svg".
          value = a.substr(name.size() + 1);
          found = &o;
        }
        if (found != nullptr) break;
      }
      if (found == nullptr) {
        error = "unknown option " + a;
        return OptionsStatus::bad;
      }
      // An empty string in Options means "not asked for", so "--svg=" must be refused here or it
      // would be silently ignored.
      if (value.empty()) {
        error = std::string("option ") + found->name + " needs a file name";
        return OptionsStatus::bad;
      }
      // A repeated option overwrites the earlier value, so the last one counts.
      out.*(found->field) = value;
    }
  }
  if (out.file.empty()) {
    error = "no file given";
    return OptionsStatus::bad;
  }
  return OptionsStatus::run;
}

} // namespace viewer
