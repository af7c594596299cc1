// One input converted to one output, whatever the pair: KALDEX drawings and shape files through
// the conversion layer, DXF through the bridge, pictures through the viewer. A DXF drawing or a
// shape file on its way to another family goes through a KALDEX drawing in the scratch folder,
// which no user sees. The output is made in the scratch folder and renamed into place only when
// it is complete and, with --strict, free of warnings.
#pragma once

#include <string>

#include "quillmax/file_result.h"
#include "quillmax/options.h"

namespace quillmax {

struct FileJob {
  std::string input;
  std::string output;
  ConversionInputs inputs;
  bool want_counts = false;  // the counts of the part (for a report)
  bool want_picture = false; // the part's SVG picture (for the HTML report)
};

/// Converts in this process; `scratch` is an empty folder of this conversion's own on the
/// output's file system.
FileResult convert_file(const FileJob& job, const std::string& scratch);

} // namespace quillmax
