/*
 * Writes numbers through one template for both precisions and texts byte by byte, the markup
 * escape working on the output of the hex step.
 */
#include "viewer/text_format.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "translator/core/not_given.h"

namespace viewer {

namespace {


template <typename Real>
std::string shortest(Real v) {
  if (std::isnan(v)) return "nan";
  // The test is on the magnitude and includes the limit itself, so 1.0e6, -2.0e6 and infinity all
  // give "unset".
  if (!(std::fabs(static_cast<double>(v)) < translator::not_applicable)) return "unset";
  if (v == 0) return "0"; // also -0
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

} // namespace

std::string format_number(double v) { return shortest(v); }
// The value stays a float: 0.1f gives 0.1, while widening it first would give 0.10000000149011612.
std::string format_number(float v) { return shortest(v); }

std::string format_point(double x, double y, double z) {
  return "(" + format_number(x) + ", " + format_number(y) + ", " + format_number(z) + ")";
}

std::string printable(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20 && b < 0x7F && b != '\\') {
      out += c;
    } else {
      // Backslash, x, two digits and the closing zero fill the five bytes.
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", b);
      out += hex;
    }
  }
  return out;
}

std::string markup_escape(std::string_view text) {
  std::string out;
  for (const char c : printable(text)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c; break;
    }
  }
  return out;
}

} // namespace viewer
