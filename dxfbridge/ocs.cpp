#include "dxfbridge/ocs.h"

#include <cmath>

namespace dxfbridge {

Vec3 cross(const Vec3& a, const Vec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

double length(const Vec3& a) { return std::sqrt(dot(a, a)); }

Vec3 unit(const Vec3& a) {
  const double n = length(a);
  return n > 0.0 ? (1.0 / n) * a : a;
}

Frame ocs_frame(const Vec3& extrusion) {
  // The x axis is the world y (or z) axis crossed with the normal, whichever the normal is
  // not close to: the threshold 1/64 is the one every DXF program uses.
  constexpr double near_axis = 1.0 / 64.0;
  Frame f;
  f.z = unit(extrusion);
  if (length(f.z) == 0.0) return Frame{};
  const Vec3 world_y{0, 1, 0};
  const Vec3 world_z{0, 0, 1};
  if (std::fabs(f.z.x) < near_axis && std::fabs(f.z.y) < near_axis)
    f.x = unit(cross(world_y, f.z));
  else
    f.x = unit(cross(world_z, f.z));
  f.y = unit(cross(f.z, f.x));
  return f;
}

Vec3 frame_to_world(const Frame& f, const Vec3& p) { return p.x * f.x + p.y * f.y + p.z * f.z; }

Vec3 world_to_frame(const Frame& f, const Vec3& p) { return {dot(p, f.x), dot(p, f.y), dot(p, f.z)}; }

bool is_world_extrusion(const Vec3& extrusion) {
  const Vec3 n = unit(extrusion);
  return n.x == 0.0 && n.y == 0.0 && n.z > 0.0;
}

} // namespace dxfbridge
