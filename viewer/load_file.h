// Reading the file to view through the translator's conversion layer: a shape file (".sh2",
// ".sh3") by a To CAD run that writes nothing, with the job plan its header names (beside the
// file, or the one given), or a KALDEX drawing (".cam") by a From CAD run that writes nothing,
// with the settings and job plan given, its geometry steps left out when the raw drawing is
// asked for. The view is taken from the tables while the run holds the drawing. The run stages
// the files on a private drive of its own; the readers' messages come back naming the paths
// given.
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
