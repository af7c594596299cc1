/*
 * Two private parsers take a position and return the end of the number, or `npos` without digits.
 * The leading_ functions run them from position 0 and turn `npos` into zero, while the scan_
 * functions move the cursor only on success, so a caller can try another kind of field at the same
 * place. Parsing stops at the first character that does not fit: "12abc" gives 12 and leaves the
 * cursor on 'a'.
 */
#include "translator/core/field_scan.h"

#include <cfloat>
#include <cmath>
#include <cstdlib>

#include "translator/core/ascii.h"

namespace translator {
namespace {

bool is_blank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

size_t skip_blanks(std::string_view text, size_t pos) {
  while (pos < text.size() && is_blank(text[pos])) ++pos;
  return pos;
}

// Parses an integer at `pos` (after blanks); returns the end position, or `npos` without digits.
// Values beyond int16 are held at the nearest int16 limit.
size_t parse_int(std::string_view text, size_t pos, int16_t& value) {
  pos = skip_blanks(text, pos);
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !is_digit(text[pos])) return std::string_view::npos;
  long magnitude = 0;
  while (pos < text.size() && is_digit(text[pos])) {
    // Growth stops once the magnitude passes 32768, so a long run of digits cannot overflow
    // `long`, yet the loop still consumes them all. "99999" reaches 99999 and is then held at
    // 32767.
    if (magnitude <= 32768) magnitude = magnitude * 10 + (text[pos] - '0');
    ++pos;
  }
  long signed_value = negative ? -magnitude : magnitude;
  if (signed_value > INT16_MAX) signed_value = INT16_MAX;
  if (signed_value < INT16_MIN) signed_value = INT16_MIN;
  value = static_cast<int16_t>(signed_value);
  return pos;
}

// Parses a decimal real at `pos` (after blanks): sign, digits, point, digits, exponent. No
// digits in the mantissa gives `npos`. Overflow is held at the largest finite double.
size_t parse_real(std::string_view text, size_t pos, double& value) {
  pos = skip_blanks(text, pos);
  size_t start = pos;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) ++pos;
  size_t digits = 0;
  while (pos < text.size() && is_digit(text[pos])) ++pos, ++digits;
  if (pos < text.size() && text[pos] == '.') {
    ++pos;
    while (pos < text.size() && is_digit(text[pos])) ++pos, ++digits;
  }
  // Digits on either side of the point are enough: "5." and ".5" are numbers, "." and "-" are not.
  if (digits == 0) return std::string_view::npos;
  // An exponent counts only with a digit in it; otherwise the number ends before the 'e', so "2e+"
  // gives 2 and leaves "e+" unread.
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    size_t exp = pos + 1;
    if (exp < text.size() && (text[exp] == '+' || text[exp] == '-')) ++exp;
    if (exp < text.size() && is_digit(text[exp])) {
      while (exp < text.size() && is_digit(text[exp])) ++exp;
      pos = exp;
    }
  }
  // strtod needs a NUL-terminated string, which a view does not promise. Passing only the checked
  // span also keeps out the hex, "inf" and "nan" forms it would accept.
  std::string number(text.substr(start, pos - start));
  double parsed = std::strtod(number.c_str(), nullptr);
  if (std::isinf(parsed)) parsed = parsed > 0 ? DBL_MAX : -DBL_MAX;
  value = parsed;
  return pos;
}

} // namespace

int16_t leading_int(std::string_view text) {
  int16_t value = 0;
  return parse_int(text, 0, value) == std::string_view::npos ? 0 : value;
}

double leading_real(std::string_view text) {
  double value = 0.0;
  return parse_real(text, 0, value) == std::string_view::npos ? 0.0 : value;
}

bool scan_int(FieldScan& scan, int16_t& value) {
  size_t end = parse_int(scan.text, scan.pos, value);
  if (end == std::string_view::npos) return false;
  scan.pos = end;
  return true;
}

bool scan_real(FieldScan& scan, double& value) {
  size_t end = parse_real(scan.text, scan.pos, value);
  if (end == std::string_view::npos) return false;
  scan.pos = end;
  return true;
}

bool scan_word(FieldScan& scan, std::string& word) {
  size_t pos = skip_blanks(scan.text, scan.pos);
  size_t start = pos;
  while (pos < scan.text.size() && !is_blank(scan.text[pos])) ++pos;
  if (pos == start) return false;
  word.assign(scan.text.substr(start, pos - start));
  scan.pos = pos;
  return true;
}

void strip_line_end(std::string& line) {
  // The '\n' must go first, since only then is the '\r' before it the last character.
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

} // namespace translator
