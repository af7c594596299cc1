/*
 * Keeps the views as one little-endian byte block: a view goes in through put_view and comes out
 * through view_transform, and both must agree on the byte offsets. Until init_view_table has run,
 * the block is all zeros and the names are empty.
 */
#include "translator/geometry/view_table.h"

#include <cstring>

#include "platform/le_bytes.h"

namespace translator {

std::array<uint8_t, view_block_size> view_table{};
std::array<std::array<char, view_name_size>, view_capacity> view_names{};
int last_view_index = 4;

namespace {

constexpr double iso_a = -0.7853981633974483;  // -45 degrees
constexpr double iso_b = -1.0471975511965976;  // -60 degrees

void put_view(int i, const PlaneTransform& t) {
  uint8_t* p = &view_table[static_cast<size_t>(i * view_record_size)];
  const Point3 values[4] = {t.rows[0], t.rows[1], t.rows[2], t.origin};
  for (int k = 0; k < 4; ++k) {
    plat::put_f64le(p + 24 * k, values[k].x);
    plat::put_f64le(p + 24 * k + 8, values[k].y);
    plat::put_f64le(p + 24 * k + 16, values[k].z);
  }
}

void put_name(int i, const char* name) {
  // The fill sets the tenth byte, which strncpy, limited to 9, does not write; a longer name is
  // cut but still ends in NUL.
  view_names[static_cast<size_t>(i)].fill('\0');
  std::strncpy(view_names[static_cast<size_t>(i)].data(), name, view_name_size - 1);
}

} // namespace

void init_view_table() {
  const PlaneTransform identity;
  PlaneTransform right;
  right.rows = {Point3{1, 0, 0}, Point3{0, 0, -1}, Point3{0, 1, 0}};
  PlaneTransform front;
  front.rows = {Point3{0, 0, 1}, Point3{1, 0, 0}, Point3{0, 1, 0}};
  for (int i = 0; i < view_capacity; ++i) {
    put_view(i, identity);
    put_name(i, "");
  }
  // Views 0 and 1, BASE and TOP, keep the identity from the loop; only 2 to 4 are overwritten.
  put_view(2, right);
  put_view(3, front);
  put_view(4, rotation_from_angles(iso_a, iso_b));
  const char* names[] = {"BASE", "TOP", "RIGHT", "FRONT", "ISO"};
  for (int i = 0; i < 5; ++i) put_name(i, names[i]);
  last_view_index = 4;
}

PlaneTransform view_transform(int i) {
  if (i < 0 || i >= view_capacity) return PlaneTransform{};
  const uint8_t* p = &view_table[static_cast<size_t>(i * view_record_size)];
  PlaneTransform t;
  Point3* values[4] = {&t.rows[0], &t.rows[1], &t.rows[2], &t.origin};
  for (int k = 0; k < 4; ++k) {
    *values[k] = {plat::get_f64le(p + 24 * k), plat::get_f64le(p + 24 * k + 8), plat::get_f64le(p + 24 * k + 16)};
  }
  return t;
}

std::string view_name(int i) {
  if (i < 0 || i >= view_capacity) return std::string();
  const auto& name = view_names[static_cast<size_t>(i)];
  // strnlen stops at 10 bytes, so a name that fills its slot without a NUL is not read past its
  // end.
  return std::string(name.data(), strnlen(name.data(), view_name_size));
}

} // namespace translator
