// The neutral-format writer of the To CAD run: the elements read from a shape file into
// read_table, with the plane and pattern tables, written as a KALDEX neutral CAD text file.
// A layer, view or Z value is announced only when it changes from one element to the next.
#pragma once

#include <cstdint>
#include <string>

#include "translator/formats/kaldex_format.h"
#include "translator/core/not_given.h"
#include "translator/geometry/element.h"

namespace translator {

// What one output file has announced so far.
struct NeutralWriterState {
  int16_t dimension = 2;         // 3 for 3-D shapes (use_3d_shape), else 2
  std::string last_layer = "~";  // layer name of the last LAY line, whole
  double last_ztop = not_applicable;   // value of the last ZTOP line (not_applicable: none yet)
  double last_zdepth = not_applicable; // value of the last ZDEPTH line (not_applicable: none yet)
  int16_t current_view = 0;      // plane of the last VIEW line (3-D only)
};

/// Writes "SCALE 1.0" and the neutral body to the path: true when the file is complete; false
/// after the error "Unable to open output CAD file" (also for a read-only file of that name) or,
/// when a write failed, "Unable to write output CAD file". The file is written under a
/// temporary name and takes the place of an old one only when complete: a failed write leaves
/// an old drawing as it was.
bool write_cad_file(const std::string& path);
/// One element: its LAY and VIEW lines when they change, its Z lines and its record.
void write_element(const Element& e, CadOutput& out, NeutralWriterState& state);
/// A ZTOP or ZDEPTH line when the value differs from `last` by more than 5e-5 (then kept in it).
void write_z_value(CadOutput& out, CadLine keyword, double value, double& last);

} // namespace translator
