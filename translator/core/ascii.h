// The character tests and case folding of the translator's text: plain ASCII bytes and key
// codes, no locale.
#pragma once

namespace translator {

/// '0' to '9'.
constexpr bool is_digit(int c) { return c >= '0' && c <= '9'; }
/// 'a' to 'z' as 'A' to 'Z'; any other byte or key code as it is.
constexpr int ascii_upper(int c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }
/// ascii_upper for a character.
constexpr char upper(char c) { return static_cast<char>(ascii_upper(c)); }

} // namespace translator
