// zorsetup's command line on any words (the input split at NUL and line ends) against a kernel
// file of typical values: the first byte's bit 0 chooses a kernel with virtual memory. A
// command line is applied all or nothing: the kernel either stays as it was or changes inside
// its parameter block only.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_machine.h"
#include "kernelsetup/param_block.h"
#include "kernelsetup/tools/kernel_image.h"
#include "kernelsetup/zorsetup.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  plat::testing::FakeMachine& fm = fuzz::fuzz_machine();
  fuzz::begin_run();
  const kernelsetup::KernelImage image;
  const std::string kernel = kernelsetup::kernel_image(image, kernelsetup::sample_block((data[0] & 1) != 0));
  fuzz::put_file("K.EXE", reinterpret_cast<const uint8_t*>(kernel.data()), kernel.size());
  std::vector<std::string> args = {"zorsetup", "k=C:\\K.EXE"};
  std::string word;
  for (size_t i = 1; i <= size; ++i) {
    const char c = i < size ? static_cast<char>(data[i]) : '\0';
    if (c == '\0' || c == '\n') {
      args.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  try {
    kernelsetup::zorsetup_main(args);
  } catch (const plat::testing::InputEnded&) { // the editor, when only the kernel is named
  }
  fuzz::end_run();
  const std::string after = fm.get_file("K.EXE");
  const size_t block_start = image.lead + kernelsetup::param_marker_size;
  if (after.size() != kernel.size() || after.compare(0, block_start, kernel, 0, block_start) != 0 ||
      after.compare(block_start + kernelsetup::block_size, std::string::npos, kernel,
                    block_start + kernelsetup::block_size, std::string::npos) != 0) {
    fuzz::invariant_failed("the kernel changed outside its parameter block");
  }
  return 0;
}
