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
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/remove_empty_lines.h"
#include "translator/geometry/sort_elements.h"
#include "translator/geometry/view_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/shell/command_line.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/ui/prompts.h"
#include "translator/core/shell_state.h"

namespace {

std::string example_jobplan() {
  std::ifstream in(SORT_BENCH_EXAMPLES "/mill.jsf", std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The machine and tables as the program has them after start-up, the drawing on drive C:.
struct BatchSetup {
  plat::testing::FakeMachine fm;

  BatchSetup(int elements, bool no_sort, const std::string& drawing = "", bool use_3d = false) {
    translator::silent_bell = 1;
    fm.put_file("part.cam", drawing.empty() ? bench::contour_drawing(elements) : drawing);
    fm.put_file("mill.jsf", example_jobplan());
    translator::settings = translator::ConversionSettings{};
    translator::settings.no_sort = no_sort ? 1 : 0;
    translator::settings.use_3d_shape = use_3d ? 1 : 0;
    translator::init_view_table();
    translator::init_pattern_table();
    translator::jobplan_reset();
    translator::init_plane_table();
    translator::shell = translator::ShellState{};
    translator::evaluate_command_line({"-A", "-Spart.cam", "-Dpart", "-Jmill"});
  }
  ~BatchSetup() { translator::store_reset(); }
};

void from_cad_run(benchmark::State& state, bool no_sort) {
  BatchSetup setup(static_cast<int>(state.range(0)), no_sort);
  for (auto _ : state) translator::run_from_cad();
  state.counters["elements"] = translator::element_count;
  state.counters["shape_bytes"] = static_cast<double>(setup.fm.get_file("part.sh2").size());
  state.SetComplexityN(state.range(0));
}

void BM_FromCadSorted(benchmark::State& state) { from_cad_run(state, false); }
void BM_FromCadNoSort(benchmark::State& state) { from_cad_run(state, true); }

// sort_elements on the drawing as read (the reading is not timed).
void sort_drawing(benchmark::State& state, translator::SearchMethod method) {
  BatchSetup setup(static_cast<int>(state.range(0)), true);
  for (auto _ : state) {
    state.PauseTiming();
    translator::store_reset();
    translator::init_plane_table();
    translator::read_jobplan_for_import();
    translator::build_import_layer_entries();
    translator::kaldex_open_drawing(translator::shell.source_path);
    translator::kaldex_read_drawing();
    translator::kaldex_close_drawing();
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
  for (auto _ : state) translator::run_from_cad();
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
