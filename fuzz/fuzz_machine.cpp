#include "fuzz/fuzz_machine.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/open_file.h"
#include "translator/core/reporter.h"

namespace fuzz {

namespace {

constexpr int queued_keys = 64;

void ignore_message(std::string_view, translator::MessageKind) {}
void ignore_progress(int) {}
bool no_tracing() { return false; }
void ignore_trace(std::string_view) {}
translator::FileNameAnswer cancel_question(std::string&, std::string_view, std::string_view) {
  return translator::FileNameAnswer::cancelled;
}
void fatal_end(int exit_code) { invariant_failed("fatal end with exit code " + std::to_string(exit_code)); }

} // namespace

plat::testing::FakeMachine& fuzz_machine() {
  static plat::testing::FakeMachine machine;
  static const bool quiet = [] {
    translator::install_reporter(
        {ignore_message, ignore_progress, no_tracing, ignore_trace, cancel_question, fatal_end});
    return true;
  }();
  (void)quiet;
  return machine;
}

void begin_run() {
  plat::testing::FakeMachine& fm = fuzz_machine();
  fm.m.keys = plat::KeyboardState{};
  fm.type(std::string(queued_keys, '\r'));
  fm.m.console_output.clear();
  fm.m.fail_next_write = false;
}

void end_run() { fuzz_machine().m.files.clear(); }

void put_file(const std::string& relative, const uint8_t* data, size_t size) {
  std::ofstream out(fuzz_machine().drive_c + "/" + relative, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

void invariant_failed(const std::string& what) {
  std::fprintf(stderr, "invariant failed: %s\n", what.c_str());
  std::abort();
}

} // namespace fuzz
