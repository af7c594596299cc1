/*
 * Calls run and passes its status through, or prints a standard exception to stderr and returns
 * program_failed.
 */
#include "dxfbridge/program_guard.h"

#include <cstdio>
#include <exception>
#include <new>

namespace dxfbridge {

int run_guarded(const char* program, int argc, char** argv, int (*run)(int, char**)) {
  try {
    return run(argc, argv);
  } catch (const std::bad_alloc&) {
    // Caught before std::exception, its base class, which would otherwise take it.
    std::fprintf(stderr, "%s: not enough memory\n", program);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", program, e.what());
  }
  return program_failed;
}

} // namespace dxfbridge
