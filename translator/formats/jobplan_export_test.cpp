/*
 * Builds job plans in the To CAD layout as text, puts them on a fake machine and reads them
 * through the export reader. The tests then look at the global export tables, the hole mode, the
 * returned result and what the reporter collected. Because the reader appends to its tables, the
 * fixture resets them before a read. A bell count shows how many messages a read gave, and a
 * second run that stops at the first message or trace line gives its text. Other tests cover file
 * names, capacities, truncated files and layer records made from the settings.
 */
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

const std::string bad_tool_data = "Bad tool data in Job Plan File";

// The two tools differ on purpose: the first has a '#' in its layer word and an outline flag of 1,
// while the second has a name and a description that are too long.
Plan two_tool_plan() {
  Plan plan;
  plan.tools = {PlanTool{}, PlanTool{}};
  plan.tools[0].cam_layer = 5;
  plan.tools[0].line = tool_line(2, "DR#ILL", 7, 10, 90, 1);
  plan.tools[1].cam_layer = 6;
  plan.tools[1].line = tool_line(1, "LONGNAME12", 32000, 4, 118, 0);
  plan.tools[1].second = "B 4 1 2";
  plan.tools[1].description = "second tool " + std::string(60, 'd');
  return plan;
}

class JobplanExport : public ::testing::Test {
protected:
  void SetUp() override {
    settings = ConversionSettings{};
    settings.tool_slot_count = 50;
    settings.use_jobplan_layers = 1;
    jobplan_reset();
    // 0 differs from the 1 that both the built plan and the error path set, so a missing
    // assignment can show.
    jobplan_hole_mode = 0;
  }
  // Reads `text` as the job plan of a To CAD run; keys are ready for the messages it may show.
  ExportPlanRead read_export(const std::string& text) {
    fm.put_file("PLAN.JSF", text);
    jobplan_reset();
    // With both stops off, the read runs on past its messages to its real result; shown() turns
    // them on again.
    reporter.stop_at_message = false;
    reporter.stop_at_trace = false;
    // The reporter's bell count keeps growing through a test, so the start value is kept and
    // bells() gives the bells of the latest read.
    bells_before = reporter.bells();
    std::string name = "C:\\PLAN.JSF";
    return read_jobplan_for_export(true, name);
  }
  // What reading `text` shows on `row` before it waits for a key.
  std::string shown(const std::string& text) {
    fm.put_file("PLAN.JSF", text);
    jobplan_reset();
    // The stop leaves the reader by an exception, so this run gives the text and not the result
    // code.
    return shown_before_key(reporter, [] {
      std::string name = "C:\\PLAN.JSF";
      read_jobplan_for_export(true, name);
    });
  }
  int bells() const { return reporter.bells() - bells_before; }
  int bells_before = 0;
  // Declared before the reporter, so the machine is built first and destroyed last.
  FakeMachine fm;
  CollectingReporter reporter;
};

TEST_F(JobplanExport, RecordsCarryTheToolLinesLayersAndDescriptions) {
  ASSERT_EQ(read_export(two_tool_plan().text(true)), ExportPlanRead::read);
  EXPECT_EQ(bells(), 0);
  EXPECT_EQ(jobplan_hole_mode, 1);
  ASSERT_EQ(export_tool_table.size(), 2u);
  const ExportToolRecord& first = export_tool_table[0];
  EXPECT_EQ(first.cam_layer, 5);
  EXPECT_EQ(first.operation, 2);
  EXPECT_EQ(first.cad_layer_name, "DR");
  EXPECT_EQ(first.cad_layer_number, 7);
  // The plain numbers here and below are the fixed fields that tool_line writes: 1.5 and 2.5 are
  // fields 4 and 5.
  EXPECT_EQ(first.value4, 1.5);
  EXPECT_EQ(first.value5, 2.5);
  EXPECT_EQ(first.tool_diameter, 10);
  EXPECT_EQ(first.value7, 7.5);
  // The plan's 90 degrees are pi / 2 in radians.
  EXPECT_DOUBLE_EQ(first.tip_angle, 1.5707963267948966);
  EXPECT_EQ(first.value9, 9.5);
  EXPECT_EQ(first.value10, 10); // low byte of 266
  EXPECT_EQ(first.value11, 11.5);
  EXPECT_EQ(first.value12, 12);
  EXPECT_EQ(first.tool_outline_flag, 1);
  EXPECT_EQ(first.value14, 14);
  // No tool line supplies these bytes; they are the record's own defaults.
  EXPECT_EQ(first.marker_bytes, (std::array<uint8_t, 2>{0, 1}));
  // "SEC#ND" in the fixture is cut at the '#', as the layer word is.
  EXPECT_EQ(first.second_name, "SEC");
  EXPECT_EQ(first.second_number, 3);
  EXPECT_EQ(first.second_value_a, 0.5);
  EXPECT_EQ(first.second_value_b, 0.25);
  // The fixture's first tool has a description, but the layout writes them from the second tool
  // on.
  EXPECT_EQ(first.description, "");
  const ExportToolRecord& second = export_tool_table[1];
  EXPECT_EQ(second.cad_layer_name, "LONGNAME");
  EXPECT_EQ(second.cad_layer_number, 32000);
  EXPECT_EQ(second.tool_outline_flag, 0);
  EXPECT_EQ(second.second_name, "B");
  // Of the 72 characters 39 remain: the 12 of "second tool " and 27 times 'd'.
  EXPECT_EQ(second.description, ("second tool " + std::string(60, 'd')).substr(0, 39));
  ASSERT_EQ(export_layer_table.size(), 2u);
  EXPECT_EQ(export_layer_table[0].cam_layer, 1);
  EXPECT_EQ(export_layer_table[0].cad_layer_name, "WALL");
  EXPECT_EQ(export_layer_table[1].cam_layer, 2);
  // The export reader keeps case and blanks in a layer name; the import reader turns the same line
  // into "HOLE5".
  EXPECT_EQ(export_layer_table[1].cad_layer_name, "hole 5");

  reporter.tracing = true;
  // Two records are traced as 1, since the reader reports the record count less one.
  EXPECT_EQ(shown(two_tool_plan().text(true)), "tool_cnt = 1");
}

TEST_F(JobplanExport, LayerLinesMakeRecordsOnlyUnderTheirHeaderAndWithJobPlanLayers) {
  settings.use_jobplan_layers = 0;
  ASSERT_EQ(read_export(two_tool_plan().text(true)), ExportPlanRead::read);
  EXPECT_TRUE(export_layer_table.empty());
  // The right description shows that the two unwanted layer lines were still read past.
  EXPECT_EQ(export_tool_table[1].description, ("second tool " + std::string(60, 'd')).substr(0, 39));

  settings.use_jobplan_layers = 1;
  Plan plan = two_tool_plan();
  plan.layer_word = "@LAYERS";
  ASSERT_EQ(read_export(plan.text(true)), ExportPlanRead::read);
  EXPECT_TRUE(export_layer_table.empty());
}

TEST_F(JobplanExport, ProblemsEndWithBadToolDataAndKeepTheRecordsRead) {
  Plan early;
  early.header = {"h1", "h2"}; // "@TOOL DATA" is the third line
  Plan short_second = two_tool_plan();
  short_second.tools[1].second = "B 4 1";
  std::string full = two_tool_plan().text(true);
  // `records` is how many tool records remain after the failure. A record is stored before its
  // second line is checked, so the short second line still leaves 2, while a first tool line that
  // is one field short leaves only the record before it.
  struct Case { const char* what; std::string text; size_t records; };
  const Case cases[] = {
      {"@TOOL DATA among the first 6 lines", early.text(true), 0},
      {"second tool line of 3 fields", short_second.text(true), 2},
      {"tool line of 13 fields", full.substr(0, full.find(" 14\r\nB 4")) + "\r\nB 4 1 2\r\n", 1},
      {"cut in the skipped lines", full.substr(0, full.find("skipped")), 1},
      {"description lines missing", full.substr(0, full.rfind("second tool")), 2},
  };
  for (const Case& c : cases) {
    // Set again for each case, since the case before left it at 1.
    jobplan_hole_mode = 0;
    EXPECT_EQ(read_export(c.text), ExportPlanRead::bad_tool_data) << c.what;
    EXPECT_EQ(bells(), 1) << c.what;
    EXPECT_EQ(jobplan_hole_mode, 1) << c.what;
    EXPECT_EQ(export_tool_table.size(), c.records) << c.what;
    // The file is read a second time to get the text, because the first run checks only the result
    // and the bell.
    EXPECT_EQ(shown(c.text), bad_tool_data) << c.what;
  }
  // The import reader searches from the first line and reads the same file.
  fm.put_file("EARLY.JSF", early.text());
  // In the import layout the same early "@TOOL DATA" is found, and the empty text means that no
  // message was shown.
  EXPECT_EQ(shown_before_key(reporter, [] { EXPECT_EQ(read_jobplan_for_import("C:\\EARLY.JSF"), 1); }), "");
}

TEST_F(JobplanExport, AFileThatCannotBeOpenedEndsTheRun) {
  int bells_before_open = reporter.bells();
  std::string name = "C:\\NONE.JSF";
  EXPECT_EQ(read_jobplan_for_export(true, name), ExportPlanRead::left);
  // The failed open clears the name, so the caller does not keep a path that did not work.
  EXPECT_EQ(name, "");
  EXPECT_EQ(reporter.bells() - bells_before_open, 1);
  EXPECT_EQ(shown_before_key(reporter, [] {
              std::string missing = "C:\\NONE.JSF";
              read_jobplan_for_export(true, missing);
            }),
            "Cannot open job plan file C:\\NONE.JSF");
}

TEST_F(JobplanExport, TheNameIsAskedForUnlessKnownAndGetsTheJobPlanExtension) {
  fm.put_file("PLAN.JSF", two_tool_plan().text(true));
  // The added extension is in lower case and still finds PLAN.JSF on the fake machine.
  std::string name = "C:\\PLAN";
  EXPECT_EQ(read_jobplan_for_export(true, name), ExportPlanRead::read);
  EXPECT_EQ(name, "C:\\PLAN.jsf");

  // A cancelled question leaves the name as proposed; an answer without an extension gets the
  // job plan extension.
  jobplan_reset();
  name = "C:\\PROPOSED.JSF";
  // No answer has been queued, and the reporter treats the question as cancelled.
  EXPECT_EQ(read_jobplan_for_export(false, name), ExportPlanRead::left);
  // One prompt in all shows that the earlier read with a known name did not ask.
  ASSERT_EQ(reporter.prompts.size(), 1u);
  EXPECT_EQ(reporter.prompts[0], "Enter Job Plan file:");
  EXPECT_EQ(reporter.proposals[0], "C:\\PROPOSED.JSF");
  EXPECT_EQ(name, "C:\\PROPOSED.JSF");

  reporter.answers = {"C:\\PLAN"};
  EXPECT_EQ(read_jobplan_for_export(false, name), ExportPlanRead::read);
  EXPECT_EQ(name, "C:\\PLAN.jsf");
  // The cancelled call added no records, so the two here come from the last read alone.
  EXPECT_EQ(export_tool_table.size(), 2u);
}

TEST_F(JobplanExport, RecordsPastTheCapacitiesAreIgnored) {
  Plan plan;
  plan.tools.clear();
  // One tool more than the 150 records the table takes. The summary line of the surplus tool must
  // still be read past, or the layer header would be missed.
  for (int t = 1; t <= 151; ++t) {
    PlanTool tool;
    tool.cam_layer = t;
    tool.line = tool_line(1, "T" + std::to_string(t), 32000);
    tool.description = "D" + std::to_string(t);
    plan.tools.push_back(tool);
  }
  plan.layers.clear();
  // Also one more than fits, here 101 lines for 100 records. The last line is read and dropped,
  // which keeps the descriptions in step.
  for (int l = 1; l <= 101; ++l) plan.layers.push_back(std::to_string(l) + "~L" + std::to_string(l));
  ASSERT_EQ(read_export(plan.text(true)), ExportPlanRead::read);
  ASSERT_EQ(export_tool_table.size(), 150u);
  EXPECT_EQ(export_tool_table[149].cad_layer_name, "T150");
  EXPECT_EQ(export_tool_table[1].description, "D2");
  // The description of the 151st tool stays unread at the end of the file, which is no error.
  EXPECT_EQ(export_tool_table[149].description, "D150");
  ASSERT_EQ(export_layer_table.size(), 100u);
  EXPECT_EQ(export_layer_table[99].cad_layer_name, "L100");
}

TEST_F(JobplanExport, AFileCutAnywhereIsReadSafely) {
  std::string full = two_tool_plan().text(true);
  // The cuts start with an empty file. It can still be opened, so `left` is not among the accepted
  // results.
  for (size_t cut = 0; cut < full.size(); ++cut) {
    const ExportPlanRead result = read_export(full.substr(0, cut));
    ASSERT_TRUE(result == ExportPlanRead::read || result == ExportPlanRead::bad_tool_data) << "cut at " << cut;
    // Ties the result to the message: no bell for a complete read, one for bad tool data.
    EXPECT_EQ(bells(), result == ExportPlanRead::read ? 0 : 1) << "cut at " << cut;
    EXPECT_LE(export_tool_table.size(), 2u) << "cut at " << cut;
    EXPECT_LE(export_layer_table.size(), 2u) << "cut at " << cut;
  }
}

TEST_F(JobplanExport, LayerRecordsFromTheSettings) {
  settings.use_jobplan_layers = 0;
  // -1 stands for all layers, so the 50 slots give the layers 0 to 49, each named by its number.
  settings.layer_range_count = -1;
  build_export_layer_table();
  ASSERT_EQ(export_layer_table.size(), 50u);
  EXPECT_EQ(export_layer_table[0].cam_layer, 0);
  EXPECT_EQ(export_layer_table[49].cad_layer_name, "49");

  jobplan_reset();
  settings.layer_range_count = 4;
  settings.layer_ranges[0] = {2, 3};
  settings.layer_ranges[1] = {52, 53};
  settings.layer_ranges[2] = {0, 0};
  settings.layer_ranges[3] = {120, 120};
  build_export_layer_table();
  std::vector<std::string> names;
  for (const ExportLayerRecord& r : export_layer_table) {
    EXPECT_EQ(r.cad_layer_name, std::to_string(r.cam_layer));
    names.push_back(r.cad_layer_name);
  }
  // Records keep the order in which the ranges first reach them: 52 and 53 fold to the known 2 and
  // 3, 0 becomes 49 and 120 becomes 20.
  EXPECT_EQ(names, (std::vector<std::string>{"2", "3", "49", "20"}));

  jobplan_reset();
  settings.use_jobplan_layers = 1;
  // With the job plan's own layers in use the call returns at once, and the table stays empty
  // after the reset.
  build_export_layer_table();
  EXPECT_TRUE(export_layer_table.empty());
}

} // namespace
} // namespace translator
