// Test stand-ins for the screen layer calls of the import code: they record what would have
// been shown, and the file-name prompt hands out a scripted answer.
#pragma once

#include <string>
#include <vector>

namespace translator::testing {

struct ScreenCalls {
  std::vector<std::string> messages; // texts given to press_any_key
  std::vector<int> rows;
  int bells = 0;
  std::vector<std::string> traces;
  int prompt_result = 0;             // result bits of the file-name prompt (1 = cancelled)
  std::string prompt_answer;         // path the prompt hands back when not cancelled
  std::string prompt_proposed;       // path the prompt was given
};

extern ScreenCalls screen_calls;

} // namespace translator::testing
