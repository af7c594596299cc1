// The geometry steps of a From CAD run between reading the drawing and writing the shape file.
#pragma once

namespace translator {

/// Runs the steps on the element table in their fixed order; false when mesh bridging could not
/// create a line, and the run ends without a shape file.
bool run_geometry_steps();

} // namespace translator
