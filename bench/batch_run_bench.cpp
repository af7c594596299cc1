// Whole batch runs on a generated drawing of 10000 elements with the example's job plan: the
// From CAD run (job plan, reading, geometry steps, shape file) and the To CAD run on its
// result, as the program's drivers start them, in this process on a fake machine whose drive C: is a temporary host folder; and the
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
#include "translator/convert/conversion.h"
#include "translator/geometry/element_store.h"

namespace {

using namespace translator;

constexpr int drawing_size = 10000;

std::string example_file(const std::string& name) {
  std::ifstream in(std::string(EXAMPLES_DIR) + "/" + name, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// Drive C: with the drawing, the job plan and the settings, and the job of a batch From CAD run.
ConversionJob prepare(plat::testing::FakeMachine& fm, const std::string& settings_file, const char* shape) {
  fm.put_file("BENCH.CAM", bench::generated_kaldex_drawing(drawing_size));
  fm.put_file("MILL.JSF", example_file("mill.jsf"));
  fm.put_file("BENCH.CSU", example_file(settings_file));
  ConversionJob job;
  job.source = "C:\\BENCH.CAM";
  job.destination = std::string("C:\\") + shape;
  job.jobplan = "C:\\MILL.JSF";
  job.settings_file = "BENCH.CSU";
  return job;
}

void from_cad(benchmark::State& state, const char* settings_file, const char* shape) {
  plat::testing::FakeMachine fm;
  const ConversionJob job = prepare(fm, settings_file, shape);
  for (auto _ : state) convert_from_cad(job);
  if (!fm.has_file(shape)) state.SkipWithError("no shape file was written");
  state.counters["elements"] = element_count;
  state.counters["shape_bytes"] = static_cast<double>(fm.get_file(shape).size());
  state.SetItemsProcessed(state.iterations() * drawing_size);
  release_conversion();
}

void BM_BatchFromCad2D(benchmark::State& state) { from_cad(state, "plate2d.csu", "BENCH.SH2"); }
void BM_BatchFromCad3D(benchmark::State& state) { from_cad(state, "plate3d.csu", "BENCH.SH3"); }

void BM_BatchToCad2D(benchmark::State& state) {
  plat::testing::FakeMachine fm;
  convert_from_cad(prepare(fm, "plate2d.csu", "BENCH.SH2"));
  ConversionJob job;
  job.source = "C:\\BENCH.SH2";
  job.destination = "C:\\BACK.CAM";
  job.jobplan_folder = "C:\\";
  job.settings_file = "BENCH.CSU";
  for (auto _ : state) convert_to_cad(job);
  if (!fm.has_file("BACK.CAM")) state.SkipWithError("no drawing was written");
  state.counters["cad_bytes"] = static_cast<double>(fm.get_file("BACK.CAM").size());
  state.SetItemsProcessed(state.iterations() * drawing_size);
  release_conversion();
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
