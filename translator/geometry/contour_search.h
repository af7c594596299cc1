// The nearest-element search of chaining, made fast: a grid over the ends of the elements still
// to be ordered answers the search of find_next_element with exactly its result. The grid is
// used only when that holds for certain: every element of the searched range has been tested
// against the plane (so the plain search would carry none into it), every end lies within the
// first search box (|x|, |y| <= 1.0e6) or so far beyond it (|x| or |y| > 3.0e6, or not a
// number) that the plain search never finds it, and connect_tolerance is below 1.0e6. Then the
// plain search ends at the first end within the tolerance, or else finds the first of the
// nearest ends, and the grid finds the same, leaving the far ends out. Otherwise, and for short
// ranges, the plain search runs.
#pragma once

#include <cstdint>
#include <vector>

#include "translator/geometry/element.h"
#include "translator/geometry/find_next_element.h"

namespace translator {

enum class SearchMethod {
  linear, // find_next_element over the whole range every time
  grid,   // the grid whenever it gives the same result, else find_next_element
};

class ContourSearch {
public:
  explicit ContourSearch(SearchMethod method) : method_(method) {}

  /// A new plane: element_table[first..last] (the unordered part of the group) has just been
  /// marked for it; elements marked 2 are untested.
  void begin_plane(int plane, int first, int last);
  /// element_in_plane has been called on element_table[first..last].
  void tested(int first, int last);
  /// An element was moved to index (within the part of the last begin_plane).
  void placed(int index);
  /// The element at index has joined a contour and is no candidate any more.
  void taken(int index);
  /// find_next_element (plane of the last begin_plane, first, last, current), with first the
  /// start of the unordered part.
  NextElement find(int first, int last, const Point3& current);
  /// How many searches the grid has answered.
  int grid_searches() const { return grid_searches_; }

private:
  struct Info {
    int32_t position = -1;
    uint32_t untested_epoch = 0; // equal to epoch_: marked 2 and not tested yet
    uint32_t grid_epoch = 0;     // equal to epoch_: in the grid and not taken
  };
  enum class GridState { unbuilt, usable, unusable };

  SearchMethod method_;
  int plane_ = 0;
  int part_first_ = 0;
  int part_last_ = -1;
  uint32_t epoch_ = 0;
  int grid_searches_ = 0;
  std::vector<Info> info_; // by store slot
  // Untested elements by table position (from part_first_), and their counts as a Fenwick tree.
  std::vector<uint8_t> untested_at_;
  std::vector<int32_t> untested_tree_;

  GridState grid_state_ = GridState::unbuilt;
  double x0_ = 0, y0_ = 0, cell_ = 1;
  int64_t nx_ = 0, ny_ = 0;
  std::vector<int32_t> cell_start_; // entries of cell k: cell_entries_[cell_start_[k] .. cell_start_[k + 1])
  std::vector<Element*> cell_entries_;

  Info& info(int index);
  void count_untested(int index, int change);
  int untested_in(int first, int last) const;
  void refresh_untested(int index);
  bool grid_ready(int first);
  void build_grid(int first);
  int64_t cell_x(double x) const;
  int64_t cell_y(double y) const;
  bool candidate(const Element& e, int first, int last);
  NextElement grid_meeting(int first, int last, const Point3& current);
  NextElement grid_nearest(int first, int last, const Point3& current);
};

} // namespace translator
