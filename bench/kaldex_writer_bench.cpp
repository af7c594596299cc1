// The neutral-format writer of a To CAD run: a drawing of 10000 elements, as a shape file
// leaves it in read_table, written as a KALDEX file.
#include <benchmark/benchmark.h>

#include <cmath>

#include "platform/testing/fake_machine.h"
#include "translator/convert/conversion.h"
#include "translator/formats/kaldex_writer.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

// Includes the settings record, so 9999 drawn elements follow it.
constexpr int drawing_size = 10000;

// Layer words run from 1 to 7, the numbers fill_read_table enters in export_layer_table. Element
// 250 gets layer 6, top or depth 1 and the start point (62.5, 1.5, -1).
Element* make(int kind, int i) {
  Element* e = element_allocate(kind);
  set_layer_word(*e, static_cast<uint16_t>(1 + i % 7));
  set_top_or_depth(*e, static_cast<float>(i % 3));
  const double x = (i % 100) * 1.25;
  const double y = (i / 100) * 0.75;
  set_start_point(*e, {x, y, -1.0});
  set_end_point(*e, {x + 1.0, y + 0.5, -1.0});
  return e;
}

// Lines, arcs, points and polylines in the proportions of a machined part.
void fill_read_table(bool three_d) {
  // The store and tables are global and the framework may call a benchmark function more than
  // once, so each fill begins by releasing what the last run left.
  release_conversion();
  init_plane_table();
  init_pattern_table();
  settings = ConversionSettings{};
  settings.use_3d_shape = three_d ? 1 : 0;
  for (int layer = 1; layer <= 7; ++layer) export_layer_table.push_back({static_cast<int16_t>(layer), "layer" + std::to_string(layer)});
  read_table_append(make(kind_point, 0)); // the settings record
  for (int i = 1; i < drawing_size; ++i) {
    Element* e = nullptr;
    switch (i % 8) {
      case 0: case 1: case 2: case 3:
        e = make(kind_line, i);
        break;
      // Replaces the end point set by make(): start and end now both lie 0.5 from the centre,
      // which agrees with the radius.
      case 4: case 5: {
        e = make(kind_arc, i);
        const Point3 s = start_point(*e);
        set_center_point(*e, {s.x + 0.5, s.y, -1.0});
        set_radius(*e, 0.5);
        set_end_point(*e, {s.x + 0.5, s.y + 0.5, -1.0});
        set_direction(*e, i % 3 == 0 ? -1 : 1);
        break;
      }
      case 6:
        e = make(kind_point, i);
        break;
      // One element in eight is a polyline of six nodes in the 3-D case and a plain line in the
      // 2-D case, so both runs write the same number of elements.
      default:
        e = make(three_d ? kind_polyline : kind_line, i);
        if (three_d) {
          for (int v = 0; v < 6; ++v) element_append_node(*e, {v * 0.5, std::sin(v), -1.0});
        }
        break;
    }
    read_table_append(e);
  }
}

// The table is filled once, outside the timing, and written anew in each iteration. The fake
// machine has to exist before the first write, as it supplies drive C:, and until the size of the
// last file has been read.
void write_drawing(benchmark::State& state, bool three_d) {
  plat::testing::FakeMachine machine;
  fill_read_table(three_d);
  for (auto _ : state) benchmark::DoNotOptimize(write_cad_file("C:\\PART.CAM"));
  state.SetItemsProcessed(state.iterations() * drawing_size);
  state.counters["bytes"] = static_cast<double>(machine.get_file("PART.CAM").size());
  release_conversion();
}

void BM_WriteCadFile2D(benchmark::State& state) { write_drawing(state, false); }
void BM_WriteCadFile3D(benchmark::State& state) { write_drawing(state, true); }

BENCHMARK(BM_WriteCadFile2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteCadFile3D)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace translator

BENCHMARK_MAIN();
