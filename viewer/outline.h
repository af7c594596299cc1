// The drawn shape of a record in base-plane x and y: the path of its geometry (elements on other
// planes carried into the base plane), the hole and point marks it holds, and the position and
// direction of its two ends. Arcs that lie in a plane parallel to the base plane stay exact
// arcs; every other curve is followed in steps of at most 5 degrees.
#pragma once

#include <vector>

#include "viewer/view_model.h"

namespace viewer {

struct Point2 {
  double x = 0.0;
  double y = 0.0;
};

enum class StepOp { move, line, arc };

struct PathStep {
  StepOp op = StepOp::move;
  Point2 to;
  double radius = 0.0;   // arc steps
  bool large_arc = false;
  bool ccw = true;       // counter-clockwise with y up
  Point2 center;         // arc steps
};

struct Marker {
  Point2 at;
  HoleKind hole = HoleKind::none;
  double diameter = 0.0; // tool diameter, 0 when unknown
};

struct Outline {
  std::vector<PathStep> steps;
  std::vector<Marker> markers;
  bool has_ends = false;  // the record has a start and an end (curves, not points or patterns)
  Point2 start;
  Point2 end;
  double start_angle = 0.0; // direction of travel at the start, radians, y up
};

/// The outline of a record of the drawing (a pattern instance draws its pattern's elements).
Outline record_outline(const ViewRecord& r, const ViewDrawing& d);

/// A box around the outlines (an arc by its whole circle, a mark by its size);
/// false when there is nothing to bound.
bool outline_bounds(const std::vector<Outline>& outlines, Point2& min, Point2& max);

} // namespace viewer
