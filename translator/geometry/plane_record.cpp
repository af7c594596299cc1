/*
 * Reads and writes the fields of a plane record at fixed byte offsets through little-endian
 * helpers, so the bytes can go to a file whole, whatever the host's padding or byte order. Points
 * are stored as three consecutive 8-byte doubles, which get_row and put_row handle for axes and
 * origin alike.
 */
#include "translator/geometry/plane_record.h"

#include <algorithm>
#include <cstring>

namespace translator {

namespace {
constexpr int origin_offset = 72;
constexpr int projection_offset = 96;
constexpr int name_offset = 164;

Point3 get_row(const PlaneRecord& r, int offset) {
  return {plat::get_f64le(&r.bytes[offset]), plat::get_f64le(&r.bytes[offset + 8]), plat::get_f64le(&r.bytes[offset + 16])};
}
void put_row(PlaneRecord& r, int offset, const Point3& p) {
  plat::put_f64le(&r.bytes[offset], p.x);
  plat::put_f64le(&r.bytes[offset + 8], p.y);
  plat::put_f64le(&r.bytes[offset + 16], p.z);
}
} // namespace

PlaneTransform plane_transform(const PlaneRecord& r) {
  PlaneTransform t;
  for (int i = 0; i < 3; ++i) t.rows[i] = get_row(r, 24 * i);
  t.origin = get_row(r, origin_offset);
  return t;
}

void set_plane_transform(PlaneRecord& r, const PlaneTransform& t) {
  for (int i = 0; i < 3; ++i) put_row(r, 24 * i, t.rows[i]);
  put_row(r, origin_offset, t.origin);
}

// Row 2 of the axes, at 2 x 24 bytes.
Point3 plane_normal(const PlaneRecord& r) { return get_row(r, 48); }

PlanarMap plane_projection(const PlaneRecord& r) {
  PlanarMap map{};
  // The eight doubles fill bytes 96 to 159, right up to z_level_flag.
  for (int i = 0; i < 8; ++i) map[i] = plat::get_f64le(&r.bytes[projection_offset + 8 * i]);
  return map;
}

void set_plane_projection(PlaneRecord& r, const PlanarMap& map) {
  for (int i = 0; i < 8; ++i) plat::put_f64le(&r.bytes[projection_offset + 8 * i], map[i]);
}

std::string plane_name(const PlaneRecord& r) {
  const char* text = reinterpret_cast<const char*>(&r.bytes[name_offset]);
  return std::string(text, strnlen(text, plane_name_size));
}

void set_plane_name(PlaneRecord& r, const std::string& name) {
  // Zeroes bytes 164 to 172, so a shorter name leaves no tail of the old one and the ninth byte
  // stays NUL.
  std::fill(r.bytes.begin() + name_offset, r.bytes.end(), 0);
  std::memcpy(&r.bytes[name_offset], name.data(), std::min<size_t>(name.size(), plane_name_size));
}

} // namespace translator
