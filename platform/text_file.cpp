// Text mode over the file calls: CR LF on writing, CR LF or LF on reading, Ctrl-Z ends a file.
#include "platform/dos_file.h"

namespace plat {

namespace {

constexpr size_t read_ahead = 4096;
constexpr int ctrl_z = 26;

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
  while (static_cast<int>(line.size()) < size - 1) {
    // Plain characters are taken straight from the read-ahead; CR and Ctrl-Z go the long way.
    if (!f.at_end && f.pos < f.buffer.size()) {
      uint8_t b = f.buffer[f.pos];
      if (b != '\r' && b != ctrl_z) {
        ++f.pos;
        line.push_back(static_cast<char>(b));
        if (b == '\n') break;
        continue;
      }
    }
    int c = text_getc(f);
    if (c < 0) break;
    line.push_back(static_cast<char>(c));
    if (c == '\n') break;
  }
  return !line.empty();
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
