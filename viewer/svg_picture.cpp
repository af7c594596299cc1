/*
 * Draws a whole drawing into one SVG string. svg_picture first makes an outline for each record,
 * then fits a View around all of them, and after that only appends text, with the View turning
 * drawing coordinates into pixels. The outlines stay parallel to the drawing's records, so one
 * index serves both, and contours refer to their first and last record by that index. Elements
 * come first, then contour marks, the hidden order numbers and the legend, so later parts lie on
 * top of earlier ones. Pixel values go through num, and text taken from the file is escaped before
 * it is added.
 */
#include "viewer/svg_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "viewer/outline.h"
#include "viewer/record_text.h"
#include "viewer/text_format.h"

namespace viewer {

namespace tr = translator;

namespace {

constexpr double drawing_width = 960.0;   // the drawing area, pixels
constexpr double drawing_height = 640.0;
constexpr double margin = 24.0;
constexpr double title_height = 32.0;
constexpr double legend_width = 240.0;
constexpr double legend_row = 20.0;
constexpr double arrow_length = 12.0;
constexpr double end_mark_size = 4.0;
constexpr double smallest_hole = 3.0;     // pixels: a hole symbol never gets smaller
constexpr double plain_point = 3.0;

constexpr const char* palette[] = {"#1f77b4", "#d62728", "#2ca02c", "#ff7f0e", "#9467bd",
                                   "#8c564b", "#e377c2", "#17becf", "#bcbd22", "#7f7f7f"};
constexpr size_t palette_size = sizeof palette / sizeof palette[0];

// The layer is its index in the drawing's table, not the number shown to the user. Ten colours are
// reused in turn, so index 10 has the colour of index 0.
const char* layer_colour(int layer) { return palette[static_cast<size_t>(layer) % palette_size]; }

// Drawing coordinates to pixels, y up.
struct View {
  // The lower left corner of the padded drawing; it lands on the pixel (left, top + height).
  Point2 min;
  double scale = 1.0;
  double left = margin;
  double top = margin + title_height;
  double height = drawing_height;

  double px(double x) const { return left + (x - min.x) * scale; }
  double py(double y) const { return top + height - (y - min.y) * scale; }
};

// Pads the bounds by 3% of the longer side, takes the largest scale at which both sides fit, and
// centres the result. A 100 by 50 drawing is padded by 3 to 106 by 56; the width allows 960 / 106
// = 9.06 and the height 640 / 56 = 11.43, so the scale is 9.06.
View fit(const std::vector<Outline>& outlines) {
  View v;
  Point2 min, max;
  // With no geometry to measure, a unit square stands in, so that the scale still has a sensible
  // value.
  if (!outline_bounds(outlines, min, max)) {
    min = {0.0, 0.0};
    max = {1.0, 1.0};
  }
  // Room around the drawing for the marks at its edges.
  const double pad = std::max(max.x - min.x, max.y - min.y) * 0.03;
  min = {min.x - pad, min.y - pad};
  max = {max.x + pad, max.y + pad};
  const double dx = max.x - min.x, dy = max.y - min.y;
  const double sx = dx > 0.0 ? drawing_width / dx : 0.0, sy = dy > 0.0 ? drawing_height / dy : 0.0;
  v.scale = sx > 0.0 && sy > 0.0 ? std::min(sx, sy) : std::max(sx, sy);
  // A single point has no extent and would give scale 0. With 1 instead, the centring below puts
  // it in the middle of the area, at (504, 376).
  if (!(v.scale > 0.0) || !std::isfinite(v.scale)) v.scale = 1.0;
  v.min = min;
  v.height = dy > 0.0 ? dy * v.scale : 0.0;
  // Centre a drawing that is narrower than the area.
  if (dx * v.scale < drawing_width) v.left += (drawing_width - dx * v.scale) / 2.0;
  // The top moves by half of the unused height; py measures upwards from top + height, so the
  // drawing moves as a whole.
  if (v.height < drawing_height) v.top += (drawing_height - v.height) / 2.0;
  return v;
}

void num(std::string& out, double v) {
  char buffer[32];
  // Path data has no form for infinity or NaN, and one such word would spoil the rest of the path,
  // so these values become 0.
  if (!std::isfinite(v)) v = 0.0;
  std::snprintf(buffer, sizeof buffer, "%.2f", v);
  out += buffer;
}

void point_xy(std::string& out, const View& v, const Point2& p) {
  num(out, v.px(p.x));
  out += ' ';
  num(out, v.py(p.y));
}

// A circle in path data: two half arcs.
void circle_path(std::string& out, double cx, double cy, double r) {
  out += 'M';
  num(out, cx - r);
  out += ' ';
  num(out, cy);
  // An SVG arc whose ends coincide draws nothing, so a full circle needs two arcs: from the left
  // end to the right end, then back.
  for (int half = 0; half < 2; ++half) {
    out += 'A';
    num(out, r);
    out += ' ';
    num(out, r);
    out += " 0 0 1 ";
    num(out, half == 0 ? cx + r : cx - r);
    out += ' ';
    num(out, cy);
  }
}

void line_path(std::string& out, double x0, double y0, double x1, double y1) {
  out += 'M';
  num(out, x0);
  out += ' ';
  num(out, y0);
  out += 'L';
  num(out, x1);
  out += ' ';
  num(out, y1);
}

// Drilled: a circle of the tool's size with a cross; spot: a circle (dashed by the style) with
// a centre dot; a plain point: a small cross.
void marker_path(std::string& out, const View& v, const Marker& m) {
  const double cx = v.px(m.at.x), cy = v.py(m.at.y);
  if (m.hole == HoleKind::none) {
    line_path(out, cx - plain_point, cy - plain_point, cx + plain_point, cy + plain_point);
    line_path(out, cx - plain_point, cy + plain_point, cx + plain_point, cy - plain_point);
    return;
  }
  // The diameter is in drawing units and the minimum in pixels. At scale 9 a tool of 8 gives
  // radius 36, while a tool of 0.2 would give 0.9 and is raised to 3.
  const double r = std::max(smallest_hole, m.diameter / 2.0 * v.scale);
  circle_path(out, cx, cy, r);
  if (m.hole == HoleKind::spot) {
    circle_path(out, cx, cy, 1.0);
    return;
  }
  // The arms reach 30% beyond the circle, so the cross still shows on the smallest holes.
  line_path(out, cx - r * 1.3, cy, cx + r * 1.3, cy);
  line_path(out, cx, cy - r * 1.3, cx, cy + r * 1.3);
}

// One string holds both the outline's steps and its markers, so an element is a single path
// however many holes it has.
std::string path_data(const View& v, const Outline& o) {
  std::string out;
  for (const PathStep& s : o.steps) {
    switch (s.op) {
      case StepOp::move: out += 'M'; break;
      case StepOp::line: out += 'L'; break;
      case StepOp::arc:
        out += 'A';
        // The radius is given twice because SVG arcs are elliptical. A short counter-clockwise arc
        // of radius 2 at scale 10 becomes "A20.00 20.00 0 0 0 " and then its end point.
        num(out, s.radius * v.scale);
        out += ' ';
        num(out, s.radius * v.scale);
        out += s.large_arc ? " 0 1 " : " 0 0 ";
        out += s.ccw ? "0 " : "1 "; // y runs down on the screen: counter-clockwise is sweep 0
        break;
    }
    // Every step ends with its target point; only the letter and the arc's parameters before it
    // differ.
    point_xy(out, v, s.to);
  }
  for (const Marker& m : o.markers) marker_path(out, v, m);
  return out;
}

std::string element_class(const ViewRecord& r, const Outline& o) {
  std::string c = "element " + kind_name(tr::elem_kind(r.record));
  HoleKind hole = r.hole;
  // A record that is no hole itself can still have hole markers in its outline; the first marker
  // then decides the class for the whole path.
  if (hole == HoleKind::none && !o.markers.empty()) hole = o.markers.front().hole;
  if (hole == HoleKind::drilled) c += " hole drilled";
  if (hole == HoleKind::spot) c += " hole spot";
  if (!r.written) c += " left-out";
  return c;
}

// The text of an element's tooltip. r.layer must be a valid index into the drawing's layers, as it
// is used without a check.
std::string hint(const ViewRecord& r, const ViewDrawing& d) {
  const tr::Element& e = r.record;
  std::string out = "#" + std::to_string(r.index) + " " + record_kind_label(r) + ", layer " +
                    layer_label(d.layers[static_cast<size_t>(r.layer)]) + ", plane " +
                    std::to_string(tr::plane_index(e)) + ", op " + (tr::has_flag(e, tr::flag_op) ? "1" : "0") +
                    ", chained " + (tr::has_flag(e, tr::flag_chained) ? "1" : "0") + ", top " +
                    format_number(tr::top_or_depth(e)) + ", clear " + format_number(tr::elem_clear(e)) + ", " +
                    record_fields(r, d);
  // Contour numbers start at 1; a record outside every contour has 0 or less and gets no contour
  // text.
  if (r.contour > 0) out += ", contour " + std::to_string(r.contour);
  if (!r.written) out += " (left out of a 2-D shape file)";
  return out;
}

void arrow(std::string& out, const View& v, const Outline& o, int layer) {
  const double x = v.px(o.start.x), y = v.py(o.start.y);
  const double a = -o.start_angle; // y runs down on the screen
  const double ux = std::cos(a), uy = std::sin(a);
  // The tip lies 12 pixels ahead of the start point and the two base corners 4.8 pixels to either
  // side of it. For angle 0 that is (x + 12, y), (x, y + 4.8) and (x, y - 4.8).
  out += "<path class=\"arrow\" data-layer=\"" + std::to_string(layer) + "\" fill=\"" + layer_colour(layer) + "\" d=\"M";
  num(out, x + ux * arrow_length);
  out += ' ';
  num(out, y + uy * arrow_length);
  out += 'L';
  num(out, x - uy * arrow_length * 0.4);
  out += ' ';
  num(out, y + ux * arrow_length * 0.4);
  out += 'L';
  num(out, x + uy * arrow_length * 0.4);
  out += ' ';
  num(out, y - ux * arrow_length * 0.4);
  out += "Z\"/>\n";
}

void free_end(std::string& out, const View& v, const Point2& p, int layer) {
  out += "<rect class=\"free-end\" data-layer=\"" + std::to_string(layer) + "\" x=\"";
  // The mark is centred on the point: an 8 pixel square that begins 4 pixels to the left and
  // above.
  num(out, v.px(p.x) - end_mark_size);
  out += "\" y=\"";
  num(out, v.py(p.y) - end_mark_size);
  out += "\" width=\"";
  num(out, end_mark_size * 2.0);
  out += "\" height=\"";
  num(out, end_mark_size * 2.0);
  out += "\"/>\n";
}

int hole_count(const ViewDrawing& d, const std::vector<Outline>& outlines) {
  int n = 0;
  for (size_t i = 0; i < d.records.size(); ++i) {
    // Records left out of the written file do not count as holes here, although title_of does
    // count them as elements.
    if (d.records[i].settings_record || !d.records[i].written) continue;
    // Counts markers and not records, so a record with several hole markers adds each of them.
    for (const Marker& m : outlines[i].markers) n += m.hole != HoleKind::none ? 1 : 0;
  }
  return n;
}

std::string title_of(const ViewDrawing& d, const std::vector<Outline>& outlines) {
  int elements = 0;
  for (const ViewRecord& r : d.records) elements += r.settings_record ? 0 : 1;
  int closed = 0;
  for (const ViewContour& c : d.contours) closed += c.closed ? 1 : 0;
  return d.file_name + ": " + std::to_string(elements) + " elements, " + std::to_string(d.contours.size()) +
         " contours (" + std::to_string(closed) + " closed, " +
         std::to_string(static_cast<int>(d.contours.size()) - closed) + " open), " +
         std::to_string(hole_count(d, outlines)) + " holes";
}

std::vector<Outline> outlines_of(const ViewDrawing& d) {
  std::vector<Outline> outlines;
  outlines.reserve(d.records.size());
  // A settings record has no geometry but still gets an empty outline; without it the indexes of
  // outlines and records would drift apart.
  for (const ViewRecord& r : d.records) outlines.push_back(r.settings_record ? Outline{} : record_outline(r, d));
  return outlines;
}

constexpr const char* picture_style =
    ".element{fill:none;stroke-width:1.5;stroke-linejoin:round;stroke-linecap:round}"
    ".element.hole.spot{stroke-dasharray:3 2}"
    ".element.left-out{stroke-dasharray:6 4;opacity:0.5}"
    ".free-end{fill:#fff;stroke:#000;stroke-width:1.2}"
    ".order text{font:bold 12px sans-serif;fill:#000;stroke:#fff;stroke-width:3px;paint-order:stroke}"
    ".title{font:bold 15px sans-serif}"
    ".legend text{font:13px sans-serif}"
    ".legend .heading{font-weight:bold}";

} // namespace

std::string svg_picture(const ViewDrawing& d, bool standalone) {
  const std::vector<Outline> outlines = outlines_of(d);
  const View v = fit(outlines);
  const double width = margin + drawing_width + margin + legend_width;
  // The 5 extra rows leave room for the four key lines and the gap before them.
  const double legend_height = title_height + legend_row * (static_cast<double>(d.layers.size()) + 5.0);
  // The height is 720 pixels until the legend needs more: 28 layers still fit with 716, and 29
  // layers make it 736.
  const double height = std::max(margin + title_height + drawing_height + margin, margin + legend_height);

  std::string out;
  // A rough guess at the final size that saves repeated copying as the string grows; a wrong guess
  // costs only time.
  out.reserve(d.records.size() * 320 + 4096);
  // An XML declaration may stand only at the very start of a document, so it is left out when the
  // picture is placed inside a page.
  if (standalone) out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"shapeview\" width=\"";
  num(out, width);
  out += "\" height=\"";
  num(out, height);
  out += "\" viewBox=\"0 0 ";
  num(out, width);
  out += ' ';
  num(out, height);
  out += "\">\n";
  // Escaped once and used twice, as the document's title and as the visible heading; the file name
  // may hold markup characters.
  const std::string title = markup_escape(title_of(d, outlines));
  out += "<title>" + title + "</title>\n";
  out += std::string("<style>") + picture_style + "</style>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out += "<text class=\"title\" x=\"";
  num(out, margin);
  out += "\" y=\"";
  num(out, margin + 6.0);
  out += "\">" + title + "</text>\n";

  out += "<g class=\"elements\">\n";
  for (size_t i = 0; i < d.records.size(); ++i) {
    const ViewRecord& r = d.records[i];
    if (r.settings_record) continue;
    // The data attributes tie the element to its record, layer and contour, and use the same layer
    // index as the marks and the legend.
    out += "<path class=\"" + element_class(r, outlines[i]) + "\" data-index=\"" + std::to_string(r.index) +
           "\" data-layer=\"" + std::to_string(r.layer) + "\"";
    if (r.contour > 0) out += " data-contour=\"" + std::to_string(r.contour) + "\"";
    // Only the hint needs escaping, as it can hold layer and pattern names from the file; path
    // data and colours are made up here.
    out += std::string(" stroke=\"") + layer_colour(r.layer) + "\" d=\"" + path_data(v, outlines[i]) + "\"><title>" +
           markup_escape(hint(r, d)) + "</title></path>\n";
  }
  out += "</g>\n";

  out += "<g class=\"marks\">\n";
  for (const ViewContour& c : d.contours) {
    const Outline& first = outlines[static_cast<size_t>(c.first)];
    const Outline& last = outlines[static_cast<size_t>(c.last)];
    const int layer = d.records[static_cast<size_t>(c.first)].layer;
    // An outline without ends has no start point or direction to draw, so its contour gets no
    // arrow.
    if (first.has_ends) arrow(out, v, first, layer);
    // A closed contour has no free ends. For an open one both marks are drawn or neither, so a
    // single square is never shown alone.
    if (!c.closed && first.has_ends && last.has_ends) {
      free_end(out, v, first.start, layer);
      free_end(out, v, last.end, layer);
    }
  }
  out += "</g>\n";

  // Hidden by an inline style on the group, so showing the numbers takes a change of that one
  // style.
  out += "<g class=\"order\" style=\"display:none\">\n";
  for (size_t k = 0; k < d.contours.size(); ++k) {
    const ViewContour& c = d.contours[k];
    const Outline& first = outlines[static_cast<size_t>(c.first)];
    // A contour without ends is passed over but keeps its place: if the second of three is
    // skipped, the labels are 1 and 3.
    if (!first.has_ends) continue;
    out += "<text data-layer=\"" + std::to_string(d.records[static_cast<size_t>(c.first)].layer) + "\" x=\"";
    // Moved 6 pixels right and up from the start point, so the number does not sit on the arrow's
    // base.
    num(out, v.px(first.start.x) + 6.0);
    out += "\" y=\"";
    num(out, v.py(first.start.y) - 6.0);
    out += "\">" + std::to_string(k + 1) + "</text>\n";
  }
  out += "</g>\n";

  const double lx = margin + drawing_width + margin;
  double ly = margin + 6.0;
  out += "<g class=\"legend\">\n<text class=\"heading\" x=\"";
  num(out, lx);
  out += "\" y=\"";
  num(out, ly);
  out += "\">Layers</text>\n";
  for (size_t i = 0; i < d.layers.size(); ++i) {
    ly += legend_row;
    out += "<g class=\"legend-item\" data-layer=\"" + std::to_string(i) + "\"><rect x=\"";
    num(out, lx);
    out += "\" y=\"";
    // ly is the baseline of the text, so a 14 pixel square starting 11 above it ends 3 below and
    // looks level with the letters.
    num(out, ly - 11.0);
    out += std::string("\" width=\"14\" height=\"14\" fill=\"") + layer_colour(static_cast<int>(i)) + "\"/><text x=\"";
    num(out, lx + 20.0);
    out += "\" y=\"";
    num(out, ly);
    out += "\">" + markup_escape(layer_label(d.layers[i])) + "</text></g>\n";
  }
  // The symbols are written as UTF-8 bytes, so they do not depend on the encoding of the source
  // file; they contain nothing that needs escaping.
  const char* keys[] = {"\xE2\x96\xB6 contour start", "\xE2\x96\xA1 free end of an open contour",
                        "\xE2\x8A\x95 drilled hole (tool size)", "\xE2\x97\x8C spot hole"};
  // Half a row of space sets the explanation of the symbols apart from the layers.
  ly += legend_row * 0.5;
  for (const char* key : keys) {
    ly += legend_row;
    out += "<text x=\"";
    num(out, lx);
    out += "\" y=\"";
    num(out, ly);
    out += std::string("\">") + key + "</text>\n";
  }
  out += "</g>\n</svg>\n";
  return out;
}

} // namespace viewer
