// The two conversion drivers: one conversion each, from the first prompt (interactive runs) or
// the paths of the command line (batch runs) to the last written byte. Batch runs show none of
// the drivers' own messages; a failure simply ends the run.
#pragma once

#include <string>

namespace translator {

/// From CAD: reads the job plan and the KALDEX drawing, runs the geometry steps and writes the
/// shape file dest_path.
void run_from_cad();
/// To CAD: reads the shape file source_path with its job plan and writes the KALDEX file
/// dest_path; writes "camchain.bat" and ends the program when the To CAD chain is enabled.
void run_to_cad();
/// The CAD file prompt of both drivers (flags and result as prompt_file_name). Quick start
/// takes the path as it is, with the CAD extension; with `from_cad` set and the From CAD chain
/// armed, a chosen name is handed to the chain batch file and the program ends.
int prompt_cad_file(std::string& path, const std::string& text, bool from_cad, int flags);

} // namespace translator
