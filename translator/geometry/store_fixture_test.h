// Test support for the element store: a fake machine whose key waits record the screen, and an
// empty store with the plane table made from default settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/heap_budget.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/shell/conversion_settings.h"
#include "translator/shell/screen.h"

namespace translator::testing {

/// prefix followed by the decimal number, e.g. "N12".
inline std::string numbered_name(const std::string& prefix, int number) {
  std::string name = prefix;
  name += std::to_string(number);
  return name;
}

class StoreTest : public ::testing::Test {
protected:
  plat::testing::FakeMachine fm;
  std::string row3_at_key; // row 3 when a key was wanted after the scripted ones
  uint32_t held_back = 0;  // budget taken by leave_free

  void SetUp() override {
    settings = ConversionSettings{};
    silent_bell = -1;
    debug_trace = false;
    fm.m.on_input_end = [this] {
      row3_at_key = fm.row(3);
      throw plat::testing::InputEnded{};
    };
    store_reset();
    init_pattern_table();
    init_plane_table();
  }
  void TearDown() override {
    store_reset();
    store_heap_give(held_back);
  }

  /// Takes budget away until only `bytes` are free; given back after the test.
  void leave_free(int32_t bytes) {
    const uint32_t take = static_cast<uint32_t>(store_free_memory() - bytes);
    ASSERT_TRUE(store_heap_take(take));
    held_back += take;
  }

  /// Appends an element of the kind and returns it.
  Element& add(int kind) {
    const int index = element_create(element_count, kind);
    EXPECT_GE(index, 0);
    return *element_table[static_cast<size_t>(index)];
  }
  /// A message as press_any_key shows it: the text, then "press any key" at column 60.
  static std::string with_key_prompt(const std::string& text) {
    return text + std::string(60 - text.size(), ' ') + "press any key";
  }
  /// Row 3 text without trailing blanks, as it stood when the key was wanted.
  std::string message_at_key() const {
    return row3_at_key.substr(0, row3_at_key.find_last_not_of(' ') + 1);
  }
};

} // namespace translator::testing
