// The menu engine on a small table of its own: hot keys, actions, a submenu, Shift-F10, and the
// answers a program gives before a bar waits for input.
#include "translator/shell/ui/menu.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/shell/ui/screen.h"

namespace translator {
namespace {

using plat::testing::FakeMachine;
using plat::testing::InputEnded;

int first_runs = 0, second_runs = 0;
void first_action() { ++first_runs; }
void second_action() { ++second_runs; }

constexpr MenuItem sub_items[] = {
    {"Two", "Two - the second action", 0, nullptr, second_action},
    {"Back", "Back - leaves the submenu", 10, nullptr, nullptr},
    {"", "", 0, nullptr, nullptr},
};
const Menu sub_menu{1, sub_items};

constexpr MenuItem top_items[] = {
    {"One", "One - the first action", 0, nullptr, first_action},
    {"More", "More - a submenu", 10, &sub_menu, nullptr},
    {"Quit", "Quit - leaves", 20, nullptr, nullptr},
    {"", "", 0, nullptr, nullptr},
};
const Menu top_menu{0, top_items};

MenuAnswer next_answer;
int answers_asked = 0;
MenuAnswer scripted_answer() {
  ++answers_asked;
  const MenuAnswer answer = next_answer;
  next_answer = {};
  return answer;
}

class MenuEngine : public ::testing::Test {
protected:
  FakeMachine fm;
  void SetUp() override {
    normal_attr = default_normal_attr;
    highlight_attr = default_highlight_attr;
    first_runs = second_runs = answers_asked = 0;
    next_answer = {};
    current_item = 0;
    install_menu_program({"Kit test 1.0", scripted_answer});
  }
  void TearDown() override { install_menu_program({}); }
};

TEST_F(MenuEngine, HotKeysRunActionsAndOpenTheSubmenu) {
  // One, then More: Two, Back; Shift-F10; Quit leaves the menu.
  fm.type("omtb\x1b[21;2~q");
  run_menu(top_menu);
  EXPECT_EQ(first_runs, 1);
  EXPECT_EQ(second_runs, 1);
  EXPECT_EQ(fm.row(3).substr(0, 17), "     Kit test 1.0");
  EXPECT_EQ(answers_asked, 5) << "asked once for each bar drawn: main, main, sub, sub, main";
}

TEST_F(MenuEngine, TheProgramsAnswerComesBeforeAnyKey) {
  // Chosen at once: the action runs without a key, the next bar waits for one.
  next_answer = {MenuAnswerKind::choose, 0};
  fm.type("q");
  run_menu(top_menu);
  EXPECT_EQ(first_runs, 1);
  EXPECT_EQ(answers_asked, 2);

  // Shown and left: the item is highlighted with its help line, nothing runs, no key is read.
  next_answer = {MenuAnswerKind::show_and_leave, 1};
  fm.type("");
  run_menu(top_menu);
  EXPECT_EQ(first_runs, 1);
  EXPECT_EQ(fm.row(0).substr(0, 16), "More - a submenu");
  EXPECT_EQ(fm.attr(1, 10), highlight_attr);
  EXPECT_EQ(fm.attr(1, 0), normal_attr);
  EXPECT_THROW(run_menu(top_menu), InputEnded) << "without an answer the bar waits";
}

} // namespace
} // namespace translator
