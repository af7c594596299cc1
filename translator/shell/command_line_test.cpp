/*
 * Checks how argument lists become commands, paths and quick start values. The evaluate helper
 * resets the global shell and settings, runs one argument list and copies the results out, and two
 * tables of cases feed it. Because the quick start fields are not part of the copied outcome, the
 * second test reads them from shell right after the call.
 */
#include "translator/shell/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

struct Outcome {
  int command;
  int batch_mode;
  std::string source, dest, jobplan, cad_name;
};

// Fresh globals for each call keep the paths of one case from showing up in the next. The two
// directories take the place of those remembered from an earlier run.
Outcome evaluate(const std::vector<std::string>& args, int use_3d = 0) {
  shell = ShellState{};
  shell.cad_dir = "C:\\DRAW\\";
  shell.shape_dir = "C:\\SHAPES\\";
  settings = ConversionSettings{};
  settings.use_3d_shape = static_cast<int16_t>(use_3d);
  const int command = evaluate_command_line(args);
  return {command, shell.batch_mode, shell.source_path, shell.dest_path, shell.jobplan_path, shell.cad_name};
}

TEST(CommandLine, BatchRunsBuildTheirPathsFromTheRememberedDirectories) {
  // The less obvious rows: "xA" shows that the first character is not examined, "-Ssecond"
  // overrides "-Sfirst" while "-Xfoo" is ignored, and "-D" without a name is refused like a
  // missing argument. The source of 80 characters makes a path of 88 with its directory, which is
  // over the length limit. "A" alone has no second character and stays interactive.
  const struct {
    std::vector<std::string> args;
    int use_3d;
    Outcome expected;
  } cases[] = {
      {{"-A", "-Spart1.cam", "-Dpart1", "-Jmill"}, 0,
       {command_batch, 1, "C:\\DRAW\\part1.cam", "C:\\SHAPES\\part1.sh2", "C:\\SHAPES\\mill.jsf", "part1.cam"}},
      {{"-a", "-sA.CAM", "-dB", "-jC"}, 0,
       {command_batch, 1, "C:\\DRAW\\A.CAM", "C:\\SHAPES\\B.sh2", "C:\\SHAPES\\C.jsf", "A.CAM"}},
      {{"/A", "/SA.CAM", "/DB", "/JC"}, 0,
       {command_batch, 1, "C:\\DRAW\\A.CAM", "C:\\SHAPES\\B.sh2", "C:\\SHAPES\\C.jsf", "A.CAM"}},
      {{"xA", "-Spart.dxf", "-Dpart.xyz", "-Jplan.old.jsf"}, 1,
       {command_batch, 1, "C:\\DRAW\\part.dxf", "C:\\SHAPES\\part.sh3", "C:\\SHAPES\\plan.jsf", "part.dxf"}},
      {{"-A", "-Sfirst", "-Xfoo", "-Ssecond", "-Dy", "-Jz"}, 0,
       {command_batch, 1, "C:\\DRAW\\second", "C:\\SHAPES\\y.sh2", "C:\\SHAPES\\z.jsf", "second"}},
      {{"-B", "-Spart7.xyz", "-Dpart7.cam"}, 0,
       {command_batch, 2, "C:\\SHAPES\\part7.sh2", "C:\\DRAW\\part7.cam", "", "part7.cam"}},
      {{"-b", "-Ssub\\part7", "-Dout"}, 1,
       {command_batch, 2, "C:\\SHAPES\\sub\\part7.sh3", "C:\\DRAW\\out", "", "out"}},
      {{"-A", "-Sa", "-Db", "-Jc"}, 2,
       {command_batch, 1, "C:\\DRAW\\a", "C:\\SHAPES\\b.sh3", "C:\\SHAPES\\c.jsf", "a"}},
      {{"-A", "-Sx", "-Dy"}, 0, {command_refused, 1, "", "", "", ""}},
      {{"-B", "-Sx"}, 0, {command_refused, 2, "", "", "", ""}},
      {{"-A", "-Sx", "-D", "-Jz"}, 0, {command_refused, 1, "", "", "", ""}},
      {{"-A", "-S" + std::string(80, 'x'), "-Dy", "-Jz"}, 0, {command_refused, 1, "", "", "", ""}},
      {{}, 0, {command_interactive, 0, "", "", "", ""}},
      {{"-C", "-Sx", "-Dy"}, 0, {command_interactive, 0, "", "", "", ""}},
      {{"A"}, 0, {command_interactive, 0, "", "", "", ""}},
  };
  for (const auto& c : cases) {
    const Outcome got = evaluate(c.args, c.use_3d);
    std::string what;
    for (const std::string& a : c.args) what += a + " ";
    EXPECT_EQ(got.command, c.expected.command) << what;
    EXPECT_EQ(got.batch_mode, c.expected.batch_mode) << what;
    // Paths are compared for accepted batch runs alone. A run refused for its length has already
    // stored its paths, so the empty strings in that row do not describe the shell state.
    if (got.command != command_batch) continue;
    EXPECT_EQ(got.source, c.expected.source) << what;
    EXPECT_EQ(got.dest, c.expected.dest) << what;
    EXPECT_EQ(got.jobplan, c.expected.jobplan) << what;
    EXPECT_EQ(got.cad_name, c.expected.cad_name) << what;
  }
}

TEST(CommandLine, ADigitFirstIsAQuickStart) {
  // "1" is stored as 2, "12abc" stops at the first letter and gives 12, and "99999999" is held at
  // 32767. With "0" the quick start stays off but the name is taken all the same.
  const struct {
    std::vector<std::string> args;
    int quick_start;
    const char* start_name;
  } cases[] = {
      {{"1", "part7"}, 2, "part7"}, {{"0", "part7"}, 0, "part7"}, {{"3"}, 3, ""},
      {{"12abc", "a", "b"}, 12, "a"}, {{"99999999"}, 32767, ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(evaluate(c.args).command, command_interactive) << c.args[0];
    EXPECT_EQ(shell.batch_mode, 0) << c.args[0];
    EXPECT_EQ(shell.quick_start, c.quick_start) << c.args[0];
    EXPECT_EQ(shell.start_cad_name, c.start_name) << c.args[0];
  }
}

} // namespace
} // namespace translator
