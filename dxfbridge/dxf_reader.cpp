/*
 * Checks the text of a drawing, passes it through dxflib from a file in memory and gathers the
 * result into a DxfDrawing. dxflib makes the add call of a record only once group 0 of the next
 * record has arrived, so the collector keeps state about the record just ended. Simple entities
 * are stored at once, while polylines and splines stay open until a later call closes them.
 * Unconverted types are counted for the block or drawing they stand in. finish must run after the
 * parse.
 */
#include "dxfbridge/dxf_reader.h"

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <optional>

#include "dxfbridge/dxf_check.h"
#include "dxfbridge/input_file.h"

namespace dxfbridge {
namespace {

// Polyline flags (group 70 of POLYLINE and LWPOLYLINE).
constexpr int polyline_closed = 1;
constexpr int polyline_3d = 8;
constexpr int polyline_polygon_mesh = 16;
constexpr int polyline_polyface_mesh = 64;
// Vertex flag of a spline frame control point: no point of the drawn polyline.
constexpr int vertex_frame_control_point = 16;
// Spline flag.
constexpr int spline_closed = 1;

// The entity types the bridge converts; every other type in model space or a block is counted.
bool converted_type(std::string_view type) {
  for (std::string_view t : {"POINT", "LINE", "ARC", "CIRCLE", "ELLIPSE", "LWPOLYLINE", "POLYLINE", "SPLINE", "INSERT"})
    if (t == type) return true;
  return false;
}

// Records of the file that are parts of other entities or block brackets, not entities.
bool structural_type(std::string_view type) {
  for (std::string_view t : {"BLOCK", "ENDBLK", "SEQEND", "VERTEX", "ENDSEC", "SECTION", "EOF"})
    if (t == type) return true;
  return false;
}

class Collector : public DL_CreationAdapter {
public:
  explicit Collector(DxfDrawing& d) : drawing_(d) {}

  // Every group of the file passes here before dxflib handles it: the sections, the types of
  // the entities dxflib has no call for, and the flags of polyline vertices.
  void processCodeValuePair(unsigned int code, const std::string& value) override {
    // Group 0 ends the previous record. After a VERTEX with 16 in group 70, the next group 0 moves
    // the 16 to completed_vertex_flags_ and clears vertex_flags_; the addVertex call that follows
    // then tests the 16.
    if (code == 0) {
      // Must come before a new type is stored, which would overwrite the pending one. in_block_
      // still fits the ended record, so an entity just before ENDBLK is counted for its block.
      finish_pending();
      completed_vertex_flags_ = vertex_flags_;
      vertex_flags_ = 0;
      in_vertex_ = value == "VERTEX";
      if (value == "SECTION") {
        expect_section_name_ = true;
      } else if (value == "ENDSEC") {
        section_.clear();
      } else if ((section_ == "ENTITIES" || section_ == "BLOCKS") && !structural_type(value) &&
                 !converted_type(value)) {
        // Counting waits for the next group 0, since group 67, which tells paper space from model
        // space, comes later in the record.
        pending_type_ = value;
        pending_paper_ = false;
      }
      return;
    }
    if (code == 2 && expect_section_name_) {
      section_ = value;
      expect_section_name_ = false;
    } else if (code == 67 && pending_type_) {
      pending_paper_ = value.find('1') != std::string::npos;
    } else if (code == 70 && in_vertex_) {
      vertex_flags_ = std::atoi(value.c_str());
    }
  }

  void setVariableInt(const std::string& key, int value, int) override {
    if (key == "$INSUNITS") drawing_.insunits = value;
  }

  void addLayer(const DL_LayerData& d) override { drawing_.layers.push_back(d.name); }

  void addBlock(const DL_BlockData& d) override {
    // An entity still open belongs where it began, so it is stored before in_block_ changes.
    // endBlock keeps the same order.
    close_open_entity();
    DxfBlock b;
    b.name = d.name;
    b.base = {d.bpx, d.bpy, d.bpz};
    drawing_.blocks.push_back(b);
    in_block_ = true;
  }

  void endBlock() override {
    close_open_entity();
    in_block_ = false;
  }

  void addPoint(const DL_PointData& d) override {
    DxfEntity e = start(EntityKind::point);
    e.a = {d.x, d.y, d.z};
    add(e);
  }

  void addLine(const DL_LineData& d) override {
    DxfEntity e = start(EntityKind::line);
    e.a = {d.x1, d.y1, d.z1};
    e.b = {d.x2, d.y2, d.z2};
    add(e);
  }

  void addArc(const DL_ArcData& d) override {
    DxfEntity e = start(EntityKind::arc);
    e.a = {d.cx, d.cy, d.cz};
    e.radius = d.radius;
    e.angle1 = d.angle1;
    e.angle2 = d.angle2;
    add(e);
  }

  void addCircle(const DL_CircleData& d) override {
    DxfEntity e = start(EntityKind::circle);
    e.a = {d.cx, d.cy, d.cz};
    e.radius = d.radius;
    add(e);
  }

  void addEllipse(const DL_EllipseData& d) override {
    DxfEntity e = start(EntityKind::ellipse);
    e.a = {d.cx, d.cy, d.cz};
    e.b = {d.mx, d.my, d.mz};
    e.ratio = d.ratio;
    e.angle1 = d.angle1;
    e.angle2 = d.angle2;
    add(e);
  }

  void addPolyline(const DL_PolylineData& d) override {
    DxfEntity e = start(EntityKind::polyline);
    if ((d.flags & (polyline_polygon_mesh | polyline_polyface_mesh)) != 0) {
      // start has already set paper_, so a mesh in paper space is counted there and not by type.
      // skipping_mesh_ stays set until the next start, which drops the vertices of the mesh.
      count_skipped("POLYLINE (mesh)");
      skipping_mesh_ = true;
      return;
    }
    e.closed = (d.flags & polyline_closed) != 0;
    e.is_3d = (d.flags & polyline_3d) != 0;
    // Kept for the vertices, which arrive in later calls: those of a 2-D polyline take this z
    // instead of their own.
    elevation_ = getExtrusion()->getElevation();
    open_ = e;
  }

  void addVertex(const DL_VertexData& d) override {
    if (skipping_mesh_ || !open_ || open_->kind != EntityKind::polyline) return;
    // An LWPOLYLINE has no VERTEX records, so these flags are 0 for it and its vertices pass.
    if ((completed_vertex_flags_ & vertex_frame_control_point) != 0) return;
    PolylineVertex v;
    v.p = {d.x, d.y, open_->is_3d ? d.z : elevation_};
    v.bulge = open_->is_3d ? 0.0 : d.bulge;
    open_->vertices.push_back(v);
  }

  void addSpline(const DL_SplineData& d) override {
    DxfEntity e = start(EntityKind::spline);
    e.degree = static_cast<int>(d.degree);
    e.closed = (d.flags & spline_closed) != 0;
    e.start_tangent = {d.tangentStartX, d.tangentStartY, d.tangentStartZ};
    e.end_tangent = {d.tangentEndX, d.tangentEndY, d.tangentEndZ};
    open_ = e;
  }

  void addControlPoint(const DL_ControlPointData& d) override {
    if (open_ && open_->kind == EntityKind::spline) open_->control_points.push_back({{d.x, d.y, d.z}, d.w});
  }

  void addFitPoint(const DL_FitPointData& d) override {
    if (open_ && open_->kind == EntityKind::spline) open_->fit_points.push_back({d.x, d.y, d.z});
  }

  void addKnot(const DL_KnotData& d) override {
    if (open_ && open_->kind == EntityKind::spline) open_->knots.push_back(d.k);
  }

  void addInsert(const DL_InsertData& d) override {
    DxfEntity e = start(EntityKind::insert);
    e.block = d.name;
    e.a = {d.ipx, d.ipy, d.ipz};
    e.scale = {d.sx, d.sy, d.sz};
    e.rotation = d.angle;
    e.columns = d.cols;
    e.rows = d.rows;
    e.column_spacing = d.colSp;
    e.row_spacing = d.rowSp;
    add(e);
  }

  void endEntity() override { close_open_entity(); }
  void endSequence() override { close_open_entity(); }

  // The last entity of the file: dxflib has handled it by now.
  void finish() {
    finish_pending();
    close_open_entity();
  }

private:
  DxfEntity start(EntityKind kind) {
    // Comes first, because add places the open entity by the current paper_, which is overwritten
    // below for the new one.
    close_open_entity();
    skipping_mesh_ = false;
    DxfEntity e;
    e.kind = kind;
    e.layer = getAttributes().getLayer();
    const double* n = getExtrusion()->getDirection();
    e.extrusion = {n[0], n[1], n[2]};
    // Content of a block goes to the block, whatever its own paper space flag says.
    paper_ = !in_block_ && getAttributes().isInPaperSpace();
    return e;
  }

  void add(const DxfEntity& e) {
    if (paper_) {
      ++drawing_.paper_space_entities;
    } else if (in_block_ && !drawing_.blocks.empty()) {
      drawing_.blocks.back().entities.push_back(e);
    } else {
      drawing_.entities.push_back(e);
    }
  }

  // Does nothing when no entity is open, so callers need not check and a second call in a row
  // stores nothing twice.
  void close_open_entity() {
    if (!open_) return;
    DxfEntity e = std::move(*open_);
    open_.reset();
    add(e);
  }

  SkipCounts& skip_counts() {
    return in_block_ && !drawing_.blocks.empty() ? drawing_.blocks.back().skipped : drawing_.skipped;
  }

  void count_skipped(const std::string& type) {
    if (paper_) {
      ++drawing_.paper_space_entities;
      return;
    }
    ++skip_counts()[type];
  }

  // Uses pending_paper_ and not paper_, which belongs to the last entity that went through start.
  void finish_pending() {
    if (!pending_type_) return;
    if (pending_paper_ && !in_block_)
      ++drawing_.paper_space_entities;
    else
      ++skip_counts()[*pending_type_];
    pending_type_.reset();
  }

  DxfDrawing& drawing_;
  std::string section_;
  bool expect_section_name_ = false;
  bool in_block_ = false;
  bool paper_ = false;
  std::optional<std::string> pending_type_;
  bool pending_paper_ = false;
  bool in_vertex_ = false;
  int vertex_flags_ = 0;
  int completed_vertex_flags_ = 0;
  double elevation_ = 0.0;
  bool skipping_mesh_ = false;
  std::optional<DxfEntity> open_;
};

// write may take only part of the text: with 10000 bytes and a first result of 4096, the loop goes
// on with the 5904 left. An interrupted call is repeated, a result of 0 or another error fails,
// and an empty text succeeds without a call.
bool write_all(int fd, const std::string& text) {
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

} // namespace

bool read_dxf_file(const std::string& path, DxfDrawing& drawing, std::string& error) {
  std::string text;
  if (!read_input_file(path, text, error)) return false;
  std::string prepared;
  error = check_dxf_text(text, prepared);
  if (!error.empty()) return false;
  // Assigning a new string gives the memory back, where clear could keep it, so the parse runs
  // with one copy of the file less.
  text = std::string();
  // dxflib hands every group to the collector only when it reads a file itself: the prepared
  // text is given to it as a file that lives in memory only.
  const int fd = memfd_create("dxf2cam", MFD_CLOEXEC);
  if (fd < 0 || !write_all(fd, prepared)) {
    if (fd >= 0) close(fd);
    error = "cannot read the file";
    return false;
  }
  // Cleared only now, so a file that fails the check leaves the caller's drawing as it was.
  drawing = DxfDrawing{};
  Collector collector(drawing);
  DL_Dxf dxf;
  // Opening this path gives a new file position at the start, so no seek is needed after the
  // write. The descriptor must stay open until in returns, since the path depends on it.
  const bool read = dxf.in("/proc/self/fd/" + std::to_string(fd), &collector);
  close(fd);
  if (!read) {
    error = "cannot read the file";
    return false;
  }
  collector.finish();
  return true;
}

} // namespace dxfbridge
