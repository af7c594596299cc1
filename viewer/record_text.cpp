/*
 * Turns a record of a drawing into one line of words. record_fields picks the wording by the
 * record's kind and puts it together from small helpers for points, ends, nodes and holes; a kind
 * without a case gets a fixed phrase. The drawing itself is consulted only for the name of a
 * pattern.
 */
#include "viewer/record_text.h"

#include <cstdio>

#include "viewer/text_format.h"

namespace viewer {

namespace tr = translator;

namespace {

std::string point_text(const tr::Point3& p) { return format_point(p.x, p.y, p.z); }

// Only 1 and -1 have words; another value is shown as its number, so an odd record stays visible
// in the text.
std::string direction_text(int16_t direction) {
  if (direction == 1) return "ccw";
  if (direction == -1) return "cw";
  return "direction " + std::to_string(direction);
}

// The mask keeps 16 bits, so the text is six characters and a terminator and fits the buffer: 10
// gives 0x000A.
std::string hex4(unsigned v) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%04X", v & 0xFFFFu);
  return buffer;
}

// Each point brings its own leading blank, so callers append the result straight after their
// colon.
std::string nodes_text(const tr::Element& e) {
  std::string out;
  for (int i = 0; i < tr::node_count(e); ++i) out += " " + point_text(tr::node_point(e, i));
  return out;
}

std::string ends_text(const tr::Element& e) {
  return "start " + point_text(tr::start_point(e)) + " end " + point_text(tr::end_point(e));
}

// Empty for a record without a hole, so the caller can append it unchecked. The tool part is left
// out when the diameter is not above zero.
std::string hole_text(const ViewRecord& r) {
  if (r.hole == HoleKind::none) return "";
  std::string out = r.hole == HoleKind::spot ? " spot hole" : " drilled hole";
  if (r.tool.diameter > 0.0) out += ", tool " + format_number(r.tool.diameter);
  return out;
}

std::string pattern_text(const tr::Element& e, const ViewDrawing& d) {
  const int index = tr::pattern_index(e);
  std::string out = "insert " + point_text(tr::insert_point(e)) + " scale " + point_text(tr::scale_factors(e)) +
                    " step " + point_text(tr::repeat_step(e)) + " rotation " + format_number(tr::rotation(e)) +
                    " repeat " + std::to_string(tr::repeat_mode(e)) + "/" + std::to_string(tr::repeat_count(e)) +
                    " pattern " + std::to_string(index);
  // The index comes from the record and may lie outside the table, so both ends are checked before
  // the name is read. The number is shown in either case.
  if (index >= 0 && index < static_cast<int>(d.patterns.size()))
    out += " \"" + printable(d.patterns[static_cast<size_t>(index)].name) + "\"";
  else
    out += " (no such pattern)";
  return out;
}

std::string spline_text(const tr::Element& e) {
  const uint16_t word = tr::spline_word(e);
  std::string out = ends_text(e);
  if ((word & tr::spline_start_tangent_bit) != 0) out += " start tangent " + point_text(tr::start_tangent(e));
  if ((word & tr::spline_end_tangent_bit) != 0) out += " end tangent " + point_text(tr::end_tangent(e));
  // The whole word is printed as well, so bits that have no wording here can still be seen.
  out += " word " + hex4(word);
  if ((word & tr::spline_3d_bit) != 0) out += " 3-D";
  if ((word & tr::spline_closed_bit) != 0) out += " closed";
  return out + " points " + std::to_string(tr::node_count(e)) + ":" + nodes_text(e);
}

} // namespace

std::string record_fields(const ViewRecord& r, const ViewDrawing& d) {
  const tr::Element& e = r.record;
  switch (tr::elem_kind(e)) {
    case tr::kind_point:
      // A point record keeps its place in the end point; there is no start to show.
      return "at " + point_text(tr::end_point(e)) + hole_text(r);
    case tr::kind_line:
      return ends_text(e);
    case tr::kind_arc:
    case tr::kind_circle:
      return ends_text(e) + " centre " + point_text(tr::center_point(e)) + " radius " +
             format_number(tr::radius(e)) + " " + direction_text(tr::direction(e));
    case tr::kind_ellipse:
      return ends_text(e) + " centre " + point_text(tr::center_point(e)) + " a " +
             format_number(tr::axis_length_a(e)) + " b " + format_number(tr::axis_length_b(e)) + " angle " +
             format_number(tr::axis_angle(e)) + " " + direction_text(tr::direction(e));
    case tr::kind_pattern:
      return pattern_text(e, d);
    case tr::kind_helix:
      return ends_text(e) + " centre " + point_text(tr::center_point(e)) + " sweep " +
             format_number(tr::sweep(e)) + " " + direction_text(tr::direction(e));
    case tr::kind_polyline: {
      const uint16_t count = tr::vertex_count(e);
      // The count shares its word with flag bits, so it is masked before it is shown, and the wide
      // flag is tested on the unmasked value.
      std::string out = ends_text(e) + " vertices " + std::to_string(count & tr::vertex_count_mask);
      if ((count & tr::wide_vertices_bit) != 0) out += " wide";
      return out + ":" + nodes_text(e);
    }
    case tr::kind_spline:
    case tr::kind_spline_33:
    case tr::kind_spline_34:
      return spline_text(e);
    default:
      return "(record kept as read)";
  }
}

std::string layer_label(const ViewLayer& layer) {
  std::string out = (layer.tool ? "tool " : "") + std::to_string(layer.number);
  // A name that only repeats the number is dropped: layer 3 named "3" gives "3", not "3 3".
  if (!layer.name.empty() && layer.name != std::to_string(layer.number)) out += " " + printable(layer.name);
  return out;
}

std::string record_kind_label(const ViewRecord& r) {
  return r.settings_record ? "settings" : kind_name(tr::elem_kind(r.record));
}

} // namespace viewer
