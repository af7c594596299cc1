// The built program, started as a user would start it: the command line, batch conversions
// both ways with their files and exit codes, the chain file and the round trip of the example.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/fake_machine.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string output;
  std::string error; // standard error, where run() collects it
};

// Runs a shell command line, returning its exit status and standard output.
ProgramRun run_command(const std::string& command) {
  ProgramRun r;
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return r;
  char buffer[256];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, pipe)) > 0) r.output.append(buffer, got);
  const int status = pclose(pipe);
  r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

std::string quoted(const std::string& s) {
  std::string out = "'";
  for (char c : s) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

std::string read_host_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

class Shapexlat : public ::testing::Test {
protected:
  std::string bin_dir;
  std::string examples;
  std::string scratch;  // the test's folder: drive C: and what the runs must not see
  std::string work_dir; // drive C: of the runs
  void SetUp() override {
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    ASSERT_NE(bin, nullptr) << "PROJECT_BIN_DIR is set by the test registration";
    ASSERT_NE(source, nullptr);
    bin_dir = bin;
    examples = std::string(source) + "/examples";
    ASSERT_TRUE(fs::exists(bin_dir + "/shapexlat"));
    scratch = plat::testing::make_temp_dir();
    work_dir = scratch + "/C";
    fs::create_directory(work_dir);
  }
  void TearDown() override {
    fs::remove_all(scratch);
  }
  // Starts a program in work_dir (drive C:) with standard input from `input_file`.
  ProgramRun start(const std::string& program, const std::string& input_file) {
    return run_command("cd '" + work_dir + "' && env -u DOS_DRIVES '" + program + "' < '" + input_file +
                       "' 2>'" + scratch + "/stderr.txt'");
  }
  // The keys of a run sit beside drive C:, so that no run can see them as a file of its own.
  std::string keys_path() const { return scratch + "/run.keys"; }
  std::string keys_file(const std::string& keys) {
    const std::string path = keys_path();
    std::ofstream(path, std::ios::binary) << keys;
    return path;
  }
  // Runs shapexlat with drive C: mapped to work_dir by DOS_DRIVES; `keys` is all its input.
  ProgramRun run(const std::vector<std::string>& args, const std::string& keys = "") {
    std::string command = "cd '" + work_dir + "' && DOS_DRIVES=" + quoted("C=" + work_dir) + " '" + bin_dir +
                          "/shapexlat'";
    for (const std::string& a : args) command += " " + quoted(a);
    const std::string input = keys_file(keys);
    const std::string error = input + ".err";
    ProgramRun r = run_command(command + " < '" + input + "' 2>'" + error + "'");
    r.error = read_host_file(error);
    fs::remove(input);
    fs::remove(error);
    return r;
  }
  void put(const std::string& relative, const std::string& bytes) {
    fs::create_directories(fs::path(work_dir + "/" + relative).parent_path());
    std::ofstream(work_dir + "/" + relative, std::ios::binary) << bytes;
  }
  std::string get(const std::string& relative) { return read_host_file(work_dir + "/" + relative); }
  bool has(const std::string& relative) { return fs::exists(work_dir + "/" + relative); }
  // The settings file of the example with line `line` (1-based) replaced.
  std::string settings_with(const std::string& file, int line, const std::string& value) {
    std::istringstream in(read_host_file(examples + "/" + file));
    std::string out, l;
    for (int n = 1; std::getline(in, l); ++n) out += (n == line ? value + "\r" : l) + "\n";
    return out;
  }
  // The example as a user keeps it: drawings in C:\DRAW, shape files and the job plan in
  // C:\SHAPES, remembered there by campath.su and defpath.su; the settings as dsKALDEX.csu.
  void example_drive(const std::string& settings = "plate2d.csu") {
    put("DRAW/plate.cam", read_host_file(examples + "/plate.cam"));
    put("DRAW/plate3d.cam", read_host_file(examples + "/plate3d.cam"));
    put("SHAPES/mill.jsf", read_host_file(examples + "/mill.jsf"));
    put("dsKALDEX.csu", read_host_file(examples + "/" + settings));
    put("campath.su", "C:\\DRAW\\plate.cam\r\n");
    put("defpath.su", "C:\\SHAPES\\plate\r\n");
  }
};

constexpr int batch_end = 1;
constexpr int batch_failed = 2;
constexpr int input_ended = 130;

TEST_F(Shapexlat, EndOfInputEndsWith130AndPrintsNothing) {
  const ProgramRun r = start(bin_dir + "/shapexlat", "/dev/null");
  EXPECT_EQ(r.status, input_ended);
  EXPECT_EQ(r.output, "");
}

TEST_F(Shapexlat, EscAndEnterInTheMainMenuLeaveWithZero) {
  // Esc highlights Leave, Enter chooses it; the path files are written on the way out.
  const ProgramRun r = start(bin_dir + "/shapexlat", keys_file("\x1b\r"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
  for (const char* file : {"defpath.su", "defsmf.su", "deffont.su", "campath.su"}) EXPECT_TRUE(has(file)) << file;
}

TEST_F(Shapexlat, WithoutTheMessageFileItEndsWithOne) {
  const std::string alone = work_dir + "/bin";
  fs::create_directory(alone);
  fs::copy_file(bin_dir + "/shapexlat", alone + "/shapexlat");
  const ProgramRun r = start(alone + "/shapexlat", keys_file("x"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "");

  // A batch run waits for no key: 2, and a line that names the file and the folders searched.
  const std::string error = alone + "/error";
  const ProgramRun batch = run_command("cd '" + work_dir + "' && env -u DOS_DRIVES '" + alone +
                                       "/shapexlat' -A -Sx -Dy -Jz < /dev/null 2>'" + error + "'");
  EXPECT_EQ(batch.status, batch_failed);
  const std::string c = fs::canonical(work_dir).string(), bin = fs::canonical(alone).string();
  EXPECT_EQ(read_host_file(error), "shapexlat: ioms450.ovl: No library text overlay (looked in " + c + ", " + bin +
                                       ", " + bin + "/../share/quillmax)\n");
}

TEST_F(Shapexlat, BatchFromCadWritesTheShapeFileOfTheSetting) {
  example_drive();
  ProgramRun r = run({"-A", "-Splate.cam", "-Dplate", "-Jmill"});
  EXPECT_EQ(r.status, batch_end);
  EXPECT_EQ(r.output, "");
  const std::string sh2 = get("SHAPES/plate.sh2");
  ASSERT_GT(sh2.size(), 1070u);
  EXPECT_EQ(sh2.substr(0, 12), std::string(12, '\n'));
  EXPECT_STREQ(sh2.c_str() + 128, "v4.00");
  EXPECT_STREQ(sh2.c_str() + 144, "mill.jsf");
  EXPECT_EQ(static_cast<unsigned char>(sh2.back()), 255);

  put("dsKALDEX.csu", read_host_file(examples + "/plate3d.csu"));
  r = run({"-A", "-Splate3d.cam", "-Dplate3d", "-Jmill"});
  EXPECT_EQ(r.status, batch_end);
  const std::string sh3 = get("SHAPES/plate3d.sh3");
  ASSERT_GT(sh3.size(), 1070u);
  EXPECT_STREQ(sh3.c_str() + 128, "3d1.00");
  EXPECT_FALSE(has("SHAPES/plate3d.sh2"));
}

TEST_F(Shapexlat, ABatchRunNamesTheLayersTheJobPlanLeavesOut) {
  example_drive();
  ASSERT_EQ(run({"-A", "-Splate.cam", "-Dplain", "-Jmill"}).status, batch_end);
  put("DRAW/slots.cam", read_host_file(examples + "/plate.cam") +
                            "LAY SLOT_CUT\r\nLINE 0,0, 10,0\r\nLINE 0,0, 1,1\r\n"
                            "LAY ENGRAVE\r\nLINE 0,0, 2,2\r\nLAY SLOT_CUT\r\nPOINT 4,4\r\n");
  const ProgramRun r = run({"-A", "-Sslots.cam", "-Dslots", "-Jmill"});
  EXPECT_EQ(r.status, batch_end);
  EXPECT_EQ(r.error, "shapexlat: layer SLOT_CUT: 3 elements not translated\n"
                     "shapexlat: layer ENGRAVE: 1 element not translated\n");
  EXPECT_EQ(get("SHAPES/slots.sh2"), get("SHAPES/plain.sh2"));
}

TEST_F(Shapexlat, EveryFormOfTheCommandLine) {
  example_drive();
  put("DRAW/plate.dxf", read_host_file(examples + "/plate.cam"));
  const struct {
    std::vector<std::string> args;
    const char* keys;
    int status;
    const char* written; // shape file that the run writes, "" for none
  } cases[] = {
      {{"-a", "-splate.cam", "-dB", "-jmill"}, "", batch_end, "SHAPES/B.sh2"},
      {{"/A", "/Splate.cam", "/DC", "/Jmill"}, "", batch_end, "SHAPES/C.sh2"},
      {{"xA", "-Splate.cam", "-DD", "-Jmill"}, "", batch_end, "SHAPES/D.sh2"},
      {{"-A", "-Snone.cam", "-Splate.cam", "-DTWO", "-Jmill"}, "", batch_end, "SHAPES/TWO.sh2"},
      {{"-A", "-Splate.cam", "-Xfoo", "-DX", "-Jmill"}, "", batch_end, "SHAPES/X.sh2"},
      {{"-A", "-Splate.cam", "-DPART.XYZ", "-Jmill.old"}, "", batch_end, "SHAPES/PART.sh2"},
      {{"-A", "-Splate.dxf", "-DDXF", "-Jmill"}, "", batch_end, "SHAPES/DXF.sh2"},
      {{"-A", "-Splate.cam", "-DNOJ"}, "", batch_failed, ""},
      {{"-A", "-Splate.cam", "-JNOD", "-Dmill"}, "", batch_failed, ""},
      {{"-B", "-Splate"}, "", batch_failed, ""},
      {{"-C", "-Splate.cam", "-DINTER", "-Jmill"}, "l", 0, ""},
      {{"0", "plate"}, "l", 0, ""},
  };
  for (const auto& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    const ProgramRun r = run(c.args, c.keys);
    EXPECT_EQ(r.status, c.status) << what;
    if (*c.written) {
      EXPECT_TRUE(has(c.written)) << what;
    }
  }
  EXPECT_EQ(get("SHAPES/B.sh2"), get("SHAPES/C.sh2"));
  EXPECT_EQ(get("SHAPES/B.sh2"), get("SHAPES/D.sh2"));
  EXPECT_EQ(get("SHAPES/B.sh2"), get("SHAPES/DXF.sh2"));
  std::vector<std::string> shapes;
  for (const auto& entry : fs::directory_iterator(work_dir + "/SHAPES")) shapes.push_back(entry.path().filename());
  EXPECT_EQ(shapes.size(), 8u) << "mill.jsf and the seven shape files";
}

TEST_F(Shapexlat, FailedBatchRunsEndWithTwoAndSayWhatFailed) {
  example_drive();
  put("DRAW/empty.cam", "* nothing but comments\r\npoint 1, 2\r\n");
  put("SHAPES/old.sh2", "old shape file");
  put("SHAPES/bad.jsf", "no tool data here\r\n");
  put("SHAPES/locked.sh2", "read-only shape file");
  fs::permissions(work_dir + "/SHAPES/locked.sh2", fs::perms::owner_read | fs::perms::group_read);
  const struct {
    std::vector<std::string> args;
    const char* error; // the line on standard error
  } cases[] = {
      {{"-A", "-Splate.cam", "-Dold", "-Jnone"}, "shapexlat: file: C:\\SHAPES\\none.jsf not found"},
      {{"-A", "-Snone.cam", "-Dold", "-Jmill"}, "shapexlat: KALDEX file: C:\\DRAW\\none.cam not found"},
      {{"-A", "-Sempty.cam", "-Dold", "-Jmill"},
       "shapexlat: C:\\DRAW\\empty.cam: No elements have been transferred."},
      {{"-A", "-Splate.cam", "-D..\\NODIR\\old", "-Jmill"},
       "shapexlat: C:\\SHAPES\\..\\NODIR\\old.sh2: Can't open output file"},
      {{"-A", "-Splate.cam", "-Dlocked", "-Jmill"}, "shapexlat: C:\\SHAPES\\locked.sh2: Can't open output file"},
      {{"-B", "-Snone", "-Dold.cam"}, "shapexlat: Shape file C:\\SHAPES\\none.sh2 not found"},
      {{"-A", "-Splate.cam", "-Dold"}, "shapexlat: a batch From CAD run needs the arguments -S, -D and -J"},
      {{"-B", "-Dold.cam"}, "shapexlat: a batch To CAD run needs the arguments -S and -D"},
  };
  for (const auto& c : cases) {
    const ProgramRun r = run(c.args); // no input: a message waiting for a key ends the run too
    EXPECT_EQ(r.status, batch_failed) << c.args[1] << " " << c.args[2];
    EXPECT_EQ(r.error, std::string(c.error) + "\n") << c.args[1] << " " << c.args[2];
    EXPECT_EQ(r.output, "");
  }
  EXPECT_EQ(get("SHAPES/old.sh2"), "old shape file");
  EXPECT_EQ(get("SHAPES/locked.sh2"), "read-only shape file");
  EXPECT_FALSE(has("DRAW/old.cam"));
  EXPECT_FALSE(has("NODIR"));

  // The job plan reader's own message waits for a key and is the one told, at the end of the
  // input as after a key.
  for (const char* keys : {"", "x"}) {
    const ProgramRun r = run({"-A", "-Splate.cam", "-Dold", "-Jbad"}, keys);
    EXPECT_EQ(r.status, batch_failed);
    EXPECT_EQ(r.error, "shapexlat: ERROR: reading JOBPLAN file: C:\\SHAPES\\bad.jsf\n");
  }
  EXPECT_EQ(get("SHAPES/old.sh2"), "old shape file");

  // A run that did its job keeps 1 and says nothing; a file of the user's that has the name
  // the shape file's temporary file used to have is left alone.
  put("SHAPES/old.$$$", "the user's own file");
  const ProgramRun r = run({"-A", "-Splate.cam", "-Dold", "-Jmill"});
  EXPECT_EQ(r.status, batch_end);
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(get("SHAPES/old.sh2").substr(128, 5), "v4.00");
  EXPECT_EQ(get("SHAPES/old.$$$"), "the user's own file");
  EXPECT_EQ(std::distance(fs::directory_iterator(work_dir + "/SHAPES"), fs::directory_iterator{}), 5)
      << "mill.jsf, bad.jsf, locked.sh2, old.sh2 and old.$$$: no temporary file is left";
}

TEST_F(Shapexlat, ADrawingOfPatternDefinitionsOnlyIsConverted) {
  example_drive("plate3d.csu");
  put("DRAW/pattern.cam", "PATDEF BOLT\r\nLAY DRILL\r\nPOINT 1, 2, -10\r\nENDDEF\r\n");
  EXPECT_EQ(run({"-A", "-Spattern.cam", "-Dpattern", "-Jmill"}).status, batch_end);
  const std::string sh3 = get("SHAPES/pattern.sh3");
  EXPECT_NE(sh3.find(std::string("(BOLT", 5)), std::string::npos) << "the pattern record";
}

TEST_F(Shapexlat, BatchToCadWritesTheDrawingInPlaceOfAnOldOne) {
  example_drive();
  ASSERT_EQ(run({"-A", "-Splate.cam", "-Dx", "-Jmill"}).status, batch_end);
  put("DRAW/y", "old drawing");
  EXPECT_EQ(run({"-B", "-Sx", "-Dy"}).status, batch_end);
  const std::string cam = get("DRAW/y");
  EXPECT_EQ(cam.substr(0, 20), "SCALE 1.0\r\nDIM 2\r\nLA");
  EXPECT_NE(cam.find("LAY  DRILL\r\n"), std::string::npos);

  // The job plan the shape file names is gone: its reader's message waits, and the drawing
  // written before stays as it was.
  fs::remove(work_dir + "/SHAPES/mill.jsf");
  EXPECT_EQ(run({"-B", "-Sx", "-Dy"}, "x").status, batch_failed);
  EXPECT_EQ(get("DRAW/y"), cam);
  EXPECT_EQ(run({"-B", "-Sx", "-Dy"}).status, batch_failed);
}

TEST_F(Shapexlat, ControlBytesOfAFileAreEscapedOnStandardError) {
  example_drive();
  ASSERT_EQ(run({"-A", "-Splate.cam", "-Dx", "-Jmill"}).status, batch_end);
  // The job plan the shape file names: clear the screen, set the window title, ring.
  std::string sh2 = get("SHAPES/x.sh2");
  sh2.replace(144, 16, std::string("\x1b[2J\x1b]0;X\x07") + std::string(6, '\0'));
  put("SHAPES/x.sh2", sh2);
  const ProgramRun r = run({"-B", "-Sx", "-Dy"});
  EXPECT_EQ(r.status, batch_failed);
  EXPECT_EQ(r.error,
            "shapexlat: C:\\SHAPES\\x.sh2: Cannot open job plan file C:\\SHAPES\\\\x1B[2J\\x1B]0;X\\x07.jsf\n");
}

TEST_F(Shapexlat, TheToCadChainWritesCamchainAndEndsWithThree) {
  example_drive();
  ASSERT_EQ(run({"-A", "-Splate.cam", "-Dplate", "-Jmill"}).status, batch_end);
  const std::string chaining = settings_with("plate2d.csu", 24, "1");
  put("dsKALDEX.csu", chaining);

  // Chaining on, but no tokaldex.bat: an ordinary run.
  EXPECT_EQ(run({"-B", "-Splate", "-Dback.cam"}).status, batch_end);
  EXPECT_FALSE(has("camchain.bat"));

  put("tokaldex.bat", "rem the To CAD chain\r\n");
  EXPECT_EQ(run({"-B", "-Splate", "-Dback.cam"}).status, 3);
  EXPECT_EQ(get("camchain.bat"), "tokaldex back C:\\DRAW\\back.cam\r\n");
  EXPECT_TRUE(has("DRAW/back.cam"));
  EXPECT_EQ(get("campath.su"), "C:\\DRAW\\back.cam\r\n");
  EXPECT_EQ(get("defpath.su"), "C:\\SHAPES\\plate\r\n");

  // A name the calling batch file would run as two commands is not handed on.
  fs::remove(work_dir + "/camchain.bat");
  ProgramRun r = run({"-B", "-Splate", "-Dx&touch.cam"});
  EXPECT_EQ(r.status, batch_failed);
  EXPECT_EQ(r.error, "shapexlat: camchain.bat: Name unusable in chain file: x&touch\n");
  EXPECT_FALSE(has("camchain.bat"));
  put("campath.su", "C:\\DRAW\\plate.cam\r\n");

  // A drawing that could not be written is not handed on.
  EXPECT_EQ(run({"-B", "-Splate", "-D..\\NODIR\\back.cam"}, "x").status, batch_failed);
  EXPECT_FALSE(has("camchain.bat"));
  // Its directories are remembered all the same.
  EXPECT_EQ(get("campath.su"), "C:\\DRAW\\..\\NODIR\\back.c\r\n");
  put("campath.su", "C:\\DRAW\\plate.cam\r\n");

  // Chaining off: the batch file is not used.
  put("dsKALDEX.csu", read_host_file(examples + "/plate2d.csu"));
  EXPECT_EQ(run({"-B", "-Splate", "-Dback.cam"}).status, batch_end);
  EXPECT_FALSE(has("camchain.bat"));
}

TEST_F(Shapexlat, QuickStartConvertsTheNamedDrawing) {
  example_drive();
  put("part7.cam", read_host_file(examples + "/plate.cam"));
  put("SHAPES/part7.jsf", read_host_file(examples + "/mill.jsf"));
  // Enter takes C:\SHAPES\part7.sh2, Enter again C:\SHAPES\part7.jsf; l leaves from the main menu.
  EXPECT_EQ(run({"1", "part7.dxf"}, "\r\rl").status, 0);
  const std::string first = get("SHAPES/part7.sh2");
  EXPECT_STREQ(first.c_str() + 144, "part7.jsf");

  // The shape file exists now: N asks for the name again, Y replaces it.
  put("SHAPES/part7.sh2", "old");
  EXPECT_EQ(run({"1", "part7"}, "\rn\ry\rl").status, 0);
  EXPECT_EQ(get("SHAPES/part7.sh2"), first);
}

// The example converted From CAD, back To CAD and From CAD again gives the same shape file.
TEST_F(Shapexlat, TheExampleMakesTheRoundTrip) {
  const struct {
    const char* settings;
    const char* drawing;
    const char* extension;
  } variants[] = {{"plate2d.csu", "plate.cam", ".sh2"}, {"plate3d.csu", "plate3d.cam", ".sh3"}};
  for (const auto& v : variants) {
    example_drive(v.settings);
    ASSERT_EQ(run({"-A", std::string("-S") + v.drawing, "-Dfirst", "-Jmill"}).status, batch_end);
    ASSERT_EQ(run({"-B", "-Sfirst", "-Dback.cam"}).status, batch_end);
    ASSERT_EQ(run({"-A", "-Sback.cam", "-Dsecond", "-Jmill"}).status, batch_end);
    const std::string first = get(std::string("SHAPES/first") + v.extension);
    EXPECT_GT(first.size(), 1070u) << v.drawing;
    EXPECT_EQ(first, get(std::string("SHAPES/second") + v.extension)) << v.drawing;
  }
}

} // namespace
