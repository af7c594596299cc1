/*
 * Small helpers over the drawing structures: naming an entity's kind, testing its numbers for
 * infinities and NaN, and finding a block by name, none of which changes the drawing.
 */
#include "dxfbridge/dxf_drawing.h"

#include <cmath>

namespace dxfbridge {

namespace {
bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
} // namespace

const char* entity_type_name(EntityKind k) {
  switch (k) {
  case EntityKind::point: return "POINT";
  case EntityKind::line: return "LINE";
  case EntityKind::arc: return "ARC";
  case EntityKind::circle: return "CIRCLE";
  case EntityKind::ellipse: return "ELLIPSE";
  case EntityKind::polyline: return "POLYLINE";
  case EntityKind::spline: return "SPLINE";
  case EntityKind::insert: return "INSERT";
  }
  return "?";
}

bool entity_finite(const DxfEntity& e) {
  // Fields are tested whatever the kind, so a NaN ratio fails a line too. A new numeric field has
  // to be added to these lists to be covered.
  for (const Vec3& v : {e.extrusion, e.a, e.b, e.start_tangent, e.end_tangent, e.scale})
    if (!finite(v)) return false;
  for (double x : {e.radius, e.angle1, e.angle2, e.ratio, e.rotation, e.column_spacing, e.row_spacing})
    if (!std::isfinite(x)) return false;
  for (const PolylineVertex& v : e.vertices)
    if (!finite(v.p) || !std::isfinite(v.bulge)) return false;
  for (double k : e.knots)
    if (!std::isfinite(k)) return false;
  for (const ControlPoint& c : e.control_points)
    if (!finite(c.p) || !std::isfinite(c.weight)) return false;
  for (const Vec3& p : e.fit_points)
    if (!finite(p)) return false;
  return true;
}

const DxfBlock* find_block(const DxfDrawing& d, const std::string& name) {
  // Names are compared exactly, case included, and the first of two equal names wins. The pointer
  // refers into d.blocks and is invalid once that vector reallocates.
  for (const DxfBlock& b : d.blocks)
    if (b.name == name) return &b;
  return nullptr;
}

} // namespace dxfbridge
