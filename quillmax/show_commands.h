// quillmax info (the viewer's listing of each file) and quillmax view (its picture as a page
// or an SVG file).
#pragma once

#include "quillmax/options.h"

namespace quillmax {

/// The exit status: 0 when every file was listed (or the picture written), 1 otherwise.
int run_info_command(const Options& o);
int run_view_command(const Options& o);

} // namespace quillmax
