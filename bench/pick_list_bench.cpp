// Filling the pick list's entry table for a folder of 600 files and 20 subdirectories (the
// table takes 511 entries), sorted by each of the four orders, on a fake machine whose drive C:
// is a temporary host folder.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/testing/fake_machine.h"
#include "translator/shell/ui/pick_table.h"

namespace {

using namespace translator;

void fill_folder(const std::string& root) {
  std::filesystem::create_directories(root + "/BIG");
  for (int i = 0; i < 20; ++i) std::filesystem::create_directories(root + "/BIG/DIR" + std::to_string(i));
  for (int i = 0; i < 600; ++i) std::ofstream(root + "/BIG/F" + std::to_string(1000 + i) + ".CAM") << i;
}

void BM_PickTableFill(benchmark::State& state) {
  plat::testing::FakeMachine fm;
  fill_folder(fm.drive_c);
  const int order = static_cast<int>(state.range(0));
  PickTable table;
  for (auto _ : state) {
    pick_table_fill(table, "C:\\BIG\\", "*.*", order, [](int, int) {});
    benchmark::DoNotOptimize(table.files.data());
  }
  state.counters["entries"] = static_cast<double>(table.path_entries.size() + table.dir_entries.size() + table.files.size());
}
BENCHMARK(BM_PickTableFill)->Arg(sort_by_name)->Arg(sort_by_extension)->Arg(sort_by_size)->Arg(sort_by_date)
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
