// Time of day with the PC's 55 ms tick resolution and the BIOS tick count.
#pragma once

#include <cstdint>

namespace plat {

/// Ticks since midnight (1573040 per day).
uint32_t clock_ticks();

} // namespace plat
