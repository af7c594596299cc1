// Points: the POINT record or the outline of the tool's hole, with the Z values of its class.
#include <string>

#include "translator/formats/writer_fixture_test.h"

namespace translator {
namespace {

using testing::profile_layer;
using testing::WriterTest;

constexpr int tool_layer = 3;
constexpr double degrees = 1.0 / 57.29577951308232;

struct PointCase {
  const char* name;
  int hole_mode;
  int operation;
  int outline_flag;
  bool op_flag;
  double tip_angle; // degrees
  float top;
  double z;         // the point's z (its depth value)
  int dimension;
  std::string expected; // after the "LAY  12" line
};

const PointCase cases[] = {
    {"drill, 3-D outline: depth line, arc at the point's z", 1, 2, 1, false, 118, 2, -1, 3,
     "ZDEPTH 2.000000\nARC  4.000000, 5.000000, -1.000000, 5.000000, 0.000000, 360.000000\n"},
    {"drill, 2-D outline: from the point's z down by the depth", 1, 2, 1, false, 118, 2, -1, 2,
     "ZTOP -1.000000\nZDEPTH -3.000000\nARC  4.000000, 5.000000, 5.000000, 0.000000, 360.000000\n"},
    {"class 3, 2-D outline with a negative depth", 1, 8, 1, false, 118, -2, -1, 2,
     "ZTOP -1.000000\nZDEPTH -3.000000\nARC  4.000000, 5.000000, 5.000000, 0.000000, 360.000000\n"},
    {"class 0, 3-D outline", 1, 5, 1, false, 118, 2, -1, 3,
     "ZTOP 2.000000\nARC  4.000000, 5.000000, -1.000000, 5.000000, 0.000000, 360.000000\n"},
    {"class 0, 2-D outline", 1, 5, 1, false, 118, 2, -1, 2,
     "ZTOP 2.000000\nZDEPTH -1.000000\nARC  4.000000, 5.000000, 5.000000, 0.000000, 360.000000\n"},
    {"spot drill of 90 degrees: radius equals the depth", 1, 1, 1, false, 90, 2, -1, 3,
     "ZTOP -1.000000\nARC  4.000000, 5.000000, -1.000000, 2.000000, 0.000000, 360.000000\n"},
    {"spot drill of 120 degrees", 1, 1, 1, false, 120, 2, -1, 2,
     "ZTOP -1.000000\nZDEPTH -1.000000\nARC  4.000000, 5.000000, 3.464102, 0.000000, 360.000000\n"},
    {"spot drill without a tip angle counts as flat", 1, 1, 1, false, 0, 2, -1, 3,
     "ZTOP -1.000000\nARC  4.000000, 5.000000, -1.000000, 2.000000, 0.000000, 360.000000\n"},
    {"spot drill radius is kept to the tool's", 1, 1, 1, false, 90, 8, -1, 3,
     "ZTOP -1.000000\nARC  4.000000, 5.000000, -1.000000, 5.000000, 0.000000, 360.000000\n"},
    {"spot drill with a negative depth has a positive radius", 1, 1, 1, false, 90, -2, -1, 3,
     "ZTOP -1.000000\nARC  4.000000, 5.000000, -1.000000, 2.000000, 0.000000, 360.000000\n"},
    {"spot drill without depth falls back to a point, 3-D", 1, 1, 1, false, 90, 0, -1, 3,
     "ZTOP -1.000000\nPOINT  4.000000, 5.000000, -1.000000\n"},
    {"spot drill without depth falls back to a point, 2-D", 1, 1, 1, false, 90, 0, -1, 2,
     "ZTOP -1.000000\nZDEPTH -1.000000\nPOINT  4.000000, 5.000000\n"},
    {"drill without outline, 3-D: Z values exchanged", 1, 2, 0, false, 118, 2, -1, 3,
     "ZDEPTH 2.000000\nZTOP -1.000000\nPOINT  4.000000, 5.000000, 2.000000\n"},
    {"drill without outline, 2-D: one ZDEPTH line", 1, 2, 0, false, 118, 2, -1, 2,
     "ZDEPTH 2.000000\nZTOP -1.000000\nPOINT  4.000000, 5.000000\n"},
    {"hole mode 1 needs the point's z", 1, 2, 1, false, 118, 2, 1.0e6, 3,
     "ZDEPTH 2.000000\nZTOP 0.000000\nPOINT  4.000000, 5.000000, 2.000000\n"},
    {"hole mode 3: operation 1 with op_flag", 3, 1, 1, true, 118, 2, -1, 3,
     "ZTOP 2.000000\nARC  4.000000, 5.000000, -1.000000, 5.000000, 0.000000, 360.000000\n"},
    {"hole mode 3 without op_flag", 3, 1, 1, false, 118, 2, -1, 3,
     "ZTOP 2.000000\nPOINT  4.000000, 5.000000, -1.000000\n"},
    {"hole mode 3 with another operation", 3, 2, 1, true, 118, 2, -1, 3,
     "ZTOP 2.000000\nPOINT  4.000000, 5.000000, -1.000000\n"},
    {"hole mode 2 never draws outlines", 2, 2, 1, true, 118, 2, -1, 2,
     "ZTOP 2.000000\nZDEPTH -1.000000\nPOINT  4.000000, 5.000000\n"},
};

class PointLines : public WriterTest {
protected:
  Element& point(float top, double z, uint16_t layer) {
    Element& e = element(kind_point);
    set_layer_word(e, layer);
    set_end_point(e, {4, 5, z});
    set_top_or_depth(e, top);
    return e;
  }
};

TEST_F(PointLines, ToolHolesByClassAndDimension) {
  for (const PointCase& c : cases) {
    export_tool_table.clear();
    ExportToolRecord tool;
    tool.cam_layer = tool_layer;
    tool.operation = static_cast<int16_t>(c.operation);
    tool.cad_layer_number = 12;
    tool.tool_diameter = 10.0;
    tool.tip_angle = c.tip_angle * degrees;
    tool.tool_outline_flag = static_cast<int16_t>(c.outline_flag);
    export_tool_table.push_back(tool);
    jobplan_hole_mode = static_cast<int16_t>(c.hole_mode);
    Element& e = point(c.top, c.z, 0x8000 | tool_layer);
    set_flag(e, flag_op, c.op_flag);
    EXPECT_EQ(lines_of(e, c.dimension), "LAY  12\n" + c.expected) << "case: " << c.name;
  }
}

TEST_F(PointLines, PlainPoints) {
  jobplan_hole_mode = 1;
  EXPECT_EQ(lines_of(point(2, -1, profile_layer), 3), "LAY  PROFILE\nZTOP 2.000000\nPOINT  4.000000, 5.000000, -1.000000\n");
  EXPECT_EQ(lines_of(point(2, -1, profile_layer), 2),
            "LAY  PROFILE\nZTOP 2.000000\nZDEPTH -1.000000\nPOINT  4.000000, 5.000000\n");
  // A job-plan reference without its tool has no layer: nothing is written.
  EXPECT_EQ(lines_of(point(2, -1, 0x8000 | 9), 3), "");
}

} // namespace
} // namespace translator
