#include "dxfbridge/name_mapping.h"

#include <set>
#include <utility>
#include <string_view>

namespace dxfbridge {
namespace {

bool char_valid(unsigned char c, NameRules rules) {
  if (rules == NameRules::kaldex) return c >= 33 && c <= 126 && c != ',' && !(c >= 'a' && c <= 'z');
  if (c < 32 || c == 127) return false;
  return std::string_view("<>/\\\":;?*|,=`").find(static_cast<char>(c)) == std::string_view::npos;
}

std::pair<long, size_t> character_at(const std::string& name, size_t i);

bool name_valid(const std::string& name, size_t max_length, NameRules rules) {
  if (name.empty() || name.size() > max_length) return false;
  // A KALDEX name spells no character in escapes: one that does is mapped.
  if (rules == NameRules::kaldex)
    for (size_t i = 0; i < name.size(); ++i)
      if (character_at(name, i).second > 1) return false;
  for (unsigned char c : name)
    if (!char_valid(c, rules)) return false;
  return true;
}

// Latin letters for the letters of Latin-1 (U+00C0 to U+00FF) and of Greek (U+0386 to U+03CE),
// capitals and small letters alike; "" for a character that has none.
std::string latin_letters(long code) {
  static const char* const latin1[64] = {
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "TH", "SS",
      "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I", "I",
      "D", "N", "O", "O", "O", "O", "O", "",  "O", "U", "U", "U", "U", "Y", "TH", "Y"};
  // U+0391 to U+03A9; the small letters U+03B1 to U+03C9 follow the same order.
  static const char* const greek[25] = {"A", "V", "G", "D", "E", "Z", "I", "TH", "I", "K", "L", "M", "N",
                                        "X", "O", "P", "R", "S", "S", "T", "Y", "F", "CH", "PS", "O"};
  static const std::pair<long, const char*> greek_accented[] = {
      {0x386, "A"}, {0x388, "E"}, {0x389, "I"}, {0x38A, "I"}, {0x38C, "O"}, {0x38E, "Y"}, {0x38F, "O"},
      {0x3AC, "A"}, {0x3AD, "E"}, {0x3AE, "I"}, {0x3AF, "I"}, {0x3CC, "O"}, {0x3CD, "Y"}, {0x3CE, "O"}};
  if (code >= 0xC0 && code <= 0xFF) return latin1[code - 0xC0];
  if (code >= 0x391 && code <= 0x3A9) return greek[code - 0x391];
  if (code >= 0x3B1 && code <= 0x3C9) return greek[code - 0x3B1];
  for (const auto& [c, letters] : greek_accented)
    if (c == code) return letters;
  return "";
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The character of `name` that begins at `i` and the bytes it takes: a \U+XXXX escape (as DXF
// writes a character its code page lacks), a UTF-8 sequence, or one byte (a byte of 128 or
// more that begins no UTF-8 sequence is taken as Latin-1, as DXF's default code page has it).
std::pair<long, size_t> character_at(const std::string& name, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(name[k]); };
  if (name.compare(i, 3, "\\U+") == 0 && i + 7 <= name.size()) {
    long code = 0;
    bool hex = true;
    for (size_t k = i + 3; k < i + 7; ++k) {
      const int d = hex_digit(name[k]);
      hex = hex && d >= 0;
      code = code * 16 + d;
    }
    if (hex) return {code, 7};
  }
  const unsigned char c = byte(i);
  const size_t length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
  if (length > 1 && i + length <= name.size()) {
    long code = c & (0x7F >> length);
    bool valid = true;
    for (size_t k = i + 1; k < i + length; ++k) {
      valid = valid && (byte(k) & 0xC0) == 0x80;
      code = (code << 6) | (byte(k) & 0x3F);
    }
    if (valid) return {code, length};
  }
  return {c, 1};
}

std::string cleaned(const std::string& name, NameRules rules) {
  std::string out;
  for (size_t i = 0; i < name.size();) {
    const auto [code, bytes] = rules == NameRules::kaldex ? character_at(name, i) : std::pair<long, size_t>{0, 1};
    if (bytes > 1 || (rules == NameRules::kaldex && code >= 128)) {
      // One character, however many bytes spell it: its Latin letters, or one '_'.
      const std::string letters = latin_letters(code);
      out += letters.empty() ? "_" : letters;
      i += bytes;
      continue;
    }
    unsigned char c = static_cast<unsigned char>(name[i++]);
    if (rules == NameRules::kaldex && c >= 'a' && c <= 'z') c = static_cast<unsigned char>(c - 'a' + 'A');
    out.push_back(char_valid(c, rules) ? static_cast<char>(c) : '_');
  }
  return out.empty() ? "_" : out;
}

} // namespace

NameMap map_names(const std::vector<std::string>& names, size_t max_length, NameRules rules) {
  NameMap map;
  std::set<std::string> taken;
  for (const std::string& name : names) {
    if (name_valid(name, max_length, rules) && !map.names.count(name)) {
      map.names[name] = name;
      taken.insert(name);
    }
  }
  for (const std::string& name : names) {
    if (map.names.count(name)) continue;
    const std::string base = cleaned(name, rules);
    std::string candidate = base.substr(0, max_length);
    for (int n = 2; taken.count(candidate) != 0; ++n) {
      const std::string suffix = "~" + std::to_string(n);
      candidate = base.substr(0, max_length - suffix.size()) + suffix;
    }
    map.names[name] = candidate;
    taken.insert(candidate);
    map.changed.push_back({name, candidate});
  }
  return map;
}

} // namespace dxfbridge
