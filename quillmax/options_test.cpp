/*
 * Runs parse_options over tables of argument lists and compares the status, the error text and the
 * filled Options with what each row expects. The refused command lines are matched by a fragment
 * of their reason, the accepted ones field by field, and the help requests by the subcommand they
 * ask about, which then goes to help_text. The parser gets the arguments without the program name,
 * and none of the files named here are created, so the outcomes rest on the words alone.
 */
#include "quillmax/options.h"

#include <gtest/gtest.h>

namespace quillmax {
namespace {

using Args = std::vector<std::string>;

TEST(Options, BadCommandLinesAreRefusedWithTheirReason) {
  // The reason is a fragment, not the whole message: a row goes on passing when the text around it
  // is reworded, but fails when the command line is refused for another cause.
  struct Case {
    Args args;
    const char* reason;
  };
  // Range rows sit just outside the limit they test: kaldex_decimals=15 against 6 to 14, no_sort=2
  // against 0 to 1. A row should hold a single mistake, or its reason would depend on the order in
  // which the parser checks.
  const Case cases[] = {
      {{}, "no command"},
      {{"translate", "a.cam", "b.sh2"}, "unknown command 'translate'"},
      {{"convert", "a.cam"}, "convert takes IN and OUT"},
      {{"convert", "a.cam", "b.sh2", "c.sh2"}, "convert takes IN and OUT"},
      {{"convert", "a.txt", "b.sh2"}, "a.txt: not a .dxf, .cam, .sh2 or .sh3 file"},
      {{"convert", "a.cam", "b.pdf"}, "b.pdf: not a .dxf"},
      {{"convert", "a.cam", "b.CAM"}, "of the same format"},
      {{"convert", "--to", "sh2", "a.cam"}, "--to and --out-dir go together"},
      {{"convert", "--to", "pdf", "--out-dir", "o", "a.cam"}, "--to takes dxf, cam, sh2, sh3, svg or html"},
      {{"convert", "--to", "sh2", "--out-dir", "o"}, "no input files"},
      {{"convert", "-j", "0", "--to", "sh2", "--out-dir", "o", "a"}, "-j takes a number"},
      {{"convert", "-jx", "--to", "sh2", "--out-dir", "o", "a"}, "-j takes a number"},
      {{"convert", "--jobs"}, "option '--jobs' needs a value"},
      {{"convert", "--force", "a.cam", "b.sh2"}, "go with --to and --out-dir"},
      {{"convert", "--report", "r.txt", "--to", "sh2", "--out-dir", "o", "a"}, "--report takes a file ending in .json or .html"},
      {{"convert", "--set", "no_sort", "a.cam", "b.sh2"}, "--set takes FIELD=VALUE"},
      {{"convert", "--settings", "p.csu", "--set", "no_sort=1", "a.cam", "b.sh2"}, "does not go with --settings"},
      {{"convert", "--set", "no_sort=1", "a.cam", "b.svg"}, "--set does not reach pictures"},
      {{"convert", "--set", "no_sort=1", "--to", "html", "--out-dir", "o", "a"}, "--set does not reach pictures"},
      {{"convert", "--set", "colour=1", "a.cam", "b.sh2"}, "no setting 'colour'"},
      {{"convert", "--set", "no_sort=2", "a.cam", "b.sh2"}, "whole number from 0 to 1"},
      {{"convert", "--set", "kaldex_decimals=15", "a.cam", "b.sh2"}, "from 6 to 14"},
      {{"convert", "--set", "z_clear=1x", "a.cam", "b.sh2"}, "takes a number or ?"},
      {{"convert", "--dxf-version", "R14", "a.cam", "b.dxf"}, "--dxf-version takes 2000 or R12"},
      {{"convert", "--strict=1", "a.cam", "b.sh2"}, "takes no value"},
      {{"convert", "--raw", "a.cam", "b.sh2"}, "unknown option '--raw' for convert"},
      {{"info"}, "info takes one or more files"},
      {{"info", "--force", "a.cam"}, "unknown option '--force' for info"},
      {{"view", "a.cam"}, "view takes one FILE and -o PAGE.html"},
      {{"view", "a.cam", "-o", "a.png"}, "ends in .html or .svg"},
      {{"help", "frobnicate"}, "unknown command 'frobnicate'"},
  };
  for (const Case& c : cases) {
    // A fresh Options for each row, so nothing an earlier command line filled in can reach the
    // next one.
    Options o;
    std::string error;
    EXPECT_EQ(parse_options(c.args, o, error), ParseStatus::bad) << c.reason;
    EXPECT_NE(error.find(c.reason), std::string::npos) << "wanted '" << c.reason << "', got '" << error << "'";
  }
}

TEST(Options, ManyFilesWithEveryOptionSpelling) {
  Options o;
  std::string error;
  // A value may follow its option as the next argument, after "=" or, for -j, directly. The format
  // name is taken in capitals too, and after "--" a name starting with a dash is a file.
  ASSERT_EQ(parse_options({"convert", "--to=SH3", "--out-dir", "out dir", "-j3", "--jobplan", "mill.jsf",
                           "--set", "z_clear=?", "--set", "no_sort=1", "--strict", "--force",
                           "--report", "r.json", "--report=r.html", "--", "-odd name.cam", "folder"},
                          o, error),
            ParseStatus::run)
      << error;
  EXPECT_EQ(o.command, Command::convert);
  EXPECT_EQ(o.to, FileFormat::sh3);
  EXPECT_EQ(o.out_dir, "out dir");
  EXPECT_EQ(o.jobs, 3);
  EXPECT_EQ(o.inputs.jobplan, "mill.jsf");
  // The size is asserted before the element is read, since indexing an empty vector would be
  // undefined behaviour.
  ASSERT_EQ(o.inputs.sets.size(), 2u);
  EXPECT_EQ(o.inputs.sets[0], std::make_pair(std::string("z_clear"), std::string("?")));
  EXPECT_TRUE(o.inputs.strict);
  EXPECT_TRUE(o.force);
  // Repeated --report options add up in the order given, whichever spelling each one uses.
  EXPECT_EQ(o.reports, (Args{"r.json", "r.html"}));
  EXPECT_EQ(o.files, (Args{"-odd name.cam", "folder"}));

  // The same Options object is parsed into again, so this part looks at two fields that the first
  // command line did not set.
  ASSERT_EQ(parse_options({"view", "-o", "p.svg", "--raw", "a.cam"}, o, error), ParseStatus::run) << error;
  EXPECT_EQ(o.page, "p.svg");
  EXPECT_TRUE(o.raw);
}

TEST(Options, HelpForTheCommandAndEachSubcommand) {
  struct Case {
    Args args;
    Command about;
    const char* first_line;
  };
  // Help wins over an otherwise incomplete command line: "view -h" names no file and "convert
  // a.cam --help" has no OUT, yet both give the status help instead of bad.
  const Case cases[] = {
      {{"--help"}, Command::help, "Usage: quillmax COMMAND"},
      {{"help"}, Command::help, "Usage: quillmax COMMAND"},
      {{"help", "info"}, Command::info, "Usage: quillmax info"},
      {{"convert", "a.cam", "--help"}, Command::convert, "Usage: quillmax convert"},
      {{"view", "-h"}, Command::view, "Usage: quillmax view"},
  };
  for (const Case& c : cases) {
    Options o;
    std::string error;
    ASSERT_EQ(parse_options(c.args, o, error), ParseStatus::help);
    EXPECT_EQ(o.help_for, c.about);
    // rfind with position 0 can match at the very start and nowhere else, so this tests a prefix.
    EXPECT_EQ(help_text(o.help_for).rfind(c.first_line, 0), 0u) << help_text(o.help_for);
  }
  // Every setting --set takes is named in the help of convert.
  EXPECT_NE(help_text(Command::convert).find("kaldex_decimals"), std::string::npos);
  // The literal text {fields} must not show up in what the user reads.
  EXPECT_EQ(help_text(Command::convert).find("{fields}"), std::string::npos);
}

} // namespace
} // namespace quillmax
