// Shell state held for the whole run of the translator: the files and folders of the program's
// runs. Only the shell reads and writes it; the conversion layer and the layers below take the
// paths and names they need as arguments.
#pragma once

#include <cstdint>
#include <string>

#include "translator/core/cad_file_type.h"

namespace translator {

constexpr int max_dir_length = 81;   // directories: up to 81 characters
constexpr int max_name_length = 15;  // file names: up to 15 characters

struct ShellState {
  int16_t batch_mode = 0;            // 0 interactive, 1 batch From CAD, 2 batch To CAD
  int16_t quick_start = 0;           // non-zero: the first main-menu selection is From_CAD
  std::string start_cad_name;        // CAD name proposed by quick start (up to 80 characters)
  std::string source_path;           // full paths of the current run's files
  std::string dest_path;
  std::string jobplan_path;
  std::string cad_dir, cad_name;     // remembered in "campath.su"
  std::string shape_dir, shape_name; // remembered in "defpath.su" (name without extension)
  std::string shape_name_copy;       // the shape name as read at start-up
  std::string jobplan_dir, jobplan_name;
  std::string smf_path;              // "defsmf.su", carried for the other programs
  std::string font_dir, font_name;   // "deffont.su", carried for the other programs
};

/// The shell state of the run.
extern ShellState shell;

} // namespace translator
