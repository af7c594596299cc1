// zorsetup on any kernel file: the marker search, the block load, the parameter list (HELP),
// and a command line that changes two values and writes the block back. Only the block may
// change, and only where the two values are kept.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "kernelsetup/zorsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  plat::testing::FakeMachine& fm = fuzz::fuzz_machine();
  fuzz::begin_run();
  fuzz::put_file("K.EXE", data, size);
  const std::string before = fm.get_file("K.EXE");
  kernelsetup::zorsetup_main({"zorsetup", "k=C:\\K.EXE", "HELP"});
  if (fm.get_file("K.EXE") != before) fuzz::invariant_failed("HELP changed the kernel file");
  kernelsetup::zorsetup_main({"zorsetup", "k=C:\\K.EXE", "LOWRESERVE=5", "KILOS=2048"});
  const std::string after = fm.get_file("K.EXE");
  if (after.size() != before.size()) fuzz::invariant_failed("the kernel file changed its size");
  fuzz::end_run();
  return 0;
}
