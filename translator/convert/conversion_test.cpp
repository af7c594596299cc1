// The conversion layer: runs one after another in one process give the files that separate
// program runs give; host-path jobs give the same files and name the user's paths; a failed
// run keeps an old output.
#include "translator/convert/conversion.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/fake_machine.h"
#include "translator/core/collecting_reporter.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/heap_budget.h"
#include "translator/geometry/view_table.h"

namespace translator {
namespace {

namespace fs = std::filesystem;

std::string read_host_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

void write_host_file(const std::string& path, const std::string& bytes) {
  fs::create_directories(fs::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// The example's job plan with its two CAD layers on each other's CAM layer.
std::string swapped_layers(std::string plan) {
  const size_t at = plan.find("1~PROFILE\r\n2~POCKET");
  const size_t at_lf = plan.find("1~PROFILE\n2~POCKET");
  if (at != std::string::npos) plan.replace(at, 19, "1~POCKET\r\n2~PROFILE");
  if (at_lf != std::string::npos) plan.replace(at_lf, 18, "1~POCKET\n2~PROFILE");
  return plan;
}

// One part of a test: a drawing, its settings and its job plan, as a user keeps them on a drive:
// drawings in DRAW, shape files and job plans in SHAPES, the settings as dsKALDEX.csu.
struct Part {
  std::string drawing;   // name without extension
  std::string settings;  // example settings file
  std::string jobplan;   // name without extension
  std::string shape_ext; // ".sh2" or ".sh3"
  std::string back;      // the drawing To CAD writes, without extension
};

class Conversion : public ::testing::Test {
protected:
  std::string examples;
  std::string bin_dir;
  std::vector<std::string> folders;

  void SetUp() override {
    const char* source = std::getenv("PROJECT_SOURCE_DIR");
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    ASSERT_NE(source, nullptr) << "PROJECT_SOURCE_DIR is set by the test registration";
    ASSERT_NE(bin, nullptr);
    examples = std::string(source) + "/examples";
    bin_dir = bin;
  }
  void TearDown() override {
    for (const std::string& f : folders) fs::remove_all(f);
  }
  std::string folder() {
    folders.push_back(plat::testing::make_temp_dir());
    return folders.back();
  }
  std::string example(const std::string& name) const { return read_host_file(examples + "/" + name); }
  // The example drawing `drawing` and the job plan on drive C: as PART.CAM and MILL.JSF, and the
  // job that converts them to C:\PART.SH2 or, with `three_d`, C:\PART.SH3.
  ConversionJob part_on_drive_c(plat::testing::FakeMachine& fm, const std::string& drawing, bool three_d) const {
    fm.put_file("PART.CAM", example(drawing));
    fm.put_file("MILL.JSF", example("mill.jsf"));
    ConversionJob job;
    job.source = "C:\\PART.CAM";
    job.destination = three_d ? "C:\\PART.SH3" : "C:\\PART.SH2";
    job.jobplan = "C:\\MILL.JSF";
    job.settings.use_3d_shape = three_d ? 1 : 0;
    job.settings.tool_slot_count = tool_slot_count_for(job.settings.use_3d_shape);
    return job;
  }
  void lay_out(const std::string& root, const Part& p) const {
    write_host_file(root + "/DRAW/" + p.drawing + ".cam", example(p.drawing + ".cam"));
    const std::string plan = example("mill.jsf");
    write_host_file(root + "/SHAPES/" + p.jobplan + ".jsf", p.jobplan == "mill" ? plan : swapped_layers(plan));
    write_host_file(root + "/dsKALDEX.csu", example(p.settings));
    write_host_file(root + "/campath.su", "C:\\DRAW\\" + p.drawing + ".cam\r\n");
    write_host_file(root + "/defpath.su", "C:\\SHAPES\\" + p.drawing + "\r\n");
  }
  // Both batch runs of shapexlat for the part, each a process of its own on drive C: = root.
  void program_runs(const std::string& root, const Part& p) const {
    // No keys (an empty input) and the screen's output beside the drive, out of its sight.
    const std::string beside = root + "/../" + fs::path(root).filename().string();
    write_host_file(beside + ".keys", "");
    const std::string start = "cd '" + root + "' && DOS_DRIVES='C=" + root + "' '" + bin_dir + "/shapexlat' ";
    const std::string quiet = " < '" + beside + ".keys' > '" + beside + ".out' 2>&1";
    for (const std::string& args : {"-A -S" + p.drawing + ".cam -D" + p.drawing + " -J" + p.jobplan,
                                    "-B -S" + p.drawing + " -D" + p.back + ".cam"}) {
      const int status = std::system((start + args + quiet).c_str());
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << args;
    }
    fs::remove(beside + ".keys");
    fs::remove(beside + ".out");
  }
};

TEST_F(Conversion, RunsInOneProcessGiveTheFilesOfSeparateProgramRuns) {
  const std::vector<Part> parts = {{"plate", "plate2d.csu", "mill", ".sh2", "plateb"},
                                   {"plate3d", "plate3d.csu", "drill", ".sh3", "plate3db"}};
  // In this process: the first part on drive C:, the second on drive D:, their From CAD runs
  // and then their To CAD runs one after the other.
  plat::testing::FakeMachine fm;
  const std::string drive_d = folder();
  fm.m.drives.host_root[3] = drive_d;
  const std::vector<std::string> roots = {fm.drive_c, drive_d};
  const std::vector<std::string> letters = {"C:", "D:"};
  for (size_t i = 0; i < parts.size(); ++i) lay_out(roots[i], parts[i]);
  CollectingReporter quiet;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    ConversionJob job;
    job.source = letters[i] + "\\DRAW\\" + p.drawing + ".cam";
    job.destination = letters[i] + "\\SHAPES\\" + p.drawing + p.shape_ext;
    job.jobplan = letters[i] + "\\SHAPES\\" + p.jobplan + ".jsf";
    job.settings_file = letters[i] + "\\dsKALDEX.csu";
    const ConversionResult r = convert_from_cad(job);
    EXPECT_EQ(r.status, ConversionStatus::converted) << r.reason;
    EXPECT_EQ(r.written, std::vector<std::string>{job.destination});
    ASSERT_TRUE(r.counts.has_value());
    EXPECT_EQ(r.counts->elements, element_count);
  }
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    ConversionJob job;
    job.source = letters[i] + "\\SHAPES\\" + p.drawing + p.shape_ext;
    job.destination = letters[i] + "\\DRAW\\" + p.back + ".cam";
    job.jobplan_folder = letters[i] + "\\SHAPES\\";
    job.settings_file = letters[i] + "\\dsKALDEX.csu";
    const ConversionResult r = convert_to_cad(job);
    EXPECT_EQ(r.status, ConversionStatus::converted) << r.reason;
  }
  // Each part again, by the program, in a process and a folder of its own.
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = parts[i];
    const std::string alone = folder();
    lay_out(alone, p);
    program_runs(alone, p);
    for (const std::string& file : {"SHAPES/" + p.drawing + p.shape_ext, "DRAW/" + p.back + ".cam"}) {
      ASSERT_TRUE(fs::exists(alone + "/" + file)) << file;
      EXPECT_EQ(read_host_file(roots[i] + "/" + file), read_host_file(alone + "/" + file)) << file;
    }
  }
}

TEST_F(Conversion, HostPathJobsWriteTheSameFilesAndNameTheGivenPaths) {
  const std::string dir = folder() + "/a part folder";
  write_host_file(dir + "/Mounting plate.cam", example("plate.cam"));
  write_host_file(dir + "/mill plan.jsf", example("mill.jsf"));
  write_host_file(dir + "/plate settings.csu", example("plate2d.csu"));
  CollectingReporter quiet;

  ConversionJob from;
  from.paths = JobPaths::host;
  from.source = dir + "/Mounting plate.cam";
  from.destination = dir + "/Mounting plate.sh2";
  from.jobplan = dir + "/mill plan.jsf";
  from.settings_file = dir + "/plate settings.csu";
  bool inspected = false;
  from.inspect = [&] { inspected = element_count > 0; };
  ConversionResult r = convert_from_cad(from);
  ASSERT_EQ(r.status, ConversionStatus::converted) << r.reason;
  EXPECT_TRUE(inspected);
  EXPECT_EQ(r.written, std::vector<std::string>{from.destination});

  ConversionJob to;
  to.paths = JobPaths::host;
  to.source = from.destination; // names "mill plan.jsf" (a header holds 15 characters), found beside it
  to.destination = dir + "/returned plate.cam";
  to.settings_file = from.settings_file;
  const ConversionResult back = convert_to_cad(to);
  ASSERT_EQ(back.status, ConversionStatus::converted) << back.reason;
  // Without the job plan beside it, the reader's message names the place it was looked for.
  fs::remove(dir + "/mill plan.jsf");
  const ConversionResult lost = convert_to_cad(to);
  EXPECT_EQ(lost.status, ConversionStatus::source_unreadable);
  ASSERT_FALSE(lost.messages.empty());
  EXPECT_EQ(lost.messages.front().text, "Cannot open job plan file " + dir + "/mill plan.jsf");
  write_host_file(dir + "/mill plan.jsf", example("mill.jsf"));

  // The same two runs on DOS paths of drive C:.
  plat::testing::FakeMachine fm;
  fm.put_file("PLATE.CAM", example("plate.cam"));
  fm.put_file("MILL.JSF", example("mill.jsf"));
  fm.put_file("PLATE.CSU", example("plate2d.csu"));
  ConversionJob dos_from;
  dos_from.source = "C:\\PLATE.CAM";
  dos_from.destination = "C:\\PLATE.SH2";
  dos_from.jobplan = "C:\\MILL.JSF";
  dos_from.jobplan_name = "mill plan.jsf"; // what the host job's header names
  dos_from.settings_file = "C:\\PLATE.CSU";
  ASSERT_EQ(convert_from_cad(dos_from).status, ConversionStatus::converted);
  EXPECT_EQ(read_host_file(from.destination), fm.get_file("PLATE.SH2"));
  ConversionJob dos_to;
  dos_to.source = "C:\\PLATE.SH2";
  dos_to.destination = "C:\\BACK.CAM";
  dos_to.jobplan = "C:\\MILL.JSF"; // the header names the host job plan, no DOS name
  dos_to.settings_file = "C:\\PLATE.CSU";
  ASSERT_EQ(convert_to_cad(dos_to).status, ConversionStatus::converted);
  EXPECT_EQ(read_host_file(to.destination), fm.get_file("BACK.CAM"));
}

TEST_F(Conversion, FailedHostRunsNameTheGivenPathsAndKeepAnOldOutput) {
  const std::string dir = folder();
  write_host_file(dir + "/part.cam", example("plate.cam"));
  write_host_file(dir + "/empty.cam", "DIM 2\n");
  write_host_file(dir + "/bad plan.jsf", "not a job plan\n");
  write_host_file(dir + "/plan.jsf", example("mill.jsf"));
  write_host_file(dir + "/old.sh2", "the old shape file");
  struct Case {
    std::string source, jobplan;
    ConversionStatus status;
    std::string reason, message;
  };
  const std::vector<Case> cases = {
      {dir + "/none.cam", dir + "/plan.jsf", ConversionStatus::source_missing, "KALDEX file: " + dir + "/none.cam not found", ""},
      {dir + "/part.cam", dir + "/none.jsf", ConversionStatus::jobplan_missing, "file: " + dir + "/none.jsf not found", ""},
      {dir + "/part.cam", dir + "/bad plan.jsf", ConversionStatus::jobplan_unreadable,
       "file: " + dir + "/bad plan.jsf has improper data", "ERROR: reading JOBPLAN file: " + dir + "/bad plan.jsf"},
      {dir + "/empty.cam", dir + "/plan.jsf", ConversionStatus::nothing_transferred, "No elements have been transferred.", ""},
  };
  for (const Case& c : cases) {
    CollectingReporter quiet;
    ConversionJob job;
    job.paths = JobPaths::host;
    job.source = c.source;
    job.destination = dir + "/old.sh2";
    job.jobplan = c.jobplan;
    const ConversionResult r = convert_from_cad(job);
    EXPECT_EQ(r.status, c.status) << c.reason;
    EXPECT_EQ(r.reason, c.reason);
    EXPECT_TRUE(r.written.empty());
    EXPECT_EQ(r.messages.empty() ? "" : r.messages.front().text, c.message) << c.reason;
    EXPECT_EQ(quiet.messages.size(), r.messages.size()) << "the installed reporter sees every message";
    EXPECT_EQ(read_host_file(dir + "/old.sh2"), "the old shape file");
  }
  // Only the old output is left in the folder: no staged file, no half-written one.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(dir)) left.push_back(entry.path().filename().string());
  EXPECT_EQ(left.size(), 5u);
}

TEST_F(Conversion, AShapeFilesViewsStayWithItsOwnRun) {
  plat::testing::FakeMachine fm;
  CollectingReporter quiet;
  const ConversionJob from = part_on_drive_c(fm, "plate3d.cam", true);
  ASSERT_EQ(convert_from_cad(from).status, ConversionStatus::converted);
  const std::string first = fm.get_file("PART.SH3");
  // A shape file whose view block is not the standard one (the origin of view 15 moved) ...
  init_view_table();
  const std::string standard(view_table.begin(), view_table.end());
  std::string other = first;
  const size_t block = other.find('\x66' + standard);
  ASSERT_NE(block, std::string::npos);
  other[block + 1 + 15 * 96 + 72] ^= 0x40;
  fm.put_file("OTHER.SH3", other);
  ConversionJob to;
  to.source = "C:\\OTHER.SH3";
  to.destination = "C:\\OTHER.CAM";
  to.jobplan_folder = "C:\\";
  to.settings = from.settings;
  ASSERT_EQ(convert_to_cad(to).status, ConversionStatus::converted);
  // ... read by a To CAD run leaves the next From CAD run's shape file as a program of its own writes it.
  ASSERT_EQ(convert_from_cad(from).status, ConversionStatus::converted);
  EXPECT_EQ(fm.get_file("PART.SH3"), first);
  release_conversion();
}

TEST_F(Conversion, AFatalEndOfTheCollectingReporterEndsTheRunNotTheProgram) {
  plat::testing::FakeMachine fm;
  CollectingReporter quiet;
  ASSERT_EQ(convert_from_cad(part_on_drive_c(fm, "plate.cam", false)).status, ConversionStatus::converted);
  ConversionJob to;
  to.source = "C:\\PART.SH2";
  to.destination = "C:\\BACK.CAM";
  to.jobplan_folder = "C:\\";
  // The shape file's elements find no memory left.
  release_conversion();
  const uint32_t taken = static_cast<uint32_t>(store_free_memory() - 64);
  ASSERT_TRUE(store_heap_take(taken));
  const ConversionResult r = convert_to_cad(to);
  store_heap_give(taken);
  EXPECT_EQ(r.status, ConversionStatus::fatal_error);
  EXPECT_EQ(r.reason, "Memory allocation error");
  EXPECT_FALSE(fm.has_file("BACK.CAM"));
  // The next run has its memory again.
  EXPECT_EQ(convert_to_cad(to).status, ConversionStatus::converted);
  EXPECT_TRUE(fm.has_file("BACK.CAM"));
  release_conversion();
}

} // namespace
} // namespace translator
