#include "platform/clock.h"

#include <sys/time.h>

#include <ctime>

#include "platform/machine.h"

namespace plat {

namespace {

constexpr int64_t us_per_day = 86400LL * 1000000;
constexpr uint32_t ticks_per_day = 1573040; // 0x1800B0, the BIOS count at midnight

// Microseconds since local midnight, and the date, from the host or the test clock.
int64_t now_us(struct tm* date) {
  Machine& m = machine();
  if (!m.clock.real) {
    int64_t t = m.clock.test_us;
    m.clock.test_us += m.clock.us_per_read;
    if (date) {
      *date = tm{};
      date->tm_year = 126;
      date->tm_mon = 11;
      date->tm_mday = 30;
    }
    return ((t % us_per_day) + us_per_day) % us_per_day;
  }
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  time_t secs = tv.tv_sec;
  struct tm lt;
  localtime_r(&secs, &lt);
  if (date) *date = lt;
  return ((lt.tm_hour * 60LL + lt.tm_min) * 60 + lt.tm_sec) * 1000000LL + tv.tv_usec;
}

uint32_t ticks_of(int64_t us) {
  return static_cast<uint32_t>(static_cast<unsigned __int128>(us) * ticks_per_day / us_per_day);
}

} // namespace

uint32_t clock_ticks() { return ticks_of(now_us(nullptr)); }

DosTime clock_time_of_day() {
  // DOS derives the time from the tick count, so it moves in steps of about 55 ms.
  uint32_t ticks = ticks_of(now_us(nullptr));
  int64_t hundredths = static_cast<int64_t>(ticks) * 8640000 / ticks_per_day;
  DosTime t;
  t.hour = static_cast<int>(hundredths / 360000);
  t.minute = static_cast<int>(hundredths / 6000 % 60);
  t.second = static_cast<int>(hundredths / 100 % 60);
  t.hundredths = static_cast<int>(hundredths % 100);
  return t;
}

DosDate clock_date() {
  struct tm lt;
  now_us(&lt);
  return DosDate{lt.tm_year + 1900, lt.tm_mon + 1, lt.tm_mday};
}

void clock_advance_us(int64_t us) { machine().clock.test_us += us; }

} // namespace plat
