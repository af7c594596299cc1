// The KALDEX reader on any text, followed by the geometry steps of a From CAD run. The first
// byte chooses the run: bit 0 a 3-D run, bit 1 sorting off; the rest is the drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "translator/convert/conversion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::put_file("IN.CAM", data + 1, size - 1);
  translator::ConversionJob job;
  job.source = "C:\\IN.CAM";
  job.settings = translator::ConversionSettings{};
  job.settings.use_3d_shape = (data[0] & 1) != 0 ? 1 : 0;
  job.settings.no_sort = (data[0] & 2) != 0 ? 1 : 0;
  job.layer_entries = translator::LayerEntries::one_entry;
  try {
    if (translator::convert_from_cad(job).status == translator::ConversionStatus::fatal_error)
      fuzz::invariant_failed("a fatal end");
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  return 0;
}
