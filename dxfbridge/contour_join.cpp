/*
 * Joins entities that meet end to end into polylines. Each usable line, arc or open 2-D polyline
 * becomes a Piece; pieces are grouped by layer and exact elevation, and in each group a chain
 * grows from the earliest unused piece, first at one end and then at the other. Partners are found
 * by position in a grid of end points, and the used flag, which the lookup reads and the loop
 * sets, keeps a piece out of a second chain. The entity list is rebuilt after the last group,
 * because pieces refer to entities by index.
 */
#include "dxfbridge/contour_join.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <tuple>

namespace dxfbridge {
namespace {

constexpr double radians_per_degree = std::numbers::pi / 180.0;

// One entity as a run of vertices in the base plane: bulges[i] belongs to the segment from
// points[i] to points[i + 1].
struct Piece {
  size_t entity = 0;
  std::vector<Vec3> points;
  std::vector<double> bulges;
  bool used = false;

  // Run backwards, a counterclockwise segment turns clockwise, so each bulge changes its sign as
  // well as its place: {1, 0.5} becomes {-0.5, -1}.
  void reverse() {
    std::vector<Vec3> p(points.rbegin(), points.rend());
    std::vector<double> b;
    for (size_t i = bulges.size(); i-- > 0;) b.push_back(-bulges[i]);
    points = std::move(p);
    bulges = std::move(b);
  }
};

bool piece_of(const DxfEntity& e, size_t index, Piece& piece) {
  piece.entity = index;
  switch (e.kind) {
  case EntityKind::line:
    if (e.a.z != e.b.z || length(e.b - e.a) == 0.0) return false;
    piece.points = {e.a, e.b};
    piece.bulges = {0.0};
    return true;
  case EntityKind::arc: {
    if (!is_world_extrusion(e.extrusion) || !(e.radius > 0.0)) return false;
    // From 350 to 10 degrees fmod gives -340, and adding 360 makes the sweep 20. Equal angles give
    // 0 and then 360, a full circle without ends to join, which the next check turns away.
    double sweep = std::fmod(e.angle2 - e.angle1, 360.0);
    if (sweep <= 0.0) sweep += 360.0;
    if (!(sweep < 360.0)) return false;
    const double a1 = e.angle1 * radians_per_degree;
    const double a2 = a1 + sweep * radians_per_degree;
    piece.points = {{e.a.x + e.radius * std::cos(a1), e.a.y + e.radius * std::sin(a1), e.a.z},
                    {e.a.x + e.radius * std::cos(a2), e.a.y + e.radius * std::sin(a2), e.a.z}};
    // A bulge is the tangent of a quarter of the swept angle: a half circle gives tan 45 degrees =
    // 1. It is positive here because DXF arcs run counterclockwise.
    piece.bulges = {std::tan(sweep * radians_per_degree / 4.0)};
    return true;
  }
  case EntityKind::polyline:
    if (e.is_3d || e.closed || e.vertices.size() < 2 || !is_world_extrusion(e.extrusion)) return false;
    for (const PolylineVertex& v : e.vertices) {
      piece.points.push_back(v.p);
      piece.bulges.push_back(v.bulge);
    }
    // The last vertex of an open polyline starts no segment, so its bulge is dropped to keep one
    // bulge fewer than points.
    piece.bulges.pop_back();
    return true;
  default: return false;
  }
}

bool near(const Vec3& a, const Vec3& b, double tolerance) {
  return std::hypot(a.x - b.x, a.y - b.y) <= tolerance;
}

// The ends of the pieces of one group, in cells of the tolerance's size.
class EndIndex {
public:
  EndIndex(const std::vector<Piece>& pieces, double tolerance) : pieces_(pieces), cell_(tolerance) {
    for (size_t i = 0; i < pieces.size(); ++i) {
      cells_[key(pieces[i].points.front())].push_back(i);
      cells_[key(pieces[i].points.back())].push_back(i);
    }
  }
  // The first unused piece (in order) with an end within the tolerance of p; -1 if none.
  long find(const Vec3& p, double tolerance) const {
    long best = -1;
    const auto [cx, cy] = key(p);
    // Cells are as wide as the tolerance, so an end within reach of p lies in p's own cell or one
    // of the eight around it.
    for (long dx = -1; dx <= 1; ++dx)
      for (long dy = -1; dy <= 1; ++dy) {
        const auto it = cells_.find({cx + dx, cy + dy});
        if (it == cells_.end()) continue;
        for (size_t i : it->second) {
          const Piece& q = pieces_[i];
          if (q.used || (best >= 0 && static_cast<long>(i) >= best)) continue;
          if (near(q.points.front(), p, tolerance) || near(q.points.back(), p, tolerance)) best = static_cast<long>(i);
        }
      }
    return best;
  }

private:
  std::pair<long, long> key(const Vec3& p) const {
    return {static_cast<long>(std::floor(p.x / cell_)), static_cast<long>(std::floor(p.y / cell_))};
  }
  // Held by reference so that find sees the used flags set after the index was built. The indexed
  // end points must not move meanwhile, which is why join_contours grows a copy of the start
  // piece.
  const std::vector<Piece>& pieces_;
  double cell_;
  std::map<std::pair<long, long>, std::vector<size_t>> cells_;
};

// Appends `next` to the chain at its end; the shared vertex is the chain's own.
void append(Piece& chain, Piece next, double tolerance) {
  if (!near(next.points.front(), chain.points.back(), tolerance)) next.reverse();
  chain.points.insert(chain.points.end(), next.points.begin() + 1, next.points.end());
  chain.bulges.insert(chain.bulges.end(), next.bulges.begin(), next.bulges.end());
}

DxfEntity polyline_of(const Piece& chain, const DxfEntity& first, double tolerance) {
  DxfEntity e;
  e.kind = EntityKind::polyline;
  e.layer = first.layer;
  std::vector<Vec3> points = chain.points;
  std::vector<double> bulges = chain.bulges;
  // In a closed chain the last point repeats the first and is dropped, leaving as many points as
  // bulges. An open chain gets a bulge of 0 for its last vertex instead.
  if (points.size() >= 3 && near(points.front(), points.back(), tolerance)) {
    e.closed = true;
    points.pop_back();
  } else {
    bulges.push_back(0.0);
  }
  const double z = points.front().z;
  for (size_t i = 0; i < points.size(); ++i) e.vertices.push_back({{points[i].x, points[i].y, z}, bulges[i]});
  return e;
}

} // namespace

int join_contours(std::vector<DxfEntity>& entities, double tolerance) {
  // The pieces in groups of one layer and one elevation.
  std::map<std::tuple<std::string, double>, std::vector<Piece>> groups;
  for (size_t i = 0; i < entities.size(); ++i) {
    Piece p;
    if (piece_of(entities[i], i, p)) groups[{entities[i].layer, p.points.front().z}].push_back(std::move(p));
  }
  std::map<size_t, DxfEntity> replaced; // first entity of a chain -> its polyline
  std::vector<bool> removed(entities.size(), false);
  int made = 0;
  for (auto& [key, pieces] : groups) {
    const EndIndex index(pieces, tolerance);
    for (Piece& start : pieces) {
      if (start.used) continue;
      start.used = true;
      Piece chain = start;
      std::vector<size_t> members{start.entity};
      // Both passes extend the back of the chain. The second turns the chain round first, so that
      // its old front is the end that grows, and turns it back afterwards.
      for (bool at_end : {true, false}) {
        if (!at_end) chain.reverse();
        for (;;) {
          // Stops once the chain has closed, so that a further piece touching the same corner is
          // not drawn in.
          if (members.size() > 1 && near(chain.points.front(), chain.points.back(), tolerance)) break;
          const long next = index.find(chain.points.back(), tolerance);
          if (next < 0) break;
          Piece& q = pieces[static_cast<size_t>(next)];
          q.used = true;
          append(chain, q, tolerance);
          members.push_back(q.entity);
        }
        if (!at_end) chain.reverse();
      }
      if (members.size() < 2) continue;
      // The polyline takes the place of the chain's first entity; the others go.
      const size_t first = *std::min_element(members.begin(), members.end());
      replaced[first] = polyline_of(chain, entities[start.entity], tolerance);
      for (size_t m : members) removed[m] = m != first;
      ++made;
    }
  }
  std::vector<DxfEntity> out;
  for (size_t i = 0; i < entities.size(); ++i) {
    const auto it = replaced.find(i);
    if (it != replaced.end())
      out.push_back(it->second);
    else if (!removed[i])
      out.push_back(std::move(entities[i]));
  }
  entities = std::move(out);
  return made;
}

} // namespace dxfbridge
