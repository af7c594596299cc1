// The From CAD driver: KALDEX drawing and job plan in, shape file out.
#include <string>
#include <vector>

#include "translator/geometry/element_store.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_writer.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/formats/kaldex_reader.h"
#include "translator/shell/batch_result.h"
#include "translator/shell/command_line.h"
#include "translator/shell/config_files.h"
#include "translator/shell/conversion_drivers.h"
#include "translator/core/conversion_settings.h"
#include "translator/shell/driver_report.h"
#include "translator/shell/file_box.h"
#include "translator/shell/ui/file_names.h"
#include "translator/shell/ui/file_prompt.h"
#include "translator/geometry/geometry_steps.h"
#include "translator/shell/ui/prompts.h"
#include "translator/core/shell_state.h"

namespace translator {
namespace {

constexpr int driver_prompt_flags = prompt_force_extension | prompt_wide_field;

std::string without_extension(const std::string& path) { return replace_extension(path, ""); }

bool cancelled(int prompt_result) { return (prompt_result & prompt_cancelled) != 0; }

// The job plan becomes the bare file name the shape file records.
void keep_jobplan_name() {
  split_path(shell.jobplan_path, shell.jobplan_dir, shell.jobplan_name, false);
  shell.jobplan_path = shell.jobplan_name;
}

bool ask_cad_file() {
  for (;;) {
    draw_from_cad_box(0);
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
    shell.shape_name = without_extension(shell.cad_name);
    shell.dest_path = shell.shape_dir + shell.shape_name;
    if (cancelled(prompt_file_name(2, 0, shell.dest_path, "Enter destination Shape file:", shape_extension(),
                                   driver_prompt_flags)))
      return false;
    split_path(shell.dest_path, shell.shape_dir, shell.shape_name, true);
    if (!file_exists(shell.dest_path)) return true;
    bell();
    const int answer = ask_yes_no("SHAPE file exists.  Replace? ", 1);
    if (answer != 0) return answer == 1;
  }
}

bool ask_jobplan() {
  draw_from_cad_box(2);
  shell.jobplan_dir = shell.shape_dir;
  shell.jobplan_path = shell.shape_dir + shell.shape_name;
  for (;;) {
    if (cancelled(prompt_file_name(2, 0, shell.jobplan_path, "Enter Job Plan file:", ".jsf", driver_prompt_flags)))
      return false;
    if (!file_exists(shell.jobplan_path)) {
      driver_report("file: " + shell.jobplan_path + " not found", true);
    } else if (!read_jobplan_for_import()) {
      driver_report("file: " + shell.jobplan_path + " has improper data", true);
    } else {
      break;
    }
  }
  keep_jobplan_name();
  draw_from_cad_box(3);
  return true;
}

// Batch runs take the paths of the command line; the files must be there.
bool check_batch_files() {
  const std::string chain_batch = std::string(settings.from_chain_name) + ".bat";
  batch_stage(shell.source_path);
  if (!file_exists(shell.source_path) && !file_exists(chain_batch)) {
    driver_report(std::string(cad_type_name) + " file: " + shell.source_path + " not found", true);
    return false;
  }
  batch_stage(shell.jobplan_path);
  if (!file_exists(shell.jobplan_path)) {
    driver_report("file: " + shell.jobplan_path + " not found", true);
    return false;
  }
  if (!read_jobplan_for_import()) {
    driver_report("file: " + shell.jobplan_path + " has improper data", true);
    return false;
  }
  keep_jobplan_name();
  draw_from_cad_box(3);
  return true;
}

void convert_drawing() {
  progress(0);
  build_import_layer_entries();
  batch_stage(shell.source_path);
  if (!kaldex_open_drawing(shell.source_path)) {
    driver_report("Error opening " + std::string(cad_type_name) + " file: " + shell.source_path, true);
    return;
  }
  std::vector<UntakenLayer> untaken;
  const bool empty =
      kaldex_read_drawing(&untaken) == DrawingRead::out_of_memory || (element_count < 1 && pattern_count < 1);
  note_untaken_layers(untaken);
  if (!kaldex_close_drawing()) {
    driver_report("Error closing " + std::string(cad_type_name) + " file: " + shell.source_path, true);
    return;
  }
  if (empty) {
    driver_report("No elements have been transferred.", false);
    return;
  }
  if (!run_geometry_steps()) {
    batch_failure("mesh lines could not be bridged"); // when no message said why
    return;
  }
  batch_stage(shell.dest_path);
  const ShapeSave saved = save_shape_file(shell.dest_path);
  if (saved == ShapeSave::not_created) driver_report("Can't open output file, Press a key", true);
  if (saved == ShapeSave::write_failed) driver_report("Can't write output file, Press a key", true);
}

} // namespace

void run_from_cad() {
  batch_run_begin();
  store_reset();
  init_plane_table();
  const bool ready =
      shell.batch_mode == 0 ? ask_cad_file() && ask_destination() && ask_jobplan() : check_batch_files();
  if (ready) convert_drawing();
  end_of_run();
}

} // namespace translator
