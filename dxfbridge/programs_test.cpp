// dxf2cam and cam2dxf as programs: exit status, the one error line, no output or temporary
// file left after a failure, an old output kept, --help.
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
