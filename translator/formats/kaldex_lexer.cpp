#include "translator/formats/kaldex_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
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
  for (;;) {
    while (lexer.pos < lexer.piece.size() && separates(lexer.piece[lexer.pos])) ++lexer.pos;
    if (lexer.pos < lexer.piece.size()) break;
    lexer.pos = 0;
    if (!plat::text_view_line(*lexer.file, lexer.piece, kaldex_piece_length + 1)) {
      lexer.piece = {};
      lexer.token_end = 0;
      return false;
    }
  }
  const std::string_view piece = lexer.piece;
  size_t end = lexer.pos;
  while (end < piece.size() && !separates(piece[end])) ++end;
  lexer.token_end = end;
  token = piece.substr(lexer.pos, end - lexer.pos);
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
  // Most numbers are plain decimals of few digits: one pass reads them, and when they have at
  // most 15 significant digits, at most 22 places and no exponent, the value is the quotient of
  // two doubles that hold them exactly, whose one correctly rounded division gives what the full
  // conversion gives (Clinger's fast path).
  static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int exact_digits = 15;
  constexpr int exact_places = 22;
  const char* p = token.data();
  const char* const end = p + token.size();
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  uint64_t mantissa = 0;
  int significant = 0;
  int places = 0;
  bool any_digit = false;
  for (; p < end && is_digit(*p); ++p, any_digit = true) {
    mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    significant += mantissa != 0 ? 1 : 0;
  }
  if (p < end && *p == '.') {
    for (++p; p < end && is_digit(*p); ++p, ++places, any_digit = true) {
      mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
      significant += mantissa != 0 ? 1 : 0;
    }
  }
  if (!any_digit) return 0.0;
  const bool exponent = p + 1 < end && (*p == 'e' || *p == 'E') &&
                        (is_digit(p[1]) || (p + 2 < end && (p[1] == '+' || p[1] == '-') && is_digit(p[2])));
  if (!exponent && significant <= exact_digits && places <= exact_places) {
    const double magnitude = static_cast<double>(mantissa) / powers_of_ten[places];
    return negative ? -magnitude : magnitude;
  }
  const size_t length = decimal_prefix(token);
  std::string_view text = token.substr(0, length);
  if (text[0] == '+') text.remove_prefix(1);
  double value = 0.0;
  const auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error == std::errc{} && stop == text.data() + text.size()) return value;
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
