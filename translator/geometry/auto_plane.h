// The reference planes that ARC, ELLIPSE and HELIX records make from their own axis numbers.
#pragma once

namespace translator {

/// Adds the plane "AUTO<plane count>" with the nine numbers as its axis rows and origin 0; its
/// index when it was added at the end of the table; with the table full, the index of a plane
/// that already has these axes and origin 0; else 0 (the name in use, or no such plane).
int make_auto_plane(const float* axes);

} // namespace translator
