// The message file loader on any bytes, then every message it offers looked at.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz/fuzz_machine.h"
#include "translator/shell/ui/message_overlay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::put_file(translator::message_file_name, data, size);
  static volatile size_t total = 0; // the texts are read to their ends
  if (translator::load_messages() == 0) {
    for (int n = -1; n <= 1000; ++n) total = total + std::strlen(translator::message(n));
  }
  fuzz::end_run();
  return 0;
}
