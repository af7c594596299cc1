// The KALDEX reader on any text, followed by the geometry steps of a From CAD run. The first
// byte chooses the run: bit 0 a 3-D run, bit 1 sorting off; the rest is the drawing.
#include <cstddef>
#include <cstdint>

#include "fuzz/fuzz_machine.h"
#include "fuzz/translator_setup.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/core/conversion_settings.h"
#include "translator/geometry/geometry_steps.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::fresh_conversion((data[0] & 1) != 0);
  translator::settings.no_sort = (data[0] & 2) != 0 ? 1 : 0;
  fuzz::put_file("IN.CAM", data + 1, size - 1);
  try {
    if (translator::kaldex_open_drawing("C:\\IN.CAM")) {
      const bool read = translator::kaldex_read_drawing() == translator::DrawingRead::complete;
      translator::kaldex_close_drawing();
      if (read) translator::run_geometry_steps();
    }
  } catch (const plat::testing::InputEnded&) {
  }
  fuzz::end_run();
  return 0;
}
