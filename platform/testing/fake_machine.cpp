/*
 * Builds a test machine whose screen and keys live in memory while its drives are temporary host
 * folders. The constructor sets up drive C: and the clock before installing the machine, so code
 * that asks for the current machine finds it ready. A test then queues keys or files, runs that
 * code, and reads the result back as text, attributes or file bytes.
 */
#include "platform/testing/fake_machine.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/keyboard.h"
#include "platform/video.h"

namespace plat::testing {

namespace fs = std::filesystem;

std::string make_temp_dir() {
  std::string tmpl = (fs::temp_directory_path() / "dosdrive-XXXXXX").string();
  // mkdtemp overwrites the X characters in place, so it needs a writable, null-terminated copy. If
  // it fails, the result is an empty string.
  std::vector<char> buf(tmpl.begin(), tmpl.end());
  buf.push_back('\0');
  if (!mkdtemp(buf.data())) return "";
  return buf.data();
}

FakeMachine::FakeMachine() {
  drive_c = make_temp_dir();
  m.drives.host_root[2] = drive_c;
  m.drives.current_drive = 2;
  m.clock.real = false;
  // Throwing unwinds the code under test out of its wait for a key.
  m.on_input_end = [] { throw InputEnded{}; };
  machine_install(&m);
}

FakeMachine::~FakeMachine() {
  machine_install(nullptr);
  std::error_code ec;
  // The error_code overload reports failures without throwing, as a destructor must. Unmapped
  // drives have an empty root and are skipped.
  for (const std::string& root : m.drives.host_root)
    if (!root.empty()) fs::remove_all(root, ec);
}

std::string FakeMachine::map_drive(char letter) {
  std::string dir = make_temp_dir();
  // The letter must be upper case: 'D' gives index 3, just as C: is index 2.
  m.drives.host_root[letter - 'A'] = dir;
  return dir;
}

void FakeMachine::type(const std::string& bytes, bool end) {
  for (char c : bytes) m.keys.raw.push_back(static_cast<uint8_t>(c));
  if (end) m.keys.input_ended = true;
}

void FakeMachine::put_file(const std::string& relative, const std::string& bytes) {
  fs::path p = fs::path(drive_c) / relative;
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << bytes;
}

std::string FakeMachine::get_file(const std::string& relative) const {
  std::ifstream in(fs::path(drive_c) / relative, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

bool FakeMachine::has_file(const std::string& relative) const { return fs::exists(fs::path(drive_c) / relative); }

std::string FakeMachine::row(int r) const {
  std::string out;
  for (int c = 0; c < screen_cols; ++c) out.push_back(static_cast<char>(m.screen.cells[r * screen_cols + c].ch));
  return out;
}

int FakeMachine::attr(int r, int c) const { return m.screen.cells[r * screen_cols + c].attr; }

std::string FakeMachine::screen() const {
  std::string out;
  for (int r = 0; r < screen_rows; ++r) {
    std::string line = row(r);
    // On a blank row the search returns npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    out += line + "\n";
  }
  return out;
}

} // namespace plat::testing
