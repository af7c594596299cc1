// Service 2: a busy-loop delay in units of 0.1 ms, calibrated once against the timer tick.
//
// The calibration synchronises to a tick edge, runs the busy loop, and measures the time it
// took in whole ticks refined by counting clock reads up to the next tick edge. Today's
// processors run a loop of 65530 iterations within one tick, so the loop count grows until the
// loop spans several ticks, all counts are 64-bit and times are fractions of a millisecond.
// The rate of clock reads drifts with the processor's speed, so it is counted over the tick
// right after each measurement rather than once at the start. The clock is the timer's tick
// count itself: the DOS time of day derived from it rounds each tick edge to hundredths. One
// unit is only a few hundred loop iterations, so the count per unit is kept with its fraction.
// A clock that never moves gives no delay at all rather than a hang.
#include "helpermodule/services.h"

#include <cmath>
#include <cstdint>

#include "platform/clock.h"

namespace ioaux {

namespace {

constexpr uint32_t ticks_per_day = 1573040;
constexpr double ms_per_tick = 86400000.0 / ticks_per_day; // about 54.9 ms
constexpr double ms_per_unit = 0.1;

constexpr uint64_t first_loop_count = 65530;
constexpr double min_span_ms = 5 * ms_per_tick; // shorter loops measure too coarsely
constexpr uint64_t max_loop_count = uint64_t{1} << 32;
// A tick takes well under this many clock reads; a clock still unchanged after them is stopped.
constexpr int64_t max_reads_per_tick = int64_t{1} << 26;

// Calibration state, kept for the module's lifetime.
uint32_t last_tick = 0;  // the tick the last synchronisation ended on
double delay_units = 0;  // busy-loop iterations for one unit
bool calibrated = false;

// Milliseconds from tick `from` to tick `to`, across midnight.
double ms_between(uint32_t from, uint32_t to) {
  return static_cast<double>((to + ticks_per_day - from) % ticks_per_day) * ms_per_tick;
}

// Reads the clock until it differs from `tick`; `reads` receives the count of reads. False
// when the clock did not move.
bool next_tick(uint32_t tick, uint32_t& now, int64_t& reads) {
  reads = 0;
  do {
    now = plat::clock_ticks();
    ++reads;
  } while (now == tick && reads < max_reads_per_tick);
  return now != tick;
}

// Waits for a tick edge.
bool sync_tick() {
  int64_t reads = 0;
  return next_tick(plat::clock_ticks(), last_tick, reads);
}

// Time since the last synchronisation: the next tick edge less the time the clock reads up to
// it took, at the rate of reads over the tick that follows. Ends on a tick edge, which
// becomes the start of the next measurement.
bool elapsed_ms(double& elapsed) {
  uint32_t edge = 0, next = 0;
  int64_t reads = 0, calls_per_tick = 0;
  if (!next_tick(plat::clock_ticks(), edge, reads)) return false;
  if (!next_tick(edge, next, calls_per_tick)) return false;
  const double tick_ms = ms_between(edge, next);
  elapsed = ms_between(last_tick, edge) -
            static_cast<double>(reads) * tick_ms / static_cast<double>(calls_per_tick);
  last_tick = next;
  return true;
}

// The busy loop: the volatile counter keeps the compiler from shortening it.
[[gnu::noinline]] void spin(uint64_t count) {
  volatile uint64_t left = count;
  while (left != 0) left = left - 1;
}

// The loop count for the next calibration round after `count` iterations took `elapsed` ms.
uint64_t grown_count(uint64_t count, double elapsed) {
  double factor = 16;
  if (elapsed > 0) factor = std::fmin(256.0, std::fmax(2.0, 1.25 * min_span_ms / elapsed));
  const double grown = static_cast<double>(count) * factor;
  return grown >= static_cast<double>(max_loop_count) ? max_loop_count
                                                      : static_cast<uint64_t>(grown);
}

void calibrate() {
  calibrated = true;
  delay_units = 0;
  if (!sync_tick()) return;
  uint64_t count = first_loop_count;
  double elapsed = 0;
  for (;;) {
    spin(count);
    if (!elapsed_ms(elapsed)) return;
    if (elapsed >= min_span_ms || count >= max_loop_count) break;
    count = grown_count(count, elapsed);
  }
  // A clock too coarse for even the longest loop: take the loop as the shortest span that
  // would have been accepted, which bounds every delay.
  if (elapsed < min_span_ms) elapsed = min_span_ms;
  delay_units = static_cast<double>(count) * ms_per_unit / elapsed;
}

} // namespace

void delay(int duration) {
  if (!calibrated) calibrate();
  if (duration <= 0) return;
  spin(static_cast<uint64_t>(std::llround(duration * delay_units)));
}

} // namespace ioaux
