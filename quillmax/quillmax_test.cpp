// The quillmax program run as a user runs it: every format pair on the bundled example and on
// a DXF drawing written by ezdxf, long names with blanks, a failure among many inputs, Ctrl-C
// in the middle of a run and its resumption, --strict, the HTML report in a browser and the
// documented GNU parallel command.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/testing/pty_child.h"
#include "quillmax/quillmax_fixture_test.h"

namespace quillmax {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::Scratch;
using testing::example;
using testing::quoted;
using testing::read_text;
using testing::run_command;
using testing::run_quillmax;
using testing::write_text;

// The targets a conversion can write, with their dots. The last two are pictures and serve as
// outputs only.
const char* const extensions[] = {".dxf", ".cam", ".sh2", ".sh3", ".svg", ".html"};

// The names in a folder and below it, sorted, relative to it.
// The files in a folder and below it, sorted, relative to it; the scratch folders a run is
// making and removing meanwhile are passed over.
std::vector<std::string> names_below(const std::string& folder) {
  std::vector<std::string> names;
  // A folder that does not exist yet sets ec and gives an empty list instead of an exception; the
  // Ctrl-C test polls the output folder before the program may have made it.
  std::error_code ec;
  for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code type_ec;
    // Without this the walk would go down into a scratch folder that the running program may
    // delete at that moment.
    if (it->path().filename().string().rfind(".quillmax-", 0) == 0) it.disable_recursion_pending();
    else if (it->is_regular_file(type_ec)) names.push_back(it->path().string().substr(folder.size() + 1));
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Meant for when the program has ended: this iterator throws when the folder is missing or an
// entry disappears during the walk.
bool has_scratch_left(const std::string& folder) {
  for (const auto& e : fs::recursive_directory_iterator(folder))
    if (e.path().filename().string().rfind(".quillmax-", 0) == 0) return true;
  return false;
}

// Counts from one character past the last match, so neighbouring matches that share a character,
// such as a line end, are both found.
size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

// The part in every source format, under a long name with blanks, the job plan beside it.
struct ExampleSources {
  // A reference, so the Scratch must be declared before this object and outlive it.
  Scratch& s;
  std::string base;
  explicit ExampleSources(Scratch& scratch) : s(scratch), base(scratch.path("my parts/mounting plate MP-120 rev 7")) {
    // Comes first because write_text makes the folder "my parts", which copy_file below would not
    // do.
    write_text(base + ".cam", read_text(example("plate.cam")));
    fs::copy_file(example("mill.jsf"), s.path("my parts/mill.jsf"));
    for (const char* ext : {".dxf", ".sh2", ".sh3"}) {
      // The other three formats are made from the .cam by the program itself, so a broken
      // conversion already shows up here. EXPECT is used since the ASSERT macros return from the
      // function, which a constructor does not allow.
      const ProgramRun r = run_quillmax({"convert", "--jobplan", example("mill.jsf"), base + ".cam", base + ext}, s);
      EXPECT_EQ(r.status, 0) << ext << ": " << r.err;
    }
  }
};

// Four sources and six targets less the pairs of equal format make twenty conversions.
TEST(Quillmax, EveryFormatPairOnTheBundledExample) {
  Scratch s;
  ExampleSources sources(s);
  for (const char* from : {".cam", ".dxf", ".sh2", ".sh3"}) {
    for (const char* to : extensions) {
      if (std::string(from) == to) continue;
      // from + 1 skips the dot, so a pair is written to a name like "out folder/from cam to.dxf".
      // The test does not make that folder; the program has to.
      const std::string out = s.path(std::string("out folder/from ") + (from + 1) + " to" + to);
      const ProgramRun r = run_quillmax({"convert", "--jobplan", example("mill.jsf"), sources.base + from, out}, s);
      EXPECT_EQ(r.status, 0) << from << " -> " << to << ": " << r.err;
      // A warning is accepted only where one side of the pair is DXF; between the other formats,
      // and from them to a picture, there must be none.
      EXPECT_EQ(r.err.find(": warning:") == std::string::npos || std::string(from) == ".dxf" || std::string(to) == ".dxf",
                true)
          << from << " -> " << to << ": " << r.err;
      // file_size throws when the output is missing, which ends the test at this pair.
      EXPECT_GT(fs::file_size(out), 0u) << out;
      // Pictures are checked for at least one drawn element here and skip the reading back with
      // info.
      if (std::string(to) == ".svg" || std::string(to) == ".html") {
        EXPECT_NE(read_text(out).find("<path class=\"element "), std::string::npos) << out;
        continue;
      }
      // Reads the new file back through the program, so an output that exists but cannot be loaded
      // fails too.
      const ProgramRun info = run_quillmax({"info", "--jobplan", example("mill.jsf"), out}, s);
      EXPECT_EQ(info.status, 0) << out << ": " << info.err;
      EXPECT_NE(info.out.find("contours"), std::string::npos) << info.out;
    }
  }
  // Scratch folders are looked for beside the outputs and beside the inputs.
  EXPECT_FALSE(has_scratch_left(s.path("out folder")));
  EXPECT_FALSE(has_scratch_left(s.path("my parts")));
}

TEST(Quillmax, DxfFromAShapeFileHasEachContourAsOnePolyline) {
  Scratch s;
  ExampleSources sources(s);
  // Converts to the same out.dxf each time and returns how many polylines it holds. The count is
  // read after the status check, because a failed run would leave the file of the call before.
  const auto polylines = [&](const std::vector<std::string>& options, const std::string& from) {
    std::vector<std::string> args = {"convert"};
    args.insert(args.end(), options.begin(), options.end());
    args.insert(args.end(), {sources.base + from, s.path("out.dxf")});
    const ProgramRun r = run_quillmax(args, s);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, ""); // joining is no warning
    // The line ends on both sides make this match the entity name alone on its line, not as a part
    // of other text.
    return count_of(read_text(s.path("out.dxf")), "\nLWPOLYLINE\n");
  };
  // The example's outline and pocket: two closed contours.
  EXPECT_EQ(polylines({}, ".sh2"), 2u);
  EXPECT_EQ(polylines({}, ".sh3"), 2u);
  // With --no-join the same two contours come out as single elements, so no polyline is left; a
  // .cam source is not joined in the first place.
  EXPECT_EQ(polylines({"--no-join"}, ".sh2"), 0u);
  EXPECT_EQ(polylines({}, ".cam"), 0u);
}

TEST(Quillmax, InfoAndViewOfEverySourceFormat) {
  Scratch s;
  ExampleSources sources(s);
  const std::vector<std::string> files = {sources.base + ".cam", sources.base + ".dxf", sources.base + ".sh2",
                                          sources.base + ".sh3"};
  std::vector<std::string> args = {"info", "--jobplan", example("mill.jsf")};
  args.insert(args.end(), files.begin(), files.end());
  const ProgramRun info = run_quillmax(args, s);
  EXPECT_EQ(info.status, 0) << info.err;
  // Each listing has one line that says just "summary", so the count tells whether every file was
  // listed.
  EXPECT_EQ(count_of(info.out, "\nsummary\n"), files.size()) << info.out;
  for (const std::string& file : files) {
    // The same two names are written again for each source. A failed run would leave the page of
    // the source before, so the status check is what catches it.
    for (const char* page : {"page.html", "picture.svg"}) {
      const ProgramRun view = run_quillmax({"view", "--jobplan", example("mill.jsf"), file, "-o", s.path(page)}, s);
      EXPECT_EQ(view.status, 0) << file << ": " << view.err;
      EXPECT_NE(read_text(s.path(page)).find("<path class=\"element "), std::string::npos) << file;
    }
  }
  // A file that cannot be read: its line, status 1, and the others still listed.
  write_text(s.path("broken.sh2"), "short");
  // The broken file stands first, so the listing of the second shows that the program went on
  // after the failure. No job plan is named: the .sh2 uses the mill.jsf beside it.
  const ProgramRun bad = run_quillmax({"info", s.path("broken.sh2"), sources.base + ".sh2"}, s);
  EXPECT_EQ(bad.status, 1);
  EXPECT_EQ(bad.err.rfind("quillmax: " + s.path("broken.sh2") + ": ", 0), 0u) << bad.err;
  EXPECT_EQ(count_of(bad.out, "\nsummary\n"), 1u);
}

TEST(Quillmax, SingleSettingsReachTheConversion) {
  Scratch s;
  ExampleSources sources(s);
  // Nine decimals appear in the coordinates with the setting and six without it, which shows both
  // that --set arrives and what the default is.
  ProgramRun r = run_quillmax({"convert", "--set", "kaldex_decimals=9", sources.base + ".sh2", s.path("nine.cam")}, s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_text(s.path("nine.cam")).find("\nLINE  120.000000000, 6.000000000, 120.000000000, 74.000000000"),
            std::string::npos);
  r = run_quillmax({"convert", sources.base + ".sh2", s.path("six.cam")}, s);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(read_text(s.path("six.cam")).find("\nLINE  120.000000, 6.000000, 120.000000, 74.000000"), std::string::npos);
}

// Layers the job plan does not take are told, never dropped silently; --strict fails on them.
TEST(Quillmax, LayersTheJobPlanLeavesOutAreWarningsAndFailUnderStrict) {
  Scratch s;
  const std::string drawing = s.path("slot part.cam");
  // Adds two lines on SLOT_CUT and one on ENGRAVE to the example; the warnings below must give
  // these counts, with "elements" for two and "element" for one.
  write_text(drawing, read_text(example("plate.cam")) +
                          "LAY SLOT_CUT\r\nLINE 0,0, 10,0\r\nLINE 0,0, 1,1\r\nLAY ENGRAVE\r\nLINE 0,0, 2,2\r\n");
  // The example's settings translate the layers the job plan names, no others.
  const std::string settings = example("plate2d.csu");
  ProgramRun r = run_quillmax({"convert", "--settings", settings, "--jobplan", example("mill.jsf"), drawing, s.path("slot part.sh2")}, s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("quillmax: " + drawing +
                       ": warning: layer SLOT_CUT: 2 elements not translated (the job plan does not take the layer)\n"),
            std::string::npos)
      << r.err;
  EXPECT_NE(r.err.find(": warning: layer ENGRAVE: 1 element not translated"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::exists(s.path("slot part.sh2")));

  // The same conversion as above with --strict added: the warnings now fail it, and no output may
  // appear.
  r = run_quillmax({"convert", "--strict", "--settings", settings, "--jobplan", example("mill.jsf"), drawing, s.path("strict.sh2")}, s);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_FALSE(fs::exists(s.path("strict.sh2")));
}

TEST(Quillmax, ADrawingWrittenByEzdxfToEveryFormatAndStrict) {
  Scratch s;
  // ezdxf is an optional Python package, so a machine without it skips the test instead of failing
  // it.
  if (run_command("/usr/bin/python3 -c 'import ezdxf'", s).status != 0)
    GTEST_SKIP() << "python3-ezdxf is not installed (apt-get install python3-ezdxf)";
  const std::string dxf = s.path("ezdxf part.dxf");
  ASSERT_EQ(run_command("/usr/bin/python3 " + quoted(testing::source_dir() + "/dxfbridge/testdata/ezdxf_drawing.py") +
                            " write " + quoted(dxf),
                        s)
                .status,
            0);
  // The losses come from reading the DXF, so the same two warnings are expected for each target,
  // pictures included.
  for (const char* to : {".cam", ".sh2", ".sh3", ".svg", ".html"}) {
    const std::string out = s.path(std::string("out/part") + to);
    const ProgramRun r = run_quillmax({"convert", "--jobplan", example("mill.jsf"), dxf, out}, s);
    EXPECT_EQ(r.status, 0) << to << ": " << r.err;
    EXPECT_NE(r.err.find("quillmax: " + dxf + ": warning: not carried: TEXT 2\n"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("quillmax: " + dxf + ": warning: layer \"Outer wall\" is written as OUTER_WALL\n"),
              std::string::npos)
        << r.err;
    EXPECT_GT(fs::file_size(out), 0u) << out;
  }
  // --strict: what KALDEX cannot carry fails the part, and nothing is written.
  const ProgramRun r = run_quillmax({"convert", "--strict", "--jobplan", example("mill.jsf"), dxf, s.path("strict.sh2")}, s);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("quillmax: " + dxf + ": KALDEX cannot carry"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(s.path("strict.sh2")));
}

TEST(Quillmax, FailuresOfOneFileKeepTheOldOutputAndAreOneLine) {
  Scratch s;
  write_text(s.path("broken part.cam"), "this is no drawing\n");
  // Stands in for a good output of an earlier run. Several failing conversions below aim at it,
  // and its text must survive them.
  write_text(s.path("kept.sh2"), "the old file");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string line; // the whole of standard error
  };
  // Status 1 means that a file failed, 2 that the command line was refused. The whole of standard
  // error is compared, so an additional line fails the row as well.
  const Case cases[] = {
      {{"convert", "--jobplan", example("mill.jsf"), s.path("missing.cam"), s.path("kept.sh2")}, 1,
       "quillmax: " + s.path("missing.cam") + ": no such file\n"},
      {{"convert", example("plate.cam"), s.path("kept.sh2")}, 1,
       "quillmax: " + example("plate.cam") + ": a shape file is made with a job plan: name one with --jobplan\n"},
      {{"convert", "a.cam"}, 2, "quillmax: convert takes IN and OUT, or --to FORMAT --out-dir DIR IN... (see quillmax --help)\n"},
      {{}, 2, "quillmax: no command given (see quillmax --help)\n"},
  };
  for (const Case& c : cases) {
    const ProgramRun r = run_quillmax(c.args, s);
    EXPECT_EQ(r.status, c.status) << c.line;
    EXPECT_EQ(r.err, c.line);
  }
  // A shape file finds its job plan beside it, or says which one it misses.
  ASSERT_EQ(run_quillmax({"convert", "--jobplan", example("mill.jsf"), example("plate.cam"), s.path("lonely part.sh2")}, s).status, 0);
  const ProgramRun lonely = run_quillmax({"convert", s.path("lonely part.sh2"), s.path("lonely part.cam")}, s);
  EXPECT_EQ(lonely.status, 1);
  EXPECT_EQ(lonely.err, "quillmax: " + s.path("lonely part.sh2") +
                            ": the job plan \"mill.jsf\" it names is not beside it (name one with --jobplan)\n");
  // The shape file names "mill.jsf" and finds MILL.JSF: the job plan is looked up without regard
  // to capitals.
  fs::copy_file(example("mill.jsf"), s.path("MILL.JSF"));
  EXPECT_EQ(run_quillmax({"convert", s.path("lonely part.sh2"), s.path("lonely part.cam")}, s).status, 0);

  const ProgramRun broken = run_quillmax({"convert", "--jobplan", example("mill.jsf"), s.path("broken part.cam"), s.path("kept.sh2")}, s);
  EXPECT_EQ(broken.status, 1);
  EXPECT_EQ(std::count(broken.err.begin(), broken.err.end(), '\n'), 1) << broken.err;
  EXPECT_EQ(broken.err.rfind("quillmax: " + s.path("broken part.cam") + ": ", 0), 0u) << broken.err;
  // Checked after three failed runs at this output: a missing input, a missing job plan and an
  // unreadable drawing.
  EXPECT_EQ(read_text(s.path("kept.sh2")), "the old file");

  // An output without write permission is not replaced.
  fs::permissions(s.path("kept.sh2"), fs::perms::owner_read);
  const ProgramRun ro = run_quillmax({"convert", "--jobplan", example("mill.jsf"), example("plate.cam"), s.path("kept.sh2")}, s);
  EXPECT_EQ(ro.status, 1);
  EXPECT_NE(ro.err.find("has no write permission, not replaced"), std::string::npos) << ro.err;
  EXPECT_EQ(read_text(s.path("kept.sh2")), "the old file");

  // A control byte in a name reaches the terminal as \xNN; UTF-8 of a name as it is.
  const std::string odd = s.path("t\xc3\xbcr \x1b]0;X\x07.cam");
  write_text(odd, read_text(example("plate.cam")));
  // No job plan is named on purpose: the run then fails with a known message that quotes the odd
  // name.
  const ProgramRun escaped = run_quillmax({"convert", odd, s.path("odd.sh2")}, s);
  EXPECT_EQ(escaped.status, 1);
  EXPECT_EQ(escaped.err, "quillmax: " + s.path("t\xc3\xbcr \\x1B]0;X\\x07.cam") +
                             ": a shape file is made with a job plan: name one with --jobplan\n");

  // An output that is the input under another name, or a FIFO, is refused; the input stays.
  write_text(s.path("own.cam"), read_text(example("plate.cam")));
  // own.sh2 leads back to own.cam, so writing through it would destroy the input while it is being
  // converted.
  fs::create_symlink(s.path("own.cam"), s.path("own.sh2"));
  // Opening a FIFO for writing waits until someone reads it, so a program that did not refuse it
  // could hang here.
  ASSERT_EQ(::mkfifo(s.path("pipe.sh2").c_str(), 0600), 0);
  for (const char* out : {"own.sh2", "pipe.sh2"}) {
    const ProgramRun r = run_quillmax({"convert", "--jobplan", example("mill.jsf"), s.path("own.cam"), s.path(out)}, s);
    EXPECT_EQ(r.status, 1) << out;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
  // The input still equals the example it was copied from, and the FIFO is still a FIFO, not
  // replaced by a regular file.
  EXPECT_EQ(read_text(s.path("own.cam")), read_text(example("plate.cam")));
  EXPECT_TRUE(fs::is_fifo(s.path("pipe.sh2")));
  // Help that was asked for goes to standard output with status 0, unlike the usage errors above.
  for (const std::string command : {"convert", "info", "view"}) {
    const ProgramRun help = run_quillmax({command, "--help"}, s);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("Usage: quillmax " + command, 0), 0u) << help.out;
  }
}

// An archive of `n` copies of the example under names with blanks, in two folders, and one
// file that is no drawing.
std::string make_archive(const Scratch& s, int n, bool with_broken) {
  const std::string archive = s.path("archive");
  const std::string drawing = read_text(example("plate.cam"));
  // Even numbers go to "left bay", odd ones to "right bay/old parts": with twelve copies, part no
  // 0 is in the first and part no 11 in the second.
  for (int i = 0; i < n; ++i)
    write_text(archive + (i % 2 == 0 ? "/left bay/" : "/right bay/old parts/") + "part no " + std::to_string(i) + ".cam",
               drawing);
  if (with_broken) write_text(archive + "/left bay/broken part.cam", "LINE 1 2 3\nnot a drawing at all\n");
  return archive;
}

// The archive must stay last and the value of -j right before it: the Ctrl-C test replaces that
// value by its position from the end.
std::vector<std::string> convert_archive_args(const Scratch& s, const std::string& archive) {
  return {"convert", "--to", "sh2", "--out-dir", s.path("shapes"), "--settings", example("plate2d.csu"),
          "--jobplan", example("mill.jsf"), "-j", "3", archive};
}

TEST(Quillmax, AFailureAmongManyInputsIsReportedAndTheOthersConvert) {
  Scratch s;
  const std::string archive = make_archive(s, 12, true);
  std::vector<std::string> args = convert_archive_args(s, archive);
  // The options are added after the archive, so this also covers options that follow the inputs.
  args.insert(args.end(), {"--report", s.path("report.json"), "--report", s.path("report.html")});
  ProgramRun r = run_quillmax(args, s);
  // One failed file makes the status 1 even though the other twelve are converted.
  EXPECT_EQ(r.status, 1);
  // Not a terminal: no progress line, nothing but the one failure line.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("quillmax: " + archive + "/left bay/broken part.cam: ", 0), 0u) << r.err;
  const std::vector<std::string> outputs = names_below(s.path("shapes"));
  EXPECT_EQ(outputs.size(), 12u);
  EXPECT_TRUE(fs::exists(s.path("shapes/right bay/old parts/part no 11.sh2")));
  EXPECT_FALSE(fs::exists(s.path("shapes/left bay/broken part.sh2")));

  const std::string json = read_text(s.path("report.json"));
  EXPECT_NE(json.find("\"converted\": 12, \"failed\": 1,"), std::string::npos) << json.substr(0, 400);
  const size_t broken = json.find("\"input\": \"" + archive + "/left bay/broken part.cam\"");
  ASSERT_NE(broken, std::string::npos);
  // The first failed status in the report is the one found after the broken file's input, so no
  // entry before it is marked as failed.
  EXPECT_EQ(json.find("\"status\": \"failed\""), json.find("\"status\": \"failed\"", broken));
  EXPECT_NE(json.find("\"contours\": {\"closed\": "), std::string::npos);
  EXPECT_NE(json.find("\"holes\": "), std::string::npos);

  // The second run converts nothing again: the failed file fails again, the rest is up to date.
  const auto time_of = [&] { return fs::last_write_time(s.path("shapes/left bay/part no 0.sh2")); };
  const auto first = time_of();
  r = run_quillmax(args, s);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(time_of(), first);
  EXPECT_NE(read_text(s.path("report.json")).find("\"converted\": 0, \"failed\": 1, \"up_to_date\": 12"), std::string::npos);
}

// Returns the first browser that can be executed, trying each name in the three folders before the
// next name, or "" for none.
std::string find_browser() {
  for (const char* name : {"chromium", "chromium-browser", "google-chrome"})
    for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/snap/bin/"})
      if (::access((std::string(dir) + name).c_str(), X_OK) == 0) return std::string(dir) + name;
  return "";
}

TEST(Quillmax, TheHtmlReportOpensInABrowser) {
  const std::string browser = find_browser();
  if (browser.empty()) GTEST_SKIP() << "no chromium installed (apt-get install -y chromium)";
  Scratch s;
  std::vector<std::string> args = convert_archive_args(s, make_archive(s, 3, true));
  args.insert(args.end(), {"--report", s.path("report.html")});
  // Status 1 is expected: the archive holds a broken part, and the report is needed with a failure
  // in it.
  ASSERT_EQ(run_quillmax(args, s).status, 1);
  // The profile lies in the scratch folder, so the run neither uses nor changes a profile of the
  // user's.
  std::string command = quoted(browser) +
                        " --headless --disable-gpu --no-first-run --disable-background-networking "
                        "--disable-component-update --disable-sync --user-data-dir=" + quoted(s.path("profile"));
  // Chromium does not start as root with its sandbox on, which is the usual case in a container.
  if (::geteuid() == 0) command += " --no-sandbox";
  // --dump-dom prints the page as the browser holds it after loading, so the checks below see the
  // parsed document and not just the file's text.
  const ProgramRun r = run_command(command + " --dump-dom " + quoted("file://" + s.path("report.html")), s);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string& dom = r.out;
  size_t rows = 0, pictures = 0;
  for (size_t at = dom.find("<tr class=\"part\""); at != std::string::npos; at = dom.find("<tr class=\"part\"", at + 1)) ++rows;
  for (size_t at = dom.find("<td class=\"picture\"><svg"); at != std::string::npos;
       at = dom.find("<td class=\"picture\"><svg", at + 1))
    ++pictures;
  // Three converted parts and the broken one make four rows; the broken one has no picture, hence
  // three pictures.
  EXPECT_EQ(rows, 4u) << dom.substr(0, 2000);
  EXPECT_EQ(pictures, 3u);
  EXPECT_NE(dom.find("<p id=\"summary\">4 inputs, 3 converted, 1 failed"), std::string::npos);
  EXPECT_NE(dom.find("data-status=\"failed\""), std::string::npos);
  EXPECT_EQ(dom.find(".quillmax-"), std::string::npos); // the pictures name the user's files
  EXPECT_NE(dom.find("<title>" + s.path("shapes/left bay/part no 0.sh2") + ": "), std::string::npos);
}

// The body of a child on a terminal: quillmax with these arguments, its standard error there too.
std::function<int()> quillmax_on_terminal(std::vector<std::string>& argv_text) {
  // Holds the arguments by reference, so the vector must live and stay unchanged until the child
  // has started.
  return [&argv_text] {
    ::dup2(1, 2);
    // execv wants writable pointers and a null pointer at the end; these point into the strings of
    // argv_text.
    std::vector<char*> argv;
    for (std::string& a : argv_text) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(argv[0], argv.data());
    // Reached only when execv fails; 127 is the status a shell gives for a command it cannot find.
    return 127;
  };
}

TEST(Quillmax, CtrlCInTheMiddleLeavesNoPartialFileAndTheNextRunResumes) {
  Scratch s;
  constexpr int parts = 300;
  const std::string archive = make_archive(s, parts, false);
  std::vector<std::string> args = convert_archive_args(s, archive);
  // The second to last argument is the value of -j, see convert_archive_args.
  args[args.size() - 2] = "2"; // -j 2: slow enough to be interrupted in the middle
  const std::string reference = s.path("reference.sh2");
  // All parts are copies of one drawing, so one conversion that ran to its end gives the exact
  // bytes that every output must have.
  ASSERT_EQ(run_quillmax({"convert", "--settings", example("plate2d.csu"), "--jobplan", example("mill.jsf"),
                          archive + "/left bay/part no 0.cam", reference},
                         s)
                .status,
            0);

  std::vector<std::string> argv_text = {testing::quillmax_path()};
  argv_text.insert(argv_text.end(), args.begin(), args.end());
  plat::testing::PtyChild child(quillmax_on_terminal(argv_text));
  ASSERT_TRUE(child.started());
  // The progress line on the terminal, then Ctrl-C once some parts are done.
  ASSERT_TRUE(child.read_until("/" + std::to_string(parts) + " files")) << child.seen;
  // The deadline keeps the loop from waiting forever if the program stalls; the check for at least
  // 20 outputs fails then.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (names_below(s.path("shapes")).size() < 20 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  // The byte 3 is what Ctrl-C sends; the terminal turns it into SIGINT for the program, as it
  // would for a user.
  child.type("\x03");
  ASSERT_TRUE(child.read_until("interrupted: ")) << child.seen;
  const int status = child.wait_status();
  ASSERT_TRUE(WIFEXITED(status));
  // 130 is 128 plus 2, the number of SIGINT, the usual status for a program ended by Ctrl-C.
  EXPECT_EQ(WEXITSTATUS(status), 130);
  EXPECT_NE(child.seen.find("not converted (a second run converts the rest)"), std::string::npos) << child.seen;

  // No scratch folder, no partial output: every output is the whole shape file.
  const std::string whole = read_text(reference);
  EXPECT_FALSE(has_scratch_left(s.path("shapes")));
  const std::vector<std::string> done = names_below(s.path("shapes"));
  EXPECT_GE(done.size(), 20u);
  // Fewer than all the parts: otherwise the run would have finished before the interrupt and the
  // test would show nothing.
  EXPECT_LT(done.size(), static_cast<size_t>(parts));
  // The times of the first run's outputs are kept, to tell after the second run whether any of
  // them was written again.
  std::map<std::string, fs::file_time_type> times;
  for (const std::string& name : done) {
    EXPECT_EQ(read_text(s.path("shapes/" + name)), whole) << name;
    times[name] = fs::last_write_time(s.path("shapes/" + name));
  }

  // The next run converts the rest and leaves what the first one made.
  const ProgramRun again = run_quillmax(args, s);
  // Status 0 and the full number of files show that the interrupted run left nothing behind that
  // hinders the next.
  EXPECT_EQ(again.status, 0) << again.err;
  EXPECT_EQ(names_below(s.path("shapes")).size(), static_cast<size_t>(parts));
  for (const std::string& name : names_below(s.path("shapes"))) EXPECT_EQ(read_text(s.path("shapes/" + name)), whole) << name;
  for (const auto& [name, time] : times) EXPECT_EQ(fs::last_write_time(s.path("shapes/" + name)), time) << name;

  // A second Ctrl-C stops the running conversions: still no scratch folder and no partial file.
  argv_text.push_back("--force");
  // All outputs are up to date by now, so without --force this run would have nothing to convert
  // and nothing to interrupt.
  plat::testing::PtyChild forced(quillmax_on_terminal(argv_text));
  ASSERT_TRUE(forced.started());
  // The rate is printed once at least one file is done, so this waits until conversions are under
  // way.
  ASSERT_TRUE(forced.read_until(" files/s")) << forced.seen;
  // Both interrupts are sent in one go, so the second can arrive while the program still handles
  // the first.
  forced.type("\x03\x03");
  ASSERT_TRUE(forced.read_until("interrupted: ")) << forced.seen;
  const int forced_status = forced.wait_status();
  EXPECT_TRUE(WIFEXITED(forced_status) && WEXITSTATUS(forced_status) == 130);
  EXPECT_FALSE(has_scratch_left(s.path("shapes")));
  // An output may be the old file or the newly made one; both have the same bytes, so anything
  // else is a partial file.
  for (const std::string& name : names_below(s.path("shapes"))) EXPECT_EQ(read_text(s.path("shapes/" + name)), whole) << name;
}

TEST(Quillmax, TheGnuParallelCommandOfTheReadmeOnLocalSlots) {
  Scratch s;
  if (run_command("command -v parallel", s).status != 0) GTEST_SKIP() << "GNU parallel is not installed (apt-get install parallel)";
  const std::string archive = make_archive(s, 8, false);
  // In a GNU parallel login file ":" is the local machine and "2/" gives it two job slots, so no
  // ssh is needed.
  write_text(s.path("hosts"), "2/:\n");
  // find prints names such as "./left bay/part no 0.cam"; parallel puts the folder in place of
  // {//} and the name in place of {}, and quotes the blanks itself. Each job converts one file,
  // and its --out-dir carries the subfolder, because a file given by name would otherwise land
  // directly in the output folder.
  const std::string command =
      "cd " + quoted(archive) + " && find . -name '*.cam' | PATH=" + quoted(testing::bin_dir()) +
      ":$PATH parallel --will-cite --sshloginfile " + quoted(s.path("hosts")) + " --workdir " + quoted(archive) +
      " quillmax convert -j 1 --to sh2 --settings " + quoted(example("plate2d.csu")) + " --jobplan " +
      quoted(example("mill.jsf")) + " --out-dir " + quoted(s.path("shapes")) + "/{//} {}";
  ProgramRun r = run_command(command, s);
  ASSERT_EQ(r.status, 0) << r.err;
  const std::vector<std::string> outputs = names_below(s.path("shapes"));
  ASSERT_EQ(outputs.size(), 8u) << r.out << r.err;
  EXPECT_TRUE(fs::exists(s.path("shapes/right bay/old parts/part no 7.sh2")));
  // A second pass converts nothing.
  const auto before = fs::last_write_time(s.path("shapes/left bay/part no 0.sh2"));
  // The jobs of the second pass are separate processes, so the file times alone tell them that the
  // work is done.
  r = run_command(command, s);
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(fs::last_write_time(s.path("shapes/left bay/part no 0.sh2")), before);
}

} // namespace
} // namespace quillmax
