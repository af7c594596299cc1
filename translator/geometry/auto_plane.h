// The reference planes that ARC, ELLIPSE and HELIX records make from their own axis numbers.
#pragma once

namespace translator {

/// make_auto_plane's answer when no plane can carry the curve.
constexpr int no_auto_plane = -1;

/// Adds the plane "AUTO<plane count>" with the nine numbers as its axis rows and origin 0; its
/// index when it was added at the end of the table; when it cannot be added (the table full, or
/// the name in use), the index of a plane that already has these axes and origin 0 (the base
/// plane among them), else one of the first free automatic name when the table has room; else
/// no_auto_plane.
int make_auto_plane(const float* axes);

} // namespace translator
