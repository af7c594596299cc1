#include "dxfbridge/dxf_check.h"

#include <charconv>
#include <cstring>
#include <vector>

namespace dxfbridge {
namespace {

constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF";
constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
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

// Group 74, the fit-point count of a SPLINE: CAD programs leave it out when there are none.
constexpr int spline_fit_count_code = 74;

// Empty when the counts match the items; `fit_count_missing` is set for a SPLINE without fit
// points that leaves their count out, which dxflib then needs given as 0.
std::string check_counts(const CountedEntity& e, bool& fit_count_missing) {
  const CountRule* rule = count_rule(e.type);
  fit_count_missing = false;
  for (int i = 0; i < 3; ++i) {
    if (rule->count_code[i] < 0) continue;
    if (e.announced[i] < 0 && rule->count_code[i] == spline_fit_count_code && e.given[i] == 0) {
      fit_count_missing = true;
      continue;
    }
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

// The lines of the text, split at LF, CR LF or a lone CR.
std::vector<std::string_view> split_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, end - start));
    start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
  }
  return lines;
}

} // namespace

std::string check_dxf_text(std::string_view text, std::string& prepared) {
  prepared.clear();
  if (text.substr(0, byte_order_mark.size()) == byte_order_mark) text.remove_prefix(byte_order_mark.size());
  if (text.empty()) return "the file is empty";
  if (text.substr(0, binary_sentinel.size()) == binary_sentinel)
    return "binary DXF is not supported; save the drawing as ASCII DXF";
  if (std::memchr(text.data(), '\0', text.size()) != nullptr) return "not a DXF file: it holds binary data";

  const std::vector<std::string_view> lines = split_lines(text);
  // The pairs up to EOF; what follows EOF is no part of the drawing.
  std::vector<Pair> pairs;
  bool ended = false;
  for (size_t i = 0; i + 1 < lines.size() && !ended; i += 2) {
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
    ended = p.code == 0 && p.value == "EOF";
  }
  if (pairs.empty()) return "not a DXF file: it does not begin with a group code";
  const Pair& first = pairs.front();
  if (!((first.code == 0 && first.value == "SECTION") || first.code == 999))
    return "not a DXF file: it does not begin with a section";
  if (!ended) return "the file is cut short: it does not end with EOF";

  // Pairs (by index) of SPLINE entities that need a fit-point count of 0 after them.
  std::vector<size_t> fit_count_after;
  CountedEntity counted;
  size_t counted_pair = 0;
  bool counting = false;
  for (size_t index = 0; index < pairs.size(); ++index) {
    const Pair& p = pairs[index];
    if (p.code == 0) {
      if (counting) {
        bool fit_count_missing = false;
        std::string error = check_counts(counted, fit_count_missing);
        if (!error.empty()) return error;
        if (fit_count_missing) fit_count_after.push_back(counted_pair);
      }
      counting = count_rule(p.value) != nullptr;
      counted = CountedEntity{};
      counted.type = p.value;
      counted.line = p.line;
      counted_pair = index;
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

  prepared.reserve(text.size());
  size_t next_fit_count = 0;
  for (size_t index = 0; index < pairs.size(); ++index) {
    const Pair& p = pairs[index];
    prepared += std::to_string(p.code);
    prepared += '\n';
    prepared += p.value.substr(0, dxf_max_line);
    prepared += '\n';
    if (next_fit_count < fit_count_after.size() && fit_count_after[next_fit_count] == index) {
      prepared += std::to_string(spline_fit_count_code) + "\n0\n";
      ++next_fit_count;
    }
  }
  return {};
}

} // namespace dxfbridge
