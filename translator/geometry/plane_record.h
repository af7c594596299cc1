// A reference plane as held in the plane table and written whole to 3-D shape files.
//
// PlaneRecord (173 bytes, little-endian):
//   OFFSET SIZE FIELD
//   0      72   plane_axes        9 x f64: x axis, y axis, normal (unit rows, world coordinates)
//   72     24   plane_origin      3 x f64
//   96     64   plane_projection  8 x f64: the planar map of the axes and origin (x, y pairs)
//   160    2    z_level_flag      i16: 0 when made, -1 when elements lie off their top level
//   162    2    plane_flags       u16: bits 0-13 plane_number, bits 14-15 0 when made
//   164    9    plane_name        up to 8 characters, NUL-terminated
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/le_bytes.h"
#include "translator/geometry/plane_transform.h"

namespace translator {

constexpr int plane_record_size = 173;
constexpr int plane_name_size = 8;
constexpr uint16_t plane_number_mask = 0x3FFF;

struct PlaneRecord {
  std::array<uint8_t, plane_record_size> bytes{};
};

/// The plane's axis rows and origin.
PlaneTransform plane_transform(const PlaneRecord& r);
/// Writes the axis rows and origin.
void set_plane_transform(PlaneRecord& r, const PlaneTransform& t);
/// The third axis row.
Point3 plane_normal(const PlaneRecord& r);
PlanarMap plane_projection(const PlaneRecord& r);
void set_plane_projection(PlaneRecord& r, const PlanarMap& map);
/// The name (up to 8 characters).
std::string plane_name(const PlaneRecord& r);
/// Sets the name, keeping its first 8 characters.
void set_plane_name(PlaneRecord& r, const std::string& name);

inline int16_t z_level_flag(const PlaneRecord& r) { return plat::get_i16le(&r.bytes[160]); }
inline void set_z_level_flag(PlaneRecord& r, int16_t v) { plat::put_i16le(&r.bytes[160], v); }
inline uint16_t plane_flags(const PlaneRecord& r) { return plat::get_u16le(&r.bytes[162]); }
inline void set_plane_flags(PlaneRecord& r, uint16_t v) { plat::put_u16le(&r.bytes[162], v); }

} // namespace translator
