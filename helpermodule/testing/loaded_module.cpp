#include "helpermodule/testing/loaded_module.h"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace ioaux::testing {

std::string bin_dir() {
  const char* dir = std::getenv("PROJECT_BIN_DIR");
  if (dir != nullptr) return dir;
  // The test binaries sit in tests/ of their build folder, the programs in bin/ beside it:
  // a test run by hand loads the module of its own build.
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "build/bin";
  return (self.parent_path().parent_path() / "bin").string();
}

LoadedModule load_fresh_module() {
  // The dynamic linker loads a file only once per path: a copy under a new name is a new load.
  static int copies = 0;
  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("ioaux_test_" + std::to_string(getpid()));
  fs::create_directories(folder);
  const fs::path copy = folder / ("ioaux_" + std::to_string(copies++) + ".so");
  std::error_code error;
  fs::copy_file(fs::path(bin_dir()) / "ioaux.so", copy, fs::copy_options::overwrite_existing, error);
  if (error) {
    ADD_FAILURE() << "cannot copy the module from " << bin_dir() << ": " << error.message();
    return {};
  }
  LoadedModule module;
  module.handle = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
  fs::remove(copy, error); // the loaded image stays mapped
  fs::remove(folder, error);
  if (module.handle == nullptr) {
    ADD_FAILURE() << "cannot load " << copy << ": " << dlerror();
    return {};
  }
  auto entry = reinterpret_cast<ioaux_dispatcher (*)()>(dlsym(module.handle, entry_name));
  if (entry == nullptr) {
    ADD_FAILURE() << "the module has no " << entry_name;
    return {};
  }
  module.dispatcher = entry();
  return module;
}

void call(const LoadedModule& module, std::vector<uint8_t>& block) {
  ASSERT_NE(module.dispatcher, nullptr);
  module.dispatcher(block.data());
}

} // namespace ioaux::testing
