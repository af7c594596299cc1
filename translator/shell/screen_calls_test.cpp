// Test stand-in for the screen layer's message with "press any key": records the texts shown.
#include <string>
#include <string_view>
#include <vector>

namespace translator {
namespace testing {
std::vector<std::string> shown_messages;
}

int press_any_key(std::string_view text, int) {
  testing::shown_messages.emplace_back(text);
  return 13;
}

} // namespace translator
