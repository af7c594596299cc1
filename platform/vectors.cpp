/*
 * Keeps the critical-error handler inside the installed machine, so installing another machine
 * also changes which handler answers.
 */
#include "platform/vectors.h"

namespace plat {

CriticalHandler critical_vector_get() { return machine().critical_vector; }

void critical_vector_set(CriticalHandler handler) { machine().critical_vector = handler; }

int critical_raise(int error_code, int drive) {
  CriticalHandler h = machine().critical_vector;
  return h ? h(error_code, drive) : critical_fail;
}

} // namespace plat
