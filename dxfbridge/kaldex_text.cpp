/*
 * Turns a drawing into KALDEX text in two phases that share the state of Writer. Planning chooses
 * the blocks and their order, maps layer and block names and lists the tilted planes. Writing
 * looks these names up with at(), which throws for a name that was not planned, so planning has to
 * come first. Pattern definitions go out before model space, because an insert is written when its
 * block is already defined. Entities pass through entity() to code that builds Records, and put()
 * writes a record or counts it as not carried.
 */
#include "dxfbridge/kaldex_text.h"

#include <charconv>
#include <cmath>
#include <map>
#include <numbers>
#include <set>
#include <tuple>

#include "dxfbridge/name_mapping.h"
#include "dxfbridge/nurbs.h"

namespace dxfbridge {
namespace {

constexpr double degrees_per_radian = 180.0 / std::numbers::pi;
constexpr int numbers_per_line = 6;
// Points of one spline traced within the tolerance at most (a thousand KALDEX records).
constexpr size_t max_spline_trace_points = 80000;

// The KALDEX reader keeps single precision: the shortest text that gives back the same single.
std::string number(double v) {
  char buf[32];
  // The shorter of plain and exponent notation is chosen, so 100000 is written as 1e+05 and 0.1 as
  // 0.1. No terminating zero is written, hence the string is built up to r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, static_cast<float>(v));
  return std::string(buf, r.ptr);
}

// Whether an entity needs a plane of its own: it lies in its object coordinate system.
bool uses_ocs(const DxfEntity& e) {
  switch (e.kind) {
  case EntityKind::arc:
  case EntityKind::circle:
  case EntityKind::ellipse:
  case EntityKind::insert: return true;
  case EntityKind::polyline: return !e.is_3d;
  default: return false;
  }
}

bool needs_plane(const DxfEntity& e) { return uses_ocs(e) && !is_world_extrusion(e.extrusion); }

// An extrusion direction that gives an object coordinate system.
bool extrusion_valid(const DxfEntity& e) {
  const Vec3& n = e.extrusion;
  // A zero vector or one with a NaN has no direction to normalize, and a NaN in plane_key() would
  // break the ordering of the plane map, so this is tested before a key is built.
  return std::isfinite(n.x) && std::isfinite(n.y) && std::isfinite(n.z) && length(n) > 0.0;
}

// One record: keyword, words (names, end conditions) and numbers, checked before it is written.
struct Record {
  std::string keyword;
  std::string words;
  std::vector<double> numbers;
  std::vector<size_t> breaks; // line breaks before these number positions

  void add(const Vec3& p) {
    numbers.push_back(p.x);
    numbers.push_back(p.y);
    numbers.push_back(p.z);
  }
  // Tested after rounding to single precision, since that is what number() writes: 999999.99 is
  // below the limit as a double but becomes 1000000 as a single and is refused. One bad number
  // refuses the whole record.
  bool carried() const {
    for (double v : numbers)
      if (!std::isfinite(v) || std::fabs(static_cast<float>(v)) >= kaldex_not_set) return false;
    return true;
  }
};

// Good for one run(): the counters, the name maps and the current layer and plane build up and are
// not reset. The writer keeps a reference to the drawing and pointers into its blocks, so the
// drawing has to outlive it and stay unchanged.
class Writer {
public:
  Writer(const DxfDrawing& d, double spline_tolerance) : d_(d), spline_tolerance_(spline_tolerance) {}

  CamText run() {
    plan_blocks();
    map_layer_and_block_names();
    plan_planes();
    out_.text += "SCALE 1.0\r\nDIM 3\r\n";
    for (const auto& [normal, name] : plane_list_) {
      const Frame f = ocs_frame(normal);
      Record r{"VIEW", name, {}, {}};
      r.add(f.x);
      r.add(f.y);
      r.add(f.z);
      r.breaks = {3, 6};
      emit(r);
    }
    if (!plane_list_.empty()) select_plane("XY_PLANE");
    for (const DxfBlock* b : written_blocks_) {
      // The KALDEX reader keeps no empty definition, so a block without a record KALDEX can
      // carry is taken back out, and its inserts are counted instead.
      const size_t text_before = out_.text.size();
      const int records_before = out_.records;
      const std::string layer_before = current_layer_;
      out_.text += "PATDEF " + block_names_.names.at(b->name) + "\r\n";
      // Counted once per definition, however many inserts the block has.
      for (const auto& [type, n] : b->skipped) out_.not_carried[type] += n;
      for (const DxfEntity& e : b->entities) {
        if (uses_ocs(e) && !extrusion_valid(e)) {
          not_carried(std::string(entity_type_name(e.kind)) + " (no extrusion direction)");
          continue;
        }
        // plan_planes() looks at model space alone, so no plane exists for a tilted entity in a
        // block.
        if (needs_plane(e)) {
          not_carried(std::string(entity_type_name(e.kind)) + " (tilted, in a block)");
          continue;
        }
        const auto inherited = layer_zero_of_.find(b);
        if (e.layer == "0" && inherited != layer_zero_of_.end()) {
          DxfEntity on_insert_layer = e;
          on_insert_layer.layer = inherited->second;
          entity(on_insert_layer, b->base);
        } else {
          entity(e, b->base);
        }
      }
      if (out_.records == records_before) {
        // The text cut off may hold LAY lines, so the layer in force before the block is restored
        // with it; otherwise set_layer() could leave out a LAY the file still needs. The
        // not_carried counts of the block stay.
        out_.text.resize(text_before);
        current_layer_ = layer_before;
        empty_blocks_.insert(b->name);
        continue;
      }
      out_.text += "ENDDEF\r\n";
      defined_.insert(b->name);
    }
    for (const auto& [type, n] : d_.skipped) out_.not_carried[type] += n;
    for (const DxfEntity& e : d_.entities) {
      if (uses_ocs(e) && !extrusion_valid(e)) {
        not_carried(std::string(entity_type_name(e.kind)) + " (no extrusion direction)");
        continue;
      }
      const std::string plane = needs_plane(e) ? plane_names_.at(plane_key(e.extrusion)) : "XY_PLANE";
      if (plane != current_plane_) select_plane(plane);
      entity(e, Vec3{});
    }
    if (d_.paper_space_entities > 0) out_.not_carried["entities of paper space"] += d_.paper_space_entities;
    if (out_.records > kaldex_element_capacity)
      out_.notes.push_back(std::to_string(out_.records) + " elements written; a KALDEX reader keeps " +
                           std::to_string(kaldex_element_capacity) + ", the others cannot be read back");
    if (traced_splines_ > 0)
      out_.notes.push_back(std::to_string(traced_splines_) + " SPLINE traced through points of the curve, within " +
                           number(spline_tolerance_) + " drawing units of it");
    return out_;
  }

private:
  using Key = std::tuple<double, double, double>;
  static Key plane_key(const Vec3& n) {
    // Directions are compared exactly after normalizing, so (0, 0, -2) and (0, 0, -1) share one
    // plane, while two that still differ in the last bit get a plane each.
    const Vec3 u = unit(n);
    return {u.x, u.y, u.z};
  }

  void not_carried(const std::string& type) { ++out_.not_carried[type]; }

  // The blocks model space inserts, directly or through other blocks, each after the blocks
  // it inserts itself; at most as many as KALDEX keeps.
  void plan_blocks() {
    for (const DxfBlock& b : d_.blocks) block_index_[b.name] = &b;
    std::map<std::string, int> state; // 1 being visited, 2 done
    std::vector<const DxfBlock*> order;
    // Blocks nested deeper than KALDEX keeps definitions cannot all be written: the descent
    // stops there, which also bounds it for a file that nests blocks without end.
    auto visit = [&](auto&& self, const DxfBlock* b, size_t depth) -> void {
      state[b->name] = 1;
      for (const DxfEntity& e : b->entities) {
        if (e.kind != EntityKind::insert) continue;
        const auto it = block_index_.find(e.block);
        if (it == block_index_.end()) continue;
        if (state[e.block] == 1) {
          recursive_.insert(&e);
        } else if (state[e.block] == 0 && depth + 1 < kaldex_pattern_capacity) {
          self(self, it->second, depth + 1);
        }
      }
      state[b->name] = 2;
      // Added after its own inserts have been visited, so that a nested definition comes before
      // the one that uses it: if A inserts B, the order is B, A.
      order.push_back(b);
    };
    for (const DxfEntity& e : d_.entities) {
      if (e.kind != EntityKind::insert) continue;
      const auto it = block_index_.find(e.block);
      if (it != block_index_.end() && state[e.block] == 0) visit(visit, it->second, 0);
    }
    for (const DxfBlock* b : order) {
      if (written_blocks_.size() == kaldex_pattern_capacity) break;
      written_blocks_.push_back(b);
      written_names_.insert(b->name);
    }
    // In DXF an entity of a block on layer 0 takes the layer of the insert; a KALDEX pattern
    // keeps the layers of its definition. When every insert of a block lies on one layer, the
    // block's layer-0 entities are written on that layer.
    std::map<std::string, std::set<std::string>> insert_layers;
    auto note_insert = [&](const DxfEntity& e) {
      if (e.kind == EntityKind::insert) insert_layers[e.block].insert(e.layer);
    };
    for (const DxfEntity& e : d_.entities) note_insert(e);
    for (const DxfBlock* b : written_blocks_)
      for (const DxfEntity& e : b->entities) note_insert(e);
    for (const DxfBlock* b : written_blocks_) {
      const std::set<std::string>& layers = insert_layers[b->name];
      // Blocks inserted on two or more layers, or on layer 0 alone, get no entry, and their
      // layer-0 entities stay on layer 0.
      if (layers.size() == 1 && *layers.begin() != "0") layer_zero_of_[b] = *layers.begin();
    }
    if (order.size() > written_blocks_.size())
      out_.notes.push_back("more than " + std::to_string(kaldex_pattern_capacity) +
                           " blocks are inserted; KALDEX keeps " + std::to_string(kaldex_pattern_capacity) +
                           " pattern definitions, the inserts of the others are not carried");
  }

  void map_layer_and_block_names() {
    // Entities may name a layer that the layer table lacks. Every layer set_layer() can be asked
    // for has to be in this list, also those that layer_zero_of_ hands out, which come from
    // inserts among these same entities.
    std::vector<std::string> layers = d_.layers;
    for (const DxfBlock* b : written_blocks_)
      for (const DxfEntity& e : b->entities) layers.push_back(e.layer);
    for (const DxfEntity& e : d_.entities) layers.push_back(e.layer);
    layer_names_ = map_names(layers, kaldex_layer_length, NameRules::kaldex);
    for (const NameMapping& m : layer_names_.changed)
      out_.notes.push_back("layer \"" + m.from + "\" is written as " + m.to);
    std::vector<std::string> blocks;
    for (const DxfBlock* b : written_blocks_) blocks.push_back(b->name);
    block_names_ = map_names(blocks, kaldex_pattern_length, NameRules::kaldex);
    for (const NameMapping& m : block_names_.changed)
      out_.notes.push_back("block \"" + m.from + "\" is written as pattern " + m.to);
  }

  void plan_planes() {
    for (const DxfEntity& e : d_.entities) {
      if (!needs_plane(e) || !extrusion_valid(e)) continue;
      const Key k = plane_key(e.extrusion);
      if (plane_names_.count(k)) continue;
      const std::string name = "OCS" + std::to_string(plane_names_.size() + 1);
      plane_names_[k] = name;
      plane_list_.push_back({unit(e.extrusion), name});
    }
    if (plane_list_.size() > kaldex_default_view_planes)
      out_.notes.push_back(std::to_string(plane_list_.size()) +
                           " extrusion directions need as many VIEW planes; raise the reader's plane table "
                           "setting above " + std::to_string(plane_list_.size() + 3));
  }

  void select_plane(const std::string& name) {
    out_.text += "VIEW " + name + "\r\n";
    current_plane_ = name;
  }

  // The first number follows the keyword after a blank, or the words after a comma, and a line
  // that is continued ends in a comma. A break at 0, as a SPLINE without tangents has, sends even
  // the first number to the next line.
  void emit(const Record& r) {
    std::string line = r.keyword;
    if (!r.words.empty()) line += " " + r.words;
    size_t on_line = 0;
    size_t next_break = 0;
    for (size_t i = 0; i < r.numbers.size(); ++i) {
      const bool forced = next_break < r.breaks.size() && r.breaks[next_break] == i;
      if (forced) ++next_break;
      if (i == 0 && !forced) {
        line += r.words.empty() ? " " : ", ";
      } else if (forced || on_line == numbers_per_line) {
        line += ",\r\n    ";
        on_line = 0;
      } else {
        line += ", ";
      }
      line += number(r.numbers[i]);
      ++on_line;
    }
    out_.text += line + "\r\n";
  }

  // Writes a record when KALDEX can carry its numbers; counts it otherwise.
  bool put(const Record& r, EntityKind kind) {
    if (!r.carried()) {
      not_carried(std::string(entity_type_name(kind)) + " (a number of 1000000 or more)");
      return false;
    }
    emit(r);
    ++out_.records;
    return true;
  }

  void set_layer(const std::string& layer) {
    const std::string& name = layer_names_.names.at(layer);
    // Compared by mapped name. current_layer_ starts empty and map_names() gives no empty name, so
    // a LAY line precedes the first record.
    if (name == current_layer_) return;
    out_.text += "LAY " + name + "\r\n";
    current_layer_ = name;
  }

  void entity(const DxfEntity& e, const Vec3& base) {
    // Coordinates in a block are taken relative to its base point, which KALDEX has not.
    const Frame f = ocs_frame(e.extrusion);
    // The base point is a world point, so it is moved into the entity's frame before it is
    // subtracted from coordinates given in that frame.
    const Vec3 base_ocs = uses_ocs(e) ? world_to_frame(f, base) : base;
    switch (e.kind) {
    case EntityKind::point: {
      Record r{"POINT", "", {}, {}};
      r.add(e.a - base);
      set_layer(e.layer);
      put(r, e.kind);
      break;
    }
    case EntityKind::line: {
      Record r{"LINE", "", {}, {}};
      r.add(e.a - base);
      r.add(e.b - base);
      set_layer(e.layer);
      put(r, e.kind);
      break;
    }
    case EntityKind::arc:
    case EntityKind::circle: {
      if (!(e.radius > 0.0)) {
        not_carried(std::string(entity_type_name(e.kind)) + " (no radius)");
        break;
      }
      Record r{"ARC", "", {}, {}};
      r.add(e.a - base_ocs);
      r.numbers.push_back(e.radius);
      r.numbers.push_back(e.kind == EntityKind::arc ? e.angle1 : 0.0);
      r.numbers.push_back(e.kind == EntityKind::arc ? e.angle2 : 360.0);
      set_layer(e.layer);
      put(r, e.kind);
      break;
    }
    // The centre and major axis of an ellipse are given in world coordinates although it may lie
    // in a tilted plane, so it gets the world base point and converts by itself.
    case EntityKind::ellipse: ellipse(e, f, base); break;
    case EntityKind::polyline: polyline(e, e.is_3d ? base : base_ocs); break;
    case EntityKind::spline: spline(e, base); break;
    case EntityKind::insert: insert(e, base_ocs); break;
    }
  }

  void ellipse(const DxfEntity& e, const Frame& f, const Vec3& base) {
    const Vec3 major = world_to_frame(f, e.b);
    // The full axis length, not half of it: e.b = (3, 4, 0) in the world plane with ratio 0.5
    // gives axes of 10 and 5 and a rotation of 53.13 degrees.
    const double a = 2.0 * length(e.b);
    if (!(a > 0.0) || !(e.ratio > 0.0)) {
      not_carried("ELLIPSE (no axes)");
      return;
    }
    Record r{"ELLIPSE", "", {}, {}};
    r.add(world_to_frame(f, e.a - base));
    r.numbers.push_back(a);
    r.numbers.push_back(a * e.ratio);
    r.numbers.push_back(std::atan2(major.y, major.x) * degrees_per_radian);
    double start = e.angle1;
    double end = e.angle2;
    // These angles are in radians, unlike the degrees of an arc. A full turn is put on 0 to 360
    // degrees, so pi to 3 pi does not go out as 180 to 540; the small margin allows for rounding.
    if (std::fabs(end - start) >= 2.0 * std::numbers::pi - 1e-12) {
      start = 0.0;
      end = 2.0 * std::numbers::pi;
    }
    r.numbers.push_back(start * degrees_per_radian);
    r.numbers.push_back(end * degrees_per_radian);
    set_layer(e.layer);
    put(r, EntityKind::ellipse);
  }

  void polyline(const DxfEntity& e, const Vec3& base) {
    const size_t n = e.vertices.size();
    if (n < 2) {
      not_carried("POLYLINE (fewer than 2 vertices)");
      return;
    }
    set_layer(e.layer);
    // An open polyline has one segment fewer than vertices, so the bulge of its last vertex is not
    // used; a closed one returns to vertex 0 through the modulo below.
    const size_t segments = e.closed ? n : n - 1;
    // Straight segments gather in run and go out as one LINE. An arc ends the run, and the next
    // run starts at the arc's end point. Between two arcs in a row, run holds a single point and
    // flush() writes nothing.
    std::vector<Vec3> run{e.vertices[0].p - base};
    auto flush = [&]() {
      if (run.size() >= 2) {
        Record r{"LINE", "", {}, {}};
        for (const Vec3& p : run) r.add(p);
        for (size_t i = 6; i < r.numbers.size(); i += 3) r.breaks.push_back(i);
        put(r, EntityKind::polyline);
      }
    };
    for (size_t i = 0; i < segments; ++i) {
      const Vec3 p1 = e.vertices[i].p - base;
      const Vec3 p2 = e.vertices[(i + 1) % n].p - base;
      const double bulge = e.vertices[i].bulge;
      const double chord = std::hypot(p2.x - p1.x, p2.y - p1.y);
      if (bulge == 0.0 || !(chord > 0.0) || !std::isfinite(bulge)) {
        run.push_back(p2);
        continue;
      }
      flush();
      run = {p2};
      // The bulge is the tangent of a quarter of the arc's angle, and k times the chord is the
      // signed distance from the chord's midpoint to the centre, to the left for positive k. From
      // (0, 0) to (4, 0) with bulge 0.5, k is 0.375, the centre (2, 1.5), the radius 2.5 and the
      // angles -143.13 and -36.87.
      const double k = (1.0 - bulge * bulge) / (4.0 * bulge);
      const Vec3 c{(p1.x + p2.x) / 2 - k * (p2.y - p1.y), (p1.y + p2.y) / 2 + k * (p2.x - p1.x), p1.z};
      const double radius = std::hypot(p1.x - c.x, p1.y - c.y);
      const double a1 = std::atan2(p1.y - c.y, p1.x - c.x) * degrees_per_radian;
      const double a2 = std::atan2(p2.y - c.y, p2.x - c.x) * degrees_per_radian;
      Record r{"ARC", "", {}, {}};
      r.add(c);
      r.numbers.push_back(radius);
      // A positive bulge turns counter-clockwise from p1 to p2. For a negative one the ends are
      // swapped, so that the angles still run counter-clockwise.
      r.numbers.push_back(bulge > 0 ? a1 : a2);
      r.numbers.push_back(bulge > 0 ? a2 : a1);
      put(r, EntityKind::polyline);
    }
    flush();
  }

  void spline(const DxfEntity& e, const Vec3& base) {
    std::vector<Vec3> points;
    std::vector<Vec3> tangents; // at every point (sampled curves), or empty
    Vec3 start_tangent = e.start_tangent;
    Vec3 end_tangent = e.end_tangent;
    // The control points define the curve; fit points only where there are none.
    if (nurbs_valid(e)) {
      if (e.degree == 1) {
        Record r{"LINE", "", {}, {}};
        for (const ControlPoint& c : e.control_points) r.add(c.p - base);
        for (size_t i = 6; i < r.numbers.size(); i += 3) r.breaks.push_back(i);
        set_layer(e.layer);
        put(r, EntityKind::spline);
        return;
      }
      const std::vector<double> params = nurbs_trace_parameters(e, spline_tolerance_, max_spline_trace_points);
      if (params.empty()) {
        not_carried("SPLINE (more than " + std::to_string(max_spline_trace_points) + " points within the tolerance)");
        return;
      }
      for (double u : params) {
        points.push_back(nurbs_point(e, u));
        tangents.push_back(nurbs_tangent(e, u));
      }
      start_tangent = tangents.front();
      end_tangent = tangents.back();
      ++traced_splines_;
    } else if (e.fit_points.size() >= 2) {
      // A fit point equal to the one before it is dropped, so the size tested below counts
      // distinct neighbours. A closed curve gets its first point again at the end unless it is
      // there already.
      for (const Vec3& p : e.fit_points)
        if (points.empty() || length(p - points.back()) > 0.0) points.push_back(p);
      if (e.closed && length(points.front() - points.back()) > 0.0) points.push_back(points.front());
      if (points.size() < 2) {
        not_carried("SPLINE (no curve)");
        return;
      }
    } else {
      not_carried("SPLINE (no curve)");
      return;
    }
    set_layer(e.layer);
    // Longer splines go out as pieces that meet at a shared point with the same tangent.
    size_t first = 0;
    while (first + 1 < points.size()) {
      // Pieces share one point: 200 points go out as 0 to 79, 79 to 158 and 158 to 199. The loop
      // ends when last is the final index, since first + 1 then equals the size.
      const size_t last = std::min(points.size() - 1, first + kaldex_spline_points - 1);
      Vec3 t1 = first == 0 ? start_tangent : junction_tangent(points, tangents, first);
      Vec3 t2 = last == points.size() - 1 ? end_tangent : junction_tangent(points, tangents, last);
      const bool c1 = length(t1) > 0.0;
      const bool c2 = length(t2) > 0.0;
      // One letter per end: C when a tangent follows as numbers, F when it has no length and is
      // left out. The tangents come before the points.
      Record r{"SPLINE", std::string(c1 ? "C" : "F") + (c2 ? "C" : "F"), {}, {}};
      if (c1) r.add(unit(t1));
      if (c2) r.add(unit(t2));
      for (size_t i = first; i <= last; ++i) {
        r.breaks.push_back(r.numbers.size());
        r.add(points[i] - base);
      }
      put(r, EntityKind::spline);
      first = last;
    }
  }

  static Vec3 junction_tangent(const std::vector<Vec3>& points, const std::vector<Vec3>& tangents, size_t i) {
    if (!tangents.empty()) return tangents[i];
    // Fit points have no tangents of their own, so the direction between the two neighbours is
    // used, the same for both pieces. Both neighbours exist, because a junction is neither the
    // first nor the last point.
    return unit(points[i + 1] - points[i - 1]);
  }

  void insert(const DxfEntity& e, const Vec3& base) {
    // A pattern is carried when its definition was written before it.
    if (!defined_.count(e.block)) {
      if (!block_index_.count(e.block))
        not_carried("INSERT (block not defined)");
      else if (recursive_.count(&e))
        not_carried("INSERT (block inserts itself)");
      else if (!written_names_.count(e.block))
        not_carried("INSERT (beyond " + std::to_string(kaldex_pattern_capacity) + " blocks)");
      else if (empty_blocks_.count(e.block))
        not_carried("INSERT (nothing KALDEX can carry in the block)");
      else
        not_carried("INSERT (blocks nested too deep)");
      return;
    }
    const int columns = std::max(1, e.columns);
    const int rows = std::max(1, e.rows);
    // Copies beyond what a KALDEX reader keeps are not written at all: a drawing of grids of
    // inserts could otherwise ask for millions of records.
    out_.copies += static_cast<long long>(columns) * rows;
    // The total runs over all inserts so far, so once it passes the limit each later insert is
    // dropped as well. A single grid of 100 by 100 still fits; one more copy does not. A grid that
    // passes the limit is left out whole.
    if (out_.copies > kaldex_element_capacity) {
      out_.too_many_copies = true;
      return;
    }
    set_layer(e.layer);
    const double rot = e.rotation / degrees_per_radian;
    for (int row = 0; row < rows; ++row) {
      for (int col = 0; col < columns; ++col) {
        const double dx = col * e.column_spacing;
        const double dy = row * e.row_spacing;
        // The grid turns with the insert: at 90 degrees, column 1 with a spacing of 10 lands at
        // (0, 10) from the insertion point.
        const Vec3 at{e.a.x + dx * std::cos(rot) - dy * std::sin(rot), e.a.y + dx * std::sin(rot) + dy * std::cos(rot),
                      e.a.z};
        Record r{"PATTERN", block_names_.names.at(e.block), {}, {}};
        r.add(at - base);
        r.numbers.push_back(e.rotation);
        r.add(e.scale);
        put(r, EntityKind::insert);
      }
    }
  }

  const DxfDrawing& d_;
  double spline_tolerance_;
  int traced_splines_ = 0;
  CamText out_;
  std::map<std::string, const DxfBlock*> block_index_;
  std::vector<const DxfBlock*> written_blocks_;
  std::set<std::string> written_names_;
  std::set<std::string> defined_; // pattern definitions written so far
  std::set<std::string> empty_blocks_; // blocks with nothing KALDEX can carry
  std::set<const DxfEntity*> recursive_;
  std::map<const DxfBlock*, std::string> layer_zero_of_; // layer of all the block's inserts
  NameMap layer_names_;
  NameMap block_names_;
  std::map<Key, std::string> plane_names_;
  std::vector<std::pair<Vec3, std::string>> plane_list_;
  std::string current_layer_;
  std::string current_plane_ = "XY_PLANE";
};

} // namespace

CamText kaldex_from_dxf(const DxfDrawing& drawing, double spline_tolerance) {
  return Writer(drawing, spline_tolerance).run();
}

std::string insunits_name(int insunits) {
  static const char* const names[] = {
      "unitless", "inches", "feet", "miles", "millimetres", "centimetres", "metres", "kilometres",
      "microinches", "mils", "yards", "angstroms", "nanometres", "microns", "decimetres", "decametres",
      "hectometres", "gigametres", "astronomical units", "light years", "parsecs", "US survey feet",
      "US survey inches", "US survey yards", "US survey miles"};
  // The value is the index into the table, 0 to 24: 4 gives millimetres, and 25 or -1 gives an
  // empty string.
  if (insunits < 0 || insunits >= static_cast<int>(std::size(names))) return "";
  return names[insunits];
}

} // namespace dxfbridge
