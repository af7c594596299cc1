/*
 * Builds the two reports of a run as strings and hands them back; nothing is written to disk here
 * and no state is kept between calls. Both reports take the same path: count the results by
 * status, write the summary with the counts in the order of one shared list, then add one record
 * or row per result in the order given. Input names, output names and message texts go through
 * json_string for the JSON and viewer::markup_escape for the page, at the point where they are
 * joined in.
 */
#include "quillmax/run_report.h"

#include <array>
#include <cstdio>
#include <map>

#include "viewer/text_format.h"

namespace quillmax {
namespace {

// The length of the UTF-8 sequence starting at `i`, 0 when the bytes there are not one.
size_t utf8_length(const std::string& s, size_t i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char c = byte(i);
  size_t n = c >= 0xf0 && c <= 0xf4 ? 4 : c >= 0xe0 ? 3 : c >= 0xc2 ? 2 : 0;
  // The length is tested before the loop reads ahead, so a sequence cut off by the end of the
  // string gives 0: a lone c3 as the last byte has n = 2 and i + 2 > s.size().
  if (c < 0xc2 || i + n > s.size()) return 0;
  for (size_t k = 1; k < n; ++k)
    if ((byte(i + k) & 0xc0) != 0x80) return 0;
  return n;
}

// A JSON string: UTF-8 kept, other bytes above 0x7f as U+FFFD, control bytes escaped.
std::string json_string(const std::string& s) {
  std::string out = "\"";
  for (size_t i = 0; i < s.size(); ++i) {
    // Unsigned, since a plain char may be signed: a byte above 0x7f would then be negative and
    // fall into the control byte case.
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
      out += escaped;
    } else if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (const size_t n = utf8_length(s, i); n > 0) {
      out.append(s, i, n);
      // The loop adds one more itself, so n - 1 lands on the byte after the sequence.
      i += n - 1;
    } else {
      // Only this one byte is replaced and reading goes on at the next, so valid text right after
      // a bad byte is kept.
      out += "\\ufffd";
    }
  }
  return out + "\"";
}

std::string seconds_text(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3f", seconds);
  return text;
}

// A status that no result has gets no entry, so callers look it up with find and decide what its
// absence means.
std::map<FileStatus, int> status_counts(const std::vector<FileResult>& results) {
  std::map<FileStatus, int> n;
  for (const FileResult& r : results) ++n[r.status];
  return n;
}

// Sets the order of the counts in both summaries. A status missing here would still count among
// the inputs but have no count of its own, so a new one has to be added.
constexpr std::array<FileStatus, 5> all_statuses{FileStatus::converted, FileStatus::failed, FileStatus::up_to_date,
                                                 FileStatus::not_started, FileStatus::stopped};

// The name with underscores, "not started" becoming "not_started". It serves as JSON summary key
// and as HTML class, where a space would make two classes of it. The status of a JSON record keeps
// the plain name.
std::string status_key(FileStatus s) {
  std::string key = status_name(s);
  for (char& c : key)
    if (c == ' ') c = '_';
  return key;
}

std::string json_record(const FileResult& r) {
  std::string out = "    {\"input\": " + json_string(r.input) + ", \"output\": " + json_string(r.output) +
                    ", \"status\": " + json_string(status_name(r.status)) + ",\n     \"messages\": [";
  for (size_t i = 0; i < r.messages.size(); ++i)
    out += std::string(i == 0 ? "" : ", ") + "{\"kind\": " + json_string(kind_name(r.messages[i].kind)) +
           ", \"text\": " + json_string(r.messages[i].text) + "}";
  out += "],\n     ";
  if (r.counts.known) {
    out += "\"elements\": {";
    bool first = true;
    for (const auto& [kind, n] : r.counts.elements) {
      out += std::string(first ? "" : ", ") + json_string(kind) + ": " + std::to_string(n);
      first = false;
    }
    out += "}, \"contours\": {\"closed\": " + std::to_string(r.counts.contours_closed) +
           ", \"open\": " + std::to_string(r.counts.contours_open) + "}, \"holes\": " + std::to_string(r.counts.holes);
  } else {
    // Null tells "not counted" from a count of 0, and the three keys are present either way.
    out += "\"elements\": null, \"contours\": null, \"holes\": null";
  }
  return out + ", \"seconds\": " + seconds_text(r.seconds) + "}";
}

std::string counts_html(const PartCounts& c) {
  if (!c.known) return "";
  std::string out;
  int total = 0;
  for (const auto& [kind, n] : c.elements) {
    out += viewer::markup_escape(kind) + " " + std::to_string(n) + "<br>";
    total += n;
  }
  return "<b>" + std::to_string(total) + " elements</b><br>" + out + "contours: " + std::to_string(c.contours_closed) +
         " closed, " + std::to_string(c.contours_open) + " open<br>holes: " + std::to_string(c.holes);
}

std::string messages_html(const std::vector<Message>& messages) {
  std::string out;
  for (const Message& m : messages)
    out += "<div class=\"" + std::string(kind_name(m.kind)) + "\">" + kind_name(m.kind) + ": " +
           viewer::markup_escape(m.text) + "</div>";
  return out;
}

// The status selectors have to match what status_key returns, and those for messages what
// kind_name returns, or the colours are lost.
const char* const page_style =
    "body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
    "td,th{border:1px solid #bbb;padding:4px 8px;vertical-align:top;text-align:left}"
    ".picture svg{width:240px;height:auto;display:block}"
    ".failed,.stopped,.error{color:#b00}.warning{color:#a60}.note{color:#555}"
    ".converted{color:#070}";

} // namespace

std::string json_report(const std::vector<FileResult>& results, const RunSummary& summary) {
  const std::map<FileStatus, int> n = status_counts(results);
  std::string out = "{\n  \"to\": " + json_string(summary.to) + ", \"out_dir\": " + json_string(summary.out_dir) +
                    ",\n  \"summary\": {\"inputs\": " + std::to_string(results.size());
  for (FileStatus s : all_statuses) {
    const auto it = n.find(s);
    // A status without files is written as 0, so the summary has the same keys in every run.
    out += ", " + json_string(status_key(s)) + ": " + std::to_string(it == n.end() ? 0 : it->second);
  }
  out += ", \"interrupted\": " + std::string(summary.interrupted ? "true" : "false") +
         ", \"seconds\": " + seconds_text(summary.seconds) + "},\n  \"files\": [\n";
  // JSON allows no comma after the last element, so the last record gets only a line break.
  for (size_t i = 0; i < results.size(); ++i) out += json_record(results[i]) + (i + 1 < results.size() ? ",\n" : "\n");
  return out + "  ]\n}\n";
}

std::string html_report(const std::vector<FileResult>& results, const RunSummary& summary) {
  const std::map<FileStatus, int> n = status_counts(results);
  std::string line = std::to_string(results.size()) + " inputs";
  for (FileStatus s : all_statuses) {
    const auto it = n.find(s);
    // Unlike the JSON, the page leaves out a status that no file has.
    if (it != n.end()) line += ", " + std::to_string(it->second) + " " + status_name(s);
  }
  if (summary.interrupted) line += " (interrupted)";
  // The policy lets the page load nothing and run no script; 'unsafe-inline' for styles is needed
  // for the style element below to apply.
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta http-equiv=\"Content-Security-Policy\" content=\"default-src 'none'; style-src 'unsafe-inline'\">"
      "<title>quillmax: " + std::to_string(results.size()) + " parts to " + viewer::markup_escape(summary.to) +
      "</title><style>" + page_style + "</style></head>\n<body>\n<h1>Parts converted to " +
      viewer::markup_escape(summary.to) + "</h1>\n<p id=\"summary\">" + line + " in " + seconds_text(summary.seconds) +
      " s; outputs in " + viewer::markup_escape(summary.out_dir) +
      "</p>\n<table>\n<tr><th>Part</th><th>Status</th><th>Picture</th><th>Counts</th><th>Messages</th></tr>\n";
  for (const FileResult& r : results) {
    const std::string status = status_key(r.status);
    // The picture goes in as markup, not escaped, because the browser has to draw it.
    out += "<tr class=\"part\" data-status=\"" + status + "\"><td>" + viewer::markup_escape(r.input) + "<br>&#8594; " +
           viewer::markup_escape(r.output) + "</td><td class=\"" + status + "\">" + status_name(r.status) +
           "</td><td class=\"picture\">" + r.picture + "</td><td>" + counts_html(r.counts) + "</td><td>" +
           messages_html(r.messages) + "</td></tr>\n";
  }
  return out + "</table>\n</body></html>\n";
}

} // namespace quillmax
