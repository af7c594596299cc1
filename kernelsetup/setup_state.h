// What zorsetup holds while it runs: the kernel path, the parameter block as read, the VM flag
// and the current value of every parameter, moved between block and table by load_parameters
// and store_parameters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "kernelsetup/kernel_params.h"
#include "kernelsetup/param_block.h"

namespace kernelsetup {

constexpr const char* program_name = "zorsetup";
/// Longest kernel path accepted.
constexpr size_t kernel_path_max = 80;

struct SetupState {
  std::string kernel_path;
  Block block{};
  bool is_vm_kernel = false;
  std::array<int16_t, param_count> value{}; // indexed by ParamRow; unused for the text row
  int16_t start_megs = 0;                   // MEGS and STARTMEG as loaded, to tell a change
  int16_t start_startmeg = 0;
};

/// Block fields into the values; remembers MEGS and STARTMEG as loaded.
void load_parameters(SetupState& s);
/// Values into the block fields; MEGS and STARTMEG replace the kilobyte values only when changed.
void store_parameters(SetupState& s);

} // namespace kernelsetup
