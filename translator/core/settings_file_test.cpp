/*
 * Checks the settings file code by saving and reading the shared `settings` record on the drive of
 * a fake machine. A round-trip test fills the record, saves it, changes or clears it, reads it
 * back and compares it with an expected copy. Records are compared as text through dump(), so a
 * difference shows the name of the field. Other tests feed hand-written text to pin down line
 * conversion, name cutting, range counts and short files, or make the save fail. The fixture
 * resets `settings` before each test, because the record outlives them.
 */
#include "translator/core/settings_file.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"
#include "translator/core/collecting_reporter.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;

// The three counts are -1, so no range lines follow the reals: 9 + 7 + 5 + 6 gives the 27 lines.
const char* const default_file =
    "0\r\n0\r\n0.001\r\n2000\r\n-1\r\n-1\r\n-1\r\n0\r\n0\r\n"
    "0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n0\r\n"
    "3\r\n1\r\n2\r\n3\r\n-1\r\n"
    "cam\r\n250\r\n0\r\nfrkaldex\r\ntokaldex\r\n6\r\n";

// Every field of the record as text, so two records compare in one readable diff.
std::string dump(const ConversionSettings& s) {
  std::string out;
  char buf[64];
  // 17 significant digits tell two different doubles apart, so a value that lost digits in the
  // file cannot compare as equal.
  auto add = [&](const char* name, double v) {
    std::snprintf(buf, sizeof buf, "%s=%.17g\n", name, v);
    out += buf;
  };
  add("use_3d_shape", s.use_3d_shape);
  add("no_sort", s.no_sort);
  add("connect_tolerance", s.connect_tolerance);
  add("max_elements", s.max_elements);
  add("spare_range_count_a", s.spare_range_count_a);
  add("spare_range_count_b", s.spare_range_count_b);
  add("layer_range_count", s.layer_range_count);
  // The slots past the counts are dumped as well, so a test can see whether a read touched range
  // contents that it should keep.
  for (int i = 0; i < max_ranges; ++i) {
    add("spare_a.low", s.spare_ranges_a[i].low), add("spare_a.high", s.spare_ranges_a[i].high);
    add("spare_b.low", s.spare_ranges_b[i].low), add("spare_b.high", s.spare_ranges_b[i].high);
    add("layer.low", s.layer_ranges[i].low), add("layer.high", s.layer_ranges[i].high);
  }
  add("use_jobplan_layers", s.use_jobplan_layers);
  add("depth_hole_full", s.depth_hole_full);
  add("z_clear", s.z_clear);
  add("profile_z_offset", s.profile_z_offset);
  add("prof_top", s.prof_top);
  add("hole_z_offset", s.hole_z_offset);
  add("depth_hole", s.depth_hole);
  add("peck_ratio", s.peck_ratio);
  add("mesh_connect_dist", s.mesh_connect_dist);
  add("tool_slot_count", s.tool_slot_count);
  add("max_ref_planes", s.max_ref_planes);
  out += std::string("kaldex_extension=") + s.kaldex_extension + "\n";
  add("kaldex_chaining", s.kaldex_chaining);
  out += std::string("from_chain_name=") + s.from_chain_name + "\n";
  out += std::string("to_chain_name=") + s.to_chain_name + "\n";
  add("kaldex_decimals", s.kaldex_decimals);
  for (int16_t w : s.spare_words) add("spare_word", w);
  return out;
}

class SettingsFile : public ::testing::Test {
protected:
  void SetUp() override {
    settings = ConversionSettings{};
  }
  // Saves to `path`: returns the message the save showed, "" when it showed none.
  std::string save_message(const std::string& path) {
    // Without this, a save that shows nothing would return the message of an earlier one.
    reporter.clear();
    save_settings(path);
    return reporter.last_message();
  }
  // Reads `text` as a settings file.
  void read_text(const std::string& text) {
    // put_file takes the name relative to the fake drive C, read_settings the full DOS path; both
    // mean the same file.
    fm.put_file("S.CSU", text);
    read_settings("C:\\S.CSU");
  }
  FakeMachine fm;
  CollectingReporter reporter;
};

TEST_F(SettingsFile, DefaultsAreWrittenAsTheTwentySevenLineFile) {
  ASSERT_TRUE(save_settings("C:\\DSKALDEX.CSU"));
  EXPECT_EQ(fm.get_file("DSKALDEX.CSU"), default_file);
}

// The tool slot count is not a line of the file. A read derives it from use_3d_shape: 100 when
// that is 1, 50 when it is 0.
TEST_F(SettingsFile, SavedSettingsReadBackWithTheDerivedToolSlotCount) {
  struct Case { int16_t use_3d_shape; int16_t slots; };
  for (Case c : {Case{1, 100}, Case{0, 50}}) {
    settings = ConversionSettings{};
    settings.use_3d_shape = c.use_3d_shape;
    ASSERT_TRUE(save_settings("C:\\RT.CSU"));
    ConversionSettings expected = settings;
    expected.tool_slot_count = c.slots;
    // 7 belongs to neither variant, so a read that left the count alone would fail the comparison.
    settings.tool_slot_count = 7;
    read_settings("C:\\RT.CSU");
    EXPECT_EQ(dump(settings), dump(expected)) << "use_3d_shape " << c.use_3d_shape;
  }
}

TEST_F(SettingsFile, EveryFieldSurvivesARoundTrip) {
  ConversionSettings& s = settings;
  s.use_3d_shape = 1;
  s.no_sort = 1;
  s.connect_tolerance = 0.0125;
  s.max_elements = 9999;
  s.spare_range_count_a = 1;
  s.spare_ranges_a[0] = {4, 5};
  s.layer_range_count = 2;
  s.layer_ranges[0] = {1, 1};
  s.layer_ranges[1] = {5, 9};
  s.spare_range_count_b = 1;
  s.spare_ranges_b[0] = {-7, 8};
  s.use_jobplan_layers = 1;
  s.depth_hole_full = 1;
  s.z_clear = 12.5;
  s.profile_z_offset = -2;
  // 1.0e6 here and 2.5e6 for peck_ratio are large enough to count as not given; the last two
  // checks make sure they still do after the trip through text.
  s.prof_top = 1.0e6;
  s.hole_z_offset = 3.25;
  s.depth_hole = -0.5;
  s.peck_ratio = 2.5e6;
  s.mesh_connect_dist = 0.002;
  s.max_ref_planes = 10000;
  std::snprintf(s.kaldex_extension, sizeof s.kaldex_extension, "dxf");
  s.kaldex_chaining = 1;
  std::snprintf(s.from_chain_name, sizeof s.from_chain_name, "frdxf");
  std::snprintf(s.to_chain_name, sizeof s.to_chain_name, "todxf");
  s.kaldex_decimals = 14;
  s.spare_words = {9, 8, 7, 6, 5};
  // tool_slot_count needs no change in the copy: the record starts with the 100 that belongs to
  // use_3d_shape 1.
  ConversionSettings expected = s;
  ASSERT_TRUE(save_settings("C:\\ALL.CSU"));
  // The ranges sit between the spare ranges a and b; "%g" keeps six significant digits.
  EXPECT_EQ(fm.get_file("ALL.CSU"),
            "1\r\n1\r\n0.0125\r\n9999\r\n1\r\n2\r\n1\r\n1\r\n1\r\n"
            "12.5\r\n-2\r\n1e+06\r\n3.25\r\n-0.5\r\n2.5e+06\r\n0.002\r\n"
            "4\r\n5\r\n1\r\n1\r\n5\r\n9\r\n-7\r\n8\r\n"
            "9\r\n8\r\n7\r\n6\r\n5\r\n"
            "dxf\r\n10000\r\n1\r\nfrdxf\r\ntodxf\r\n14\r\n");
  settings = ConversionSettings{};
  read_settings("C:\\ALL.CSU");
  EXPECT_EQ(dump(settings), dump(expected));
  EXPECT_FALSE(is_given(settings.peck_ratio));
  EXPECT_FALSE(is_given(settings.prof_top));
}

TEST_F(SettingsFile, AFileCutAfterLineThreeGivesDefaultsForTheRest) {
  // These three values must vanish: the read resets the record first, so lines the file lacks end
  // as defaults and not as what was there before.
  settings.max_elements = 5;
  settings.kaldex_decimals = 9;
  std::snprintf(settings.to_chain_name, sizeof settings.to_chain_name, "old");
  read_text("1\r\n1\r\n0.5\r\n");
  ConversionSettings expected;
  expected.use_3d_shape = 1;
  expected.no_sort = 1;
  expected.connect_tolerance = 0.5;
  EXPECT_EQ(dump(settings), dump(expected));
}

TEST_F(SettingsFile, AMissingFileGivesTheDefaultsWithFiftyToolSlots) {
  settings.use_3d_shape = 1;
  settings.layer_ranges[0] = {3, 4};
  read_settings("C:\\NONE.CSU");
  ConversionSettings expected;
  expected.tool_slot_count = 50;
  expected.layer_ranges[0] = {3, 4}; // range contents are kept; only the counts are reset
  EXPECT_EQ(dump(settings), dump(expected));
}

TEST_F(SettingsFile, LineValuesAreConvertedByTheirKind) {
  // The value goes in as line four, max_elements. Leading blanks and a plus sign are accepted,
  // text without digits ends as 2000, and 99999 is held at the int16_t maximum of 32767.
  struct Case { const char* line4; int16_t max_elements; };
  // max_elements below 1 becomes 2000; an integer stops at the first non-digit.
  for (Case c : {Case{"0", 2000}, Case{"-3", 2000}, Case{"  +77x", 77}, Case{"abc", 2000}, Case{"99999", 32767}}) {
    read_text(std::string("0\n0\n0.001\n") + c.line4 + "\n");
    EXPECT_EQ(settings.max_elements, c.max_elements) << c.line4;
  }
  // Text after the number is ignored, as in "-1.5e-3mm". Not-a-number and infinity give 0, while
  // 1e999 is held at the largest finite double.
  struct Real { const char* line; double value; };
  for (Real r : {Real{"2.5e+06", 2.5e6}, Real{" -1.5e-3mm", -0.0015}, Real{"nan", 0.0}, Real{"inf", 0.0},
                 Real{".5", 0.5}, Real{"1e999", 1.7976931348623157e308}}) {
    read_text(std::string("0\n0\n") + r.line + "\n");
    EXPECT_EQ(settings.connect_tolerance, r.value) << r.line;
  }
}

TEST_F(SettingsFile, NameLinesLoseTrailingControlBytesAndAreCut) {
  // The 21 lines before the names, with range counts of 0 so that no range lines come between.
  // They end in a bare LF, which the reader takes like CR LF.
  std::string head = "0\n0\n0.001\n2000\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n3\n1\n2\n3\n-1\n";
  // The extension keeps 3 characters and the chain names 8. At the end of "ab c" the bytes 01 and
  // E9 both go, but the blank inside stays.
  read_text(head + "DXFX\t\n250\n0\nfrom_long_name\nab c\x01\xE9\n6\n");
  EXPECT_STREQ(settings.kaldex_extension, "DXF");
  EXPECT_STREQ(settings.from_chain_name, "from_lon");
  EXPECT_STREQ(settings.to_chain_name, "ab c");
  EXPECT_EQ(settings.kaldex_decimals, 6);

  // A cut that leaves bytes the reader drops at the end drops them too: the text then reads
  // back the same after it was saved (a fuzzing finding: "0\xFB\xF5\x99..." was kept as
  // "0\xFB\xF5" and read back as "0").
  read_text(head + "0\xFB\xF5\x99\x8Dkaldex\n250\n0\nfrkaldex\ntokaldex\n6\n");
  EXPECT_STREQ(settings.kaldex_extension, "0");
  // A text ends at a NUL byte: what is before it counts (it was "\x01" and read back as "").
  read_text(head + std::string("\x01\0abc\n250\n0\nfr\0x\ntokaldex\n6\n", 28));
  // The length 28 above carries the two NUL bytes into the string; built from the literal alone it
  // would end at the first.
  EXPECT_STREQ(settings.kaldex_extension, "");
  EXPECT_STREQ(settings.from_chain_name, "fr");
}

TEST_F(SettingsFile, RangeCountsAboveTenKeepTenAndTheFollowingLinesInStep) {
  // 12 spare ranges a, 11 layer ranges, no spare ranges b; then the spare words.
  std::string text = "0\n0\n0.001\n2000\n12\n11\n0\n0\n0\n0\n0\n0\n0\n0\n0\n0\n";
  // Twelve pairs, 1/101 to 12/112. The last two must be read and dropped, or the layer ranges
  // would start with 11/111.
  for (int i = 1; i <= 12; ++i) text += std::to_string(i) + "\n" + std::to_string(i + 100) + "\n";
  for (int i = 1; i <= 11; ++i) text += std::to_string(i * 2) + "\n" + std::to_string(i * 2 + 1) + "\n";
  text += "41\n42\n43\n44\n45\nabc\n300\n1\nfr\nto\n8\n";
  read_text(text);
  EXPECT_EQ(settings.spare_range_count_a, 10);
  EXPECT_EQ(settings.layer_range_count, 10);
  EXPECT_EQ(settings.spare_range_count_b, 0);
  EXPECT_EQ(settings.spare_ranges_a[9].low, 10);
  EXPECT_EQ(settings.spare_ranges_a[9].high, 110);
  EXPECT_EQ(settings.layer_ranges[0].low, 2);
  EXPECT_EQ(settings.layer_ranges[9].high, 21);
  EXPECT_EQ(settings.spare_words, (std::array<int16_t, 5>{41, 42, 43, 44, 45}));
  EXPECT_STREQ(settings.kaldex_extension, "abc");
  EXPECT_EQ(settings.max_ref_planes, 300);
  EXPECT_STREQ(settings.to_chain_name, "to");
  EXPECT_EQ(settings.kaldex_decimals, 8);
}

TEST_F(SettingsFile, AFileCutAnywhereReadsSafely) {
  settings.use_3d_shape = 1;
  settings.layer_range_count = 3;
  settings.spare_range_count_b = 2;
  ASSERT_TRUE(save_settings("C:\\FULL.CSU"));
  ConversionSettings saved = settings;
  saved.tool_slot_count = 100;
  std::string full = fm.get_file("FULL.CSU");
  // The bound includes full.size(), so the last pass reads the whole file and the comparison after
  // the loop applies to it.
  for (size_t cut = 0; cut <= full.size(); ++cut) {
    read_text(full.substr(0, cut));
    EXPECT_GE(settings.max_elements, 1) << "cut at " << cut;
    EXPECT_LE(settings.layer_range_count, max_ranges) << "cut at " << cut;
  }
  EXPECT_EQ(dump(settings), dump(saved));
}

TEST_F(SettingsFile, ASaveThatCannotCreateTheFileReportsIt) {
  // A failed save must leave the record in memory alone; the same failure is then repeated to see
  // its message.
  settings.kaldex_decimals = 11;
  EXPECT_FALSE(save_settings("C:\\NO\\SUCH\\DIR.CSU"));
  EXPECT_EQ(settings.kaldex_decimals, 11);
  EXPECT_EQ(save_message("C:\\NO\\SUCH\\DIR.CSU"), "ERROR saving Settings file!");
  EXPECT_EQ(save_message("C:\\GOOD.CSU"), "");
}

TEST_F(SettingsFile, ASaveWhoseWritesFailIsNotReportedAsDone) {
  fm.m.fail_next_write = true;
  EXPECT_FALSE(save_settings("C:\\FULL.CSU"));
  fm.m.fail_next_write = true;
  EXPECT_EQ(save_message("C:\\FULL.CSU"), "ERROR saving Settings file!");
}

// The old file stays as it was when a save fails, and a read-only one is not replaced.
TEST_F(SettingsFile, AFailedSaveKeepsTheOldFile) {
  fm.put_file("OLD.CSU", "1\r\n");
  fm.m.fail_next_write = true;
  EXPECT_FALSE(save_settings("C:\\OLD.CSU"));
  EXPECT_EQ(fm.get_file("OLD.CSU"), "1\r\n");
  // From here on the failure comes from the read-only file and not from a failing write.
  std::filesystem::permissions(fm.drive_c + "/OLD.CSU", std::filesystem::perms::owner_read);
  EXPECT_FALSE(save_settings("C:\\OLD.CSU"));
  EXPECT_EQ(fm.get_file("OLD.CSU"), "1\r\n");
  // One entry means OLD.CSU alone: a save that works through a second file has to remove it when
  // it fails.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(fm.drive_c), std::filesystem::directory_iterator{}), 1)
      << "no temporary file is left";
}

} // namespace
} // namespace translator
