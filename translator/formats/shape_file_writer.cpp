/*
 * Turns the element store into a shape file. write_shape_file settles the plane flags, sends the
 * header, then the settings record, the elements, for 3-D also planes, views and patterns, and
 * last the end tag. The bytes pass through ShapeOutput, whose failure flag stops the element loop
 * and decides the result. One scratch Element is handed down and refilled for each element record,
 * so its contents hold only until the next one is built. save_shape_file runs all this on a
 * temporary file that reaches the destination only through the commit.
 */
#include "translator/formats/shape_file_writer.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/dos_file.h"
#include "translator/geometry/element_store.h"
#include "translator/formats/holes.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/plane_table.h"
#include "translator/formats/shape_file_header.h"
#include "translator/formats/shape_file_record.h"
#include "translator/formats/shape_file_tags.h"
#include "translator/geometry/view_table.h"
#include "translator/core/conversion_settings.h"

namespace translator {

namespace {

constexpr size_t buffer_size = 64 * 1024;

// Collects the file's bytes in a buffer and hands them to the file in large writes; once a
// write failed nothing more is written.
struct ShapeOutput {
  int handle;
  std::vector<uint8_t> buffer = std::vector<uint8_t>(buffer_size);
  size_t used = 0;
  bool failed = false;

  explicit ShapeOutput(int h) : handle(h) {}

  void put(const uint8_t* bytes, size_t size) {
    while (size > 0) {
      // A full buffer is flushed only when more bytes arrive, and a piece too large for the room
      // left is split: 100 bytes with 40 free go in as 40, then 60 after the flush.
      if (used == buffer.size() && !flush()) return;
      const size_t n = std::min(size, buffer.size() - used);
      std::memcpy(buffer.data() + used, bytes, n);
      used += n;
      bytes += n;
      size -= n;
    }
  }
  void put_byte(uint8_t b) { put(&b, 1); }
  bool flush() {
    if (failed) return false;
    size_t written = 0;
    // A write that reports success but took fewer bytes than asked, as on a full disk, counts as
    // failed too.
    if (used > 0 && (plat::file_write(handle, buffer.data(), used, written) != plat::dos_ok || written != used))
      failed = true;
    used = 0;
    return !failed;
  }
};

// How many nodes of the element's list the record's count announces, kept to what the list holds.
int nodes_to_write(const Element& e) {
  const uint8_t kind = elem_kind(e);
  int announced = 0;
  if (kind == kind_polyline) announced = vertex_count(e) & vertex_count_mask;
  else if (has_node_list(kind)) announced = spline_point_count(e);
  // A polyline that announces 40 vertices but holds 2 gives 2, which keeps write_element from
  // reading past the node list.
  return std::min(announced, node_count(e));
}

// The record's count of nodes made to agree with the nodes that follow it.
void set_written_node_count(Element& record, int count) {
  const uint8_t kind = elem_kind(record);
  if (kind == kind_polyline) {
    // The wide bit must survive, because it tells a reader whether each vertex takes 24 or 48
    // bytes.
    set_vertex_count(record, static_cast<uint16_t>((vertex_count(record) & wide_vertices_bit) | count));
  } else if (has_node_list(kind)) {
    // The count sits in bits 4 to 11, so 3 points are stored as 0x0030 and the flag bits around
    // them stay.
    set_spline_word(record, static_cast<uint16_t>((spline_word(record) & ~0x0FF0) | (count << 4)));
  }
}

bool left_out_of_2d(const Element& e) {
  const uint8_t kind = elem_kind(e);
  if (kind == kind_helix || kind == kind_polyline) return true;
  return (kind == kind_spline || kind == kind_spline_33 || kind == kind_spline_34) &&
         (spline_word(e) & spline_3d_bit) != 0;
}

// Whether the element has a file record at all: every kind with a record size, and full circles.
bool writable(const Element* e) {
  return e != nullptr && (elem_kind(*e) == kind_circle || record_size(elem_kind(*e)) > 0);
}

// The file record of an element by the rules of its kind.
void build_record(const Element& e, Element& record) {
  switch (elem_kind(e)) {
    case kind_point:
      build_point_record(e, record);
      return;
    case kind_circle:
      build_circle_record(e, record);
      return;
    case kind_line:
      // The record is reused from element to element; clearing it keeps bytes of the previous one
      // out of the file.
      record.bytes.fill(0);
      set_file_header(record, e, kind_line, true);
      set_top_or_depth(record, top_or_depth(e));
      set_elem_clear(record, elem_clear(e));
      set_end_point(record, end_point(e));
      set_start_point(record, start_point(e));
      return;
    case kind_arc:
      record.bytes.fill(0);
      set_file_header(record, e, kind_arc, true);
      set_top_or_depth(record, top_or_depth(e));
      set_elem_clear(record, elem_clear(e));
      set_end_point(record, end_point(e));
      set_start_point(record, start_point(e));
      set_center_point(record, center_point(e));
      set_direction(record, direction(e));
      set_radius(record, radius(e));
      return;
    default: // ellipses, pattern instances, helices, polylines, splines: the whole record
      record.bytes = e.bytes;
      // This must follow the copy, which brings in the in-memory flags, layer index and name index
      // that the file header replaces.
      set_file_header(record, e, elem_kind(e), true);
      clear_pointer_slots(record);
      set_written_node_count(record, nodes_to_write(e));
      return;
  }
}

void write_element(ShapeOutput& out, const Element& e, bool three_d, Element& record) {
  if (!writable(&e) || (!three_d && left_out_of_2d(e))) return;
  build_record(e, record);
  const uint8_t kind = elem_kind(record);
  out.put_byte(kind);
  out.put(record.bytes.data(), static_cast<size_t>(record_size(kind)));
  // A circle's record has another kind than its element, so nodes follow only when the kind was
  // kept.
  if (kind == elem_kind(e) && has_node_list(kind)) {
    out.put(e.nodes.data(), static_cast<size_t>(nodes_to_write(e)) * static_cast<size_t>(node_size(e)));
  }
}

void write_settings_record(ShapeOutput& out, Element& record) {
  Element source; // plane 0, tool-layer entry 0, no flags
  record.bytes.fill(0);
  set_file_header(record, source, kind_point, false);
  set_top_or_depth(record, static_cast<float>(settings.prof_top));
  set_elem_clear(record, static_cast<float>(settings.z_clear));
  set_end_point(record, {0.0, 0.0, settings.profile_z_offset});
  out.put_byte(kind_point);
  out.put(record.bytes.data(), static_cast<size_t>(record_size(kind_point)));
}

void write_patterns(ShapeOutput& out, Element& record) {
  for (int p = 0; p < pattern_count; ++p) {
    const PatternDefinition& d = pattern_table[static_cast<size_t>(p)];
    int count = 0;
    // Empty slots and kinds without a record are not counted. The loop below uses the same test
    // and passes three_d as true, so the announced number equals the records written: three slots
    // with one empty give 2.
    for (const Element* e : d.pattern_elements) count += writable(e) ? 1 : 0;
    // The count and the zeroed bytes go into a copy, which leaves the pattern table as it was.
    std::array<uint8_t, pattern_record_size> entry = d.bytes;
    plat::put_i16le(&entry[9], static_cast<int16_t>(count));
    plat::put_u32le(&entry[11], 0);
    out.put_byte(tag_pattern);
    out.put(entry.data(), entry.size());
    for (const Element* e : d.pattern_elements) {
      if (writable(e)) write_element(out, *e, true, record);
    }
  }
}

} // namespace

bool write_shape_file(int handle, const std::string& jobplan) {
  const bool three_d = settings.use_3d_shape != 0;
  plane_to_plane_forget();
  // Flags left by an earlier file are cleared first, and marking comes before the header is built,
  // since the header carries the levels of the built-in planes.
  for (int i = 0; i < plane_count(); ++i) set_z_level_flag(*plane_record(i), 0);
  if (three_d) mark_z_levels();

  ShapeOutput out(handle);
  ShapeHeader header;
  build_shape_header(header, three_d, jobplan);
  out.put(header.data(), header.size());
  // Sending the header on its own ends the run before any element is built if the file cannot be
  // written.
  if (!out.flush()) return false;

  Element record;
  write_settings_record(out, record);
  // A failure shows only when the buffer is flushed, so some records may still be built after the
  // last good write.
  for (int i = 0; i < element_count && !out.failed; ++i) {
    write_element(out, *element_table[static_cast<size_t>(i)], three_d, record);
  }
  if (three_d && !out.failed) {
    for (int i = built_in_plane_count; i < plane_count(); ++i) {
      out.put_byte(tag_plane);
      out.put(plane_record(i)->bytes.data(), plane_record_size);
    }
    out.put_byte(tag_view_block);
    out.put(view_table.data(), view_table.size());
    write_patterns(out, record);
  }
  out.put_byte(tag_end);
  // The last partial buffer goes out here; the flag also makes this false for any earlier failure.
  return out.flush();
}

ShapeSave save_shape_file(const std::string& dest_path, const std::string& jobplan) {
  std::string temporary;
  int handle = -1;
  if (plat::file_create_temporary(dest_path, temporary, handle) != plat::dos_ok) return ShapeSave::not_created;
  const bool written = write_shape_file(handle, jobplan);
  // The commit is called after a failed write too, because it is the only step left that can
  // remove the temporary file.
  const int committed = plat::file_commit(handle, written, temporary, dest_path);
  if (committed == plat::dos_ok) return ShapeSave::saved;
  // A destination that may not be replaced could not have been opened for writing.
  return committed == plat::dos_access_denied ? ShapeSave::not_created : ShapeSave::write_failed;
}

} // namespace translator
