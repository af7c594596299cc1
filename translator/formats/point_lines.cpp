#include "translator/formats/point_lines.h"

#include <algorithm>
#include <cmath>

#include "translator/core/not_given.h"
#include "translator/geometry/vec3.h"

namespace translator {

namespace {

constexpr uint16_t jobplan_reference_bit = 0x8000;

// Whether the tool's hole shows in the drawing at this point.
bool hole_test(const Element& e, const ExportToolRecord& tool, double raw_depth) {
  switch (jobplan_hole_mode) {
    case 1: return std::fabs(raw_depth) < not_applicable;
    case 3: return tool.operation == 1 && has_flag(e, flag_op);
    default: return false;
  }
}

// Radius of the countersink a spot drill (class 1) leaves at depth `top`; false when the
// depth gives none. The depth is a magnitude: a negative one must not give a negative radius.
bool spot_radius(const ExportToolRecord& tool, double top, double& radius) {
  double angle = tool.tip_angle;
  if (angle < same_point_tolerance || angle > pi) angle = pi;
  double t = std::tan(pi / 2.0 - angle / 2.0);
  if (t < same_point_tolerance) t = 1.0;
  const double depth = std::fabs(top);
  if (!(depth > same_point_tolerance && depth < not_applicable)) return false;
  radius = std::min(depth / t, tool.tool_diameter / 2.0);
  return true;
}

} // namespace

void write_point(const Element& e, const CadLayer& layer, double top, double depth, double raw_depth,
                 CadOutput& out, NeutralWriterState& state) {
  const bool three_d = state.dimension == 3;
  const ExportToolRecord* tool = (layer_word(e) & jobplan_reference_bit) != 0 ? layer.tool : nullptr;
  const int hole_class = tool != nullptr ? op_hole_class(tool->operation) : 0;
  const double ex = end_point(e).x;
  const double ey = end_point(e).y;

  double radius = 0.0;
  bool outline = false;
  if (tool != nullptr && hole_test(e, *tool, raw_depth) && tool->tool_outline_flag == 1) {
    if (hole_class == 1) {
      outline = spot_radius(*tool, top, radius);
    } else {
      radius = tool->tool_diameter / 2.0;
      outline = true;
    }
  }

  // The Z values of the class: a spot hole lies at its depth, a drilled hole runs from the
  // point's z down by its depth.
  double z_top = top;
  double z_depth = depth;
  if (hole_class == 1) {
    z_top = depth;
  } else if (hole_class >= 2) {
    z_top = depth;
    z_depth = outline && !three_d ? depth - std::fabs(top) : top;
  }

  if (outline) {
    if (three_d) {
      if (hole_class >= 2) {
        write_z_value(out, CadLine::zdepth, z_depth, state.last_zdepth);
      } else {
        write_z_value(out, CadLine::ztop, z_top, state.last_ztop);
      }
      const double z = hole_class >= 2 ? z_top : z_depth;
      cad_print(out, CadLine::arc_3d, {ex, ey, z, radius, 0.0, 360.0});
    } else {
      write_z_value(out, CadLine::ztop, z_top, state.last_ztop);
      write_z_value(out, CadLine::zdepth, z_depth, state.last_zdepth);
      cad_print(out, CadLine::arc_2d, {ex, ey, radius, 0.0, 360.0});
    }
    return;
  }

  if (hole_class >= 2) write_z_value(out, CadLine::zdepth, z_depth, state.last_zdepth);
  write_z_value(out, CadLine::ztop, z_top, state.last_ztop);
  if (three_d) {
    cad_print(out, CadLine::point_3d, {ex, ey, z_depth});
  } else {
    write_z_value(out, CadLine::zdepth, z_depth, state.last_zdepth);
    cad_print(out, CadLine::point_2d, {ex, ey});
  }
}

} // namespace translator
