/*
 * Turns a loaded drawing into a plain text report with fixed columns. listing_text calls the
 * section functions in the order of the report, and they append to one string; the plane, view and
 * pattern sections add nothing when their lists are empty. Record lines come from a single
 * function, used for the main list and, indented, for pattern members. The hole total and the
 * holes per layer both rest on holes_per_layer, so the two always agree.
 */
#include "viewer/listing.h"

#include <cstdio>
#include <map>

#include "viewer/record_text.h"
#include "viewer/text_format.h"

namespace viewer {

namespace tr = translator;

namespace {

constexpr int slot_words_per_line = 10;

// Fills on the right up to the width. Longer text is kept whole, so it pushes the later columns
// along instead of being cut.
std::string pad(std::string text, size_t width) {
  if (text.size() < width) text.append(width - text.size(), ' ');
  return text;
}

// Fills on the left, for numbers: "12" in width 5 becomes three blanks and "12".
std::string right(const std::string& text, size_t width) {
  return text.size() < width ? std::string(width - text.size(), ' ') + text : text;
}

std::string quoted(const std::string& text) { return "\"" + printable(text) + "\""; }

// The two shape kinds return at once; a drawing leaves the switch, and only then does the raw flag
// choose the wording.
std::string source_text(const ViewDrawing& d) {
  switch (d.source) {
    case SourceKind::shape_2d: return "2-D shape file";
    case SourceKind::shape_3d: return "3-D shape file";
    case SourceKind::drawing: break;
  }
  return d.raw ? "KALDEX drawing, as read (no geometry steps)" : "KALDEX drawing, after the geometry steps";
}

void header_section(std::string& out, const ViewDrawing& d) {
  out += "file      " + printable(d.file_name) + "\n";
  out += "type      " + source_text(d) + "\n";
  out += "settings  " + printable(d.settings_from) + "\n";
  // The version, extents, slot words and z levels come from a shape file's header, so a drawing
  // ends its section here.
  if (d.source == SourceKind::drawing) {
    out += "job plan  " + (d.jobplan_from.empty() ? std::string("none") : printable(d.jobplan_from)) + "\n";
    return;
  }
  const ViewHeader& h = d.header;
  out += "version   " + quoted(h.version_text) + " (" + format_number(h.version) + ")\n";
  out += "job plan  " + quoted(h.jobplan_name);
  if (!d.jobplan_from.empty()) out += ", read from " + printable(d.jobplan_from);
  out += "\n";
  // The six values are the three lower bounds followed by the three upper ones, hence the pairs 0
  // and 3, 1 and 4, 2 and 5.
  const auto& x = h.extents;
  out += "extents   x " + format_number(x[0]) + " .. " + format_number(x[3]) + ", y " + format_number(x[1]) +
         " .. " + format_number(x[4]) + ", z " + format_number(x[2]) + " .. " + format_number(x[5]) + "\n";
  out += "tool slot words (" + std::to_string(h.tool_slot_words.size()) + ")\n";
  for (size_t i = 0; i < h.tool_slot_words.size(); ++i) {
    char word[8];
    // The mask keeps 16 bits, so even a negative value prints as four digits; with "0x" and the
    // end mark that is 7 of the 8 bytes.
    std::snprintf(word, sizeof word, "0x%04X", h.tool_slot_words[i] & 0xFFFFu);
    out += (i % slot_words_per_line == 0 ? "          " : " ") + std::string(word);
    // A line ends after ten words or after the last one. With 50 words the last index, 49, meets
    // both conditions and still gives a single line break.
    if (i % slot_words_per_line == slot_words_per_line - 1 || i + 1 == h.tool_slot_words.size()) out += "\n";
  }
  out += "z levels  plane 0: " + std::to_string(h.z_level_flags[0]) + ", plane 1: " +
         std::to_string(h.z_level_flags[1]) + ", plane 2: " + std::to_string(h.z_level_flags[2]) + "\n";
}

std::string transform_text(const tr::PlaneTransform& t) {
  const auto p = [](const tr::Point3& v) { return format_point(v.x, v.y, v.z); };
  return "x " + p(t.rows[0]) + " y " + p(t.rows[1]) + " z " + p(t.rows[2]) + " origin " + p(t.origin);
}

// Compares exactly, without tolerance, against a default-constructed transform.
bool is_identity(const tr::PlaneTransform& t) {
  const tr::PlaneTransform identity;
  return t.rows[0] == identity.rows[0] && t.rows[1] == identity.rows[1] && t.rows[2] == identity.rows[2] &&
         t.origin == identity.origin;
}

void plane_section(std::string& out, const ViewDrawing& d) {
  bool any = false;
  for (const ViewPlane& p : d.planes) {
    if (p.index < 3) continue; // the built-in planes are not records of the file
    // The heading waits for the first plane with index 3 or more, so a file with only built-in
    // planes gets no section.
    if (!any) out += "\nplanes\n";
    any = true;
    char flags[8];
    std::snprintf(flags, sizeof flags, "0x%04X", p.plane_flags & 0xFFFFu);
    out += right(std::to_string(p.index), 6) + "  " + quoted(p.name) + " " + transform_text(p.transform) +
           " z-level " + std::to_string(p.z_level_flag) + " flags " + flags + "\n";
  }
}

void view_section(std::string& out, const ViewDrawing& d) {
  if (d.views.empty()) return;
  out += "\nviews\n";
  for (size_t i = 0; i < d.views.size(); ++i) {
    const ViewView& v = d.views[i];
    if (v.name.empty() && is_identity(v.transform)) continue; // an unused slot
    // The number is the slot's position in the list, so skipped slots leave gaps in the numbering.
    out += right(std::to_string(i), 6) + "  " + quoted(v.name) + " " + transform_text(v.transform) + "\n";
  }
}

// One record's line, indented by `indent` blanks.
std::string listing_record_line(const ViewRecord& r, const ViewDrawing& d, int indent) {
  const tr::Element& e = r.record;
  // r.layer must be a valid position in d.layers; it is not the layer number that is printed.
  const ViewLayer& layer = d.layers[static_cast<size_t>(r.layer)];
  std::string line(static_cast<size_t>(indent), ' ');
  // These widths match the heading line in listing_text; change the two together.
  line += right(std::to_string(r.index), 5) + "  " + pad(record_kind_label(r), 9) + " " +
          pad((layer.tool ? "tool " : "") + std::to_string(layer.number), 9) + " " +
          right(std::to_string(tr::plane_index(e)), 5) + "  " + (tr::has_flag(e, tr::flag_op) ? "1" : "0") + "  " +
          (tr::has_flag(e, tr::flag_chained) ? "1" : "0") + "  " + pad(format_number(tr::top_or_depth(e)), 10) +
          " " + pad(format_number(tr::elem_clear(e)), 10) + " " + record_fields(r, d);
  if (!r.written) line += "  (left out of a 2-D shape file)";
  return line;
}

void pattern_section(std::string& out, const ViewDrawing& d) {
  if (d.patterns.empty()) return;
  out += "\npatterns\n";
  for (size_t i = 0; i < d.patterns.size(); ++i) {
    const ViewPattern& p = d.patterns[i];
    out += right(std::to_string(i), 6) + "  " + quoted(p.name) + " " + std::to_string(p.elements.size()) +
           " elements\n";
    // Eight blanks set the members apart from the pattern's own line.
    for (const ViewRecord& r : p.elements) out += listing_record_line(r, d, 8) + "\n";
  }
}

// Adds the record's own hole and, when the record places a pattern, the holes of its members under
// the members' layers. A pattern of 3 drilled points placed twice thus adds 6. Patterns placed
// inside a pattern are not followed.
void count_holes(std::map<int, int>& holes, const ViewRecord& r, const ViewDrawing& d) {
  if (r.hole != HoleKind::none) ++holes[r.layer];
  if (tr::elem_kind(r.record) != tr::kind_pattern) return;
  const int index = tr::pattern_index(r.record);
  // A placement whose pattern is not in the list adds no members.
  if (index < 0 || index >= static_cast<int>(d.patterns.size())) return;
  for (const ViewRecord& member : d.patterns[static_cast<size_t>(index)].elements)
    if (member.hole != HoleKind::none) ++holes[member.layer];
}

std::map<int, int> holes_per_layer(const ViewDrawing& d) {
  std::map<int, int> holes;
  for (const ViewRecord& r : d.records) {
    // Records left out of the shape file do not count as holes, though part_summary still counts
    // them as elements.
    if (r.settings_record || !r.written) continue;
    count_holes(holes, r, d);
  }
  return holes;
}

void summary_section(std::string& out, const ViewDrawing& d) {
  const PartSummary summary = part_summary(d);
  std::map<int, int> layers;
  const std::map<int, int> holes = holes_per_layer(d);
  std::map<int, HoleKind> hole_kind;
  std::map<int, double> hole_diameter;
  // Pattern members are not included here, unlike in the hole counts, so a layer used only inside
  // patterns can appear under holes but not under layers.
  for (const ViewRecord& r : d.records)
    if (!r.settings_record) ++layers[r.layer];
  // Keeps one hole kind and diameter per layer; a later hole on the same layer replaces an earlier
  // one.
  const auto remember_tool = [&](const ViewRecord& r) {
    if (r.hole == HoleKind::none) return;
    hole_kind[r.layer] = r.hole;
    hole_diameter[r.layer] = r.tool.diameter;
  };
  // Patterns have to be scanned as well, since a layer's holes may exist only there. This also
  // guarantees an entry for each layer counted in `holes`.
  for (const ViewRecord& r : d.records) remember_tool(r);
  for (const ViewPattern& p : d.patterns)
    for (const ViewRecord& r : p.elements) remember_tool(r);

  out += "\nsummary\n";
  out += "  elements  " + std::to_string(summary.elements) + "\n";
  for (const auto& [kind, count] : summary.kinds) out += "    " + pad(kind_name(kind), 32) + right(std::to_string(count), 6) + "\n";
  out += "  layers    " + std::to_string(layers.size()) + "\n";
  for (const auto& [layer, count] : layers)
    out += "    " + pad(layer_label(d.layers[static_cast<size_t>(layer)]), 32) + right(std::to_string(count), 6) + "\n";
  out += "  contours  " + std::to_string(d.contours.size()) + " (" + std::to_string(summary.contours_closed) +
         " closed, " + std::to_string(summary.contours_open) + " open)\n";
  out += "  holes     " + std::to_string(summary.holes) + "\n";
  for (const auto& [layer, count] : holes) {
    std::string what = hole_kind[layer] == HoleKind::spot ? "spot" : "drilled";
    // A diameter of zero is left out, giving just "drilled" or "spot".
    if (hole_diameter[layer] > 0.0) what += " " + format_number(hole_diameter[layer]);
    out += "    " + pad(layer_label(d.layers[static_cast<size_t>(layer)]) + ", " + what, 32) +
           right(std::to_string(count), 6) + "\n";
  }
}

} // namespace

PartSummary part_summary(const ViewDrawing& d) {
  PartSummary s;
  for (const ViewRecord& r : d.records) {
    if (r.settings_record) continue;
    ++s.elements;
    ++s.kinds[tr::elem_kind(r.record)];
  }
  // The conditional picks one of the two counters itself, not a copy, so the increment lands in
  // the summary.
  for (const ViewContour& c : d.contours) ++(c.closed ? s.contours_closed : s.contours_open);
  for (const auto& entry : holes_per_layer(d)) s.holes += entry.second;
  return s;
}

std::string listing_text(const ViewDrawing& d) {
  std::string out;
  header_section(out, d);
  // This count includes the settings record, so it can exceed the summary's elements: 4 records
  // but 3 elements for one settings record and three shapes.
  out += "\nrecords   " + std::to_string(d.records.size()) + "\n";
  out += "    #  kind      layer     plane  op ch  top/depth  clear      fields\n";
  for (const ViewRecord& r : d.records) out += listing_record_line(r, d, 0) + "\n";
  plane_section(out, d);
  view_section(out, d);
  pattern_section(out, d);
  summary_section(out, d);
  return out;
}

} // namespace viewer
