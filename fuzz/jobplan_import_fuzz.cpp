// The job plan reader of From CAD runs on any text, then the layer entries built from it.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "fuzz/translator_setup.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::fresh_conversion(false);
  translator::jobplan_reset();
  fuzz::put_file("IN.JSF", data, size);
  try {
    if (translator::read_jobplan_for_import("C:\\IN.JSF")) translator::build_import_layer_entries();
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  return 0;
}
