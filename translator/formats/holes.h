// Hole and point rules of the shape file writer: whether a point or a full circle goes to the
// CAM system as a hole (a point record with a depth) or as plain geometry, the Z level check of
// 3-D files, and the conversion of point records of shape files older than version 4.0.
//
// The rules read the element's tool-layer entry (operation, tool radius, tip allowance
// `tip_length`, peck depth limit `peck_depth`, depth factor `tip_factor`), `jobplan_hole_mode`
// and the settings `depth_hole`, `profile_z_offset` and `hole_z_offset`. A value counts as given
// when its magnitude is below 1.0e6.
#pragma once

#include "translator/geometry/element.h"

namespace translator {

/// Fills `out` with the file record of a point element: kind 1 with op_flag, depth and
/// clearance by the point rules, the point unchanged.
void build_point_record(const Element& point, Element& out);
/// Fills `out` with the file record of a full circle: a hole point at its centre, a spot hole
/// point, or an arc with start and end at the circle's start point.
void build_circle_record(const Element& circle, Element& out);
/// Z level check of 3-D files: marks with z_level_flag -1 the planes that hold elements of tool
/// layers lying off their top level (flags of other planes are left as they are).
void mark_z_levels();
/// Brings the point records of read_table after the settings record to the present meaning
/// of position, depth and clearance (shape files below version 4.0).
void convert_old_holes();

} // namespace translator
