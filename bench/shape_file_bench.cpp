// The write stage of a From CAD run: a store of 10000 elements (lines, arcs, drilled points,
// circles, polylines, splines) written as a 2-D and as a 3-D shape file to a file on drive C:
// of a fake machine (a temporary host folder).
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/dos_file.h"
#include "platform/testing/fake_machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_writer.h"
#include "translator/geometry/view_table.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/core/jobplan.h"
#include "translator/core/conversion_settings.h"
#include "translator/convert/conversion.h"

namespace {

using namespace translator;

constexpr int drawing_size = 10000;

// The entry is reset first, so fields not set here hold their defaults whatever an earlier run
// left in the slot.
void set_tool(int index, int cam_layer, int operation, double radius) {
  ToolLayerEntry& e = tool_layer_table[static_cast<size_t>(index)];
  e = ToolLayerEntry{};
  e.cam_layer = static_cast<int16_t>(cam_layer);
  e.operation = static_cast<int16_t>(operation);
  e.tool_radius = radius;
}

// A drawing of 10000 elements: 40 % lines, 20 % arcs, 10 % each drilled points, circles (half
// of them of the drill's size), polylines of 8 vertices and splines of 10 points.
void make_drawing(bool three_d) {
  // The settings come first because the slot count is worked out from use_3d_shape.
  settings = ConversionSettings{};
  settings.use_3d_shape = three_d ? 1 : 0;
  settings.tool_slot_count = tool_slot_count_for(settings.use_3d_shape);
  release_conversion();
  init_view_table();
  init_pattern_table();
  init_plane_table();
  // Leaves a margin around the grid, whose origins run from 0 to 990 in both x and y.
  drawing_extents = {-10, -10, 1010, 1010, -20, 5};
  cam_layer_base = 4;
  jobplan_hole_mode = 1;
  // These counts must agree with the calls below: slot 0 is the one layer entry, marked by
  // layer_entry_in_use in its radius field, and slots 1 and 2 are the two tools.
  layer_entry_count = 1;
  tool_entry_count = 2;
  set_tool(0, 5, -1, layer_entry_in_use);
  set_tool(1, 1, 2, 2.5);
  set_tool(2, 3, 5, 5.0);
  for (int i = 0; i < drawing_size; ++i) {
    const double x = (i % 100) * 10.0;
    const double y = (i / 100) * 10.0;
    const int slot = i % 10;
    int kind = kind_line;
    if (slot >= 4 && slot < 6) kind = kind_arc;
    else if (slot == 6) kind = kind_point;
    else if (slot == 7) kind = kind_circle;
    else if (slot == 8) kind = kind_polyline;
    else if (slot == 9) kind = kind_spline;
    // Passing the current element_count as the position appends the element; the returned index
    // then finds it in the table.
    Element& e = *element_table[static_cast<size_t>(element_create(element_count, kind))];
    set_flag(e, flag_own_depth, true);
    // Slot 0 opens a run of four lines and slots 1 to 3 carry the flag; the other kinds stay
    // single.
    set_flag(e, flag_chained, slot > 0 && slot < 4);
    // Points and circles go to entry 1, the drill of radius 2.5. The rest alternate between
    // entries 0 and 2 by even and odd slot.
    set_layer_index(e, kind == kind_point || kind == kind_circle ? 1 : (slot % 2 == 0 ? 0 : 2));
    set_top_or_depth(e, 0.0f);
    set_elem_clear(e, 5.0f);
    // Defaults for every kind; the branches below overwrite some of them and so must come after.
    set_start_point(e, {x, y, -2});
    set_end_point(e, {x + 5, y + 3, -2});
    if (kind == kind_arc || kind == kind_circle) {
      // Element 7 gets the drill's radius of 2.5, element 17 gets 4.0, and so on in turn.
      const double r = kind == kind_circle && i % 20 == 7 ? 2.5 : 4.0;
      set_center_point(e, {x, y, -2});
      set_start_point(e, {x + r, y, -2});
      // A circle ends where it starts; an arc ends a quarter turn on, at (x, y + r).
      set_end_point(e, kind == kind_circle ? Point3{x + r, y, -2} : Point3{x, y + r, -2});
      set_radius(e, r);
      set_direction(e, 1);
    } else if (kind == kind_point) {
      set_end_point(e, {x, y, 0});
      set_top_or_depth(e, 8.0f);
      set_flag(e, flag_is_hole, true);
    } else if (kind == kind_polyline) {
      for (int v = 1; v <= 8; ++v) element_append_node(e, {x + v, y + std::sin(v), -2});
      // Has to match the eight nodes just appended; the end point repeats the last of them.
      set_vertex_count(e, 8);
      set_end_point(e, {x + 8, y + std::sin(8), -2});
    } else if (kind == kind_spline) {
      for (int v = 0; v < 10; ++v) element_append_node(e, {x + v * 0.5, y + std::cos(v), -2});
      // The node count, 10, sits above the low four bits, giving 160.
      set_spline_word(e, static_cast<uint16_t>(10 << 4));
    }
  }
}

void write_stage(benchmark::State& state, bool three_d) {
  plat::testing::FakeMachine fm;
  make_drawing(three_d);
  size_t bytes = 0;
  for (auto _ : state) {
    int handle = -1;
    // If the file cannot be created, the writer is not called with the handle of -1.
    if (plat::file_create("C:\\PART.SHP", handle) != plat::dos_ok || !write_shape_file(handle, "MILL.JSF")) {
      state.SkipWithError("the shape file could not be written");
      break;
    }
    long size = 0;
    // Seeking to the end yields the file length, which is kept for the counters after the loop.
    plat::file_seek(handle, 0, plat::SeekFrom::end, size);
    plat::file_close(handle);
    bytes = static_cast<size_t>(size);
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
  state.SetItemsProcessed(state.iterations() * drawing_size);
  state.counters["file_bytes"] = static_cast<double>(bytes);
  release_conversion();
}

void BM_WriteShapeFile2D(benchmark::State& state) { write_stage(state, false); }
void BM_WriteShapeFile3D(benchmark::State& state) { write_stage(state, true); }

BENCHMARK(BM_WriteShapeFile2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteShapeFile3D)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
