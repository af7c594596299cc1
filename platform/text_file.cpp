// Text mode over the file calls: CR LF on writing, CR LF or LF on reading, Ctrl-Z ends a file.
#include "platform/dos_file.h"

#include <algorithm>

#include "platform/byte_scan.h"

namespace plat {

namespace {

constexpr size_t read_ahead = 64 * 1024;
constexpr int ctrl_z = 26;

// Length of the run of bytes from `from` (at most `room`) before the first CR, LF or Ctrl-Z.
size_t plain_run(const uint8_t* from, size_t room) {
  size_t n = 0;
  for (; n + word_bytes <= room; n += word_bytes) {
    const uint64_t word = load_word(from + n);
    const uint64_t stops = byte_equal_mask(word, '\r') | byte_equal_mask(word, '\n') | byte_equal_mask(word, ctrl_z);
    if (stops != 0) return n + first_marked_byte(stops);
  }
  while (n < room && from[n] != '\r' && from[n] != ctrl_z && from[n] != '\n') ++n;
  return n;
}

// Next raw byte, refilling the read-ahead; -1 at the end of the file (or on a read error).
int raw_byte(TextFile& f) {
  if (f.at_end) return -1;
  if (f.pos >= f.buffer.size()) {
    f.buffer.resize(read_ahead);
    size_t got = 0;
    if (file_read(f.handle, f.buffer.data(), read_ahead, got) != dos_ok) got = 0;
    f.buffer.resize(got);
    f.pos = 0;
    if (got == 0) {
      f.at_end = true;
      return -1;
    }
  }
  return f.buffer[f.pos++];
}

int peek_byte(TextFile& f) {
  int c = raw_byte(f);
  if (c >= 0) --f.pos;
  return c;
}

} // namespace

int text_open_read(const std::string& path, TextFile& file) {
  file = TextFile{};
  return file_open(path, OpenMode::read, file.handle);
}

int text_create(const std::string& path, TextFile& file) {
  file = TextFile{};
  return file_create(path, file.handle);
}

int text_create_temporary(const std::string& dest, std::string& temp_path, TextFile& file) {
  file = TextFile{};
  return file_create_temporary(dest, temp_path, file.handle);
}

int text_commit(TextFile& file, const std::string& temp_path, const std::string& dest) {
  int err = text_close(file);
  if (err == dos_ok) err = file_replace(temp_path, dest);
  if (err != dos_ok) file_delete(temp_path);
  return err;
}

int text_getc(TextFile& f) {
  int c = raw_byte(f);
  if (c == ctrl_z) {
    f.at_end = true;
    return -1;
  }
  if (c == '\r' && peek_byte(f) == '\n') return raw_byte(f);
  return c;
}

bool text_gets(TextFile& f, std::string& line, int size) {
  line.clear();
  if (size <= 1) return false;
  const size_t limit = static_cast<size_t>(size - 1);
  while (line.size() < limit) {
    // Runs of plain characters are taken straight from the read-ahead, up to and including a
    // line end; CR and Ctrl-Z go the long way.
    if (!f.at_end && f.pos < f.buffer.size()) {
      const uint8_t* from = f.buffer.data() + f.pos;
      const size_t room = std::min(limit - line.size(), f.buffer.size() - f.pos);
      size_t n = plain_run(from, room);
      const bool line_end = n < room && from[n] == '\n';
      if (line_end) ++n;
      line.append(reinterpret_cast<const char*>(from), n);
      f.pos += n;
      if (line_end) break;
      if (n > 0) continue;
    }
    int c = text_getc(f);
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
}

bool text_view_line(TextFile& f, std::string_view& line, int size) {
  if (size > 1 && !f.at_end && f.pos < f.buffer.size()) {
    // A line of plain characters that ends inside the read-ahead, within the limit once a CR LF
    // counts as one character, is shown where it stands.
    const uint8_t* from = f.buffer.data() + f.pos;
    const size_t available = f.buffer.size() - f.pos;
    const size_t limit = static_cast<size_t>(size - 1);
    const size_t n = plain_run(from, std::min(available, limit));
    size_t length = 0;
    if (n < available && n < limit && from[n] == '\n') {
      length = n + 1;
    } else if (n + 1 < available && n < limit && from[n] == '\r' && from[n + 1] == '\n') {
      length = n + 2;
    }
    if (length > 0) {
      line = std::string_view(reinterpret_cast<const char*>(from), length);
      f.pos += length;
      return true;
    }
  }
  const bool got = text_gets(f, f.line, size);
  line = f.line;
  return got;
}

const char* text_view_readable_end(const TextFile& f, std::string_view line) {
  const char* const buffer = reinterpret_cast<const char*>(f.buffer.data());
  const char* const buffer_end = buffer + f.buffer.size();
  if (line.data() >= buffer && line.data() + line.size() <= buffer_end) return buffer_end;
  return line.data() + line.size();
}

bool text_write(TextFile& f, const std::string& text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (char c : text) {
    if (c == '\n') out.push_back('\r');
    out.push_back(c);
  }
  size_t written = 0;
  if (file_write(f.handle, out.data(), out.size(), written) != dos_ok || written != out.size())
    f.write_error = true;
  return !f.write_error;
}

int text_close(TextFile& f) {
  if (f.handle < 0) return dos_invalid_handle;
  int err = file_close(f.handle);
  f.handle = -1;
  if (err == dos_ok && f.write_error) err = dos_write_fault;
  return err;
}

} // namespace plat
