// Test support for sorting and repair: small drawings built element by element in the store,
// and a one-line description of the table to compare against.
#pragma once

#include <cmath>
#include <cstdio>
#include <string>

#include "translator/geometry/angles.h"
#include "translator/geometry/names.h"
#include "translator/geometry/store_fixture_test.h"

namespace translator::testing {

class DrawingTest : public StoreTest {
protected:
  Element& line(Point3 from, Point3 to, int layer = 0) {
    Element& e = add(kind_line);
    set_start_point(e, from);
    set_end_point(e, to);
    set_layer_index(e, layer);
    return e;
  }
  /// An arc of the circle (centre, r) from angle a0 to a1 (radians) in the direction.
  Element& arc(Point3 centre, double r, double a0, double a1, int dir, int layer = 0) {
    Element& e = add(kind_arc);
    set_center_point(e, centre);
    set_radius(e, r);
    set_direction(e, static_cast<int16_t>(dir));
    Point3 p = centre;
    point_at_angle(centre, r, a0, p);
    set_start_point(e, p);
    point_at_angle(centre, r, a1, p);
    set_end_point(e, p);
    set_layer_index(e, layer);
    return e;
  }
  Element& curve(uint8_t kind, Point3 from, Point3 to, int layer = 0) {
    Element& e = add(kind);
    set_start_point(e, from);
    set_end_point(e, to);
    set_layer_index(e, layer);
    if (kind == kind_ellipse) {
      set_direction(e, 1);
      set_axis_length_a(e, 2.0);
      set_axis_length_b(e, 1.0);
    }
    return e;
  }
  Element& point(Point3 at, int layer = 0) {
    Element& e = add(kind_point);
    set_end_point(e, at);
    set_layer_index(e, layer);
    return e;
  }
  static void name(Element& e, const std::string& text) {
    set_name_index(e, static_cast<int16_t>(name_lookup_add(text)));
  }

  /// The table as "K(sx,sy>ex,ey)" per element, "+" before a chained one; K is L line, A+ or A-
  /// arc (counter-clockwise, clockwise), C full circle, E ellipse, S spline, Y polyline, P point (its point).
  static std::string describe() {
    std::string out;
    for (int i = 0; i < element_count; ++i) {
      const Element& e = *element_table[static_cast<size_t>(i)];
      if (i > 0) out += ' ';
      if (has_flag(e, flag_chained)) out += '+';
      char text[160];
      const Point3 s = start_point(e);
      const Point3 t = end_point(e);
      switch (elem_kind(e)) {
        case kind_point: std::snprintf(text, sizeof text, "P(%g,%g)", clean(t.x), clean(t.y)); break;
        default:
          std::snprintf(text, sizeof text, "%s(%g,%g>%g,%g)", kind_letter(e), clean(s.x), clean(s.y), clean(t.x),
                        clean(t.y));
      }
      out += text;
    }
    return out;
  }

private:
  // Rounding noise of sines and cosines hidden: values are shown to 1e-9.
  static double clean(double v) {
    const double r = std::round(v * 1e9) / 1e9;
    return r == 0.0 ? 0.0 : r;
  }
  static const char* kind_letter(const Element& e) {
    switch (elem_kind(e)) {
      case kind_line: return "L";
      case kind_arc: return direction(e) < 0 ? "A-" : "A+";
      case kind_circle: return "C";
      case kind_ellipse: return "E";
      case kind_spline: return "S";
      case kind_polyline: return "Y";
      default: return "?";
    }
  }
};

} // namespace translator::testing
