// The neutral-format reader on a generated drawing of 10000 elements: open, read (with the
// end-of-read steps) and close, from an empty store each time.
#include <benchmark/benchmark.h>

#include "bench/generated_drawing.h"
#include "platform/testing/fake_machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/core/conversion_settings.h"

namespace {

void read_drawing(benchmark::State& state, bool use_3d) {
  plat::testing::FakeMachine fm;
  const std::string drawing = bench::generated_kaldex_drawing(10000);
  fm.put_file("BENCH.CAM", drawing);
  translator::settings = translator::ConversionSettings{};
  translator::settings.use_3d_shape = use_3d ? 1 : 0;
  translator::init_pattern_table();
  int elements = 0;
  for (auto _ : state) {
    translator::store_reset();
    translator::init_plane_table();
    translator::build_import_layer_entries();
    if (!translator::kaldex_open_drawing("BENCH.CAM") ||
        translator::kaldex_read_drawing() != translator::DrawingRead::complete) {
      state.SkipWithError("the drawing could not be read");
      break;
    }
    translator::kaldex_close_drawing();
    elements = translator::element_count;
  }
  state.counters["elements"] = elements;
  state.SetItemsProcessed(state.iterations() * elements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(drawing.size()));
  translator::store_reset();
}

void BM_KaldexReadDrawing(benchmark::State& state) { read_drawing(state, false); }
void BM_KaldexReadDrawing3D(benchmark::State& state) { read_drawing(state, true); }

BENCHMARK(BM_KaldexReadDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaldexReadDrawing3D)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
