#include "kernelsetup/zorsetup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "kernelsetup/command_line.h"
#include "kernelsetup/editor.h"
#include "kernelsetup/kernel_argument.h"
#include "kernelsetup/text_format.h"
#include "kernelsetup/text_window.h"
#include "platform/dos_file.h"

namespace kernelsetup {

namespace {

// Opens the kernel `path` names: a DOS path, or with `beside_program` set, that default name
// in the program's own folder. Paths too long to keep are not looked for.
int open_kernel(const std::string& path, const char* beside_program, int& handle) {
  if (path.size() > kernel_path_max) return plat::dos_file_not_found;
  if (beside_program) return plat::file_open_program_dir(beside_program, plat::OpenMode::read_write, handle);
  return plat::file_open(path, plat::OpenMode::read_write, handle);
}

// The block at `offset`; false when fewer than its 267 bytes are there.
bool read_block(int handle, long offset, Block& block) {
  long position = 0;
  size_t got = 0;
  return plat::file_seek(handle, offset, plat::SeekFrom::start, position) == plat::dos_ok &&
         plat::file_read(handle, block.data(), block.size(), got) == plat::dos_ok && got == block.size();
}

// Writes the block back where it was read; returns a DOS error code. The kernel is rewritten
// whole, with only the block changed, so that a write that fails half-way leaves the old file
// as it was instead of a kernel with half a block.
int write_block(int handle, long offset, const Block& block) {
  long size = 0;
  long position = 0;
  int rc = plat::file_seek(handle, 0, plat::SeekFrom::end, size);
  if (rc == plat::dos_ok) rc = plat::file_seek(handle, 0, plat::SeekFrom::start, position);
  if (rc != plat::dos_ok) return rc;
  std::vector<uint8_t> kernel(static_cast<size_t>(size));
  size_t got = 0;
  rc = plat::file_read(handle, kernel.data(), kernel.size(), got);
  if (rc == plat::dos_ok && got != kernel.size()) rc = plat::dos_general_failure;
  if (rc != plat::dos_ok) return rc;
  if (offset < 0 || static_cast<size_t>(offset) + block.size() > kernel.size()) return plat::dos_general_failure;
  std::copy(block.begin(), block.end(), kernel.begin() + offset);
  return plat::file_rewrite(handle, kernel.data(), kernel.size());
}

} // namespace

int zorsetup_main(const std::vector<std::string>& args) {
  console_printf("%s: ZORAK DOS-extender kernel parameter setup\n", program_name);
  console_printf("%s: keep a copy of the kernel file before you change its parameters\n", program_name);

  SetupState s;
  bool interactive = false;
  std::optional<std::string> named = locate_kernel_argument(args, interactive);
  std::string program_path = args.empty() ? std::string() : args[0];
  int handle = -1;
  int rc = 0;
  if (named) {
    s.kernel_path = *named;
    rc = open_kernel(s.kernel_path, nullptr, handle);
  } else {
    for (bool vm : {true, false}) {
      s.kernel_path = default_kernel_path(program_path, vm);
      rc = open_kernel(s.kernel_path, default_kernel_name(vm), handle);
      if (rc == plat::dos_ok) break;
    }
  }
  if (rc != plat::dos_ok) {
    if (rc == plat::dos_access_denied)
      console_printf("%s: can't access kernel file: %s\n", program_name, s.kernel_path.c_str());
    else if (rc == plat::dos_file_not_found)
      console_printf("%s: cannot find kernel file: %s\n", program_name, s.kernel_path.c_str());
    return 1;
  }

  long offset = find_param_block(handle);
  if (offset < 0 || !read_block(handle, offset, s.block)) {
    console_printf("%s: cannot find parameter block\n", program_name);
    plat::file_close(handle);
    return 1;
  }
  s.is_vm_kernel = block_is_vm(s.block);

  int result = 0;
  if (interactive) {
    result = run_editor(s);
    screen_clear();
  } else {
    result = run_command_line(args, s);
  }

  if (result == 1) {
    plat::file_close(handle);
    console_printf("\n%s: exited without saving\n", program_name);
    return 0;
  }
  if (result != 0) {
    // A refused setting is a failure (its message is shown); the help display is not.
    plat::file_close(handle);
    return result == command_line_refused ? exit_setting_refused : 0;
  }
  // A write that fails is reported like a failed close: the kernel must not be called updated.
  rc = write_block(handle, offset, s.block);
  int close_rc = plat::file_close(handle);
  if (rc == plat::dos_ok) rc = close_rc;
  if (rc != plat::dos_ok) {
    console_printf("\n%s: error closing kernel: %d\n", program_name, rc);
    return 1;
  }
  console_printf("\n%s: kernel file %s updated\n", program_name, s.kernel_path.c_str());
  return 0;
}

} // namespace kernelsetup
