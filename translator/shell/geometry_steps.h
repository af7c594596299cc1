// The geometry steps of a From CAD run between reading the drawing and writing the shape file.
#pragma once

namespace translator {

/// Runs the steps on the element table in their fixed order.
void run_geometry_steps();

} // namespace translator
