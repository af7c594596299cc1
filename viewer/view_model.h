// What the viewer shows of one file: the records as the shape file carries them (for a drawing,
// as the From CAD run would write them), each with its layer, tool and contour, and the planes,
// views and patterns of 3-D files. Built from the translator's tables after a read; the
// listing, the picture and the page read only this record.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "translator/geometry/element.h"
#include "translator/geometry/plane_transform.h"

namespace viewer {

enum class SourceKind { shape_2d, shape_3d, drawing };

enum class HoleKind { none, drilled, spot };

struct ViewLayer {
  int number = 0;         // layer number as the shape file carries it (bits 0-13)
  bool tool = false;      // bit 15: a tool layer of the job plan
  std::string name;       // CAD layer name, "" when the job plan names none
};

struct ViewTool {
  bool known = false;     // the job plan has a tool for the record's layer
  int operation = 0;      // operation code
  double diameter = 0.0;  // 0 when the job plan gives no valid diameter
};

struct ViewRecord {
  translator::Element record; // the record as the file carries it, with its nodes
  int index = 0;              // position in the file's element stream (shapes) or element table
  bool settings_record = false; // the first record of a shape file
  bool written = true;        // false: a 2-D shape file leaves this element out
  int layer = 0;              // index into ViewDrawing::layers
  ViewTool tool;
  HoleKind hole = HoleKind::none; // points machined as holes
  int contour = 0;            // 1-based number of the contour it belongs to, 0 for none
};

struct ViewPlane {
  int index = 0;
  std::string name;
  translator::PlaneTransform transform;
  int z_level_flag = 0;
  unsigned plane_flags = 0;
};

struct ViewView {
  std::string name;
  translator::PlaneTransform transform;
};

struct ViewPattern {
  std::string name;
  std::vector<ViewRecord> elements;
};

struct ViewContour {
  int first = 0;          // indices into ViewDrawing::records
  int last = 0;
  bool closed = false;
};

// The header of a shape file, decoded.
struct ViewHeader {
  std::string version_text;
  double version = 0.0;
  std::string jobplan_name;
  std::array<float, 6> extents{};      // x min, y min, z min, x max, y max, z max
  std::vector<unsigned> tool_slot_words; // tool_slot_count of them
  std::array<int, 3> z_level_flags{};
};

/// ViewDrawing::settings_from when no settings file was read.
constexpr const char* built_in_settings = "built-in defaults";

struct ViewDrawing {
  SourceKind source = SourceKind::drawing;
  std::string file_name;     // as given on the command line, for titles
  std::string settings_from; // where the settings came from
  std::string jobplan_from;  // where the job plan came from, "" for none
  bool raw = false;          // a drawing shown without the geometry steps
  std::vector<std::string> reader_messages; // what the readers reported on the way
  ViewHeader header;         // shape files only
  std::vector<ViewRecord> records;
  std::vector<ViewLayer> layers;
  std::vector<ViewContour> contours;
  std::vector<ViewPlane> planes;    // every plane of the table (0 to 2 built in)
  std::vector<ViewView> views;      // 3-D shape files: the standard view block
  std::vector<ViewPattern> patterns;
};

/// The records of read_table with the header, planes, views and patterns of a shape file that
/// read_shape_file has just read, its layers named from the export tables.
ViewDrawing view_from_shape_file(const std::array<uint8_t, 1024>& header, bool three_d);
/// The element table of a drawing that the reader (and the geometry steps) left, each element
/// turned into the record a shape file would carry, its layers named from the tool-layer table.
ViewDrawing view_from_drawing();

/// Kind name of a record: "point", "line", "arc", "circle", ...; "kind N" for others.
std::string kind_name(int kind);
/// The contours of the records: maximal runs of drawn elements whose followers are chained.
std::vector<ViewContour> find_contours(std::vector<ViewRecord>& records);

} // namespace viewer
