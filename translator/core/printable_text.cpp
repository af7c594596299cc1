/*
 * Both functions share one loop over the bytes and differ only in the test that decides which
 * bytes stay.
 */
#include "translator/core/printable_text.h"

#include <cstdio>

namespace translator {
namespace {

// The text with the bytes `keep` refuses written as \xNN.
template <typename Keep>
std::string escaped(std::string_view text, Keep keep) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (keep(c, b)) {
      out += c;
    } else {
      // Room for four characters and the NUL. `b` is unsigned, so 0xC3 gives \xC3 and not a
      // sign-extended value.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

} // namespace

std::string escape_unprintable(std::string_view text, std::string_view also) {
  return escaped(text, [&](char c, unsigned char b) {
    return b >= 0x20 && b < 0x7F && also.find(c) == std::string_view::npos;
  });
}

std::string escape_control_bytes(std::string_view text) {
  return escaped(text, [](char, unsigned char b) { return b >= 0x20 && b != 0x7F; });
}

} // namespace translator
