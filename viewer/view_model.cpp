/*
 * Builds a ViewDrawing from the translator's global tables, which a read must have filled before
 * either entry point runs. Both paths make one ViewRecord per element, gather the layers through a
 * LayerIndex shared by records and patterns, and group the records into contours last. A shape
 * file's layers and tools are resolved from its records through the export tables; a drawing's
 * elements are first turned into the records a shape file would carry and take theirs from the
 * tool-layer table.
 */
#include "viewer/view_model.h"

#include <map>
#include <utility>

#include "platform/le_bytes.h"
#include "translator/formats/layer_names.h"
#include "translator/geometry/element_store.h"
#include "translator/formats/holes.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_header.h"
#include "translator/formats/shape_file_record.h"
#include "translator/geometry/vec3.h"
#include "translator/geometry/view_table.h"
#include "translator/core/jobplan.h"
#include "translator/core/conversion_settings.h"

namespace viewer {

namespace tr = translator;

namespace {

// Byte offsets into the 1024-byte header of a shape file. The six 4-byte extents starting at 938
// end at 962, where the z-level flags begin.
constexpr int tool_slot_offset = 736;
constexpr int extents_offset = 938;
constexpr int z_level_offset = 962;
constexpr int view_names_offset = 416;
constexpr int spot_operation = 1; // the operation code of spot drilling
constexpr int outline_valid = 1;  // tool_outline_flag: the tool's diameter is valid

// Ends at the first zero byte or after size bytes, so a field filled to its last byte needs no
// terminator.
std::string text_at(const uint8_t* p, size_t size) {
  size_t n = 0;
  while (n < size && p[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(p), n);
}

ViewHeader decode_header(const std::array<uint8_t, 1024>& h, bool three_d) {
  ViewHeader out;
  out.version_text = text_at(&h[tr::shape_version_offset], tr::shape_name_field_size);
  out.version = tr::shape_version_number(h);
  out.jobplan_name = text_at(&h[tr::shape_jobplan_name_offset], tr::shape_name_field_size);
  for (int i = 0; i < 6; ++i) out.extents[static_cast<size_t>(i)] = plat::get_f32le(&h[extents_offset + 4 * i]);
  const int slots = tr::tool_slot_count_for(three_d ? 1 : 0);
  for (int i = 0; i < slots; ++i) out.tool_slot_words.push_back(plat::get_u16le(&h[tool_slot_offset + 2 * i]));
  for (int i = 0; i < 3; ++i) out.z_level_flags[static_cast<size_t>(i)] = plat::get_i16le(&h[z_level_offset + 2 * i]);
  return out;
}

// Layers in the order the records first use them.
struct LayerIndex {
  // The key is the tool bit and the layer number, which keeps word 0x0002 (false, 2) apart from
  // word 0x8002 (true, 2).
  std::map<std::pair<bool, int>, int> by_key;

  // The name counts only when the key is new; a later record on the same layer keeps the name
  // given first.
  int find_or_add(ViewDrawing& d, const tr::Element& record, const std::string& name) {
    const uint16_t word = tr::layer_word(record);
    const std::pair<bool, int> key{(word & tr::file_tool_layer_bit) != 0, word & tr::layer_index_mask};
    auto found = by_key.find(key);
    if (found != by_key.end()) return found->second;
    const int index = static_cast<int>(d.layers.size());
    d.layers.push_back({key.second, key.first, name});
    by_key.emplace(key, index);
    return index;
  }
};

// Reads settings_record and tool, so both must be set before the call. A point with the operation
// flag but no known tool counts as drilled.
HoleKind hole_of(const ViewRecord& r) {
  if (r.settings_record || tr::elem_kind(r.record) != tr::kind_point || !tr::has_flag(r.record, tr::flag_op))
    return HoleKind::none;
  return r.tool.known && r.tool.operation == spot_operation ? HoleKind::spot : HoleKind::drilled;
}

// A record read from a shape file: layer and tool from the export tables of its job plan.
ViewRecord shape_record(const tr::Element& e, int index, ViewDrawing& d, LayerIndex& layers) {
  ViewRecord r;
  r.record = e;
  r.index = index;
  const tr::CadLayer cad = tr::resolve_layer_name(e);
  r.layer = layers.find_or_add(d, e, cad.named ? cad.name : "");
  if (cad.tool != nullptr) {
    r.tool.known = true;
    r.tool.operation = cad.tool->operation;
    // Otherwise the diameter stays 0, which stands for no valid diameter.
    if (cad.tool->tool_outline_flag == outline_valid && cad.tool->tool_diameter > 0.0)
      r.tool.diameter = cad.tool->tool_diameter;
  }
  r.hole = hole_of(r);
  return r;
}

// Helices and polylines are left out in every case, splines only when their 3-D bit is set; a flat
// spline is still written.
bool left_out_of_2d(const tr::Element& e) {
  const uint8_t kind = tr::elem_kind(e);
  if (kind == tr::kind_helix || kind == tr::kind_polyline) return true;
  return (kind == tr::kind_spline || kind == tr::kind_spline_33 || kind == tr::kind_spline_34) &&
         (tr::spline_word(e) & tr::spline_3d_bit) != 0;
}

// The record a shape file carries for an element of the store: points and full circles by the
// hole rules, every other kind with the file's header fields.
tr::Element file_record(const tr::Element& e) {
  tr::Element out;
  switch (tr::elem_kind(e)) {
    case tr::kind_point:
      tr::build_point_record(e, out);
      break;
    case tr::kind_circle:
      tr::build_circle_record(e, out);
      break;
    default:
      // The order matters: the copied bytes are the base, and the file header and the cleared
      // pointer slots are then written over them.
      out.bytes = e.bytes;
      tr::set_file_header(out, e, tr::elem_kind(e), true);
      tr::clear_pointer_slots(out);
      out.nodes = e.nodes;
      break;
  }
  return out;
}

// An element of a drawing: its file record, layer and tool from the tool-layer table.
ViewRecord drawing_record(const tr::Element& e, int index, ViewDrawing& d, LayerIndex& layers) {
  ViewRecord r;
  r.record = file_record(e);
  r.index = index;
  // With 3-D output every element is written; only 2-D output leaves some out. find_contours
  // relies on this flag.
  r.written = tr::settings.use_3d_shape != 0 || !left_out_of_2d(e);
  // The tool entry is looked up from the stored element, while the layer number below comes from
  // the converted record.
  const tr::ToolLayerEntry& entry = tr::element_entry(e);
  r.layer = layers.find_or_add(d, r.record, entry.cad_layer_name);
  if (tr::on_tool_entry(e)) {
    r.tool.known = true;
    r.tool.operation = entry.operation;
    // The table holds a radius: 3.0 becomes a diameter of 6.0.
    if (entry.tool_radius > 0.0) r.tool.diameter = entry.tool_radius * 2.0;
  }
  r.hole = hole_of(r);
  return r;
}

void copy_planes(ViewDrawing& d) {
  for (int i = 0; i < tr::plane_count(); ++i) {
    const tr::PlaneRecord* p = tr::plane_record(i);
    // Empty slots are skipped, so the stored index, not the position in d.planes, identifies a
    // plane.
    if (p == nullptr) continue;
    d.planes.push_back({i, tr::plane_name(*p), tr::plane_transform(*p), tr::z_level_flag(*p), tr::plane_flags(*p)});
  }
}

template <typename MakeRecord>
void copy_patterns(ViewDrawing& d, LayerIndex& layers, MakeRecord make) {
  for (int p = 0; p < tr::pattern_count; ++p) {
    const tr::PatternDefinition& def = tr::pattern_table[static_cast<size_t>(p)];
    ViewPattern pattern;
    pattern.name = tr::pattern_name(def);
    int i = 0;
    for (const tr::Element* e : def.pattern_elements) {
      // An empty slot adds nothing but is still counted, so an element's index remains its
      // position in the pattern definition.
      if (e != nullptr) pattern.elements.push_back(make(*e, i, d, layers));
      ++i;
    }
    d.patterns.push_back(std::move(pattern));
  }
}

// Points and pattern instances are not contour kinds, so one between two lines ends the contour.
bool contour_kind(int kind) {
  switch (kind) {
    case tr::kind_line:
    case tr::kind_arc:
    case tr::kind_circle:
    case tr::kind_ellipse:
    case tr::kind_helix:
    case tr::kind_polyline:
    case tr::kind_spline:
    case tr::kind_spline_33:
    case tr::kind_spline_34:
      return true;
    default:
      return false;
  }
}

} // namespace

std::string kind_name(int kind) {
  switch (kind) {
    case tr::kind_point: return "point";
    case tr::kind_line: return "line";
    case tr::kind_arc: return "arc";
    case tr::kind_circle: return "circle";
    case tr::kind_ellipse: return "ellipse";
    case tr::kind_pattern: return "pattern";
    case tr::kind_helix: return "helix";
    case tr::kind_polyline: return "polyline";
    case tr::kind_spline: return "spline";
    case tr::kind_spline_33: return "spline33";
    case tr::kind_spline_34: return "spline34";
    default: return "kind" + std::to_string(kind);
  }
}

// Also writes the 1-based contour number into the records it covers; the others are left as they
// are. For a settings record, a line, a chained arc and a hole point it returns one contour from 1
// to 2.
std::vector<ViewContour> find_contours(std::vector<ViewRecord>& records) {
  std::vector<ViewContour> contours;
  const int n = static_cast<int>(records.size());
  for (int i = 0; i < n; ++i) {
    ViewRecord& first = records[static_cast<size_t>(i)];
    // The chained flag of the first element is not looked at: a chained element whose predecessor
    // is a point or is not written starts a contour of its own.
    if (first.settings_record || !first.written || !contour_kind(tr::elem_kind(first.record))) continue;
    int last = i;
    while (last + 1 < n) {
      // No test for the settings record is needed here, since only record 0 can be one and next is
      // at least record 1.
      const ViewRecord& next = records[static_cast<size_t>(last + 1)];
      if (!next.written || !contour_kind(tr::elem_kind(next.record)) || !tr::has_flag(next.record, tr::flag_chained))
        break;
      ++last;
    }
    const tr::Element& a = first.record;
    const tr::Element& b = records[static_cast<size_t>(last)].record;
    // Matching coordinates count as closed only when both ends lie on the same plane. For a
    // contour of one element, such as a full circle, a and b are the same record.
    const bool same_plane = tr::plane_index(a) == tr::plane_index(b);
    const bool closed = same_plane && tr::distance3(tr::start_point(a), tr::end_point(b)) < tr::same_point_tolerance;
    contours.push_back({i, last, closed});
    // The contour is already in the list, so the size is its 1-based number.
    for (int k = i; k <= last; ++k) records[static_cast<size_t>(k)].contour = static_cast<int>(contours.size());
    i = last;
  }
  return contours;
}

ViewDrawing view_from_shape_file(const std::array<uint8_t, 1024>& header, bool three_d) {
  ViewDrawing d;
  d.source = three_d ? SourceKind::shape_3d : SourceKind::shape_2d;
  d.header = decode_header(header, three_d);
  LayerIndex layers;
  // read_last_index is the last valid index and not a count, hence the <=.
  for (int i = 0; i <= tr::read_last_index; ++i) {
    ViewRecord r = shape_record(*tr::read_table[static_cast<size_t>(i)], i, d, layers);
    r.settings_record = i == 0;
    // shape_record worked out the hole before settings_record was set; without this second call a
    // settings point with the operation flag would show as a hole.
    r.hole = hole_of(r);
    d.records.push_back(std::move(r));
  }
  copy_planes(d);
  if (three_d) {
    for (int i = 0; i < tr::view_capacity; ++i)
      d.views.push_back({text_at(&header[static_cast<size_t>(view_names_offset + 10 * i)], tr::view_name_size),
                         tr::view_transform(i)});
  }
  // Runs after the records, so layers used only inside patterns come at the end of the layer list.
  copy_patterns(d, layers, shape_record);
  d.contours = find_contours(d.records);
  return d;
}

ViewDrawing view_from_drawing() {
  ViewDrawing d;
  d.source = SourceKind::drawing;
  LayerIndex layers;
  // A drawing has no settings record, so element 0 is an ordinary element.
  for (int i = 0; i < tr::element_count; ++i)
    d.records.push_back(drawing_record(*tr::element_table[static_cast<size_t>(i)], i, d, layers));
  copy_planes(d);
  copy_patterns(d, layers, drawing_record);
  d.contours = find_contours(d.records);
  return d;
}

} // namespace viewer
