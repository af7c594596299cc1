#include "kernelsetup/kernel_argument.h"

#include <gtest/gtest.h>

namespace kernelsetup {
namespace {

TEST(KernelArgument, FoundPathAndInteractiveMode) {
  struct Case {
    std::vector<std::string> args; // without the program
    std::optional<std::string> path;
    bool interactive;
  } cases[] = {
      {{}, std::nullopt, true},
      {{"k=C:\\X.EXE"}, "C:\\X.EXE", true},
      {{"k", "C:\\X.EXE"}, "C:\\X.EXE", true},
      {{"KERNEL=C:\\X.EXE", "KILOS=1024"}, "C:\\X.EXE", false},
      {{"kernel", "C:\\X.EXE", "KILOS=1024"}, "C:\\X.EXE", false},
      {{"KILOS=1024", "kernal=C:\\X.EXE"}, "C:\\X.EXE", false},
      {{"/Kerna=A.EXE"}, "A.EXE", true},
      {{"-ker", "A.EXE"}, "A.EXE", true},
      {{"kx=A.EXE"}, std::nullopt, false},          // starts with k, not accepted: passed over
      {{"kernels=A.EXE"}, std::nullopt, false},
      {{"kx=A.EXE", "k=B.EXE"}, "B.EXE", false},    // the first accepted one
      {{"k=A.EXE", "k=B.EXE"}, "A.EXE", false},
      {{"k"}, std::nullopt, true},                  // keyword without path: the default kernel
      {{"KILOS=1024"}, std::nullopt, false},
      {{"KILOS", "1024"}, std::nullopt, false},
      {{"k="}, "", true},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"zorsetup"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    bool interactive = !c.interactive;
    std::optional<std::string> path = locate_kernel_argument(args, interactive);
    std::string shown = args.size() > 1 ? args[1] : "(none)";
    EXPECT_EQ(path, c.path) << shown;
    EXPECT_EQ(interactive, c.interactive) << shown;
  }
}

TEST(KernelArgument, SplitSetting) {
  struct Case {
    const char* arg;
    const char* keyword;
    bool has_equals;
    const char* value;
  } cases[] = {
      {"KILOS=2048", "KILOS", true, "2048"}, {"/kilos=", "kilos", true, ""}, {"-KI", "KI", false, ""},
      {"=5", "=5", false, ""},               {"a==b", "a", true, "=b"},      {"-", "", false, ""},
      {"", "", false, ""},
  };
  for (const Case& c : cases) {
    SettingWord w = split_setting(c.arg);
    EXPECT_EQ(w.keyword, c.keyword) << c.arg;
    EXPECT_EQ(w.has_equals, c.has_equals) << c.arg;
    EXPECT_EQ(w.value, c.value) << c.arg;
  }
}

TEST(KernelArgument, DefaultKernelBesideTheProgram) {
  EXPECT_EQ(default_kernel_path("C:\\ZORAK\\BIN\\ZORSETUP.EXE", true), "C:\\ZORAK\\BIN\\ZORAKVM.EXE");
  EXPECT_EQ(default_kernel_path("C:\\ZORAK\\BIN\\ZORSETUP.EXE", false), "C:\\ZORAK\\BIN\\ZORAK.EXE");
  EXPECT_EQ(default_kernel_path("/opt/zorak/zorsetup", true), "ZORAKVM.EXE");
  EXPECT_EQ(default_kernel_path("", false), "ZORAK.EXE");
}

} // namespace
} // namespace kernelsetup
