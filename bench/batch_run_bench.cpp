// Whole batch runs on a generated drawing of 10000 elements with the example's job plan: the
// From CAD driver (job plan, reading, geometry steps, shape file) and the To CAD driver on its
// result, in this process on a fake machine whose drive C: is a temporary host folder; and the
// shapexlat program itself started for a batch From CAD run (start-up and process included).
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/generated_drawing.h"
#include "platform/testing/fake_machine.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/view_table.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/ui/prompts.h"
#include "translator/core/settings_file.h"
#include "translator/core/shell_state.h"

namespace {

using namespace translator;

constexpr int drawing_size = 10000;

std::string example_file(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Drive C: with the drawing, the job plan and the settings; the shell set up as start-up does.
void prepare(plat::testing::FakeMachine& fm, const std::string& settings_file) {
  silent_bell = 1;
  fm.put_file("BENCH.CAM", bench::generated_kaldex_drawing(drawing_size));
  fm.put_file("MILL.JSF", example_file("mill.jsf"));
  fm.put_file("BENCH.CSU", example_file(settings_file));
  read_settings("BENCH.CSU");
  init_view_table();
  init_pattern_table();
  shell = ShellState{};
}

void from_cad(benchmark::State& state, const char* settings_file, const char* shape) {
  plat::testing::FakeMachine fm;
  prepare(fm, settings_file);
  for (auto _ : state) {
    shell.batch_mode = 1;
    shell.source_path = "C:\\BENCH.CAM";
    shell.dest_path = std::string("C:\\") + shape;
    shell.jobplan_path = "C:\\MILL.JSF";
    run_from_cad();
  }
  if (!fm.has_file(shape)) state.SkipWithError("no shape file was written");
  state.counters["elements"] = element_count;
  state.counters["shape_bytes"] = static_cast<double>(fm.get_file(shape).size());
  state.SetItemsProcessed(state.iterations() * drawing_size);
  store_reset();
}

void BM_BatchFromCad2D(benchmark::State& state) { from_cad(state, "plate2d.csu", "BENCH.SH2"); }
void BM_BatchFromCad3D(benchmark::State& state) { from_cad(state, "plate3d.csu", "BENCH.SH3"); }

void BM_BatchToCad2D(benchmark::State& state) {
  plat::testing::FakeMachine fm;
  prepare(fm, "plate2d.csu");
  shell.batch_mode = 1;
  shell.source_path = "C:\\BENCH.CAM";
  shell.dest_path = "C:\\BENCH.SH2";
  shell.jobplan_path = "C:\\MILL.JSF";
  run_from_cad();
  for (auto _ : state) {
    shell.batch_mode = 2;
    shell.source_path = "C:\\BENCH.SH2";
    shell.dest_path = "C:\\BACK.CAM";
    run_to_cad();
  }
  if (!fm.has_file("BACK.CAM")) state.SkipWithError("no drawing was written");
  state.counters["cad_bytes"] = static_cast<double>(fm.get_file("BACK.CAM").size());
  state.SetItemsProcessed(state.iterations() * drawing_size);
  store_reset();
}

// The program as a user starts it: shapexlat -A -SBENCH.CAM -DBENCH -JMILL on a host folder.
void BM_ShapexlatProcessFromCad2D(benchmark::State& state) {
  namespace fs = std::filesystem;
  const std::string dir = plat::testing::make_temp_dir();
  std::ofstream(dir + "/BENCH.CAM", std::ios::binary) << bench::generated_kaldex_drawing(drawing_size);
  std::ofstream(dir + "/MILL.JSF", std::ios::binary) << example_file("mill.jsf");
  std::ofstream(dir + "/dsKALDEX.csu", std::ios::binary) << example_file("plate2d.csu");
  const std::string command = "cd '" + dir + "' && DOS_DRIVES='C=" + dir + "' '" + SHAPEXLAT_PATH +
                              "' -A -SBENCH.CAM -DBENCH -JMILL < /dev/null > /dev/null 2>&1";
  for (auto _ : state) {
    const int status = std::system(command.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 1) {
      state.SkipWithError("shapexlat did not end a batch run with 1");
      break;
    }
  }
  if (!fs::exists(dir + "/BENCH.sh2")) state.SkipWithError("no shape file was written");
  state.SetItemsProcessed(state.iterations() * drawing_size);
  fs::remove_all(dir);
}

BENCHMARK(BM_BatchFromCad2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchFromCad3D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BatchToCad2D)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShapexlatProcessFromCad2D)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
