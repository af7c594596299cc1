/*
 * Drives run_pool with real forked processes and small lambdas as conversions. A conversion runs
 * in the child, so a variable it changes is lost to the test; what it saw has to come back in its
 * FileResult or in the way the process ends. The finished callback runs in the test's own process
 * and can fill local variables. The tests cover separate processes, reuse and removal of scratch
 * folders, dying workers and an output folder that cannot be made.
 */
#include "quillmax/worker_pool.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <algorithm>
#include <filesystem>
#include <set>

#include <unistd.h>

#include "quillmax/quillmax_fixture_test.h"

namespace quillmax {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;

// Only names are made up here; no input is written. The nested out/sub leaves the worker a folder
// to make.
std::vector<PlannedFile> files_in(const Scratch& s, int n) {
  std::vector<PlannedFile> files;
  for (int i = 0; i < n; ++i)
    files.push_back({s.path("in" + std::to_string(i)), s.path("out/sub/part" + std::to_string(i) + ".sh2"), false});
  return files;
}

// What the output folder holds after a run: the output folders, never a scratch folder.
std::vector<std::string> left_in(const std::string& folder) {
  std::vector<std::string> names;
  // Cutting off the folder's own path leaves names such as "/sub"; the sort is needed because
  // directory iteration has no set order.
  for (const auto& e : fs::recursive_directory_iterator(folder)) names.push_back(e.path().string().substr(folder.size()));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(WorkerPool, EachFileIsConvertedInAWorkerOfItsOwnInAnEmptyScratchFolder) {
  Scratch s;
  const std::vector<PlannedFile> files = files_in(s, 9);
  // Taken before any fork, so that a conversion can compare its own process id with it.
  const pid_t parent = ::getpid();
  const ConvertOne convert = [&](const PlannedFile& f, const std::string& scratch) {
    FileResult r;
    r.input = f.input;
    r.output = f.output;
    const char* tmpdir = std::getenv("TMPDIR");
    const bool in_root = fs::path(scratch).parent_path() == fs::path(s.path("out")) && fs::is_empty(scratch);
    const bool folder_made = fs::is_directory(fs::path(f.output).parent_path());
    // The checks are folded into the status because a failed expectation in the child would not
    // reach the parent's test result.
    r.status = ::getpid() != parent && tmpdir != nullptr && scratch == tmpdir && in_root && folder_made
                   ? FileStatus::converted
                   : FileStatus::failed;
    // Five files share at most three folders, so some workers get a used one; if this file were
    // still there, is_empty would fail for them.
    testing::write_text(scratch + "/left/over", "the worker empties its folder");
    r.messages.push_back({MessageKind::note, std::to_string(::getpid())});
    return r;
  };
  std::vector<FileResult> got(files.size());
  std::vector<size_t> todo;
  // Gives 0, 2, 4, 6, 8: the callback's index must point into `files`, not into this list of five.
  for (size_t i = 0; i < files.size(); i += 2) todo.push_back(i); // every other file
  PoolCallbacks callbacks;
  callbacks.finished = [&](size_t index, const FileResult& r) { got[index] = r; };
  EXPECT_EQ(run_pool(files, todo, 3, s.path("out"), convert, callbacks), todo.size());
  std::set<std::string> pids;
  for (size_t i = 0; i < files.size(); ++i) {
    if (i % 2 == 1) {
      // No callback came for these, so they keep the status of a fresh FileResult.
      EXPECT_EQ(got[i].status, FileStatus::not_started);
      continue;
    }
    EXPECT_EQ(got[i].status, FileStatus::converted) << i;
    EXPECT_EQ(got[i].input, files[i].input);
    ASSERT_EQ(got[i].messages.size(), 1u);
    pids.insert(got[i].messages[0].text);
  }
  EXPECT_EQ(pids.size(), todo.size()); // a process of its own for every conversion
  EXPECT_EQ(left_in(s.path("out")), std::vector<std::string>{"/sub"}); // every scratch folder removed
}

TEST(WorkerPool, AWorkerThatDiesWithoutAResultFailsItsFileAlone) {
  Scratch s;
  const std::vector<PlannedFile> files = files_in(s, 3);
  const ConvertOne convert = [&](const PlannedFile& f, const std::string& scratch) {
    // Status 4 differs from the 3 expected below, so a folder that was not emptied shows up as a
    // wrong message or a failed last file.
    if (!fs::is_empty(scratch)) std::_Exit(4); // what a dead worker left is gone
    testing::write_text(scratch + "/half-written", "x");
    // abort ends the process by a signal and _exit(3) by a status, which covers both wordings of
    // how_it_ended.
    if (f.input == files[0].input) std::abort();
    if (f.input == files[1].input) ::_exit(3);
    FileResult r;
    r.status = FileStatus::converted;
    return r;
  };
  std::vector<FileResult> got(files.size());
  PoolCallbacks callbacks;
  callbacks.finished = [&](size_t index, const FileResult& r) { got[index] = r; };
  // One job means one slot, so all five runs use the same folder. The repeated 2 shows it is still
  // usable after two deaths and after ordinary runs; got[2] holds the last result.
  run_pool(files, {0, 1, 2, 2, 2}, 1, s.path("out"), convert, callbacks);
  EXPECT_EQ(got[0].status, FileStatus::failed);
  EXPECT_NE(first_error(got[0]).find("ended by signal"), std::string::npos) << first_error(got[0]);
  EXPECT_EQ(got[0].input, files[0].input);
  EXPECT_EQ(got[1].status, FileStatus::failed);
  EXPECT_NE(first_error(got[1]).find("ended with status 3"), std::string::npos) << first_error(got[1]);
  EXPECT_EQ(got[2].status, FileStatus::converted);
  EXPECT_EQ(left_in(s.path("out")), std::vector<std::string>{"/sub"});
}

TEST(WorkerPool, AnOutputFolderThatCannotBeMadeFailsTheFiles) {
  Scratch s;
  // With a plain file in the way, the scratch root cannot be made, so the failure comes from the
  // slot, before any fork, and the conversion is not run.
  testing::write_text(s.path("out"), "a file where the folder would be");
  const std::vector<PlannedFile> files = files_in(s, 1);
  int calls = 0;
  FileResult got;
  PoolCallbacks callbacks;
  callbacks.finished = [&](size_t, const FileResult& r) {
    got = r;
    ++calls;
  };
  run_pool(files, {0}, 1, s.path("out"), [](const PlannedFile&, const std::string&) { return FileResult{}; }, callbacks);
  // A file that could not be started still gets its callback, exactly once.
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(got.status, FileStatus::failed);
  EXPECT_NE(first_error(got).find("cannot write in " + s.path("out")), std::string::npos) << first_error(got);
}

} // namespace
} // namespace quillmax
