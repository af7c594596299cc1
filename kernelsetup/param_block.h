// The parameter block of a ZORAK kernel file: 267 bytes behind the marker "!!PARAM-BLOCK!!".
// Every byte not named below is kept exactly as read.
//
// OFFSET SIZE FIELD
//     39    2 TRACE
//     42    1 EXPWINDOWS
//     47    1 IGNOREINTS
//     48    1 PSPSWITCH
//     51    1 HIGHKERNEL
//     52    1 LOADLOW
//     74    1 PRGALLOWSINT68
//     87    4 start of extended memory, bytes (STARTKILO, STARTMEG)
//     91    4 amount of extended memory, bytes (KILOS, MEGS)
//     96    2 DEBUG
//     98    2 LOWALLOCATE
//    100    2 LOWRESERVE
//    106    2 LDTSIZE
//    108    1 DEVICE
//    115    1 DEMANDSEG
//    119   41 swap file name, zero-terminated before offset 160 (SWAPFILE)
//    160    2 "VM" in a kernel with virtual memory
//    199    4 swap size, bytes (SWAPSIZE)
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kernelsetup {

constexpr size_t block_size = 267;
using Block = std::array<uint8_t, block_size>;

constexpr char param_marker[] = "!!PARAM-BLOCK!!";
constexpr size_t param_marker_size = sizeof param_marker - 1;

constexpr size_t off_trace = 39;
constexpr size_t off_expwindows = 42;
constexpr size_t off_ignoreints = 47;
constexpr size_t off_pspswitch = 48;
constexpr size_t off_highkernel = 51;
constexpr size_t off_loadlow = 52;
constexpr size_t off_prgallowsint68 = 74;
constexpr size_t off_start_bytes = 87;
constexpr size_t off_amount_bytes = 91;
constexpr size_t off_debug = 96;
constexpr size_t off_lowallocate = 98;
constexpr size_t off_lowreserve = 100;
constexpr size_t off_ldtsize = 106;
constexpr size_t off_device = 108;
constexpr size_t off_demandseg = 115;
constexpr size_t off_swapfile = 119;
constexpr size_t off_vm_flag = 160;
constexpr size_t off_swap_bytes = 199;
/// Longest swap file name: its terminating zero must stand before the VM flag.
constexpr size_t swapfile_max_length = off_vm_flag - off_swapfile - 1;

/// Searches an open file from its current position for the marker; returns the file position
/// just behind the marker's last character, or -1 when the file holds no complete marker.
long find_param_block(int handle);
/// 1 when the block carries "VM" at offset 160.
bool block_is_vm(const Block& block);
/// The swap file name in the block (up to its zero, never past offset 160).
std::string block_swapfile(const Block& block);

} // namespace kernelsetup
