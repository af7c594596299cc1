/*
 * Replaces the screen calls with versions that write to the one global screen_calls; nothing here
 * clears it, so its records add up from call to call.
 */
#include "translator/import/screen_calls_test.h"

#include <cstdarg>
#include <cstdio>
#include <string_view>

namespace translator {
namespace testing {
ScreenCalls screen_calls;
}

int press_any_key(std::string_view text, int row) {
  testing::screen_calls.messages.emplace_back(text);
  testing::screen_calls.rows.push_back(row);
  return 13;
}

void bell() { ++testing::screen_calls.bells; }

void trace(const char* format, ...) {
  char buffer[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(buffer, sizeof buffer, format, args);
  va_end(args);
  testing::screen_calls.traces.push_back(buffer);
}

int prompt_file_name(int, int, std::string& path, const char*, const char*, int) {
  testing::screen_calls.prompt_proposed = path;
  // Bit 0 of the scripted result means cancelled and leaves path as the caller passed it.
  if (!(testing::screen_calls.prompt_result & 1)) path = testing::screen_calls.prompt_answer;
  return testing::screen_calls.prompt_result;
}

} // namespace translator
