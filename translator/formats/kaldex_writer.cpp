#include "translator/formats/kaldex_writer.h"

#include <cmath>

#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {


void write_pattern_definitions(CadOutput& out, NeutralWriterState& state) {
  for (int i = 0; i < pattern_count; ++i) {
    const PatternDefinition& definition = pattern_table[static_cast<size_t>(i)];
    cad_put(out, "PATDEF  ");
    cad_put(out, cad_name(pattern_name(definition)));
    cad_put(out, "\n");
    for (const Element* member : definition.pattern_elements) {
      if (member != nullptr) write_element(*member, out, state);
    }
    cad_put(out, "ENDDEF\n");
  }
}

// The VIEW definition of a plane: name, axis rows and, when not at 0, the origin.
void write_view_definition(int plane, CadOutput& out) {
  const PlaneRecord* record = plane_record(plane);
  if (record == nullptr) return;
  const PlaneTransform t = plane_transform(*record);
  const std::string name = cad_name(plane_name(*record));
  cad_print(out, CadLine::view_axes_first, {name.c_str(), t.rows[0].x, t.rows[0].y, t.rows[0].z});
  cad_print(out, CadLine::view_axes_row, {t.rows[1].x, t.rows[1].y, t.rows[1].z});
  cad_print(out, CadLine::view_axes_last, {t.rows[2].x, t.rows[2].y, t.rows[2].z});
  const Point3& o = t.origin;
  if (std::fabs(o.x) > same_point_tolerance || std::fabs(o.y) > same_point_tolerance ||
      std::fabs(o.z) > same_point_tolerance) {
    cad_put(out, ",\n");
    cad_print(out, CadLine::view_origin, {o.x, o.y, o.z});
  } else {
    cad_put(out, "\n");
  }
}

// DIM, in 3-D the plane definitions and pattern definitions, then read_table from index 1.
void write_neutral_body(CadOutput& out, NeutralWriterState& state) {
  if (state.dimension == 3) {
    cad_put(out, "DIM 3\n");
    // Plane 0 last, so that the drawing starts on the base plane.
    const int planes = plane_count();
    for (int p = 1; p < planes; ++p) write_view_definition(p, out);
    if (planes > 0) write_view_definition(0, out);
    state.current_view = 0;
    write_pattern_definitions(out, state);
  } else {
    cad_put(out, "DIM 2\n");
  }
  for (int i = 1; i <= read_last_index; ++i) {
    const Element* e = read_table[static_cast<size_t>(i)];
    if (e != nullptr) write_element(*e, out, state);
  }
}

} // namespace

bool write_cad_file(const std::string& path) {
  // The drawing is written beside an old one of its name, which stays until the new one is
  // complete.
  CadOutput out;
  std::string temporary;
  if (plat::text_create_temporary(path, temporary, out.file) != plat::dos_ok) {
    report_error("Unable to open output CAD file");
    return false;
  }
  cad_output_init(out, settings.kaldex_decimals);
  NeutralWriterState state;
  state.dimension = settings.use_3d_shape != 0 ? 3 : 2;
  cad_put(out, "SCALE 1.0\n");
  write_neutral_body(out, state);
  if (!cad_flush(out)) out.file.write_error = true;
  const int committed = plat::text_commit(out.file, temporary, path);
  if (committed == plat::dos_ok) return true;
  // A drawing that may not be replaced could not have been opened for writing.
  report_error(committed == plat::dos_access_denied ? "Unable to open output CAD file"
                                                     : "Unable to write output CAD file");
  return false;
}

} // namespace translator
