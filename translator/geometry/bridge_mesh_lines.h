// Contour repair: the gaps between the lines of a mesh.
#pragma once

namespace translator {

/// Only when connect_tolerance < mesh_connect_dist: for each pair of consecutive lines of one
/// tool layer whose gap from the first's end to the second's start lies above connect_tolerance
/// and within mesh_connect_dist (or, failing that, to the second's end, which then is reversed)
/// a chained line is inserted between them and the second is marked `chained`. False when a
/// line could not be created.
bool bridge_mesh_lines();

} // namespace translator
