/*
 * Carries directories, names and screen colours between small text files and the program's global
 * state. Reading goes through a line reader that bounds the length, and split_path then divides a
 * stored path into directory and name. Saving joins the two again and writes to a temporary file
 * that replaces the old one only on commit, so a failed save keeps the former contents.
 */
#include "translator/shell/config_files.h"

#include "platform/dos_file.h"
#include "translator/shell/shell_state.h"
#include "translator/shell/screen.h"

namespace translator {
namespace {

// Reads one line without its line end, at most max_config_line characters; the rest of a
// longer line is skipped. False at the end of the file.
bool read_line(plat::TextFile& file, std::string& line) {
  if (!plat::text_gets(file, line, max_config_line + 1)) return false;
  if (!line.empty() && line.back() == '\n') {
    line.pop_back();
    return true;
  }
  // No line end was read, so the line was cut or the file ended. The remainder is dropped here,
  // since it would otherwise come back as the next line: the tail of a long "#" comment in
  // "scolor.su" would be parsed as a colour.
  std::string rest;
  while (plat::text_gets(file, rest, max_config_line + 1)) {
    if (!rest.empty() && rest.back() == '\n') break;
  }
  return true;
}

// The first line of a file: 1 read, 0 the file is empty, -1 it cannot be opened.
int read_first_line(const char* file_name, std::string& line) {
  plat::TextFile file;
  if (plat::text_open_read(file_name, file) != plat::dos_ok) return -1;
  const bool got = read_line(file, line);
  plat::text_close(file);
  return got ? 1 : 0;
}

// Creates a file holding one line: 0, or -1 when it could not be created or written.
int write_line_file(const char* file_name, const std::string& line) {
  plat::TextFile file;
  std::string temporary;
  if (plat::text_create_temporary(file_name, temporary, file) != plat::dos_ok) return -1;
  plat::text_write(file, line + "\n");
  return plat::text_commit(file, temporary, file_name) == plat::dos_ok ? 0 : -1;
}

// A decimal integer after the first ">" of a line; false when there is no ">" or no number.
bool colour_value(const std::string& line, int& value) {
  const size_t marker = line.find('>');
  if (marker == std::string::npos) return false;
  // Digits before the marker belong to the label: "bg 2 > 2" gives 2 from the text after ">".
  size_t i = marker + 1;
  while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
  bool negative = false;
  if (i < line.size() && (line[i] == '-' || line[i] == '+')) negative = line[i++] == '-';
  if (i >= line.size() || line[i] < '0' || line[i] > '9') return false;
  long v = 0;
  for (; i < line.size() && line[i] >= '0' && line[i] <= '9'; ++i) {
    // Digits stop being added once v reaches 100000, so it stays at or below 999999 and cannot
    // overflow. Such a value is inexact but still far outside the colour limits.
    if (v < 100000) v = v * 10 + (line[i] - '0');
  }
  value = static_cast<int>(negative ? -v : v);
  return true;
}

} // namespace

void split_path(std::string_view path, std::string& dir, std::string& name, bool strip_extension) {
  size_t name_start = 0;
  const size_t backslash = path.rfind('\\');
  if (backslash != std::string_view::npos) {
    name_start = backslash + 1;
  } else if (path.size() >= 2 && path[1] == ':') {
    name_start = 2;
  }
  // The directory keeps its trailing backslash or colon, so dir + name gives the path back when
  // nothing was cut from the name.
  dir = std::string(path.substr(0, name_start));
  name = std::string(path.substr(name_start, max_name_length));
  // The length limit was applied before this cut. Without a "." find returns npos and the whole
  // name stays; "PART7.V1.SH2" becomes "PART7".
  if (strip_extension) name = name.substr(0, name.find('.'));
}

int read_path_files() {
  // Clearing first means a missing file leaves its fields empty instead of holding earlier values.
  shell.shape_name.clear();
  shell.shape_name_copy.clear();
  shell.shape_dir.clear();
  shell.smf_path.clear();
  shell.font_dir.clear();
  shell.font_name.clear();
  int result = 0;
  std::string line;

  int got = read_first_line("defpath.su", line);
  // An empty file fails the call, a missing one (-1) does not, and the remaining files are read in
  // either case.
  if (got == 0) result = -1;
  if (got == 1) {
    split_path(line, shell.shape_dir, shell.shape_name, true);
    shell.shape_name_copy = shell.shape_name;
  }
  got = read_first_line("defsmf.su", line);
  if (got == 0) result = -1;
  if (got == 1) shell.smf_path = line;
  got = read_first_line("deffont.su", line);
  if (got == 0) result = -1;
  if (got == 1) split_path(line, shell.font_dir, shell.font_name, false);
  return result;
}

int save_path_files() {
  int result = 0;
  if (write_line_file("defpath.su", shell.shape_dir + shell.shape_name) != 0) result = -1;
  if (write_line_file("defsmf.su", shell.smf_path) != 0) result = -1;
  if (write_line_file("deffont.su", shell.font_dir + shell.font_name) != 0) result = -1;
  return result;
}

int read_cad_path() {
  std::string line;
  // Returns before the split, so cad_dir and cad_name keep their values on failure.
  if (read_first_line("campath.su", line) != 1) return -1;
  split_path(line, shell.cad_dir, shell.cad_name, false);
  return 0;
}

int save_cad_path() { return write_line_file("campath.su", shell.cad_dir + shell.cad_name); }

int read_colours() {
  plat::TextFile file;
  if (plat::text_open_read("scolor.su", file) != plat::dos_ok) return -1;
  int values[4] = {};
  int count = 0;
  std::string line;
  bool valid = true;
  while (count < 4 && read_line(file, line)) {
    // Comment lines do not count towards the four values, but a blank line has no ">" and makes
    // the file invalid. Reading stops after the fourth value.
    if (!line.empty() && line[0] == '#') continue;
    if (!colour_value(line, values[count])) {
      valid = false;
      break;
    }
    ++count;
  }
  plat::text_close(file);
  if (!valid || count < 4) return -1;
  const int limits[4] = {7, 15, 7, 15}; // background, foreground, background, foreground
  for (int i = 0; i < 4; ++i) {
    if (values[i] < 0 || values[i] > limits[i]) return -1;
  }
  // Both attributes are set after all four values have passed, so a bad file changes neither. The
  // background takes the upper four bits: 1 and 15 give 1 * 16 + 15 = 0x1F.
  normal_attr = static_cast<int16_t>(values[0] * 16 + values[1]);
  highlight_attr = static_cast<int16_t>(values[2] * 16 + values[3]);
  return 0;
}

} // namespace translator
