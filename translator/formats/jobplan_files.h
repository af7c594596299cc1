// Reading job plan files (".jsf") into the job plan tables, and the layer entries made from the
// layer settings instead when the job plan's own layers are not used.
#pragma once

#include <cstdint>
#include <string>

namespace translator {

/// How reading a job plan for a To CAD run ended; the values are the reader's result codes.
enum class ExportPlanRead : int16_t {
  read = 0,           // the export tables hold the job plan
  left = 27,          // the question was left or the file could not be opened; the run ends
  bad_tool_data = -10 // "Bad tool data in Job Plan File" was shown; the run goes on
};

/// Reads the job plan at `path` into `tool_layer_table`; true when it holds entries, false after an error (shown).
bool read_jobplan_for_import(const std::string& path);
/// Remakes the layer entries from the layer settings unless `use_jobplan_layers` is on.
void build_import_layer_entries();
/// Reads a job plan into the export tables, asking for its name unless `name_known`.
ExportPlanRead read_jobplan_for_export(bool name_known, std::string& name);
/// Makes `export_layer_table` from the layer settings unless `use_jobplan_layers` is on.
void build_export_layer_table();

} // namespace translator
