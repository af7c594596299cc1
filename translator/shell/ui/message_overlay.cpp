#include "translator/shell/ui/message_overlay.h"

#include <cstdint>
#include <new>
#include <vector>

#include "platform/dos_file.h"
#include "platform/le_bytes.h"
#include "platform/machine.h"

namespace translator {
namespace {

// The loaded message file: count, offset table and text block.
struct MessageOverlay {
  int count = 0;
  std::vector<uint8_t> table;    // count + 1 little-endian offsets
  std::vector<char> text;        // the text block
  bool loaded = false;
};

MessageOverlay overlay;

// Reads exactly `size` bytes; false on an error or a short read.
bool read_exact(int handle, void* buffer, size_t size) {
  size_t got = 0;
  return plat::file_read(handle, buffer, size, got) == plat::dos_ok && got == size;
}

size_t offset_of(const MessageOverlay& o, int k) { return plat::get_u16le(o.table.data() + 2 * k); }

// Every message, and the text at offset 0 that other lookups give, must end inside the block:
// a lookup then never reads past it.
bool offsets_inside_block(const MessageOverlay& o) {
  size_t last_nul = o.text.size();
  for (size_t i = o.text.size(); i-- > 0;) {
    if (o.text[i] == '\0') {
      last_nul = i;
      break;
    }
  }
  if (last_nul == o.text.size()) return false;
  for (int k = 1; k <= o.count; ++k) {
    if (offset_of(o, k) > last_nul) return false;
  }
  return true;
}

int read_overlay(int handle, MessageOverlay& o) {
  uint8_t word[2];
  if (!read_exact(handle, word, 2)) return 2;
  const int16_t count = static_cast<int16_t>(plat::get_u16le(word));
  if (!read_exact(handle, word, 2)) return 2;
  const uint16_t text_size = plat::get_u16le(word);
  if (count < 0) return 2;
  o.count = count;

  try {
    o.table.resize(2 * static_cast<size_t>(count) + 2);
  } catch (const std::bad_alloc&) {
    return 3;
  }
  if (!read_exact(handle, o.table.data(), o.table.size())) return 2;
  try {
    o.text.resize(text_size);
  } catch (const std::bad_alloc&) {
    return 3;
  }
  if (!read_exact(handle, o.text.data(), text_size)) return 2;
  return offsets_inside_block(o) ? 0 : 2;
}

} // namespace

const char* const installed_message_folder = INSTALLED_MESSAGE_FOLDER;

int load_messages() {
  overlay = MessageOverlay{};
  int handle = -1;
  if (plat::file_open(message_file_name, plat::OpenMode::read, handle) != plat::dos_ok &&
      plat::file_open_program_dir(message_file_name, plat::OpenMode::read, handle) != plat::dos_ok &&
      plat::file_open_program_dir(message_file_name, plat::OpenMode::read, handle,
                                  installed_message_folder) != plat::dos_ok) {
    return 1;
  }
  MessageOverlay loading;
  const int result = read_overlay(handle, loading);
  plat::file_close(handle);
  if (result != 0) return result;
  overlay = std::move(loading);
  overlay.loaded = true;
  return 0;
}

std::string message_file_folders() {
  // The current directory of the current drive, as the host folder it stands for.
  std::string current = plat::host_path_of(message_file_name);
  current.erase(current.empty() ? 0 : current.rfind('/'));
  const std::string& program_dir = plat::machine().program_dir;
  return current + ", " + program_dir + ", " + program_dir + "/" + installed_message_folder;
}

const char* message(int n) {
  if (!overlay.loaded) return "";
  if (n >= 1 && n <= overlay.count) return overlay.text.data() + offset_of(overlay, n);
  return overlay.text.data();
}

} // namespace translator
