#include "translator/formats/kaldex_lexer.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "platform/byte_scan.h"
#include "translator/core/ascii.h"

namespace translator {
namespace {


// The separators: the comma and every byte that, taken as a signed byte, is at most 32 (the
// control bytes, the blank, and the bytes from 128 up).
inline bool separates(char c) { return c == ',' || static_cast<signed char>(c) <= 32; }

// Mask of the separators of a word: bytes from 128 up, bytes that are at most 32 once bit 7 is
// cleared (adding 95 leaves their bit 7 clear), and commas.
inline uint64_t separator_mask(uint64_t word) {
  constexpr uint64_t plus_95 = plat::repeated_byte(127 - 32);
  return ((~((word & plat::low_bits) + plus_95) | word) & plat::high_bits) | plat::byte_equal_mask(word, ',');
}

// End of the token that starts at `from`: the first separator of the piece after it, or its end.
size_t token_end(std::string_view piece, size_t from) {
  size_t end = from;
  for (; end + plat::word_bytes <= piece.size(); end += plat::word_bytes) {
    const uint64_t separators = separator_mask(plat::load_word(piece.data() + end));
    if (separators != 0) return end + plat::first_marked_byte(separators);
  }
  while (end < piece.size() && !separates(piece[end])) ++end;
  return end;
}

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

// Mask of the decimal digits of a word: bytes from '0' to '9'.
inline uint64_t digit_mask(uint64_t word) {
  const uint64_t low = word & plat::low_bits;
  const uint64_t from_zero = low + plat::repeated_byte(0x80 - '0');      // bit 7: at least '0'
  const uint64_t beyond_nine = low + plat::repeated_byte(0x80 - '9' - 1); // bit 7: beyond '9'
  return from_zero & ~beyond_nine & ~word & plat::high_bits;
}

// The value of a word of eight digit values (0..9), the first digit in its lowest byte.
inline uint64_t eight_digit_value(uint64_t digits) {
  constexpr uint64_t byte_pairs = 0x000000FF000000FFULL;
  constexpr uint64_t pair_scale_high = 100 + (1000000ULL << 32);
  constexpr uint64_t pair_scale_low = 1 + (10000ULL << 32);
  digits = digits * 10 + (digits >> 8); // each byte now holds two digits' value in its low byte
  return (((digits & byte_pairs) * pair_scale_high) + (((digits >> 16) & byte_pairs) * pair_scale_low)) >> 32;
}

// The value of the first `run` (0..8) digit values of a word of digits, the first in its lowest byte.
inline uint64_t leading_digits_value(uint64_t word, size_t run) {
  if (run == 0) return 0;
  // The run's digit values moved to the top bytes, zeros (leading zero digits) below them.
  return eight_digit_value((word - plat::repeated_byte('0')) << (8 * (plat::word_bytes - run)));
}

// Reads the run of digits from p (within the readable bytes [start, end): the token, or its
// piece) into the mantissa, eight at a time; returns the end of the run. A mantissa of more than
// 19 digits wraps around (its caller counts the digits). The eight bytes read always lie inside
// [start, end), so when fewer than eight are readable the digits are read one at a time.
inline const char* read_digits(const char* start, const char* p, const char* end, uint64_t& mantissa) {
  static constexpr uint64_t scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
  if (end - start < static_cast<ptrdiff_t>(plat::word_bytes)) {
    for (; p < end && is_digit(*p); ++p) mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
    return p;
  }
  while (p < end) {
    const size_t left = static_cast<size_t>(end - p);
    // Near `end` the word is read so that it ends there, and shifted so that p's
    // byte comes first; the bytes shifted in are zeros, which are no digits.
    const uint64_t word = left >= plat::word_bytes ? plat::load_word(p)
                                                   : plat::load_word(end - plat::word_bytes) >> (8 * (plat::word_bytes - left));
    const uint64_t others = ~digit_mask(word) & plat::high_bits;
    const size_t run = others != 0 ? plat::first_marked_byte(others) : plat::word_bytes;
    if (run == 0) break;
    mantissa = mantissa * scales[run] + leading_digits_value(word, run);
    p += run;
    if (run < plat::word_bytes) break;
  }
  return p;
}

// The usual number, read from two words with no loop: fewer than eight digits, a point and
// fewer than eight places, with sixteen readable bytes from p. Gives its end, mantissa and
// places; nullptr for any other form (the general reading takes it).
inline const char* short_decimal(const char* p, const char* end, uint64_t& mantissa, int& places) {
  if (end - p < static_cast<ptrdiff_t>(2 * plat::word_bytes)) return nullptr;
  const uint64_t integer_word = plat::load_word(p);
  const uint64_t integer_others = ~digit_mask(integer_word) & plat::high_bits;
  if (integer_others == 0) return nullptr;
  const size_t integer_run = plat::first_marked_byte(integer_others);
  if (p[integer_run] != '.') return nullptr;
  const char* const fraction = p + integer_run + 1;
  const uint64_t fraction_word = plat::load_word(fraction);
  const uint64_t fraction_others = ~digit_mask(fraction_word) & plat::high_bits;
  if (fraction_others == 0) return nullptr;
  const size_t fraction_run = plat::first_marked_byte(fraction_others);
  if (integer_run + fraction_run == 0) return nullptr;
  static constexpr uint64_t scales[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
  mantissa = leading_digits_value(integer_word, integer_run) * scales[fraction_run] +
             leading_digits_value(fraction_word, fraction_run);
  places = static_cast<int>(fraction_run);
  return fraction + fraction_run;
}

// True when an exponent ('e' or 'E', an optional sign, a digit) begins at p.
bool exponent_at(const char* p, const char* end) {
  return p + 1 < end && (*p == 'e' || *p == 'E') &&
         (is_digit(p[1]) || (p + 2 < end && (p[1] == '+' || p[1] == '-') && is_digit(p[2])));
}

// Reads the decimal constant at p (optional sign, digits with an optional point and fraction)
// from the bytes [start, end), which are all readable, as are those up to readable_end (for the
// usual short form, which must end by `end` to count). Most numbers are plain decimals of few
// digits: when one has at most 15 significant digits and at most 22 places, its value is the
// quotient of two doubles that hold them exactly, whose one correctly rounded division gives
// what the full conversion gives (Clinger's fast path). Leading zeros leave the mantissa 0, so
// a mantissa below 10^15 of at most 19 digits has at most 15 significant ones. Returns the end
// of the constant with its value; p itself when it holds no digit; nullptr when the constant
// needs the full conversion. What follows the constant (an exponent) is the caller's to check.
const char* plain_decimal(const char* start, const char* p, const char* end, const char* readable_end,
                          double& value) {
  static constexpr double powers_of_ten[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  constexpr int exact_places = 22;
  constexpr uint64_t exact_mantissa_limit = 1000000000000000; // 10^15: at most 15 significant digits
  constexpr int unwrapped_digits = 19; // a mantissa of this many digits cannot wrap around
  const char* const first = p;
  const bool negative = p < end && *p == '-';
  if (p < end && (*p == '+' || *p == '-')) ++p;
  uint64_t mantissa = 0;
  int short_places = 0;
  const char* const short_stop = short_decimal(p, readable_end, mantissa, short_places);
  if (short_stop != nullptr && short_stop <= end) {
    const double magnitude = static_cast<double>(mantissa) / powers_of_ten[short_places];
    value = negative ? -magnitude : magnitude;
    return short_stop;
  }
  mantissa = 0;
  const char* const integer_start = p;
  p = read_digits(start, p, end, mantissa);
  int digits = static_cast<int>(p - integer_start);
  int places = 0;
  if (p < end && *p == '.') {
    const char* const fraction_start = ++p;
    p = read_digits(start, p, end, mantissa);
    places = static_cast<int>(p - fraction_start);
    digits += places;
  }
  if (digits == 0) return first;
  if (digits > unwrapped_digits || mantissa >= exact_mantissa_limit || places > exact_places) return nullptr;
  const double magnitude = static_cast<double>(mantissa) / powers_of_ten[places];
  value = negative ? -magnitude : magnitude;
  return p;
}

// Moves to the first byte of the next token, reading further pieces as needed; false at the
// end of the file.
bool next_token_start(KaldexLexer& lexer) {
  for (;;) {
    while (lexer.pos < lexer.piece.size() && separates(lexer.piece[lexer.pos])) ++lexer.pos;
    if (lexer.pos < lexer.piece.size()) return true;
    lexer.pos = 0;
    lexer.token_end = 0;
    if (!plat::text_view_line(*lexer.file, lexer.piece, kaldex_piece_length + 1)) {
      lexer.piece = {};
      lexer.readable_end = nullptr;
      return false;
    }
    lexer.readable_end = plat::text_view_readable_end(*lexer.file, lexer.piece);
  }
}

bool starts_number(char c) { return is_digit(c) || c == '+' || c == '-' || c == '.'; }

} // namespace

bool kaldex_peek(KaldexLexer& lexer, std::string_view& token) {
  // A token found by a peek and not yet consumed is found again without scanning.
  if (lexer.token_end > lexer.pos) {
    token = lexer.piece.substr(lexer.pos, lexer.token_end - lexer.pos);
    return true;
  }
  if (!next_token_start(lexer)) return false;
  lexer.token_end = token_end(lexer.piece, lexer.pos);
  token = lexer.piece.substr(lexer.pos, lexer.token_end - lexer.pos);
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

bool kaldex_next_number(KaldexLexer& lexer, double& value) {
  std::string_view token;
  if (lexer.token_end <= lexer.pos) {
    if (!next_token_start(lexer)) return false;
    // A plain decimal that a separator or the end of the piece follows is the whole token.
    const char* const piece = lexer.piece.data();
    const char* const piece_end = piece + lexer.piece.size();
    const char* const first = piece + lexer.pos;
    if (!starts_number(*first)) {
      lexer.token_end = token_end(lexer.piece, lexer.pos);
      return false;
    }
    const char* const stop = plain_decimal(piece, first, piece_end, lexer.readable_end, value);
    if (stop != nullptr && stop != first && (stop == piece_end || separates(*stop))) {
      lexer.pos = lexer.token_end = static_cast<size_t>(stop - piece);
      return true;
    }
    lexer.token_end = token_end(lexer.piece, lexer.pos);
  }
  token = lexer.piece.substr(lexer.pos, lexer.token_end - lexer.pos);
  if (!kaldex_is_number(token)) return false;
  kaldex_consume(lexer);
  value = kaldex_number_value(token);
  return true;
}

void kaldex_skip_piece(KaldexLexer& lexer) { lexer.pos = lexer.piece.size(); }

bool kaldex_is_number(std::string_view token) { return !token.empty() && starts_number(token[0]); }

double kaldex_number_value(std::string_view token) {
  const char* const end = token.data() + token.size();
  double value = 0.0;
  const char* const stop = plain_decimal(token.data(), token.data(), end, end, value);
  if (stop == token.data()) return 0.0; // no digit
  if (stop != nullptr && !exponent_at(stop, end)) return value;
  // Every other constant goes the full way, which rounds correctly as the quotient does.
  const size_t length = decimal_prefix(token);
  std::string_view text = token.substr(0, length);
  if (text[0] == '+') text.remove_prefix(1);
  double full = 0.0;
  const auto [parsed_end, error] = std::from_chars(text.data(), text.data() + text.size(), full);
  if (error == std::errc{} && parsed_end == text.data() + text.size()) return full;
  // Out of range: the standard conversion gives the infinity or the underflowed value.
  const std::string copy(text);
  return std::strtod(copy.c_str(), nullptr);
}

} // namespace translator
