/*
 * Turns a FileResult into a flat run of length-prefixed fields and reads it back. The encoder and
 * decoder share no schema, so both must name the fields in the same order. A Reader carries the
 * unread bytes and a failure flag through decoding, which lets the decoder test the flag in its
 * loops and at the end instead of after each field.
 */
#include "quillmax/file_result.h"

#include <charconv>

namespace quillmax {
namespace {

// Every field is written as its decimal length, a colon and its bytes, so any text passes.
void put(std::string& out, std::string_view field) {
  out += std::to_string(field.size());
  out += ':';
  out += field;
}

// Numbers travel as decimal text inside a field, so 12 becomes "2:12".
void put_number(std::string& out, long long n) { put(out, std::to_string(n)); }

// Once `ok` is false, field() returns empty text and consumes nothing more.
struct Reader {
  std::string_view rest;
  bool ok = true;

  std::string_view field() {
    const size_t colon = rest.find(':');
    size_t size = 0;
    // The colon lies inside `rest`, so the subtraction cannot wrap below zero.
    if (!ok || colon == std::string_view::npos ||
        std::from_chars(rest.data(), rest.data() + colon, size).ptr != rest.data() + colon ||
        size > rest.size() - colon - 1) {
      ok = false;
      return {};
    }
    const std::string_view f = rest.substr(colon + 1, size);
    rest.remove_prefix(colon + 1 + size);
    return f;
  }
  long long number() {
    const std::string_view f = field();
    long long n = 0;
    if (ok && std::from_chars(f.data(), f.data() + f.size(), n).ptr != f.data() + f.size()) ok = false;
    return n;
  }
  // Reads a number from 0 to `high`; anything else gives 0 and marks the record bad, so callers
  // can cast the result to an enum.
  int small(long long high) {
    const long long n = number();
    if (n < 0 || n > high) ok = false;
    return ok ? static_cast<int>(n) : 0;
  }
};

// Fits in an int, which keeps the cast in small() lossless.
constexpr long long max_count = 1'000'000'000;
constexpr double microseconds = 1e6;

} // namespace

std::string encode_field(std::string_view text) {
  std::string out;
  put(out, text);
  return out;
}

// On failure `bytes` stays as it was and `text` is empty.
bool decode_field(std::string_view& bytes, std::string& text) {
  Reader in{bytes};
  text = in.field();
  bytes = in.rest;
  return in.ok;
}

std::string encode_result(const FileResult& r) {
  std::string out;
  put(out, r.input);
  put(out, r.output);
  put_number(out, static_cast<int>(r.status));
  put_number(out, static_cast<long long>(r.messages.size()));
  for (const Message& m : r.messages) {
    put_number(out, static_cast<int>(m.kind));
    put(out, m.text);
  }
  put_number(out, r.counts.known ? 1 : 0);
  put_number(out, static_cast<long long>(r.counts.elements.size()));
  for (const auto& [kind, n] : r.counts.elements) {
    put(out, kind);
    put_number(out, n);
  }
  put_number(out, r.counts.contours_closed);
  put_number(out, r.counts.contours_open);
  put_number(out, r.counts.holes);
  // Sent as whole microseconds: 1.25 s becomes 1250000, and any finer fraction is dropped.
  put_number(out, static_cast<long long>(r.seconds * microseconds));
  put(out, r.picture);
  return out;
}

bool decode_result(std::string_view bytes, FileResult& r) {
  Reader in{bytes};
  r = FileResult{};
  r.input = in.field();
  r.output = in.field();
  // The last enumerator is the upper limit, so one added after it must be named here.
  r.status = static_cast<FileStatus>(in.small(static_cast<int>(FileStatus::stopped)));
  const int messages = in.small(max_count);
  // Testing `ok` ends the loop at the first bad field, however large the count claims to be.
  for (int i = 0; in.ok && i < messages; ++i) {
    Message m;
    m.kind = static_cast<MessageKind>(in.small(static_cast<int>(MessageKind::note)));
    m.text = in.field();
    r.messages.push_back(std::move(m));
  }
  r.counts.known = in.small(1) == 1;
  const int kinds = in.small(max_count);
  for (int i = 0; in.ok && i < kinds; ++i) {
    std::string kind(in.field());
    r.counts.elements[kind] = in.small(max_count);
  }
  r.counts.contours_closed = in.small(max_count);
  r.counts.contours_open = in.small(max_count);
  r.counts.holes = in.small(max_count);
  r.seconds = static_cast<double>(in.number()) / microseconds;
  r.picture = in.field();
  // Bytes left over after the last field make the record invalid.
  return in.ok && in.rest.empty();
}

const char* status_name(FileStatus s) {
  switch (s) {
  case FileStatus::converted: return "converted";
  case FileStatus::failed: return "failed";
  case FileStatus::up_to_date: return "up to date";
  case FileStatus::not_started: return "not started";
  case FileStatus::stopped: return "stopped";
  }
  return "";
}

const char* kind_name(MessageKind k) {
  switch (k) {
  case MessageKind::error: return "error";
  case MessageKind::warning: return "warning";
  case MessageKind::note: return "note";
  }
  return "";
}

std::string first_error(const FileResult& r) {
  for (const Message& m : r.messages)
    if (m.kind == MessageKind::error) return m.text;
  return "";
}

} // namespace quillmax
