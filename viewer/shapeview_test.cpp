// The program as a user runs it: outputs, exit status and error lines.
#include <sys/stat.h>

#include <gtest/gtest.h>

#include "viewer/load_file.h"
#include "viewer/viewer_fixture_test.h"

namespace viewer {
namespace {

using testing::Scratch;

// Runs the program twice on the same drawing. The first run asks only for pictures and must stay
// silent on both streams; the second adds --list and must print the listing. The two picture
// options are given in both spellings, with a separate value and with an equals sign.
TEST(Shapeview, WritesThePicturesWholeAndListsOnlyWhenAsked) {
  Scratch s;
  const std::string examples = testing::source_dir() + "/examples/";
  const std::vector<std::string> common = {"--settings", examples + "plate2d.csu", "--jobplan", examples + "mill.jsf"};
  std::vector<std::string> args = common;
  args.insert(args.end(), {"--svg", s.path("plate.svg"), "--html=" + s.path("plate.html"), examples + "plate.cam"});
  testing::ProgramRun run = testing::run_shapeview(args, s.dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "");
  // The exact list of names also shows that no temporary file stays behind after a good run.
  EXPECT_EQ(s.names(), (std::vector<std::string>{"plate.html", "plate.svg"}));
  EXPECT_EQ(testing::xml_problem(testing::read_text(s.path("plate.svg"))), "");

  // plate.svg exists by now, so this run also writes over an older picture.
  args = common;
  args.insert(args.end(), {"--list", "--svg", s.path("plate.svg"), examples + "plate.cam"});
  run = testing::run_shapeview(args, s.dir);
  EXPECT_EQ(run.status, 0) << run.err;
  // rfind with position 0 can match only at the very start, so this is a test for a prefix.
  EXPECT_EQ(run.out.rfind("file      plate.cam\n", 0), 0u) << run.out;
}

// Each case gets a fresh folder holding the same set of good and bad inputs, and runs the program
// with both picture options set before its own arguments. Whatever the mistake, the run must end
// with status 2, print one line on standard error and change nothing in the folder.
TEST(Shapeview, BadInputsGiveOneErrorLineStatus2AndNoOutput) {
  struct Case {
    const char* name;
    std::vector<std::string> args; // "@" stands for the scratch folder
    const char* error;             // what the error line holds
  };
  // The error texts are fragments looked for inside the line, so a case can leave out a part that
  // it does not pin down, such as the size after "shorter than".
  const std::vector<Case> cases = {
      {"unknown extension", {"@/part.txt"}, "@/part.txt: unknown extension \".txt\""},
      {"missing file", {"@/none.sh2"}, "@/none.sh2: no such file"},
      {"directory", {"@/dir.cam"}, "@/dir.cam: is a directory"},
      // A FIFO would block the run for good at its open.
      {"FIFO as the drawing", {"@/fifo.cam"}, "@/fifo.cam: is not a regular file"},
      {"FIFO as the settings", {"--settings", "@/fifo.cam", "@/part.cam"}, "@/fifo.cam: is not a regular file"},
      {"FIFO as the job plan", {"--jobplan", "@/fifo.cam", "@/part.cam"}, "@/fifo.cam: is not a regular file"},
      {"text as a shape file", {"@/text.sh2"}, "@/text.sh2: not a shape file (its header holds no shape file version)"},
      {"short shape file", {"@/short.sh3"}, "@/short.sh3: not a shape file (shorter than"},
      {"cut shape file", {"@/cut.sh2"}, "@/cut.sh2: Error occurred while reading file"},
      {"job plan missing", {"@/lonely.sh2"}, "@/lonely.sh2: the job plan \"T.JSF\" it names is not beside it"},
      {"empty drawing", {"@/empty.cam"}, "@/empty.cam: not a drawing (No elements have been transferred.)"},
      {"bad job plan", {"--jobplan", "@/bad.jsf", "@/part.cam"}, "ERROR: reading JOBPLAN file: @/bad.jsf"},
      {"missing settings", {"--settings", "@/none.csu", "@/part.cam"}, "@/none.csu: no such file"},
      {"unknown option", {"--colour", "@/part.cam"}, "unknown option --colour"},
      {"no file", {"--raw"}, "no file given"},
      {"two files", {"@/part.cam", "@/part.cam"}, "more than one file given"},
      {"option without value", {"@/part.cam", "--svg"}, "option --svg needs a file name"},
      {"picture over the drawing", {"--html", "@/part.cam", "@/part.cam"}, "@/part.cam: is a file this run reads"},
  };
  for (const Case& c : cases) {
    Scratch s;
    const auto at = [&](std::string text) {
      // The search continues behind the inserted folder name, so an "@" within that name is not
      // expanded again.
      for (size_t p = text.find('@'); p != std::string::npos; p = text.find('@', p + s.dir.size())) text.replace(p, 1, s.dir);
      return text;
    };
    std::filesystem::create_directory(s.path("dir.cam"));
    ASSERT_EQ(::mkfifo(s.path("fifo.cam").c_str(), 0644), 0);
    testing::write_text(s.path("part.txt"), "LINE 0,0, 1,1\n");
    // 2000 bytes, so that the file is refused for its header and not for its length; short.sh3
    // with its 6 bytes covers the other error.
    testing::write_text(s.path("text.sh2"), std::string(2000, 'x'));
    testing::write_text(s.path("short.sh3"), "3d1.00");
    testing::ShapeBytes cut = testing::small_shape_file();
    // Dropping the last 30 bytes leaves a file that starts properly and ends too early.
    cut.bytes.resize(cut.bytes.size() - 30);
    cut.save(s.path("cut.sh2"));
    testing::small_shape_file().save(s.path("lonely.sh2"));
    std::filesystem::create_directory(s.path("plans"));
    testing::write_text(s.path("t.jsf"), testing::jobplan_text({"A"}));
    // The plan is moved into a subfolder, so lonely.sh2 has no job plan beside it while a good one
    // is still at hand for the cut file below.
    std::filesystem::rename(s.path("t.jsf"), s.path("plans/t.jsf"));
    testing::write_text(s.path("empty.cam"), "* only a comment\n");
    testing::write_text(s.path("bad.jsf"), "no tool data here\n");
    testing::write_text(s.path("part.cam"), "LINE 0,0,0, 1,1,0\n");
    testing::write_text(s.path("old.svg"), "old picture");
    // The cut file names T.JSF as its plan. With the plan in place, the missing bytes are the only
    // thing wrong, and the expected message is the read error.
    if (std::string(c.name) == "cut shape file") std::filesystem::copy_file(s.path("plans/t.jsf"), s.path("T.JSF"));
    // Taken after all inputs are in place, so a difference after the run can only come from the
    // run itself.
    const std::vector<std::string> before = s.names();

    // old.svg exists and new.html does not, so the checks below cover both an overwritten picture
    // and a newly made one.
    std::vector<std::string> args = {"--svg", s.path("old.svg"), "--html", s.path("new.html")};
    for (const std::string& a : c.args) args.push_back(at(a));
    const testing::ProgramRun run = testing::run_shapeview(args, s.dir);
    EXPECT_EQ(run.status, 2) << c.name;
    EXPECT_EQ(run.out, "") << c.name;
    EXPECT_EQ(run.err.rfind("shapeview: ", 0), 0u) << c.name << ": " << run.err;
    EXPECT_NE(run.err.find(at(c.error)), std::string::npos) << c.name << ": " << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
    EXPECT_EQ(s.names(), before) << c.name << ": no file made or left behind";
    EXPECT_EQ(testing::read_text(s.path("old.svg")), "old picture") << c.name;
    // Guards the drawing itself, which the last case names as its own picture output.
    EXPECT_EQ(testing::read_text(s.path("part.cam")), "LINE 0,0,0, 1,1,0\n") << c.name;
  }
}

// Calls the loader directly, without starting the program, and tries every length from one byte
// short of the whole file down to the bare header. The loop stops there because a file too short
// to be a shape file gets a different message, as the short.sh3 case above shows.
TEST(Shapeview, AShapeFileCutAnywhereIsAReadError) {
  Scratch s;
  testing::write_text(s.path("t.jsf"), testing::jobplan_text({"A"}));
  const testing::ShapeBytes whole = testing::small_shape_file();
  for (size_t length = whole.bytes.size() - 1; length >= translator::shape_header_size; --length) {
    testing::ShapeBytes cut = whole;
    cut.bytes.resize(length);
    cut.save(s.path("cut.sh2"));
    ViewDrawing d;
    std::string error;
    EXPECT_EQ(load_file({s.path("cut.sh2"), "", "", false}, d, error), LoadStatus::failed) << length;
    EXPECT_EQ(error, s.path("cut.sh2") + ": Error occurred while reading file") << length;
  }
}

// The job plan is found but holds no tool data, and the shape file is still read. The message goes
// to standard error while the listing appears on standard output with status 0. No output option
// is given here, so the listing is what a plain run prints.
TEST(Shapeview, AReaderMessageThatLetsTheReadGoOnIsOneLineOnStandardError) {
  Scratch s;
  testing::small_shape_file().save(s.path("part.sh2"));
  testing::write_text(s.path("T.JSF"), "a job plan without its tool data\n");
  const testing::ProgramRun run = testing::run_shapeview({s.path("part.sh2")}, s.dir);
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "shapeview: " + s.path("part.sh2") + ": Bad tool data in Job Plan File\n");
  EXPECT_EQ(run.out.rfind("file      part.sh2\n", 0), 0u) << run.out;
}

TEST(Shapeview, ControlBytesOfAFileAreEscapedOnStandardError) {
  Scratch s;
  testing::ShapeBytes f = testing::small_shape_file();
  const std::string name = "\x1b[2J\x1b]0;X\x07";
  // The 16 bytes from 144 hold the plan name that the error quotes. They are cleared first so that
  // nothing of the old name follows the 10 bytes copied in.
  std::fill(f.bytes.begin() + 144, f.bytes.begin() + 160, 0);
  std::copy(name.begin(), name.end(), f.bytes.begin() + 144);
  f.save(s.path("part.sh2"));
  const testing::ProgramRun run = testing::run_shapeview({s.path("part.sh2")}, s.dir);
  EXPECT_EQ(run.status, 2);
  // Each control byte has to appear as four plain characters, a backslash, an x and two hex
  // digits, while the printable bytes between them stay as they are.
  EXPECT_EQ(run.err, "shapeview: " + s.path("part.sh2") +
                         ": the job plan \"\\x1B[2J\\x1B]0;X\\x07\" it names is not beside it (name one with --jobplan)\n");
}

// Help counts as a successful run: it goes to standard output with status 0 and needs no file,
// whereas a run with other options and no file ends with status 2.
TEST(Shapeview, HelpAndUsage) {
  Scratch s;
  const testing::ProgramRun run = testing::run_shapeview({"--help"}, s.dir);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out.rfind("Usage: shapeview [OPTION]... FILE\n", 0), 0u);
  EXPECT_EQ(run.err, "");
}

} // namespace
} // namespace viewer
