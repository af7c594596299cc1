/*
 * Turns a neutral text file into stored elements by keyword dispatch. One file object is shared by
 * opening, reading and closing, so they must be called in that order. Each pass of the reading
 * loop peeks a token, looks it up in a table and passes the read's state to that record's handler,
 * which goes on from the same lexer. A token that is no keyword costs the rest of its piece. After
 * the last token, planes, Z offsets and extents are settled for the whole drawing.
 */
#include "translator/formats/kaldex_reader.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "translator/core/ascii.h"
#include "translator/geometry/pattern_table.h"
#include "translator/geometry/drawing_extents.h"
#include "translator/formats/kaldex_reader_state.h"
#include "translator/geometry/plane_merge.h"
#include "translator/geometry/reader_offsets.h"
#include "translator/geometry/z_offsets.h"
#include "translator/core/conversion_settings.h"
#include "translator/core/reporter.h"

namespace translator {
namespace {

// Progress mark of one pass of the reading loop.
constexpr int reading_progress_code = 2;

// The neutral file between kaldex_open_drawing and kaldex_close_drawing.
plat::TextFile drawing_file;

struct Keyword {
  std::string_view word;
  int (*handler)(NeutralReaderState&);
  bool geometry; // sets geometry_started and dimension_fixed as soon as the keyword is read
};

// Consumes nothing. The reading loop then meets the record's own numbers as unknown tokens: after
// BSPLINE, the 1 of "1 2 3" discards the rest of its piece.
int ignore_record(NeutralReaderState&) { return 0; }

constexpr Keyword keywords[] = {
    {"POINT", read_point_record, true},    {"LINE", read_line_record, true},
    {"ARC", read_arc_record, true},        {"ELLIPSE", read_ellipse_record, true},
    {"SPLINE", read_spline_record, true},  {"BSPLINE", ignore_record, true},
    {"BEZIER", ignore_record, true},       {"VIEW", read_view_record, false},
    {"SCALE", read_scale_record, false},   {"LAY", read_lay_record, false},
    {"GRP", read_grp_record, false},       {"DIM", read_dim_record, false},
    {"ZDEPTH", read_zdepth_record, false}, {"ZTOP", read_ztop_record, false},
    {"ZTHICK", read_zthick_record, false}, {"DIM2", read_dim2_record, false},
    {"DIM3", read_dim3_record, false},     {"HELIX", read_helix_record, true},
    {"PATDEF", read_patdef_record, false}, {"ENDDEF", read_enddef_record, false},
    {"PATTERN", read_pattern_record, false},
};

const Keyword* find_keyword(std::string_view token) {
  // Every keyword begins with an upper-case letter; numbers and most comment words fail here.
  if (token.empty() || token[0] < 'A' || token[0] > 'Z') return nullptr;
  // The whole token must match, so DIM never catches DIM2 and the table's order does not matter.
  for (const Keyword& k : keywords)
    if (k.word == token) return &k;
  return nullptr;
}

// A setting at or above not_applicable counts as not given.
double given_or_zero(double setting) { return setting < not_applicable ? setting : 0.0; }

} // namespace

NeutralReaderState reader_state_from_settings() {
  NeutralReaderState st;
  st.z_top = given_or_zero(settings.prof_top);
  st.reader_z_clear = given_or_zero(settings.z_clear);
  return st;
}

bool number_follows(NeutralReaderState& st) {
  std::string_view token;
  return kaldex_peek(st.lexer, token) && kaldex_is_number(token);
}

// Stops at the first non-number and leaves it for the next reader; line ends do not stop it. A
// result below k therefore means a non-number or the end of the file.
int read_numbers(NeutralReaderState& st, float* out, int k) {
  int n = 0;
  double value = 0.0;
  while (n < k && kaldex_next_number(st.lexer, value)) out[n++] = to_single(value);
  return n;
}

// At the end of the file the name keeps its old value. Characters beyond n are consumed with the
// token.
bool read_name(NeutralReaderState& st, int n, std::string& name) {
  std::string_view token;
  if (!kaldex_next(st.lexer, token)) return false;
  name.assign(token.substr(0, static_cast<size_t>(n)));
  for (char& c : name) c = upper(c);
  return true;
}

bool all_finite(const float* values, int n) {
  return std::all_of(values, values + n, [](float v) { return std::isfinite(v); });
}

// v[2] is read only in a 3-D drawing, so two numbers suffice otherwise; z_depth is already scaled
// and must not be scaled again.
Point3 scaled_point(const NeutralReaderState& st, const float* v) {
  return {scaled(st, v[0]), scaled(st, v[1]), st.dimension == 3 ? scaled(st, v[2]) : st.z_depth};
}

bool kaldex_open_drawing(const std::string& path) {
  if (drawing_file.handle >= 0) plat::text_close(drawing_file);
  if (plat::text_open_read(path, drawing_file) != plat::dos_ok) {
    drawing_file = plat::TextFile{};
    return false;
  }
  return true;
}

DrawingRead kaldex_read_drawing() {
  NeutralReaderState st = reader_state_from_settings();
  st.lexer.file = &drawing_file;
  reader_offsets_from_settings();
  pattern_count = 0;
  for (;;) {
    report_progress(reading_progress_code);
    std::string_view token;
    if (!kaldex_peek(st.lexer, token)) break;
    const Keyword* keyword = find_keyword(token);
    if (keyword == nullptr) {
      // Not a record: the rest of the piece is a comment, a foreign record or surplus numbers.
      kaldex_skip_piece(st.lexer);
      continue;
    }
    kaldex_consume(st.lexer);
    // Set before the handler runs, so even a record it drops fixes the dimension.
    if (keyword->geometry) {
      st.geometry_started = true;
      st.dimension_fixed = true;
    }
    if (keyword->handler(st) < 0) return DrawingRead::out_of_memory;
  }
  merge_auto_planes();
  apply_z_offsets();
  compute_drawing_extents();
  return DrawingRead::complete;
}

bool kaldex_close_drawing() {
  const int error = plat::text_close(drawing_file);
  // Reset whatever the close returned, so no stale handle remains.
  drawing_file = plat::TextFile{};
  return error == plat::dos_ok;
}

} // namespace translator
