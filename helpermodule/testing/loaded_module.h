// Tests: the built module loaded into the test process, as a host loads it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "helpermodule/ioaux.h"

namespace ioaux::testing {

struct LoadedModule {
  void* handle = nullptr;
  ioaux_dispatcher dispatcher = nullptr;
};

/// Folder of the built programs and the module (PROJECT_BIN_DIR, else bin/ of this build).
std::string bin_dir();
/// Loads a private copy of the built module, so that each call gets a fresh module state
/// (calibration, saved vector) as after a new load; fails the test and returns an empty
/// record when it cannot.
LoadedModule load_fresh_module();
/// Runs one block through the dispatcher.
void call(const LoadedModule& module, std::vector<uint8_t>& block);

} // namespace ioaux::testing
