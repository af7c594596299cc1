// Contour repair: the corners between consecutive arcs, ellipses and splines of a contour.
#pragma once

namespace translator {

/// Walks element_table contour by contour (a first element and the `chained` ones after it; the
/// table's last element never joins a contour). In a contour of two or more elements, every
/// consecutive pair and then the pair (last, first) whose gap (|dx| + |dy|) lies above 0.00005
/// and within connect_tolerance is closed: two arcs of one tool layer meet at a point of both
/// circles, or get a line between them when the circles do not meet; an ellipse or spline
/// followed by an ellipse or spline gets a line. An inserted line joins the contour. When a line
/// cannot be created the program ends after the store's message.
void close_corners();

} // namespace translator
