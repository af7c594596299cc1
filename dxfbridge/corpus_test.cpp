// DXF files as CAD programs of different makes and versions write them (made by
// testdata/dxf_corpus.py with python3-ezdxf, some edited by hand as their writers leave them):
// each is read, and its DXF 2000 and R12 outputs pass ezdxf's auditor without a fix, keep the
// drawing's extents and its curves, load in dxf2cam again and, where dxf2gcode is installed,
// in dxf2gcode. Skipped when ezdxf is not installed.
#include <algorithm>

#include "dxfbridge/bridge_fixture_test.h"

namespace dxfbridge::testing {
namespace {

struct Output {
  const char* name;
  std::vector<std::string> options;
  double largest_difference; // of extents and of curves: the tracing tolerances
  bool joined;
};

const Output outputs[] = {
    {"2000", {}, 0.001, false},
    {"R12", {"--dxf-version", "R12"}, 0.002, false},
    {"joined", {"--join"}, 0.001, true},
    {"joined R12", {"--join", "--dxf-version", "R12"}, 0.002, true},
};

// Files whose joined outputs are checked too: those with contours.
bool has_contours(const std::string& name) { return name == "r2000_contours.dxf" || name == "r12_plain.dxf"; }

class Corpus : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    if (!ezdxf_installed()) GTEST_SKIP() << ezdxf_missing;
    fs::create_directories(path("corpus"));
    ASSERT_EQ(corpus("write", {path("corpus")}).status, 0);
  }
  ProgramRun corpus(const std::string& command, std::vector<std::string> files) {
    files.insert(files.begin(), command);
    return run_ezdxf_script("dxf_corpus.py", files);
  }
  // cam2dxf of drawing.cam to out.dxf, as the output asks.
  ProgramRun write_output(const Output& out) {
    std::vector<std::string> args = out.options;
    args.push_back(path("drawing.cam"));
    args.push_back(path("out.dxf"));
    return run_program("cam2dxf", args);
  }
  std::vector<std::string> corpus_files() {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path("corpus"))) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  // The number after `word` in the output of the compare command.
  static double measure(const std::string& output, const std::string& word) {
    const size_t at = output.find(word + " ");
    return at == std::string::npos ? 0.0 : std::stod(output.substr(at + word.size() + 1));
  }
};

TEST_F(Corpus, EveryFileIsReadAndEveryOutputIsSound) {
  const std::vector<std::string> names = corpus_files();
  ASSERT_EQ(names.size(), 11u);
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    const std::string source = path("corpus/" + name);
    const ProgramRun read = run_program("dxf2cam", {source, path("drawing.cam")});
    ASSERT_EQ(read.status, 0) << read.output;
    for (const Output& out : outputs) {
      if (out.joined && !has_contours(name)) continue;
      SCOPED_TRACE(out.name);
      const ProgramRun written = write_output(out);
      ASSERT_EQ(written.status, 0) << written.output;
      const ProgramRun compared = corpus("compare", {source, path("out.dxf")});
      ASSERT_EQ(compared.status, 0) << compared.output;
      EXPECT_EQ(compared.output.substr(0, compared.output.find('\n') + 1), "fixes 0 errors 0\n") << compared.output;
      EXPECT_LT(measure(compared.output, "extents"), out.largest_difference) << compared.output;
      EXPECT_LT(measure(compared.output, "curves"), out.largest_difference) << compared.output;
      const ProgramRun again = run_program("dxf2cam", {path("out.dxf"), path("again.cam")});
      EXPECT_EQ(again.status, 0) << again.output;
    }
  }
}

TEST_F(Corpus, JoinedContoursMeetExactly) {
  const std::string source = path("corpus/r2000_contours.dxf");
  ASSERT_EQ(run_program("dxf2cam", {source, path("contours.cam")}).status, 0);
  ASSERT_EQ(run_program("cam2dxf", {path("contours.cam"), path("apart.dxf")}).status, 0);
  const ProgramRun joined = run_program("cam2dxf", {"--join", path("contours.cam"), path("joined.dxf")});
  ASSERT_EQ(joined.status, 0);
  EXPECT_EQ(joined.output, "cam2dxf: 16 elements joined into 3 polylines\n");
  // Single precision and arc ends from centre and angles leave some ends apart; joined, none.
  EXPECT_NE(corpus("contours", {path("apart.dxf")}).output, "ends 0\n");
  EXPECT_EQ(corpus("contours", {path("joined.dxf")}).output, "ends 0\n");
  const ProgramRun dump = run_ezdxf_script("ezdxf_drawing.py", {"dump", path("joined.dxf")});
  std::string kinds;
  std::istringstream lines(dump.output);
  for (std::string line; std::getline(lines, line);) kinds += line.substr(0, line.find(" (")) + "\n";
  EXPECT_EQ(kinds, "LWPOLYLINE 0 closed\nLWPOLYLINE 0 closed\nLWPOLYLINE 0 closed\nLINE 0\n");
}

// dxf2gcode, a CAM program that reads DXF, loads every output (it fails a whole file on a
// spline of fit points only). It runs without a display on Qt's offscreen platform; it ends
// non-zero even on success, so its report line is what counts.
TEST_F(Corpus, Dxf2gcodeLoadsEveryOutput) {
  const std::string program = "/usr/bin/dxf2gcode";
  if (!fs::exists(program)) GTEST_SKIP() << "dxf2gcode is not installed (apt-get install dxf2gcode)";
  fs::create_directories(path("home"));
  for (const std::string& name : corpus_files()) {
    SCOPED_TRACE(name);
    ASSERT_EQ(run_program("dxf2cam", {path("corpus/" + name), path("drawing.cam")}).status, 0);
    for (const Output& out : outputs) {
      if (out.joined && !has_contours(name)) continue;
      SCOPED_TRACE(out.name);
      ASSERT_EQ(write_output(out).status, 0);
      const ProgramRun loaded = run_command("HOME=" + shell_quoted(path("home")) + " QT_QPA_PLATFORM=offscreen " +
                                            program + " -q " + shell_quoted(path("out.dxf")));
      EXPECT_NE(loaded.output.find(" entity geometries; reduced to "), std::string::npos) << loaded.output;
    }
  }
}

} // namespace
} // namespace dxfbridge::testing
