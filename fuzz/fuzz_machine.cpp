/*
 * Keeps one fake machine and one reporter for the whole process, so a target brackets its work
 * with begin_run and end_run to clear what the last input left in them; files on drive C: stay
 * until something overwrites them.
 */
#include "fuzz/fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/open_file.h"
#include "translator/core/collecting_reporter.h"

namespace fuzz {

namespace {

constexpr int queued_keys = 64;

// The lower layers' reports of every run, forgotten when the next run begins.
translator::CollectingReporter& reports() {
  static translator::CollectingReporter reporter;
  return reporter;
}

} // namespace

plat::testing::FakeMachine& fuzz_machine() {
  static plat::testing::FakeMachine machine;
  // Made after the machine, the reporter is destroyed before it at exit.
  reports();
  return machine;
}

void begin_run() {
  plat::testing::FakeMachine& fm = fuzz_machine();
  fm.m.keys = plat::KeyboardState{};
  fm.type(std::string(queued_keys, '\r'));
  fm.m.console_output.clear();
  fm.m.fail_next_write = false;
  reports().clear();
}

void end_run() { fuzz_machine().m.files.clear(); }

void put_file(const std::string& relative, const uint8_t* data, size_t size) {
  // Truncation matters because names are reused: a shorter input must not keep the tail of a
  // longer one.
  std::ofstream out(fuzz_machine().drive_c + "/" + relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void invariant_failed(const std::string& what) {
  std::fprintf(stderr, "invariant failed: %s\n", what.c_str());
  std::abort();
}

} // namespace fuzz
