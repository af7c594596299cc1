// The two settings forms and the Settings menu's Read and Save, reached from the main menu as a
// user reaches them.
#include "translator/shell/settings_editor.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/shell/interactive_fixture_test.h"
#include "translator/shell/menu_tables.h"

namespace translator {
namespace {

using plat::testing::InputEnded;

constexpr const char* up = "\x1b[A";
constexpr const char* down = "\x1b[B";

class SettingsForms : public Interactive {
protected:
  void keys(const std::string& typed) {
    fm.m.keys.input_ended = false;
    fm.type(typed);
    EXPECT_THROW(run_menu(main_menu), InputEnded) << typed;
  }
};

TEST_F(SettingsForms, TheMiscellaneousFormShowsEveryFieldWithItsValue) {
  start();
  keys("scm");
  const char* rows[25] = {};
  rows[0] = "                          Edit Miscellaneous Settings";
  rows[2] = "                        Press <ESC> when ready to leave";
  rows[4] = "Use CAM Layer definition in Job Plan (Y/N): Yes";
  rows[5] = "Enter Layer number(s) to be translated ('*' for all): *";
  rows[7] = "Use 3-D machining file (.sh3) (Y/N): No";
  rows[8] = "Sort input geometry (Y/N): Yes";
  rows[10] = "Enter connection tolerance: 0.001";
  rows[11] = "Enter maximum mesh line connection distance: 0";
  rows[13] = "Enter maximum number of elements to be translated: 2000";
  rows[14] = "Enter maximum number of reference planes: 250";
  rows[16] = "Enter decimal places for KALDEX Standard output (6 - 14): 6";
  rows[18] = "Enable KALDEX Chaining? (Y/N): No";
  rows[19] = "Enter From_CAD chain file name (Default: frkaldex): frkaldex";
  rows[20] = "Enter To_CAD chain file name (Default: tokaldex): tokaldex";
  for (int r = 0; r < 25; ++r) EXPECT_EQ(row_at_key(r), rows[r] ? rows[r] : "") << "row " << r;
  EXPECT_TRUE(highlighted(0, 0) && highlighted(0, 79) && highlighted(2, 24));
  EXPECT_FALSE(highlighted(2, 0));
  EXPECT_EQ(fm.attr(4, 44), normal_attr);
  // The first field is being edited: the cursor is on its value.
  EXPECT_EQ(fm.m.screen.cursor_row, 4);
  EXPECT_EQ(fm.m.screen.cursor_col, 44);
}

TEST_F(SettingsForms, EachFieldIsStoredWhenItsLineIsLeft) {
  start();
  settings.use_jobplan_layers = 0;
  settings.connect_tolerance = 0.0012345678;
  // Field by field: keep No, three layer ranges, 3-D on, no sorting, the tolerance as shown,
  // a mesh distance, "abc" elements, "?" planes, 20 decimals, chaining on, an emptied From
  // name, a name with a blank; then field 0 again (wrap-around) and Esc.
  keys(std::string("scm") + "\r" + "2,5-9,12 3\r" + "y\r" + "n\r" + down + "0.5\r" + "abc\r" + "?\r" + "20\r" +
       "Y\r" + "\x18\r" + "my chain\r" + "\x1b");
  EXPECT_EQ(settings.use_jobplan_layers, 0);
  ASSERT_EQ(settings.layer_range_count, 3);
  EXPECT_EQ(settings.layer_ranges[0].low, 2);
  EXPECT_EQ(settings.layer_ranges[0].high, 2);
  EXPECT_EQ(settings.layer_ranges[1].low, 5);
  EXPECT_EQ(settings.layer_ranges[1].high, 9);
  EXPECT_EQ(settings.layer_ranges[2].low, 12);
  EXPECT_EQ(settings.layer_ranges[2].high, 12);
  EXPECT_EQ(settings.use_3d_shape, 1);
  EXPECT_EQ(settings.no_sort, 1);
  EXPECT_DOUBLE_EQ(settings.connect_tolerance, 0.00123457);
  EXPECT_DOUBLE_EQ(settings.mesh_connect_dist, 0.5);
  EXPECT_EQ(settings.max_elements, 2000);
  EXPECT_EQ(settings.max_ref_planes, 10000);
  EXPECT_EQ(settings.kaldex_decimals, 14);
  EXPECT_EQ(settings.kaldex_chaining, 1);
  EXPECT_STREQ(settings.from_chain_name, "frkaldex");
  EXPECT_STREQ(settings.to_chain_name, "mychain");
  EXPECT_EQ(settings.tool_slot_count, 100);
  // Back in the Conversion menu, the form cleared.
  EXPECT_EQ(row_at_key(1), "Misc_options        Hole_options        Quit");
  EXPECT_EQ(row_at_key(5), "");

  // Esc drops what was typed in the current field; 2-D makes 50 tool slots.
  keys(std::string("scm") + down + down + "n\r" + "5\x1b");
  EXPECT_EQ(settings.use_3d_shape, 0);
  EXPECT_DOUBLE_EQ(settings.connect_tolerance, 0.00123457);
  EXPECT_EQ(settings.tool_slot_count, 50);
}

TEST_F(SettingsForms, TheLayerListIsPassedWhileTheJobPlanDecidesTheLayers) {
  start();
  ASSERT_EQ(settings.use_jobplan_layers, 1);
  // Down from field 0 skips the layer list to the 3-D field; Up from there skips it back to
  // field 0; Up from field 0 wraps to the To_CAD chain name.
  keys(std::string("scm") + down + "y" + up + up + "last\r" + "n\r" + "7\r" + "\x1b");
  EXPECT_EQ(settings.use_3d_shape, 1);
  EXPECT_STREQ(settings.to_chain_name, "last");
  EXPECT_EQ(settings.use_jobplan_layers, 0);
  ASSERT_EQ(settings.layer_range_count, 1) << "with field 0 answered No the list is edited";
  EXPECT_EQ(settings.layer_ranges[0].low, 7);

  // F1 and PgDn restart the editor on the same field, with what was typed so far.
  keys(std::string("scm") + "\x1bOP" + "y" + "\x1b[6~" + "\r" + "\x1b");
  EXPECT_EQ(settings.use_jobplan_layers, 1);
}

TEST_F(SettingsForms, AValueLongerThanItsFieldIsKeptWhenTheFieldIsPassed) {
  start();
  settings.use_jobplan_layers = 0;
  settings.layer_range_count = 5;
  settings.layer_ranges[0] = {100, 199};
  settings.layer_ranges[1] = {200, 299};
  settings.layer_ranges[2] = {300, 399};
  settings.layer_ranges[3] = {400, 499};
  settings.layer_ranges[4] = {500, 500};
  settings.peck_ratio = 0.000123457; // 11 characters behind a prompt that leaves 10
  keys(std::string("scm") + "\r");
  // The 31 characters do not fit behind the prompt: they scroll in a framed window.
  EXPECT_EQ(row_at_key(5), "Enter Layer number(s) to be translated ('*' for all):   100-199,200-299,300-399>");
  keys(std::string("scm") + "\r\r\x1b" + "h" + up + "\r\x1b");
  EXPECT_EQ(settings.layer_range_count, 5);
  EXPECT_EQ(settings.layer_ranges[3].high, 499);
  EXPECT_EQ(settings.layer_ranges[4].low, 500);
  EXPECT_DOUBLE_EQ(settings.peck_ratio, 0.000123457);
  // Typing replaces the value as in any field.
  keys(std::string("scm") + "\r" + "7,8\r\x1b");
  EXPECT_EQ(settings.layer_range_count, 2);
}

TEST_F(SettingsForms, TheHoleFormStoresItsValues) {
  start();
  keys("sch");
  EXPECT_EQ(row_at_key(0), "                              Edit Hole Settings");
  EXPECT_EQ(row_at_key(4), "Enter Z_Clear value for ALL elements ('?' if N/A): 5");
  EXPECT_EQ(row_at_key(14), "Depth_hole option, Press [T]ip or [F]ull: Tip");
  EXPECT_EQ(row_at_key(16), "Enter Depth to DIA. ratio to set Peck_Drill operation ('?' if N/A): 4");

  keys(std::string("sch") + "?\r" + "-2.5\r" + "\r" + "\x18\r" + "3\r" + "f\r" + "?\r" + "\x1b");
  EXPECT_DOUBLE_EQ(settings.z_clear, 1.0e6);
  EXPECT_DOUBLE_EQ(settings.profile_z_offset, -2.5);
  EXPECT_DOUBLE_EQ(settings.prof_top, 0);
  EXPECT_DOUBLE_EQ(settings.hole_z_offset, 0);
  EXPECT_DOUBLE_EQ(settings.depth_hole, 3);
  EXPECT_EQ(settings.depth_hole_full, 1);
  EXPECT_DOUBLE_EQ(settings.peck_ratio, 1.0e6);

  keys(std::string("sch") + up + up + "t\r" + "\x1b");
  EXPECT_EQ(settings.depth_hole_full, 0);
}

TEST_F(SettingsForms, SaveAndReadNameTheSettingsFile) {
  start();
  settings.kaldex_decimals = 9;
  // DSKALDEX.csu is the default settings file: replacing it is asked for; N asks for the name
  // again, a new name is saved without a question.
  keys("ss\rn");
  EXPECT_EQ(row_at_key(2).substr(0, 26), "Enter Settings file name: ");
  EXPECT_EQ(fm.get_file("dsKALDEX.csu"), example_file("plate2d.csu"));
  keys("ss\ry");
  EXPECT_NE(fm.get_file("dsKALDEX.csu"), example_file("plate2d.csu"));
  keys("ssmill\r");
  EXPECT_EQ(fm.get_file("mill.CSU"), fm.get_file("dsKALDEX.csu"));
  // Esc at the question saves nothing and returns to the Settings menu.
  settings.kaldex_decimals = 7;
  keys("ssmill\r\x1b");
  EXPECT_EQ(fm.get_file("mill.CSU"), fm.get_file("dsKALDEX.csu"));
  EXPECT_EQ(row_at_key(1), "Conversion          Read                Save                Quit");

  // Read restores every default first, then takes the file's values.
  settings = ConversionSettings{};
  settings.use_3d_shape = 1;
  keys("srmill\r");
  EXPECT_EQ(settings.kaldex_decimals, 9);
  EXPECT_EQ(settings.use_3d_shape, 0);
  EXPECT_EQ(settings.use_jobplan_layers, 1);
  // A file that is not there is reported and asked for again.
  keys("srnone\r");
  EXPECT_EQ(row_at_key(3).substr(0, 36), "Settings file: C:\\none.CSU not found");
  EXPECT_EQ(row_at_key(3).substr(60), "press any key");
}

} // namespace
} // namespace translator
