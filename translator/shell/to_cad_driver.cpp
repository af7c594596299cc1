// The To CAD driver: shape file and job plan in, KALDEX drawing out.
#include <string>

#include "translator/convert/conversion.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/chain_file.h"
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

constexpr int driver_prompt_flags = prompt_force_extension | prompt_wide_field;

// How the destination was chosen.
constexpr int destination_cancelled = 0;
constexpr int destination_chosen = 1;
constexpr int destination_replace = 2; // the user confirmed replacing an existing file

std::string without_extension(const std::string& path) { return replace_extension(path, ""); }

bool choose_source() {
  for (;;) {
    if (shell.batch_mode == 0) {
      draw_to_cad_box(0);
      shell.shape_name = without_extension(shell.shape_name);
      shell.source_path = shell.shape_dir + shell.shape_name;
      if (prompt_file_name(2, 0, shell.source_path, "Enter source Shape file:", shape_extension(),
                           driver_prompt_flags) &
          prompt_cancelled)
        return false;
      split_path(shell.source_path, shell.shape_dir, shell.shape_name, true);
    } else {
      draw_to_cad_box(2);
    }
    if (file_exists(shell.source_path)) return true;
    driver_report("Shape file " + shell.source_path + " not found", true);
    if (shell.batch_mode != 0) return false;
  }
}

int choose_destination() {
  if (shell.batch_mode != 0) return destination_chosen;
  const std::string text = std::string("Enter destination ") + cad_type_name + " file name:";
  for (;;) {
    draw_to_cad_box(1);
    shell.cad_name = without_extension(shell.shape_name);
    shell.dest_path = without_extension(shell.cad_dir + shell.cad_name);
    if (prompt_cad_file(shell.dest_path, text, false, driver_prompt_flags) & prompt_cancelled)
      return destination_cancelled;
    split_path(shell.dest_path, shell.cad_dir, shell.cad_name, false);
    if (!file_exists(shell.dest_path)) return destination_chosen;
    bell();
    const int answer =
        ask_yes_no(std::string(cad_type_name) + " file: " + shell.dest_path + " exists.  Replace? ", 1);
    if (answer == 1) return destination_replace;
    if (answer < 0) return destination_cancelled;
  }
}

// The directories of the run are remembered; a drawing written completely is handed to the
// To CAD chain batch file when chaining is enabled.
void start_to_cad_chain(bool written) {
  save_path_files();
  save_cad_path();
  const std::string chain_batch = std::string(settings.to_chain_name) + ".bat";
  if (!written || settings.kaldex_chaining != 1 || !file_exists(chain_batch)) return;
  std::string dir, name;
  split_path(shell.dest_path, dir, name, true);
  release_conversion();
  write_chain_file(settings.to_chain_name, name, shell.dest_path);
}

void convert_shape_file() {
  ConversionJob job;
  job.source = shell.source_path;
  job.destination = shell.dest_path;
  job.jobplan_folder = shell.shape_dir;
  job.settings = settings;
  job.may_ask = shell.batch_mode != 2; // a batch run takes the job plan the shape file names
  job.on_step = [](ConversionStep, const std::string& file) { batch_stage(file); };
  const ConversionResult result = convert_to_cad(job);
  if (result.status == ConversionStatus::source_unreadable) {
    batch_failure(result.reason); // when its reader said nothing
    return;
  }
  // A drawing that could not be written completely is not handed on (its writer said why).
  start_to_cad_chain(result.status == ConversionStatus::converted);
}

} // namespace

void run_to_cad() {
  batch_run_begin();
  if (choose_source()) {
    const int chosen = choose_destination();
    if (chosen != destination_cancelled) {
      // An old drawing of the destination's name stays until the writer has a complete new
      // one: a run that fails on the way keeps it.
      if (shell.batch_mode == 0) draw_to_cad_box(2);
      convert_shape_file();
    }
  }
  end_of_run();
}

} // namespace translator
