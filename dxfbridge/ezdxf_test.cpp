// Against a second, independent DXF implementation (python3-ezdxf): a part drawing written by
// ezdxf goes through dxf2cam and cam2dxf, and ezdxf reads the result back with the same
// entities where they were. Skipped when ezdxf is not installed.
#include "dxfbridge/bridge_fixture_test.h"

namespace dxfbridge::testing {
namespace {

// Skipping in SetUp keeps the test bodies from running without ezdxf. The helper runs the drawing
// script with a command, write or dump, on a file of the test.
class Ezdxf : public BridgeTest {
protected:
  void SetUp() override {
    BridgeTest::SetUp();
    if (!ezdxf_installed()) GTEST_SKIP() << ezdxf_missing;
  }
  ProgramRun ezdxf(const std::string& command, const std::string& file) {
    return run_ezdxf_script("ezdxf_drawing.py", {command, path(file)});
  }
};

// Compares whole outputs, so a change in wording, in the order of entities or in the fourth
// decimal of a coordinate fails it.
TEST_F(Ezdxf, APartDrawnByEzdxfComesBackToIt) {
  ASSERT_EQ(ezdxf("write", "part.dxf").status, 0);
  ProgramRun r = run_program("dxf2cam", {path("part.dxf"), path("part.cam")});
  ASSERT_EQ(r.status, 0) << r.output;
  // Only one SPLINE is reported as traced, though the drawing has two: the one given by fit points
  // keeps its four points, as the dump below shows.
  EXPECT_EQ(r.output,
            "dxf2cam: drawing units: millimetres ($INSUNITS 4)\n"
            "dxf2cam: layer \"Defpoints\" is written as DEFPOINTS\n"
            "dxf2cam: layer \"Outer wall\" is written as OUTER_WALL\n"
            "dxf2cam: block \"Bolt hole\" is written as pattern BOLT_HOL\n"
            "dxf2cam: 1 SPLINE traced through points of the curve, within 0.001 drawing units of it\n"
            "dxf2cam: not carried: DIMENSION 1\n"
            "dxf2cam: not carried: HATCH 1\n"
            "dxf2cam: not carried: MTEXT 1\n"
            "dxf2cam: not carried: TEXT 2\n");
  r = run_program("cam2dxf", {path("part.cam"), path("back.dxf")});
  ASSERT_EQ(r.status, 0) << r.output;
  // ezdxf can repair a file while loading it, so a dump alone could look right for a damaged one.
  // 0 fixes shows that nothing had to be repaired.
  EXPECT_EQ(run_ezdxf_script("dxf_corpus.py", {"audit", path("back.dxf")}).output, "fixes 0 errors 0\n");
  r = ezdxf("dump", "back.dxf");
  ASSERT_EQ(r.status, 0) << r.output;
  // As drawn, but: the closed polyline with a bulge is a line, an arc and the rest of the
  // polyline; the spline by control points runs through points of the curve traced within the
  // tolerance, in pieces of the points a KALDEX record holds, with their tangents; the block
  // lost its base point to its entities; the grid is four inserts.
  EXPECT_EQ(r.output,
            "LINE OUTER_WALL (0.0000,0.0000,0.0000) (120.0000,0.0000,0.0000)\n"
            "POINT 0 (10.0000,20.0000,3.0000)\n"
            "CIRCLE 0 (30.0000,40.0000,0.0000) 4.2500\n"
            "ARC 0 (60.0000,40.0000,0.0000) 10.0000 (68.6603,45.0000,0.0000) (51.3397,45.0000,0.0000)\n"
            "ARC 0 (-5.0000,-2.1213,4.9497) 3.0000 (-8.0000,-2.1213,4.9497) (-5.0000,-4.2426,7.0711)\n"
            "ELLIPSE 0 (80.0000,20.0000,0.0000) (79.2578,25.8135,0.0000) (79.5766,14.0600,0.0000) 0.5000 6.0000\n"
            "ELLIPSE 0 (90.0000,60.0000,0.0000) (95.0000,65.0000,0.0000) (95.0000,65.0000,0.0000) 0.4000 7.0711\n"
            "LINE 0 (0.0000,80.0000,0.0000) (20.0000,80.0000,0.0000)\n"
            "ARC 0 (20.0000,85.0000,0.0000) 5.0000 (20.0000,80.0000,0.0000) (20.0000,90.0000,0.0000)\n"
            "LWPOLYLINE 0 open (20.0000,90.0000,0.0000)b0.0000 (0.0000,90.0000,0.0000)b0.0000 "
            "(0.0000,80.0000,0.0000)b0.0000\n"
            "POLYLINE 0 open (0.0000,0.0000,0.0000) (10.0000,10.0000,5.0000) (20.0000,0.0000,10.0000)\n"
            "SPLINE 0 fit (100.0000,0.0000,0.0000) (105.0000,5.0000,0.0000) (110.0000,2.0000,0.0000) "
            "(115.0000,8.0000,0.0000)\n"
            "SPLINE 0 fit 80 (0.0000,100.0000,0.0000) .. (13.7961,119.2027,0.0000) t1 (0.3162,0.9487,0.0000) "
            "t2 (0.8500,0.5267,0.0000)\n"
            "SPLINE 0 fit 80 (13.7961,119.2027,0.0000) .. (31.9669,121.2640,0.0000) t1 (0.8500,0.5267,0.0000) "
            "t2 (0.9404,-0.3400,0.0000)\n"
            "SPLINE 0 fit 80 (31.9669,121.2640,0.0000) .. (47.4593,106.1839,0.0000) t1 (0.9404,-0.3400,0.0000) "
            "t2 (0.4465,-0.8948,0.0000)\n"
            "SPLINE 0 fit 20 (47.4593,106.1839,0.0000) .. (50.0000,100.0000,0.0000) t1 (0.4465,-0.8948,0.0000) "
            "t2 (0.3162,-0.9487,0.0000)\n"
            "INSERT 0 BOLT_HOL (30.0000,60.0000,0.0000) 45.0000 2.0000 2.0000 1.0000 [CIRCLE(0.0000,0.0000,0.0000)]\n"
            "INSERT 0 BOLT_HOL (100.0000,100.0000,0.0000) 0.0000 1.0000 1.0000 1.0000 [CIRCLE(0.0000,0.0000,0.0000)]\n"
            "INSERT 0 BOLT_HOL (120.0000,100.0000,0.0000) 0.0000 1.0000 1.0000 1.0000 [CIRCLE(0.0000,0.0000,0.0000)]\n"
            "INSERT 0 BOLT_HOL (100.0000,110.0000,0.0000) 0.0000 1.0000 1.0000 1.0000 [CIRCLE(0.0000,0.0000,0.0000)]\n"
            "INSERT 0 BOLT_HOL (120.0000,110.0000,0.0000) 0.0000 1.0000 1.0000 1.0000 "
            "[CIRCLE(0.0000,0.0000,0.0000)]\n");
}

// Sends the same drawing through R12 and checks the sequence of entity types instead of the full
// dump, plus one arc in detail.
TEST_F(Ezdxf, EzdxfReadsR12WithPolylinesForEllipsesAndSplines) {
  ASSERT_EQ(ezdxf("write", "part.dxf").status, 0);
  ASSERT_EQ(run_program("dxf2cam", {path("part.dxf"), path("part.cam")}).status, 0);
  const ProgramRun r = run_program("cam2dxf", {"--dxf-version", "R12", path("part.cam"), path("back.dxf")});
  ASSERT_EQ(r.status, 0) << r.output;
  // The 5 are the spline of fit points and the four pieces of the traced one: each piece is a
  // SPLINE of its own by the time cam2dxf writes it.
  EXPECT_EQ(r.output,
            "cam2dxf: 2 ELLIPSE written as 3-D POLYLINE (DXF R12 has no ELLIPSE)\n"
            "cam2dxf: 5 SPLINE written as 3-D POLYLINE (DXF R12 has no SPLINE)\n");
  EXPECT_EQ(run_ezdxf_script("dxf_corpus.py", {"audit", path("back.dxf")}).output, "fixes 0 errors 0\n");
  const ProgramRun dump = ezdxf("dump", "back.dxf");
  ASSERT_EQ(dump.status, 0) << dump.output;
  std::string types;
  std::istringstream lines(dump.output);
  // Keeps the text before the first blank, so "ARC 0 (60.0000,..." adds "ARC " to the list.
  for (std::string line; std::getline(lines, line);) types += line.substr(0, line.find(' ')) + " ";
  // The order is that of the dump in the test above. Of the nine polylines two stand for the
  // ellipses; after the second LINE and its ARC come the rest of the bulged polyline, the 3-D one
  // and five for the splines.
  EXPECT_EQ(types,
            "LINE POINT CIRCLE ARC ARC POLYLINE POLYLINE LINE ARC POLYLINE POLYLINE POLYLINE POLYLINE "
            "POLYLINE POLYLINE POLYLINE INSERT INSERT INSERT INSERT INSERT ");
  // This arc lies in a tilted plane, so its centre comes out right only if the extrusion was
  // written and read back with it.
  EXPECT_NE(dump.output.find("ARC 0 (-5.0000,-2.1213,4.9497) 3.0000"), std::string::npos) << dump.output;
}

} // namespace
} // namespace dxfbridge::testing
