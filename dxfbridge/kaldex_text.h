// A DxfDrawing as KALDEX neutral text, in the records the KALDEX reader takes: a 3-D drawing
// with one VIEW plane per extrusion direction that model space uses, a pattern definition per
// block that model space inserts, and the layers mapped to names KALDEX can carry.
#pragma once

#include <string>
#include <vector>

#include "dxfbridge/dxf_drawing.h"

namespace dxfbridge {

/// Points per KALDEX SPLINE record (the reader's limit with both end tangents given).
constexpr size_t kaldex_spline_points = 80;
/// Characters of a layer name and of a pattern name that the KALDEX reader keeps.
constexpr size_t kaldex_layer_length = 19;
constexpr size_t kaldex_pattern_length = 8;
/// Pattern definitions the KALDEX reader keeps.
constexpr size_t kaldex_pattern_capacity = 50;
/// Elements the KALDEX reader keeps (pattern instances among them).
constexpr int kaldex_element_capacity = 10000;
/// Planes a KALDEX reader with its default settings keeps besides its three built-in ones.
constexpr size_t kaldex_default_view_planes = 247;
/// Magnitude from which KALDEX takes a number for "not set".
constexpr double kaldex_not_set = 1.0e6;

struct CamText {
  std::string text;               // the KALDEX file, CR LF line ends
  std::vector<std::string> notes; // name mappings, units and warnings, one line each
  SkipCounts not_carried;         // entity type -> entities KALDEX cannot carry
  int records = 0;                // geometry records written
  long long copies = 0;           // pattern instances the inserts ask for (a grid counts each)
  bool too_many_copies = false;   // more than kaldex_element_capacity: the text is incomplete
};

/// Distance from its curve within which a spline given by control points is traced, in
/// drawing units, unless the caller sets another.
constexpr double default_spline_tolerance = 0.001;

/// Converts a drawing to KALDEX text; splines given by control points are traced through
/// points of the curve, within `spline_tolerance` of it between the points too.
CamText kaldex_from_dxf(const DxfDrawing& drawing, double spline_tolerance = default_spline_tolerance);

/// The name of a $INSUNITS value ("millimetres"), or "" for an unknown value.
std::string insunits_name(int insunits);

} // namespace dxfbridge
