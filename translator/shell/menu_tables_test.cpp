// The menu engine on the translator's own menu tables: the bar, its keys, submenus, the hidden
// keys and the mouse.
#include "translator/shell/ui/menu.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/shell/interactive_fixture_test.h"
#include "translator/shell/menu_tables.h"
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"
#include "translator/shell/program_run.h"

namespace translator {
namespace {

using plat::testing::InputEnded;

constexpr const char* left = "\x1b[D";
constexpr const char* right = "\x1b[C";
constexpr const char* shift_f10 = "\x1b[21;2~";
constexpr const char* alt_d = "\x1b" "d";

const std::string main_bar =
    "From_CAD         To_CAD         Settings         Dir_List         Leave";
const std::string settings_bar = "Conversion          Read                Save                Quit";
const std::string conversion_bar = "Misc_options        Hole_options        Quit";

// Runs the main menu on the keys until they run out.
class Menus : public Interactive {
protected:
  void keys(const std::string& typed) {
    fm.m.keys.input_ended = false;
    fm.type(typed);
    EXPECT_THROW(run_menu(main_menu), InputEnded) << typed;
  }
};

TEST_F(Menus, KeysMoveTheHighlightOpenAndLeaveSubmenus) {
  start();
  const struct {
    std::string typed;
    const std::string& bar;
    const char* item;  // highlighted on row 1
    const char* help;  // on row 0
  } cases[] = {
      {"", main_bar, "From_CAD", "From CAD - translation from a CAD file"},
      {left, main_bar, "Leave", "Leave - Return to system menu"},
      {std::string(left) + right, main_bar, "From_CAD", "From CAD - translation from a CAD file"},
      {std::string(right) + right, main_bar, "Settings", "Settings - change settings"},
      {std::string(right) + right + right + right + right, main_bar, "From_CAD", "From CAD - translation from a CAD file"},
      {"\x1b", main_bar, "Leave", "Leave - Return to system menu"},
      {"\x1b\x1b", main_bar, "Leave", "Leave - Return to system menu"},
      {"s", settings_bar, "Conversion", "Conversion - edit conversion settings"},
      {"S", settings_bar, "Conversion", "Conversion - edit conversion settings"},
      {std::string("s") + left, settings_bar, "Quit", "Quit - return to main menu"},
      {"sc", conversion_bar, "Misc_options", "Miscellaneous options - edit misc. conversion settings"},
      {std::string("sc") + left, conversion_bar, "Quit", "Quit - return to conversion menu"},
      {std::string("sc") + right, conversion_bar, "Hole_options", "Hole options - edit point and hole conversion settings"},
      // Quit and Esc leave a submenu; the parent shows its first item, whatever was highlighted.
      {std::string("s") + right + "cq", settings_bar, "Conversion", "Conversion - edit conversion settings"},
      {std::string("s") + right + "c\x1b", settings_bar, "Conversion", "Conversion - edit conversion settings"},
      {std::string(right) + "s\x1b", main_bar, "From_CAD", "From CAD - translation from a CAD file"},
      {"sq", main_bar, "From_CAD", "From CAD - translation from a CAD file"},
      {"x\x07" "9", main_bar, "From_CAD", "From CAD - translation from a CAD file"}, // no such hot keys
  };
  for (const auto& c : cases) {
    keys(c.typed);
    EXPECT_EQ(row_at_key(1), c.bar) << c.typed;
    EXPECT_EQ(row_at_key(0), c.help) << c.typed;
    EXPECT_TRUE(highlighted(0, 79)) << "the help row is a highlighted bar";
    EXPECT_TRUE(highlighted(3, 0)) << "the message row is a highlighted bar";
    const size_t first = c.bar.find(c.item);
    const size_t length = std::string(c.item).size();
    for (size_t col = 0; col < 80; ++col)
      EXPECT_EQ(highlighted(1, static_cast<int>(col)), col >= first && col < first + length) << c.typed << " column " << col;
  }
}

TEST_F(Menus, AHotKeyChoosesItsItemAtOnce) {
  start();
  // "s" in the Settings menu is Save, whose prompt asks for the file at once.
  keys("ss");
  EXPECT_EQ(row_at_key(2).substr(0, 26), "Enter Settings file name: ");
  EXPECT_EQ(row_at_key(1), "");
  // "d" lists the remembered shape directory.
  keys("d");
  EXPECT_EQ(row_at_key(2).substr(0, std::string(message(msg_list_directory)).size()), message(msg_list_directory));
  EXPECT_NE(row_at_key(2).find("C:\\SHAPES\\"), std::string::npos);
  // "t" starts To CAD.
  keys("t");
  EXPECT_EQ(row_at_key(0), std::string(36, ' ') + "To_CAD");
  EXPECT_EQ(row_at_key(2).substr(0, 24), "Enter source Shape file:");
}

TEST_F(Menus, AltDAndShiftF10WriteTheirLineOnRowThree) {
  start();
  keys(alt_d);
  EXPECT_EQ(row_at_key(3), "     debugs ON");
  EXPECT_TRUE(debug_trace);
  keys(alt_d);
  EXPECT_EQ(row_at_key(3), "     debugs OFF");
  EXPECT_FALSE(debug_trace);
  keys(alt_d);
  EXPECT_EQ(row_at_key(3), "     debugs ON") << "the shorter text leaves nothing of the longer one";
  EXPECT_TRUE(highlighted(3, 79));

  keys(shift_f10);
  EXPECT_EQ(row_at_key(3), "     KALDEX Cartovalinkage V5.2 MS-DOS 3/20/89");
  EXPECT_EQ(row_at_key(0), "From CAD - translation from a CAD file") << "the highlight stays";
}

TEST_F(Menus, TheMouseHighlightsTheItemUnderItAndAClickChoosesIt) {
  start(true);
  keys(mouse_motion(1, 20));
  EXPECT_TRUE(motion_at_key) << "every motion is reported while the bar waits";
  EXPECT_EQ(row_at_key(0), "To CAD - translation to a CAD file");
  EXPECT_TRUE(highlighted(1, 17));
  EXPECT_FALSE(highlighted(1, 0));
  // Between two items, and on another row, the highlight stays where it is.
  keys(mouse_motion(1, 20) + mouse_motion(1, 26) + mouse_motion(7, 50));
  EXPECT_EQ(row_at_key(0), "To CAD - translation to a CAD file");
  // A click anywhere chooses the highlighted item: To CAD asks for its source.
  keys(mouse_motion(1, 20) + mouse_motion(12, 50) + mouse_press(12, 50) + mouse_release(12, 50));
  EXPECT_EQ(row_at_key(0), std::string(36, ' ') + "To_CAD");
  EXPECT_EQ(row_at_key(2).substr(0, 24), "Enter source Shape file:");
  EXPECT_FALSE(motion_at_key) << "the bar hands the motion reports back as it found them";

  // A key typed while the button is held: the click chooses From CAD, the key goes to its
  // prompt, and nothing more is taken without a key.
  keys(mouse_press(1, 2) + "x" + mouse_release(1, 2));
  EXPECT_EQ(row_at_key(2).substr(0, 23), "Enter KALDEX file name:");
  EXPECT_NE(row_at_key(2).find("C:\\DRAW\\x"), std::string::npos) << row_at_key(2);
  EXPECT_FALSE(fm.has_file("SHAPES/plate.sh2"));
}

TEST_F(Menus, LeaveSavesThePathFilesAndEndsWithZero) {
  start();
  fm.type("\x1b\x1b\r");
  EXPECT_EXIT(run_program({}), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(fm.get_file("defpath.su"), "C:\\SHAPES\\plate\r\n");
  EXPECT_EQ(fm.get_file("defsmf.su"), "\r\n");
  EXPECT_EQ(fm.get_file("deffont.su"), "\r\n");
  EXPECT_EQ(fm.get_file("campath.su"), "C:\\DRAW\\plate.cam\r\n");
}

} // namespace
} // namespace translator
