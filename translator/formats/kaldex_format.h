// The text of a neutral CAD file as the To CAD run writes it: the line formats with their
// number precision, and the buffered output they are printed into. Every number prints in
// fixed-point notation with the `kaldex_decimals` places of the settings.
#pragma once

#include <array>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/dos_file.h"

namespace translator {

/// The template with every "%lf" turned into "%.", the first one or two decimal digits of
/// `decimals` (a negative value counts as 6) and "lf"; everything else copied as it stands.
std::string expand_precision(std::string_view format_template, int decimals);

// The line formats that carry numbers; names and keywords without numbers are put as text.
enum class CadLine {
  view_axes_first, // "VIEW  %8s  %lf, %lf, %lf,\n": plane name, first axis row
  view_axes_row,   // second axis row
  view_axes_last,  // third axis row, no line end
  view_origin,     // origin, after ",\n"
  ztop,
  zdepth,
  point_3d,
  point_2d,
  line_3d,
  line_2d,
  arc_3d,
  arc_2d,
  ellipse_3d,
  ellipse_2d,
  helix_3d,
  helix_2d,
  polyline_start,
  polyline_node,
  spline_tangent_3d,
  spline_tangent_2d,
  spline_node_3d,
  spline_node_2d,
  pattern_position, // "PATTERN %s, %lf, %lf, %lf,\n": pattern name, position
  pattern_factors,  // rotation in degrees, three scale factors
  count
};

/// The longest line the writer puts out, line end not counted: the reader takes a line in
/// pieces of 159 characters with its line end and would cut a longer one inside a number.
constexpr size_t max_cad_line = 158;

// Text bound for one output file. It gathers the lines and hands them to the file in large
// pieces; a file whose handle is -1 only gathers.
struct CadOutput {
  plat::TextFile file;
  std::string pending;     // text not yet written to the file
  size_t column = 0;       // characters on the line being written
  bool write_failed = false;
  std::array<std::string, static_cast<size_t>(CadLine::count)> formats; // precision expanded
};

// One value of a line: a number for "%.<n>lf", a name for "%s" and "%8s".
struct CadValue {
  CadValue(double v) : number(v) {}
  CadValue(std::string_view s) : text(s), is_text(true) {}
  CadValue(const char* s) : text(s), is_text(true) {}
  CadValue(const std::string& s) : text(s), is_text(true) {}
  double number = 0.0;
  std::string_view text;
  bool is_text = false;
};

/// A name (layer, plane, pattern) as the one token the reader takes it for: each byte the reader
/// would take as a separator (the comma, the bytes up to 32, among them the line ends and
/// Ctrl-Z, which ends a file, and the bytes from 128 up) becomes "_"; an empty name is "_".
std::string cad_name(std::string_view name);
/// Prepares the line formats with the given number of decimal places.
void cad_output_init(CadOutput& out, int decimals);
/// Appends text as it stands.
void cad_put(CadOutput& out, std::string_view text);
/// Appends a line format filled with its values in order, as printf fills "%.<n>lf", "%s" and
/// "%<width>s" (numbers in fixed-point notation, correctly rounded). A value that would take the
/// line past max_cad_line goes on the next line instead: records continue over lines. A number
/// the reader cannot hold (not a number, infinite, or beyond single precision's range) is
/// written as 1000000.0 with the value's sign, the format's value for "not given"; a number
/// whose decimals alone would overfill a line gets fewer of them.
void cad_print(CadOutput& out, CadLine line, std::initializer_list<CadValue> values);
/// Writes the gathered text to the file; false when this or an earlier write failed.
bool cad_flush(CadOutput& out);

} // namespace translator
