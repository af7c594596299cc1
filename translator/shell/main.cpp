// shapexlat: the translator between KALDEX CAD drawings and Quillmax shape files.
#include <string>
#include <vector>

#include "platform/machine.h"
#include "translator/shell/program_run.h"
#include "translator/shell/start_up.h"

int main(int argc, char** argv) {
  plat::machine_start_host(argv[0]);
  translator::start_up();
  translator::run_program(std::vector<std::string>(argv + 1, argv + argc));
}
