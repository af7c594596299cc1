/*
 * Sends a record through the encoder and decoder and compares the fields, then feeds the decoder
 * damaged bytes. Both tests start from one sample whose texts imitate the encoding's own syntax.
 */
#include "quillmax/file_result.h"

#include <gtest/gtest.h>

namespace quillmax {
namespace {

// Colons, digits and a line break inside the texts show that decoding goes by length and does not
// search for separators.
FileResult sample() {
  FileResult r;
  r.input = "/parts/plate 7: left.cam";
  r.output = std::string("/out/\xc3\xa4\n:12:x.sh2");
  r.status = FileStatus::converted;
  // The explicit length 3 keeps the zero byte in the middle of the text.
  r.messages = {{MessageKind::warning, "3:abc"}, {MessageKind::note, ""}, {MessageKind::error, std::string("a\0b", 3)}};
  r.counts.known = true;
  r.counts.elements = {{"line", 12}, {"arc", 4}};
  r.counts.contours_closed = 2;
  r.counts.contours_open = 1;
  r.counts.holes = 8;
  // A whole number of microseconds, so the round trip loses nothing.
  r.seconds = 1.25;
  r.picture = "<svg>...</svg>";
  return r;
}

TEST(FileResult, ARecordComesBackAsItWasSent) {
  const FileResult r = sample();
  FileResult back;
  ASSERT_TRUE(decode_result(encode_result(r), back));
  EXPECT_EQ(back.input, r.input);
  EXPECT_EQ(back.output, r.output);
  EXPECT_EQ(back.status, r.status);
  ASSERT_EQ(back.messages.size(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.messages[i].kind, r.messages[i].kind);
    EXPECT_EQ(back.messages[i].text, r.messages[i].text);
  }
  EXPECT_TRUE(back.counts.known);
  EXPECT_EQ(back.counts.elements, r.counts.elements);
  EXPECT_EQ(back.counts.contours_closed, 2);
  EXPECT_EQ(back.counts.contours_open, 1);
  EXPECT_EQ(back.counts.holes, 8);
  EXPECT_DOUBLE_EQ(back.seconds, 1.25);
  EXPECT_EQ(back.picture, r.picture);
}

TEST(FileResult, BytesThatAreNoWholeRecordAreRefused) {
  const std::string bytes = encode_result(sample());
  FileResult back;
  // A worker that died while writing leaves a record cut anywhere.
  for (size_t cut = 0; cut < bytes.size(); cut += 7) EXPECT_FALSE(decode_result(bytes.substr(0, cut), back)) << cut;
  // A well-formed extra field after a complete record.
  EXPECT_FALSE(decode_result(bytes + "1:x", back));
  // A length too large for 64 bits, with nothing after its colon.
  EXPECT_FALSE(decode_result("9999999999999999999999:", back));
  std::string bad_status = encode_result(FileResult{});
  EXPECT_TRUE(decode_result(bad_status, back));
  // The record starts "0:0:1:3", two empty paths and then the status, so the first match is the
  // status.
  bad_status.replace(bad_status.find("1:3"), 3, "1:9"); // status not_started -> 9
  EXPECT_FALSE(decode_result(bad_status, back));
}

} // namespace
} // namespace quillmax
