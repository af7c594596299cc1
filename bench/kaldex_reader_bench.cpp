// The neutral-format reader on a generated drawing of 10000 elements: a From CAD run that only
// reads (open, read with the end-of-read steps, close), from an empty store each time.
#include <benchmark/benchmark.h>

#include "bench/generated_drawing.h"
#include "platform/testing/fake_machine.h"
#include "translator/convert/conversion.h"
#include "translator/geometry/element_store.h"

namespace {

void read_drawing(benchmark::State& state, bool use_3d) {
  plat::testing::FakeMachine fm;
  const std::string drawing = bench::generated_kaldex_drawing(10000);
  fm.put_file("BENCH.CAM", drawing);
  translator::ConversionJob job;
  job.source = "BENCH.CAM";
  job.settings = translator::ConversionSettings{};
  job.settings.use_3d_shape = use_3d ? 1 : 0;
  job.geometry_steps = false;
  int elements = 0;
  for (auto _ : state) {
    if (translator::convert_from_cad(job).status != translator::ConversionStatus::converted) {
      state.SkipWithError("the drawing could not be read");
      break;
    }
    elements = translator::element_count;
  }
  state.counters["elements"] = elements;
  state.SetItemsProcessed(state.iterations() * elements);
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(drawing.size()));
  translator::release_conversion();
}

void BM_KaldexReadDrawing(benchmark::State& state) { read_drawing(state, false); }
void BM_KaldexReadDrawing3D(benchmark::State& state) { read_drawing(state, true); }

BENCHMARK(BM_KaldexReadDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_KaldexReadDrawing3D)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
