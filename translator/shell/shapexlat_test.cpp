// The built program, started as a user would start it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/fake_machine.h"

namespace {

namespace fs = std::filesystem;

struct ProgramRun {
  int status = -1;
  std::string output;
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

class Shapexlat : public ::testing::Test {
protected:
  std::string bin_dir;
  std::string work_dir; // drive C: of the runs
  void SetUp() override {
    const char* bin = std::getenv("PROJECT_BIN_DIR");
    ASSERT_NE(bin, nullptr) << "PROJECT_BIN_DIR is set by the test registration";
    bin_dir = bin;
    ASSERT_TRUE(fs::exists(bin_dir + "/shapexlat"));
    work_dir = plat::testing::make_temp_dir();
  }
  void TearDown() override { fs::remove_all(work_dir); }
  // Starts a program in work_dir (drive C:) with standard input from `input_file`.
  ProgramRun start(const std::string& program, const std::string& input_file) {
    return run_command("cd '" + work_dir + "' && env -u DOS_DRIVES '" + program + "' < '" + input_file +
                       "' 2>/dev/null");
  }
  std::string keys_file(const std::string& keys) {
    const std::string path = work_dir + "/keys.in";
    std::ofstream(path, std::ios::binary) << keys;
    return path;
  }
};

TEST_F(Shapexlat, EndOfInputEndsWith130AndPrintsNothing) {
  const ProgramRun r = start(bin_dir + "/shapexlat", "/dev/null");
  EXPECT_EQ(r.status, 130);
  EXPECT_EQ(r.output, "");
}

TEST_F(Shapexlat, AKeyOnTheMainScreenEndsWithZero) {
  const ProgramRun r = start(bin_dir + "/shapexlat", keys_file("x"));
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.output, "");
}

TEST_F(Shapexlat, WithoutTheMessageFileItEndsWithOne) {
  const std::string alone = work_dir + "/bin";
  fs::create_directory(alone);
  fs::copy_file(bin_dir + "/shapexlat", alone + "/shapexlat");
  const ProgramRun r = start(alone + "/shapexlat", keys_file("x"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.output, "");
}

} // namespace
