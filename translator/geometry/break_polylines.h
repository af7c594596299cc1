// Contour repair for 2-D shape files, which carry no polylines: each polyline becomes lines.
#pragma once

namespace translator {

/// Unless use_3d_shape is on, replaces every polyline of element_table by one line per vertex,
/// in its place and order, each with the polyline's header; a polyline whose lines cannot all
/// be created is dropped with them.
void break_polylines();

} // namespace translator
