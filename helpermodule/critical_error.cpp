// Service 0: the module's critical-error handler on the machine's vector.
#include "helpermodule/services.h"

#include "platform/vectors.h"

namespace ioaux {

namespace {

// The host's vector, saved by the last install.
plat::CriticalHandler saved_int24 = nullptr;
bool int24_saved = false;

// Fails every critical error, so that the disk operation returns an error to its caller.
int fail_critical_error(int, int) { return plat::critical_fail; }

} // namespace

void critical_error(int install) {
  if (install != 0) {
    // A second install saves the module's own handler: restoring then keeps it in place.
    saved_int24 = plat::critical_vector_get();
    int24_saved = true;
    plat::critical_vector_set(fail_critical_error);
  } else if (int24_saved) {
    // Without an earlier install there is nothing to put back: the host's vector stays.
    plat::critical_vector_set(saved_int24);
  }
}

} // namespace ioaux
