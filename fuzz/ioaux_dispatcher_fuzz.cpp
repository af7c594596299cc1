// The helper module's dispatcher on any parameter block. The block sits at the start of a
// buffer as large as the largest block a service may read (a write-string block with a
// 65535-byte text), zeros after the input; any read or write past what the block's own fields
// allow is then caught by the address sanitizer. Delays are cut to at most 1 ms (10 units; negative ones are left) so
// that a run stays short; the machine's clock is the host's, which the calibration needs.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_machine.h"
#include "helpermodule/ioaux.h"

namespace {

constexpr size_t largest_block = 8 + 65536 + 4;
constexpr uint16_t longest_fuzz_delay = 10;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::testing::FakeMachine& fm = fuzz::fuzz_machine();
  fm.m.clock.real = true;
  fuzz::begin_run();
  static std::array<uint8_t, largest_block> block;
  block.fill(0);
  std::memcpy(block.data(), data, size < block.size() ? size : block.size());
  const uint16_t service = static_cast<uint16_t>(block[0] | block[1] << 8);
  if (service == ioaux::service_delay) {
    const int16_t units = static_cast<int16_t>(block[4] | block[5] << 8);
    if (units > static_cast<int16_t>(longest_fuzz_delay)) {
      block[4] = longest_fuzz_delay;
      block[5] = 0;
    }
  }
  ioaux_entry()(block.data());
  fuzz::end_run();
  return 0;
}
