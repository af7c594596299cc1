#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

#include "platform/machine.h"

namespace plat {

namespace {

constexpr int64_t us_per_day = 86400LL * 1000000;
constexpr uint32_t ticks_per_day = 1573040; // 0x1800B0, the BIOS count at midnight

// Microseconds since local midnight, from the host or the test clock.
int64_t now_us() {
  Machine& m = machine();
  if (!m.clock.real) {
    int64_t t = m.clock.test_us;
    m.clock.test_us += m.clock.us_per_read;
    return ((t % us_per_day) + us_per_day) % us_per_day;
  }
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  // Local time is worked out once a second: the progress line reads the clock for every element.
  if (tv.tv_sec != m.clock.host_second) {
    time_t secs = tv.tv_sec;
    struct tm lt;
    localtime_r(&secs, &lt);
    m.clock.host_second = tv.tv_sec;
    m.clock.host_second_of_day = (lt.tm_hour * 60LL + lt.tm_min) * 60 + lt.tm_sec;
  }
  return m.clock.host_second_of_day * 1000000LL + tv.tv_usec;
}

uint32_t ticks_of(int64_t us) {
  return static_cast<uint32_t>(static_cast<unsigned __int128>(us) * ticks_per_day / us_per_day);
}

} // namespace

uint32_t clock_ticks() { return ticks_of(now_us()); }

} // namespace plat
