#include "kernelsetup/tools/kernel_image.h"

#include <cstring>

#include "platform/le_bytes.h"

namespace kernelsetup {

Block sample_block(bool vm) {
  Block b{};
  for (size_t i = 0; i < b.size(); ++i) b[i] = static_cast<uint8_t>(i * 37 + 5);
  for (size_t off : {off_expwindows, off_ignoreints, off_highkernel, off_loadlow, off_prgallowsint68,
                     off_device, off_demandseg})
    b[off] = 0;
  b[off_pspswitch] = 1;
  plat::put_u16le(&b[off_trace], 0);
  plat::put_u16le(&b[off_debug], 0);
  plat::put_u16le(&b[off_lowallocate], 0);
  plat::put_u16le(&b[off_lowreserve], 60);
  plat::put_u16le(&b[off_ldtsize], 1024);
  plat::put_u32le(&b[off_start_bytes], 0);
  plat::put_u32le(&b[off_amount_bytes], 0);
  plat::put_u32le(&b[off_swap_bytes], vm ? 4096u * 1024 : 0);
  const char* swapfile = vm ? "C:\\ZORAK.SWP" : "";
  std::memcpy(&b[off_swapfile], swapfile, std::strlen(swapfile) + 1);
  b[off_vm_flag] = vm ? 'V' : 0;
  b[off_vm_flag + 1] = vm ? 'M' : 0;
  return b;
}

std::string kernel_image(const KernelImage& image, const Block& block) {
  std::string bytes;
  bytes.reserve(image.lead + param_marker_size + block.size() + image.tail);
  for (size_t i = 0; i < image.lead; ++i) {
    char c = static_cast<char>(i * 31 + 11);
    bytes += c == '!' ? '?' : c;
  }
  if (image.lead >= 2) bytes.replace(0, 2, "MZ");
  bytes += param_marker;
  bytes.append(reinterpret_cast<const char*>(block.data()), block.size());
  for (size_t i = 0; i < image.tail; ++i) bytes += static_cast<char>(i * 13 + 7);
  return bytes;
}

} // namespace kernelsetup
