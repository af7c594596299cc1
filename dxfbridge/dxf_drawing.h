// A DXF drawing as the bridge holds it between a file and a KALDEX drawing: the entities of
// model space, the block definitions they insert, the layer table, the units, and what was
// left out, counted per entity type.
//
// Coordinates are as DXF keeps them: points, lines, ellipses, splines and 3-D polylines in
// world coordinates; arcs, circles, 2-D polylines and inserts in the object coordinate system
// of their extrusion (ocs.h), with the elevation as z.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "dxfbridge/ocs.h"

namespace dxfbridge {

enum class EntityKind { point, line, arc, circle, ellipse, polyline, spline, insert };

struct PolylineVertex {
  Vec3 p;             // OCS x, y and the elevation (2-D) or world point (3-D)
  double bulge = 0.0; // tan(quarter of the included angle) of the segment to the next vertex
};

struct ControlPoint {
  Vec3 p;
  double weight = 1.0;
};

struct DxfEntity {
  EntityKind kind = EntityKind::point;
  std::string layer = "0";
  Vec3 extrusion{0, 0, 1};
  Vec3 a;                   // point; line start; arc, circle, ellipse centre; insertion point
  Vec3 b;                   // line end; ellipse major axis end relative to the centre
  double radius = 0.0;      // arc, circle
  double angle1 = 0.0;      // arc: start angle in degrees; ellipse: start parameter in radians
  double angle2 = 0.0;      // arc: end angle in degrees; ellipse: end parameter in radians
  double ratio = 1.0;       // ellipse: minor to major axis
  std::vector<PolylineVertex> vertices; // polyline
  bool closed = false;      // polyline, spline
  bool is_3d = false;       // polyline: world points without bulges
  int degree = 3;           // spline
  std::vector<double> knots;               // spline
  std::vector<ControlPoint> control_points; // spline
  std::vector<Vec3> fit_points;            // spline
  Vec3 start_tangent;       // spline, zero when not given
  Vec3 end_tangent;         // spline, zero when not given
  std::string block;        // insert
  Vec3 scale{1, 1, 1};      // insert
  double rotation = 0.0;    // insert, degrees
  int columns = 1;          // insert: a grid of columns x rows copies
  int rows = 1;
  double column_spacing = 0.0;
  double row_spacing = 0.0;
};

/// Entity type name -> number of entities not converted.
using SkipCounts = std::map<std::string, int>;

struct DxfBlock {
  std::string name;
  Vec3 base;
  std::vector<DxfEntity> entities;
  SkipCounts skipped;
};

struct DxfDrawing {
  std::vector<DxfEntity> entities; // model space, in file order
  SkipCounts skipped;              // model space entities of kinds the bridge does not convert
  std::vector<DxfBlock> blocks;    // in file order
  std::vector<std::string> layers; // the layer table, in file order
  int insunits = -1;               // $INSUNITS, -1 when the header does not give it
  int paper_space_entities = 0;    // entities of paper space (layouts), not converted
};

/// The DXF type name of the kind ("LINE").
const char* entity_type_name(EntityKind kind);

/// True when every number of the entity is finite (a DXF file can hold no other).
bool entity_finite(const DxfEntity& e);

/// The block of that name, or nullptr.
const DxfBlock* find_block(const DxfDrawing& d, const std::string& name);

} // namespace dxfbridge
