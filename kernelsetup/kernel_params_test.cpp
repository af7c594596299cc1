#include "kernelsetup/kernel_params.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace kernelsetup {
namespace {

TEST(KernelParams, SortedByKeywordWithTheOfferedAndVmRows) {
  std::vector<std::string> offered, vm;
  for (int row = 0; row < param_count; ++row) {
    if (row > 0) {
      EXPECT_LT(std::strcmp(kernel_params[row - 1].keyword, kernel_params[row].keyword), 0) << row;
    }
    if (!kernel_params[row].hidden) offered.push_back(kernel_params[row].keyword);
    if (kernel_params[row].vm) vm.push_back(kernel_params[row].keyword);
  }
  EXPECT_EQ(param_count, 19);
  EXPECT_EQ(offered, (std::vector<std::string>{"HIGHKERNEL", "KILOS", "LOWALLOCATE", "LOWRESERVE", "STARTKILO"}));
  EXPECT_EQ(vm, (std::vector<std::string>{"DEMANDSEG", "SWAPFILE", "SWAPSIZE"}));
}

// The editor's explanation window shows 10 lines of 75 characters (one column of margin).
TEST(KernelParams, HelpTextsFitTheExplanationWindow) {
  for (int row = 0; row < param_count; ++row) {
    std::string help = kernel_params[row].help;
    ASSERT_FALSE(help.empty());
    EXPECT_EQ(help.front(), '\n') << kernel_params[row].keyword;
    EXPECT_EQ(help.back(), '\n') << kernel_params[row].keyword;
    if (kernel_params[row].hidden) continue;
    EXPECT_NE(help.find(kernel_params[row].keyword), std::string::npos) << "heading of " << kernel_params[row].keyword;
    int lines = 0;
    size_t start = 0;
    for (size_t end; (end = help.find('\n', start)) != std::string::npos; start = end + 1) {
      ++lines;
      EXPECT_LE(end - start, 75u) << kernel_params[row].keyword << " line " << lines;
    }
    EXPECT_LE(lines, 10) << kernel_params[row].keyword;
  }
}

TEST(KernelParams, ParseValueByType) {
  struct Case {
    int row;
    const char* text;
    int16_t expected;
  } cases[] = {
      {row_highkernel, "on", 1},     {row_highkernel, "False", 0}, {row_highkernel, "YES", 1},
      {row_highkernel, "y", 1},      {row_highkernel, "TRUE", 1},  {row_highkernel, "1", 1},
      {row_highkernel, "n", 0},      {row_highkernel, "Off", 0},   {row_highkernel, "0", 0},
      {row_highkernel, "2", -1},     {row_highkernel, "", -1},     {row_highkernel, "yess", -1},
      {row_debug, "1F", 31},         {row_debug, "1f", 31},        {row_debug, "ffff", -1},
      {row_debug, "0x1F", -1},       {row_debug, "", 0},           {row_debug, "8000", -32768},
      {row_debug, "12345", -1},      {row_kilos, "2048", 2048},    {row_kilos, "12a", -1},
      {row_kilos, "", 0},            {row_kilos, "-5", -1},        {row_kilos, "40000", -25536},
      {row_kilos, "65535", -1},      {row_kilos, "65536", -1},
  };
  for (const Case& c : cases) {
    Block block{};
    EXPECT_EQ(parse_param_value(c.text, c.row, block), c.expected)
        << kernel_params[c.row].keyword << " \"" << c.text << "\"";
  }
}

TEST(KernelParams, SwapFileTextMustEndBeforeTheVmFlag) {
  Block block{};
  block.fill(0xAA);
  std::string longest(40, 'S');
  EXPECT_EQ(parse_param_value(longest, row_swapfile, block), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&block[off_swapfile]), 40), longest);
  EXPECT_EQ(block[159], 0);
  EXPECT_EQ(block[160], 0xAA);
  EXPECT_EQ(block_swapfile(block), longest);

  Block before = block;
  EXPECT_EQ(parse_param_value(std::string(41, 'T'), row_swapfile, block), -1);
  EXPECT_EQ(block, before);

  EXPECT_EQ(parse_param_value("D:\\SWAP", row_swapfile, block), 0);
  EXPECT_EQ(block_swapfile(block), "D:\\SWAP");
  EXPECT_EQ(block[off_swapfile + 8], 'S'); // bytes behind the new zero stay as they were
}

TEST(KernelParams, SwapFileReadingStopsAtTheVmFlag) {
  Block block{};
  block.fill('X');
  EXPECT_EQ(block_swapfile(block), std::string(41, 'X'));
}

} // namespace
} // namespace kernelsetup
