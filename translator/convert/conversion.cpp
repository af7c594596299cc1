#include "translator/convert/conversion.h"

#include <optional>

#include "platform/dos_file.h"
#include "translator/convert/host_drive.h"
#include "translator/convert/run_reporter.h"
#include "translator/core/collecting_reporter.h"
#include "translator/core/jobplan.h"
#include "translator/core/settings_file.h"
#include "translator/core/cad_file_type.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/formats/kaldex_writer.h"
#include "translator/formats/shape_file_header.h"
#include "translator/formats/shape_file_reader.h"
#include "translator/formats/shape_file_writer.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/geometry_steps.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/geometry/view_table.h"

namespace translator {
namespace {

// The DOS names of a host job's files on its private drive.
constexpr const char* staged_drawing = "C:\\SOURCE.CAM";
constexpr const char* staged_shape = "C:\\SOURCE.SHP";
constexpr const char* staged_settings = "C:\\SETTINGS.CSU";
constexpr const char* staged_jobplan = "C:\\JOBPLAN.JSF";
constexpr const char* staged_output = "C:\\OUTPUT.NEW";
constexpr const char* private_drive_root = "C:\\";
constexpr const char* no_elements = "No elements have been transferred.";

enum class Direction { from_cad, to_cad };

std::string bare_name(const std::string& dos_path) { return dos_path.substr(dos_path.rfind('\\') + 1); }

// The folder part of a host path with its slash ("" for a bare name).
std::string fs_parent(const std::string& host_path) {
  const size_t slash = host_path.rfind('/');
  return slash == std::string::npos ? "" : host_path.substr(0, slash + 1);
}

bool dos_file_exists(const std::string& path) {
  int handle = -1;
  if (plat::file_open(path, plat::OpenMode::read, handle) != plat::dos_ok) return false;
  plat::file_close(handle);
  return true;
}

// The files of a run by the DOS paths the translator reads and writes them under.
struct RunFiles {
  std::string source, destination, jobplan, jobplan_folder, settings;
};

// One run's state: the result it fills, its reporter and, for host jobs, its private drive.
struct Run {
  const ConversionJob& job;
  ConversionResult& result;
  RunReporter reporter;
  std::optional<HostDrive> drive;
  RunFiles files;

  Run(const ConversionJob& j, ConversionResult& r) : job(j), result(r), reporter(r.messages) {}

  bool fail(ConversionStatus status, const std::string& reason) {
    result.status = status;
    result.reason = reporter.shown(reason);
    return false;
  }
  void step(ConversionStep s, const std::string& file) const {
    if (job.on_step) job.on_step(s, file);
  }
  // Stages the host file `from` as `staged` (a DOS path on the private drive).
  bool stage(const std::string& from, const std::string& staged, ConversionStatus missing,
             const std::string& missing_reason) {
    std::string error;
    if (!host_file_exists(from)) return fail(missing, missing_reason);
    if (!drive->stage(from, bare_name(staged), error)) return fail(ConversionStatus::staging_failed, error);
    reporter.rename(staged, from);
    return true;
  }
};

// The header of the shape file at a DOS path; false when the file holds none.
bool read_header(const std::string& path, ShapeHeader& header) {
  int handle = -1;
  if (plat::file_open(path, plat::OpenMode::read, handle) != plat::dos_ok) return false;
  size_t got = 0;
  const bool read = plat::file_read(handle, header.data(), header.size(), got) == plat::dos_ok;
  plat::file_close(handle);
  return read && got == header.size();
}

std::string shape_file_jobplan_name(const std::string& path) {
  ShapeHeader header{};
  return read_header(path, header) ? shape_jobplan_name(header) : "";
}

// The files of the job as the translator sees them: DOS jobs as they are, host jobs staged.
bool prepare_files(Run& run, Direction direction) {
  const ConversionJob& job = run.job;
  RunFiles& f = run.files;
  if (job.paths == JobPaths::dos) {
    f = {job.source, job.destination, job.jobplan, job.jobplan_folder, job.settings_file};
    return true;
  }
  run.drive.emplace();
  if (!run.drive->ready()) return run.fail(ConversionStatus::staging_failed, "cannot make a private drive for the run");
  const std::string source_missing = direction == Direction::from_cad
                                         ? std::string(cad_type_name) + " file: " + job.source + " not found"
                                         : "Shape file " + job.source + " not found";
  f.source = direction == Direction::from_cad ? staged_drawing : staged_shape;
  if (!run.stage(job.source, f.source, ConversionStatus::source_missing, source_missing)) return false;
  if (!job.settings_file.empty()) {
    f.settings = staged_settings;
    if (!run.stage(job.settings_file, f.settings, ConversionStatus::staging_failed, job.settings_file + ": no such file"))
      return false;
  }
  if (!job.destination.empty()) {
    f.destination = staged_output;
    run.reporter.rename(staged_output, job.destination);
  }
  if (direction == Direction::from_cad) {
    if (job.jobplan.empty()) return true;
    f.jobplan = staged_jobplan;
    return run.stage(job.jobplan, f.jobplan, ConversionStatus::jobplan_missing, "file: " + job.jobplan + " not found");
  }
  // To CAD: the job plan given, else the one the header names, found beside the shape file.
  // Host names need not be DOS names: the job plan is staged under a name of the run's own.
  f.jobplan_folder = private_drive_root;
  const std::string named = shape_file_jobplan_name(f.source);
  const std::string jobplan = !job.jobplan.empty() ? job.jobplan : host_file_beside(job.source, named);
  if (jobplan.empty()) {
    // The reader says that it cannot open the one named, by its place beside the shape file.
    if (!named.empty()) run.reporter.rename(private_drive_root + named, fs_parent(job.source) + named);
    return true;
  }
  f.jobplan = staged_jobplan;
  return run.stage(jobplan, f.jobplan, ConversionStatus::jobplan_missing, "file: " + jobplan + " not found");
}

// The settings of the run, then every table as a fresh program has it.
void begin_tables(const Run& run) {
  if (!run.files.settings.empty()) {
    read_settings(run.files.settings);
  } else {
    settings = run.job.settings;
  }
  init_view_table();
  init_pattern_table();
  store_reset();
  init_plane_table();
  jobplan_hole_mode = 0;
}

void set_layer_entries(LayerEntries entries) {
  switch (entries) {
  case LayerEntries::jobplan: build_import_layer_entries(); break;
  case LayerEntries::every_layer:
    // Every layer entry free, so that each layer of the drawing takes one under its own name.
    layer_entry_count = tool_layer_capacity;
    tool_entry_count = 0;
    for (ToolLayerEntry& entry : tool_layer_table) {
      entry = ToolLayerEntry{};
      entry.cad_layer_name = free_layer_entry_name;
      entry.tool_radius = layer_entry_free;
    }
    break;
  case LayerEntries::one_entry: {
    ToolLayerEntry& all = tool_layer_table[0];
    all = ToolLayerEntry{};
    all.cam_layer = 1;
    all.cad_layer_name = "*";
    layer_entry_count = 1;
    tool_entry_count = 0;
    break;
  }
  }
}

ConversionCounts counts_of(Element* const* table, int first, int end) {
  ConversionCounts c;
  for (int i = first; i < end; ++i) ++c.elements_per_kind[elem_kind(*table[i])];
  c.elements = end - first;
  c.patterns = pattern_count;
  c.planes = plane_count();
  return c;
}

// Where a host job's output goes from its private drive.
bool put_output_in_place(Run& run) {
  if (run.job.paths == JobPaths::host) {
    std::string error;
    const std::vector<plat::HostFileId> inputs =
        plat::host_file_ids({run.job.source, run.job.jobplan, run.job.settings_file});
    if (!run.drive->publish(bare_name(staged_output), run.job.destination, inputs, error))
      return run.fail(ConversionStatus::output_write_failed, error);
  }
  run.result.written.push_back(run.job.destination);
  return true;
}

bool from_cad_steps(Run& run, bool& drawing_open) {
  const ConversionJob& job = run.job;
  const RunFiles& f = run.files;
  begin_tables(run);
  if (job.layer_entries == LayerEntries::jobplan && !f.jobplan.empty()) {
    run.step(ConversionStep::jobplan, job.jobplan);
    const ConversionStatus plan = check_import_jobplan(f.jobplan);
    if (plan == ConversionStatus::jobplan_missing) return run.fail(plan, "file: " + job.jobplan + " not found");
    if (plan == ConversionStatus::jobplan_unreadable)
      return run.fail(plan, "file: " + job.jobplan + " has improper data");
    run.step(ConversionStep::jobplan_read, job.jobplan);
  }
  report_progress(0);
  set_layer_entries(job.layer_entries);
  run.step(ConversionStep::source, job.source);
  if (!kaldex_open_drawing(f.source))
    return run.fail(ConversionStatus::source_not_opened, "Error opening " + std::string(cad_type_name) + " file: " + job.source);
  drawing_open = true;
  const DrawingRead read = kaldex_read_drawing(&run.result.untaken_layers);
  drawing_open = false;
  if (!kaldex_close_drawing())
    return run.fail(ConversionStatus::source_not_closed, "Error closing " + std::string(cad_type_name) + " file: " + job.source);
  run.result.counts = counts_of(element_table.data(), 0, element_count);
  if (read == DrawingRead::out_of_memory) return run.fail(ConversionStatus::out_of_memory, no_elements);
  if (element_count < 1 && pattern_count < 1) return run.fail(ConversionStatus::nothing_transferred, no_elements);
  if (job.geometry_steps) {
    if (!run_geometry_steps()) return run.fail(ConversionStatus::geometry_failed, "mesh lines could not be bridged");
    run.result.counts = counts_of(element_table.data(), 0, element_count);
  }
  if (job.inspect) job.inspect();
  if (job.destination.empty()) return true;
  run.step(ConversionStep::destination, job.destination);
  const std::string header_name = !job.jobplan_name.empty() ? job.jobplan_name : job.jobplan;
  const ShapeSave saved = save_shape_file(f.destination, header_name);
  if (saved == ShapeSave::not_created) return run.fail(ConversionStatus::output_not_created, "Can't open output file, Press a key");
  if (saved == ShapeSave::write_failed) return run.fail(ConversionStatus::output_write_failed, "Can't write output file, Press a key");
  return put_output_in_place(run);
}

// A shape file's variant from its version text: "3d..." is a 3-D file.
bool shape_file_is_3d(const std::string& path) {
  ShapeHeader header{};
  return read_header(path, header) && shape_header_is_3d(header);
}

bool to_cad_steps(Run& run) {
  const ConversionJob& job = run.job;
  const RunFiles& f = run.files;
  begin_tables(run);
  if (job.settings_follow_file) {
    settings.use_3d_shape = shape_file_is_3d(f.source) ? 1 : 0;
    settings.tool_slot_count = tool_slot_count_for(settings.use_3d_shape);
  }
  run.step(ConversionStep::source, job.source);
  if (!read_shape_file(f.source, f.jobplan_folder, job.may_ask, f.jobplan))
    return run.fail(ConversionStatus::source_unreadable, "Error occurred while reading file");
  run.result.counts = counts_of(read_table.data(), 1, read_last_index + 1);
  if (job.inspect) job.inspect();
  if (job.destination.empty()) return true;
  run.step(ConversionStep::destination, job.destination);
  if (!write_cad_file(f.destination)) {
    const std::string said = run.result.messages.empty() ? "" : run.result.messages.back().text;
    return run.fail(ConversionStatus::output_write_failed, said.empty() ? "Unable to write output CAD file" : said);
  }
  return put_output_in_place(run);
}

// A fatal end the installed reporter turned into an exception ends the run, not the program.
bool fatal(Run& run) {
  const std::string said = run.result.messages.empty() ? "" : run.result.messages.back().text;
  return run.fail(ConversionStatus::fatal_error, said.empty() ? "the run ended after a fatal error" : said);
}

} // namespace

ConversionResult convert_from_cad(const ConversionJob& job) {
  ConversionResult result;
  Run run(job, result);
  if (!prepare_files(run, Direction::from_cad)) return result;
  bool drawing_open = false;
  try {
    from_cad_steps(run, drawing_open);
  } catch (const FatalEnd&) {
    if (drawing_open) kaldex_close_drawing();
    fatal(run);
  }
  return result;
}

ConversionResult convert_to_cad(const ConversionJob& job) {
  ConversionResult result;
  Run run(job, result);
  if (!prepare_files(run, Direction::to_cad)) return result;
  try {
    to_cad_steps(run);
  } catch (const FatalEnd&) {
    fatal(run);
  }
  return result;
}

ConversionStatus check_import_jobplan(const std::string& dos_path) {
  if (!dos_file_exists(dos_path)) return ConversionStatus::jobplan_missing;
  if (!read_jobplan_for_import(dos_path)) return ConversionStatus::jobplan_unreadable;
  return ConversionStatus::converted;
}

void release_conversion() { store_reset(); }

} // namespace translator
