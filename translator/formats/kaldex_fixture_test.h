// Test support for the neutral-format reader: an empty store with one layer entry that takes
// every CAD layer, and a read of a drawing given as text.
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "translator/geometry/element_store.h"
#include "translator/geometry/names.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/store_fixture_test.h"
#include "translator/core/jobplan.h"
#include "translator/formats/kaldex_reader.h"

namespace translator::testing {

/// A number as the reader holds it: in single precision.
inline double single(double v) { return static_cast<float>(v); }

class KaldexTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    fresh();
  }

  /// An empty store, plane and pattern tables, the job plan table with the catch-all layer
  /// entry "*" only, and default settings (with the given 3-D setting).
  void fresh(bool use_3d = false) {
    store_reset();
    init_pattern_table();
    settings = ConversionSettings{};
    settings.use_3d_shape = use_3d ? 1 : 0;
    init_plane_table();
    jobplan_reset();
    jobplan_hole_mode = 0;
    add_layer_entry("*");
  }

  static int add_layer_entry(const std::string& name) {
    ToolLayerEntry& e = tool_layer_table[static_cast<size_t>(layer_entry_count)];
    e = ToolLayerEntry{};
    e.cam_layer = static_cast<int16_t>(layer_entry_count + 1);
    e.cad_layer_name = name;
    return layer_entry_count++;
  }
  static int add_tool_entry(const std::string& name, int operation, double radius, int cam_layer) {
    const int index = layer_entry_count + tool_entry_count++;
    ToolLayerEntry& e = tool_layer_table[static_cast<size_t>(index)];
    e = ToolLayerEntry{};
    e.cam_layer = static_cast<int16_t>(cam_layer);
    e.operation = static_cast<int16_t>(operation);
    e.tool_radius = radius;
    e.cad_layer_name = name;
    return index;
  }

  /// Writes the drawing and reads it: the result of kaldex_read_drawing.
  DrawingRead read(const std::string& text) {
    fm.put_file("DRAWING.CAM", text);
    EXPECT_TRUE(kaldex_open_drawing("DRAWING.CAM"));
    const DrawingRead result = kaldex_read_drawing();
    EXPECT_TRUE(kaldex_close_drawing());
    return result;
  }

  static Element& at(int i) { return *element_table[static_cast<size_t>(i)]; }
  static std::vector<int> kinds() {
    std::vector<int> out;
    for (int i = 0; i < element_count; ++i) out.push_back(elem_kind(at(i)));
    return out;
  }
  static std::vector<Point3> nodes(const Element& e) {
    std::vector<Point3> out;
    for (int i = 0; i < node_count(e); ++i) out.push_back(node_point(e, i));
    return out;
  }
};

inline void expect_point(const Point3& got, const Point3& want, const char* what = "") {
  EXPECT_NEAR(got.x, want.x, 1e-9) << what;
  EXPECT_NEAR(got.y, want.y, 1e-9) << what;
  EXPECT_NEAR(got.z, want.z, 1e-9) << what;
}

inline bool finite_point(const Point3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

} // namespace translator::testing
