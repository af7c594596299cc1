// dxf2cam and cam2dxf as programs: exit status, the one error line, no output or temporary
// file left after a failure, an old output kept, --help.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include "dxfbridge/bridge_fixture_test.h"

namespace dxfbridge::testing {
namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed = 2;

class Programs : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    ASSERT_TRUE(fs::exists(bin_dir() + "/dxf2cam")) << "PROJECT_BIN_DIR is set by the test registration";
  }
  DxfDrawing part() {
    DxfDrawing d;
    d.entities = {line_from({0, 0, 0}, {10, 0, 0}), circle_at({5, 5, 0}, 2)};
    return d;
  }
};

int lines(const std::string& s) { return static_cast<int>(std::count(s.begin(), s.end(), '\n')); }

TEST_F(Programs, ConvertBothWays) {
  write_dxf("part.dxf", part());
  ProgramRun r = run_program("dxf2cam", {path("part.dxf"), path("part.cam")});
  EXPECT_EQ(r.status, exit_ok);
  EXPECT_EQ(r.output, "dxf2cam: the drawing does not state its units ($INSUNITS)\n");
  r = run_program("cam2dxf", {path("part.cam"), path("back.dxf")});
  EXPECT_EQ(r.status, exit_ok);
  EXPECT_EQ(r.output, "");
  EXPECT_TRUE(same_entities(read_dxf("back.dxf").entities, part().entities));
  r = run_program("cam2dxf", {"--dxf-version", "R12", path("part.cam"), path("back12.dxf")});
  EXPECT_EQ(r.status, exit_ok) << r.output;
  EXPECT_NE(read_file(path("back12.dxf")).find("AC1009"), std::string::npos);
  r = run_program("cam2dxf", {"--dxf-version=2000", path("part.cam"), path("back2000.dxf")});
  EXPECT_EQ(r.status, exit_ok) << r.output;
  EXPECT_NE(read_file(path("back2000.dxf")).find("AC1015"), std::string::npos);
  EXPECT_EQ(files(), (std::vector<std::string>{"back.dxf", "back12.dxf", "back2000.dxf", "part.cam", "part.dxf"}));
}

TEST_F(Programs, HelpAndBadArguments) {
  for (const char* program : {"dxf2cam", "cam2dxf"}) {
    ProgramRun r = run_program(program, {"--help"});
    EXPECT_EQ(r.status, exit_ok);
    EXPECT_EQ(r.output.rfind(std::string("Usage: ") + program, 0), 0u) << r.output;
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{}, {"only-one"}, {"a", "b", "c"}, {"--bogus", "a", "b"}}) {
      r = run_program(program, args);
      EXPECT_EQ(r.status, exit_failed) << program;
      EXPECT_EQ(lines(r.output), 1) << r.output;
      EXPECT_EQ(r.output.rfind(std::string(program) + ": ", 0), 0u) << r.output;
    }
  }
  const ProgramRun r = run_program("cam2dxf", {"--dxf-version", "R14", "a", "b"});
  EXPECT_EQ(r.status, exit_failed);
  EXPECT_EQ(r.output, "cam2dxf: unknown DXF version R14 (R12 or 2000)\n");
}

TEST_F(Programs, BadInputGivesOneLineAndKeepsTheOldOutput) {
  write_dxf("part.dxf", part());
  const std::string dxf = read_file(path("part.dxf"));
  ASSERT_EQ(run_program("dxf2cam", {path("part.dxf"), path("good.cam")}).status, exit_ok);
  const std::string cam = read_file(path("good.cam"));
  std::string too_many = "DIM 3\r\n";
  for (int i = 0; i <= 10000; ++i) too_many += "POINT " + std::to_string(i) + ", 0, 0\r\n";
  const struct {
    const char* program;
    std::string input;
    const char* error;
  } cases[] = {
      {"dxf2cam", dxf.substr(0, dxf.size() / 2), "the file is cut short: it does not end with EOF"},
      {"dxf2cam", std::string("AutoCAD Binary DXF\r\n\x1a\0\x01\x02", 24), "binary DXF is not supported"},
      {"dxf2cam", "LINE 0, 0, 0, 1, 1, 1\n", "not a DXF file"},
      {"dxf2cam", "", "the file is empty"},
      {"cam2dxf", cam.substr(0, cam.size() - 3), "the file is cut short: its last line has no line end"},
      {"cam2dxf", std::string("LINE\0\0\x7f\x45LF", 10), "not a KALDEX file: it holds binary data"},
      {"cam2dxf", dxf, "no KALDEX elements in the file"},
      // The reader's own message, through the reporter the bridge installs.
      {"cam2dxf", too_many, "ERROR:  10000 elements stored, no room for more"},
  };
  for (const auto& c : cases) {
    write_file(path("input"), c.input);
    write_file(path("output"), "old output");
    const ProgramRun r = run_program(c.program, {path("input"), path("output")});
    EXPECT_EQ(r.status, exit_failed) << c.error;
    EXPECT_EQ(lines(r.output), 1) << r.output;
    EXPECT_NE(r.output.find(c.error), std::string::npos) << r.output;
    EXPECT_EQ(read_file(path("output")), "old output") << c.error;
    EXPECT_EQ(files(), (std::vector<std::string>{"good.cam", "input", "output", "part.dxf"})) << c.error;
  }
  // A missing input, and an output folder that does not exist.
  ProgramRun r = run_program("dxf2cam", {path("none.dxf"), path("x.cam")});
  EXPECT_EQ(r.status, exit_failed);
  EXPECT_EQ(r.output, "dxf2cam: " + path("none.dxf") + ": cannot open the file\n");
  r = run_program("cam2dxf", {path("good.cam"), path("no/such/folder/x.dxf")});
  EXPECT_EQ(r.status, exit_failed);
  EXPECT_EQ(lines(r.output), 1) << r.output;
}

// Inputs that are no regular file are refused at once, never waited for or read without end;
// a file larger than the memory ends the program with the one line, not an abort.
TEST_F(Programs, InputsThatAreNoFileOrTooLargeAreRefused) {
  ASSERT_EQ(mkfifo(path("fifo").c_str(), 0600), 0);
  fs::create_directories(path("folder"));
  std::vector<std::string> inputs{path("fifo"), path("folder")};
  // A device like /dev/zero, made here where the system lets a test make one.
  if (mknod(path("zero").c_str(), S_IFCHR | 0600, makedev(1, 5)) == 0) inputs.push_back(path("zero"));
  for (const char* program : {"dxf2cam", "cam2dxf"}) {
    for (const std::string& input : inputs) {
      const ProgramRun r = run_program(program, {input, path("out")});
      EXPECT_EQ(r.status, exit_failed) << input;
      EXPECT_EQ(r.output, std::string(program) + ": " + input + ": not a regular file\n");
    }
  }
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "a file larger than the memory: not under AddressSanitizer, which reserves its own";
#else
  // A sparse file of 1 TiB, read under a limit of 1 GiB of address space.
  {
    std::ofstream huge(path("huge"), std::ios::binary);
  }
  fs::resize_file(path("huge"), std::uintmax_t{1} << 40);
  for (const char* program : {"dxf2cam", "cam2dxf"}) {
    const ProgramRun r = run_command("ulimit -v 1048576; " + shell_quoted(bin_dir() + "/" + program) + " " +
                                     shell_quoted(path("huge")) + " " + shell_quoted(path("out")));
    EXPECT_EQ(r.status, exit_failed);
    EXPECT_EQ(r.output, std::string(program) + ": not enough memory\n");
  }
#endif
}

// Every output the same bytes in every build: no value dxflib leaves unset reaches the file
// (the dimension style names the text style by its handle), and valgrind, where installed,
// finds no read of an uninitialised value.
TEST_F(Programs, OutputsHoldNoUninitialisedValue) {
  write_dxf("part.dxf", part());
  ASSERT_EQ(run_program("dxf2cam", {path("part.dxf"), path("part.cam")}).status, exit_ok);
  ASSERT_EQ(run_program("cam2dxf", {path("part.cam"), path("out.dxf")}).status, exit_ok);
  const std::string dxf = read_file(path("out.dxf"));
  const size_t style = dxf.find("\nSTYLE\n  5\n", dxf.find("\nSTYLE\n  5\n") + 1);
  ASSERT_NE(style, std::string::npos);
  const std::string handle = dxf.substr(style + 11, dxf.find('\n', style + 11) - style - 11);
  const size_t dimstyle = dxf.find("\nDIMSTYLE\n105\n");
  ASSERT_NE(dimstyle, std::string::npos);
  EXPECT_NE(dxf.find("\n340\n" + handle + "\n", dimstyle), std::string::npos) << "style handle " << handle;
#if !defined(__SANITIZE_ADDRESS__)
  if (run_command("valgrind --version").status != 0) GTEST_SKIP() << "valgrind is not installed";
  const ProgramRun r = run_command("valgrind -q --error-exitcode=9 " + shell_quoted(bin_dir() + "/cam2dxf") + " " +
                                   shell_quoted(path("part.cam")) + " " + shell_quoted(path("valgrind.dxf")));
  EXPECT_EQ(r.status, exit_ok) << r.output;
  EXPECT_EQ(read_file(path("valgrind.dxf")), dxf);
#endif
}

// An element DXF cannot hold (numbers that are not finite, of an ellipse with an axis of 0; a
// spline of one point) is left out and told; no DXF file gets a "nan".
TEST_F(Programs, NumbersThatAreNotFiniteAreNeverWritten) {
  write_file(path("flat.cam"), "DIM 3\r\nELLIPSE 0,0,0, 0, 6, 0, 0, 360\r\nLINE 0,0,0, 1,1,0\r\n");
  for (const char* version : {"2000", "R12"}) {
    const ProgramRun r = run_program("cam2dxf", {"--dxf-version", version, path("flat.cam"), path("out.dxf")});
    EXPECT_EQ(r.status, exit_ok);
    EXPECT_EQ(r.output, "cam2dxf: not written: ELLIPSE (a number that is not finite) 1\n");
    const std::string dxf = read_file(path("out.dxf"));
    EXPECT_EQ(dxf.find("nan"), std::string::npos);
    EXPECT_EQ(dxf.find("inf"), std::string::npos);
    EXPECT_NE(dxf.find("\nLINE\n"), std::string::npos);
  }
  write_file(path("dot.cam"), "DIM 3\r\nSPLINE FF, 1,1,0, 1,1,0, 1,1,0\r\nLINE 0,0,0, 1,1,0\r\n");
  const ProgramRun r = run_program("cam2dxf", {path("dot.cam"), path("dot.dxf")});
  EXPECT_EQ(r.status, exit_ok);
  EXPECT_EQ(r.output, "cam2dxf: not written: SPLINE (a single point) 1\n");
}

TEST_F(Programs, StrictRefusesADrawingWithTextAndSaysSo) {
  const std::string text_entity = "  0\nTEXT\n  8\n0\n 10\n1\n 20\n2\n 40\n2.5\n  1\nNOTE\n";
  write_dxf("part.dxf", part());
  std::string dxf = read_file(path("part.dxf"));
  const size_t entities = dxf.find("ENTITIES\n");
  ASSERT_NE(entities, std::string::npos);
  dxf.insert(entities + 9, text_entity + text_entity);
  write_file(path("text.dxf"), dxf);
  ProgramRun r = run_program("dxf2cam", {path("text.dxf"), path("out.cam")});
  EXPECT_EQ(r.status, exit_ok);
  EXPECT_NE(r.output.find("dxf2cam: not carried: TEXT 2\n"), std::string::npos) << r.output;
  r = run_program("dxf2cam", {"--strict", path("text.dxf"), path("strict.cam")});
  EXPECT_EQ(r.status, exit_failed);
  EXPECT_EQ(r.output, "dxf2cam: " + path("text.dxf") + ": KALDEX cannot carry 2 entities (TEXT 2); nothing written (--strict)\n");
  EXPECT_FALSE(fs::exists(path("strict.cam")));
}

} // namespace
} // namespace dxfbridge::testing
