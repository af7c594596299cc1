// ioauxhost: loads the helper module, binds to its dispatcher and runs service calls given on
// the command line, printing word 1 of each block; with --screen it prints the text screen
// afterwards. The module runs on this host's machine: memory screen, real clock, and a mouse
// only with --mouse (simulated, resting at the centre). `ioauxhost --help` explains it all.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "helpermodule/ioaux.h"
#include "helpermodule/param_block.h"
#include "platform/machine.h"
#include "platform/mouse.h"
#include "platform/video.h"

namespace {

constexpr const char* usage =
    "usage: ioauxhost [MODULE] [--screen] [--mouse] CALL...\n"
    "  --screen  print the text screen after the calls (what service 3 wrote)\n"
    "  --mouse   give the module a simulated mouse, resting at the screen's centre\n"
    "  CALL: 0 INSTALL | 2 UNITS | 3 ATTR COLUMN ROW TEXT | 4 | 5 | 6 STYLE\n"
    "        | 7 COLUMN ROW | 8 COLUMN ROW | any other service number\n"
    "  ioauxhost --help explains every option and call\n";

constexpr const char* help =
    "usage: ioauxhost [MODULE] [--screen] [--mouse] CALL...\n"
    "       ioauxhost --help\n"
    "\n"
    "Loads the helper module, runs each CALL through its dispatcher with a parameter block and\n"
    "prints word 1 of each block (\"service N: word1 = V\"). The module draws on a text screen\n"
    "of 80 x 25 cells kept in memory and runs on the real clock.\n"
    "\n"
    "  MODULE    the module to load; a bare file name is a file in the current folder.\n"
    "            Default: ioaux.so beside ioauxhost, else the installed one.\n"
    "  --screen  after the calls, print the 25 rows of the text screen (UTF-8); without it\n"
    "            what service 3 writes is not seen.\n"
    "  --mouse   give the module a mouse (simulated: no button down, resting at column 40,\n"
    "            row 12); without it there is no mouse and service 6 answers 0.\n"
    "  --help    print this help and exit.\n"
    "\n"
    "Calls (numbers decimal or 0x hexadecimal, -32768 to 65535):\n"
    "  0 INSTALL               non-zero installs the critical-error handler, 0 removes it\n"
    "  2 UNITS                 wait UNITS times 0.1 ms (calibrated on the first call)\n"
    "  3 ATTR COLUMN ROW TEXT  write TEXT from COLUMN, ROW on with attribute ATTR (0x70:\n"
    "                          black on white); one shell word, within the row\n"
    "  4                       hide the mouse pointer\n"
    "  5                       show the mouse pointer\n"
    "  6 STYLE                 reset the mouse for text mode (7: arrow cursor, other:\n"
    "                          inverting cursor); word1 = 1 when a mouse answered\n"
    "  7 COLUMN ROW            put the mouse on a text cell\n"
    "  8 COLUMN ROW            read the mouse: status (4 left, 2 right button down, 80h\n"
    "                          moved away from COLUMN, ROW), column and row\n"
    "  N                       any other number: sent without arguments, refused\n"
    "                          (word1 = 65535)\n"
    "\n"
    "Exit status: 0 the calls ran; 1 the module cannot be loaded or has no entry;\n"
    "2 a bad command line.\n";

struct Options {
  std::string module_path;
  bool help = false;
  bool screen = false;
  bool mouse = false;
  std::vector<std::vector<uint8_t>> calls;
};

// A word from decimal or 0x hexadecimal text; false when it is not one.
bool parse_word(const std::string& text, uint16_t& word) {
  if (text.empty()) return false;
  const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
  char* end = nullptr;
  const long value = std::strtol(text.c_str(), &end, hex ? 16 : 10);
  if (*end != '\0' || value < -32768 || value > 65535) return false;
  word = static_cast<uint16_t>(value);
  return true;
}

// Count of argument words a service takes on the command line (service 3: its text too).
size_t argument_count(uint16_t service) {
  switch (service) {
    case ioaux::service_critical_error:
    case ioaux::service_delay:
    case ioaux::service_mouse_init: return 1;
    case ioaux::service_write_string: return 4;
    case ioaux::service_mouse_set_position:
    case ioaux::service_mouse_read: return 2;
    default: return 0;
  }
}

// ioaux.so beside this program (a build folder), else where an installation keeps it.
std::string default_module_path(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) self = std::filesystem::absolute(argv0, error);
  const std::filesystem::path beside = self.parent_path() / "ioaux.so";
  const std::filesystem::path installed = self.parent_path() / INSTALLED_MODULE_FOLDER / "ioaux.so";
  if (!std::filesystem::exists(beside, error) && std::filesystem::exists(installed, error)) {
    return installed.lexically_normal().string();
  }
  return beside.string();
}

bool parse_options(int argc, char** argv, Options& options, std::string& problem) {
  int at = 1;
  uint16_t ignored = 0;
  if (at < argc && argv[at][0] != '-' && !parse_word(argv[at], ignored)) {
    options.module_path = argv[at++];
    // A bare file name is a file in the current folder, not a library to search for.
    if (options.module_path.find('/') == std::string::npos) {
      options.module_path = "./" + options.module_path;
    }
  } else {
    options.module_path = default_module_path(argv[0]);
  }
  for (; at < argc && argv[at][0] == '-' && argv[at][1] == '-'; ++at) {
    const std::string option = argv[at];
    if (option == "--help") {
      options.help = true;
      return true;
    } else if (option == "--screen") {
      options.screen = true;
    } else if (option == "--mouse") {
      options.mouse = true;
    } else {
      problem = "unknown option " + option;
      return false;
    }
  }
  while (at < argc) {
    uint16_t service = 0;
    if (!parse_word(argv[at], service)) {
      problem = std::string("not a service number: ") + argv[at];
      return false;
    }
    ++at;
    const size_t count = argument_count(service);
    if (static_cast<size_t>(argc - at) < count) {
      problem = "service " + std::to_string(service) + " needs " + std::to_string(count) +
                " arguments";
      return false;
    }
    std::vector<uint16_t> words;
    const size_t word_count = service == ioaux::service_write_string ? 3 : count;
    for (size_t i = 0; i < word_count; ++i, ++at) {
      uint16_t word = 0;
      if (!parse_word(argv[at], word)) {
        problem = std::string("not a number: ") + argv[at];
        return false;
      }
      words.push_back(word);
    }
    if (service == ioaux::service_write_string) {
      options.calls.push_back(ioaux::make_write_string_block(words[0], argv[at++], words[1], words[2]));
    } else {
      // Service 8 writes its status into the word before the column and row.
      if (service == ioaux::service_mouse_read) words.insert(words.begin(), 0);
      options.calls.push_back(ioaux::make_block(service, words));
    }
  }
  if (options.calls.empty()) {
    problem = "no service calls given";
    return false;
  }
  return true;
}

std::string call_report(const std::vector<uint8_t>& block) {
  const uint16_t service = ioaux::block_word(block, 0);
  const uint16_t result = ioaux::block_word(block, 1);
  std::string line = "service " + std::to_string(service) + ": word1 = " + std::to_string(result);
  if (service == ioaux::service_mouse_read) {
    char words[64];
    std::snprintf(words, sizeof words, ", status = %02Xh, column = %u, row = %u",
                  ioaux::block_word(block, 2), ioaux::block_word(block, 3),
                  ioaux::block_word(block, 4));
    line += words;
  }
  if (result == ioaux::result_refused) line += " (refused)";
  return line + "\n";
}

} // namespace

int main(int argc, char** argv) {
  Options options;
  std::string problem;
  if (!parse_options(argc, argv, options, problem)) {
    std::fprintf(stderr, "ioauxhost: %s\n%s", problem.c_str(), usage);
    return 2;
  }
  if (options.help) {
    std::fputs(help, stdout);
    return 0;
  }

  plat::Machine machine;
  machine.host_stdout = true;
  plat::machine_install(&machine);
  if (options.mouse) {
    plat::mouse_script_present(true);
    plat::mouse_script_state(320, 100, 0);
  }

  void* module = dlopen(options.module_path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    std::fprintf(stderr, "ioauxhost: cannot load %s: %s\n", options.module_path.c_str(), dlerror());
    plat::machine_install(nullptr);
    return 1;
  }
  auto entry = reinterpret_cast<ioaux_dispatcher (*)()>(dlsym(module, ioaux::entry_name));
  if (entry == nullptr) {
    std::fprintf(stderr, "ioauxhost: %s has no entry %s\n", options.module_path.c_str(),
                 ioaux::entry_name);
    plat::machine_install(nullptr);
    return 1;
  }
  const ioaux_dispatcher dispatcher = entry();

  for (std::vector<uint8_t>& block : options.calls) {
    dispatcher(block.data());
    plat::console_write(call_report(block));
  }
  if (options.screen) plat::console_write(plat::video_dump_utf8());
  plat::machine_install(nullptr);
  return 0;
}
