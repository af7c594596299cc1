#include "dxfbridge/name_mapping.h"

#include <set>
#include <string_view>

namespace dxfbridge {
namespace {

bool char_valid(unsigned char c, NameRules rules) {
  if (rules == NameRules::kaldex) return c >= 33 && c <= 126 && c != ',' && !(c >= 'a' && c <= 'z');
  if (c < 32 || c == 127) return false;
  return std::string_view("<>/\\\":;?*|,=`").find(static_cast<char>(c)) == std::string_view::npos;
}

bool name_valid(const std::string& name, size_t max_length, NameRules rules) {
  if (name.empty() || name.size() > max_length) return false;
  for (unsigned char c : name)
    if (!char_valid(c, rules)) return false;
  return true;
}

std::string cleaned(const std::string& name, NameRules rules) {
  std::string out;
  for (unsigned char c : name) {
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
