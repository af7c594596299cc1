// End-of-read step 3: the bounding box of the drawing that the shape file header carries.
#pragma once

#include <array>

namespace translator {

// x minimum, y minimum, x maximum, y maximum, z minimum, z maximum, base-plane coordinates.
extern std::array<double, 6> drawing_extents;

/// Computes drawing_extents over element_table (unchanged when the table is empty) and widens
/// x and y by 5 % of their spans on each side.
void compute_drawing_extents();

} // namespace translator
