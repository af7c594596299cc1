// Records that set the state of the read: VIEW, SCALE, LAY, GRP, DIM, DIM2, DIM3, ZDEPTH, ZTOP
// and ZTHICK.
#include <cmath>
#include <string_view>

#include "translator/geometry/plane_table.h"
#include "translator/core/field_scan.h"
#include "translator/formats/kaldex_reader_state.h"

namespace translator {
namespace {

constexpr int plane_name_length = 8;
constexpr int layer_name_length = 19;
constexpr int group_name_length = 8;
constexpr int dim_token_length = 19;
constexpr int view_numbers = 12;

void set_dimension(NeutralReaderState& st, int16_t dimension) {
  if (st.dimension_fixed) return;
  st.dimension = dimension;
  st.dimension_fixed = true;
}

// Reads the number of a Z record in double precision; false when no number follows. A value
// that is not finite leaves the Z values as they were.
bool read_z_value(NeutralReaderState& st, double& value) {
  std::string_view token;
  if (!kaldex_peek(st.lexer, token) || !kaldex_is_number(token)) return false;
  kaldex_consume(st.lexer);
  value = kaldex_number_value(token);
  return std::isfinite(value * st.scale);
}

} // namespace

int read_view_record(NeutralReaderState& st) {
  if (st.dimension == 2 || st.definition_state != 0) return 0;
  std::string name;
  if (!read_name(st, plane_name_length, name)) return 0;
  float* v = st.value_buffer.data();
  const int n = number_follows(st) ? read_numbers(st, v, view_numbers) : 0;
  int plane = -1;
  if (n == 0) {
    plane = find_or_add_plane(name, PlaneTransform{}, true);
  } else if (n >= 9) {
    // An existing name selects its plane whatever the numbers are; a new plane needs finite ones.
    plane = find_or_add_plane(name, PlaneTransform{}, true);
    if (plane < 0 && all_finite(v, n)) {
      PlaneTransform t;
      for (int row = 0; row < 3; ++row) {
        t.rows[static_cast<size_t>(row)] = {v[3 * row], v[3 * row + 1], v[3 * row + 2]};
      }
      t.origin = n == view_numbers ? Point3{v[9], v[10], v[11]} : Point3{};
      plane = find_or_add_plane(name, t, false);
    }
  }
  if (plane >= 0) st.current_plane = static_cast<int16_t>(plane);
  return 0;
}

int read_scale_record(NeutralReaderState& st) {
  std::string_view token;
  const float value = kaldex_next(st.lexer, token) ? to_single(kaldex_number_value(token)) : 0.0f;
  // A factor that is not finite would make every length infinite: such a record is ignored.
  if (st.geometry_started || !std::isfinite(value)) return 0;
  st.geometry_started = true;
  st.scale = value;
  return 0;
}

int read_lay_record(NeutralReaderState& st) {
  std::string name;
  if (read_name(st, layer_name_length, name)) {
    st.current_layer_name = name;
    st.layer_selection = layer_not_selected;
  }
  return 0;
}

int read_grp_record(NeutralReaderState& st) {
  std::string name;
  if (read_name(st, group_name_length, name)) {
    st.current_group_name = name;
    st.group_name_index = -1;
  }
  return 0;
}

int read_dim_record(NeutralReaderState& st) {
  if (st.dimension_fixed) return 0;
  std::string token;
  const bool given = read_name(st, dim_token_length, token);
  set_dimension(st, given && leading_int(token) == 2 ? 2 : 3);
  return 0;
}

int read_dim2_record(NeutralReaderState& st) {
  set_dimension(st, 2);
  return 0;
}

int read_dim3_record(NeutralReaderState& st) {
  set_dimension(st, 3);
  return 0;
}

int read_zdepth_record(NeutralReaderState& st) {
  double value = 0.0;
  if (read_z_value(st, value)) st.z_depth = value * st.scale;
  return 0;
}

int read_ztop_record(NeutralReaderState& st) {
  double value = 0.0;
  if (read_z_value(st, value)) st.z_top = value * st.scale;
  return 0;
}

int read_zthick_record(NeutralReaderState& st) {
  double value = 0.0;
  if (read_z_value(st, value) && std::isfinite(std::fabs(value) * st.scale + st.z_depth)) {
    st.z_top = std::fabs(value) * st.scale + st.z_depth;
  }
  return 0;
}

} // namespace translator
