// The chord ends of circles and solid arcs on screens are exactly the points
// a sine and a cosine per 3.6 degrees from the start give, whether the
// context takes them from its table of a circle's directions or works them out.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/plane.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

struct CChordCase {
  const char* pszName;
  CGPoint centre;
  double dRadius;
  double dStartAngle;  // degrees; the end angle too for a full circle
  double dSweep;       // 360: a circle
  double dScale;
};

// The chord ends from first principles: the angles reached by steps of at
// most 3.6 degrees, each point on the circle by its own cosine and sine.
std::vector<CPoint> Expected(const CChordCase& c, const CGViewTransform& transform) {
  const CGPoint start(c.centre.x + c.dRadius * std::cos(dDegToRad(c.dStartAngle)),
                      c.centre.y + c.dRadius * std::sin(dDegToRad(c.dStartAngle)), 0.0);
  const double a1 = dGetDirection(c.centre, start);
  double a2 = c.dSweep >= 360.0 ? a1 : a1 + c.dSweep;
  if (c.dSweep < 360.0) {
    const CGPoint end(c.centre.x + c.dRadius * std::cos(dDegToRad(a2)),
                      c.centre.y + c.dRadius * std::sin(dDegToRad(a2)), 0.0);
    a2 = dGetDirection(c.centre, end);
  }
  while (a2 - a1 <= 0.0005) a2 += 360.0;
  const auto at = [&](double a) {
    return transform.vToDevice(
        CGPoint(c.centre.x + c.dRadius * std::cos(dDegToRad(a)), c.centre.y + c.dRadius * std::sin(dDegToRad(a)), 0.0));
  };
  std::vector<CPoint> points{at(a1)};
  for (double a = a1; a2 - a > 0.0005;) {
    a += std::min(3.6, a2 - a);
    points.push_back(at(a));
  }
  return points;
}

class CRDrawContextChordTest : public ::testing::TestWithParam<CChordCase> {};

TEST_P(CRDrawContextChordTest, ChordEndsAreTheCircleAtEachStep) {
  const CChordCase& c = GetParam();
  CGViewTransform transform;
  transform.dScale = c.dScale;
  bool bPainting = true;
  CRPntBuffer buffer;
  CRShowMode show;
  CRLayers layers;
  CRDrawView view;
  view.m_pTransform = &transform;
  view.m_pbPainting = &bPainting;
  view.m_pPntBuffer = &buffer;
  view.m_pShowMode = &show;
  view.m_pLayers = &layers;
  CRecordingDC dc(CDeviceInfo{4000, 4000, 96, 96, false});
  CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
  ctx.vSetClipRect(CGRect(-1e7, 1e7, 1e7, -1e7));
  if (c.dSweep >= 360.0 && c.dStartAngle == 0.0) {
    ctx.vDrawCircle(c.centre, c.dRadius, false);
  } else {
    const auto on = [&](double a) {
      return CGPoint(c.centre.x + c.dRadius * std::cos(dDegToRad(a)), c.centre.y + c.dRadius * std::sin(dDegToRad(a)),
                     0.0);
    };
    ctx.vDrawArc(c.centre, c.dRadius, on(c.dStartAngle), on(c.dStartAngle + (c.dSweep >= 360.0 ? 0.0 : c.dSweep)));
  }
  const auto polylines = dc.RecordsOf(CDCRecord::kPolyline);
  ASSERT_EQ(polylines.size(), 1u);
  EXPECT_EQ(polylines[0].m_points, Expected(c, transform));
}

INSTANTIATE_TEST_SUITE_P(Circles, CRDrawContextChordTest,
                         ::testing::Values(CChordCase{"UnitScale", CGPoint(500, 500, 0), 90, 0, 360, 1.0},
                                           CChordCase{"FineScale", CGPoint(12.345, -6.789, 0), 3.21, 0, 360, 333.3},
                                           CChordCase{"FarFromTheOrigin", CGPoint(123456.7, 98765.4, 0), 1234.5, 0, 360,
                                                      0.01},
                                           CChordCase{"QuarterFromZero", CGPoint(0, 0, 0), 10, 0, 90, 100.0},
                                           CChordCase{"ArcFromElsewhere", CGPoint(5, 5, 0), 7.5, 47.3, 200, 100.0},
                                           CChordCase{"CircleFromElsewhere", CGPoint(5, 5, 0), 7.5, 90, 360, 100.0}),
                         [](const ::testing::TestParamInfo<CChordCase>& info) { return info.param.pszName; });

}  // namespace
