// Reading the file to view through the translator's own readers: a shape file (".sh2", ".sh3")
// through the shape file reader with the job plan its header names (beside the file, or the one
// given), or a KALDEX drawing (".cam") through the neutral-format reader with the settings and
// job plan given, followed by the geometry steps of a From CAD run unless the raw drawing is
// asked for. Nothing is written anywhere but in a private staging folder that is removed again.
//
// The readers work on DOS paths; the files are staged under short names in a fresh folder that
// becomes drive C: of a machine of the viewer's own, and the readers' messages come back as
// one line with the staged names replaced by the paths given.
#pragma once

#include <string>

#include "viewer/view_model.h"

namespace viewer {

struct LoadRequest {
  std::string file;     // host path of the shape file or drawing
  std::string settings; // host path of a settings file, "" for the defaults
  std::string jobplan;  // host path of a job plan, "" for the default
  bool raw = false;     // a drawing without the geometry steps
};

enum class LoadStatus { loaded, failed };

/// Reads the file into `out`; on failure a one-line reason (without program name) in `error`.
LoadStatus load_file(const LoadRequest& request, ViewDrawing& out, std::string& error);

} // namespace viewer
