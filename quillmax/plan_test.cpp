/*
 * Plans runs over small trees in a scratch folder and checks the files, the problems and the
 * up-to-date marks that come back. The inputs hold just "x", since planning goes by names, file
 * types and modification times and does not read the contents. Files and problems are compared by
 * index, so the tests also fix their order.
 */
#include "quillmax/plan.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "quillmax/quillmax_fixture_test.h"

namespace quillmax {
namespace {

namespace fs = std::filesystem;
using testing::Scratch;
using testing::write_text;

// Sets the modification time explicitly, because files written one right after another may be too
// close in time to tell which is newer.
void set_age(const std::string& path, int seconds_ago) {
  fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::seconds(seconds_ago));
}

TEST(Plan, FoldersAreWalkedInNameOrderKeepingTheirSubfolders) {
  Scratch s;
  // notes.txt and already.sh2 lie in the walked folder and must vanish without a problem; a.DXF
  // shows that the extension counts in capitals too.
  for (const char* name : {"in/b.cam", "in/a.DXF", "in/sub dir/c.sh3", "in/sub dir/deeper/d.cam", "in/notes.txt",
                           "in/already.sh2", "single.cam"})
    write_text(s.path(name), "x");
  const ConversionPlan plan = plan_conversions({s.path("in"), s.path("single.cam")}, FileFormat::sh2, s.path("out"), false);
  EXPECT_TRUE(plan.problems.empty());
  std::vector<std::pair<std::string, std::string>> got;
  // The scratch folder's own path is cut from the front, so the expected table can hold fixed
  // names.
  for (const PlannedFile& f : plan.files) got.emplace_back(f.input.substr(s.dir.size()), f.output.substr(s.dir.size()));
  const std::vector<std::pair<std::string, std::string>> want = {
      {"/in/a.DXF", "/out/a.sh2"},
      {"/in/b.cam", "/out/b.sh2"},
      {"/in/sub dir/c.sh3", "/out/sub dir/c.sh2"},
      {"/in/sub dir/deeper/d.cam", "/out/sub dir/deeper/d.sh2"},
      {"/single.cam", "/out/single.sh2"},
  };
  EXPECT_EQ(got, want);
}

TEST(Plan, InputsThatCannotBeConvertedAreProblemsNotFiles) {
  Scratch s;
  // a/part.cam and b/part.cam are given as files, not found in a folder, so both lead to
  // out/part.sh2 and the second one clashes.
  for (const char* name : {"a/part.cam", "b/part.cam", "notes.txt", "done.sh2"}) write_text(s.path(name), "x");
  const ConversionPlan plan = plan_conversions(
      {s.path("a/part.cam"), s.path("b/part.cam"), s.path("missing.cam"), s.path("notes.txt"), s.path("done.sh2")},
      FileFormat::sh2, s.path("out"), false);
  ASSERT_EQ(plan.files.size(), 1u);
  EXPECT_EQ(plan.files[0].input, s.path("a/part.cam"));
  // The problems come in the order of the inputs, which the indexes below rely on.
  ASSERT_EQ(plan.problems.size(), 4u);
  EXPECT_EQ(plan.problems[0].file, s.path("b/part.cam"));
  EXPECT_NE(plan.problems[0].what.find("is made from another input"), std::string::npos);
  EXPECT_EQ(plan.problems[1].what, "no such file or folder");
  EXPECT_EQ(plan.problems[2].what, "not a .dxf, .cam, .sh2 or .sh3 file");
  EXPECT_EQ(plan.problems[3].what, "already a .sh2 file");
}

TEST(Plan, OutputsNewerThanTheirInputsAreUpToDateUnlessForced) {
  Scratch s;
  for (const char* name : {"in/new.cam", "in/old.cam", "in/none.cam", "out/new.sh2", "out/old.sh2"})
    write_text(s.path(name), "x");
  set_age(s.path("in/new.cam"), 100);
  set_age(s.path("out/new.sh2"), 50);  // made after its input
  set_age(s.path("in/old.cam"), 50);
  set_age(s.path("out/old.sh2"), 100); // the input changed since
  for (const bool force : {false, true}) {
    const ConversionPlan plan = plan_conversions({s.path("in")}, FileFormat::sh2, s.path("out"), force);
    // The files come sorted as new, none, old: index 0 is the one with a newer output, index 1 has
    // no output at all and index 2 an outdated one.
    ASSERT_EQ(plan.files.size(), 3u);
    EXPECT_EQ(plan.files[0].up_to_date, !force) << plan.files[0].input;
    EXPECT_FALSE(plan.files[1].up_to_date) << plan.files[1].input;
    EXPECT_FALSE(plan.files[2].up_to_date) << plan.files[2].input;
  }
}

} // namespace
} // namespace quillmax
