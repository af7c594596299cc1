// The state of one read of a KALDEX neutral file and the pieces that the record handlers share:
// reading numbers and names, and the creation step common to every element the reader makes.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <vector>

#include "translator/geometry/element.h"
#include "translator/formats/kaldex_lexer.h"
#include "translator/formats/kaldex_reader.h"

namespace translator {

constexpr int value_buffer_size = 310;
constexpr double degrees_per_radian = 57.29577951308232;
constexpr double radians_per_degree = 0.017453292519943295;
constexpr int layer_not_selected = -1;

struct NeutralReaderState {
  KaldexLexer lexer;
  int16_t dimension = 3;          // numbers per point: 2 (x, y) or 3 (x, y, z)
  bool dimension_fixed = false;   // set by DIM, DIM2, DIM3 and every geometry record
  bool geometry_started = false;  // set by SCALE and every geometry record
  double scale = 1.0;             // factor applied to every length
  std::string current_layer_name; // up to 19 characters
  std::string current_group_name = "*"; // up to 8 characters
  // The layer's selection (select_layer's result and entry) and the group's name index, kept
  // from the first element of the layer or group: asked again, they give the same answer.
  int layer_selection = layer_not_selected;
  int16_t layer_entry = 0;
  int group_name_index = -1;
  int16_t current_plane = -1;     // reference plane selected by VIEW; -1 none
  double z_depth = 0.0;           // Z of 2-D geometry (already scaled)
  double z_top = 0.0;             // top Z given to profile elements
  double reader_z_clear = 0.0;    // clearance value given to every element
  int16_t definition_state = 0;   // 0 no pattern definition, 1 one open, -1 one being discarded
  int16_t definition_first_element = 0; // element_count at the PATDEF that opened it
  int planeless_curves = 0;       // ARC, ELLIPSE, HELIX records left out: no plane could be had
  std::array<float, value_buffer_size> value_buffer{}; // numbers of the record being read
  std::vector<UntakenLayer>* untaken = nullptr; // the caller's count of elements left out
};

/// The state at the start of a read, with the Z values taken from the settings.
NeutralReaderState reader_state_from_settings();

/// True when the next token starts like a number (it is not consumed).
bool number_follows(NeutralReaderState& st);
/// Reads up to k numbers into out while the next tokens are numbers; returns how many.
int read_numbers(NeutralReaderState& st, float* out, int k);
/// Takes the next token whatever it is, keeps its first n characters in upper case; false at
/// the end of the file.
bool read_name(NeutralReaderState& st, int n, std::string& name);
/// True when all n values are finite.
bool all_finite(const float* values, int n);
/// The value times the scale.
inline double scaled(const NeutralReaderState& st, float v) { return static_cast<double>(v) * st.scale; }
/// The point of `dimension` numbers times the scale; z = z_depth in a 2-D drawing.
Point3 scaled_point(const NeutralReaderState& st, const float* v);

/// The creation step of every element: layer, store, group, clearance, flags, plane, top,
/// hole points and default Z. 1 with `made` set, 0 when the layer is not translated (the
/// element counted in `untaken`), -1 when the store refused the element.
int begin_reader_element(NeutralReaderState& st, int kind, Element*& made);

// Record handlers, each called after its keyword was consumed: 0 when the read goes on, -1
// when memory ran out.
int read_point_record(NeutralReaderState& st);
int read_line_record(NeutralReaderState& st);
int read_arc_record(NeutralReaderState& st);
int read_ellipse_record(NeutralReaderState& st);
int read_helix_record(NeutralReaderState& st);
int read_spline_record(NeutralReaderState& st);
int read_view_record(NeutralReaderState& st);
int read_scale_record(NeutralReaderState& st);
int read_lay_record(NeutralReaderState& st);
int read_grp_record(NeutralReaderState& st);
int read_dim_record(NeutralReaderState& st);
int read_dim2_record(NeutralReaderState& st);
int read_dim3_record(NeutralReaderState& st);
int read_zdepth_record(NeutralReaderState& st);
int read_ztop_record(NeutralReaderState& st);
int read_zthick_record(NeutralReaderState& st);
int read_patdef_record(NeutralReaderState& st);
int read_enddef_record(NeutralReaderState& st);
int read_pattern_record(NeutralReaderState& st);

} // namespace translator
