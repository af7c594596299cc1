#include "viewer/text_format.h"

#include <charconv>
#include <cmath>

#include "translator/core/printable_text.h"

#include "translator/core/not_given.h"

namespace viewer {

namespace {


template <typename Real>
std::string shortest(Real v) {
  if (std::isnan(v)) return "nan";
  if (!(std::fabs(static_cast<double>(v)) < translator::not_applicable)) return "unset";
  if (v == 0) return "0"; // also -0
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, v);
  return std::string(buffer, result.ptr);
}

} // namespace

std::string format_number(double v) { return shortest(v); }
std::string format_number(float v) { return shortest(v); }

std::string format_point(double x, double y, double z) {
  return "(" + format_number(x) + ", " + format_number(y) + ", " + format_number(z) + ")";
}

// The backslash too, so that every "\\x" of the text is one the viewer wrote.
std::string printable(std::string_view text) { return translator::escape_unprintable(text, "\\"); }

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
