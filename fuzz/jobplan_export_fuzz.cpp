// The job plan reader of To CAD runs on any text, then the export layer table built from it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "fuzz/translator_setup.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::fresh_conversion(false);
  fuzz::put_file("IN.JSF", data, size);
  std::string name = "C:\\IN.JSF";
  try {
    if (translator::read_jobplan_for_export(true, name) == translator::ExportPlanRead::read) translator::build_export_layer_table();
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  return 0;
}
