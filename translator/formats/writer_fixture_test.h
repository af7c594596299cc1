// Test support for the neutral-format writer: an empty store, the job plan's export tables
// with one CAD layer "PROFILE" (CAM layer 5), and an output that only gathers its lines.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "translator/formats/kaldex_format.h"
#include "translator/formats/kaldex_writer.h"
#include "translator/geometry/store_fixture_test.h"
#include "translator/core/jobplan.h"

namespace translator::testing {

constexpr int profile_layer = 5;

/// The point at `degrees` on the circle of radius r around c (at the centre's z).
inline Point3 on_circle(const Point3& c, double r, double degrees) {
  const double a = degrees / 57.29577951308232;
  return {c.x + r * std::cos(a), c.y + r * std::sin(a), c.z};
}

class WriterTest : public StoreTest {
protected:
  CadOutput out;
  NeutralWriterState state;

  void SetUp() override {
    StoreTest::SetUp();
    jobplan_hole_mode = 0;
    export_layer_table.push_back({profile_layer, "profile"});
    cad_output_init(out, 6);
  }
  void TearDown() override {
    jobplan_hole_mode = 0;
    StoreTest::TearDown();
  }

  /// A record of the kind on the PROFILE layer, in no table (released by the store's reset).
  static Element& element(int kind) {
    Element* e = element_allocate(kind);
    EXPECT_NE(e, nullptr);
    set_layer_word(*e, profile_layer);
    return *e;
  }
  /// The lines of one element written with a fresh state of that dimension.
  std::string lines_of(const Element& e, int dimension) {
    out.pending.clear();
    state = NeutralWriterState{};
    state.dimension = static_cast<int16_t>(dimension);
    write_element(e, out, state);
    return out.pending;
  }
};

} // namespace translator::testing
