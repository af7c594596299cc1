// The outputs of the three host tools, shapeview, dxf2cam and cam2dxf, as a user names them: a
// regular file (or a link to one) is written whole; a file the run reads, under any name, and
// anything that is not a regular file is refused with status 2 and left as it was.
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "viewer/viewer_fixture_test.h"

namespace viewer {
namespace {

namespace fs = std::filesystem;
using testing::ProgramRun;
using testing::Scratch;

// Runs a program of this build in `dir` (its current folder), "@" in the arguments standing
// for the output.
ProgramRun run_tool(const std::string& program, const std::vector<std::string>& args, const std::string& output,
                    const std::string& dir) {
  std::string command = "cd '" + dir + "' && '" + testing::bin_dir() + "/" + program + "'";
  for (const std::string& a : args) command += " '" + (a == "@" ? output : a) + "'";
  command += " > .out 2> .err";
  ProgramRun run;
  const int raw = std::system(command.c_str());
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  run.out = testing::read_text(dir + "/.out");
  run.err = testing::read_text(dir + "/.err");
  fs::remove(dir + "/.out");
  fs::remove(dir + "/.err");
  return run;
}

struct Tool {
  const char* program;
  std::vector<std::string> args;   // "@" is the output
  std::vector<std::string> inputs; // every file the run reads
};

// What a folder holds: each entry's name, kind and contents.
std::string snapshot(const std::string& dir) {
  std::string out;
  std::vector<std::string> names;
  for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    const fs::path p = dir + "/" + name;
    out += name + (fs::is_symlink(p)          ? " link " + fs::read_symlink(p).string()
                   : fs::is_fifo(p)           ? " fifo"
                   : fs::is_character_file(p) ? " device"
                   : fs::is_directory(p)      ? " folder"
                                              : " file " + testing::read_text(p.string())) +
           "\n";
  }
  return out;
}

TEST(ToolOutputs, OnlyARegularFileThatTheRunDoesNotReadIsWritten) {
  Scratch s;
  testing::small_shape_file().save(s.path("part.sh2"));
  testing::write_text(s.path("t.jsf"), testing::jobplan_text({"A"}));
  fs::copy_file(testing::source_dir() + "/examples/plate2d.csu", s.path("dsKALDEX.csu"));
  testing::write_text(s.path("in.cam"), "DIM 3\r\nLAY A\r\nLINE 0, 0, 0, 10, 10, 0\r\n");
  const bool bridge = fs::exists(testing::bin_dir() + "/cam2dxf");
  if (bridge) {
    ASSERT_EQ(run_tool("cam2dxf", {"in.cam", "@"}, "in.dxf", s.dir).status, 0);
  }

  std::vector<Tool> tools = {{"shapeview", {"--svg", "@", "part.sh2"}, {"part.sh2", "t.jsf", "dsKALDEX.csu"}}};
  if (bridge) {
    tools.push_back({"dxf2cam", {"in.dxf", "@"}, {"in.dxf"}});
    tools.push_back({"cam2dxf", {"in.cam", "@"}, {"in.cam"}});
  } else {
    std::puts("dxf2cam and cam2dxf not built (no dxflib): only shapeview is run");
  }

  fs::create_directory(s.path("out"));
  const std::string out = s.path("out");
  for (const Tool& tool : tools) {
    SCOPED_TRACE(tool.program);
    struct Case {
      std::string name;
      std::string output;                   // as named on the command line
      std::string error;                    // in the error line; "" for a run that writes
    };
    std::vector<Case> cases;
    for (const std::string& input : tool.inputs) {
      cases.push_back({"the input " + input, input, "is a file this run reads"});
      cases.push_back({"a link to " + input, "out/soft", "is a file this run reads"});
      cases.push_back({"another name of " + input, "out/hard", "is a file this run reads"});
    }
    cases.push_back({"a FIFO", "out/fifo", "is not a regular file"});
    cases.push_back({"a device", "out/null", "is not a regular file"});
    cases.push_back({"a link to no file", "out/dangling", "is a link to no file"});
    cases.push_back({"a link to a file", "out/soft", ""});
    for (size_t i = 0; i < cases.size(); ++i) {
      const Case& c = cases[i];
      SCOPED_TRACE(c.name);
      fs::remove_all(out);
      fs::create_directory(out);
      fs::create_directory(s.path("out/real"));
      const std::string input = i / 3 < tool.inputs.size() ? s.path(tool.inputs[i / 3]) : "";
      ASSERT_EQ(::mkfifo(s.path("out/fifo").c_str(), 0644), 0);
      if (c.output == "out/null" && ::mknod(s.path("out/null").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        std::puts("no device node made (no right to): the device case is left out");
        continue;
      }
      ASSERT_EQ(::symlink(s.path("out/gone").c_str(), s.path("out/dangling").c_str()), 0);
      const std::string linked = !input.empty() ? input : s.path("out/real/old");
      testing::write_text(s.path("out/real/old"), "old output");
      ASSERT_EQ(::symlink(linked.c_str(), s.path("out/soft").c_str()), 0);
      if (!input.empty()) {
        ASSERT_EQ(::link(input.c_str(), s.path("out/hard").c_str()), 0);
      }
      const std::string inputs_before = snapshot(s.dir);
      const std::string outputs_before = snapshot(out) + snapshot(s.path("out/real"));

      const ProgramRun run = run_tool(tool.program, tool.args, c.output, s.dir);
      if (c.error.empty()) {
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_TRUE(fs::is_symlink(s.path("out/soft")));
        EXPECT_NE(testing::read_text(s.path("out/real/old")), "old output");
        EXPECT_EQ(snapshot(s.path("out/real")).rfind("old file ", 0), 0u); // no temporary file left
        continue;
      }
      EXPECT_EQ(run.status, 2);
      EXPECT_EQ(run.err.rfind(std::string(tool.program) + ": " + c.output + ": " + c.error, 0), 0u) << run.err;
      EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
      EXPECT_EQ(snapshot(s.dir), inputs_before);
      EXPECT_EQ(snapshot(out) + snapshot(s.path("out/real")), outputs_before);
    }
  }
}

} // namespace
} // namespace viewer
