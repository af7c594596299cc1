/*
 * Puts the line together from left to right and cuts it at the width last, so a narrow terminal
 * loses the failures and the time left before the bar.
 */
#include "quillmax/progress_line.h"

#include <cmath>
#include <cstdio>

namespace quillmax {
namespace {

constexpr size_t bar_width = 20;
constexpr int seconds_per_minute = 60;
constexpr int seconds_per_hour = 3600;

// Rounds to whole seconds first: 3999 gives 1:06:39, 25 gives 0:25.
std::string duration_text(double seconds) {
  const long s = std::lround(seconds);
  char text[32];
  if (s >= seconds_per_hour)
    std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", s / seconds_per_hour, s / seconds_per_minute % seconds_per_minute,
                  s % seconds_per_minute);
  else
    std::snprintf(text, sizeof text, "%ld:%02ld", s / seconds_per_minute, s % seconds_per_minute);
  return text;
}

} // namespace

std::string progress_line(const Progress& p, size_t width) {
  // Rounds down, so 10 of 40000 still shows an empty bar. No files at all counts as full, and done
  // must not exceed total.
  const size_t filled = p.total == 0 ? bar_width : p.done * bar_width / p.total;
  std::string line = "[" + std::string(filled, '#') + std::string(bar_width - filled, '.') + "]  " +
                     std::to_string(p.done) + "/" + std::to_string(p.total) + " files";
  // Without a finished file or elapsed time there is no rate to divide by.
  if (p.done > 0 && p.seconds > 0.0) {
    const double rate = static_cast<double>(p.done) / p.seconds;
    char text[32];
    std::snprintf(text, sizeof text, "  %.1f files/s", rate);
    line += text;
    line += "  " + duration_text(static_cast<double>(p.total - p.done) / rate) + " left";
  }
  if (p.failed > 0) line += "  " + std::to_string(p.failed) + " failed";
  if (line.size() > width) line.resize(width);
  return line;
}

} // namespace quillmax
