// The settings file reader on any text. What it keeps is saved, read again and saved again:
// both saved files must be the same, or a setting would change each time it is stored.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "translator/core/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace translator;
  plat::testing::FakeMachine& fm = fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::put_file("IN.CSU", data, size);
  bool saved = false;
  try {
    read_settings("C:\\IN.CSU");
    saved = save_settings("C:\\A.CSU");
    read_settings("C:\\A.CSU");
    saved = saved && save_settings("C:\\B.CSU");
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  if (saved && fm.get_file("A.CSU") != fm.get_file("B.CSU")) {
    fuzz::invariant_failed("settings saved, read and saved again differ:\n" + fm.get_file("A.CSU") + "---\n" +
                           fm.get_file("B.CSU"));
  }
  return 0;
}
