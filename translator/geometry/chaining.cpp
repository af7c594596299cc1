#include "translator/geometry/chaining.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "translator/geometry/close_contour.h"
#include "translator/geometry/contour_search.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/find_next_element.h"
#include "translator/geometry/in_plane.h"
#include "translator/geometry/line_plane.h"
#include "translator/geometry/names.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/reverse_element.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

// The plane stages. Stages 3, 5 and 7 of the full sequence allow no contour start, and stage 8
// only leads on to the plane made from lines, so none of them can change the table.
enum class Starts { curves, lines };

Element& at(int index) { return *element_table[static_cast<size_t>(index)]; }

bool allowed(Starts starts, uint8_t kind) {
  return starts == Starts::curves ? kind == kind_arc || kind == kind_ellipse : kind == kind_line;
}

class GroupChainer {
public:
  GroupChainer(int first, int last, SearchMethod method)
      : first_(first), unordered_(first), last_(last), search_(method) {
    for (int i = first; i <= last; ++i) ++names_left_[name_index(at(i))];
  }

  void run() {
    if (use_plane(0, true)) chain_stage(Starts::curves);
    if (use_plane(0)) chain_stage(Starts::lines);
    if (use_plane(1)) chain_stage(Starts::curves);
    if (use_plane(2)) chain_stage(Starts::curves);
    for (int plane = built_in_plane_count; plane < plane_count(); ++plane) {
      if (use_plane(plane)) chain_stage(Starts::curves);
    }
    if (settings.use_3d_shape != 0 && unordered_ <= last_) {
      const int made = plane_from_lines(first_, unordered_, last_);
      if (made >= 0 && use_plane(made)) chain_stage(Starts::lines);
    }
    close_open_contour();
  }

private:
  int first_;           // first element of the group
  int unordered_;       // first element still to be ordered
  int last_;            // last element of the group
  int plane_ = 0;       // the plane being tried
  int contour_first_ = -1; // the contour being built, while it is open
  int contour_last_ = -1;
  Point3 current_;         // the point the next element has to meet
  ContourSearch search_;
  std::unordered_map<int16_t, int> names_left_; // unordered elements by name index

  // Takes the plane, marking the unordered part when the plane changes (or the group begins);
  // false when nothing is left to order.
  bool use_plane(int plane, bool group_begins = false) {
    if (unordered_ > last_) return false;
    if (plane == plane_ && !group_begins) return true;
    plane_ = plane;
    mark_for_plane(unordered_, last_, plane_);
    search_.begin_plane(plane_, unordered_, last_);
    return true;
  }

  void exchange(int a, int b) {
    std::swap(element_table[static_cast<size_t>(a)], element_table[static_cast<size_t>(b)]);
    search_.placed(a);
    search_.placed(b);
  }

  void chain_stage(Starts starts) {
    for (int start = find_contour_start(starts); start >= 0; start = find_contour_start(starts)) {
      begin_contour(start);
      extend_contour();
    }
  }

  // The first element of the unordered part that the stage allows and that lies in the plane;
  // a line only when an element meets its end within tolerance. -1 when there is none.
  int find_contour_start(Starts starts) {
    for (int i = unordered_; i <= last_; ++i) {
      Element& e = at(i);
      if (!allowed(starts, elem_kind(e))) continue;
      const bool in_plane = element_in_plane(e, plane_);
      search_.tested(i, i);
      if (!in_plane) continue;
      if (starts == Starts::curves) return i;
      set_sort_marks(e, 0); // so that the search does not find the line itself
      const NextElement next = search_.find(unordered_, last_, end_point(e));
      set_sort_marks(e, 1);
      if (next.match >= match_start_meets) return i;
    }
    return -1;
  }

  void begin_contour(int start) {
    exchange(start, unordered_);
    set_flag(at(unordered_), flag_chained, false);
    current_ = end_point(at(unordered_));
    close_open_contour();
    contour_first_ = contour_last_ = unordered_;
    take_first_unordered();
  }

  void close_open_contour() {
    if (contour_first_ < 0) return;
    close_contour(contour_first_, contour_last_);
    contour_first_ = contour_last_ = -1;
  }

  // Brings the unordered elements of the contour's name to the front of the unordered part, in
  // their order, the others keeping theirs; returns the last index of that run.
  int gather_same_name() {
    const int16_t index = name_index(at(contour_first_));
    if (names_left_[index] == last_ - unordered_ + 1) return last_; // all of that name already
    const std::string& name = name_text(index);
    const auto same = [&](const Element* e) { return name_index(*e) == index || name_text(name_index(*e)) == name; };
    Element** const begin = element_table.data() + unordered_;
    Element** const end = element_table.data() + last_ + 1;
    Element** const first_other = std::find_if_not(begin, end, same);
    Element** const run_end = std::stable_partition(first_other, end, same);
    for (int i = static_cast<int>(first_other - element_table.data()); i <= last_; ++i) search_.placed(i);
    return static_cast<int>(run_end - element_table.data()) - 1;
  }

  // The first unordered element joins the contour.
  void take_first_unordered() {
    --names_left_[name_index(at(unordered_))];
    search_.taken(unordered_++);
  }

  bool contour_open() const {
    return manhattan2(start_point(at(contour_first_)), current_) > settings.connect_tolerance;
  }

  void extend_contour() {
    const int run_last = gather_same_name();
    bool reversed_for_previous = false;
    while (unordered_ <= run_last) {
      NextElement next = search_.find(unordered_, run_last, current_);
      if (next.index < 0) return;
      bool reversed = false;
      const uint8_t tail_kind = elem_kind(at(contour_last_));
      if (!reversed_for_previous && next.match < match_start_meets && tail_kind != kind_point &&
          tail_kind != kind_circle && contour_open()) {
        const NextElement other_way = search_.find(unordered_, run_last, start_point(at(contour_first_)));
        if (other_way.index >= 0 && other_way.match >= match_start_meets) {
          reverse_contour(contour_first_, contour_last_);
          next = other_way;
          reversed = true;
        }
      }
      exchange(next.index, unordered_);
      Element& taken = at(unordered_);
      if (next.match == match_end || next.match == match_end_meets) reverse_element(unordered_);
      set_flag(taken, flag_chained, next.match >= match_start_meets);
      current_ = end_point(taken);
      if (next.match < match_start_meets) {
        // The nearest element stays unordered, first in line for the next contour start.
        close_open_contour();
        return;
      }
      contour_last_ = unordered_;
      take_first_unordered();
      reversed_for_previous = reversed;
    }
  }
};

} // namespace

void chain_layer_group(int first, int last, SearchMethod method) { GroupChainer(first, last, method).run(); }

} // namespace translator
