// The DOS critical-error vector of the machine: a program saves it, sets its own handler and
// restores it. File errors that would reach it (not ready, write protect, general failure) are
// returned to the caller as failures when the handler answers critical_fail.
#pragma once

#include "platform/machine.h"

namespace plat {

CriticalHandler critical_vector_get();
void critical_vector_set(CriticalHandler handler);
/// Offers a critical error to the installed handler; returns its answer (critical_fail when
/// no handler is installed).
int critical_raise(int error_code, int drive);

} // namespace plat
