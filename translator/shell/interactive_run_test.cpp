// Conversions started from the main menu as a user starts them: the prompts and questions, the
// files left behind, the chain request, and the main screen after each run.
#include <gtest/gtest.h>

#include <string>

#include "translator/core/conversion_settings.h"
#include "translator/shell/interactive_fixture_test.h"
#include "translator/shell/main_screen.h"
#include "translator/shell/menu_tables.h"

namespace translator {
namespace {

using plat::testing::InputEnded;

const std::string main_bar = "From_CAD         To_CAD         Settings         Dir_List         Leave";

class InteractiveRun : public Interactive {
protected:
  void keys(const std::string& typed) {
    fm.m.keys.input_ended = false;
    fm.type(typed);
    EXPECT_THROW(run_menu(main_menu), InputEnded) << typed;
  }
  // After a run: the main menu over the main screen, the run's item still highlighted.
  void expect_main_screen(const char* help) {
    EXPECT_EQ(row_at_key(0), help);
    EXPECT_EQ(row_at_key(1), main_bar);
    EXPECT_NE(row_at_key(10).find(product_banner), std::string::npos);
  }
};

TEST_F(InteractiveRun, BothConversionsFromTheMenu) {
  fm.put_file("SHAPES/plate.jsf", example_file("mill.jsf"));
  start();
  // F, the drawing's name typed after the proposed directory, Enter on the proposed shape file
  // and job plan.
  keys("fplate\r\r\r");
  const std::string shape = fm.get_file("SHAPES/plate.sh2");
  ASSERT_GT(shape.size(), 1070u);
  EXPECT_STREQ(shape.c_str() + 144, "plate.jsf");
  expect_main_screen("From CAD - translation from a CAD file");
  EXPECT_TRUE(highlighted(1, 0));

  // T, Enter on the proposed shape file, a new drawing name, Enter on the job plan.
  keys("t\rplateb\r\r");
  EXPECT_EQ(fm.get_file("DRAW/plateb.cam").substr(0, 11), "SCALE 1.0\r\n");
  expect_main_screen("To CAD - translation to a CAD file");
  EXPECT_TRUE(highlighted(1, 17));
  // Leave would save what the runs chose.
  EXPECT_EQ(shell.cad_name, "plateb.cam");
  EXPECT_EQ(shell.shape_name, "plate");
}

TEST_F(InteractiveRun, NoAtTheReplaceQuestionAsksForTheShapeFileAgain) {
  fm.put_file("SHAPES/plate.sh2", "old");
  start();
  keys("f\r\rn");
  EXPECT_EQ(row_at_key(0), std::string(35, ' ') + "From_CAD");
  EXPECT_EQ(row_at_key(1), "");
  EXPECT_EQ(row_at_key(2).substr(0, 29), "Enter destination Shape file:");
  EXPECT_EQ(row_at_key(7), "   KALDEX file name: plate.cam");
  EXPECT_EQ(row_at_key(10), "   Enter Destination Shape file name: ...");
  EXPECT_EQ(row_at_key(13), "   Enter Job plan file name: ...");
  EXPECT_EQ(fm.get_file("SHAPES/plate.sh2"), "old");
  // Esc at the question ends the run: back at the main menu, the file kept.
  keys("f\r\r\x1b");
  expect_main_screen("From CAD - translation from a CAD file");
  EXPECT_EQ(fm.get_file("SHAPES/plate.sh2"), "old");
}

TEST_F(InteractiveRun, TheChainFileIsWrittenOnlyForAChosenDrawing) {
  fm.put_file("frkaldex.bat", "rem the From CAD chain\r\n");
  start();
  settings.kaldex_chaining = 1;
  // Esc at the CAD prompt: nothing is handed on, the main menu comes back.
  keys("f\x1b");
  EXPECT_FALSE(fm.has_file("camchain.bat"));
  expect_main_screen("From CAD - translation from a CAD file");

  fm.m.keys.input_ended = false;
  fm.type("fpart7\r");
  EXPECT_EXIT(run_menu(main_menu), ::testing::ExitedWithCode(3), "");
  EXPECT_EQ(fm.get_file("camchain.bat"), "frkaldex.bat part7 C:\\DRAW\\part7.cam\r\n");
  EXPECT_EQ(fm.get_file("campath.su"), "C:\\DRAW\\plate.cam\r\n") << "saved before the prompt";
}

TEST_F(InteractiveRun, QuickStartChoosesFromCadWithoutAKey) {
  fm.put_file("part7.cam", example_file("plate.cam"));
  fm.put_file("SHAPES/part7.jsf", example_file("mill.jsf"));
  start();
  shell.quick_start = 2;
  shell.start_cad_name = "part7.dxf";
  keys("\r\r");
  EXPECT_GT(fm.get_file("SHAPES/part7.sh2").size(), 1070u);
  expect_main_screen("From CAD - translation from a CAD file");
  EXPECT_EQ(shell.quick_start, 0);
  // The next From CAD run asks for its drawing, proposing the one just converted.
  keys("f");
  EXPECT_EQ(row_at_key(2), "Enter KALDEX file name:    part7");
}

} // namespace
} // namespace translator
