// The From CAD driver: KALDEX drawing and job plan in, shape file out.
#include <string>

#include "translator/convert/conversion.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/command_line.h"
#include "translator/shell/config_files.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/shell/driver_report.h"
#include "translator/shell/file_box.h"
#include "translator/shell/file_names.h"
#include "translator/shell/file_prompt.h"
#include "translator/shell/prompts.h"

namespace translator {
namespace {

// Typed extensions are replaced by the one each prompt passes, in a 65-character field.
constexpr int driver_prompt_flags = prompt_force_extension | prompt_wide_field;

std::string without_extension(const std::string& path) { return replace_extension(path, ""); }

bool cancelled(int prompt_result) { return (prompt_result & prompt_cancelled) != 0; }

// The bare file name of the job plan, which the shape file records.
std::string jobplan_name_of(const std::string& path) {
  std::string dir, name;
  split_path(path, dir, name, false);
  return name;
}

// The job plan path becomes that bare name.
void keep_jobplan_name() {
  split_path(shell.jobplan_path, shell.jobplan_dir, shell.jobplan_name, false);
  // The directory is lost from the path here, so callers that still need to open the job plan must
  // copy the full path first.
  shell.jobplan_path = shell.jobplan_name;
}

// Returns true once the named drawing can be opened, false on Esc. A missing file is reported and
// asked for again.
bool ask_cad_file() {
  for (;;) {
    draw_from_cad_box(0);
    // Outside a quick start, a rejected entry comes back in the field without its extension,
    // because the split below has stored its directory and name.
    shell.source_path = shell.quick_start != 0 ? shell.start_cad_name : without_extension(shell.cad_dir + shell.cad_name);
    const std::string text = std::string("Enter ") + cad_type_name + " file name:";
    if (cancelled(prompt_cad_file(shell.source_path, text, true, driver_prompt_flags))) return false;
    split_path(shell.source_path, shell.cad_dir, shell.cad_name, false);
    if (file_exists(shell.source_path)) return true;
    driver_report(std::string(cad_type_name) + " file: " + shell.source_path + " not found", true);
  }
}

bool ask_destination() {
  for (;;) {
    draw_from_cad_box(1);
    // The drawing's name is suggested in the shape directory: "PART7.A" with "C:\SHAPES\" gives
    // "C:\SHAPES\PART7". A second pass suggests it again, but in the directory chosen last.
    shell.shape_name = without_extension(shell.cad_name);
    shell.dest_path = shell.shape_dir + shell.shape_name;
    if (cancelled(prompt_file_name(2, 0, shell.dest_path, "Enter destination Shape file:", shape_extension(),
                                   driver_prompt_flags)))
      return false;
    split_path(shell.dest_path, shell.shape_dir, shell.shape_name, true);
    if (!file_exists(shell.dest_path)) return true;
    bell();
    const int answer = ask_yes_no("SHAPE file exists.  Replace? ", 1);
    // Answer 1 accepts the replacement, 0 asks for another destination, and other values end the
    // run like Esc.
    if (answer != 0) return answer == 1;
  }
}

// Interactive runs read the job plan when it is named, and ask again until it can be read.
bool ask_jobplan(std::string& jobplan) {
  draw_from_cad_box(2);
  shell.jobplan_dir = shell.shape_dir;
  // Set once before the loop, so a rejected job plan stays in the field to be corrected, starting
  // from the shape file's name.
  shell.jobplan_path = shell.shape_dir + shell.shape_name;
  for (;;) {
    if (cancelled(prompt_file_name(2, 0, shell.jobplan_path, "Enter Job Plan file:", ".jsf", driver_prompt_flags)))
      return false;
    // Only a missing or unreadable plan is asked for again; other outcomes leave the loop and go
    // on to the conversion.
    const ConversionStatus plan = check_import_jobplan(shell.jobplan_path);
    if (plan == ConversionStatus::jobplan_missing) {
      driver_report("file: " + shell.jobplan_path + " not found", true);
    } else if (plan == ConversionStatus::jobplan_unreadable) {
      driver_report("file: " + shell.jobplan_path + " has improper data", true);
    } else {
      break;
    }
  }
  // The full path must be copied before the next call cuts it to the bare name.
  jobplan = shell.jobplan_path;
  keep_jobplan_name();
  draw_from_cad_box(3);
  return true;
}

// Batch runs take the paths of the command line; the drawing (or the chain batch file) must
// be there. The conversion checks the job plan.
bool check_batch_source(std::string& jobplan) {
  const std::string chain_batch = std::string(settings.from_chain_name) + ".bat";
  batch_stage(shell.source_path);
  // Either file is enough to go on; the run fails only when both are absent. The chain file's name
  // gets no directory here.
  if (!file_exists(shell.source_path) && !file_exists(chain_batch)) {
    driver_report(std::string(cad_type_name) + " file: " + shell.source_path + " not found", true);
    return false;
  }
  // Copied now because follow_step shortens the shared path once the plan has been read.
  jobplan = shell.jobplan_path;
  return true;
}

// Called back by the conversion as it moves from step to step. Reading the job plan completes the
// file box in a batch run; other steps pass their file on as the current stage.
void follow_step(ConversionStep step, const std::string& file) {
  if (step == ConversionStep::jobplan_read) {
    if (shell.batch_mode == 0) return; // the job plan's prompt has done this
    keep_jobplan_name();
    draw_from_cad_box(3);
    return;
  }
  batch_stage(file);
}

void convert_drawing(const std::string& jobplan) {
  ConversionJob job;
  job.source = shell.source_path;
  job.destination = shell.dest_path;
  job.jobplan = jobplan;
  // The job carries the plan twice: the full path for reading and the bare name for recording in
  // the shape file.
  job.jobplan_name = jobplan_name_of(jobplan);
  job.settings = settings;
  job.on_step = follow_step;
  const ConversionResult result = convert_from_cad(job);
  // Success is silent. An empty transfer and lack of memory are reported without the bell, and the
  // statuses not listed are reported with it. A geometry failure is passed straight to the batch
  // result, so no key is waited for here.
  switch (result.status) {
  case ConversionStatus::converted: return;
  case ConversionStatus::nothing_transferred:
  case ConversionStatus::out_of_memory: driver_report(result.reason, false); return;
  case ConversionStatus::geometry_failed: batch_failure(result.reason); return; // when no message said why
  default: driver_report(result.reason, true); return;
  }
}

} // namespace

// Entry point of the driver: gathers the file names, converts if they are complete, and restores
// the screen.
void run_from_cad() {
  batch_run_begin();
  std::string jobplan;
  // The questions run in this order because each builds on the last: the drawing's name suggests
  // the destination, which suggests the job plan. The first Esc stops the chain.
  const bool ready = shell.batch_mode == 0 ? ask_cad_file() && ask_destination() && ask_jobplan(jobplan)
                                           : check_batch_source(jobplan);
  if (ready) convert_drawing(jobplan);
  // Reached after a cancel or a failure as well, so the screen is cleared in those cases too.
  end_of_run();
}

} // namespace translator
