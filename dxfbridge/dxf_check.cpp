#include "dxfbridge/dxf_check.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace dxfbridge {
namespace {

constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF";
constexpr int lowest_group_code = -5;
constexpr int highest_group_code = 1071;

struct Pair {
  int code = 0;
  std::string_view value;
  size_t line = 0; // line number of the group code, from 1
};

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

// An entity whose arrays dxflib sizes by announced counts: the counts and the items given.
struct CountedEntity {
  std::string_view type;
  size_t line = 0;
  int announced[3] = {-1, -1, -1};
  int given[3] = {0, 0, 0};
};

// The group codes of each count and of the items it counts.
struct CountRule {
  std::string_view type;
  int count_code[3];
  int item_code[3];
};

constexpr CountRule count_rules[] = {
    {"LWPOLYLINE", {90, -1, -1}, {10, -1, -1}},
    {"SPLINE", {72, 73, 74}, {40, 10, 11}},
    {"LEADER", {76, -1, -1}, {10, -1, -1}},
};

const CountRule* count_rule(std::string_view type) {
  for (const CountRule& r : count_rules)
    if (r.type == type) return &r;
  return nullptr;
}

std::string check_counts(const CountedEntity& e) {
  const CountRule* rule = count_rule(e.type);
  for (int i = 0; i < 3; ++i) {
    if (rule->count_code[i] < 0) continue;
    // dxflib keeps the arrays of the entity before when a count is missing.
    if (e.announced[i] < 0)
      return std::string(e.type) + " at line " + std::to_string(e.line) + " does not say how many values of group " +
             std::to_string(rule->item_code[i]) + " it holds (group " + std::to_string(rule->count_code[i]) + ")";
    const int announced = e.announced[i];
    if (announced != e.given[i])
      return std::string(e.type) + " at line " + std::to_string(e.line) + " announces " + std::to_string(announced) +
             " values of group " + std::to_string(rule->item_code[i]) + " but holds " + std::to_string(e.given[i]);
  }
  return {};
}

} // namespace

std::string check_dxf_text(std::string_view text) {
  if (text.empty()) return "the file is empty";
  if (text.substr(0, binary_sentinel.size()) == binary_sentinel)
    return "binary DXF is not supported; save the drawing as ASCII DXF";
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return "not a DXF file: it holds binary data";

  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  // Blank lines after the end of the last pair are no part of it.
  while (!lines.empty() && trim(lines.back()).empty()) lines.pop_back();

  std::vector<Pair> pairs;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].size() > dxf_max_line)
      return "line " + std::to_string(i + 1) + " is longer than " + std::to_string(dxf_max_line) + " characters";
  }
  for (size_t i = 0; i + 1 < lines.size(); i += 2) {
    const std::string_view code_text = trim(lines[i]);
    Pair p;
    p.line = i + 1;
    const char* first = code_text.data();
    const char* last = code_text.data() + code_text.size();
    auto [end, error] = std::from_chars(first, last, p.code);
    if (code_text.empty() || error != std::errc{} || end != last || p.code < lowest_group_code ||
        p.code > highest_group_code) {
      if (pairs.empty()) return "not a DXF file: it does not begin with a group code";
      return "not a DXF file: line " + std::to_string(i + 1) + " is no group code";
    }
    p.value = trim(lines[i + 1]);
    pairs.push_back(p);
  }
  if (pairs.empty()) return "not a DXF file: it does not begin with a group code";
  const Pair& first = pairs.front();
  if (!((first.code == 0 && first.value == "SECTION") || first.code == 999))
    return "not a DXF file: it does not begin with a section";
  if (lines.size() % 2 != 0 || pairs.back().code != 0 || pairs.back().value != "EOF")
    return "the file is cut short: it does not end with EOF";

  CountedEntity counted;
  bool counting = false;
  for (const Pair& p : pairs) {
    if (p.code == 0) {
      if (counting) {
        std::string error = check_counts(counted);
        if (!error.empty()) return error;
      }
      counting = count_rule(p.value) != nullptr;
      counted = CountedEntity{};
      counted.type = p.value;
      counted.line = p.line;
      continue;
    }
    if (!counting) continue;
    const CountRule* rule = count_rule(counted.type);
    for (int i = 0; i < 3; ++i) {
      if (p.code == rule->count_code[i]) {
        int n = 0;
        auto [end, error] = std::from_chars(p.value.data(), p.value.data() + p.value.size(), n);
        if (error != std::errc{} || n < 0)
          return std::string(counted.type) + " at line " + std::to_string(counted.line) + " has a bad count";
        counted.announced[i] = n;
      } else if (p.code == rule->item_code[i]) {
        ++counted.given[i];
      }
    }
  }
  return {};
}

} // namespace dxfbridge
