// The character tests and case folding of the translator's text: plain ASCII bytes and key
// codes, no locale.
#pragma once

#include <string>

namespace translator {

/// '0' to '9'.
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
/// 'a' to 'z' as 'A' to 'Z'; any other byte or key code as it is.
constexpr int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
/// ascii_upper for a character.
constexpr char upper(char c) { return static_cast<char>(ascii_upper(c)); }
/// 'A' to 'Z' as 'a' to 'z'; any other byte or key code as it is.
constexpr int ascii_lower(int c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
/// The text with 'A' to 'Z' as 'a' to 'z' (host file names and extensions compared as DOS does).
inline std::string lowercase(std::string text) {
  for (char& c : text) c = static_cast<char>(ascii_lower(static_cast<unsigned char>(c)));
  return text;
}

} // namespace translator
