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
/// Parameters that split every knot span of the domain into `per_span` equal steps, from the
/// start of the domain to its end.
std::vector<double> nurbs_sample_parameters(const DxfEntity& spline, int per_span);
/// The points of the curve at nurbs_sample_parameters.
std::vector<Vec3> sample_nurbs(const DxfEntity& spline, int per_span);

} // namespace dxfbridge
