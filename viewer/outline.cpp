/*
 * Turns the geometry of a record into a path of move, line and arc steps in base-plane
 * coordinates, plus marks for points. A mapper built from the record's plane carries local points
 * over and tells whether arcs keep their shape; the function for the element's kind then appends
 * steps through a builder. A pattern instance composes its own placement with the plane's and runs
 * its members through the same functions. The bounds are computed afterwards from the finished
 * steps and marks, not from the records.
 */
#include "viewer/outline.h"

#include <algorithm>
#include <cmath>

#include "translator/geometry/angles.h"
#include "translator/geometry/vec3.h"
#include "translator/geometry/element_geometry.h"

namespace viewer {

namespace tr = translator;

namespace {

constexpr double step_angle = tr::pi / 36.0; // 5 degrees
constexpr int max_curve_steps = 4000;        // a helix of many turns is followed this far only

// Local coordinates of a record to base-plane coordinates.
struct Mapper {
  tr::PlaneTransform t;
  bool flat = true;      // local x, y map onto base x, y: arcs keep their shape
  bool mirrored = false; // the local z axis points down: arcs turn the other way

  Point2 map(const tr::Point3& p) const {
    const tr::Point3 q = tr::xform_apply(t, p);
    return {q.x, q.y};
  }
};

Mapper plane_mapper(const ViewDrawing& d, int plane) {
  Mapper m;
  // Plane 0 and an index outside the table keep the default transform.
  if (plane > 0 && plane < static_cast<int>(d.planes.size())) m.t = d.planes[static_cast<size_t>(plane)].transform;
  const tr::Point3 normal = m.t.rows[2];
  // Row 2 is the plane's normal in base coordinates. A normal of (0, 0, -1) gives flat and
  // mirrored; (0, -1, 0) stands upright and is not flat, so a circle there is seen edge on.
  m.flat = std::fabs(std::fabs(normal.z) - 1.0) < tr::same_point_tolerance;
  m.mirrored = normal.z < 0.0;
  return m;
}

// The number of equal steps for a sweep, at least 1: 92 degrees is 18.4 steps, rounded up to 19 of
// about 4.8 degrees. Callers divide the whole sweep by this count, so above 20000 degrees the cap
// makes the steps wider and the curve still reaches its end.
int steps_for(double sweep) {
  const double n = std::ceil(std::fabs(sweep) / step_angle);
  // Written as a negation so that a NaN sweep also ends up here, not in the cast below.
  if (!(n >= 1.0)) return 1;
  return n > max_curve_steps ? max_curve_steps : static_cast<int>(n);
}

PathStep step(StepOp op, const Point2& to) {
  PathStep s;
  s.op = op;
  s.to = to;
  return s;
}

struct Builder {
  Outline out;
  // Only a reference: the mapper must live as long as the builder.
  const Mapper& m;

  void move(const tr::Point3& p) { out.steps.push_back(step(StepOp::move, m.map(p))); }
  void line(const tr::Point3& p) { out.steps.push_back(step(StepOp::line, m.map(p))); }
  void ends(const tr::Point3& a, const tr::Point3& b) {
    out.has_ends = true;
    out.start = m.map(a);
    out.end = m.map(b);
  }
};

// Needs ends() and the steps to be in place. Pieces of no length are passed over, since atan2(0,
// 0) would give a direction that means nothing; if none has a length, the angle stays 0.
void set_start_angle(Outline& out) {
  // The direction of the first piece of the path that has a length.
  Point2 from = out.start;
  for (size_t i = 1; i < out.steps.size(); ++i) {
    const PathStep& s = out.steps[i];
    const double dx = s.to.x - from.x, dy = s.to.y - from.y;
    if (std::hypot(dx, dy) > 0.0) {
      out.start_angle = std::atan2(dy, dx);
      return;
    }
  }
}

void arc_outline(Builder& b, const tr::Element& e) {
  const tr::Point3 c = tr::center_point(e), s = tr::start_point(e), en = tr::end_point(e);
  const int dir = tr::direction(e) < 0 ? -1 : 1;
  const double r = tr::radius(e);
  const double a0 = tr::direction_angle(c, s);
  const double sweep = tr::arc_sweep(a0, tr::direction_angle(c, en), dir);
  b.ends(s, en);
  b.move(s);
  if (b.m.flat && std::isfinite(r)) {
    // Seen from below, a turn looks reversed: direction 1 on a plane facing down becomes clockwise
    // in the base plane.
    const bool ccw = (dir > 0) != b.m.mirrored;
    const Point2 pc = b.m.map(c);
    // Start and end coincide, so one arc step could not be told from an arc of no length; a point
    // half a turn on splits the circle into two clear halves.
    if (tr::distance2(s, en) < tr::same_point_tolerance) { // a full turn: two halves
      tr::Point3 half = s;
      tr::point_at_angle(c, r, a0 + tr::pi, half);
      b.out.steps.push_back({StepOp::arc, b.m.map(half), r, false, ccw, pc});
      b.out.steps.push_back({StepOp::arc, b.m.map(s), r, false, ccw, pc});
    } else {
      b.out.steps.push_back({StepOp::arc, b.m.map(en), r, sweep > tr::pi, ccw, pc});
    }
    // Start tangent: the radius direction turned a quarter turn the way the arc runs.
    const Point2 ps = b.m.map(s);
    // Both points are already mapped, so mirroring is accounted for. With the centre at (0, 0) and
    // the start at (5, 0) the radial angle is 0, and a counter-clockwise arc leaves at +90
    // degrees.
    const double radial = std::atan2(ps.y - pc.y, ps.x - pc.x);
    b.out.start_angle = radial + (ccw ? tr::pi / 2.0 : -tr::pi / 2.0);
    return;
  }
  const int n = steps_for(sweep);
  for (int i = 1; i <= n; ++i) {
    tr::Point3 p = c;
    // dir * sweep is a double and is evaluated first, so i / n is never an integer division.
    tr::point_at_angle(c, r, a0 + dir * sweep * i / n, p);
    b.line(p);
  }
  set_start_angle(b.out);
}

// Followed in steps even on a flat plane, because an arc step holds a single radius. The start and
// end angles are measured in the ellipse's own frame, not around the centre in the plane.
void ellipse_outline(Builder& b, const tr::Element& e) {
  const tr::Point3 c = tr::center_point(e), s = tr::start_point(e), en = tr::end_point(e);
  const int dir = tr::direction(e) < 0 ? -1 : 1;
  const tr::Point3 fs = tr::ellipse_frame(e, s), fe = tr::ellipse_frame(e, en);
  const double t0 = tr::angle_normalize(std::atan2(fs.y, fs.x));
  const double sweep = tr::arc_sweep(t0, tr::angle_normalize(std::atan2(fe.y, fe.x)), dir);
  b.ends(s, en);
  b.move(s);
  const int n = steps_for(sweep);
  for (int i = 1; i <= n; ++i) {
    tr::Point3 p = c;
    tr::ellipse_point(e, t0 + dir * sweep * i / n, p);
    b.line(p);
  }
  set_start_angle(b.out);
}

void helix_outline(Builder& b, const tr::Element& e) {
  const tr::Point3 c = tr::center_point(e), s = tr::start_point(e), en = tr::end_point(e);
  // The sweep comes from the record, because the end points alone cannot tell how many full turns
  // lie between them.
  const double total = (tr::direction(e) < 0 ? -1.0 : 1.0) * tr::sweep(e);
  const double a0 = tr::direction_angle(c, s);
  const double r0 = tr::distance2(c, s), r1 = tr::distance2(c, en);
  b.ends(s, en);
  b.move(s);
  const int n = steps_for(total);
  for (int i = 1; i <= n; ++i) {
    const double f = static_cast<double>(i) / n;
    tr::Point3 p{0.0, 0.0, s.z + (en.z - s.z) * f};
    // Radius and height change evenly with the angle: from radius 10 to 20, the point halfway lies
    // at 15.
    tr::point_at_angle(c, r0 + (r1 - r0) * f, a0 + total * f, p);
    // The last step uses the stored end point itself, so rounding leaves no gap to the next
    // element.
    b.line(i == n ? en : p);
  }
  set_start_angle(b.out);
}

// With first_is_start the path runs from the start point through all nodes; otherwise node 0 opens
// the path and the loop begins at node 1. Without nodes it is a straight line from start to end.
void node_outline(Builder& b, const tr::Element& e, bool first_is_start) {
  const int count = tr::node_count(e);
  const tr::Point3 first = first_is_start || count == 0 ? tr::start_point(e) : tr::node_point(e, 0);
  b.ends(tr::start_point(e), tr::end_point(e));
  b.move(first);
  for (int i = first_is_start ? 0 : 1; i < count; ++i) b.line(tr::node_point(e, i));
  if (count == 0) b.line(tr::end_point(e));
  set_start_angle(b.out);
}

Outline plain_outline(const ViewRecord& r, const Mapper& m);

// A pattern instance: its pattern's elements scaled, turned and moved to the insert point in
// the instance's plane. Curves are followed in steps, since a scale may differ along the axes.
void pattern_outline(Builder& b, const ViewRecord& r, const ViewDrawing& d) {
  const tr::Element& e = r.record;
  const int index = tr::pattern_index(e);
  // An index outside the table gives an empty outline, not an error.
  if (index < 0 || index >= static_cast<int>(d.patterns.size())) return;
  const tr::Point3 f = tr::scale_factors(e);
  const double a = tr::rotation(e);
  tr::PlaneTransform local;
  // Each row is the image of a local axis. With x scale 2 and a turn of 90 degrees, row 0 is (0,
  // 2, 0), so local (1, 0) lands 2 above the insert point.
  local.rows[0] = {f.x * std::cos(a), f.x * std::sin(a), 0.0};
  local.rows[1] = {-f.y * std::sin(a), f.y * std::cos(a), 0.0};
  local.rows[2] = {0.0, 0.0, f.z};
  local.origin = tr::insert_point(e);
  Mapper m;
  // The instance's placement applies first, then its plane's transform.
  m.t = tr::xform_compose(b.m.t, local);
  m.flat = false;
  for (const ViewRecord& member : d.patterns[static_cast<size_t>(index)].elements) {
    if (tr::elem_kind(member.record) == tr::kind_pattern) continue; // no pattern within a pattern
    Outline part = plain_outline(member, m);
    // Only steps and marks are taken over; has_ends stays false for the instance.
    b.out.steps.insert(b.out.steps.end(), part.steps.begin(), part.steps.end());
    b.out.markers.insert(b.out.markers.end(), part.markers.begin(), part.markers.end());
  }
}

Outline plain_outline(const ViewRecord& r, const Mapper& m) {
  Builder b{Outline{}, m};
  const tr::Element& e = r.record;
  switch (tr::elem_kind(e)) {
    case tr::kind_point:
      b.out.markers.push_back({m.map(tr::end_point(e)), r.hole, r.tool.diameter});
      break;
    case tr::kind_line:
      b.ends(tr::start_point(e), tr::end_point(e));
      b.move(tr::start_point(e));
      b.line(tr::end_point(e));
      set_start_angle(b.out);
      break;
    case tr::kind_arc:
    case tr::kind_circle:
      arc_outline(b, e);
      break;
    case tr::kind_ellipse:
      ellipse_outline(b, e);
      break;
    case tr::kind_helix:
      helix_outline(b, e);
      break;
    case tr::kind_polyline:
      node_outline(b, e, true);
      break;
    case tr::kind_spline:
    case tr::kind_spline_33:
    case tr::kind_spline_34:
      node_outline(b, e, false);
      break;
    default: // pattern instances are drawn by record_outline; kinds 4 to 6 have no drawing
      break;
  }
  return b.out;
}

void extend(Point2& min, Point2& max, const Point2& p, double margin, bool& any) {
  // A NaN or infinite coordinate would spoil the whole box, so such points are left out.
  if (!std::isfinite(p.x) || !std::isfinite(p.y)) return;
  // The first finite point sets the box, so whatever min and max held before does not count.
  if (!any) {
    min = {p.x - margin, p.y - margin};
    max = {p.x + margin, p.y + margin};
    any = true;
    return;
  }
  min.x = std::min(min.x, p.x - margin);
  min.y = std::min(min.y, p.y - margin);
  max.x = std::max(max.x, p.x + margin);
  max.y = std::max(max.y, p.y + margin);
}

// The points of an arc step farthest along +x, +y, -x and -y, where the arc passes them.
void extend_by_arc(Point2& min, Point2& max, const Point2& from, const PathStep& s, bool& any) {
  const double a_from = std::atan2(from.y - s.center.y, from.x - s.center.x);
  const double a_to = std::atan2(s.to.y - s.center.y, s.to.x - s.center.x);
  // The angle travelled, measured in the arc's own direction. From (0, -5) counter-clockwise to
  // (0, 5) around the origin it is 180 degrees: +x lies 90 along and widens the box, -x lies 270
  // along and does not.
  double sweep = tr::angle_normalize(s.ccw ? a_to - a_from : a_from - a_to);
  // Equal start and end angles are taken as a full circle.
  if (sweep == 0.0) sweep = tr::two_pi;
  for (int k = 0; k < 4; ++k) {
    const double a = k * tr::pi / 2.0;
    if (tr::angle_normalize(s.ccw ? a - a_from : a_from - a) <= sweep)
      extend(min, max, {s.center.x + s.radius * std::cos(a), s.center.y + s.radius * std::sin(a)}, 0.0, any);
  }
}

} // namespace

Outline record_outline(const ViewRecord& r, const ViewDrawing& d) {
  const Mapper m = plane_mapper(d, tr::plane_index(r.record));
  if (tr::elem_kind(r.record) != tr::kind_pattern) return plain_outline(r, m);
  Builder b{Outline{}, m};
  pattern_outline(b, r, d);
  return b.out;
}

// An arc step stores only its end, so the end of the step before is carried along as its start.
// When nothing finite is found, min and max are left untouched.
bool outline_bounds(const std::vector<Outline>& outlines, Point2& min, Point2& max) {
  bool any = false;
  for (const Outline& o : outlines) {
    Point2 from;
    for (const PathStep& s : o.steps) {
      extend(min, max, s.to, 0.0, any);
      if (s.op == StepOp::arc) extend_by_arc(min, max, from, s, any);
      from = s.to;
    }
    for (const Marker& k : o.markers) extend(min, max, k.at, k.diameter / 2.0, any);
  }
  return any;
}

} // namespace viewer
