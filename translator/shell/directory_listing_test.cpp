#include "translator/shell/directory_listing.h"

#include <gtest/gtest.h>

#include <string>

#include "translator/shell/main_screen.h"
#include "translator/shell/prompt_test_support.h"
#include "translator/shell/shell_state.h"

namespace translator {
namespace {

using namespace translator::testing;

class DirectoryListing : public ShellScreenTest {
protected:
  void SetUp() override {
    ShellScreenTest::SetUp();
    shell = ShellState{};
    shell.shape_dir = "C:\\SHAPES\\";
    shell.shape_name = "PART7";
    fm.put_file("SHAPES/A.SH2", "a");
    fm.put_file("SHAPES/B.SH3", "b");
  }
};

TEST_F(DirectoryListing, TheChosenFileBecomesTheShapeDirectoryAndName) {
  // Enter in the field opens the list of the shape directory; Enter on B.SH3 chooses it.
  fm.type("\r" + key_bytes_down + "\r");
  directory_listing();
  EXPECT_EQ(shell.shape_dir, "C:\\SHAPES\\");
  EXPECT_EQ(shell.shape_name, "B.SH3");
  // The main screen is drawn again on a cleared screen.
  EXPECT_NE(fm.row(10).find(product_banner), std::string::npos);
  EXPECT_EQ(fm.row(2), std::string(80, ' '));
  EXPECT_EQ(fm.row(24), std::string(80, ' '));
  EXPECT_EQ(fm.row(3), std::string(80, ' '));
  EXPECT_EQ(fm.attr(3, 0), highlight_attr);
}

TEST_F(DirectoryListing, ShowsMessage28AndEscKeepsTheDirectoryOnly) {
  try {
    fm.type("\r");
    directory_listing();
  } catch (const plat::testing::InputEnded&) {
  }
  EXPECT_EQ(row_at_key(2), "List directory:    C:\\SHAPES\\*.*");
  EXPECT_NE(row_at_key(6).find("A        SH2"), std::string::npos) << row_at_key(6);

  fm.type("\x1b\x1b"); // Esc in the list, Esc in the field
  directory_listing();
  EXPECT_EQ(shell.shape_dir, "C:\\SHAPES\\");
  EXPECT_EQ(shell.shape_name, "");
}

} // namespace
} // namespace translator
