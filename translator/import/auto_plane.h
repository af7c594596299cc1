// The reference planes that ARC, ELLIPSE and HELIX records make from their own axis numbers.
#pragma once

namespace translator {

/// Adds the plane "AUTO<plane count>" with the nine numbers as its axis rows and origin 0; its
/// index when it was added at the end of the table, else 0 (table full or the name in use).
int make_auto_plane(const float* axes);

} // namespace translator
