// The configuration files on any text: the first byte chooses the file ("campath.su",
// "defpath.su", "defsmf.su", "deffont.su" or "scolor.su"), the rest is its contents. What the
// path files hold is saved and read again: the shell state must come back the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/fuzz_machine.h"
#include "translator/shell/config_files.h"
#include "translator/shell/screen.h"
#include "translator/shell/shell_state.h"

namespace {

constexpr std::array<const char*, 5> file_names = {"campath.su", "defpath.su", "defsmf.su", "deffont.su",
                                                    "scolor.su"};

std::string remembered() {
  const translator::ShellState& s = translator::shell;
  return s.cad_dir + "|" + s.cad_name + "|" + s.shape_dir + "|" + s.shape_name + "|" + s.smf_path + "|" +
         s.font_dir + "|" + s.font_name;
}

void read_all() {
  translator::read_path_files();
  translator::read_cad_path();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace translator;
  if (size < 1) return 0;
  plat::testing::FakeMachine& fm = fuzz::fuzz_machine();
  fuzz::begin_run();
  for (const char* name : file_names) std::remove((fm.drive_c + "/" + name).c_str());
  fuzz::put_file(file_names[data[0] % file_names.size()], data + 1, size - 1);
  shell = ShellState{};
  read_all();
  read_colours();
  const std::string first = remembered();
  save_path_files();
  save_cad_path();
  shell = ShellState{};
  read_all();
  fuzz::end_run();
  if (remembered() != first) fuzz::invariant_failed("saved and read again: " + first + " became " + remembered());
  return 0;
}
