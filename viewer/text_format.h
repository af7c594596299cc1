// Numbers and texts as the viewer writes them. Numbers are written in the shortest form that
// reads back as the same value, so the listing never rounds a coordinate. Texts from the files
// are brought to printable ASCII first (other bytes as \xNN) and escaped for markup where they
// enter SVG or HTML.
#pragma once

#include <string>
#include <string_view>

namespace viewer {

/// The shortest decimal text that reads back as the same double; "unset" at or beyond 1.0e6.
std::string format_number(double v);
/// The same for a single-precision value.
std::string format_number(float v);
/// "(x, y, z)" of three doubles.
std::string format_point(double x, double y, double z);
/// The text with every byte outside printable ASCII (and the backslash) written as \xNN.
std::string printable(std::string_view text);
/// printable() and then &, <, >, " and ' as character references: safe in markup text and in
/// attribute values.
std::string markup_escape(std::string_view text);

} // namespace viewer
