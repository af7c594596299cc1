// The geometry element record: the same bytes in memory and in the shape file, little-endian.
// Each record keeps its bytes (only the first `record_size` of its kind count) and, beside
// them, its node list: the vertices of a polyline after the first one (the last repeats
// `end_point`), or the points of a spline. The node-list pointer slots of the bytes stay 0.
//
// Header, every kind:
//   OFFSET SIZE FIELD
//   0      1    elem_flags    bit 0 op_flag, bits 1-2 sort_marks, bit 3 own_depth,
//                             bit 4 is_hole, bit 5 chained, bits 6-7 0
//   1      1    elem_kind     kind code
//   2      2    plane_index   i16, reference plane; 0 = base plane
//   4      2    reserved      0
//   6      2    reserved      0
//   8      2    layer_word    u16, bits 0-13 tool-layer entry, bit 14 0, bit 15 file use only
//   10     2    name_index    i16, index into the name table
//   12     4    top_or_depth  f32, top Z of a contour or depth of a hole
//   16     4    elem_clear    f32, clearance Z
//   20     24   end_point     3 x f64 (point kind: the point; pattern: insert_point)
//   44     24   start_point   3 x f64 (pattern: scale_factors)
//   68     24   center_point  3 x f64 (pattern: repeat_step; spline: end_tangent)
// Bodies:
//   arc 3, full circle 84 (102 bytes): 92 direction i16 (1 ccw, -1 cw), 94 radius f64
//   ellipse 7 (118): 92 direction i16, 94 axis_length_a f64, 102 axis_length_b f64,
//                    110 axis_angle f64 (full axis lengths; angle in radians)
//   pattern 8 (105): 92 rotation f64, 100 repeat_mode u8, 101 repeat_count i16,
//                    103 pattern_index i16
//   helix 9 (102): 92 direction i16, 94 sweep f64 (magnitude of the total turn)
//   polyline 10 (98): 92 vertex_count u16 (bits 0-14 count, bit 15 48-byte vertices),
//                     94 vertex_list pointer (0)
//   spline 33, 34, 35 (130): 68 end_tangent 3 x f64, 92 start_tangent 3 x f64,
//                     116 spline_tolerance f64, 124 spline_word u16, 126 point_list pointer (0)
//   kinds 4 (120), 5 and 6 (94): kept as read from shape files
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/le_bytes.h"
#include "translator/geometry/vec3.h"

namespace translator {

constexpr uint8_t kind_point = 1;
constexpr uint8_t kind_line = 2;
constexpr uint8_t kind_arc = 3;
constexpr uint8_t kind_shape4 = 4;
constexpr uint8_t kind_shape5 = 5;
constexpr uint8_t kind_shape6 = 6;
constexpr uint8_t kind_ellipse = 7;
constexpr uint8_t kind_pattern = 8;
constexpr uint8_t kind_helix = 9;
constexpr uint8_t kind_polyline = 10;
constexpr uint8_t kind_spline_33 = 33;
constexpr uint8_t kind_spline_34 = 34;
constexpr uint8_t kind_spline = 35;
constexpr uint8_t kind_circle = 84;

constexpr uint8_t flag_op = 0x01;
constexpr uint8_t flag_sort_marks = 0x06;
constexpr uint8_t flag_own_depth = 0x08;
constexpr uint8_t flag_is_hole = 0x10;
constexpr uint8_t flag_chained = 0x20;

constexpr uint16_t layer_index_mask = 0x3FFF;
constexpr uint16_t vertex_count_mask = 0x7FFF;
constexpr uint16_t wide_vertices_bit = 0x8000;
constexpr uint16_t spline_start_tangent_bit = 0x0004;
constexpr uint16_t spline_end_tangent_bit = 0x0008;
constexpr uint16_t spline_3d_bit = 0x1000;
constexpr uint16_t spline_closed_bit = 0x2000;
constexpr int spline_max_points = 255;

constexpr int element_max_size = 130;
constexpr int point_node_size = 24;       // one point of a node list
constexpr int wide_vertex_node_size = 48; // a polyline vertex when bit 15 of vertex_count is set

struct Element {
  std::array<uint8_t, element_max_size> bytes{};
  std::vector<uint8_t> nodes; // node payloads, node_size(*this) bytes each, in list order
  // Kept by the element store: where the record lives and the heap bytes it accounts for.
  int32_t store_slot = -1;
  uint32_t heap_bytes = 0;
};

/// Body size of a kind: 1..10 as the record table, 130 for 33..35, 0 for every other kind.
int record_size(int kind);
/// Bytes per node of the element's list: 48 for a polyline with wide vertices, else 24.
int node_size(const Element& e);
/// Number of nodes in the element's list.
int node_count(const Element& e);
/// The point of node i (0 <= i < node_count).
Point3 node_point(const Element& e, int i);
/// Replaces the point of node i (0 <= i < node_count).
void set_node_point(Element& e, int i, const Point3& p);

// Header fields.
inline uint8_t elem_flags(const Element& e) { return e.bytes[0]; }
inline void set_elem_flags(Element& e, uint8_t v) { e.bytes[0] = v; }
inline bool has_flag(const Element& e, uint8_t flag) { return (e.bytes[0] & flag) != 0; }
inline void set_flag(Element& e, uint8_t flag, bool on) {
  e.bytes[0] = static_cast<uint8_t>(on ? (e.bytes[0] | flag) : (e.bytes[0] & ~flag));
}
inline int sort_marks(const Element& e) { return (e.bytes[0] & flag_sort_marks) >> 1; }
inline void set_sort_marks(Element& e, int marks) {
  e.bytes[0] = static_cast<uint8_t>((e.bytes[0] & ~flag_sort_marks) | ((marks << 1) & flag_sort_marks));
}
inline uint8_t elem_kind(const Element& e) { return e.bytes[1]; }
inline void set_elem_kind(Element& e, uint8_t kind) { e.bytes[1] = kind; }
inline int16_t plane_index(const Element& e) { return plat::get_i16le(&e.bytes[2]); }
inline void set_plane_index(Element& e, int16_t v) { plat::put_i16le(&e.bytes[2], v); }
inline uint16_t layer_word(const Element& e) { return plat::get_u16le(&e.bytes[8]); }
inline void set_layer_word(Element& e, uint16_t v) { plat::put_u16le(&e.bytes[8], v); }
inline int layer_index(const Element& e) { return layer_word(e) & layer_index_mask; }
inline void set_layer_index(Element& e, int index) {
  set_layer_word(e, static_cast<uint16_t>((layer_word(e) & ~layer_index_mask) | (index & layer_index_mask)));
}
inline int16_t name_index(const Element& e) { return plat::get_i16le(&e.bytes[10]); }
inline void set_name_index(Element& e, int16_t v) { plat::put_i16le(&e.bytes[10], v); }
inline float top_or_depth(const Element& e) { return plat::get_f32le(&e.bytes[12]); }
inline void set_top_or_depth(Element& e, float v) { plat::put_f32le(&e.bytes[12], v); }
inline float elem_clear(const Element& e) { return plat::get_f32le(&e.bytes[16]); }
inline void set_elem_clear(Element& e, float v) { plat::put_f32le(&e.bytes[16], v); }

// Points.
inline Point3 get_point(const Element& e, int offset) {
  return {plat::get_f64le(&e.bytes[offset]), plat::get_f64le(&e.bytes[offset + 8]), plat::get_f64le(&e.bytes[offset + 16])};
}
inline void put_point(Element& e, int offset, const Point3& p) {
  plat::put_f64le(&e.bytes[offset], p.x);
  plat::put_f64le(&e.bytes[offset + 8], p.y);
  plat::put_f64le(&e.bytes[offset + 16], p.z);
}
constexpr int end_point_offset = 20;
constexpr int start_point_offset = 44;
constexpr int center_point_offset = 68;
inline Point3 end_point(const Element& e) { return get_point(e, end_point_offset); }
inline void set_end_point(Element& e, const Point3& p) { put_point(e, end_point_offset, p); }
inline Point3 start_point(const Element& e) { return get_point(e, start_point_offset); }
inline void set_start_point(Element& e, const Point3& p) { put_point(e, start_point_offset, p); }
inline Point3 center_point(const Element& e) { return get_point(e, center_point_offset); }
inline void set_center_point(Element& e, const Point3& p) { put_point(e, center_point_offset, p); }

// Arcs, full circles, ellipses, helices.
inline int16_t direction(const Element& e) { return plat::get_i16le(&e.bytes[92]); }
inline void set_direction(Element& e, int16_t v) { plat::put_i16le(&e.bytes[92], v); }
inline double radius(const Element& e) { return plat::get_f64le(&e.bytes[94]); }
inline void set_radius(Element& e, double v) { plat::put_f64le(&e.bytes[94], v); }
inline double axis_length_a(const Element& e) { return plat::get_f64le(&e.bytes[94]); }
inline void set_axis_length_a(Element& e, double v) { plat::put_f64le(&e.bytes[94], v); }
inline double axis_length_b(const Element& e) { return plat::get_f64le(&e.bytes[102]); }
inline void set_axis_length_b(Element& e, double v) { plat::put_f64le(&e.bytes[102], v); }
inline double axis_angle(const Element& e) { return plat::get_f64le(&e.bytes[110]); }
inline void set_axis_angle(Element& e, double v) { plat::put_f64le(&e.bytes[110], v); }
inline double sweep(const Element& e) { return plat::get_f64le(&e.bytes[94]); }
inline void set_sweep(Element& e, double v) { plat::put_f64le(&e.bytes[94], v); }

// Pattern instances.
inline Point3 insert_point(const Element& e) { return get_point(e, 20); }
inline void set_insert_point(Element& e, const Point3& p) { put_point(e, 20, p); }
inline Point3 scale_factors(const Element& e) { return get_point(e, 44); }
inline void set_scale_factors(Element& e, const Point3& p) { put_point(e, 44, p); }
inline Point3 repeat_step(const Element& e) { return get_point(e, 68); }
inline void set_repeat_step(Element& e, const Point3& p) { put_point(e, 68, p); }
inline double rotation(const Element& e) { return plat::get_f64le(&e.bytes[92]); }
inline void set_rotation(Element& e, double v) { plat::put_f64le(&e.bytes[92], v); }
inline uint8_t repeat_mode(const Element& e) { return e.bytes[100]; }
inline void set_repeat_mode(Element& e, uint8_t v) { e.bytes[100] = v; }
inline int16_t repeat_count(const Element& e) { return plat::get_i16le(&e.bytes[101]); }
inline void set_repeat_count(Element& e, int16_t v) { plat::put_i16le(&e.bytes[101], v); }
inline int16_t pattern_index(const Element& e) { return plat::get_i16le(&e.bytes[103]); }
inline void set_pattern_index(Element& e, int16_t v) { plat::put_i16le(&e.bytes[103], v); }

// Polylines.
inline uint16_t vertex_count(const Element& e) { return plat::get_u16le(&e.bytes[92]); }
inline void set_vertex_count(Element& e, uint16_t v) { plat::put_u16le(&e.bytes[92], v); }

// Splines.
inline Point3 end_tangent(const Element& e) { return get_point(e, 68); }
inline void set_end_tangent(Element& e, const Point3& p) { put_point(e, 68, p); }
inline Point3 start_tangent(const Element& e) { return get_point(e, 92); }
inline void set_start_tangent(Element& e, const Point3& p) { put_point(e, 92, p); }
inline double spline_tolerance(const Element& e) { return plat::get_f64le(&e.bytes[116]); }
inline void set_spline_tolerance(Element& e, double v) { plat::put_f64le(&e.bytes[116], v); }
inline uint16_t spline_word(const Element& e) { return plat::get_u16le(&e.bytes[124]); }
inline void set_spline_word(Element& e, uint16_t v) { plat::put_u16le(&e.bytes[124], v); }
inline int spline_point_count(const Element& e) { return (spline_word(e) >> 4) & 0xFF; }

/// Zeros the node-list pointer slot of a polyline or spline record (bytes from a file).
void clear_pointer_slots(Element& e);

/// True for the kinds whose record carries a node list (polylines and splines 33 to 35).
inline bool has_node_list(int kind) {
  return kind == kind_polyline || kind == kind_spline || kind == kind_spline_33 || kind == kind_spline_34;
}

} // namespace translator
