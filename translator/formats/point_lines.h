// Points in the neutral CAD file: plain POINT records, or the outline of the hole a job-plan
// tool makes there, with the Z values of the tool's hole class.
#pragma once

#include "translator/formats/kaldex_writer.h"
#include "translator/formats/layer_names.h"

namespace translator {

/// The Z lines and the POINT or outline ARC record of a point element; `top` and `depth` are
/// its Z values with "not set" taken as 0, `raw_depth` the z of its end point as stored.
void write_point(const Element& e, const CadLayer& layer, double top, double depth, double raw_depth,
                 CadOutput& out, NeutralWriterState& state);

} // namespace translator
