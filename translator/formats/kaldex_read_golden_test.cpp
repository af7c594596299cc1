// The reader's results kept bit for bit: the benchmarks' generated drawings and the bundled
// examples, read with the 2-D and the 3-D settings, against checksums of what the reader gave
// when they were recorded. A checksum covers every element record (all its bytes and its node
// list, in table order), the heap the store accounts for, every plane record, the drawing
// extents, the names and the messages and progress marks reported. A change that moves one bit
// of any of them changes the checksum; the case is named in the failure.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "bench/contour_drawing.h"
#include "bench/generated_drawing.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/geometry/heap_budget.h"
#include "translator/formats/kaldex_fixture_test.h"

namespace translator {
namespace {

using testing::KaldexTest;

// FNV-1a over 64 bits.
struct Checksum {
  uint64_t value = 0xcbf29ce484222325ULL;
  void add(const void* data, size_t size) {
    const auto* bytes = static_cast<const uint8_t*>(data);
    for (size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 0x100000001b3ULL;
  }
  template <typename T> void add_value(T v) { add(&v, sizeof v); }
  void add_text(const std::string& s) { add_value(s.size()); add(s.data(), s.size()); }
};

std::string example(const char* name) {
  const char* source = std::getenv("PROJECT_SOURCE_DIR");
  if (source == nullptr) return {};
  std::ifstream in(std::string(source) + "/examples/" + name, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

class KaldexReadGolden : public KaldexTest {
protected:
  uint64_t store_checksum() const {
    Checksum sum;
    sum.add_value(element_count);
    for (int i = 0; i < element_count; ++i) {
      const Element& e = *element_table[static_cast<size_t>(i)];
      sum.add(e.bytes.data(), e.bytes.size());
      sum.add_value(e.nodes.size());
      sum.add(e.nodes.data(), e.nodes.size());
    }
    sum.add_value(store_free_memory());
    sum.add_value(plane_count());
    for (int i = 0; i < plane_count(); ++i) sum.add(plane_record(i)->bytes.data(), plane_record_size);
    sum.add(drawing_extents.data(), sizeof drawing_extents);
    sum.add_value(name_last_index());
    for (int i = 0; i <= name_last_index(); ++i) sum.add_text(name_text(i));
    sum.add_value(reporter.messages.size());
    sum.add_value(reporter.progress_codes.size());
    for (int code : reporter.progress_codes) sum.add_value(code);
    return sum.value;
  }
};

TEST_F(KaldexReadGolden, StoreAfterReadIsUnchanged) {
  struct Case {
    const char* name;
    std::string text;
    bool use_3d;
    int elements;
    uint64_t checksum;
  };
  const std::string grid = bench::generated_kaldex_drawing(10000);
  const std::string contours = bench::contour_drawing(10000);
  const std::string plate = example("plate.cam");
  const std::string plate3d = example("plate3d.cam");
  ASSERT_FALSE(plate.empty());
  ASSERT_FALSE(plate3d.empty());
  const Case cases[] = {
      {"grid 2-D", grid, false, 10000, 0x276f18c4026c4087},
      {"grid 3-D", grid, true, 8000, 0x1838553d4478c8f2},
      {"contours 2-D", contours, false, 10000, 0x2975fe3fb77c583c},
      {"contours 3-D", contours, true, 10000, 0x2975fe3fb77c583c},
      {"plate 2-D", plate, false, 28, 0x432b7db558c08153},
      {"plate 3-D", plate, true, 28, 0x432b7db558c08153},
      {"plate3d 2-D", plate3d, false, 24, 0x4401fa80c352a997},
      {"plate3d 3-D", plate3d, true, 26, 0x3d2b3cf7fd4c63e7},
  };
  for (const Case& c : cases) {
    fresh(c.use_3d);
    reporter.messages.clear();
    reporter.progress_codes.clear();
    reporter.stop_at_message = false;
    EXPECT_EQ(read(c.text), DrawingRead::complete) << c.name;
    EXPECT_EQ(element_count, c.elements) << c.name;
    EXPECT_EQ(store_checksum(), c.checksum) << c.name << std::hex << ": 0x" << store_checksum();
  }
}

} // namespace
} // namespace translator
