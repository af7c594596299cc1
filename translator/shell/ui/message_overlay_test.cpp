/*
 * Writes message files, well-formed and damaged, to a fake drive or to host folders, then checks
 * the result code of load_messages and the texts that message gives. The loaded texts are global
 * to the process and outlive a test, so a test loads its own file before it looks anything up. A
 * replaced global operator new, armed through one variable, makes a chosen allocation inside the
 * loader fail. The last test loads the message file that the build produced instead of a made-up
 * one.
 */
#include "translator/shell/ui/message_numbers.h"
#include "translator/shell/ui/message_overlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "platform/testing/fake_machine.h"

// Lets a test make one allocation of an exact size fail, as a machine short of memory would.
// (The replacement pairs malloc with free throughout; GCC cannot see that when it inlines.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
// 0 means no failure is armed. A set size is used up by the first request that matches it.
size_t fail_allocation_of_size = 0;
}

void* operator new(size_t size) {
  // Without the test for 0, a request for zero bytes would match the idle value and throw.
  if (size != 0 && size == fail_allocation_of_size) {
    fail_allocation_of_size = 0;
    throw std::bad_alloc();
  }
  // malloc(0) may return null, which would look like exhausted memory here, so at least one byte
  // is requested.
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

namespace translator {
namespace {

using plat::testing::FakeMachine;

// Low byte first, as the loader reads it: 0x1234 becomes 34 12.
void put_u16(std::string& out, unsigned v) {
  out.push_back(static_cast<char>(v & 0xFF));
  out.push_back(static_cast<char>(v >> 8 & 0xFF));
}

// A message file: header, offset table (entry 0 first) and text block.
std::string overlay_file(int count, unsigned text_size, const std::vector<unsigned>& offsets,
                         const std::string& text) {
  // Counts, sizes and offsets are written as given, without comparing them with the text, so that
  // inconsistent files can be built too.
  std::string out;
  // The mask keeps a negative count in 16 bits: -2 is stored as 0xFFFE, which the loader reads
  // back as -2.
  put_u16(out, static_cast<unsigned>(count) & 0xFFFF);
  put_u16(out, text_size);
  for (unsigned o : offsets) put_u16(out, o);
  return out + text;
}

// Three messages after an introductory text at offset 0.
const std::string three_messages =
    overlay_file(3, 19, {0, 5, 9, 13}, std::string("zero\0one\0two\0three\0", 19));

class MessageOverlay : public ::testing::Test {
protected:
  FakeMachine fm;
};

TEST_F(MessageOverlay, LooksUpMessagesByNumberAndGivesOffsetZeroOtherwise) {
  fm.put_file("ioms450.ovl", three_messages);
  ASSERT_EQ(load_messages(), 0);
  EXPECT_STREQ(message(1), "one");
  EXPECT_STREQ(message(2), "two");
  EXPECT_STREQ(message(3), "three");
  for (int n : {0, 4, -1, 32767}) EXPECT_STREQ(message(n), "zero") << "message " << n;
}

TEST_F(MessageOverlay, EmptyFileWithOneNulLoads) {
  fm.put_file("IOMS450.OVL", overlay_file(0, 1, {0}, std::string(1, '\0')));
  ASSERT_EQ(load_messages(), 0);
  EXPECT_STREQ(message(0), "");
  EXPECT_STREQ(message(1), "");
}

TEST_F(MessageOverlay, MissingFileGivesOneAndNothingIsLoaded) {
  fm.put_file("ioms450.ovl", three_messages);
  ASSERT_EQ(load_messages(), 0);
  std::filesystem::remove(fm.drive_c + "/ioms450.ovl");
  // The earlier load succeeded, so this also shows that a failed load discards the old texts
  // rather than keeping them.
  EXPECT_EQ(load_messages(), 1);
  EXPECT_STREQ(message(1), "");
  EXPECT_STREQ(message(0), "");
}

// An installation: the program in PREFIX/bin, the message file in the data folder beside it.
TEST_F(MessageOverlay, LooksInTheCurrentDirectoryThenBesideTheProgramThenTheInstalledFolder) {
  // The places are filled from the last one searched to the first, so each new file must win over
  // those already there and none has to be removed in between.
  const std::string prefix = plat::testing::make_temp_dir();
  const std::string bin = prefix + "/bin";
  const std::string installed = bin + "/" + installed_message_folder;
  std::filesystem::create_directories(bin);
  std::filesystem::create_directories(installed);
  fm.m.program_dir = bin;
  const auto one_message = [](const std::string& text) {
    // Message 1 shares offset 0 with the fallback text. The size counts the closing NUL: "here"
    // gives 5.
    return overlay_file(1, static_cast<unsigned>(text.size() + 1), {0, 0}, text + '\0');
  };

  std::ofstream(installed + "/ioms450.ovl", std::ios::binary) << one_message("installed");
  ASSERT_EQ(load_messages(), 0);
  EXPECT_STREQ(message(1), "installed");

  std::ofstream(bin + "/IOMS450.OVL", std::ios::binary) << one_message("beside");
  ASSERT_EQ(load_messages(), 0);
  EXPECT_STREQ(message(1), "beside");

  fm.put_file("ioms450.ovl", one_message("here"));
  ASSERT_EQ(load_messages(), 0);
  EXPECT_STREQ(message(1), "here");
  std::filesystem::remove_all(prefix);
}

TEST_F(MessageOverlay, FileCutAnywhereGivesTwo) {
  // The whole file has 4 + 8 + 19 = 31 bytes. Cuts at 0 to 3 fail in the header, 4 to 11 in the
  // offset table and 12 to 30 in the text block.
  for (size_t length = 0; length < three_messages.size(); ++length) {
    fm.put_file("ioms450.ovl", three_messages.substr(0, length));
    EXPECT_EQ(load_messages(), 2) << "cut at " << length;
    EXPECT_STREQ(message(1), "") << "cut at " << length;
  }
}

// The limit is the last NUL, not the block size: in "abc\0de" offset 4 lies within the 6 bytes,
// but no NUL ends the text there.
TEST_F(MessageOverlay, OffsetsThatWouldReadOutsideTheBlockGiveTwo) {
  const struct {
    const char* name;
    std::string file;
  } cases[] = {
      {"offset equal to the block size", overlay_file(1, 4, {0, 4}, std::string("abc\0", 4))},
      {"offset far past the block", overlay_file(1, 4, {0, 0xFFFF}, std::string("abc\0", 4))},
      {"text after the last NUL", overlay_file(1, 6, {0, 4}, std::string("abc\0de", 6))},
      {"block without a NUL", overlay_file(0, 3, {0}, "abc")},
      {"empty text block", overlay_file(0, 0, {0}, "")},
      {"negative count", overlay_file(-2, 1, {0}, std::string(1, '\0'))},
  };
  for (const auto& c : cases) {
    fm.put_file("ioms450.ovl", c.file);
    EXPECT_EQ(load_messages(), 2) << c.name;
  }
  // Entry 0 is never looked up, so it is not checked.
  fm.put_file("ioms450.ovl", overlay_file(1, 4, {0xFFFF, 0}, std::string("abc\0", 4)));
  EXPECT_EQ(load_messages(), 0);
}

TEST_F(MessageOverlay, NoMemoryForTableOrTextGivesThree) {
  const int count = 12345;                 // table of 24692 bytes
  const unsigned text_size = 54321;
  std::string file = overlay_file(count, text_size, std::vector<unsigned>(count + 1, 0), "");
  file += std::string(text_size, '\0');
  fm.put_file("ioms450.ovl", file);

  // Armed only once the file is in place, so that the request it meets is the loader's own table
  // of 2 * 12345 + 2 bytes.
  fail_allocation_of_size = 2 * count + 2;
  EXPECT_EQ(load_messages(), 3);
  // The table can be allocated this time, and the text block is what fails.
  fail_allocation_of_size = text_size;
  EXPECT_EQ(load_messages(), 3);
  fail_allocation_of_size = 0;
  EXPECT_EQ(load_messages(), 0);
}

TEST_F(MessageOverlay, TheBuiltMessageFileLoadsWithAllThirtyMessages) {
  const char* bin = std::getenv("PROJECT_BIN_DIR");
  ASSERT_NE(bin, nullptr) << "PROJECT_BIN_DIR is set by the test registration";
  std::ifstream in(std::string(bin) + "/ioms450.ovl", std::ios::binary);
  ASSERT_TRUE(in) << "the build puts ioms450.ovl beside the programs";
  std::ostringstream bytes;
  bytes << in.rdbuf();
  fm.put_file("ioms450.ovl", bytes.str());
  ASSERT_EQ(load_messages(), 0);

  for (int n = 1; n <= 30; ++n) {
    EXPECT_GT(std::strlen(message(n)), 0u) << "message " << n;
    EXPECT_LE(std::strlen(message(n)), 78u) << "message " << n;
    // Message 4 is the one text with placeholders; a stray "%" elsewhere fails the test.
    if (n != msg_create_directories) {
      EXPECT_EQ(std::strchr(message(n), '%'), nullptr) << "message " << n;
    }
  }
  EXPECT_STREQ(message(31), message(0));
  const std::string four = message(msg_create_directories);
  // Formatting arguments are matched by position, so the order number, string, character is part
  // of the message's contract.
  const size_t d = four.find("%d"), s = four.find("%s"), c = four.find("%c");
  ASSERT_NE(d, std::string::npos);
  ASSERT_NE(s, std::string::npos);
  ASSERT_NE(c, std::string::npos);
  EXPECT_LT(d, s);
  EXPECT_LT(s, c);
  EXPECT_EQ(four.find('%', c + 1), std::string::npos);
  EXPECT_EQ(message(msg_yes)[0], 'Y');
  EXPECT_EQ(message(msg_no)[0], 'N');
  EXPECT_GE(std::strlen(message(msg_sort_keys)), 4u); // one key per sort order at least
}

} // namespace
} // namespace translator
