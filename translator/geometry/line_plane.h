// A reference plane for lines that lie in none of the planes tried before: the plane of a line
// and a line that meets its end at an angle.
#pragma once

namespace translator {

/// Looks through element_table[first..last] in order for a line whose end_point meets a start
/// or end of another line of element_table[group_first..last] within connect_tolerance (the
/// nearest such end of a line that is not parallel to it, compared in base-plane coordinates) and whose start_point lies more than
/// 0.00005 (x, y) from that line's far end; returns the plane through the first such line's
/// end_point, start_point and far end (an existing parallel plane or a new automatic one).
/// -1 when no line yields one or the plane cannot be made.
int plane_from_lines(int group_first, int first, int last);

} // namespace translator
