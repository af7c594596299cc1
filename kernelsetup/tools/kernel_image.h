// Kernel-like files for tests and demonstrations: an "MZ" header and filler, the marker, a
// parameter block with typical values, and a tail.
#pragma once

#include <cstddef>
#include <string>

#include "kernelsetup/param_block.h"

namespace kernelsetup {

struct KernelImage {
  size_t lead = 1000; // bytes before the marker (never containing "!")
  size_t tail = 512;  // bytes after the block
};

/// A block with typical start-up values (PSPSWITCH YES, LOWRESERVE 60, LDTSIZE 1024, all others
/// 0; a VM block also carries "VM", SWAPFILE C:\ZORAK.SWP and SWAPSIZE 4096) and a byte
/// pattern everywhere else.
Block sample_block(bool vm);
/// The file's bytes: lead, marker, block, tail.
std::string kernel_image(const KernelImage& image, const Block& block);

} // namespace kernelsetup
