// mkkernel: writes a kernel-like file with a parameter block, for trying zorsetup out.
//
//   mkkernel [--vm] [--lead BYTES] [--kilos KB] FILE
//
// FILE is a DOS path on the drives of DOS_DRIVES.
#include <cstdlib>
#include <string>

#include "platform/le_bytes.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/dos_file.h"
#include "platform/machine.h"

namespace {

[[noreturn]] void usage() {
  plat::console_write("usage: mkkernel [--vm] [--lead BYTES] [--kilos KB] FILE\n");
  plat::machine_exit(2);
}

unsigned long number(const char* text) {
  char* end = nullptr;
  unsigned long v = std::strtoul(text, &end, 10);
  if (end == text || *end != '\0' || v > 100000000ul) usage();
  return v;
}

} // namespace

int main(int argc, char** argv) {
  plat::machine_start_host(argv[0]);
  bool vm = false;
  unsigned long kilos = 0;
  kernelsetup::KernelImage image;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--vm") vm = true;
    else if (arg == "--lead" && i + 1 < argc) image.lead = number(argv[++i]);
    else if (arg == "--kilos" && i + 1 < argc) kilos = number(argv[++i]);
    else if (path.empty() && arg[0] != '-') path = arg;
    else usage();
  }
  if (path.empty()) usage();

  kernelsetup::Block block = kernelsetup::sample_block(vm);
  plat::put_u32le(&block[kernelsetup::off_amount_bytes], static_cast<uint32_t>(kilos * 1024));
  std::string bytes = kernelsetup::kernel_image(image, block);

  int handle = -1;
  size_t written = 0;
  int rc = plat::file_create(path, handle);
  if (rc == plat::dos_ok) rc = plat::file_write(handle, bytes.data(), bytes.size(), written);
  if (rc == plat::dos_ok && written != bytes.size()) rc = plat::dos_write_fault;
  if (handle >= 0) {
    int close_rc = plat::file_close(handle);
    if (rc == plat::dos_ok) rc = close_rc;
  }
  if (rc != plat::dos_ok) {
    plat::console_write("mkkernel: cannot write " + path + ": DOS error " + std::to_string(rc) + "\n");
    plat::machine_exit(1);
  }
  plat::console_write("mkkernel: " + path + " written (" + std::to_string(bytes.size()) + " bytes" +
                      (vm ? ", VM kernel" : "") + ")\n");
  plat::machine_exit(0);
}
