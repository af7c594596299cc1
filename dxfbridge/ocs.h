// Points, directions and the object coordinate systems of DXF: a planar entity keeps its
// coordinates in the frame that its extrusion direction defines by the arbitrary axis rule.
#pragma once

namespace dxfbridge {

struct Vec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline Vec3 operator+(const Vec3& a, const Vec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(const Vec3& a, const Vec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(double k, const Vec3& a) { return {k * a.x, k * a.y, k * a.z}; }
inline double dot(const Vec3& a, const Vec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 cross(const Vec3& a, const Vec3& b);
double length(const Vec3& a);
/// The vector scaled to length 1; the zero vector stays zero.
Vec3 unit(const Vec3& a);

/// Three unit axis rows in world coordinates: x, y and the normal.
struct Frame {
  Vec3 x{1, 0, 0};
  Vec3 y{0, 1, 0};
  Vec3 z{0, 0, 1};
};

/// The object coordinate system of an extrusion direction (the arbitrary axis rule).
Frame ocs_frame(const Vec3& extrusion);
/// World coordinates of a point given in a frame.
Vec3 frame_to_world(const Frame& f, const Vec3& p);
/// Coordinates in a frame of a world point.
Vec3 world_to_frame(const Frame& f, const Vec3& p);
/// True when the extrusion is the world z axis (the frame is the world frame).
bool is_world_extrusion(const Vec3& extrusion);

} // namespace dxfbridge
