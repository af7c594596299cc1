// The plane table: the reference planes in whose frames element coordinates are held. Planes
// 0 to 2 are built in ("XY_PLANE", "YZ_PLANE", "XZ_PLANE"); VIEW records, automatic planes and
// the sorting step add more, up to the `max_ref_planes` setting. A plane whose name begins with
// "AUTO" is an automatic plane. An index outside the table counts as the base plane wherever a
// transform is asked for.
#pragma once

#include <string>

#include "translator/geometry/plane_record.h"

namespace translator {

constexpr int built_in_plane_count = 3;

/// Planes in use.
int plane_count();
/// The record of a plane; nullptr for an index outside the table.
PlaneRecord* plane_record(int index);
/// The transform of a plane; the identity for an index outside the table.
PlaneTransform plane_transform_of(int index);

/// Makes the table again, sized by max_ref_planes (250..10000), with the three built-in planes.
void init_plane_table();
/// The first plane of that name (8 characters count), else a new plane with the axis rows
/// normalised; -1 when lookup only is asked, the table is full or the budget lacks room.
int find_or_add_plane(const std::string& name, const PlaneTransform& axes, bool lookup_only);
/// A new plane named "AUTO1", "AUTO2", ... (the first name not in use), the transform copied
/// and `plane_number` in its flags; -1 when the table is full or the budget lacks room.
int add_unique_plane(const PlaneTransform& axes, int plane_number);
/// The name that follows `name` in the automatic naming: its trailing digits (at most 4) plus
/// one, 10000 wrapping to 0, the name kept to 8 characters.
std::string next_auto_plane_name(const std::string& name);
/// The first plane whose normal is parallel or opposite to that of the frame through the three
/// points (origin, a point on the x axis, a point in the x-y half plane), else a new automatic
/// plane; -1 when the points give no frame or no plane can be added.
int plane_from_three_points(const Point3& origin, const Point3& x_point, const Point3& y_point);
/// +1 or -1 when two unit normals are parallel or opposite (within 0.00005), else 0.
int planes_parallel(const Point3& n1, const Point3& n2);
/// Releases the plane at index (3 or more); later planes move down by one.
void plane_remove(int index);
/// Releases every plane from index `keep` on (keep >= 3).
void plane_table_truncate(int keep);
/// Appends a plane record as read from a shape file; its index, or -1 when the table is full or
/// the budget lacks room.
int plane_append_record(const PlaneRecord& record);
/// Releases every plane record and the table (part of store_reset).
void plane_table_release();

/// A point carried from plane `from` into plane `to`; a negative index only forgets the cached
/// transform and returns p. z at or above 1.0e6 counts as 0 (reported through z_unset).
Point3 plane_to_plane(const Point3& p, int from, int to, bool* z_unset = nullptr);
/// Forgets the transform that plane_to_plane keeps for the last pair of planes.
void plane_to_plane_forget();
/// An in-plane angle of plane `from` as an angle in plane `to`.
double angle_to_plane(double a, int from, int to);

} // namespace translator
