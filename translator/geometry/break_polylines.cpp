#include "translator/geometry/break_polylines.h"

#include <algorithm>

#include "translator/geometry/element_store.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr int header_size = 20;
constexpr int progress_code = 6;

// Makes the lines of the polyline at `index` right behind it. When one cannot be created, the
// lines made so far are released again and false is returned.
bool insert_lines(int index) {
  const Element& polyline = *element_table[static_cast<size_t>(index)];
  Point3 from = start_point(polyline);
  const int vertices = node_count(polyline);
  for (int v = 0; v < vertices; ++v) {
    const int at = element_create(index + 1 + v, kind_line);
    if (at < 0) {
      for (int made = v; made > 0; --made) element_free(element_remove(index + 1));
      return false;
    }
    Element& line = *element_table[static_cast<size_t>(at)];
    std::copy_n(polyline.bytes.begin(), header_size, line.bytes.begin());
    set_elem_kind(line, kind_line);
    const Point3 to = node_point(polyline, v);
    set_start_point(line, from);
    set_end_point(line, to);
    from = to;
    report_progress(progress_code);
  }
  return true;
}

} // namespace

void break_polylines() {
  if (settings.use_3d_shape != 0) return;
  for (int i = element_count - 1; i >= 0; --i) {
    if (elem_kind(*element_table[static_cast<size_t>(i)]) != kind_polyline) continue;
    insert_lines(i); // on failure the polyline goes all the same
    element_free(element_remove(i));
  }
}

} // namespace translator
