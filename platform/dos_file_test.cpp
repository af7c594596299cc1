/*
 * Exercises the DOS file, directory and text calls on host folders that a FakeMachine provides,
 * checking both the DOS result and what remains on the host. Each test makes its FakeMachine
 * before it resolves a path, since the drive mapping comes from it. Contents are mostly planted
 * and read back through that machine or plain POSIX calls, not the calls under test. Handles come
 * from a limited table, which is why they are closed again even where the result no longer
 * matters.
 */
#include "platform/dos_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <filesystem>

#include <gtest/gtest.h>

#include "platform/testing/fake_machine.h"
#include "platform/vectors.h"

namespace plat {
namespace {

using testing::FakeMachine;

// Any open error gives "<missing>", so an empty string means a file that opened but held nothing;
// the link test relies on that difference. One read is enough because the test files are far below
// 4096 bytes, and the string is then cut to the bytes read.
std::string read_all(const std::string& path) {
  int h = -1;
  if (file_open(path, OpenMode::read, h) != dos_ok) return "<missing>";
  std::string out(4096, '\0');
  size_t got = 0;
  file_read(h, out.data(), out.size(), got);
  file_close(h);
  out.resize(got);
  return out;
}

TEST(DosFile, CaseInsensitiveLookupKeepsTheGivenCaseOnCreate) {
  FakeMachine f;
  f.put_file("Draw/Part7.Cam", "abc");
  EXPECT_EQ(read_all("C:\\DRAW\\PART7.CAM"), "abc");
  EXPECT_EQ(read_all("c:/draw/part7.cam"), "abc");
  EXPECT_EQ(read_all("draw\\part7.cam"), "abc");

  int h = -1;
  ASSERT_EQ(file_create("C:\\Draw\\NewOne.Sh2", h), dos_ok);
  file_close(h);
  EXPECT_TRUE(f.has_file("Draw/NewOne.Sh2"));
  // A name ending in a dot is the name without an extension.
  f.put_file("NoExt", "plain");
  EXPECT_EQ(read_all("C:\\NOEXT."), "plain");
  ASSERT_EQ(file_create("C:\\Draw.\\Fresh.", h), dos_ok);
  file_close(h);
  EXPECT_TRUE(f.has_file("Draw/Fresh"));
  // Creating an existing file under another spelling truncates that file, not a second one.
  ASSERT_EQ(file_create("C:\\DRAW\\PART7.CAM", h), dos_ok);
  file_close(h);
  EXPECT_EQ(f.get_file("Draw/Part7.Cam"), "");
}

TEST(DosFile, ErrorCodes) {
  FakeMachine f;
  f.put_file("sub/a.txt", "x");
  int h = -1;
  // The last component and the ones before it fail differently: an unusable or absent name gives
  // dos_file_not_found at the end of the path, but dos_path_not_found in the middle. TOOLONGNAME
  // has 11 characters where 8 fit, TEXT has 4 where 3 fit, and a space is no valid DOS character.
  struct Case {
    const char* path;
    int open_error;
  } cases[] = {
      {"C:\\NOPE.TXT", dos_file_not_found},
      {"C:\\NODIR\\A.TXT", dos_path_not_found},
      {"Q:\\A.TXT", dos_path_not_found},        // unmapped drive
      {"C:\\SUB", dos_access_denied},           // a directory
      {"C:\\SUB\\TOOLONGNAME.TXT", dos_file_not_found}, // not an 8.3 name
      {"C:\\SUB\\A.TEXT", dos_file_not_found},
      {"C:\\SUB\\A B.TXT", dos_file_not_found},
  };
  for (const Case& c : cases) EXPECT_EQ(file_open(c.path, OpenMode::read, h), c.open_error) << c.path;
  EXPECT_EQ(file_open("C:\\SUB\\A.TXT\\X", OpenMode::read, h), dos_path_not_found); // A.TXT is a file
  EXPECT_EQ(file_create("C:\\NODIR\\A.TXT", h), dos_path_not_found);
  EXPECT_EQ(file_delete("C:\\SUB\\NONE.TXT"), dos_file_not_found);
  size_t got = 0;
  EXPECT_EQ(file_read(99, nullptr, 0, got), dos_invalid_handle);
}

// A FIFO (which would block the open until a writer came), a device or a directory is no file
// to read: refused at once, in every mode, also when reached through a link.
TEST(DosFile, OnlyRegularFilesOpen) {
  FakeMachine f;
  f.put_file("sub/a.txt", "x");
  ASSERT_EQ(::mkfifo((f.drive_c + "/PIPE.CAM").c_str(), 0644), 0);
  ASSERT_EQ(::symlink((f.drive_c + "/PIPE.CAM").c_str(), (f.drive_c + "/LINK.CAM").c_str()), 0);
  // Making a device node usually needs root, so its case is added only when mknod succeeded; the
  // other three run regardless.
  const bool device = ::mknod((f.drive_c + "/ZERO.CAM").c_str(), S_IFCHR | 0666, makedev(1, 5)) == 0;
  std::vector<std::string> refused = {"C:\\PIPE.CAM", "C:\\LINK.CAM", "C:\\SUB"};
  if (device) refused.push_back("C:\\ZERO.CAM");
  for (const std::string& path : refused) {
    for (OpenMode mode : {OpenMode::read, OpenMode::write, OpenMode::read_write}) {
      int h = -1;
      EXPECT_EQ(file_open(path, mode, h), dos_access_denied) << path;
    }
    TextFile text;
    EXPECT_EQ(text_open_read(path, text), dos_access_denied) << path;
  }
  int h = -1;
  ASSERT_EQ(file_open("C:\\SUB\\A.TXT", OpenMode::read, h), dos_ok);
  char byte = 0;
  size_t got = 0;
  EXPECT_EQ(file_read(h, &byte, 1, got), dos_ok);
  EXPECT_EQ(got, 1u);
  file_close(h);
}

// "a-very-long-name" is 16 characters where 8 fit, and ".hidden" has nothing before its dot, so
// neither passes dos_name_valid and the search lists only OK.TXT.
TEST(DosFile, HostNamesThatAreNotDosNamesAreInvisible) {
  FakeMachine f;
  f.put_file("a-very-long-name.txt", "x");
  f.put_file(".hidden", "x");
  f.put_file("OK.TXT", "x");
  DirSearch s;
  DirEntry e;
  std::vector<std::string> names;
  for (int err = dir_find_first("C:\\*.*", 0, s, e); err == dos_ok; err = dir_find_next(s, e)) names.push_back(e.name);
  EXPECT_EQ(names, std::vector<std::string>{"OK.TXT"});
}

TEST(DosFile, PathsNeverLeaveTheDrive) {
  FakeMachine f;
  f.put_file("top.txt", "top");
  // ".." with nothing left to remove stays at the root. It is applied to the path text before any
  // host lookup, so the SUB and NOPE in the next two paths need not exist.
  EXPECT_EQ(read_all("C:\\..\\..\\TOP.TXT"), "top");
  EXPECT_EQ(read_all("C:\\SUB\\..\\..\\TOP.TXT"), "top");
  EXPECT_EQ(read_all("C:\\..\\NOPE\\..\\TOP.TXT"), "top");

  // Nor through a host link to a folder outside it: not read, not listed, not entered.
  const std::string outside = testing::make_temp_dir();
  // The file is made empty, yet "<missing>" below still proves the refusal, since read_all would
  // return an empty string had it opened.
  ASSERT_EQ(::close(::open((outside + "/SECRET.TXT").c_str(), O_CREAT | O_WRONLY, 0666)), 0);
  ASSERT_EQ(::symlink(outside.c_str(), (f.drive_c + "/LINK").c_str()), 0);
  EXPECT_EQ(read_all("C:\\LINK\\SECRET.TXT"), "<missing>");
  DirSearch s;
  DirEntry e;
  EXPECT_NE(dir_find_first("C:\\LINK\\*.*", 0, s, e), dos_ok);
  EXPECT_EQ(dir_change("C:\\LINK"), dos_path_not_found);
  // Nothing is made there either, nor through a link to a file not there yet.
  ASSERT_EQ(::symlink((outside + "/MADE.TXT").c_str(), (f.drive_c + "/GONE.TXT").c_str()), 0);
  int h = -1;
  // LINK points to an existing folder outside, GONE.TXT to a file that does not exist. A plain
  // O_CREAT open would follow the second link and make its target, so the host is checked as well
  // as the error code.
  EXPECT_EQ(file_create("C:\\LINK\\NEW.TXT", h), dos_access_denied);
  EXPECT_EQ(file_create("C:\\GONE.TXT", h), dos_access_denied);
  EXPECT_FALSE(std::filesystem::exists(outside + "/NEW.TXT"));
  EXPECT_FALSE(std::filesystem::exists(outside + "/MADE.TXT"));
  std::filesystem::remove_all(outside);
}

TEST(DosFile, DirectorySearchFiltersByAttributeAndPattern) {
  FakeMachine f;
  f.put_file("B.CAM", "12345");
  f.put_file("A.CAM", "1");
  f.put_file("A.SH2", "1");
  f.put_file("NOEXT", "1");
  ASSERT_EQ(dir_make("C:\\DIR1"), dos_ok);
  f.put_file("DIR1/X.CAM", "1");

  auto list = [](const std::string& pattern, uint8_t attr) {
    DirSearch s;
    DirEntry e;
    std::string out;
    for (int err = dir_find_first(pattern, attr, s, e); err == dos_ok; err = dir_find_next(s, e))
      out += e.name + ((e.attr & attr_directory) ? "/ " : " ");
    return out;
  };
  EXPECT_EQ(list("C:\\*.CAM", 0), "A.CAM B.CAM ");
  EXPECT_EQ(list("C:\\*.*", 0), "A.CAM A.SH2 B.CAM NOEXT ");
  EXPECT_EQ(list("C:\\*.*", attr_directory), "A.CAM A.SH2 B.CAM DIR1/ NOEXT ");
  // A pattern without a dot asks for names without an extension, which leaves only NOEXT.
  EXPECT_EQ(list("C:\\*", 0), "NOEXT ");
  EXPECT_EQ(list("C:\\?.CAM", 0), "A.CAM B.CAM ");
  EXPECT_EQ(list("C:\\DIR1\\*.*", attr_directory), "./ ../ X.CAM ");
  EXPECT_EQ(list("C:\\NODIR\\*.*", 0), "");

  DirSearch s;
  DirEntry e;
  ASSERT_EQ(dir_find_first("C:\\B.CAM", 0, s, e), dos_ok);
  EXPECT_EQ(e.size, 5u);
  EXPECT_EQ(e.attr & attr_archive, attr_archive);
  EXPECT_GT(e.date, 0);
  EXPECT_EQ(dir_find_first("C:\\NONE.*", 0, s, e), dos_no_more_files);
}

TEST(DosFile, DrivesAndCurrentDirectories) {
  FakeMachine f;
  std::string d = f.map_drive('D');
  // Two numberings meet here: drive_valid, drive_set and drive_current count from 0 = A:, so D: is
  // 3, while dir_current keeps 0 for the default drive and counts from 1 = A:, so D: is 4.
  EXPECT_TRUE(drive_valid(3));
  EXPECT_FALSE(drive_valid(4));
  EXPECT_EQ(drive_set(4), dos_invalid_drive);
  EXPECT_EQ(drive_current(), 2);
  ASSERT_EQ(dir_make("D:\\WORK"), dos_ok);
  ASSERT_EQ(dir_change("D:\\work"), dos_ok);
  std::string cur;
  ASSERT_EQ(dir_current(4, cur), dos_ok);
  EXPECT_EQ(cur, "WORK");
  ASSERT_EQ(drive_set(3), dos_ok);
  int h = -1;
  ASSERT_EQ(file_create("rel.txt", h), dos_ok); // relative to D:\WORK
  file_close(h);
  EXPECT_EQ(host_path_of("D:\\WORK\\REL.TXT"), d + "/WORK/rel.txt");
  EXPECT_EQ(dir_change("D:\\MISSING"), dos_path_not_found);
}

TEST(DosFile, SeekReadWriteAndShortReads) {
  FakeMachine f;
  int h = -1;
  ASSERT_EQ(file_create("C:\\F.BIN", h), dos_ok);
  size_t n = 0;
  ASSERT_EQ(file_write(h, "hello world", 11, n), dos_ok);
  EXPECT_EQ(n, 11u);
  long pos = 0;
  ASSERT_EQ(file_seek(h, 6, SeekFrom::start, pos), dos_ok);
  char buf[16] = {};
  // The buffer takes 16 bytes but only 11 - 6 = 5 remain, so a short count with dos_ok marks the
  // end of the file.
  ASSERT_EQ(file_read(h, buf, sizeof buf, n), dos_ok);
  EXPECT_EQ(n, 5u);
  EXPECT_EQ(std::string(buf, n), "world");
  ASSERT_EQ(file_seek(h, -5, SeekFrom::end, pos), dos_ok);
  EXPECT_EQ(pos, 6);
  file_close(h);
  EXPECT_EQ(file_close(h), dos_invalid_handle);

  ASSERT_EQ(file_open("C:\\F.BIN", OpenMode::read, h), dos_ok);
  EXPECT_EQ(file_write(h, "x", 1, n), dos_access_denied);
  file_close(h);
}

TEST(DosFile, RenameRefusesAnExistingTarget) {
  FakeMachine f;
  f.put_file("A.TMP", "new");
  f.put_file("B.SH2", "old");
  // Unlike the host's rename, which would replace the target silently, the DOS call refuses it;
  // only after the delete does the same rename pass.
  EXPECT_EQ(file_rename("C:\\A.TMP", "C:\\B.SH2"), dos_access_denied);
  ASSERT_EQ(file_delete("C:\\B.SH2"), dos_ok);
  ASSERT_EQ(file_rename("C:\\A.TMP", "C:\\B.SH2"), dos_ok);
  EXPECT_EQ(f.get_file("B.SH2"), "new");
  f.map_drive('D');
  f.put_file("C.TMP", "c");
  EXPECT_EQ(file_rename("C:\\C.TMP", "D:\\C.TMP"), dos_not_same_device);
}

TEST(DosFile, OpenFileLimit) {
  FakeMachine f;
  f.put_file("A.TXT", "a");
  std::vector<int> handles;
  int h = -1;
  while (file_open("C:\\A.TXT", OpenMode::read, h) == dos_ok) handles.push_back(h);
  EXPECT_EQ(handles.size(), static_cast<size_t>(max_open_files));
  EXPECT_EQ(file_open("C:\\A.TXT", OpenMode::read, h), dos_too_many_files);
  for (int x : handles) file_close(x);
}

int answered_with_fail_calls = 0;
int answer_fail(int, int) {
  ++answered_with_fail_calls;
  return critical_fail;
}

TEST(DosFile, FailedWriteGoesThroughTheCriticalHandler) {
  FakeMachine f;
  critical_vector_set(answer_fail);
  int h = -1;
  ASSERT_EQ(file_create("C:\\W.TXT", h), dos_ok);
  f.m.fail_next_write = true;
  size_t n = 0;
  // fail_next_write affects a single write, so a retry would have succeeded; the error shows that
  // the answer critical_fail was obeyed.
  EXPECT_EQ(file_write(h, "abc", 3, n), dos_write_fault);
  EXPECT_EQ(n, 0u);
  EXPECT_EQ(answered_with_fail_calls, 1);
  EXPECT_EQ(file_write(h, "abc", 3, n), dos_ok); // only the next write fails
  file_close(h);
}

TEST(TextFile, CrLfOnWritingAndBothLineEndsAndCtrlZOnReading) {
  FakeMachine f;
  TextFile t;
  ASSERT_EQ(text_create("C:\\T.TXT", t), dos_ok);
  text_write(t, "one\ntwo\n");
  ASSERT_EQ(text_close(t), dos_ok);
  EXPECT_EQ(f.get_file("T.TXT"), "one\r\ntwo\r\n");

  // The literal is split after "\x1a" because a hex escape takes every hex digit that follows, and
  // "after" starts with two of them. The data mixes CR LF, a lone LF, a lone CR that stays part of
  // its line, and text behind Ctrl-Z that must not be read.
  f.put_file("R.TXT", std::string("a\r\nb\nc\rd\n") + "\x1a" + "after\n");
  ASSERT_EQ(text_open_read("C:\\R.TXT", t), dos_ok);
  std::string line;
  std::vector<std::string> lines;
  while (text_gets(t, line, 80)) lines.push_back(line);
  text_close(t);
  EXPECT_EQ(lines, (std::vector<std::string>{"a\n", "b\n", "c\rd\n"}));
}

TEST(TextFile, GetsStopsAtTheLimitLikeFgets) {
  FakeMachine f;
  f.put_file("L.TXT", "abcdefgh\nxy");
  TextFile t;
  ASSERT_EQ(text_open_read("C:\\L.TXT", t), dos_ok);
  std::string line;
  // A size of 5 leaves room for four characters, as fgets counts its terminating zero. The next
  // call continues at "e" and loses nothing.
  ASSERT_TRUE(text_gets(t, line, 5));
  EXPECT_EQ(line, "abcd");
  ASSERT_TRUE(text_gets(t, line, 80));
  EXPECT_EQ(line, "efgh\n");
  ASSERT_TRUE(text_gets(t, line, 80));
  EXPECT_EQ(line, "xy");
  EXPECT_FALSE(text_gets(t, line, 80));
  text_close(t);
}

TEST(TextFile, AFailedWriteIsReportedAtClose) {
  FakeMachine f;
  TextFile t;
  ASSERT_EQ(text_create("C:\\T.TXT", t), dos_ok);
  f.m.fail_next_write = true;
  EXPECT_FALSE(text_write(t, "x\n"));
  EXPECT_EQ(text_close(t), dos_write_fault);
}

TEST(DosFile, ReadOnlyFilesAreNeitherWrittenNorReplacedNorDeleted) {
  FakeMachine f;
  f.put_file("KEEP.SH2", "old");
  f.put_file("NEW.$$$", "new");
  const std::string host = f.drive_c + "/KEEP.SH2";
  // When the tests run as root, the host ignores mode 0444 for opening, so the refusals expected
  // below must come from the file layer itself.
  ASSERT_EQ(::chmod(host.c_str(), 0444), 0);
  int h = -1;
  EXPECT_EQ(file_create("C:\\KEEP.SH2", h), dos_access_denied);
  EXPECT_EQ(file_open("C:\\KEEP.SH2", OpenMode::write, h), dos_access_denied);
  EXPECT_EQ(file_open("C:\\KEEP.SH2", OpenMode::read_write, h), dos_access_denied);
  // On the host, deleting or replacing a file depends on the permissions of its folder, not its
  // own, so a read-only file would go without a check of the attribute.
  EXPECT_EQ(file_delete("C:\\KEEP.SH2"), dos_access_denied);
  EXPECT_EQ(file_rename("C:\\NEW.$$$", "C:\\KEEP.SH2"), dos_access_denied);
  EXPECT_EQ(file_replace("C:\\NEW.$$$", "C:\\KEEP.SH2"), dos_access_denied);
  EXPECT_EQ(f.get_file("KEEP.SH2"), "old");
  EXPECT_EQ(f.get_file("NEW.$$$"), "new");
  struct stat st;
  ASSERT_EQ(::stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0444u);
  ASSERT_EQ(file_open("C:\\KEEP.SH2", OpenMode::read, h), dos_ok);
  file_close(h);
  DirSearch search;
  DirEntry entry;
  ASSERT_EQ(dir_find_first("C:\\KEEP.SH2", 0, search, entry), dos_ok);
  EXPECT_TRUE(entry.attr & attr_read_only);
}

TEST(DosFile, ATemporaryFileNeverTakesAnExistingName) {
  FakeMachine f;
  f.put_file("OUT.$$$", "the user's");
  f.put_file("OUT.$00", "also the user's");
  f.put_file("OUT.SH2", "old shape file");
  std::string temp;
  int h = -1;
  ASSERT_EQ(file_create_temporary("C:\\out.sh2", temp, h), dos_ok);
  // Extensions are tried in the order $$$, $00, $01. The first two exist, in upper case but
  // matched without regard to case, so $01 is free; the path keeps the spelling "out" that was
  // passed in.
  EXPECT_EQ(temp, "C:\\out.$01");
  size_t written = 0;
  file_write(h, "fresh", 5, written);
  EXPECT_EQ(f.get_file("OUT.SH2"), "old shape file"); // untouched until the new file is complete
  // Commit closes the handle and moves the file over the destination, which is why the temporary
  // name is gone afterwards and h must not be used again.
  ASSERT_EQ(file_commit(h, true, temp, "C:\\out.sh2"), dos_ok);
  EXPECT_EQ(f.get_file("OUT.SH2"), "fresh");
  EXPECT_FALSE(f.has_file("out.$01"));
  EXPECT_EQ(f.get_file("OUT.$$$"), "the user's");
  EXPECT_EQ(f.get_file("OUT.$00"), "also the user's");

  // A failed write leaves the destination and removes the temporary file.
  ASSERT_EQ(file_create_temporary("C:\\OUT.SH2", temp, h), dos_ok);
  // No write failed here; passing false tells file_commit that one did, and it deletes the file
  // instead of replacing the destination.
  EXPECT_EQ(file_commit(h, false, temp, "C:\\OUT.SH2"), dos_write_fault);
  EXPECT_EQ(f.get_file("OUT.SH2"), "fresh");
  std::string other;
  ASSERT_EQ(file_create_temporary("C:\\OUT.SH2", other, h), dos_ok);
  EXPECT_EQ(other, temp); // its name is free again
  file_close(h);
  file_delete(other);

  // A new destination is made; a text file is committed the same way.
  TextFile text;
  ASSERT_EQ(text_create_temporary("C:\\DRAW.CAM", temp, text), dos_ok);
  EXPECT_EQ(temp, "C:\\DRAW.$$$");
  text_write(text, "SCALE 1.0\n");
  ASSERT_EQ(text_commit(text, temp, "C:\\DRAW.CAM"), dos_ok);
  EXPECT_EQ(f.get_file("DRAW.CAM"), "SCALE 1.0\r\n");
}

TEST(DosFile, ReplacingKeepsTheOldFilesPermissions) {
  FakeMachine f;
  f.put_file("PART.CAM", "old");
  f.put_file("PART.$$$", "new");
  const std::string host = f.drive_c + "/PART.CAM";
  ASSERT_EQ(::chmod(host.c_str(), 0640), 0);
  ASSERT_EQ(file_replace("C:\\PART.$$$", "C:\\PART.CAM"), dos_ok);
  EXPECT_EQ(f.get_file("PART.CAM"), "new");
  struct stat st;
  ASSERT_EQ(::stat(host.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0640u);
  f.put_file("SUB/X", "");
  f.put_file("A.$$$", "a");
  EXPECT_EQ(file_replace("C:\\A.$$$", "C:\\SUB"), dos_access_denied);
  EXPECT_EQ(file_replace("C:\\NONE.$$$", "C:\\PART.CAM"), dos_file_not_found);

  // A file reached through a host link inside the drive is replaced where it is; the link stays.
  f.put_file("REAL/PART.CAM", "old");
  // Replacing the path by a host rename would put the new file over the link and leave
  // REAL/PART.CAM old, so the target has to be resolved first.
  ASSERT_EQ(::symlink((f.drive_c + "/REAL/PART.CAM").c_str(), (f.drive_c + "/LINK.CAM").c_str()), 0);
  f.put_file("LINK.$$$", "through the link");
  ASSERT_EQ(file_replace("C:\\LINK.$$$", "C:\\LINK.CAM"), dos_ok);
  EXPECT_EQ(f.get_file("REAL/PART.CAM"), "through the link");
  struct stat link;
  ASSERT_EQ(::lstat((f.drive_c + "/LINK.CAM").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
  int h = -1;
  ASSERT_EQ(file_open("C:\\LINK.CAM", OpenMode::read_write, h), dos_ok);
  const std::string whole = "rewritten whole";
  // file_rewrite also swaps in a fresh file, so it needs the same care with links. The handle then
  // refers to the new file, and the one close below is enough.
  ASSERT_EQ(file_rewrite(h, whole.data(), whole.size()), dos_ok);
  file_close(h);
  EXPECT_EQ(f.get_file("REAL/PART.CAM"), whole);
  ASSERT_EQ(::lstat((f.drive_c + "/LINK.CAM").c_str(), &link), 0);
  EXPECT_TRUE(S_ISLNK(link.st_mode));
}

} // namespace
} // namespace plat
