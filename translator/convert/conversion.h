// The conversion layer: one From CAD run and one To CAD run, with everything they need passed
// in a job record and everything they did handed back in a result record. It is the one door
// to the translator's tables for the programs: the shell's drivers, shapeview, the DXF bridge,
// the benchmarks and the fuzz targets all convert through it, and none of them sets the
// settings record, the job plan tables, the element store or the drive map itself.
//
// How a front end uses it:
//
//   ConversionJob job;
//   job.paths = JobPaths::host;               // or JobPaths::dos: the machine's drive map
//   job.source = "/parts/plate.cam";
//   job.destination = "/parts/plate.sh2";
//   job.jobplan = "/parts/mill.jsf";
//   job.settings_file = "/parts/plate2d.csu"; // or fill job.settings, or neither: the defaults
//   const ConversionResult r = convert_from_cad(job);
//   if (r.status != ConversionStatus::converted) print r.reason;
//   for (const ConversionMessage& m : r.messages) ...      // what the readers and writers said
//
// Messages go to the reporter the program installed (the shell's screen shows them and waits
// for a key) and are collected in the result as well. A program without a screen installs the
// collecting reporter (translator/core/collecting_reporter.h) around its runs: nothing waits,
// no question is answered, and a fatal error ends the run (status `fatal_error`) instead of
// the program. Host-path jobs see the file names they gave in every message, never the names
// the files were staged under.
//
// A run leaves the drawing in the tables until the next run or `release_conversion`; a front
// end that wants to look at it does so in `inspect`, which is called after the read (and the
// geometry steps) and before anything is written.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"
#include "translator/core/settings_file.h"

namespace translator {

/// How the paths of a job are meant.
enum class JobPaths {
  dos, // DOS paths on the drives of the installed machine, used as they are
  host // host paths: the inputs are staged on a private drive, the output written beside its place
};

/// Which layer entries a From CAD run reads the drawing with.
enum class LayerEntries {
  jobplan,     // those of the job plan (and the layer settings), as shapexlat converts
  every_layer, // no job plan: each CAD layer of the drawing gets an entry of its own name
  one_entry    // no job plan: one entry "*" on CAM layer 1 takes every CAD layer
};

/// The name of the free entries of LayerEntries::every_layer that no drawing layer took (no
/// KALDEX layer name can equal it: names are tokens, without blanks).
constexpr const char* free_layer_entry_name = " ";

/// The steps a run announces to `ConversionJob::on_step`, with the file each is about.
enum class ConversionStep {
  jobplan,      // the job plan is about to be checked and read
  jobplan_read, // the job plan has been read (From CAD)
  source,       // the source is about to be opened and read
  destination   // the output is about to be written
};

struct ConversionJob {
  JobPaths paths = JobPaths::dos;
  std::string source;      // From CAD: the KALDEX drawing; To CAD: the shape file
  std::string destination; // From CAD: the shape file; To CAD: the KALDEX drawing; "" writes nothing
  /// From CAD: the job plan file ("" with LayerEntries::jobplan: the layer settings alone make
  /// the layer entries); its bare name goes into the shape file's header. To CAD: "" for the one
  /// the shape file's header names, looked for in `jobplan_folder` (DOS) or beside the shape
  /// file (host); a path here is read in its place.
  std::string jobplan;
  std::string jobplan_name;   // From CAD: the name the header records, "" for the file name of `jobplan`
  std::string jobplan_folder; // To CAD, DOS paths: the folder ("C:\\SHAPES\\") of the header's job plan
  /// The settings: read from `settings_file` when it is given (a missing file leaves the
  /// defaults), else this record as it stands (the defaults unless filled).
  ConversionSettings settings = default_settings();
  std::string settings_file;
  /// To CAD: the shape file's own variant (2-D or 3-D) sets use_3d_shape and tool_slot_count,
  /// whatever the settings say.
  bool settings_follow_file = false;
  bool may_ask = false;           // a question (the To CAD job plan's name) may be put to the user
  bool geometry_steps = true;     // From CAD: run the geometry steps after the read
  LayerEntries layer_entries = LayerEntries::jobplan;
  std::function<void(ConversionStep, const std::string& file)> on_step; // optional
  std::function<void()> inspect;  // optional: the drawing is in the tables (read-only)
};

enum class ConversionStatus {
  converted,           // everything asked for was done (and written, when a destination was given)
  source_missing,      // the source does not exist
  jobplan_missing,     // the job plan does not exist
  jobplan_unreadable,  // the job plan holds no entries ("has improper data")
  source_not_opened,   // the source could not be opened
  source_not_closed,   // closing the drawing failed
  source_unreadable,   // the shape file reader stopped (its message says why) or its job plan question was left
  nothing_transferred, // the drawing gave no element and no pattern
  out_of_memory,       // an element could not be stored (the store's message says why)
  geometry_failed,     // mesh lines could not be bridged: no shape file
  output_not_created,  // the output could not be created (or may not be replaced)
  output_write_failed, // writing, closing or putting the output in place failed
  staging_failed,      // host paths: a private drive could not be made or a file not staged
  fatal_error          // the reporter ended the run after a fatal error (out of memory)
};

struct ConversionMessage {
  MessageKind kind;
  std::string text;
};

/// What the tables held at the end of the run's reading (and geometry steps).
struct ConversionCounts {
  std::map<uint8_t, int> elements_per_kind; // element kind code (element.h) -> elements
  int elements = 0;
  int patterns = 0;
  int planes = 0; // planes of the plane table, the built-in ones included
};

struct ConversionResult {
  ConversionStatus status = ConversionStatus::converted;
  /// The failure as one line, in the words shapexlat shows it ("" when converted). Host-path
  /// jobs name the files by the paths given.
  std::string reason;
  std::vector<std::string> written;        // the files written, as the job named them
  std::optional<ConversionCounts> counts;  // present once the source has been read
  std::vector<ConversionMessage> messages; // what the readers and writers reported, in order
};

/// From CAD: job plan and KALDEX drawing in, shape file out.
ConversionResult convert_from_cad(const ConversionJob& job);
/// To CAD: shape file (and the job plan it names) in, KALDEX drawing out.
ConversionResult convert_to_cad(const ConversionJob& job);

/// Checks and reads a From CAD job plan (a DOS path) as a run would, for a front end that asks
/// for it before the run: jobplan_missing, jobplan_unreadable or converted.
ConversionStatus check_import_jobplan(const std::string& dos_path);

/// Empties the element store, the job plan tables and the other tables of the last run.
void release_conversion();

} // namespace translator
