/*
 * Builds job plans as text, reads them through the import reader and checks the one global table
 * that holds layer entries first and tool entries behind them. Since the tool entries begin at
 * layer_entry_count, the tests find the first tool there. Results that depend on settings need
 * those set before the read, because the entries are worked out while the file is read. Failures
 * are read twice, once for the result and the bell and once for the message text. The last tests
 * remake the layer entries from the settings, which needs a plan read first, and check the hole
 * classes directly.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/core/collecting_reporter.h"
#include "translator/formats/jobplan_fixture_test.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using testing::Plan;
using testing::PlanTool;
using testing::shown_before_key;
using testing::tool_line;

const std::string plan_path = "C:\\PLAN.JSF";
const std::string read_error = "ERROR: reading JOBPLAN file: C:\\PLAN.JSF";

class JobplanImport : public ::testing::Test {
protected:
  void SetUp() override {
    settings = ConversionSettings{};
    // Fixes the slot count that layer numbers fold by; tests that need another count set it
    // themselves before the read.
    settings.tool_slot_count = 50;
    jobplan_reset();
  }
  // Reads `text` as the job plan; keys are ready for the messages it may show.
  int16_t import(const std::string& text) {
    fm.put_file("PLAN.JSF", text);
    fm.m.keys.raw.clear();
    // An earlier shown() may have left the stop on, and a message would then end the read with an
    // exception instead of a result.
    reporter.stop_at_message = false;
    bells_before = reporter.bells();
    // The reader's true and false become 1 and 0, which the tests compare with.
    return read_jobplan_for_import(plan_path);
  }
  // What reading `text` shows before it waits for a key.
  std::string shown(const std::string& text) {
    fm.put_file("PLAN.JSF", text);
    return shown_before_key(reporter, [] { read_jobplan_for_import(plan_path); });
  }
  int bells() const { return reporter.bells() - bells_before; }
  int bells_before = 0;
  // Indexes the joined table: layers from 0, tools from layer_entry_count.
  const ToolLayerEntry& entry(int i) { return tool_layer_table[i]; }
  FakeMachine fm;
  CollectingReporter reporter;
};

TEST_F(JobplanImport, LayerEntriesComeFirstAndTheToolEntriesBehindThem) {
  Plan plan;
  plan.tools[0].cam_layer = 5;
  ASSERT_EQ(import(plan.text()), 1);
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(jobplan_hole_mode, 1);
  EXPECT_EQ(layer_entry_count, 2);
  EXPECT_EQ(tool_entry_count, 1);
  // The tool on layer 5 raises the base to 6, so the layers numbered 1 and 2 get the CAM layers 7
  // and 8 below.
  EXPECT_EQ(cam_layer_base, 6);
  struct Expected { int16_t cam_layer, operation; double radius; const char* name; };
  Expected expected[] = {{7, -1, -1.0, "WALL"}, {8, -1, -1.0, "HOLE5"}, {5, 2, 5.0, "DRILL"}};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(entry(i).cam_layer, expected[i].cam_layer);
    EXPECT_EQ(entry(i).operation, expected[i].operation);
    EXPECT_EQ(entry(i).tool_radius, expected[i].radius);
    EXPECT_EQ(entry(i).cad_layer_name, expected[i].name);
  }
  EXPECT_EQ(entry(0).tip_length, 0.0);
  // The value that stands for "not applicable", which a layer entry gets for its peck depth.
  EXPECT_EQ(entry(0).peck_depth, 1.0e6);
}

TEST_F(JobplanImport, ToolEntriesAreNamedByLayerNumberOrLayerWord) {
  struct Case { const char* word; int number; const char* name; };
  // The pairs cover both sides of the limit of 32000 and the words that start with or contain a
  // '#'. The last word shows that a control character and a byte above 127 are dropped and letters
  // become capitals.
  for (Case c : {Case{"ABC", 7, "7"}, Case{"ABC", 32000, "ABC"}, Case{"#ABC", 32000, "32000"},
                 Case{"#ABC", 12, "12"}, Case{"ab#cd", 32001, "AB"}, Case{"w\x01\xC4z", 32000, "WZ"}}) {
    Plan plan;
    plan.tools[0].line = tool_line(1, c.word, c.number);
    // The plans follow each other without a reset, as the reader clears its own counts.
    ASSERT_EQ(import(plan.text()), 1) << c.word;
    EXPECT_EQ(entry(layer_entry_count).cad_layer_name, c.name) << c.word << " " << c.number;
  }
}

TEST_F(JobplanImport, HoleToolsGetTipLengthAndPeckDepth) {
  // 31 is 90 less half of the usual tip angle of 118, the angle the reader takes the tangent of.
  const double tan31 = std::tan(31.0 * 3.141592653589793 / 180.0);
  struct Case {
    const char* what;
    int hole_mode, operation;
    double diameter, angle;
    int outline, full;
    double peck_ratio;
    double radius, tip_length, tip_factor, peck_depth;
  };
  // `radius` to `peck_depth` are the expected values. A peck ratio of 0 is too small to count and
  // leaves 1.0e6. Hole mode 2 turns the hole class off, so even a ratio of 0.5 has no effect
  // there. Without a valid diameter the factor is still set, but the length stays 0.
  const Case cases[] = {
      {"drill, Full", 1, 2, 10, 118, 1, 1, 0, 5, 5 * tan31, tan31, 1.0e6},
      {"drill, tip angle 0", 1, 2, 10, 0, 1, 1, 0, 5, 0, 0, 1.0e6},
      {"drill, tip angle above 180", 1, 2, 10, 200, 1, 1, 0, 5, 0, 0, 1.0e6},
      {"drill, hole mode 2", 2, 2, 10, 118, 1, 1, 0.5, 5, 0, 0, 1.0e6},
      {"drill, Tip", 1, 2, 10, 118, 1, 0, 0, 5, 0, 0, 1.0e6},
      {"class 1, Tip", 1, 1, 10, 118, 1, 0, 0, 5, 5 * tan31, tan31, 1.0e6},
      {"drill, peck ratio", 1, 2, 10, 118, 1, 0, 0.5, 5, 0, 0, 5},
      {"tap, peck ratio", 1, 3, 8, 118, 1, 1, 0.5, 4, 0, 0, 4},
      {"peck ratio not applicable", 1, 2, 10, 118, 1, 0, 1.0e6, 5, 0, 0, 1.0e6},
      {"no valid diameter", 1, 1, 10, 118, 0, 1, 0.5, -0.5, 0, tan31, 1.0e6},
      {"not a hole", 1, 5, 10, 118, 1, 1, 0.5, 5, 0, 0, 1.0e6},
  };
  for (const Case& c : cases) {
    // Set before the import, since the tip and the peck depth are computed during the read.
    settings.depth_hole_full = static_cast<int16_t>(c.full);
    settings.peck_ratio = c.peck_ratio;
    Plan plan;
    plan.hole_mode = c.hole_mode;
    plan.tools[0].line = tool_line(c.operation, "T", 32000, c.diameter, c.angle, c.outline);
    ASSERT_EQ(import(plan.text()), 1) << c.what;
    const ToolLayerEntry& tool = entry(layer_entry_count);
    EXPECT_EQ(tool.tool_radius, c.radius) << c.what;
    EXPECT_NEAR(tool.tip_length, c.tip_length, 1e-12) << c.what;
    EXPECT_NEAR(tool.tip_factor, c.tip_factor, 1e-12) << c.what;
    EXPECT_EQ(tool.peck_depth, c.peck_depth) << c.what;
  }
  // Checks the expected value itself against a plain number, as the cases above share one computed
  // tangent.
  EXPECT_NEAR(5 * tan31, 3.0043, 1e-4);
}

TEST_F(JobplanImport, LayerNumbersFoldByTheToolSlotCount) {
  struct Case { int16_t slots; int number; int layer; };
  // Remainders give the layer, 120 with 50 slots being 20, and a remainder of 0 goes to the last
  // slot: 0 and 50 become 49, and 200 with 100 slots becomes 99. The negative number also ends in
  // the last slot.
  for (Case c : {Case{50, 120, 20}, Case{50, 50, 49}, Case{50, 0, 49}, Case{50, -3, 49}, Case{50, 49, 49},
                 Case{50, 1, 1}, Case{100, 120, 20}, Case{100, 50, 50}, Case{100, 200, 99}}) {
    settings.tool_slot_count = c.slots;
    Plan plan;
    plan.tools[0].cam_layer = 3;
    plan.layers = {std::to_string(c.number) + "~L"};
    ASSERT_EQ(import(plan.text()), 1);
    // The tool on layer 3 makes the base 4, to which the folded layer is added.
    EXPECT_EQ(entry(0).cam_layer, 4 + c.layer) << c.slots << " slots, layer " << c.number;
  }
}

TEST_F(JobplanImport, MalformedAndMissingLayerLinesAreSkipped) {
  Plan plan;
  // The import reader accepts a header word of another spelling.
  plan.layer_word = "ANY-WORD";
  plan.layers = {"1~first", "no tilde", "3~", "4~second"};
  // Index 5 announces six lines where four exist; the reader stops at the end of the file and
  // still succeeds.
  plan.last_layer = 5; // two lines more than the file holds
  ASSERT_EQ(import(plan.text()), 1);
  ASSERT_EQ(layer_entry_count, 2);
  EXPECT_EQ(entry(0).cad_layer_name, "FIRST");
  EXPECT_EQ(entry(1).cad_layer_name, "SECOND");
  // The CAM layer follows the number in the line, 4, and not the entry's place in the table.
  EXPECT_EQ(entry(1).cam_layer, cam_layer_base + 4);
  EXPECT_EQ(entry(2).operation, 2);
}

TEST_F(JobplanImport, LongLayerLinesAreReadInPiecesAndNamesCut) {
  Plan plan;
  // The header announces two lines, and this one is too long for a single read.
  plan.layers = {"1~" + std::string(300, 'x'), "2~B"};
  ASSERT_EQ(import(plan.text()), 1);
  // The rest of the long line is the second of the two layer lines; "2~B" is not read.
  ASSERT_EQ(layer_entry_count, 1);
  // The normalised name is limited to 40 characters.
  EXPECT_EQ(entry(0).cad_layer_name, std::string(40, 'X'));
}

TEST_F(JobplanImport, StructuralFaultsFailWithOneMessage) {
  Plan thirteen_fields;
  thirteen_fields.tools[0].line = "2 DRILL 32000 1.5 2.5 10 7.5 118 9.5 266 11.5 12 1";
  Plan layer_word_in_field3;
  // A word stands where the layer number is expected, so the scan ends early although the line has
  // 14 fields.
  layer_word_in_field3.tools[0].line = "2 DRILL #ABC 1.5 2.5 10 7.5 118 9.5 266 11.5 12 1 14";
  Plan short_header;
  short_header.layer_word = "@CAD/CAM_LAYERS";
  std::string short_header_text = short_header.text();
  // Replaces the 17 characters of the word, the blank and the number by the word alone.
  short_header_text.replace(short_header_text.find("@CAD/CAM_LAYERS 1"), 17, "@CAD/CAM_LAYERS");
  Plan skipped_lines_missing;
  skipped_lines_missing.tools[0].skipped = {};
  std::string skipped_text = skipped_lines_missing.text();
  // Turns the skip count from 0 into 9, more than the lines left in the file, so the reader runs
  // into its end.
  skipped_text.replace(skipped_text.find("\r\n0\r\n-1"), 5, "\r\n9\r\n");
  Plan empty;
  empty.tools = {};
  // With no layers the header gets -1 as its last index. The file is well formed, and the read
  // fails only because it yields no entries.
  empty.layers = {};
  std::string full = Plan{}.text();
  struct Case { const char* what; std::string text; };
  // The cut texts end just before the part that the case names, so the read fails at a different
  // step in each.
  const Case cases[] = {
      {"no @TOOL DATA", "JOB PLAN\r\n0\r\n1\r\n"},
      {"cut after @TOOL DATA", full.substr(0, full.find("@TOOL DATA") + 12)},
      {"cut after the hole mode", full.substr(0, full.find("\r\n1\r\n1\r\n") + 5)},
      {"tool line of 13 fields", thirteen_fields.text()},
      {"no number in field 3", layer_word_in_field3.text()},
      {"skipped lines missing", skipped_text},
      {"no end of the tool blocks", full.substr(0, full.find("-1\r\n"))},
      {"no summary lines", full.substr(0, full.find("summary"))},
      {"layer header without a number", short_header_text},
      {"no entries at all", empty.text()},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(import(c.text), 0) << c.what;
    EXPECT_EQ(bells(), 1) << c.what;
    EXPECT_EQ(shown(c.text), read_error) << c.what;
  }
  // A file that cannot be opened gives the same message as a faulty one, with its own path.
  EXPECT_EQ(shown_before_key(reporter, [] { read_jobplan_for_import("C:\\NONE.JSF"); }), "ERROR: reading JOBPLAN file: C:\\NONE.JSF");
}

TEST_F(JobplanImport, AFileCutAnywhereIsReadSafely) {
  Plan plan;
  plan.tools = {PlanTool{}, PlanTool{}};
  plan.tools[1].cam_layer = 4;
  std::string full = plan.text();
  for (size_t cut = 0; cut < full.size(); ++cut) {
    int16_t result = import(full.substr(0, cut));
    ASSERT_TRUE(result == 0 || result == 1) << "cut at " << cut;
    EXPECT_EQ(bells(), result == 0 ? 1 : 0) << "cut at " << cut;
    // The upper limits also show that no counts are carried over from the longer or shorter read
    // before.
    EXPECT_LE(layer_entry_count, 2) << "cut at " << cut;
    EXPECT_LE(tool_entry_count, 2) << "cut at " << cut;
    // Checked after failed reads too, because the reader closes the gap between layers and tools
    // in both cases.
    for (int i = layer_entry_count; i < layer_entry_count + tool_entry_count; ++i)
      EXPECT_EQ(entry(i).operation, 2) << "cut at " << cut; // tool entries sit behind the layer entries
  }
  EXPECT_EQ(import(full), 1);
  EXPECT_EQ(layer_entry_count, 2);
  EXPECT_EQ(tool_entry_count, 2);
}

TEST_F(JobplanImport, EntriesPastTheCapacitiesAreIgnored) {
  struct Case { int16_t slots; int tools; int layers; int tool_entries; int layer_entries; };
  // The table has 251 places. 100 slots leave 151 for tools and 50 slots leave 201, so both cases
  // offer more tools and layers than fit.
  for (Case c : {Case{100, 160, 120, 151, 100}, Case{50, 210, 60, 201, 50}}) {
    settings.tool_slot_count = c.slots;
    Plan plan;
    plan.tools.clear();
    for (int t = 1; t <= c.tools; ++t) {
      PlanTool tool;
      tool.cam_layer = t;
      tool.line = tool_line(1, "T" + std::to_string(t), 32000);
      plan.tools.push_back(tool);
    }
    plan.layers.clear();
    for (int l = 1; l <= c.layers; ++l) plan.layers.push_back(std::to_string(l) + "~L" + std::to_string(l));
    ASSERT_EQ(import(plan.text()), 1) << c.slots;
    EXPECT_EQ(tool_entry_count, c.tool_entries) << c.slots;
    EXPECT_EQ(layer_entry_count, c.layer_entries) << c.slots;
    EXPECT_EQ(cam_layer_base, c.tools + 1) << c.slots; // every tool block counts
    // The layers fill their slots exactly here, so the first tool follows at once and the last
    // stored tool takes the final place of the table.
    EXPECT_EQ(entry(c.layer_entries - 1).cad_layer_name, "L" + std::to_string(c.layer_entries));
    EXPECT_EQ(entry(c.layer_entries).cad_layer_name, "T1");
    EXPECT_EQ(entry(tool_layer_capacity - 1).cad_layer_name, "T" + std::to_string(c.tool_entries));
  }
}

TEST_F(JobplanImport, LayerEntriesForAllLayersFromTheSettings) {
  ASSERT_EQ(import(Plan{}.text()), 1);
  // The remade entries are numbered from the base that the read left, so it is noted before the
  // rebuild.
  int16_t base = cam_layer_base;
  settings.layer_range_count = -1;
  build_import_layer_entries();
  ASSERT_EQ(layer_entry_count, 50);
  ASSERT_EQ(tool_entry_count, 1);
  EXPECT_EQ(entry(0).cad_layer_name, "0");
  // Layer 0 goes to the last of the 50 slots and so shares its CAM layer with the entry named
  // "49".
  EXPECT_EQ(entry(0).cam_layer, base + 49);
  EXPECT_EQ(entry(0).tool_radius, layer_entry_in_use);
  EXPECT_EQ(entry(7).cad_layer_name, "7");
  EXPECT_EQ(entry(7).cam_layer, base + 7);
  EXPECT_EQ(entry(7).tool_radius, layer_entry_free);
  EXPECT_EQ(entry(49).cad_layer_name, "49");
  // The tool entry has moved from index 1 or 2 up behind the 50 new layer entries.
  EXPECT_EQ(entry(50).cad_layer_name, "DRILL");
}

TEST_F(JobplanImport, LayerEntriesForLayerRangesFromTheSettings) {
  ASSERT_EQ(import(Plan{}.text()), 1);
  int16_t base = cam_layer_base;
  settings.layer_range_count = 4;
  settings.layer_ranges[0] = {2, 3};
  settings.layer_ranges[1] = {52, 53};
  settings.layer_ranges[2] = {0, 0};
  settings.layer_ranges[3] = {100, 100};
  build_import_layer_entries();
  // 52 and 53 become 2 and 3, and 100 becomes 0; these are already listed, so three entries remain
  // from the four ranges.
  ASSERT_EQ(layer_entry_count, 3);
  EXPECT_EQ(entry(0).cad_layer_name, "2");
  EXPECT_EQ(entry(1).cad_layer_name, "3");
  EXPECT_EQ(entry(2).cad_layer_name, "0");
  EXPECT_EQ(entry(2).cam_layer, base + 49);
  EXPECT_EQ(entry(2).tool_radius, layer_entry_in_use);
  EXPECT_EQ(entry(3).cad_layer_name, "DRILL");

  settings.use_jobplan_layers = 1;
  ASSERT_EQ(import(Plan{}.text()), 1);
  // The rebuild returns at once with this setting, which leaves the plan's own two layers in
  // place.
  build_import_layer_entries();
  EXPECT_EQ(layer_entry_count, 2);
  EXPECT_EQ(entry(0).cad_layer_name, "WALL");
}

// The class depends on the global hole mode as well as on the operation, so the test sets the mode
// before each call and needs no plan.
TEST(OpHoleClass, ClassesOnlyInHoleModeOne) {
  struct Case { int operation; int hole_class; };
  const Case cases[] = {{1, 1}, {2, 2}, {10, 2}, {11, 2}, {3, 3}, {4, 3}, {8, 3}, {9, 3}, {5, 0}, {0, 0}, {-1, 0}};
  for (Case c : cases) {
    jobplan_hole_mode = 1;
    EXPECT_EQ(op_hole_class(c.operation), c.hole_class) << c.operation;
    jobplan_hole_mode = 2;
    EXPECT_EQ(op_hole_class(c.operation), 0) << c.operation;
  }
}

} // namespace
} // namespace translator
