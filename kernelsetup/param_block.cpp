#include "kernelsetup/param_block.h"

#include "platform/dos_file.h"

namespace kernelsetup {

long find_param_block(int handle) {
  long position = 0;
  if (plat::file_seek(handle, 0, plat::SeekFrom::current, position) != plat::dos_ok) return -1;
  uint8_t chunk[256];
  size_t matched = 0;
  for (;;) {
    size_t got = 0;
    if (plat::file_read(handle, chunk, sizeof chunk, got) != plat::dos_ok || got == 0) return -1;
    for (size_t i = 0; i < got; ++i) {
      // A mismatching byte restarts the match without being compared with the marker's
      // first character again, so "!!!PARAM-BLOCK!!" does not count as a marker.
      if (chunk[i] == static_cast<uint8_t>(param_marker[matched])) {
        if (++matched == param_marker_size) return position + static_cast<long>(i) + 1;
      } else {
        matched = 0;
      }
    }
    position += static_cast<long>(got);
  }
}

bool block_is_vm(const Block& block) {
  return block[off_vm_flag] == 'V' && block[off_vm_flag + 1] == 'M';
}

std::string block_swapfile(const Block& block) {
  std::string text;
  for (size_t i = off_swapfile; i < off_vm_flag && block[i] != 0; ++i) text += static_cast<char>(block[i]);
  return text;
}

} // namespace kernelsetup
