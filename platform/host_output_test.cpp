/*
 * Tests the output functions on real files in the host folder of a fake machine's drive C. Besides
 * contents, the tests compare folder listings, since a leftover temporary file would show up there
 * as an extra name. They cover new and replaced files, links, refused targets, and an output
 * abandoned between writing and committing.
 */
#include "platform/host_output.h"

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"

namespace plat {
namespace {

namespace fs = std::filesystem;

std::string read_text(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_text(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Directory order is unspecified, so the names are sorted for comparison. Names with a leading dot
// are listed too, which is what reveals temporary files.
std::vector<std::string> names(const std::string& folder) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Each test gets its own FakeMachine; the exact listings expected below rely on its drive folder
// holding nothing but what the test makes.
class HostOutputTest : public ::testing::Test {
protected:
  testing::FakeMachine fm;
  std::string at(const std::string& name) const { return fm.drive_c + "/" + name; }
};

TEST_F(HostOutputTest, WritesANewFileOrReplacesARegularOneKeepingItsPermissions) {
  std::string error;
  ASSERT_TRUE(write_host_output(at("new.svg"), "picture", {}, error)) << error;
  EXPECT_EQ(read_text(at("new.svg")), "picture");

  // Mode 0640 tells a kept mode from a fresh one: under a umask of 022 a new file would get 0644.
  write_text(at("old.svg"), "old");
  ::chmod(at("old.svg").c_str(), 0640);
  ASSERT_TRUE(write_host_output(at("old.svg"), "new", {}, error)) << error;
  EXPECT_EQ(read_text(at("old.svg")), "new");
  struct stat st{};
  ASSERT_EQ(::stat(at("old.svg").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  EXPECT_EQ(names(fm.drive_c), (std::vector<std::string>{"new.svg", "old.svg"}));
}

TEST_F(HostOutputTest, ALinkIsFollowedToItsFileAndStaysALink) {
  // The real file sits in another folder than its link, so the last check looks for leftovers
  // where the temporary file is made, beside the real file.
  fs::create_directory(at("real"));
  write_text(at("real/part.dxf"), "old");
  ASSERT_EQ(::symlink(at("real/part.dxf").c_str(), at("link.dxf").c_str()), 0);
  std::string error;
  ASSERT_TRUE(write_host_output(at("link.dxf"), "new", {}, error)) << error;
  EXPECT_TRUE(fs::is_symlink(at("link.dxf")));
  EXPECT_EQ(read_text(at("real/part.dxf")), "new");
  EXPECT_EQ(names(at("real")), std::vector<std::string>{"part.dxf"});
}

// Whatever is refused stays as it was, and no temporary file is left.
TEST_F(HostOutputTest, RefusesEverythingButARegularFileAndTheRunsInputs) {
  fs::create_directory(at("dir"));
  ASSERT_EQ(::mkfifo(at("fifo").c_str(), 0644), 0);
  // Making a device node usually needs privileges, so the result is remembered and the checks on
  // it depend on it.
  const bool device = ::mknod(at("null").c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  ASSERT_EQ(::symlink(at("gone").c_str(), at("dangling").c_str()), 0);
  write_text(at("input.cam"), "drawing");
  // The hard link shares the input's inode and the symbolic link resolves to it, so both must be
  // refused although only the input's identity is passed.
  ASSERT_EQ(::link(at("input.cam").c_str(), at("hard.cam").c_str()), 0);
  ASSERT_EQ(::symlink(at("input.cam").c_str(), at("soft.cam").c_str()), 0);
  write_text(at("locked.cam"), "locked");
  ::chmod(at("locked.cam").c_str(), 0444);
  HostFileId input;
  ASSERT_TRUE(host_file_id(at("input.cam"), input));

  // `error` is the part after the path and ": ", which the loop puts in front. The last case
  // passes the target check, as its file is merely missing, and fails when the temporary file is
  // created.
  struct Case {
    const char* name;
    const char* error;
  } cases[] = {
      {"dir", "is a directory"},
      {"fifo", "is not a regular file (a device, FIFO or socket); nothing written"},
      {"null", "is not a regular file (a device, FIFO or socket); nothing written"},
      {"dangling", "is a link to no file; nothing written"},
      {"input.cam", "is a file this run reads; not replaced"},
      {"hard.cam", "is a file this run reads; not replaced"},
      {"soft.cam", "is a file this run reads; not replaced"},
      {"locked.cam", "is read-only; not replaced"},
      {"no/such/folder/x.cam", "No such file or directory"},
  };
  // Taken after the setup, so any name added or lost by a refused write shows as a difference.
  const std::vector<std::string> before = names(fm.drive_c);
  for (const Case& c : cases) {
    if (std::string(c.name) == "null" && !device) continue; // no device nodes without the right to make them
    SCOPED_TRACE(c.name);
    std::string error;
    EXPECT_FALSE(write_host_output(at(c.name), "output", {input}, error));
    EXPECT_EQ(error, at(c.name) + ": " + c.error);
    EXPECT_EQ(names(fm.drive_c), before);
  }
  EXPECT_TRUE(fs::is_fifo(at("fifo")));
  if (device) {
    EXPECT_TRUE(fs::is_character_file(at("null")));
  }
  EXPECT_TRUE(fs::is_symlink(at("dangling")));
  // Refusing the dangling link must not create the file it points to.
  EXPECT_FALSE(fs::exists(at("gone")));
  EXPECT_EQ(read_text(at("input.cam")), "drawing");
  EXPECT_EQ(read_text(at("locked.cam")), "locked");
}

TEST_F(HostOutputTest, AnOutputLeftUnfinishedLeavesTheOldFileAndNoTemporaryFile) {
  write_text(at("out.dxf"), "old");
  HostOutput out;
  std::string error;
  // The steps are called singly here, to stop between write and commit as a failing run would.
  ASSERT_TRUE(host_output_begin(at("out.dxf"), {}, out, error)) << error;
  ASSERT_TRUE(host_output_write(out, "half", error)) << error;
  EXPECT_EQ(names(fm.drive_c).size(), 2u); // the temporary file beside the output
  host_output_discard(out);
  EXPECT_EQ(names(fm.drive_c), std::vector<std::string>{"out.dxf"});
  EXPECT_EQ(read_text(at("out.dxf")), "old");
}

} // namespace
} // namespace plat
