// The table of every kernel parameter zorsetup knows: keyword, help text, value type, whether
// the editor offers it, bounds and editor step. Sorted by keyword (the keyword search relies on
// it). The current values live beside the block in SetupState (setup_state.h).
#pragma once

#include <cstdint>
#include <string>

#include "kernelsetup/param_block.h"

namespace kernelsetup {

enum ParamType : uint8_t { type_yes_no = 1, type_hex = 2, type_decimal = 3, type_text = 6 };

struct KernelParam {
  const char* keyword;
  const char* help;
  ParamType type;
  uint8_t hidden;  // 1: not offered by the editor
  uint8_t vm;      // 1: may be set only on a kernel with virtual memory
  int16_t minimum;
  int16_t maximum;
  int16_t step;    // editor arrow step; 0 where the editor never steps
};

// Row indices of kernel_params.
enum ParamRow : int {
  row_debug, row_demandseg, row_device, row_expwindows, row_highkernel, row_ignoreints,
  row_kilos, row_ldtsize, row_loadlow, row_lowallocate, row_lowreserve, row_megs,
  row_prgallowsint68, row_pspswitch, row_startkilo, row_startmeg, row_swapfile, row_swapsize,
  row_trace, param_count
};

extern const KernelParam kernel_params[param_count];

/// The value of `text` for row `row`'s type, or -1 for a bad text (also a number beyond 16 bits). A text row's text is copied
/// into the block (returns 0); a text too long for the block is bad.
int16_t parse_param_value(const std::string& text, int row, Block& block);
/// True when `text` is a number of row `row`'s type that needs more than 16 bits (it reads as -1).
bool value_too_large(const std::string& text, int row);
/// True when `keyword` is, without regard to case, a prefix of `word` (the empty keyword too).
bool keyword_prefix_of(const std::string& keyword, const char* word);

} // namespace kernelsetup
