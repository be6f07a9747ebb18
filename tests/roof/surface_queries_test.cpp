// What a roof surface answers about its outline along a direction, its lines
// in pairs, the top corner under a segment and its profile along a section
// line, each worked out by hand on the gable and hip fixture roofs: 10 x 8 m,
// faces at 45 degrees from eaves at height 0, so a point's height is its plan
// distance from the eaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "roof_fixtures.h"

namespace {

using rooftest::Roof;

// The cut outlines carry the rounding of the cutting's angles.
constexpr double kTol = 1e-3;

struct CRoof {
  explicit CRoof(Roof r) {
    rooftest::BuildRoof(doc, r);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRRoofSurface* Surface(int i) { return doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(i); }
  CVogDoc doc;
};

// The south face of the gable: (0, 0), (10000, 0), (10000, 4000), (0, 4000).
TEST(SurfaceExtentAlong, TheFarthestCornerProjectedOntoTheLineWhenTheLineMeetsTheFaceAhead) {
  CRoof roof(Roof::kGable);
  const CRRoofSurface* s = roof.Surface(0);
  struct Case {
    const char* pszWhat;
    CGPoint p;
    double dDirection;
    bool bAppends;
    CGPoint want;
  };
  const Case cases[] = {
      {"up the slope from below the eaves", {3000, -1000}, 90, true, {3000, 4000}},
      {"down the slope from beyond the ridge", {3000, 5000}, 270, true, {3000, 0}},
      {"from inside towards the east verge", {3000, 2000}, 0, true, {10000, 2000}},
      {"from inside towards the west verge", {3000, 2000}, 180, true, {0, 2000}},
      {"away from the face: every side it meets lies behind", {3000, 5000}, 90, false, {}},
      {"beside the face: no side is met", {20000, 2000}, 90, false, {}},
  };
  for (const Case& c : cases) {
    CGPointArray out;
    out.Add(CGPoint(-1, -1));  // what the list held stays in front
    s->vFarthestAlong(c.p, c.dDirection, out);
    ASSERT_EQ(out.GetSize(), c.bAppends ? 2 : 1) << c.pszWhat;
    EXPECT_TRUE(out[0].bSame2D(CGPoint(-1, -1))) << c.pszWhat;
    if (c.bAppends) {
      EXPECT_NEAR(out[1].x, c.want.x, kTol) << c.pszWhat;
      EXPECT_NEAR(out[1].y, c.want.y, kTol) << c.pszWhat;
    }
  }
}

TEST(SurfaceLinePairs, BothPointsOfEveryLineUnlessTheBaseIsUnsetOrTheChainOpen) {
  CRoof roof(Roof::kGable);
  CRRoofSurface* s = roof.Surface(0);
  CGPointArray pairs;
  s->vGetLinePairs(pairs);
  ASSERT_EQ(pairs.GetSize(), 2 * s->nGetLineCount());
  ASSERT_EQ(s->nGetLineCount(), 4);
  for (int i = 0; i < s->nGetLineCount(); ++i) {
    EXPECT_TRUE(pairs[2 * i].bSame2D(s->pGetLine(i)->m_Pnt1)) << "line " << i;
    EXPECT_TRUE(pairs[2 * i + 1].bSame2D(s->pGetLine(i)->m_Pnt2)) << "line " << i;
  }

  const short nBase = s->m_nBase1;
  s->m_nBase1 = -1;
  pairs.RemoveAll();
  s->vGetLinePairs(pairs);
  EXPECT_EQ(pairs.GetSize(), 0) << "an unset base start";
  s->m_nBase1 = nBase;

  // A plane of two limit lines is no closed chain.
  auto* pOpen = new CRRoofPlane;
  pOpen->nAddSegment(CGPoint(0, 20000), CGPoint(5000, 20000), nullptr);
  pOpen->nAddSegment(CGPoint(5000, 20000), CGPoint(5000, 25000), nullptr);
  pOpen->vAdd(&roof.doc);
  ASSERT_FALSE(pOpen->bIsClosed());
  CRRoofSurface t(pOpen, &roof.doc);
  t.m_nBase1 = 1;
  auto* pLine = new CRRoofSurfaceLine(&t);
  pLine->vSetPnts(CGPoint(0, 20000), CGPoint(5000, 20000));
  t.m_aLines.Add(pLine);
  pairs.RemoveAll();
  t.vGetLinePairs(pairs);
  EXPECT_EQ(pairs.GetSize(), 0) << "an open chain";
}

TEST(SurfaceTopCorner, ASegmentAcrossTheHighestLineAndTheNextGivesTheTopVertex) {
  struct Case {
    const char* pszWhat;
    Roof roof;
    int nSurface;
    CGPoint a, b;
    bool bCrosses;
    CGPoint top;
  };
  // Gable south face: lines eaves, east verge (its end the highest, first of
  // two at 4000), ridge, west verge. Hip east face: the triangle (10000, 0),
  // (10000, 8000), apex (6000, 4000); its middle line ends at the apex.
  const Case cases[] = {
      {"gable: across the east verge and the ridge",
       Roof::kGable,
       0,
       {9500, 4500},
       {10500, 3000},
       true,
       {10000, 4000, 4000}},
      {"gable: up the face, over the eaves and the ridge", Roof::kGable, 0, {5000, -1000}, {5000, 5000}, false, {}},
      {"gable: across the east verge only", Roof::kGable, 0, {9500, 1000}, {10500, 1000}, false, {}},
      {"hip: across both hips near the apex", Roof::kHip, 1, {7000, 2500}, {7000, 5500}, true, {6000, 4000, 4000}},
      {"hip: across one hip", Roof::kHip, 1, {7000, 4500}, {7000, 5500}, false, {}},
  };
  for (const Case& c : cases) {
    CRoof roof(c.roof);
    const CRRoofSurface* s = roof.Surface(c.nSurface);
    CGPoint top(-1, -1, -1);
    EXPECT_EQ(s->bTopCrossing(c.a, c.b, top), c.bCrosses) << c.pszWhat;
    EXPECT_EQ(s->bCrossesTop(c.a, c.b), c.bCrosses) << c.pszWhat;
    if (!c.bCrosses) continue;
    EXPECT_NEAR(top.x, c.top.x, kTol) << c.pszWhat;
    EXPECT_NEAR(top.y, c.top.y, kTol) << c.pszWhat;
    EXPECT_NEAR(top.z, c.top.z, kTol) << c.pszWhat;
  }
  // Fewer than three lines: no top corner at all.
  CRRoofSurface bare;
  CGPoint top;
  EXPECT_FALSE(bare.bTopCrossing(CGPoint(0, 0), CGPoint(1000, 1000), top));
}

// Records what the surface hands to a section.
class CSectionRecorder final : public CRSectionSegments {
 public:
  explicit CSectionRecorder(const CGLine& line) : m_line(line) {}
  CGLine lnGetSectionLine() const override { return m_line; }
  void vDrawSegment(const CGPoint& a, const CGPoint& b) override { segments.emplace_back(a, b); }
  CGLine m_line;
  std::vector<CGLine> segments;
};

TEST(SurfaceSectionProfile, EachPieceOverTheFaceInTheSectionsFrame) {
  CRoof roof(Roof::kGable);
  // Northwards across the whole gable, starting 1000 south of the eaves.
  CSectionRecorder section(CGLine(CGPoint(3000, -1000), CGPoint(3000, 9000)));
  roof.Surface(0)->vAddToSection(section);
  roof.Surface(1)->vAddToSection(section);
  ASSERT_EQ(section.segments.size(), 2u);
  // x from the section's start, y the height: up the south face, down the north one.
  const double want[2][4] = {{1000, 0, 5000, 4000}, {5000, 4000, 9000, 0}};
  for (int i = 0; i < 2; ++i) {
    const CGLine& l = section.segments[static_cast<size_t>(i)];
    const double lo = std::min(l.m_pntStart.x, l.m_pntEnd.x);
    const CGPoint& first = l.m_pntStart.x == lo ? l.m_pntStart : l.m_pntEnd;
    const CGPoint& second = l.m_pntStart.x == lo ? l.m_pntEnd : l.m_pntStart;
    EXPECT_NEAR(first.x, want[i][0], kTol) << "face " << i;
    EXPECT_NEAR(first.y, want[i][1], kTol) << "face " << i;
    EXPECT_NEAR(second.x, want[i][2], kTol) << "face " << i;
    EXPECT_NEAR(second.y, want[i][3], kTol) << "face " << i;
  }
  // A section beside the roof gets nothing.
  CSectionRecorder beside(CGLine(CGPoint(20000, -1000), CGPoint(20000, 9000)));
  roof.Surface(0)->vAddToSection(beside);
  EXPECT_TRUE(beside.segments.empty());
}

}  // namespace
