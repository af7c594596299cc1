/*
 * Turns the command line into an Options value in three stages. The first argument picks the
 * command, a loop then sorts the rest into files and options, and a last check judges the
 * combination. Each option is looked up in a table that says which commands take it and whether a
 * value follows, and is then stored by name. The first problem found ends parsing with its text in
 * `error`. Help requests return early, and the help texts kept here are handed out separately.
 */
#include "quillmax/options.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "quillmax/setting_fields.h"

namespace quillmax {
namespace {

// Upper limit that parse_jobs enforces and the -j error message quotes.
constexpr int max_jobs = 1024;

const char* const main_help =
    "Usage: quillmax COMMAND [OPTION]... FILE...\n"
    "Converts part drawings between DXF, KALDEX drawings and Quillmax shape files, one file or\n"
    "a whole archive, and shows what a file holds.\n"
    "\n"
    "Commands:\n"
    "  convert IN OUT               convert one file; the formats follow from the extensions\n"
    "  convert --to FORMAT --out-dir DIR IN...\n"
    "                               convert files and folders (walked) in parallel\n"
    "  info FILE...                 list what shape files and drawings hold\n"
    "  view FILE -o PAGE.html       write a picture of a file as a page (or .svg)\n"
    "  help [COMMAND]               this text, or a command's\n"
    "\n"
    "Formats: .dxf, .cam (KALDEX), .sh2 and .sh3 (shape files), .svg and .html (pictures).\n"
    "'quillmax COMMAND --help' explains each command.\n"
    "\n"
    "Exit status: 0 when every input converted, 1 when any failed, 2 for a usage error,\n"
    "130 when interrupted.\n";

// {fields} is a placeholder that help_text replaces with the list of settings; it must stay in the
// text, because the replacement does not check that it was found.
const char* const convert_help =
    "Usage: quillmax convert [OPTION]... IN OUT\n"
    "  or:  quillmax convert --to FORMAT --out-dir DIR [OPTION]... IN...\n"
    "Converts drawings and shape files; the formats follow from the extensions: .dxf, .cam,\n"
    ".sh2, .sh3 and, as outputs, .svg and .html. DXF and shape files pass through KALDEX in the\n"
    "process. With --out-dir, each IN is a file or a folder (walked, every .dxf, .cam, .sh2 and\n"
    ".sh3 in it), converted in parallel, each in a process of its own; an output newer than its\n"
    "input is left as it is, so an interrupted run resumes where it stopped.\n"
    "\n"
    "  --jobplan FILE        the job plan (.jsf); needed to make shape files; for a shape file\n"
    "                        input the one its header names is looked for beside it\n"
    "  --settings FILE       conversion settings (.csu); the defaults without it\n"
    "  --set FIELD=VALUE     one setting (not with --settings); '?' means not\n"
    "                        applicable; FIELD is one of:\n"
    "                        {fields}\n"
    "  --strict              a warning fails the conversion (nothing written)\n"
    "  --dxf-version V       DXF output as 2000 (the default) or R12\n"
    "  --no-join             DXF from a shape file: each element on its own (by default\n"
    "                        each contour is one polyline)\n"
    "  --to FORMAT           the format of the outputs: dxf, cam, sh2, sh3, svg or html\n"
    "  --out-dir DIR         where the outputs go (a walked folder's subfolders are kept)\n"
    "  -j, --jobs N          N conversions at a time (default: one per core)\n"
    "  --force               convert also where the output is newer than the input\n"
    "  --report FILE.json    one record per input: output, status, messages, counts, time\n"
    "  --report FILE.html    a page with one row per part: picture, counts, messages\n"
    "  -h, --help            this text\n"
    "\n"
    "On a terminal a progress line shows files done, rate, time left and failures. Ctrl-C\n"
    "starts no more conversions and lets the running ones finish; a second Ctrl-C stops them.\n"
    "No output is ever left half-written. Every failure is one line on standard error,\n"
    "'quillmax: FILE: reason'; warnings are 'quillmax: FILE: warning: ...'.\n";

const char* const info_help =
    "Usage: quillmax info [OPTION]... FILE...\n"
    "Lists what each shape file, KALDEX drawing or DXF drawing holds: its header, one line per\n"
    "record, and a summary of elements per kind and layer, contours and holes.\n"
    "\n"
    "  --jobplan FILE        the job plan (a shape file's own is looked for beside it)\n"
    "  --settings FILE       conversion settings for drawings (.csu)\n"
    "  --raw                 a drawing as read, without the From CAD geometry steps\n"
    "  -h, --help            this text\n";

const char* const view_help =
    "Usage: quillmax view [OPTION]... FILE -o PAGE.html\n"
    "Writes a picture of a shape file, KALDEX drawing or DXF drawing: a self-contained HTML\n"
    "page (layers switched on and off, the machining order, each record's fields), or an SVG\n"
    "picture when the output ends in .svg.\n"
    "\n"
    "  -o, --output FILE     the page (.html) or picture (.svg) to write\n"
    "  --jobplan FILE        the job plan (a shape file's own is looked for beside it)\n"
    "  --settings FILE       conversion settings for drawings (.csu)\n"
    "  --raw                 a drawing as read, without the From CAD geometry steps\n"
    "  -h, --help            this text\n";

std::optional<Command> command_named(const std::string& name) {
  if (name == "convert") return Command::convert;
  if (name == "info") return Command::info;
  if (name == "view") return Command::view;
  if (name == "help") return Command::help;
  return std::nullopt;
}

// The number must fill the whole text: "8x" stops before the end and is refused, as are "0" and
// "1025". `jobs` may already hold the refused number, so it counts only when the result is true.
bool parse_jobs(const std::string& text, int& jobs) {
  const char* end = text.data() + text.size();
  const auto [p, ec] = std::from_chars(text.data(), end, jobs);
  return ec == std::errc() && p == end && jobs >= 1 && jobs <= max_jobs;
}

// The options a command takes; each is its long name (a value follows when `takes_value`).
struct OptionRule {
  // The long form with its dashes; -j and -o are turned into their long names before the lookup.
  const char* name;
  bool takes_value;
  // The commands that accept the option.
  bool convert, info, view;
};

// A row reads name, value, convert, info, view: --raw takes no value and belongs to info and view.
// A new option needs a row here and a branch in apply_option, which accepts a name it does not
// know without storing anything.
constexpr OptionRule option_rules[] = {
    {"--jobplan", true, true, true, true},   {"--settings", true, true, true, true},
    {"--set", true, true, false, false},       {"--strict", false, true, false, false},
    {"--dxf-version", true, true, false, false}, {"--no-join", false, true, false, false},
    {"--to", true, true, false, false},
    {"--out-dir", true, true, false, false}, {"--jobs", true, true, false, false},
    {"--force", false, true, false, false},  {"--report", true, true, false, false},
    {"--output", true, false, false, true},  {"--raw", false, false, true, true},
};

// Null means either an unknown name or an option of another command; the caller reports both with
// the same message.
const OptionRule* find_option_rule(const std::string& name, Command c) {
  for (const OptionRule& s : option_rules) {
    if (name != s.name) continue;
    if ((c == Command::convert && s.convert) || (c == Command::info && s.info) || (c == Command::view && s.view))
      return &s;
    // Names are unique in the table, so no later row could match.
    return nullptr;
  }
  return nullptr;
}

// Stores one option whose name and need for a value have already been checked against the table.
// When an option is repeated the last value wins, except for --set and --report, which collect
// each one given.
bool apply_option(const std::string& name, const std::string& value, Options& o, std::string& error) {
  if (name == "--jobplan") o.inputs.jobplan = value;
  else if (name == "--settings") o.inputs.settings = value;
  else if (name == "--set") {
    // Splitting at the first '=' leaves later ones in the value. A missing field name, as in "=5",
    // is refused here, while an empty value goes on to check_setting.
    const size_t eq = value.find('=');
    if (eq == std::string::npos || eq == 0) {
      error = "--set takes FIELD=VALUE, not '" + value + "'";
      return false;
    }
    std::string field = value.substr(0, eq), text = value.substr(eq + 1);
    // Checked before it is stored, so a bad setting is a usage error and `sets` holds just the
    // pairs that passed.
    if (!check_setting(field, text, error)) return false;
    o.inputs.sets.emplace_back(std::move(field), std::move(text));
  } else if (name == "--strict") o.inputs.strict = true;
  else if (name == "--dxf-version") {
    if (value == "R12" || value == "r12") o.inputs.dxf_r12 = true;
    else if (value == "2000") o.inputs.dxf_r12 = false;
    else {
      error = "--dxf-version takes 2000 or R12, not '" + value + "'";
      return false;
    }
  } else if (name == "--no-join") o.inputs.no_join = true;
  else if (name == "--to") {
    o.to = format_named(value);
    if (o.to == FileFormat::unknown) {
      error = "--to takes dxf, cam, sh2, sh3, svg or html, not '" + value + "'";
      return false;
    }
  } else if (name == "--out-dir") o.out_dir = value;
  else if (name == "--jobs") {
    if (!parse_jobs(value, o.jobs)) {
      error = "-j takes a number of jobs from 1 to " + std::to_string(max_jobs) + ", not '" + value + "'";
      return false;
    }
  } else if (name == "--force") o.force = true;
  else if (name == "--report") {
    // Compared as typed, so ".HTML" is refused here although format names are matched in any case.
    const std::string ext = std::filesystem::path(value).extension().string();
    if (ext != ".json" && ext != ".html") {
      error = "--report takes a file ending in .json or .html, not '" + value + "'";
      return false;
    }
    o.reports.push_back(value);
  } else if (name == "--output") o.page = value;
  else if (name == "--raw") o.raw = true;
  return true;
}

// Tells the two forms of convert apart and checks each by its own rules. The settings checks come
// first because they apply to both forms.
bool check_convert(Options& o, std::string& error) {
  if (!o.inputs.sets.empty() && !o.inputs.settings.empty()) {
    error = "--set changes the built-in settings; it does not go with --settings";
    return false;
  }
  // Either option alone selects the form with many inputs, so a missing partner is reported as
  // such below instead of as a wrong number of files.
  const bool many = o.to != FileFormat::unknown || !o.out_dir.empty();
  // In the IN OUT form the second file gives the target. With any other number of files there is
  // no target yet, and the count itself is reported further down.
  const FileFormat target = many ? o.to : format_of_path(o.files.size() == 2 ? o.files[1] : "");
  if (!o.inputs.sets.empty() && (target == FileFormat::svg || target == FileFormat::html)) {
    error = "--set does not reach pictures, which are drawn with the settings of a file: use --settings";
    return false;
  }
  if (many) {
    if (o.to == FileFormat::unknown || o.out_dir.empty()) {
      error = "--to and --out-dir go together";
      return false;
    }
    if (o.files.empty()) {
      error = "no input files or folders";
      return false;
    }
    return true;
  }
  if (o.files.size() != 2) {
    error = "convert takes IN and OUT, or --to FORMAT --out-dir DIR IN...";
    return false;
  }
  // An accepted -j is at least 1, so a non-zero value here shows that it was given.
  if (!o.reports.empty() || o.force || o.jobs != 0) {
    error = "--report, --force and -j go with --to and --out-dir";
    return false;
  }
  const FileFormat from = format_of_path(o.files[0]), to = format_of_path(o.files[1]);
  if (!is_source_format(from)) {
    error = o.files[0] + ": not a .dxf, .cam, .sh2 or .sh3 file";
    return false;
  }
  if (to == FileFormat::unknown) {
    error = o.files[1] + ": not a .dxf, .cam, .sh2, .sh3, .svg or .html file";
    return false;
  }
  // At this point `from` is a source and `to` is known, so equal formats are the one reason left
  // for a refusal, which is what the message says.
  if (!pair_supported(from, to)) {
    error = o.files[0] + " and " + o.files[1] + " are of the same format";
    return false;
  }
  return true;
}

// Judges what depends on several arguments together, and sets `error` whenever it returns false.
bool check_files(Options& o, std::string& error) {
  switch (o.command) {
  case Command::convert: return check_convert(o, error);
  case Command::info:
    if (o.files.empty()) error = "info takes one or more files";
    return !o.files.empty();
  case Command::view: {
    if (o.files.size() != 1 || o.page.empty()) {
      error = "view takes one FILE and -o PAGE.html";
      return false;
    }
    const FileFormat page = format_of_path(o.page);
    if (page != FileFormat::html && page != FileFormat::svg) {
      error = o.page + ": the output of view ends in .html or .svg";
      return false;
    }
    return true;
  }
  case Command::help: return true;
  }
  return true;
}

} // namespace

// Expects the arguments without the program name. `out` is reset first, so nothing from an earlier
// call remains, but after a bad result it may be partly filled.
ParseStatus parse_options(const std::vector<std::string>& args, Options& out, std::string& error) {
  out = Options{};
  if (args.empty()) {
    error = "no command given";
    return ParseStatus::bad;
  }
  if (args[0] == "--help" || args[0] == "-h") return ParseStatus::help;
  const std::optional<Command> command = command_named(args[0]);
  if (!command) {
    error = "unknown command '" + args[0] + "'";
    return ParseStatus::bad;
  }
  out.command = *command;
  // "help convert" selects that command's text, while plain "help" leaves help_for at its default.
  // Both return before the option loop.
  if (out.command == Command::help) {
    if (args.size() > 2) {
      error = "help takes at most one command";
      return ParseStatus::bad;
    }
    if (args.size() == 2) {
      const std::optional<Command> about = command_named(args[1]);
      if (!about) {
        error = "unknown command '" + args[1] + "'";
        return ParseStatus::bad;
      }
      out.help_for = *about;
    }
    return ParseStatus::help;
  }
  bool options_end = false;
  for (size_t i = 1; i < args.size(); ++i) {
    std::string arg = args[i];
    // Files and options may be mixed in any order. A lone "-" counts as a file because it is
    // shorter than two characters, and after "--" even names with a leading dash are files.
    if (options_end || arg.size() < 2 || arg[0] != '-') {
      out.files.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_end = true;
      continue;
    }
    // Help wins over whatever follows it, but not over an earlier mistake: "convert --bogus
    // --help" is still a usage error.
    if (arg == "-h" || arg == "--help") {
      out.help_for = out.command;
      out.command = Command::help;
      return ParseStatus::help;
    }
    std::string name = arg, value;
    // Kept apart from `value` so that "--out-dir=" passes an empty value instead of taking the
    // next argument.
    bool has_value = false;
    // Searching backwards from position 0 tests for the prefix alone.
    if (arg.rfind("--", 0) == 0) {
      // The first '=' ends the name, so "--set=A=5" gives the name "--set" and the value "A=5".
      const size_t eq = arg.find('=');
      if (eq != std::string::npos) {
        name = arg.substr(0, eq);
        value = arg.substr(eq + 1);
        has_value = true;
      }
    } else if (arg[1] == 'j' || arg[1] == 'o') {
      // "-j8" becomes --jobs with the value "8"; a bare "-j" gets its value from the next argument
      // below. Other single-dash arguments keep their spelling and match no row.
      name = arg[1] == 'j' ? "--jobs" : "--output";
      if (arg.size() > 2) {
        value = arg.substr(2);
        has_value = true;
      }
    }
    const OptionRule* rule = find_option_rule(name, out.command);
    if (rule == nullptr) {
      error = "unknown option '" + arg + "' for " + args[0];
      return ParseStatus::bad;
    }
    if (rule->takes_value && !has_value) {
      if (i + 1 >= args.size()) {
        error = "option '" + name + "' needs a value";
        return ParseStatus::bad;
      }
      // The next argument is taken whatever it looks like, even with a leading dash. Advancing `i`
      // keeps the loop from reading it again as a file or an option.
      value = args[++i];
    } else if (!rule->takes_value && has_value) {
      error = "option '" + name + "' takes no value";
      return ParseStatus::bad;
    }
    if (!apply_option(name, value, out, error)) return ParseStatus::bad;
  }
  // Runs after the loop because options and files may come in any order, so a combination can be
  // judged when all of them are stored.
  return check_files(out, error) ? ParseStatus::run : ParseStatus::bad;
}

std::string help_text(Command c) {
  switch (c) {
  case Command::convert: {
    std::string text = convert_help;
    const std::string token = "{fields}";
    // The field list comes from the settings code, so the help follows it without an edit here.
    text.replace(text.find(token), token.size(), setting_field_list());
    return text;
  }
  case Command::info: return info_help;
  case Command::view: return view_help;
  case Command::help: return main_help;
  }
  return main_help;
}

} // namespace quillmax
