// The translator's command line: an interactive run, a quick start of From CAD, or one batch
// conversion with its source, destination and job plan.
//
//   shapexlat                       interactive
//   shapexlat 1 [cadname]           quick start: From CAD at once, cadname proposed
//   shapexlat -A -Sx.cam -Dy -Jz    batch From CAD (the first character of each argument is
//   shapexlat -B -Sy -Dx.cam        not examined, the second in either case)
#pragma once

#include <string>
#include <vector>

namespace translator {

// What the command line asks for.
constexpr int command_interactive = 0;
constexpr int command_batch = 1;   // batch_mode and the run's paths are set
constexpr int command_refused = 2; // a batch run without its file arguments: end with 1

/// True when the arguments ask for a batch run (the mode letter A or B), complete or not.
bool asks_for_batch_run(const std::vector<std::string>& args);
/// Sets batch_mode, quick_start and start_cad_name from the arguments (program name not
/// included) and, for a complete batch run, source_path, dest_path, jobplan_path and cad_name.
int evaluate_command_line(const std::vector<std::string>& args);
/// ".sh3" when 3-D shape files are written, else ".sh2".
const char* shape_extension();

} // namespace translator
