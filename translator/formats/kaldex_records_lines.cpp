// POINT and LINE records: points, lines and polylines.
#include <cmath>

#include "translator/geometry/element_store.h"
#include "translator/formats/kaldex_reader_state.h"
#include "translator/core/conversion_settings.h"

namespace translator {
namespace {

// A polyline holds at most this many vertices after its first; the count has 15 bits.
constexpr int max_polyline_vertices = vertex_count_mask;

int make_line(NeutralReaderState& st, const Point3& from, const Point3& to) {
  Element* e = nullptr;
  const int made = begin_reader_element(st, kind_line, e);
  if (made <= 0) return made;
  set_start_point(*e, from);
  set_end_point(*e, to);
  return 1;
}

// A polyline of one segment; its list holds the end point.
int start_polyline(NeutralReaderState& st, const Point3& from, const Point3& to, Element*& e) {
  const int made = begin_reader_element(st, kind_polyline, e);
  if (made <= 0) return made;
  set_start_point(*e, from);
  set_end_point(*e, to);
  set_center_point(*e, {0.0, 0.0, 0.0});
  set_vertex_count(*e, static_cast<uint16_t>((vertex_count(*e) & wide_vertices_bit) | 1));
  return element_append_node(*e, to) ? 1 : -1;
}

bool extend_polyline(Element& e, const Point3& to) {
  if (!element_append_node(e, to)) return false;
  set_end_point(e, to);
  const uint16_t count = vertex_count(e);
  set_vertex_count(e, static_cast<uint16_t>((count & wide_vertices_bit) | ((count + 1) & vertex_count_mask)));
  return true;
}

// Takes the elements from `first` on out of the table and releases them.
void discard_from(int first) {
  while (element_count > first) element_free(element_remove(element_count - 1));
}

} // namespace

int read_point_record(NeutralReaderState& st) {
  float* v = st.value_buffer.data();
  while (read_numbers(st, v, st.dimension) == st.dimension) {
    if (!all_finite(v, st.dimension)) continue;
    Element* e = nullptr;
    const int made = begin_reader_element(st, kind_point, e);
    if (made < 0) return -1;
    if (made == 0) continue;
    Point3 p = end_point(*e);
    p.x = scaled(st, v[0]);
    p.y = scaled(st, v[1]);
    if (st.dimension == 3) {
      p.z = scaled(st, v[2]);
      if (has_flag(*e, flag_is_hole)) {
        // A hole point of a 3-D drawing lies at the depth; its depth is measured from its z.
        const double z0 = p.z;
        p.z = top_or_depth(*e);
        set_top_or_depth(*e, to_single(std::fabs(p.z - z0)));
      }
    }
    set_end_point(*e, p);
  }
  return 0;
}

int read_line_record(NeutralReaderState& st) {
  float* v = st.value_buffer.data();
  const bool polyline = settings.use_3d_shape != 0;
  const int first_element = element_count;
  int points = 0; // points read, counted up to 3
  Point3 previous{};
  bool previous_finite = false;
  Point3 first{};
  Point3 second{};
  Element* current = nullptr; // the polyline being extended
  bool dropped = false;       // the record makes no polyline
  while (read_numbers(st, v, st.dimension) == st.dimension) {
    const bool finite = all_finite(v, st.dimension);
    const Point3 p = scaled_point(st, v);
    if (points < 3) ++points;
    if (!polyline) {
      if (points > 1 && previous_finite && finite && make_line(st, previous, p) < 0) return -1;
    } else if (!finite) {
      dropped = true;
      current = nullptr;
      discard_from(first_element);
    } else if (dropped) {
      // The rest of the record is consumed without making anything.
    } else if (points == 1) {
      first = p;
    } else if (points == 2) {
      second = p;
    } else if (current == nullptr) {
      // The third point: the record becomes a polyline.
      const int made = start_polyline(st, first, second, current);
      if (made < 0) return -1;
      if (made == 0) dropped = true; // the layer is not translated
      if (current != nullptr && !extend_polyline(*current, p)) return -1;
    } else if ((vertex_count(*current) & vertex_count_mask) >= max_polyline_vertices) {
      // A full vertex count: the polyline goes on as a new one from the last point.
      const int made = start_polyline(st, previous, p, current);
      if (made < 0) return -1;
      if (made == 0) dropped = true;
    } else if (!extend_polyline(*current, p)) {
      return -1;
    }
    previous = p;
    previous_finite = finite;
  }
  // A polyline of two points is a line.
  if (polyline && !dropped && points == 2 && make_line(st, first, second) < 0) return -1;
  return 0;
}

} // namespace translator
