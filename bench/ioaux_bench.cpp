// The helper module's delay (service 2) against the host's clock: one unit should be 0.1 ms.
//
// Delay_10000 and Delay_100 time delays of one second and of 10 ms, each repetition through a
// newly loaded and calibrated module. FreshLoad_10000 loads a new copy of the module for every
// iteration, so each one calibrates anew (the calibration itself is reported as
// calibration_ms), and shows how far calibrations spread. error_pct is the mean deviation from
// the nominal duration, max_abs_error_pct the worst one. LoopSteadiness times one fixed busy
// loop again and again: its spread_pct ((slowest - fastest) / fastest) is how steady the
// processor itself runs, a bound on any busy-loop delay.
#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "helpermodule/ioaux.h"
#include "helpermodule/param_block.h"
#include "platform/machine.h"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

fs::path module_path() {
  std::error_code error;
  const fs::path self = fs::read_symlink("/proc/self/exe", error);
  return self.parent_path() / "ioaux.so";
}

// Loads a copy of the module under a new name: a new load with a fresh calibration.
ioaux_dispatcher load_module_copy() {
  static int copies = 0;
  const fs::path folder = fs::temp_directory_path() / ("ioaux_bench_" + std::to_string(getpid()));
  std::error_code error;
  fs::create_directories(folder, error);
  const fs::path copy = folder / ("ioaux_" + std::to_string(copies++) + ".so");
  if (!error) fs::copy_file(module_path(), copy, fs::copy_options::overwrite_existing, error);
  void* handle = error ? nullptr : dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  fs::remove(copy, error);
  fs::remove(folder, error);
  if (handle == nullptr) return nullptr;
  auto entry = reinterpret_cast<ioaux_dispatcher (*)()>(dlsym(handle, ioaux::entry_name));
  return entry != nullptr ? entry() : nullptr;
}

// Runs service 2 and returns the host-clock milliseconds it took.
double timed_delay(ioaux_dispatcher dispatcher, uint16_t units) {
  std::vector<uint8_t> block = ioaux::make_block(ioaux::service_delay, {units});
  const Clock::time_point start = Clock::now();
  dispatcher(block.data());
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

struct ErrorStats {
  double sum_pct = 0;
  double max_abs_pct = 0;

  void add(double measured_ms, double nominal_ms) {
    const double pct = (measured_ms - nominal_ms) / nominal_ms * 100.0;
    sum_pct += pct;
    max_abs_pct = std::fmax(max_abs_pct, std::fabs(pct));
  }
  void report(benchmark::State& state) const {
    state.counters["error_pct"] = benchmark::Counter(sum_pct, benchmark::Counter::kAvgIterations);
    state.counters["max_abs_error_pct"] = max_abs_pct;
  }
};

void Delay(benchmark::State& state) {
  const ioaux_dispatcher dispatcher = load_module_copy();
  if (dispatcher == nullptr) {
    state.SkipWithError("cannot load the module");
    return;
  }
  timed_delay(dispatcher, 0); // calibrates
  const uint16_t units = static_cast<uint16_t>(state.range(0));
  ErrorStats errors;
  for (auto _ : state) {
    const double ms = timed_delay(dispatcher, units);
    state.SetIterationTime(ms / 1000.0);
    errors.add(ms, units / 10.0);
  }
  errors.report(state);
}

void FreshLoad(benchmark::State& state) {
  const uint16_t units = static_cast<uint16_t>(state.range(0));
  ErrorStats errors;
  double calibration_ms = 0;
  for (auto _ : state) {
    const ioaux_dispatcher dispatcher = load_module_copy();
    if (dispatcher == nullptr) {
      state.SkipWithError("cannot load the module");
      return;
    }
    calibration_ms += timed_delay(dispatcher, 0);
    const double ms = timed_delay(dispatcher, units);
    state.SetIterationTime(ms / 1000.0);
    errors.add(ms, units / 10.0);
  }
  errors.report(state);
  state.counters["calibration_ms"] =
      benchmark::Counter(calibration_ms, benchmark::Counter::kAvgIterations);
}

[[gnu::noinline]] void fixed_loop(uint64_t count) {
  volatile uint64_t left = count;
  while (left != 0) left = left - 1;
}

void LoopSteadiness(benchmark::State& state) {
  double fastest = 0, slowest = 0;
  for (auto _ : state) {
    const Clock::time_point start = Clock::now();
    fixed_loop(50000000);
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    state.SetIterationTime(ms / 1000.0);
    fastest = fastest == 0 ? ms : std::fmin(fastest, ms);
    slowest = std::fmax(slowest, ms);
  }
  state.counters["spread_pct"] = (slowest - fastest) / fastest * 100.0;
}

BENCHMARK(Delay)->Name("Delay_10000")->Arg(10000)->Iterations(3)->Repetitions(3)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Delay)->Name("Delay_100")->Arg(100)->Iterations(100)->Repetitions(3)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(FreshLoad)->Name("FreshLoad_10000")->Arg(10000)->Iterations(8)
    ->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(LoopSteadiness)->Iterations(40)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
  // The module runs on this host's machine: memory screen, real clock.
  plat::Machine machine;
  plat::machine_install(&machine);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  plat::machine_install(nullptr);
  return 0;
}
