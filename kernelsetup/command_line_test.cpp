#include "kernelsetup/command_line.h"

#include <gtest/gtest.h>

#include <cstring>

#include "platform/le_bytes.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/testing/fake_machine.h"

namespace kernelsetup {
namespace {

struct Outcome {
  int rc = 0;
  std::string out;
  SetupState s;
};

Outcome run(const std::vector<std::string>& words, bool vm, Block block) {
  plat::testing::FakeMachine fm;
  Outcome o;
  o.s.block = block;
  o.s.is_vm_kernel = vm;
  std::vector<std::string> args{"zorsetup"};
  args.insert(args.end(), words.begin(), words.end());
  o.rc = run_command_line(args, o.s);
  o.out = fm.m.console_output;
  return o;
}

Outcome run(const std::vector<std::string>& words, bool vm = true) { return run(words, vm, sample_block(vm)); }

std::string join(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += (text.empty() ? "" : " ") + w;
  return text;
}

TEST(CommandLine, AcceptedSettings) {
  struct Case {
    std::vector<std::string> words;
    int row;
    int16_t value;
  } cases[] = {
      {{"KILOS=2048"}, row_kilos, 2048},
      {{"KI=2048"}, row_kilos, 2048},
      {{"kilos", "2048"}, row_kilos, 2048},
      {{"KILOS", "=", "2048"}, row_kilos, 2048},
      {{"/KILOS=2048"}, row_kilos, 2048},
      {{"-kilos", "2048"}, row_kilos, 2048},
      {{"KILOS=0"}, row_kilos, 0},
      {{"KILOS="}, row_kilos, 0}, // the empty text is 0
      {{"KILOS=256"}, row_kilos, 256},
      {{"KILOS=25600"}, row_kilos, 25600},
      {{"LOWA=5"}, row_lowallocate, 5},
      {{"STARTKILO=0"}, row_startkilo, 0},
      {{"STARTKILO=1024"}, row_startkilo, 1024},
      {{"DEBUG=ffff"}, row_debug, -1},
      {{"DEBUG=FFFF"}, row_debug, -1},
      {{"TRACE=7fff"}, row_trace, 0x7FFF},
      {{"HIGHKERNEL=yes"}, row_highkernel, 1},
      {{"hi", "on"}, row_highkernel, 1},
      {{"PSPSWITCH=false"}, row_pspswitch, 0},
      {{"SWAPSIZE=8192"}, row_swapsize, 8192},
      {{"SWAPSIZE=512"}, row_swapsize, 512}, // no minimum check for SWAPSIZE
      {{"M=5"}, row_megs, 5},               // M is a VM name too, fine on a VM kernel
      {{"LDTSIZE=128"}, row_ldtsize, 128},
      {{"k=C:\\X.EXE", "LOWRESERVE=100"}, row_lowreserve, 100},
      {{"kernel", "C:\\X.EXE", "LOWRESERVE", "100"}, row_lowreserve, 100},
      {{"LOWRESERVE=1", "LOWRESERVE=2"}, row_lowreserve, 2},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.words);
    EXPECT_EQ(o.rc, 0) << join(c.words);
    EXPECT_EQ(o.out, "") << join(c.words);
    EXPECT_EQ(o.s.value[c.row], c.value) << join(c.words);
  }
}

TEST(CommandLine, RefusedSettingsAndTheirMessages) {
  struct Case {
    std::vector<std::string> words;
    bool vm;
    const char* out;
  } cases[] = {
      {{"L=5"}, true,
       "zorsetup: Multiple Matches for Keyword: L\n         LDTSIZE\n         LOADLOW\n"
       "         LOWALLOCATE\n         LOWRESERVE\n"},
      {{"LO=5"}, true,
       "zorsetup: Multiple Matches for Keyword: LO\n         LOADLOW\n         LOWALLOCATE\n"
       "         LOWRESERVE\n"},
      {{"low", "5"}, true, "zorsetup: Multiple Matches for Keyword: low\n         LOWALLOCATE\n         LOWRESERVE\n"},
      {{"H"}, true, "zorsetup: Multiple Matches for Keyword: H\nHELP\nHIGHKERNEL\n"},
      {{"STARTKILO=512"}, true, "Error: the minimum value allowed for STARTKILO is 1024\n"},
      {{"STARTK=1"}, true, "Error: the minimum value allowed for STARTK is 1024\n"},
      {{"KILOS=100"}, true, "\nError: the minimum value allowed for KILOS is 256\n"},
      {{"KI=255"}, true, "\nError: the minimum value allowed for KI is 256\n"},
      {{"KILOS=25601"}, true, "\nError: the maximum value allowed for KILOS is 25600\n"},
      {{"KILOS=40000"}, true, "\nError: the minimum value allowed for KILOS is 0\n"}, // 16 bits: negative
      {{"LDTSIZE=100"}, true, "\nError: the minimum value allowed for LDTSIZE is 128\n"},
      {{"ldt=9000"}, true, "\nError: the maximum value allowed for ldt is 8192\n"},
      {{"MEGS=25"}, true, "\nError: the maximum value allowed for MEGS is 24\n"},
      {{"DEBUG=fffg"}, true,
       "zorsetup: Illegal value for parameter DEBUG: fffg\n"
       "         expecting a hexadecimal number (without \"0x\")\n"},
      {{"DEBUG=0x1F"}, true,
       "zorsetup: Illegal value for parameter DEBUG: 0x1F\n"
       "         expecting a hexadecimal number (without \"0x\")\n"},
      {{"HIGHKERNEL=maybe"}, true,
       "zorsetup: Illegal value for parameter HIGHKERNEL: maybe\n         expecting \"YES\" or \"NO\"\n"},
      {{"LOWALLOCATE=12a"}, true,
       "zorsetup: Illegal value for parameter LOWALLOCATE: 12a\n         expecting a decimal number\n"},
      {{"LOWALLOCATE", "65535"}, true,
       "zorsetup: Illegal value for parameter LOWALLOCATE: 65535\n         expecting a decimal number\n"},
      {{"SWAPFILE=" + std::string(41, 'S')}, true,
       "zorsetup: Illegal value for parameter SWAPFILE: SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\n"},
      {{"SWAPFILE=ffff" + std::string(37, 'S')}, true,
       "zorsetup: Illegal value for parameter SWAPFILE: ffffSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS\n"},
      {{"SWAPSIZE=4096"}, false, "Error: SWAPSIZE is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"SWAPF=C:\\S.SWP"}, false, "Error: SWAPF is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"DEMANDSEG=yes"}, false, "Error: DEMANDSEG is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"M=5"}, false, "Error: M is a VM parameter. It can only be used with a VM kernel.\n"},
      {{"XYZ=1"}, true, "zorsetup: No Match for Keyword: XYZ\n"},
      {{"kx=1"}, true, "zorsetup: No Match for Keyword: kx\n"},
      {{"PAGESIZE=4"}, true, "zorsetup: No Match for Keyword: PAGESIZE\n"},
      {{"KILOS"}, true, "zorsetup: No Argument for Keyword: KILOS\n"},
      {{"ki"}, true, "zorsetup: No Argument for Keyword: KILOS\n"},
      {{"KILOS", "="}, true, "zorsetup: No Argument for Keyword: KILOS\n"},
      {{"KILOS", "=2048"}, true, "zorsetup: No Argument for Keyword: KILOS\n"},
      {{"HIGHKERNEL=ffff"}, true, ""}, // -1 passes as "ffff" and is below the yes/no minimum
      // Numbers beyond 16 bits are no values (they used to wrap: 65536 KB stored 0).
      {{"KILOS=65536"}, true,
       "zorsetup: Illegal value for parameter KILOS: 65536\n         expecting a decimal number\n"},
      {{"KILOS=65792"}, true,
       "zorsetup: Illegal value for parameter KILOS: 65792\n         expecting a decimal number\n"},
      {{"MEGS=65560"}, true,
       "zorsetup: Illegal value for parameter MEGS: 65560\n         expecting a decimal number\n"},
      {{"STARTKILO", "=", "66560"}, true,
       "zorsetup: Illegal value for parameter STARTKILO: 66560\n         expecting a decimal number\n"},
      {{"DEBUG=fffff"}, true,
       "zorsetup: Illegal value for parameter DEBUG: fffff\n"
       "         expecting a hexadecimal number (without \"0x\")\n"},
      {{"DEBUG=10000"}, true,
       "zorsetup: Illegal value for parameter DEBUG: 10000\n"
       "         expecting a hexadecimal number (without \"0x\")\n"},
      {{"LOWALLOCATE=5", "KILOS=100", "LOWRESERVE=7"}, true,
       "\nError: the minimum value allowed for KILOS is 256\n"},
  };
  for (const Case& c : cases) {
    Outcome o = run(c.words, c.vm);
    EXPECT_EQ(o.rc, command_line_refused) << join(c.words);
    EXPECT_EQ(o.out, c.out) << join(c.words);
  }
}

TEST(CommandLine, HelpPrintsTheParameterList) {
  for (const char* word : {"HELP", "help", "HE", "HEL", "/help", "-HELP"}) {
    Outcome o = run({"LOWRESERVE=100", word, "KILOS=100"});
    EXPECT_EQ(o.rc, command_line_help) << word;
    EXPECT_EQ(o.out.rfind("\nTo specify a parameter setting, type:", 0), 0u) << word;
    EXPECT_NE(o.out.find("\tLOWRESERVE        100"), std::string::npos) << word; // values so far
  }
}

TEST(CommandLine, ParameterListTwoToALine) {
  Block block = sample_block(true);
  plat::put_u16le(&block[off_debug], 0xFFFF);
  plat::put_u32le(&block[off_amount_bytes], 2048 * 1024);
  plat::put_u32le(&block[off_swap_bytes], 40000u * 1024);
  Outcome o = run({"HELP"}, true, block);
  EXPECT_EQ(o.out,
            "\nTo specify a parameter setting, type:     zorsetup  PARAMETER  SETTING ...\n"
            "To use the set-up menus, type:            zorsetup    (without arguments)\n"
            "\nCurrent parameters are:\n"
            "\tDEBUG             0xFFFF\t\t\tDEMANDSEG         NO\n"
            "\tDEVICE            NO\t\t\tEXPWINDOWS        NO\n"
            "\tHIGHKERNEL        NO\t\t\tIGNOREINTS        NO\n"
            "\tKILOS             2048\t\t\tLDTSIZE           1024\n"
            "\tLOADLOW           NO\t\t\tLOWALLOCATE       0\n"
            "\tLOWRESERVE        60\t\t\tMEGS              2\n"
            "\tPRGALLOWSINT68    NO\t\t\tPSPSWITCH         YES\n"
            "\tSTARTKILO         0\t\t\tSTARTMEG          0\n"
            "\tSWAPFILE          C:\\ZORAK.SWP\n"
            "\tSWAPSIZE          40000\t\t\tTRACE             0x0\n"
            "\nUndocumented parameters are for internal use only and should not be changed.\n");
}

TEST(CommandLine, AcceptedSettingsAreStoredIntoTheBlock) {
  Outcome o = run({"KILOS=2048", "HIGHKERNEL", "Y", "SWAPFILE=D:\\PAGE.SWP", "LOWRESERVE", "=", "100"});
  ASSERT_EQ(o.rc, 0);
  Block expected = sample_block(true);
  plat::put_u32le(&expected[off_amount_bytes], 2048 * 1024);
  expected[off_highkernel] = 1;
  plat::put_u16le(&expected[off_lowreserve], 100);
  std::memcpy(&expected[off_swapfile], "D:\\PAGE.SWP", 12);
  EXPECT_EQ(o.s.block, expected);
}

TEST(CommandLine, MegabytesWinWhenChanged) {
  Outcome o = run({"MEGS=2", "KILOS=3000"});
  ASSERT_EQ(o.rc, 0);
  EXPECT_EQ(plat::get_u32le(&o.s.block[off_amount_bytes]), 2097152u);
  o = run({"KILOS=3000"});
  EXPECT_EQ(plat::get_u32le(&o.s.block[off_amount_bytes]), 3000u * 1024);
}

TEST(FindKeyword, PrefixesAndAmbiguity) {
  plat::testing::FakeMachine fm;
  struct Case {
    const char* keyword;
    int row;
  } cases[] = {
      {"DEBUG", row_debug},     {"deb", row_debug},       {"DEV", row_device},   {"T", row_trace},
      {"STARTMEG", row_startmeg}, {"SWAPS", row_swapsize}, {"PR", row_prgallowsint68},
      {"DE", keyword_ambiguous}, {"S", keyword_ambiguous}, {"SWAP", keyword_ambiguous},
      {"A", keyword_none},      {"ZZ", keyword_none},     {"TRACES", keyword_none}, {"KILOSX", keyword_none},
  };
  for (const Case& c : cases) EXPECT_EQ(find_keyword(c.keyword), c.row) << c.keyword;
}

} // namespace
} // namespace kernelsetup
