/*
 * Checks the standard views through the raw bytes of view_table as well as through the accessors,
 * including indexes outside the table.
 */
#include "translator/geometry/view_table.h"

#include <gtest/gtest.h>

#include <cstring>

namespace translator {
namespace {

double block_value(int view, int k) {
  double v;
  std::memcpy(&v, &view_table[static_cast<size_t>(96 * view + 8 * k)], 8);
  return v;
}

TEST(ViewTable, StandardViews) {
  // Bytes of 0xFF read as NaN, which fails EXPECT_NEAR, so a value that init_view_table left
  // unwritten would show.
  view_table.fill(0xFF);
  init_view_table();
  EXPECT_EQ(last_view_index, 4);
  const char* names[] = {"BASE", "TOP", "RIGHT", "FRONT", "ISO"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(view_name(i), i < 5 ? names[i] : "") << i;
  const double identity[12] = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};
  const double right[12] = {1, 0, 0, 0, 0, -1, 0, 1, 0, 0, 0, 0};
  const double front[12] = {0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, 0};
  // Rounding to eight decimals is off by at most 5e-9, the tolerance used below: 0.61237244 stands
  // for 0.6123724357, about 4.3e-9 away.
  const double iso[12] = {0.70710678, -0.35355339, 0.61237244, 0.70710678, 0.35355339, -0.61237244,
                          0, 0.86602540, 0.5, 0, 0, 0};
  for (int view = 0; view < 16; ++view) {
    const double* want = view == 2 ? right : view == 3 ? front : view == 4 ? iso : identity;
    for (int k = 0; k < 12; ++k) EXPECT_NEAR(block_value(view, k), want[k], 5e-9) << "view " << view << " value " << k;
  }
  EXPECT_EQ(view_transform(3).rows[0], (Point3{0, 0, 1}));
  EXPECT_EQ(view_transform(16).rows[0], (Point3{1, 0, 0}));
  EXPECT_EQ(view_name(-1), "");
}

} // namespace
} // namespace translator
