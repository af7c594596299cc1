// What became of one input of a run: its status, the messages in order, the counts of what the
// output holds and the time it took; sent from the worker process that converted it to the
// run's process as one record of bytes.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillmax {

// stopped: started, then ended by a second Ctrl-C before it finished (nothing written).
enum class FileStatus { converted, failed, up_to_date, not_started, stopped };

enum class MessageKind { error, warning, note };

struct Message {
  MessageKind kind = MessageKind::note;
  std::string text;
};

// What the converted part holds, as the viewer reads it from the output (or from the input
// when the output is a picture or a DXF drawing).
struct PartCounts {
  bool known = false;
  std::map<std::string, int> elements; // per kind name ("line", "arc", ...)
  int contours_closed = 0;
  int contours_open = 0;
  int holes = 0;
};

struct FileResult {
  std::string input;
  std::string output;
  FileStatus status = FileStatus::not_started;
  std::vector<Message> messages;
  PartCounts counts;
  double seconds = 0.0;
  std::string picture; // the part's SVG picture (for the HTML report), "" when not made
};

/// One text as bytes (its length, a colon, the text), and back from the front of `bytes`, which
/// loses what was read; false when `bytes` does not start with a whole field.
std::string encode_field(std::string_view text);
bool decode_field(std::string_view& bytes, std::string& text);
/// The record as bytes, and back; decode is false for bytes that are no whole record.
std::string encode_result(const FileResult& r);
bool decode_result(std::string_view bytes, FileResult& r);

/// "converted", "failed", "up to date", "not started", "stopped".
const char* status_name(FileStatus s);
/// "error", "warning", "note".
const char* kind_name(MessageKind k);
/// The first error message, "" when there is none.
std::string first_error(const FileResult& r);

} // namespace quillmax
