/*
 * Owns the reference planes, finds them by name or orientation and converts points between their
 * frames. init_plane_table must run first: until then the capacity is 0 and appending fails. New
 * planes pass through append, which charges the heap budget. Two caches hang on the table, a name
 * index and the last plane-to-plane transform, and removing planes invalidates both.
 */
#include "translator/geometry/plane_table.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <memory>
#include <unordered_map>
#include <vector>

#include "translator/geometry/angles.h"
#include "translator/geometry/heap_budget.h"
#include "translator/geometry/memory_messages.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr int min_plane_capacity = 250;
constexpr int max_plane_capacity = 10000;
constexpr int auto_number_limit = 10000; // names AUTO0 .. AUTO9999

// Records are held by pointer, so a PlaneRecord* from plane_record survives the adding or removal
// of other planes.
std::vector<std::unique_ptr<PlaneRecord>> planes;
int capacity = 0;

// Index of the first plane of each name; rebuilt after planes were taken out.
std::unordered_map<std::string, int> first_of_name;
bool names_stale = false;
// Every name of the automatic sequence before this one is in use, unless a plane was taken out
// since, so the search for a free name may start here.
std::string auto_search_start = "AUTO1";

struct CachedTransform {
  int from = -1;
  int to = -1;
  PlaneTransform t;
};
// The transform of the last pair asked for, -1 meaning none. Code that rewrites a record's axes or
// origin in place must call plane_to_plane_forget, or the old transform stays in use.
CachedTransform cached;

void table_changed_shape() {
  names_stale = true;
  auto_search_start = "AUTO1";
  plane_to_plane_forget();
}

int find_name(const std::string& name) {
  if (names_stale) {
    first_of_name.clear();
    for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
      // emplace keeps an existing entry, so among equal names the lowest index wins.
      first_of_name.emplace(plane_name(*planes[static_cast<size_t>(i)]), i);
    }
    names_stale = false;
  }
  // Stored names are cut to 8 characters, so the key is cut alike: "LEFT_SIDE" looks for
  // "LEFT_SID".
  const auto found = first_of_name.find(name.substr(0, plane_name_size));
  return found == first_of_name.end() ? -1 : found->second;
}

// Appends a record (its bytes complete) and returns its index; -1 when full or out of budget.
int append(std::unique_ptr<PlaneRecord> record) {
  if (static_cast<int>(planes.size()) >= capacity) return -1;
  if (!store_heap_take(plane_record_size)) return -1;
  const int index = static_cast<int>(planes.size());
  if (!names_stale) first_of_name.emplace(plane_name(*record), index);
  planes.push_back(std::move(record));
  // A transform cached for an index that was still beyond the table used default axes and is now
  // out of date.
  plane_to_plane_forget();
  return index;
}

void release_from(size_t keep) {
  if (planes.size() <= keep) return;
  store_heap_give(static_cast<uint32_t>(planes.size() - keep) * plane_record_size);
  planes.resize(keep);
  table_changed_shape();
}

std::unique_ptr<PlaneRecord> new_plane(const std::string& name, const PlaneTransform& axes) {
  auto record = std::make_unique<PlaneRecord>();
  set_plane_transform(*record, axes);
  set_plane_name(*record, name);
  return record;
}

} // namespace

int plane_count() { return static_cast<int>(planes.size()); }

PlaneRecord* plane_record(int index) {
  if (index < 0 || index >= static_cast<int>(planes.size())) return nullptr;
  return planes[static_cast<size_t>(index)].get();
}

PlaneTransform plane_transform_of(int index) {
  const PlaneRecord* record = plane_record(index);
  return record != nullptr ? plane_transform(*record) : PlaneTransform{};
}

void init_plane_table() {
  plane_table_release();
  capacity = std::clamp<int>(settings.max_ref_planes, min_plane_capacity, max_plane_capacity);
  if (!store_heap_take(static_cast<uint32_t>(capacity) * store_pointer_size)) memory_allocation_error();
  planes.reserve(static_cast<size_t>(capacity));
  PlaneTransform xy;
  PlaneTransform yz;
  yz.rows = {Point3{0, 1, 0}, Point3{0, 0, 1}, Point3{1, 0, 0}};
  PlaneTransform xz;
  // The normal is x cross y = (1, 0, 0) x (0, 0, 1) = (0, -1, 0), which keeps the frame
  // right-handed.
  xz.rows = {Point3{1, 0, 0}, Point3{0, 0, 1}, Point3{0, -1, 0}};
  if (append(new_plane("XY_PLANE", xy)) < 0 || append(new_plane("YZ_PLANE", yz)) < 0 ||
      append(new_plane("XZ_PLANE", xz)) < 0) {
    memory_allocation_error();
  }
}

int find_or_add_plane(const std::string& name, const PlaneTransform& axes, bool lookup_only) {
  // A name match decides alone: the axes passed in are then ignored, even if they differ.
  const int existing = find_name(name);
  if (existing >= 0) return existing;
  if (lookup_only) return -1;
  PlaneTransform t = axes;
  for (Point3& row : t.rows) vec_normalize(row);
  auto record = new_plane(name, t);
  set_plane_projection(*record, planar_map(plane_transform_of(0), t));
  return append(std::move(record));
}

// Adds one to at most four trailing digits: "AUTO9" gives "AUTO10", "VIEW" gives "VIEW1", and
// leading zeros drop, "AUTO007" giving "AUTO8".
std::string next_auto_plane_name(const std::string& name) {
  size_t digits_at = name.size();
  while (digits_at > 0 && name.size() - digits_at < 4 &&
         std::isdigit(static_cast<unsigned char>(name[digits_at - 1]))) {
    --digits_at;
  }
  int number = 0;
  for (size_t i = digits_at; i < name.size(); ++i) number = number * 10 + (name[i] - '0');
  number += 1;
  // Wraps round: after 9999 comes 10000 - 10000 = 0, so "AUTO9999" gives "AUTO0".
  if (number > auto_number_limit - 1) number -= auto_number_limit;
  const std::string digits = std::to_string(number);
  std::string prefix = name.substr(0, digits_at);
  if (prefix.size() + digits.size() > static_cast<size_t>(plane_name_size)) {
    // Shortens the prefix rather than the number: "PLANEXX9" would become nine characters long, so
    // it gives "PLANEX10".
    prefix.resize(plane_name_size - digits.size());
  }
  return prefix + digits;
}

int add_unique_plane(const PlaneTransform& axes, int plane_number) {
  if (static_cast<int>(planes.size()) >= capacity) return -1;
  std::string name = auto_search_start;
  // Fewer planes than names in the sequence exist, so a free name turns up within one round.
  int tries = 0;
  while (find_name(name) >= 0) {
    if (++tries > auto_number_limit) return -1;
    name = next_auto_plane_name(name);
  }
  auto record = new_plane(name, axes);
  set_plane_projection(*record, planar_map(plane_transform_of(0), axes));
  // Keeps the low 14 bits, so 16389 is stored as 5 and the top two bits are 0.
  set_plane_flags(*record, static_cast<uint16_t>(plane_number & plane_number_mask));
  const int index = append(std::move(record));
  // The next search starts at the name just used and needs one step to pass it, instead of walking
  // the sequence from AUTO1.
  if (index >= 0) auto_search_start = name;
  return index;
}

// Builds a right-handed frame: x towards x_point, the normal from x cross the second direction,
// and y from normal cross x, as y_point need not be at a right angle. With origin (0, 0, 0),
// x_point (2, 0, 0) and y_point (1, 3, 0) the rows are (1, 0, 0), (0, 1, 0) and (0, 0, 1), and
// plane 0 is returned.
int plane_from_three_points(const Point3& origin, const Point3& x_point, const Point3& y_point) {
  report_trace("origin = %g, %g, %g", origin.x, origin.y, origin.z);
  report_trace("x_plus = %g, %g, %g", x_point.x, x_point.y, x_point.z);
  report_trace("y_plus = %g, %g, %g", y_point.x, y_point.y, y_point.z);
  const Point3 u = vec_sub(x_point, origin);
  const Point3 v = vec_sub(y_point, origin);
  PlaneTransform frame;
  frame.rows[0] = u;
  if (vec_normalize(frame.rows[0]) != 0) return -1;
  frame.rows[2] = vec_cross(frame.rows[0], v);
  // The cross product vanishes when the three points lie on one line, and no plane is defined.
  if (vec_normalize(frame.rows[2]) != 0) return -1;
  frame.rows[1] = vec_cross(frame.rows[2], frame.rows[0]);
  if (vec_normalize(frame.rows[1]) != 0) return -1;
  for (int i = 0; i < static_cast<int>(planes.size()); ++i) {
    // An opposite normal matches too, so the plane returned may face the other way and have
    // different x and y axes.
    if (planes_parallel(plane_normal(*planes[static_cast<size_t>(i)]), frame.rows[2]) != 0) return i;
  }
  return add_unique_plane(frame, 0);
}

int planes_parallel(const Point3& n1, const Point3& n2) { return vec_parallel(n1, n2); }

// Later planes move down by one, so elements referring to them must be renumbered by the caller,
// as merge_plane does beforehand. Built-in planes and indexes outside the table are ignored.
void plane_remove(int index) {
  if (index < built_in_plane_count || index >= static_cast<int>(planes.size())) return;
  planes.erase(planes.begin() + index);
  store_heap_give(plane_record_size);
  table_changed_shape();
}

void plane_table_truncate(int keep) {
  release_from(static_cast<size_t>(std::max(keep, built_in_plane_count)));
}

int plane_append_record(const PlaneRecord& record) {
  return append(std::make_unique<PlaneRecord>(record));
}

void plane_table_release() {
  release_from(0);
  // The test on capacity keeps a second release from giving the pointer array back twice.
  if (capacity > 0) store_heap_give(static_cast<uint32_t>(capacity) * store_pointer_size);
  capacity = 0;
  planes.clear();
  planes.shrink_to_fit();
  table_changed_shape();
}

// Carries a point from one plane's frame to another's. Equal planes, or a negative index on either
// side, return it unchanged.
Point3 plane_to_plane(const Point3& p, int from, int to, bool* z_unset) {
  if (z_unset != nullptr) *z_unset = false;
  if (from < 0 || to < 0) {
    plane_to_plane_forget();
    return p;
  }
  if (from == to) return p;
  if (cached.from != from || cached.to != to) {
    // Read right to left: out of the source frame into world coordinates, then into the target
    // frame.
    cached.t = xform_compose(xform_invert(plane_transform_of(to)), plane_transform_of(from));
    cached.from = from;
    cached.to = to;
  }
  return xform_apply(cached.t, p, z_unset);
}

void plane_to_plane_forget() {
  cached.from = -1;
  cached.to = -1;
}

// Carries the origin and a point one unit along the angle, then measures between them, so an
// offset between the planes has no effect.
double angle_to_plane(double a, int from, int to) {
  const Point3 origin = plane_to_plane({0.0, 0.0, 0.0}, from, to);
  const Point3 tip = plane_to_plane({std::cos(a), std::sin(a), 0.0}, from, to);
  return direction_angle(origin, tip);
}

} // namespace translator
