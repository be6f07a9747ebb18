// What a roof plane answers over its surfaces: the points where a segment
// hits the surfaces' lines (lifted onto each surface) and the surface line
// that two segments both cross. Worked on the 10 x 8 m gable with 45 degree
// faces from eaves at height 0 (ridge along y 4000 at 4000).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "roof_fixtures.h"

namespace plane_forwarders_test {

class PlaneForwarders : public ::testing::Test {
 protected:
  PlaneForwarders() {
    rooftest::BuildRoof(m_doc, rooftest::Roof::kGable);
    m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
    m_pPlane = m_doc.pGetRoofPlaneAr()->pGetAt(0);
  }
  CVogDoc m_doc;
  CRRoofPlane* m_pPlane = nullptr;
};

TEST_F(PlaneForwarders, EachSurfaceHitGivesItsPointOnTheSurface) {
  struct Case {
    const char* what;
    CGPoint a, b;
    std::vector<CGPoint> hits;
  };
  const Case cases[] = {
      {"across the south eaves", {3000, -1000}, {3000, 2000}, {{3000, 0, 0}}},
      {"across the ridge: both faces", {3000, 3000}, {3000, 5000}, {{3000, 4000, 4000}, {3000, 4000, 4000}}},
      {"inside the south face", {3000, 1000}, {3000, 2000}, {}},
      {"beside the roof", {-3000, -1000}, {-3000, 9000}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPointArray out;
    m_pPlane->vCrossingPnts(c.a, c.b, out);
    ASSERT_EQ(out.GetSize(), static_cast<int>(c.hits.size()));
    for (int i = 0; i < out.GetSize(); ++i) {
      EXPECT_NEAR(out[i].x, c.hits[static_cast<size_t>(i)].x, 1e-3);
      EXPECT_NEAR(out[i].y, c.hits[static_cast<size_t>(i)].y, 1e-3);
      EXPECT_NEAR(out[i].z, c.hits[static_cast<size_t>(i)].z, 1e-3);
    }
  }
}

TEST_F(PlaneForwarders, TheLineTwoSegmentsBothCross) {
  CRRoofSurfaceLine* eaves =
      m_pPlane->pFindSurfaceLine(CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(7000, -500), CGPoint(7000, 500));
  ASSERT_NE(eaves, nullptr);
  EXPECT_EQ(eaves->pGetSurface(), m_pPlane->pGetSurface(0));
  EXPECT_NEAR(eaves->m_Pnt1.y, 0, 1e-6);
  EXPECT_NEAR(eaves->m_Pnt2.y, 0, 1e-6);
  // One segment over the eaves, the other over the ridge: no line is crossed by both.
  EXPECT_EQ(
      m_pPlane->pFindSurfaceLine(CGPoint(2000, -500), CGPoint(2000, 500), CGPoint(7000, 3500), CGPoint(7000, 4500)),
      nullptr);
}

// The south face is surface 0, its eaves the line from (0, 0) to (10000, 0);
// the ridge line of the south face lies at y 4000.
TEST_F(PlaneForwarders, TheLineATrussEndStandsOn) {
  struct Case {
    const char* what;
    CGPoint at;
    double dDirection;
    int nLine;  // index of the expected line's surface (0 south, 1 north), -1 none
    double dLineY;
    int nCode;
  };
  const Case cases[] = {
      {"across the eaves, northwards", {3000, 0}, 90, 0, 0, 4},
      {"across the eaves, southwards: the same line", {3000, 0}, 270, 0, 0, 4},
      {"the direction a whole turn round", {3000, 0}, 450, 0, 0, 4},
      {"along the eaves: no line", {3000, 0}, 0, -1, 0, -1},
      {"at the ridge: the south face answers first", {5000, 4000}, 90, 0, 4000, 4},
      {"off the roof", {3000, -2000}, 90, -1, 0, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    int nCode = 99;
    CRRoofSurfaceLine* pLine = m_pPlane->pFindTruss(c.at, c.dDirection, nCode);
    EXPECT_EQ(nCode, c.nCode);
    if (c.nLine < 0) {
      EXPECT_EQ(pLine, nullptr);
      continue;
    }
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->pGetSurface(), m_pPlane->pGetSurface(c.nLine));
    EXPECT_NEAR(pLine->m_Pnt1.y, c.dLineY, 1e-3);
    EXPECT_NEAR(pLine->m_Pnt2.y, c.dLineY, 1e-3);
  }
  // A truss end at the eaves corner stands on the eaves (it starts or ends
  // there); the gable side runs along the truss and does not count.
  int nCode = -1;
  CRRoofSurfaceLine* pCorner = m_pPlane->pFindTruss(CGPoint(0, 0), 90, nCode);
  ASSERT_NE(pCorner, nullptr);
  EXPECT_TRUE(nCode == 1 || nCode == 2);
  EXPECT_NEAR(pCorner->m_Pnt1.y, 0, 1e-3);
  EXPECT_NEAR(pCorner->m_Pnt2.y, 0, 1e-3);
}

TEST_F(PlaneForwarders, EverySurfaceAddsWhereARayLeavesOrEntersIt) {
  struct Case {
    const char* what;
    CGPoint from;
    double dAngle;
    std::vector<CGPoint> hits;  // surface by surface, outline order within one
  };
  const Case cases[] = {
      {"north across both faces", {3000, -1000}, 90, {{3000, 0}, {3000, 4000}, {3000, 4000}, {3000, 8000}}},
      {"south from inside the south face", {3000, 1000}, 270, {{3000, 0}}},
      {"east through the south face", {-1000, 2000}, 0, {{10000, 2000}, {0, 2000}}},
      {"away from the roof", {3000, -1000}, 270, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CGPointArray out;
    m_pPlane->vApplyToSurfaces(c.from, c.dAngle, out);
    std::vector<CGPoint> got;
    for (int i = 0; i < out.GetSize(); ++i) got.push_back(out[i]);
    ASSERT_EQ(got.size(), c.hits.size());
    // Within one surface the crossings come in outline order: compare as sets.
    auto byPlace = [](const CGPoint& a, const CGPoint& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; };
    std::vector<CGPoint> want = c.hits;
    std::sort(got.begin(), got.end(), byPlace);
    std::sort(want.begin(), want.end(), byPlace);
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3);
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3);
      EXPECT_EQ(got[i].z, 0.0);
    }
  }
}

// The south face (surface 0) rises from the eaves at y 0 to 4000 at y 4000;
// segments at height 0 run under it.
TEST_F(PlaneForwarders, TheOtherFacesOfTheSameTypeHideWhatTheyCover) {
  CRRoofSurface* south = m_pPlane->pGetSurface(0);
  CRRoofSurface* north = m_pPlane->pGetSurface(1);
  using Seg = std::pair<CGPoint, CGPoint>;
  struct Case {
    const char* what;
    const CRRoofSurface* asking;
    short nSouthType;
    Seg segment;
    std::vector<Seg> kept, hidden;
  };
  const Seg under{{3000, 1000, 0}, {3000, 3000, 0}};
  const Seg intoEaves{{3000, -1000, 0}, {3000, 1000, 0}};
  const Case cases[] = {
      {"asked for the north face: the south face hides it", north, 0, under, {}, {under}},
      {"asked for the south face: the north face covers nothing of it", south, 0, under, {under}, {}},
      {"split where it passes under the eaves",
       north,
       0,
       intoEaves,
       {{{3000, -1000, 0}, {3000, 0, 0}}},
       {{{3000, 0, 0}, {3000, 1000, 0}}}},
      {"a face of the other surface type hides nothing", north, 1, under, {under}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    south->m_nSurfaceType = c.nSouthType;
    CRSurfaceSegments segments{c.segment};
    CRSurfaceSegments hidden;
    m_pPlane->vShareWithSameType(*c.asking, segments, hidden);
    const auto same = [](const CRSurfaceSegments& got, const std::vector<Seg>& want) {
      if (got.size() != want.size()) return false;
      for (size_t i = 0; i < got.size(); ++i)
        if (got[i].first.dDist2D(want[i].first) > 1e-3 || got[i].second.dDist2D(want[i].second) > 1e-3) return false;
      return true;
    };
    EXPECT_TRUE(same(segments, c.kept)) << segments.size();
    EXPECT_TRUE(same(hidden, c.hidden)) << hidden.size();
  }
  south->m_nSurfaceType = 0;
}

// Each face of the gable is 10 m by 4 m in plan, at 45 degrees: 40 / cos 45 =
// 56.569 m2 of roof each.
TEST_F(PlaneForwarders, TheQuotationCountsTheFacesOfATypeAndTheirArea) {
  CRRoofSurface* south = m_pPlane->pGetSurface(0);
  const double dFace = 40.0 / std::cos(45.0 * 3.14159265359 / 180.0);
  struct Case {
    const char* what;
    short nSouthType;
    bool bSouthApart;
    short nAsked;
    int nCount;
    double dArea;
  };
  const Case cases[] = {
      {"both faces of type 0", 0, false, 0, 2, 2 * dFace},
      {"none of type 1", 0, false, 1, 0, 0},
      {"the south face of type 1: asked for 0", 1, false, 0, 1, dFace},
      {"the south face of type 1: asked for 1", 1, false, 1, 1, dFace},
      {"the south face cut separately neither counts nor adds", 0, true, 0, 1, dFace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    south->m_nSurfaceType = c.nSouthType;
    south->vSetCutSeparately(c.bSouthApart);
    // The counter and the sum run on from what they held.
    int nCount = 3;
    double dArea = 1.0;
    m_pPlane->vNumberSurfaces(nCount, dArea, c.nAsked);
    EXPECT_EQ(nCount, 3 + c.nCount);
    EXPECT_NEAR(dArea, 1.0 + c.dArea, 1e-3);
  }
  south->m_nSurfaceType = 0;
  south->vSetCutSeparately(false);
}

}  // namespace plane_forwarders_test
