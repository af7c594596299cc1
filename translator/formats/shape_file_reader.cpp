/*
 * Reads a shape file as a stream: the header, then the job plan, then tagged records until a tag
 * that names no record. The tag picks the helper that consumes exactly that record's bytes, since
 * the next tag is found by position alone. Results go into shared tables for elements, planes,
 * patterns and the view block. The helpers return false for a short or unacceptable record, which
 * the main loop turns into one read error, while a lack of memory ends the program from inside the
 * helper.
 */
#include "translator/formats/shape_file_reader.h"

#include <algorithm>
#include <vector>

#include "platform/dos_file.h"
#include "translator/geometry/element_store.h"
#include "translator/geometry/heap_budget.h"
#include "translator/formats/holes.h"
#include "translator/geometry/memory_messages.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_header.h"
#include "translator/formats/shape_file_tags.h"
#include "translator/geometry/view_table.h"
#include "translator/core/jobplan.h"
#include "translator/formats/jobplan_files.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {

namespace {

constexpr double current_version = 4.0;
constexpr size_t read_chunk = 32 * 1024;

// The open shape file; closed when the read ends, however it ends.
struct OpenShapeFile {
  int handle = -1;
  ~OpenShapeFile() { close(); }
  void close() {
    if (handle >= 0) plat::file_close(handle);
    handle = -1;
  }
};

// Reads the file through a buffer. A request that the rest of the file cannot fill in full is
// a short read, so no count from the file makes the reader go past the file's end.
class ShapeInput {
public:
  explicit ShapeInput(int handle) : handle_(handle), buffer_(read_chunk) {}

  // Copies across buffer refills, so a record may straddle two chunks. On false, part of the
  // output may already be overwritten, so callers drop it.
  bool read(uint8_t* out, size_t size) {
    while (size > 0) {
      if (pos_ == end_ && !fill()) return false;
      const size_t n = std::min(size, end_ - pos_);
      std::copy_n(buffer_.data() + pos_, n, out);
      pos_ += n;
      out += n;
      size -= n;
    }
    return true;
  }
  bool skip(size_t size) {
    while (size > 0) {
      if (pos_ == end_ && !fill()) return false;
      const size_t n = std::min(size, end_ - pos_);
      pos_ += n;
      size -= n;
    }
    return true;
  }

private:
  bool fill() {
    size_t got = 0;
    // A read error counts as the end of the file, so both reach the caller as a short read.
    if (plat::file_read(handle_, buffer_.data(), buffer_.size(), got) != plat::dos_ok) got = 0;
    pos_ = 0;
    end_ = got;
    return got > 0;
  }

  int handle_;
  std::vector<uint8_t> buffer_;
  size_t pos_ = 0;
  size_t end_ = 0;
};

bool read_failed(OpenShapeFile& file) {
  file.close();
  report_error("Error occurred while reading file");
  return false;
}

// The file is closed by hand because the call below does not return, so the destructor of the
// caller's file object cannot be relied on.
[[noreturn]] void out_of_memory(OpenShapeFile& file) {
  file.close();
  memory_allocation_error();
}

// Reads a record of a kind that has a size, and its node data; nullptr on a short read.
Element* read_element(ShapeInput& in, uint8_t kind, OpenShapeFile& file) {
  Element* e = element_allocate(kind);
  if (e == nullptr) out_of_memory(file);
  if (!in.read(e->bytes.data(), static_cast<size_t>(record_size(kind)))) {
    element_free(e);
    return nullptr;
  }
  set_elem_kind(*e, kind); // the tag decides the record's layout
  // Pointer values stored by the writing program mean nothing here and are cleared before any node
  // is appended.
  clear_pointer_slots(*e);
  // Arcs and ellipses are kept flat: the end and centre points take the z of the start point,
  // whatever z the file gives them.
  if (kind == kind_arc || kind == kind_ellipse) {
    const double z = start_point(*e).z;
    set_end_point(*e, {end_point(*e).x, end_point(*e).y, z});
    set_center_point(*e, {center_point(*e).x, center_point(*e).y, z});
  }
  if (has_node_list(kind)) {
    // The mask drops the flag bits of the vertex word: 0x8002 means 2 vertices. The node size is
    // also taken from the record, so its bytes have to be read before this step.
    const int count = kind == kind_polyline ? vertex_count(*e) & vertex_count_mask : spline_point_count(*e);
    uint8_t node[wide_vertex_node_size];
    for (int i = 0; i < count; ++i) {
      if (!in.read(node, static_cast<size_t>(node_size(*e)))) {
        element_free(e);
        return nullptr;
      }
      if (!element_append_node_bytes(*e, node)) out_of_memory(file);
    }
  }
  return e;
}

void free_all(const std::vector<Element*>& elements) {
  for (Element* e : elements) element_free(e);
}

// A pattern entry and its tagged element records; false on a short read, a record that is not
// an element, or a full pattern table.
bool read_pattern(ShapeInput& in, OpenShapeFile& file) {
  std::array<uint8_t, pattern_record_size> entry{};
  if (!in.read(entry.data(), entry.size()) || pattern_count >= pattern_capacity) return false;
  const int count = plat::get_i16le(&entry[9]);
  if (count < 0) return false;
  std::vector<Element*> elements; // grows only with the records the file holds
  for (int i = 0; i < count; ++i) {
    uint8_t tag = 0;
    Element* e = nullptr;
    // The end tag, a nested pattern or any other tag without a record size leaves e null and fails
    // the whole pattern.
    if (in.read(&tag, 1) && record_size(tag) > 0) e = read_element(in, tag, file);
    if (e == nullptr) {
      free_all(elements);
      return false;
    }
    elements.push_back(e);
  }
  // The table is touched only after all records are in, so a failed pattern leaves pattern_count
  // and the stored entries as they were.
  PatternDefinition& d = pattern_table[static_cast<size_t>(pattern_count)];
  d.bytes = entry;
  // Bytes 11 to 14 are zeroed rather than taken from the file; the elements are held in
  // pattern_elements.
  plat::put_u32le(&d.bytes[11], 0);
  if (!pattern_allocate_elements(d, count)) out_of_memory(file);
  std::copy(elements.begin(), elements.end(), d.pattern_elements.begin());
  ++pattern_count;
  return true;
}

bool read_plane(ShapeInput& in, OpenShapeFile& file) {
  PlaneRecord record;
  if (!in.read(record.bytes.data(), record.bytes.size())) return false;
  // Checked first so that a lack of memory ends the program, while a full table is reported as a
  // read error.
  if (store_free_memory() < plane_record_size) out_of_memory(file);
  return plane_append_record(record) >= 0; // -1: the plane table is full
}

bool read_view_block(ShapeInput& in) {
  // Read into a local block so that a short read leaves view_table untouched.
  std::array<uint8_t, view_block_size> block;
  if (!in.read(block.data(), block.size())) return false;
  view_table = block;
  return true;
}

bool skip_block(ShapeInput& in, size_t item_size) {
  uint8_t count[2];
  return in.read(count, 2) && in.skip(plat::get_u16le(count) * item_size);
}

} // namespace

bool read_shape_file(const std::string& path, const std::string& jobplan_folder, bool may_ask,
                     const std::string& jobplan_given) {
  plane_table_truncate(built_in_plane_count);
  OpenShapeFile file;
  if (plat::file_open(path, plat::OpenMode::read, file.handle) != plat::dos_ok) {
    file.handle = -1;
    report_error("file " + path + " cannot be opened");
    return false;
  }
  ShapeInput in(file.handle);
  ShapeHeader header;
  if (!in.read(header.data(), header.size())) return read_failed(file);
  const double version = shape_version_number(header);

  std::string jobplan = !jobplan_given.empty() ? jobplan_given : jobplan_folder + shape_jobplan_name(header);
  // When this step is left, the destructor closes the file and no element has been read yet.
  if (read_jobplan_for_export(!may_ask, jobplan) == ExportPlanRead::left) return false;
  build_export_layer_table();

  // Counts top-level records, the settings record included, but not the elements inside patterns.
  int elements_read = 0;
  for (;;) {
    uint8_t tag = 0;
    if (!in.read(&tag, 1)) return read_failed(file);
    bool ok = true;
    if (tag == tag_word_block) {
      ok = skip_block(in, 2);
    } else if (tag == tag_nine_block) {
      ok = skip_block(in, 9);
    } else if (tag == tag_plane) {
      ok = read_plane(in, file);
    } else if (tag == tag_view_block) {
      ok = read_view_block(in);
    } else if (tag == tag_pattern) {
      ok = read_pattern(in, file);
    } else if (record_size(tag) == 0) {
      break; // the end tag, or any tag that names no record
    } else {
      // A full table is treated like a short read: e stays null and the loop ends with the read
      // error.
      Element* e = read_last_index + 1 < read_table_capacity ? read_element(in, tag, file) : nullptr;
      ok = e != nullptr;
      if (ok) {
        read_table_append(e);
        ++elements_read;
      }
    }
    if (!ok) return read_failed(file);
  }
  file.close();
  if (elements_read == 0) {
    report_error("No valid elements in file");
    return false;
  }
  // A "v3.00" file is converted in a 2-D run. So is a "3d1.00" file, because its version number
  // reads as 0.
  if (version < current_version && settings.use_3d_shape == 0) convert_old_holes();
  return true;
}

} // namespace translator
