// shapexlat: the translator between KALDEX CAD drawings and Quillmax shape files.
#include <string>
#include <vector>

#include "platform/machine.h"
#include "translator/shell/command_line.h"
#include "translator/shell/program_run.h"
#include "translator/shell/start_up.h"

int main(int argc, char** argv) {
  plat::machine_start_host(argv[0]);
  const std::vector<std::string> args(argv + 1, argv + argc);
  translator::start_up(translator::asks_for_batch_run(args));
  translator::run_program(args);
}
