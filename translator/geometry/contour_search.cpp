#include "translator/geometry/contour_search.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "translator/geometry/element_store.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

constexpr double search_limit = not_applicable; // the first search box and best distance
// Room for rounding between a point, its cell and the cell bounds (coordinates stay below 1.0e6).
constexpr double bound_slack = 1e-7;
constexpr int points_per_cell = 2;
constexpr int64_t max_cells_per_side = 4096;
constexpr int few_elements = 32; // a range this short is searched faster element by element

Element& at(int index) { return *element_table[static_cast<size_t>(index)]; }

bool searchable_kind(uint8_t kind) { return kind == kind_line || kind == kind_arc || kind == kind_ellipse; }

bool in_first_box(const Point3& p) {
  return p.x >= -search_limit && p.x <= search_limit && p.y >= -search_limit && p.y <= search_limit;
}

// An end the plain search can never find from a point it can find anything from: to be found an
// end must be nearer than search_limit to the current point, and that point then lies within
// search_limit of the first box; ends beyond three times the limit, or not numbers at all, are
// farther than that from every such point.
bool never_found(const Point3& p) {
  constexpr double far = 3 * search_limit;
  return !(p.x >= -far && p.x <= far && p.y >= -far && p.y <= far);
}

// The order of finds among ends at the same distance: the earlier element, its start first.
struct End {
  double distance = search_limit;
  int position = -1;
  int which = 0; // 0 start, 1 end
  bool found = false;

  bool better(double d, int pos, int w) const {
    if (!found) return d < distance;
    if (d != distance) return d < distance;
    return pos < position || (pos == position && w < which);
  }
  void take(double d, int pos, int w) {
    distance = d;
    position = pos;
    which = w;
    found = true;
  }
};

// The cell of a coordinate counted in cells from the grid's low corner, within [low, high];
// also for points far outside the grid or not numbers at all.
int64_t cell_index(double cells, int64_t low, int64_t high) {
  if (!(cells >= static_cast<double>(low))) return low;
  if (cells >= static_cast<double>(high)) return high;
  return std::clamp(static_cast<int64_t>(std::floor(cells)), low, high);
}

} // namespace

ContourSearch::Info& ContourSearch::info(int index) {
  const Element& e = at(index);
  const size_t slot = static_cast<size_t>(e.store_slot);
  if (slot >= info_.size()) info_.resize(slot + 1);
  return info_[slot];
}

void ContourSearch::count_untested(int index, int change) {
  for (size_t k = static_cast<size_t>(index - part_first_) + 1; k < untested_tree_.size(); k += k & (~k + 1)) {
    untested_tree_[k] += change;
  }
}

int ContourSearch::untested_in(int first, int last) const {
  const auto prefix = [&](int end) { // elements part_first_ .. end - 1
    int sum = 0;
    for (size_t k = static_cast<size_t>(end - part_first_); k > 0; k -= k & (~k + 1)) sum += untested_tree_[k];
    return sum;
  };
  return prefix(last + 1) - prefix(first);
}

// The untested count at index follows the element now standing there.
void ContourSearch::refresh_untested(int index) {
  const uint8_t untested = info(index).untested_epoch == epoch_ ? 1 : 0;
  uint8_t& at_index = untested_at_[static_cast<size_t>(index - part_first_)];
  if (untested == at_index) return;
  count_untested(index, untested - at_index);
  at_index = untested;
}

void ContourSearch::begin_plane(int plane, int first, int last) {
  plane_ = plane;
  part_first_ = first;
  part_last_ = last;
  ++epoch_;
  grid_state_ = GridState::unbuilt;
  if (method_ == SearchMethod::linear) return;
  const size_t size = static_cast<size_t>(last - first + 1);
  untested_at_.assign(size, 0);
  untested_tree_.assign(size + 1, 0);
  for (int i = first; i <= last; ++i) {
    Info& in = info(i);
    in.position = i;
    if (sort_marks(at(i)) == 2) in.untested_epoch = epoch_;
    refresh_untested(i);
  }
}

void ContourSearch::tested(int first, int last) {
  if (method_ == SearchMethod::linear) return;
  for (int i = first; i <= last; ++i) {
    Info& in = info(i);
    if (in.untested_epoch != epoch_) continue;
    in.untested_epoch = 0;
    refresh_untested(i);
    // Carried into the plane: its ends may have moved, so the grid is made again when needed.
    if (sort_marks(at(i)) == 1) grid_state_ = GridState::unbuilt;
  }
}

void ContourSearch::placed(int index) {
  if (method_ == SearchMethod::linear) return;
  info(index).position = index;
  refresh_untested(index);
}

void ContourSearch::taken(int index) {
  if (method_ != SearchMethod::linear) info(index).grid_epoch = 0;
}

NextElement ContourSearch::find(int first, int last, const Point3& current) {
  if (method_ == SearchMethod::linear || last - first < few_elements || untested_in(first, last) > 0 ||
      !grid_ready(first)) {
    const NextElement found = find_next_element(plane_, first, last, current);
    tested(first, found.match >= match_start_meets ? found.index : last);
    return found;
  }
  ++grid_searches_;
  // From a point this far from the first box the plain search finds nothing: every end it
  // could find first lies in that box, farther away than the best distance it starts with.
  constexpr double reach = 2 * search_limit;
  if (!(current.x >= -reach && current.x <= reach && current.y >= -reach && current.y <= reach)) return {};
  const NextElement meeting = grid_meeting(first, last, current);
  return meeting.index >= 0 ? meeting : grid_nearest(first, last, current);
}

bool ContourSearch::grid_ready(int first) {
  if (grid_state_ == GridState::unbuilt) build_grid(first);
  return grid_state_ == GridState::usable;
}

int64_t ContourSearch::cell_x(double x) const { return cell_index((x - x0_) / cell_, 0, nx_ - 1); }

int64_t ContourSearch::cell_y(double y) const { return cell_index((y - y0_) / cell_, 0, ny_ - 1); }

// The grid holds every line, arc and ellipse of the unordered part, whatever its marks: the
// marks are read at each search, so an element whose marks are cleared for a moment is passed
// over just then.
void ContourSearch::build_grid(int first) {
  grid_state_ = GridState::unusable;
  if (!(settings.connect_tolerance < search_limit)) return;
  std::vector<int> members;
  double x_low = std::numeric_limits<double>::max(), x_high = -x_low;
  double y_low = x_low, y_high = -x_low;
  for (int i = first; i <= part_last_; ++i) {
    const Element& e = at(i);
    if (!searchable_kind(elem_kind(e))) continue;
    bool reachable = false;
    for (const Point3& p : {start_point(e), end_point(e)}) {
      if (never_found(p)) continue; // left out: the grid need not find it either
      if (!in_first_box(p)) return;
      reachable = true;
      x_low = std::min(x_low, p.x);
      x_high = std::max(x_high, p.x);
      y_low = std::min(y_low, p.y);
      y_high = std::max(y_high, p.y);
    }
    if (reachable) members.push_back(i);
  }
  if (members.empty()) { // nothing to find: one empty cell answers every search
    x_low = x_high = y_low = y_high = 0.0;
  }
  const double width = x_high - x_low;
  const double height = y_high - y_low;
  const double wanted_cells = std::max(1.0, 2.0 * static_cast<double>(members.size()) / points_per_cell);
  double cell = std::sqrt(std::max(width * height, 0.0) / wanted_cells);
  if (!(cell > 0.0)) cell = std::max(width, height) / wanted_cells;
  if (!(cell > 0.0)) cell = 1.0;
  cell = std::max({cell, width / max_cells_per_side, height / max_cells_per_side});
  x0_ = x_low;
  y0_ = y_low;
  cell_ = cell;
  nx_ = static_cast<int64_t>(width / cell) + 1;
  ny_ = static_cast<int64_t>(height / cell) + 1;

  // Counting sort of the ends into their cells; an element sits in the cells of both its ends.
  const size_t cells = static_cast<size_t>(nx_ * ny_);
  cell_start_.assign(cells + 1, 0);
  // An end that is never found sits in the cell of the element's other end.
  const auto cells_of = [&](const Element& e, size_t& a, size_t& b) {
    const Point3 s = start_point(e), t = end_point(e);
    const Point3& sp = never_found(s) ? t : s;
    const Point3& tp = never_found(t) ? s : t;
    a = static_cast<size_t>(cell_y(sp.y) * nx_ + cell_x(sp.x));
    b = static_cast<size_t>(cell_y(tp.y) * nx_ + cell_x(tp.x));
  };
  for (int i : members) {
    size_t a = 0, b = 0;
    cells_of(at(i), a, b);
    ++cell_start_[a + 1];
    if (b != a) ++cell_start_[b + 1];
  }
  for (size_t k = 0; k < cells; ++k) cell_start_[k + 1] += cell_start_[k];
  cell_entries_.assign(static_cast<size_t>(cell_start_[cells]), nullptr);
  std::vector<int32_t> fill(cell_start_.begin(), cell_start_.end() - 1);
  for (int i : members) {
    size_t a = 0, b = 0;
    cells_of(at(i), a, b);
    cell_entries_[static_cast<size_t>(fill[a]++)] = element_table[static_cast<size_t>(i)];
    if (b != a) cell_entries_[static_cast<size_t>(fill[b]++)] = element_table[static_cast<size_t>(i)];
    Info& in = info(i);
    in.grid_epoch = epoch_;
    in.position = i;
  }
  grid_state_ = GridState::usable;
}

bool ContourSearch::candidate(const Element& e, int first, int last) {
  const Info& in = info_[static_cast<size_t>(e.store_slot)];
  return in.grid_epoch == epoch_ && in.position >= first && in.position <= last && sort_marks(e) == 1;
}

// The first end in table order within the tolerance: where the plain search ends early.
NextElement ContourSearch::grid_meeting(int first, int last, const Point3& current) {
  const double tolerance = settings.connect_tolerance;
  if (!(tolerance >= 0.0)) return {};
  const double reach = tolerance * (1.0 + 1e-9) + bound_slack;
  End meets;
  const int64_t x_from = cell_x(current.x - reach), x_to = cell_x(current.x + reach);
  const int64_t y_from = cell_y(current.y - reach), y_to = cell_y(current.y + reach);
  for (int64_t cy = y_from; cy <= y_to; ++cy) {
    for (int64_t cx = x_from; cx <= x_to; ++cx) {
      const size_t k = static_cast<size_t>(cy * nx_ + cx);
      for (int32_t j = cell_start_[k]; j < cell_start_[k + 1]; ++j) {
        const Element& e = *cell_entries_[static_cast<size_t>(j)];
        if (!candidate(e, first, last)) continue;
        const int pos = info_[static_cast<size_t>(e.store_slot)].position;
        if (meets.found && pos > meets.position) continue;
        if (distance3(start_point(e), current) <= tolerance) {
          meets.take(0.0, pos, 0);
        } else if (distance3(end_point(e), current) <= tolerance && (!meets.found || pos < meets.position)) {
          meets.take(0.0, pos, 1);
        }
      }
    }
  }
  if (!meets.found) return {};
  return {meets.position, meets.which == 0 ? match_start_meets : match_end_meets};
}

// The first of the nearest ends closer than 1.0e6, by rings of cells around the current point
// until no cell left out can hold a nearer end.
NextElement ContourSearch::grid_nearest(int first, int last, const Point3& current) {
  End best;
  // The rings are centred on the current point's cell, or on the row or column just outside
  // the grid that is nearest to it.
  const int64_t cx = cell_index((current.x - x0_) / cell_, -1, nx_);
  const int64_t cy = cell_index((current.y - y0_) / cell_, -1, ny_);
  const auto visit = [&](int64_t ix, int64_t iy) {
    if (ix < 0 || iy < 0 || ix >= nx_ || iy >= ny_) return;
    const size_t k = static_cast<size_t>(iy * nx_ + ix);
    for (int32_t j = cell_start_[k]; j < cell_start_[k + 1]; ++j) {
      const Element& e = *cell_entries_[static_cast<size_t>(j)];
      if (!candidate(e, first, last)) continue;
      const int pos = info_[static_cast<size_t>(e.store_slot)].position;
      const double ds = distance3(start_point(e), current);
      if (best.better(ds, pos, 0)) best.take(ds, pos, 0);
      const double de = distance3(end_point(e), current);
      if (best.better(de, pos, 1)) best.take(de, pos, 1);
    }
  };
  for (int64_t r = 0;; ++r) {
    if (r == 0) {
      visit(cx, cy);
    } else {
      for (int64_t ix = cx - r; ix <= cx + r; ++ix) {
        visit(ix, cy - r);
        visit(ix, cy + r);
      }
      for (int64_t iy = cy - r + 1; iy <= cy + r - 1; ++iy) {
        visit(cx - r, iy);
        visit(cx + r, iy);
      }
    }
    // Every end in a cell not yet visited lies at least this far away.
    double unvisited = std::numeric_limits<double>::infinity();
    if (cx + r < nx_ - 1) unvisited = std::min(unvisited, x0_ + static_cast<double>(cx + r + 1) * cell_ - current.x);
    if (cx - r > 0) unvisited = std::min(unvisited, current.x - (x0_ + static_cast<double>(cx - r) * cell_));
    if (cy + r < ny_ - 1) unvisited = std::min(unvisited, y0_ + static_cast<double>(cy + r + 1) * cell_ - current.y);
    if (cy - r > 0) unvisited = std::min(unvisited, current.y - (y0_ + static_cast<double>(cy - r) * cell_));
    if (unvisited == std::numeric_limits<double>::infinity()) break;
    if (best.distance < unvisited - bound_slack) break;
  }
  if (!best.found) return {};
  return {best.position, best.which == 0 ? match_start : match_end};
}

} // namespace translator
