// The file-name box of the conversion drivers: the names of the run's files known so far, on
// rows 7, 10 and 13 from column 3 ("..." for those not yet chosen).
#pragma once

namespace translator {

/// From CAD box with `known` (0..3) names: CAD file, destination shape file, job plan. An
/// interactive run first clears the screen and shows the title "From_CAD" and the message bar.
void draw_from_cad_box(int known);
/// To CAD box with `known` (0..2) names: source shape file, CAD file; as above with "To_CAD".
void draw_to_cad_box(int known);

} // namespace translator
