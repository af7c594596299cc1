// Test support for shape files and the hole rules: an empty store, a job plan with a drill, a
// spot drill and an end mill, a To CAD job plan file on drive C:, and a walk over the records
// of a written file.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/dos_file.h"
#include "translator/geometry/element.h"
#include "translator/formats/shape_file_writer.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/store_fixture_test.h"
#include "translator/geometry/view_table.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_fixture_test.h"
#include "translator/core/conversion_settings.h"

namespace translator::testing {

// Tool-layer entries of the fixture's job plan (layer base 4).
constexpr int entry_settings = 0; // layer entry, CAM layer 53 (file layer 49)
constexpr int entry_profile = 1;  // layer entry, CAM layer 5 (file layer 1)
constexpr int entry_drill = 2;    // tool entry, CAM layer 1, operation 2, radius 2.5
constexpr int entry_spot = 3;     // tool entry, CAM layer 2, operation 1, radius 3
constexpr int entry_mill = 4;     // tool entry, CAM layer 3, operation 5, radius 5

class ShapeTest : public StoreTest {
protected:
  void SetUp() override {
    StoreTest::SetUp();
    jobplan_reset();
    init_view_table();
    drawing_extents = {-5.0, -4.0, 105.0, 54.0, -10.0, 2.0};
    cam_layer_base = 4;
    jobplan_hole_mode = 1;
    layer_entry_count = 2;
    tool_entry_count = 3;
    set_entry(entry_settings, layer(53));
    set_entry(entry_profile, layer(5));
    set_entry(entry_drill, tool(1, 2, 2.5));
    set_entry(entry_spot, tool(2, 1, 3.0));
    tool_layer_table[entry_spot].tip_factor = 0.5;
    set_entry(entry_mill, tool(3, 5, 5.0));
    Plan plan;
    plan.tools[0].cam_layer = 1;
    fm.put_file("MILL.JSF", plan.text(true));
  }

  std::string jobplan_name = "MILL.JSF"; // what the written header names

  static ToolLayerEntry layer(int cam_layer) {
    ToolLayerEntry e;
    e.cam_layer = static_cast<int16_t>(cam_layer);
    return e;
  }
  static ToolLayerEntry tool(int cam_layer, int operation, double radius) {
    ToolLayerEntry e;
    e.cam_layer = static_cast<int16_t>(cam_layer);
    e.operation = static_cast<int16_t>(operation);
    e.tool_radius = radius;
    return e;
  }
  static void set_entry(int index, const ToolLayerEntry& e) { tool_layer_table[static_cast<size_t>(index)] = e; }

  /// A new element of the kind on a tool-layer entry, made as the neutral-format reader makes
  /// them (own_depth set).
  Element& add_on(int kind, int entry) {
    Element& e = add(kind);
    set_layer_index(e, entry);
    set_flag(e, flag_own_depth, true);
    return e;
  }
  /// A full circle about c with radius r, starting and ending at angle 0.
  Element& add_circle(const Point3& c, double r, int entry) {
    Element& e = add_on(kind_circle, entry);
    set_center_point(e, c);
    set_start_point(e, {c.x + r, c.y, c.z});
    set_end_point(e, {c.x + r, c.y, c.z});
    set_radius(e, r);
    set_direction(e, 1);
    return e;
  }
  /// The file write_shape_file makes of the store, in the variant the settings select.
  std::string written(bool three_d) {
    settings.use_3d_shape = three_d ? 1 : 0;
    settings.tool_slot_count = tool_slot_count_for(settings.use_3d_shape);
    int handle = -1;
    EXPECT_EQ(plat::file_create("C:\\OUT.SHP", handle), plat::dos_ok);
    EXPECT_TRUE(write_shape_file(handle, jobplan_name));
    plat::file_close(handle);
    return fm.get_file("OUT.SHP");
  }
  /// Elements on an entry: a line from a to b, a polyline from the origin through vertices
  /// (i, i * i, 0.5), a spline through (i, 2i, 0 or i).
  Element& line_on(int entry, const Point3& a, const Point3& b) {
    Element& e = add_on(kind_line, entry);
    set_start_point(e, a);
    set_end_point(e, b);
    return e;
  }
  Element& polyline_on(int entry, int vertices) {
    Element& e = add_on(kind_polyline, entry);
    set_start_point(e, {0, 0, 0});
    for (int i = 1; i <= vertices; ++i) element_append_node(e, {double(i), double(i * i), 0.5});
    set_end_point(e, {double(vertices), double(vertices * vertices), 0.5});
    set_vertex_count(e, static_cast<uint16_t>(vertices));
    return e;
  }
  Element& spline_on(int entry, int points, bool three_dimensional) {
    Element& e = add_on(kind_spline, entry);
    for (int i = 0; i < points; ++i) element_append_node(e, {double(i), 2.0 * i, three_dimensional ? i : 0.0});
    set_spline_word(e, static_cast<uint16_t>((points << 4) | (three_dimensional ? spline_3d_bit : 0)));
    return e;
  }
};

/// One record of a shape file as found by walking it.
struct FileRecord {
  uint8_t tag = 0;
  size_t offset = 0; // of the record's first byte after the tag
  size_t size = 0;   // record and node bytes
};

/// The records after the header up to and including the end tag (or the first tag without a
/// size); stops at the file's end.
inline std::vector<FileRecord> walk_records(const std::string& file) {
  std::vector<FileRecord> out;
  size_t pos = 1024;
  auto u16 = [&](size_t at) { return static_cast<unsigned>(static_cast<uint8_t>(file[at]) | (static_cast<uint8_t>(file[at + 1]) << 8)); };
  while (pos < file.size()) {
    FileRecord r;
    r.tag = static_cast<uint8_t>(file[pos]);
    r.offset = pos + 1;
    if (r.tag == 103) r.size = 173;
    else if (r.tag == 102) r.size = 1536;
    else if (r.tag == 40) r.size = 15;
    else if (record_size(r.tag) > 0) {
      r.size = static_cast<size_t>(record_size(r.tag));
      if (r.tag == kind_polyline) {
        const unsigned count = u16(r.offset + 92);
        r.size += (count & 0x7FFF) * ((count & 0x8000) ? 48u : 24u);
      } else if (has_node_list(r.tag)) {
        r.size += ((u16(r.offset + 124) >> 4) & 0xFF) * 24u;
      }
    }
    out.push_back(r);
    if (r.size == 0) break;
    pos = r.offset + r.size;
  }
  return out;
}

inline std::vector<uint8_t> tags_of(const std::vector<FileRecord>& records) {
  std::vector<uint8_t> tags;
  for (const FileRecord& r : records) tags.push_back(r.tag);
  return tags;
}

} // namespace translator::testing
