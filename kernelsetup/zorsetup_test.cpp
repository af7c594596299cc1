/*
 * Calls zorsetup_main inside the test process on a FakeMachine, whose drive C: is a host folder
 * and whose console output and screen can be read back. The tests put images from kernel_file on
 * the drive, go through run, and compare the exit code, the output and the file's bytes. An
 * expected file is a copy of the original with the changed bytes patched in, so a stray write
 * elsewhere fails too. run clears the captured output but leaves the files, so several runs can
 * follow each other on one machine.
 */
#include "kernelsetup/zorsetup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/le_bytes.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/testing/fake_machine.h"
#include "platform/video.h"

namespace kernelsetup {
namespace {

// The escape sequence a terminal sends for F10, the key that saves in the editor.
const std::string f10 = "\x1b[21~";

std::string kernel_file(bool vm) { return kernel_image(KernelImage{}, sample_block(vm)); }

// Offset of block byte `field` in a file from kernel_file.
size_t at(size_t field) { return KernelImage{}.lead + param_marker_size + field; }

struct Result {
  int rc = 0;
  std::string out; // what followed the two banner lines
};

Result run(plat::testing::FakeMachine& fm, std::vector<std::string> words) {
  words.insert(words.begin(), "zorsetup");
  Result r;
  r.rc = zorsetup_main(words);
  const std::string& all = fm.m.console_output;
  // Finds the end of the second banner line. With fewer than two newlines the result is npos and
  // the whole output is kept, so a failed comparison shows it.
  size_t second = all.find('\n', all.find('\n') + 1);
  EXPECT_EQ(all.rfind("zorsetup: ", 0), 0u);
  r.out = second == std::string::npos ? all : all.substr(second + 1);
  // all refers to this very string, so r.out has to be copied out before the clear. Without the
  // clear the next run on this machine would see the old banner first.
  fm.m.console_output.clear();
  return r;
}

TEST(Zorsetup, CommandLineUpdatesTheNamedKernelInPlace) {
  plat::testing::FakeMachine fm;
  const std::string original = kernel_file(false);
  fm.put_file("K.EXE", original);
  // KILOS stands before the words that name the kernel, so settings must not depend on the file
  // having been named first.
  Result r = run(fm, {"KILOS=2048", "kernel", "C:\\K.EXE", "HIGHKERNEL", "yes"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "\nzorsetup: kernel file C:\\K.EXE updated\n");
  std::string expected = original;
  expected[at(off_amount_bytes + 2)] = 0x20; // 2048 KB = 0x00200000
  expected[at(off_highkernel)] = 1;
  EXPECT_EQ(fm.get_file("K.EXE"), expected);
}

TEST(Zorsetup, DefaultKernelBesideTheProgramVmFirst) {
  plat::testing::FakeMachine fm;
  fm.m.program_dir = fm.drive_c + "/BIN";
  const std::string vm = kernel_file(true), plain = kernel_file(false);
  fm.put_file("BIN/zorakvm.exe", vm);
  fm.put_file("BIN/Zorak.Exe", plain);
  Result r = run(fm, {"LOWRESERVE=100"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "\nzorsetup: kernel file ZORAKVM.EXE updated\n");
  EXPECT_NE(fm.get_file("BIN/zorakvm.exe"), vm);
  EXPECT_EQ(fm.get_file("BIN/Zorak.Exe"), plain);

  fm.put_file("BIN/zorakvm.exe", "");   // no marker: found, but refused
  r = run(fm, {"LOWRESERVE=100"});
  // An unusable VM kernel does not make the program fall back to the intact Zorak.Exe beside it.
  EXPECT_EQ(r.rc, 1);
  EXPECT_EQ(r.out, "zorsetup: cannot find parameter block\n");
}

TEST(Zorsetup, DefaultKernelWithoutVirtualMemory) {
  plat::testing::FakeMachine fm;
  fm.m.program_dir = fm.drive_c + "/BIN";
  const std::string plain = kernel_file(false);
  fm.put_file("BIN/ZORAK.EXE", plain);
  Result r = run(fm, {"LOWRESERVE=100"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "\nzorsetup: kernel file ZORAK.EXE updated\n");
  std::string expected = plain;
  expected[at(off_lowreserve)] = 100;
  EXPECT_EQ(fm.get_file("BIN/ZORAK.EXE"), expected);

  plat::testing::FakeMachine empty;
  empty.m.program_dir = empty.drive_c;
  r = run(empty, {});
  EXPECT_EQ(r.rc, 1);
  // With neither default kernel there, the message names ZORAK.EXE and not the VM kernel.
  EXPECT_EQ(r.out, "zorsetup: cannot find kernel file: ZORAK.EXE\n");
}

TEST(Zorsetup, WithoutSettingsTheEditorRunsAndTheScreenIsCleared) {
  plat::testing::FakeMachine fm;
  fm.m.program_dir = fm.drive_c + "/BIN";
  const std::string vm = kernel_file(true);
  fm.put_file("BIN/ZORAKVM.EXE", vm);
  fm.type("\x1b[C" + f10); // HIGHKERNEL to YES, save
  Result r = run(fm, {});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "\nzorsetup: kernel file ZORAKVM.EXE updated\n");
  std::string expected = vm;
  expected[at(off_highkernel)] = 1;
  EXPECT_EQ(fm.get_file("BIN/ZORAKVM.EXE"), expected);
  // Twenty-five bare newlines are 25 empty rows: nothing of the editor may remain on the screen.
  EXPECT_EQ(fm.screen(), std::string(25, '\n'));
  EXPECT_EQ(fm.m.screen.cursor_row, 0);
  EXPECT_EQ(fm.m.screen.cursor_col, 0);

  fm.put_file("K.EXE", vm);
  // HIGHKERNEL is changed before Esc, so the unchanged file shows that the edit was dropped.
  fm.type("\x1b[C\x1b");
  r = run(fm, {"k=C:\\K.EXE"});
  EXPECT_EQ(r.rc, 0);
  EXPECT_EQ(r.out, "\nzorsetup: exited without saving\n");
  EXPECT_EQ(fm.get_file("K.EXE"), vm);

  // Saving without a change still counts as an update and is reported as one.
  fm.type(f10);
  r = run(fm, {"k", "C:\\K.EXE"});
  EXPECT_EQ(r.out, "\nzorsetup: kernel file C:\\K.EXE updated\n");
}

TEST(Zorsetup, FailedRunsLeaveTheKernelUnchanged) {
  // The two paths lie on either side of the length limit: 3 for "C:\", 7 times 9 for the folders,
  // 2 for "D\" and 12 for the name make 80, which is accepted; one more letter makes 81, which is
  // not found.
  const std::string deep80 = "C:\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\D\\KERNEL12.EXE";
  const std::string deep81 = "C:\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DDDDDDDD\\DD\\KERNEL12.EXE";
  ASSERT_EQ(deep80.size(), 80u);
  ASSERT_EQ(deep81.size(), 81u);
  struct Case {
    std::vector<std::string> words;
    int rc;
    std::string out;
  } cases[] = {
      {{"k=C:\\NONE.EXE", "KILOS=2048"}, 1, "zorsetup: cannot find kernel file: C:\\NONE.EXE\n"},
      {{"k=C:\\SUB"}, 1, "zorsetup: can't access kernel file: C:\\SUB\n"},
      {{"k=C:\\NODIR\\K.EXE", "KILOS=2048"}, 1, ""},
      {{"k=" + deep81, "KILOS=2048"}, 1, "zorsetup: cannot find kernel file: " + deep81 + "\n"},
      {{"k=C:\\NOMARK.EXE", "KILOS=2048"}, 1, "zorsetup: cannot find parameter block\n"},
      {{"k=C:\\CUT.EXE", "KILOS=2048"}, 1, "zorsetup: cannot find parameter block\n"},
      {{"k=C:\\K.EXE", "LOWRESERVE=7", "KILOS=100"}, 2, "\nError: the minimum value allowed for KILOS is 256\n"},
      {{"k=C:\\K.EXE", "SWAPSIZE=4096"}, 2, "Error: SWAPSIZE is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"k=C:\\K.EXE", "XYZ"}, 2, "zorsetup: No Match for Keyword: XYZ\n"},
      {{"k=C:\\K.EXE", "KILOS=65536"}, 2,
       "zorsetup: Illegal value for parameter KILOS: 65536\n         expecting a decimal number\n"},
      {{"k=C:\\RO.EXE", "KILOS=2048"}, 1, "zorsetup: can't access kernel file: C:\\RO.EXE\n"},
  };
  for (const Case& c : cases) {
    // A new machine for each case, so the permissions and files of one case cannot affect another.
    plat::testing::FakeMachine fm;
    const std::string plain = kernel_file(false);
    fm.put_file("K.EXE", plain);
    // Putting a file in SUB makes SUB a folder, which the second case then names as its kernel.
    fm.put_file("SUB/X", "");
    fm.put_file("NOMARK.EXE", std::string(5000, 'x'));
    // Ends one byte short of a full block: the marker is there, but the block after it is
    // incomplete.
    const std::string cut = plain.substr(0, at(0) + block_size - 1);
    fm.put_file("CUT.EXE", cut);
    fm.put_file("RO.EXE", plain);
    // file_open looks at the owner's write bit itself, so this case also holds when the tests run
    // as root, whom the host would let write.
    std::filesystem::permissions(fm.drive_c + "/RO.EXE", std::filesystem::perms::owner_read);
    Result r = run(fm, c.words);
    EXPECT_EQ(r.rc, c.rc) << c.words[0];
    EXPECT_EQ(r.out, c.out) << c.words[0];
    EXPECT_EQ(fm.get_file("K.EXE"), plain) << c.words[0];
    EXPECT_EQ(fm.get_file("CUT.EXE"), cut) << c.words[0];
    EXPECT_EQ(fm.get_file("RO.EXE"), plain) << c.words[0];
  }

  plat::testing::FakeMachine fm;
  // Dropping "C:\" and turning the backslashes round gives the path below the drive folder that
  // put_file takes.
  std::string host = deep80.substr(3);
  for (char& c : host) c = c == '\\' ? '/' : c;
  fm.put_file(host, kernel_file(false));
  EXPECT_EQ(run(fm, {"k=" + deep80, "KILOS=2048"}).rc, 0);
}

TEST(Zorsetup, FailedWriteIsReportedNotCalledAnUpdate) {
  plat::testing::FakeMachine fm;
  const std::string plain = kernel_file(false);
  fm.put_file("K.EXE", plain);
  fm.m.fail_next_write = true;
  Result r = run(fm, {"k=C:\\K.EXE", "KILOS=2048"});
  EXPECT_EQ(r.rc, 1);
  // 29 is DOS's write-fault code, which the file layer gives when fail_next_write is set.
  EXPECT_EQ(r.out, "\nzorsetup: error closing kernel: 29\n");
  EXPECT_EQ(fm.get_file("K.EXE"), plain);
}

} // namespace
} // namespace kernelsetup
