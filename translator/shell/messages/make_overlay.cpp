// Build tool: turns the readable message list (one "number text" line per message) into the
// binary message file the translator loads.
//
// Output (all integers little-endian):
// OFFSET        SIZE        FIELD
// 0             2           N: number of messages
// 2             2           S: size of the text block
// 4             2 * (N + 1) offsets of messages 1..N in the text block (entry 0 = 0)
// 4 + 2*(N+1)   S           text block: an empty string at offset 0, then the messages
//
// Usage: make_overlay <messages.txt> <ioms450.ovl>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// The constant false result lets a check report its message and leave the reader in one return
// statement.
bool fail(const std::string& where, const std::string& what) {
  std::cerr << where << ": " << what << "\n";
  return false;
}

// Emits the low byte first, so 300 becomes 0x2C, 0x01. Bits above the sixteenth are dropped
// silently, so main checks the ranges before it writes anything.
void append_u16le(std::vector<uint8_t>& out, unsigned value) {
  out.push_back(static_cast<uint8_t>(value & 0xFF));
  out.push_back(static_cast<uint8_t>(value >> 8 & 0xFF));
}

// Collects the messages in a map keyed by number, so the file may list them in any order and main
// still walks them ascending. The first bad line ends the reading with false, and the map then
// holds only the lines before it.
bool read_messages(const std::string& path, std::map<int, std::string>& messages) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return fail(path, "cannot be opened");
  std::string line;
  for (int line_no = 1; std::getline(in, line); ++line_no) {
    const std::string where = path + ":" + std::to_string(line_no);
    // The stream is opened in binary mode, so a CR before the line feed may still be there and
    // would fail the printable check below.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    // Taking at most five digits keeps std::stoi within int. With "123456 text" the sixth digit
    // stands where the blank is expected, and the line is refused.
    size_t digits = 0;
    while (digits < line.size() && digits < 5 && line[digits] >= '0' && line[digits] <= '9') ++digits;
    if (digits == 0 || (digits < line.size() && line[digits] != ' ')) {
      return fail(where, "expected a message number and a blank");
    }
    const int number = std::stoi(line.substr(0, digits));
    // Only one blank is dropped, so further leading blanks belong to the text. A line with just a
    // number gives an empty message.
    const std::string text = digits < line.size() ? line.substr(digits + 1) : "";
    for (unsigned char c : text) {
      if (c < 32 || c > 126) return fail(where, "only printable ASCII is allowed");
    }
    if (number < 1 || number > 32767) return fail(where, "message number out of range");
    if (!messages.emplace(number, text).second) return fail(where, "message number given twice");
  }
  if (messages.empty()) return fail(path, "no messages");
  // The keys are distinct and at least 1, so the highest equals the count only when none is
  // missing: 1, 2, 4 has highest 4 but count 3.
  if (messages.rbegin()->first != static_cast<int>(messages.size())) {
    return fail(path, "message numbers must run from 1 without gaps");
  }
  return true;
}

} // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: make_overlay <messages.txt> <output.ovl>\n";
    return 2;
  }
  std::map<int, std::string> messages;
  if (!read_messages(argv[1], messages)) return 1;

  // The single zero byte is the empty string that offset entry 0 points to. For the messages "Hi"
  // and "Bye" the offsets become 0, 1, 4 and the block is 8 bytes long, terminators included.
  std::vector<uint8_t> text{0};
  std::vector<unsigned> offsets{0};
  for (const auto& [number, body] : messages) {
    offsets.push_back(static_cast<unsigned>(text.size()));
    text.insert(text.end(), body.begin(), body.end());
    text.push_back(0);
  }
  // Every offset is smaller than the block size, so this one check keeps both the size field and
  // all offsets within 16 bits.
  if (text.size() > 65535) {
    std::cerr << argv[1] << ": the texts exceed 65535 bytes\n";
    return 1;
  }
  std::vector<uint8_t> out;
  append_u16le(out, static_cast<unsigned>(messages.size()));
  append_u16le(out, static_cast<unsigned>(text.size()));
  for (unsigned offset : offsets) append_u16le(out, offset);
  out.insert(out.end(), text.begin(), text.end());

  const std::string target = argv[2];
  // Writing beside the target and renaming at the end keeps a failed write from damaging an
  // existing overlay. The inner block closes the stream before the rename.
  const std::string temporary = target + ".tmp";
  {
    std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
    // A failed open or write leaves the stream in its failed state, so this test covers them as
    // well as the flush.
    if (!file.flush()) {
      std::cerr << temporary << ": cannot be written\n";
      return 1;
    }
  }
  if (std::rename(temporary.c_str(), target.c_str()) != 0) {
    std::cerr << target << ": cannot be written\n";
    return 1;
  }
  return 0;
}
