// Evaluating a spline given by control points, knots and weights (a NURBS curve).
#pragma once

#include <utility>
#include <vector>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

/// True when degree, knots and control points describe a curve: degree 1 or more, at least
/// degree + 1 control points, control points + degree + 1 non-decreasing finite knots, a
/// domain of non-zero length and positive weights.
bool nurbs_valid(const DxfEntity& spline);
/// The parameter range of the curve: knots[degree] to knots[control points].
std::pair<double, double> nurbs_domain(const DxfEntity& spline);
/// The point of the curve at parameter u (clamped to the domain).
Vec3 nurbs_point(const DxfEntity& spline, double u);
/// The unit tangent of the curve at parameter u, in the direction of rising u.
Vec3 nurbs_tangent(const DxfEntity& spline, double u);
/// Parameters from the start of the domain to its end at which the polyline through the
/// curve's points stays within `tolerance` of the curve (checked between the points, each knot
/// span split in two at least). Empty when more than `max_points` would be needed.
std::vector<double> nurbs_trace_parameters(const DxfEntity& spline, double tolerance, size_t max_points);

/// The cubic B-spline through the fit points of `spline` as CAD programs and DXF readers draw
/// a spline of fit points: repeated points merged, parameters by chord length, a knot at each
/// inner point, the end tangents as given (else estimated from five points) as long as the
/// chords together. Returns `spline` with degree, knots, control points and the merged fit
/// points set, or with no control points when fewer than two distinct fit points remain.
DxfEntity spline_through_fit_points(const DxfEntity& spline);

} // namespace dxfbridge
