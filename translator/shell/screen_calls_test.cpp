// Test stand-in for the screen layer's message with "press any key": records the texts shown.
#include <string>
#include <vector>

namespace translator {
namespace testing {
std::vector<std::string> shown_messages;
}

int press_any_key(const char* text, int) {
  testing::shown_messages.push_back(text);
  return 13;
}

} // namespace translator
