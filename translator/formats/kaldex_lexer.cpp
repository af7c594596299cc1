#include "translator/formats/kaldex_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace translator {
namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The separators: the comma and every byte that, taken as a signed byte, is at most 32 (the
// control bytes, the blank, and the bytes from 128 up).
inline bool separates(char c) { return c == ',' || static_cast<signed char>(c) <= 32; }

// Length of the longest leading part of the token that is a decimal constant: optional sign,
// digits with an optional decimal point and fraction (at least one digit), optional exponent.
size_t decimal_prefix(std::string_view t) {
  size_t pos = 0;
  if (pos < t.size() && (t[pos] == '+' || t[pos] == '-')) ++pos;
  size_t digits = 0;
  while (pos < t.size() && is_digit(t[pos])) ++pos, ++digits;
  if (pos < t.size() && t[pos] == '.') {
    ++pos;
    while (pos < t.size() && is_digit(t[pos])) ++pos, ++digits;
  }
  if (digits == 0) return 0;
  if (pos < t.size() && (t[pos] == 'e' || t[pos] == 'E')) {
    size_t exp = pos + 1;
    if (exp < t.size() && (t[exp] == '+' || t[exp] == '-')) ++exp;
    if (exp < t.size() && is_digit(t[exp])) {
      while (exp < t.size() && is_digit(t[exp])) ++exp;
      pos = exp;
    }
  }
  return pos;
}

} // namespace

bool kaldex_peek(KaldexLexer& lexer, std::string_view& token) {
  const std::string& piece = lexer.piece;
  for (;;) {
    while (lexer.pos < piece.size() && separates(piece[lexer.pos])) ++lexer.pos;
    if (lexer.pos < piece.size()) break;
    lexer.pos = 0;
    if (!plat::text_gets(*lexer.file, lexer.piece, kaldex_piece_length + 1)) {
      lexer.piece.clear();
      lexer.token_end = 0;
      return false;
    }
  }
  size_t end = lexer.pos;
  while (end < piece.size() && !separates(piece[end])) ++end;
  lexer.token_end = end;
  token = std::string_view(piece).substr(lexer.pos, end - lexer.pos);
  return true;
}

void kaldex_consume(KaldexLexer& lexer) {
  if (lexer.token_end > lexer.pos) lexer.pos = lexer.token_end;
}

bool kaldex_next(KaldexLexer& lexer, std::string_view& token) {
  if (!kaldex_peek(lexer, token)) return false;
  kaldex_consume(lexer);
  return true;
}

void kaldex_skip_piece(KaldexLexer& lexer) { lexer.pos = lexer.piece.size(); }

bool kaldex_is_number(std::string_view token) {
  return !token.empty() && (is_digit(token[0]) || token[0] == '+' || token[0] == '-' || token[0] == '.');
}

double kaldex_number_value(std::string_view token) {
  const size_t length = decimal_prefix(token);
  if (length == 0) return 0.0;
  std::string_view text = token.substr(0, length);
  if (text[0] == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc{} && end == text.data() + text.size()) return value;
  // Out of range: the standard conversion gives the infinity or the underflowed value.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

float to_single(double value) {
  // The smallest magnitude that rounds to infinity in single precision: FLT_MAX plus half a step.
  constexpr double single_overflow = 0x1.ffffffp127;
  constexpr float single_max = std::numeric_limits<float>::max();
  if (std::isnan(value)) return std::numeric_limits<float>::quiet_NaN();
  if (std::fabs(value) >= single_overflow) return value > 0 ? std::numeric_limits<float>::infinity()
                                                            : -std::numeric_limits<float>::infinity();
  if (value > single_max) return single_max;
  if (value < -single_max) return -single_max;
  return static_cast<float>(value);
}

} // namespace translator
