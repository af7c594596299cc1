// A whole batch From CAD run (job plan, reading, geometry steps, shape file) on generated part
// drawings of 1000, 3000 and 10000 elements, with sorting and chaining on and with `no_sort`;
// the sorting step alone on the drawing as read, with the grid search and the plain one; and a
// run on 9990 loose lines whose coordinates are near 1e38, in 2-D and with 3-D settings.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "bench/contour_drawing.h"
#include "platform/testing/fake_machine.h"
#include "translator/convert/conversion.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/remove_empty_lines.h"
#include "translator/geometry/sort_elements.h"

namespace {

std::string example_jobplan() {
  std::ifstream in(SORT_BENCH_EXAMPLES "/mill.jsf", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The drawing and the job plan on drive C:, and the job of a batch run
// `shapexlat -A -Spart.cam -Dpart -Jmill` on them.
struct BatchSetup {
  plat::testing::FakeMachine fm;
  translator::ConversionJob job;

  BatchSetup(int elements, bool no_sort, const std::string& drawing = "", bool use_3d = false) {
    fm.put_file("part.cam", drawing.empty() ? bench::contour_drawing(elements) : drawing);
    fm.put_file("mill.jsf", example_jobplan());
    job.source = "part.cam";
    job.destination = use_3d ? "part.sh3" : "part.sh2";
    job.jobplan = "mill.jsf";
    job.settings = translator::ConversionSettings{};
    job.settings.no_sort = no_sort ? 1 : 0;
    job.settings.use_3d_shape = use_3d ? 1 : 0;
  }
  ~BatchSetup() { translator::release_conversion(); }
};

void from_cad_run(benchmark::State& state, bool no_sort) {
  BatchSetup setup(static_cast<int>(state.range(0)), no_sort);
  for (auto _ : state) translator::convert_from_cad(setup.job);
  state.counters["elements"] = translator::element_count;
  state.counters["shape_bytes"] = static_cast<double>(setup.fm.get_file("part.sh2").size());
  state.SetComplexityN(state.range(0));
}

void BM_FromCadSorted(benchmark::State& state) { from_cad_run(state, false); }
void BM_FromCadNoSort(benchmark::State& state) { from_cad_run(state, true); }

// sort_elements on the drawing as read (the reading is not timed).
void sort_drawing(benchmark::State& state, translator::SearchMethod method) {
  BatchSetup setup(static_cast<int>(state.range(0)), true);
  setup.job.destination.clear();
  setup.job.geometry_steps = false;
  for (auto _ : state) {
    state.PauseTiming();
    translator::convert_from_cad(setup.job);
    translator::remove_empty_lines();
    state.ResumeTiming();
    translator::sort_elements(method);
  }
  state.counters["elements"] = translator::element_count;
  state.SetComplexityN(state.range(0));
}

void BM_SortElements(benchmark::State& state) { sort_drawing(state, translator::SearchMethod::grid); }
void BM_SortElementsPlainSearch(benchmark::State& state) { sort_drawing(state, translator::SearchMethod::linear); }

// Lines far beyond every search box: each end is near 1e38, none meets another.
std::string far_lines(int count) {
  std::ostringstream out;
  out << "DIM 2\nLAY PROFILE\n";
  unsigned seed = 12345;
  const auto next = [&] {
    seed = seed * 1103515245u + 12345u;
    return 1.0e38 * (1.0 + static_cast<double>(seed >> 8) / 16777216.0);
  };
  for (int i = 0; i < count; ++i) {
    out << "LINE " << next() << ", " << next() << ", ";
    out << next() << ", " << next() << "\n";
  }
  return out.str();
}

// The second run has 3-D settings (a 3-D shape file).
void far_run(benchmark::State& state, bool three_d) {
  BatchSetup setup(0, false, far_lines(static_cast<int>(state.range(0))), three_d);
  for (auto _ : state) translator::convert_from_cad(setup.job);
  state.counters["elements"] = translator::element_count;
}

void BM_FromCadFarLines(benchmark::State& state) { far_run(state, false); }
void BM_FromCadFarLines3d(benchmark::State& state) { far_run(state, true); }

BENCHMARK(BM_FromCadFarLines)->Arg(9990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCadFarLines3d)->Arg(9990)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FromCadSorted)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_FromCadNoSort)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SortElements)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SortElementsPlainSearch)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->Complexity();

} // namespace

BENCHMARK_MAIN();
