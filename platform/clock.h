// Time of day with the PC's 55 ms tick resolution and the BIOS tick count.
#pragma once

#include <cstdint>

namespace plat {

struct DosTime {
  int hour = 0, minute = 0, second = 0, hundredths = 0;
};
struct DosDate {
  int year = 1980, month = 1, day = 1;
};

/// Time of day as DOS reports it (changes only at tick edges, about 18.2 times a second).
DosTime clock_time_of_day();
DosDate clock_date();
/// Ticks since midnight (1573040 per day).
uint32_t clock_ticks();
/// Tests: move the test clock on.
void clock_advance_us(int64_t us);

} // namespace plat
