// zorsetup: changes the start-up parameters in the parameter block of a ZORAK kernel file.
#include <string>
#include <vector>

#include "kernelsetup/zorsetup.h"
#include "platform/machine.h"

int main(int argc, char** argv) {
  plat::machine_start_host(argv[0]);
  std::vector<std::string> args(argv, argv + argc);
  plat::machine_exit(kernelsetup::zorsetup_main(args));
}
