// Test support for the element store: a fake machine with its drives, a recording reporter that
// stops the code under test at its first message (as a user who never answers would), and an
// empty store with the plane table made from default settings.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/heap_budget.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/collecting_reporter.h"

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
  CollectingReporter reporter;
  uint32_t held_back = 0;  // budget taken by leave_free

  void SetUp() override {
    settings = ConversionSettings{};
    reporter.stop_at_message = true;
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
  /// The last message shown, "" when none was.
  std::string message_at_key() const { return reporter.last_message(); }
};

} // namespace translator::testing
