#include "kernelsetup/param_block.h"

#include <gtest/gtest.h>

#include "platform/le_bytes.h"
#include "kernelsetup/setup_state.h"
#include "kernelsetup/tools/kernel_image.h"
#include "platform/dos_file.h"
#include "platform/testing/fake_machine.h"

namespace kernelsetup {
namespace {

long find_in(const std::string& bytes) {
  plat::testing::FakeMachine fm;
  fm.put_file("K.EXE", bytes);
  int handle = -1;
  EXPECT_EQ(plat::file_open("C:\\K.EXE", plat::OpenMode::read, handle), plat::dos_ok);
  long at = find_param_block(handle);
  plat::file_close(handle);
  return at;
}

std::string filler(size_t n) { return std::string(n, 'x'); }

TEST(FindParamBlock, MarkerAnywhereIncludingAcrossChunkBoundaries) {
  const std::string marker = param_marker;
  struct Case {
    std::string bytes;
    long expected;
  } cases[] = {
      {marker, 15},
      {marker + filler(300), 15},
      {filler(241) + marker + filler(10), 256},   // ends on the last byte of the first chunk
      {filler(242) + marker + filler(10), 257},   // last character in the second chunk
      {filler(250) + marker + filler(10), 265},   // split in the middle
      {filler(255) + marker, 270},                // only the first "!" in the first chunk
      {filler(700) + marker + filler(5), 715},    // third chunk
      {"!!!PARAM-BLOCK!! " + marker, 32},         // the near miss does not hide a later marker
      {marker + "!!PARAM-BLOCK!!", 15},           // the first complete marker wins
  };
  for (const Case& c : cases) EXPECT_EQ(find_in(c.bytes), c.expected) << c.bytes.size() << " bytes";
}

TEST(FindParamBlock, NoCompleteMarker) {
  const std::string marker = param_marker;
  const std::string cases[] = {
      "",
      filler(1000),
      "!!!PARAM-BLOCK!!" + filler(100),                 // third "!" restarts without a second look
      filler(250) + "!!!PARAM-BLOCK!!" + filler(100),  // the same across a chunk boundary
      "!!PARAM-BLOCK!",                                // file cut inside the marker
      filler(256) + marker.substr(0, 14),
      "!!param-block!!",                               // case matters
  };
  for (const std::string& bytes : cases) EXPECT_EQ(find_in(bytes), -1) << "\"" << bytes << "\"";
}

// Loads and stores a block the way every run does.
Block load_store(Block block, void (*change)(SetupState&) = nullptr) {
  SetupState s;
  s.block = block;
  load_parameters(s);
  if (change) change(s);
  store_parameters(s);
  return s.block;
}

TEST(ParamBlock, LoadAndStoreKeepEveryByteOfAWholeKilobyteBlock) {
  for (bool vm : {false, true}) {
    Block block = sample_block(vm);
    plat::put_u32le(&block[off_amount_bytes], 3 * 1048576);
    plat::put_u32le(&block[off_start_bytes], 2048 * 1024);
    block[off_device] = 2; // a byte field holding more than yes/no keeps its value
    EXPECT_EQ(load_store(block), block) << (vm ? "VM" : "plain");
  }
}

TEST(ParamBlock, FieldsLoadIntoTheirParameters) {
  Block block = sample_block(true);
  plat::put_u16le(&block[off_trace], 0xBEEF);
  plat::put_u16le(&block[off_lowallocate], 300);
  block[off_highkernel] = 1;
  plat::put_u32le(&block[off_start_bytes], 0x00301234);  // 3 MB + 4660 bytes
  plat::put_u32le(&block[off_amount_bytes], 0x00C00000); // 12 MB
  plat::put_u32le(&block[off_swap_bytes], 40000u * 1024);
  SetupState s;
  s.block = block;
  load_parameters(s);
  EXPECT_EQ(s.value[row_trace], static_cast<int16_t>(0xBEEF));
  EXPECT_EQ(s.value[row_lowallocate], 300);
  EXPECT_EQ(s.value[row_lowreserve], 60);
  EXPECT_EQ(s.value[row_ldtsize], 1024);
  EXPECT_EQ(s.value[row_highkernel], 1);
  EXPECT_EQ(s.value[row_pspswitch], 1);
  EXPECT_EQ(s.value[row_startkilo], 0x00301234 >> 10);
  EXPECT_EQ(s.value[row_startmeg], 3);
  EXPECT_EQ(s.value[row_kilos], 12288);
  EXPECT_EQ(s.value[row_megs], 12);
  EXPECT_EQ(s.value[row_swapsize], static_cast<int16_t>(40000));
  EXPECT_EQ(s.start_megs, 12);
  EXPECT_EQ(s.start_startmeg, 3);
  // A swap size above 32767 KB survives the round trip.
  EXPECT_EQ(plat::get_u32le(&load_store(block)[off_swap_bytes]), 40000u * 1024);
}

// Every parameter goes to its own field and nowhere else, and comes back from it.
TEST(ParamBlock, EachParameterHasItsOwnField) {
  struct Case {
    int row;
    size_t offset;
    int width;       // bytes of the field
    int16_t value;
    uint32_t stored; // the field's contents for that value
  } cases[] = {
      {row_trace, off_trace, 2, 0x1234, 0x1234},
      {row_expwindows, off_expwindows, 1, 1, 1},
      {row_ignoreints, off_ignoreints, 1, 1, 1},
      {row_pspswitch, off_pspswitch, 1, 0, 0},
      {row_highkernel, off_highkernel, 1, 1, 1},
      {row_loadlow, off_loadlow, 1, 1, 1},
      {row_prgallowsint68, off_prgallowsint68, 1, 1, 1},
      {row_startkilo, off_start_bytes, 4, 2048, 2048u << 10},
      {row_kilos, off_amount_bytes, 4, 4096, 4096u << 10},
      {row_debug, off_debug, 2, 0x4321, 0x4321},
      {row_lowallocate, off_lowallocate, 2, 300, 300},
      {row_lowreserve, off_lowreserve, 2, 61, 61},
      {row_ldtsize, off_ldtsize, 2, 2048, 2048},
      {row_device, off_device, 1, 1, 1},
      {row_demandseg, off_demandseg, 1, 1, 1},
      {row_swapsize, off_swap_bytes, 4, 8192, 8192u << 10},
  };
  for (const Case& c : cases) {
    const Block original = sample_block(true);
    SetupState s;
    s.block = original;
    load_parameters(s);
    s.value[c.row] = c.value;
    store_parameters(s);
    Block expected = original;
    if (c.width == 1) expected[c.offset] = static_cast<uint8_t>(c.stored);
    else if (c.width == 2) plat::put_u16le(&expected[c.offset], static_cast<uint16_t>(c.stored));
    else plat::put_u32le(&expected[c.offset], c.stored);
    EXPECT_EQ(s.block, expected) << kernel_params[c.row].keyword;

    SetupState back;
    back.block = expected;
    load_parameters(back);
    EXPECT_EQ(back.value[c.row], c.value) << kernel_params[c.row].keyword;
  }
}

TEST(ParamBlock, ByteCountBelowAKilobyteIsDroppedOnStore) {
  Block block = sample_block(false);
  plat::put_u32le(&block[off_amount_bytes], 0x00301234);
  SetupState s;
  s.block = block;
  load_parameters(s);
  EXPECT_EQ(s.value[row_kilos], 0x00301234 >> 10);
  EXPECT_EQ(s.value[row_megs], 0x00301234 >> 20);
  Block stored = load_store(block);
  EXPECT_EQ(plat::get_u32le(&stored[off_amount_bytes]), (0x00301234u >> 10) << 10);
  plat::put_u32le(&stored[off_amount_bytes], 0x00301234);
  EXPECT_EQ(stored, block); // nothing else moved
}

TEST(ParamBlock, ChangedMegabytesWinOverKilobytes) {
  Block block = sample_block(false);
  Block both = load_store(block, [](SetupState& s) {
    s.value[row_megs] = 2;
    s.value[row_kilos] = 3000;
    s.value[row_startmeg] = 1;
    s.value[row_startkilo] = 5000;
  });
  EXPECT_EQ(plat::get_u32le(&both[off_amount_bytes]), 2097152u);
  EXPECT_EQ(plat::get_u32le(&both[off_start_bytes]), 1048576u);

  Block kilos_only = load_store(block, [](SetupState& s) {
    s.value[row_kilos] = 3000;
    s.value[row_startkilo] = 1024;
    s.value[row_swapsize] = 2048;
  });
  EXPECT_EQ(plat::get_u32le(&kilos_only[off_amount_bytes]), 3000u * 1024);
  EXPECT_EQ(plat::get_u32le(&kilos_only[off_start_bytes]), 1024u * 1024);
  EXPECT_EQ(plat::get_u32le(&kilos_only[off_swap_bytes]), 2048u * 1024);
}

TEST(ParamBlock, VmFlag) {
  EXPECT_TRUE(block_is_vm(sample_block(true)));
  EXPECT_FALSE(block_is_vm(sample_block(false)));
  Block half = sample_block(false);
  half[off_vm_flag] = 'V';
  EXPECT_FALSE(block_is_vm(half));
}

} // namespace
} // namespace kernelsetup
