// Which trusses a load area covers, the stations along a truss and the strip
// each covered truss carries, and the load records made from the strips.
// Areas are axis-aligned polygons in millimetres; trusses lie along x, so
// the left side of a strip is +y. Cases worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

class LoadAreaStripTest : public ::testing::Test {
 protected:
  void SetUp() override { vInstallModel(); }

  CRTruss* Add(CGPoint a, CGPoint b, short nMain = 0) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = 1;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // An area over the polygon with one load case; vertex 0 flagged with the value.
  CRLoadArea* Area(const std::vector<CGPoint>& pnts, double dValue = 2.0) {
    auto* pArea = new CRLoadArea;
    pArea->vSetDoc(&m_doc);
    for (const CGPoint& p : pnts) pArea->m_aVertices.Add(p);
    for (size_t i = 0; i < pnts.size(); ++i) pArea->m_abVertexSet.Add(i == 0 ? 1 : 0);
    CRLoadInfo info("G", 1, static_cast<int>(pnts.size()));
    info.m_adValues[0] = dValue;
    pArea->m_aCases.push_back(info);
    static_cast<CObArray&>(m_doc.m_pData->m_LoadAreas1).Add(pArea);
    return pArea;
  }
  static std::vector<CGPoint> Rect(double x0, double y0, double x1, double y1) {
    return {CGPoint(x0, y0), CGPoint(x1, y0), CGPoint(x1, y1), CGPoint(x0, y1)};
  }

  CVogDoc m_doc;
};

std::vector<double> Xs(const CGPointArray& a) {
  std::vector<double> out;
  for (int i = 0; i < a.GetSize(); ++i) out.push_back(std::round(a[i].x * 1000) / 1000);
  return out;
}

}  // namespace

TEST(InsideStretches, ThroughConvexAndNotchedPolygonsWithEdges) {
  CGPointArray notch;  // a U open at the top: x 0..3000, the notch x 1000..2000 down to y 1000
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(3000, 0), CGPoint(3000, 2000), CGPoint(2000, 2000),
                           CGPoint(2000, 1000), CGPoint(1000, 1000), CGPoint(1000, 2000), CGPoint(0, 2000)})
    notch.Add(p);
  std::vector<CGLine> out;
  vGetInsideStretches(notch, CGPoint(-500, 1500), 0, true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].m_pntStart.x, 0, 1e-9);
  EXPECT_NEAR(out[0].m_pntEnd.x, 1000, 1e-9);
  EXPECT_NEAR(out[1].m_pntStart.x, 2000, 1e-9);
  EXPECT_NEAR(out[1].m_pntEnd.x, 3000, 1e-9);
  // Backwards along the same line the stretches come in the other order.
  vGetInsideStretches(notch, CGPoint(5000, 1500), 180, true, out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_NEAR(out[0].m_pntStart.x, 3000, 1e-9);
  // Along the notch's floor: inside only with the edge flag, and then all through.
  vGetInsideStretches(notch, CGPoint(-500, 1000.3), 0, true, out);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_NEAR(out[0].m_pntEnd.x, 3000, 1e-9);
  vGetInsideStretches(notch, CGPoint(-500, 1000), 0, false, out);
  EXPECT_EQ(out.size(), 2u);
  // A corner touched only.
  vGetInsideStretches(notch, CGPoint(3000, -500), 45, true, out);
  EXPECT_TRUE(out.empty());

  CGLine x;
  ASSERT_TRUE(bGetExtentAlong(notch, 90, x));
  EXPECT_NEAR(x.m_pntStart.y, 0, 1e-9);
  EXPECT_NEAR(x.m_pntEnd.y, 2000, 1e-9);
  EXPECT_FALSE(bGetExtentAlong(CGPointArray(), 0, x));
}

TEST_F(LoadAreaStripTest, CoveredAreTrussesWhoseLineRunsInsideOverTheirOwnLength) {
  CRLoadArea* pArea = Area(Rect(0, 0, 4000, 3000));
  struct Case {
    const char* name;
    CGPoint a, b;
    bool bCovered;
  } cases[] = {
      {"through the middle", CGPoint(500, 1000), CGPoint(3500, 1000), true},
      {"along an edge", CGPoint(500, 0), CGPoint(3500, 0), true},
      {"crossing the outline", CGPoint(-1000, 1000), CGPoint(500, 1000), true},
      {"inside for 0.9 only", CGPoint(-1000, 1000), CGPoint(0.9, 1000), false},
      {"the line inside beyond the ends", CGPoint(5000, 1000), CGPoint(6000, 1000), false},
      {"a corner touched", CGPoint(4000, -100), CGPoint(4100, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CRTruss* T = Add(c.a, c.b);
    const CGLine L = lnOuterLineOf(*T);
    ASSERT_NEAR(L.dDistToLine(c.a), 0, 30) << "the outer line runs along the truss";
    EXPECT_EQ(pArea->pCalcCoverage(*T) != nullptr, c.bCovered);
  }
  pArea->vUpdate();
  EXPECT_EQ(pArea->m_mapCoverage.size(), 3u);
}

TEST_F(LoadAreaStripTest, StationsEveryStepPlusTheStretchEndsAndTheSpanEnd) {
  // Along y = 1000 the area is inside from x 0 to 250 only; its vertices'
  // feet span x 0..1000.
  CRLoadArea* pArea = Area(
      {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 900), CGPoint(250, 900), CGPoint(250, 1100), CGPoint(0, 1100)});
  const CGLine outer(CGPoint(0, 1000), CGPoint(1000, 1000));
  const CGLine span = pArea->lnGetSpan(outer);
  EXPECT_NEAR(span.m_pntStart.x, 0, 1e-9);
  EXPECT_NEAR(span.m_pntEnd.x, 1000, 1e-9);
  CGPointArray st;
  pArea->vGetStations(span, outer, st);
  EXPECT_EQ(Xs(st), (std::vector<double>{0, 100, 200, 250, 300, 400, 500, 600, 700, 800, 900, 1000}));

  // A step of 0 (a bad value) still ends: one step over the whole span,
  // with the stretch's end inside it.
  pArea->m_dStep = 0;
  st.RemoveAll();
  pArea->vGetStations(span, outer, st);
  EXPECT_EQ(Xs(st), (std::vector<double>{0, 250, 1000}));
}

TEST_F(LoadAreaStripTest, StationsStayBoundedOnHugeSpansFromDamagedFiles) {
  // A damaged file can pair a tiny step with a huge area: the stations stay
  // bounded, still start at the span's start and end at its end.
  struct Case {
    double dLength, dStep;
  };
  for (const Case& c : {Case{1e9, 0.2}, Case{1e20, 1.0}, Case{1e300, 500.0}}) {
    CRLoadArea* pArea = Area(Rect(0, 0, c.dLength, 2000));
    pArea->m_dStep = c.dStep;
    const CGLine outer(CGPoint(0, 1000), CGPoint(c.dLength, 1000));
    const CGLine span(CGPoint(0, 1000), CGPoint(c.dLength, 1000));
    CGPointArray st;
    pArea->vGetStations(span, outer, st);
    ASSERT_GE(st.GetSize(), 2) << c.dLength;
    EXPECT_LE(st.GetSize(), 10003) << c.dLength;
    EXPECT_DOUBLE_EQ(st[0].x, 0) << c.dLength;
    EXPECT_DOUBLE_EQ(st[st.GetSize() - 1].x, c.dLength) << c.dLength;
  }
}

TEST_F(LoadAreaStripTest, ParallelTrussesShareTheAreaHalfWayAndCarryItsLoad) {
  // Two trusses 600 apart across an area 2000 deep: the lower one carries
  // y 0..1000 (its 700 plus 300 towards the other), the upper 1000..2000.
  CRLoadArea* pArea = Area(Rect(0, 0, 3000, 2000), 2.0);
  CRTruss* A = Add(CGPoint(0, 700), CGPoint(3000, 700));
  CRTruss* B = Add(CGPoint(0, 1300), CGPoint(3000, 1300));
  pArea->vUpdate();
  ASSERT_TRUE(pArea->bCovers(A));
  ASSERT_TRUE(pArea->bCovers(B));
  const double ya = lnOuterLineOf(*A).m_pntStart.y;
  const double yb = lnOuterLineOf(*B).m_pntStart.y;
  CGPointArray l;
  CGPointArray r;
  pArea->vGetStrip(*A, l, r);
  ASSERT_EQ(l.GetSize(), 31);
  for (int i = 0; i < l.GetSize(); ++i) {
    EXPECT_NEAR(l[i].y, (ya + yb) / 2, 1e-6) << i;
    EXPECT_NEAR(r[i].y, 0, 1e-6) << i;
  }
  l.RemoveAll();
  r.RemoveAll();
  pArea->vGetStrip(*B, l, r);
  EXPECT_NEAR(l[5].y, 2000, 1e-6);
  EXPECT_NEAR(r[5].y, (ya + yb) / 2, 1e-6);

  // Records: the uniform 2.0 over a strip (ya + yb) / 2 wide, one merged line load.
  std::vector<CRLoadAreaData> recs;
  pArea->vGetTrussLoads(3, *A, recs);
  ASSERT_EQ(recs.size(), 1u);
  const double q = 2.0 * (ya + yb) / 2 / 1000;
  EXPECT_NEAR(recs[0].dValue1, q, 1e-6);
  EXPECT_NEAR(recs[0].dValue2, q, 1e-6);
  EXPECT_NEAR(recs[0].dPos1, 0, 1e-6);
  EXPECT_NEAR(recs[0].dPos2, 3000, 1e-6);
  EXPECT_EQ(recs[0].nArea, 3);
  EXPECT_EQ(recs[0].nCase, 1);

  // Excluded, the truss carries nothing and its neighbour the whole depth.
  pArea->vExclude(A);
  recs.clear();
  pArea->vGetTrussLoads(0, *A, recs);
  EXPECT_TRUE(recs.empty());
  l.RemoveAll();
  r.RemoveAll();
  pArea->vGetStrip(*B, l, r);
  EXPECT_NEAR(r[5].y, 0, 1e-6);
}

TEST_F(LoadAreaStripTest, StripsBeyondTheTrussEndsBecomePointLoadsThere) {
  // The area runs 1000 past the truss's end: those stations' loads are
  // summed into one point load at the end.
  CRLoadArea* pArea = Area(Rect(0, 0, 3000, 1000), 2.0);
  CRTruss* A = Add(CGPoint(0, 500), CGPoint(2000, 500));
  pArea->vUpdate();
  std::vector<CRLoadAreaData> recs;
  pArea->vGetTrussLoads(0, *A, recs);
  ASSERT_EQ(recs.size(), 2u);
  EXPECT_FALSE(recs[0].bIsPointLoad());
  EXPECT_NEAR(recs[0].dPos2, 2000, 1e-6);
  EXPECT_TRUE(recs[1].bIsPointLoad());
  const double dLength = lnOuterLineOf(*A).dLength2D();
  EXPECT_NEAR(recs[1].dPos1, dLength, 1e-6);
  // Ten steps of 100 beyond the end, each 2.0 x 1.0 per metre over 0.1 m.
  EXPECT_NEAR(recs[1].dValue1, 2.0, 1e-6);
  EXPECT_NEAR(recs[1].dValue2, 2.0, 1e-6);
}

// An area on level 0 stands 300 above the lowest wall under the trusses it
// covers; one on level 2 at the highest wall plus a truss's second room size.
TEST_F(LoadAreaStripTest, FloorAndAtticLevelAreasStandOnTheWallsUnderTheirTrusses) {
  CRLoadArea* pArea = Area(Rect(0, 0, 4000, 3000));
  EXPECT_DOUBLE_EQ(pArea->dCalcHeight(2), 2500) << "nothing covered";
  Add(CGPoint(500, 1000), CGPoint(3500, 1000))->m_dRoomSize[1] = 2200;
  Add(CGPoint(500, 2000), CGPoint(3500, 2000))->m_dRoomSize[1] = 2500;
  pArea->vUpdate();
  ASSERT_EQ(pArea->m_mapCoverage.size(), 2u);
  EXPECT_DOUBLE_EQ(pArea->dCalcHeight(0), 300) << "no walls: the support level is 0";
  EXPECT_DOUBLE_EQ(pArea->dCalcHeight(2), 2500) << "the larger room size over no walls";
  CRWallType type("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  std::vector<std::unique_ptr<CRWall>> walls;
  for (const auto& [x, dTop] : {std::pair{1000.0, 2700.0}, std::pair{3000.0, 2400.0}}) {
    auto* w = new CRWall;
    walls.emplace_back(w);
    w->vSetWallType(&type);
    w->vSetEnd(0, CGPoint(x, -1000));
    w->vSetEnd(1, CGPoint(x, 4000));
    w->vSetRef(1);
    w->vSetDir(1);
    for (int e = 0; e < 2; ++e) {
      w->vSetHeight(e, 0, 0);
      w->vSetHeight(e, 1, dTop);
    }
    m_doc.pGetWallAr()->Add(w);
  }
  EXPECT_DOUBLE_EQ(pArea->dCalcHeight(0), 2700) << "the lowest bearing of each truss is 2400";
  EXPECT_DOUBLE_EQ(pArea->dCalcHeight(2), 4900) << "2400 under the truss with the room of 2500";
  m_doc.pGetWallAr()->RemoveAll();
}
