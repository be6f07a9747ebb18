// Roof-line sums, folds, areas and the tiling check of the cut fixture roofs,
// each expected value worked out from the roof's dimensions; triangulation;
// overhang and the eaves edits.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "annotation/line.h"
#include "document/doc_shell.h"
#include "geometry/polygon.h"
#include "platform/service.h"
#include "roof/roof_measure.h"
#include "roof/surface_cut.h"
#include "roof/tri_mesh.h"
#include "roof_fixtures.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

using rooftest::Roof;

const double kR2 = std::sqrt(2.0);
const double kR3 = std::sqrt(3.0);

struct LineCase {
  const char* pszName;
  Roof roof;
  double dRidge, dValley, dHip, dEaves, dSloped, dVerge;
  double dConvex, dConcave;
  int nConvex, nConcave;
  double dPlanArea;  // square metres
  double dTrueArea;  // 0: every face at 45 degrees, so √2 times the plan area
};

// All faces rise at 45 degrees from eaves at height 0: a hip or valley whose
// plan length is c·√2 rises by c and is c·√3 long; a gable's sloped edge over
// a plan run c is c·√2 long.
const LineCase kLineCases[] = {
    // 10 x 8: eaves at y = 0 (level), top side at y = 8000 (level, 8 m up), two sloped sides of 8 m run.
    {"single plane", Roof::kSingle, 0, 0, 0, 20000, 2 * 8000 * kR2, 0, 0, 0, 0, 0, 80, 0},
    // Ridge 10 m at 4 m height; four sloped gable edges of 4 m run.
    {"gable", Roof::kGable, 10000, 0, 0, 20000, 4 * 4000 * kR2, 0, 0, 0, 0, 0, 80, 0},
    // Ridge 10 - 2·4 = 2 m; four hips over 4 m runs.
    {"hip", Roof::kHip, 2000, 0, 4 * 4000 * kR3, 36000, 0, 0, 4 * 4000 * kR3, 0, 4, 0, 80, 0},
    // Two 6 m wings: ridges of 6 m each, five hips and one valley over 3 m runs; eaves 12+6+6+6+6+12.
    {"L", Roof::kL, 12000, 3000 * kR3, 5 * 3000 * kR3, 48000, 0, 0, 5 * 3000 * kR3, 3000 * kR3, 5, 1, 108, 0},
    // The 45-degree face runs 3 m up to the flat top's edge at y = 3000 (level: a ridge of 10 m);
    // its two sides are sloped, 3 m of run each; the flat top's other three sides are level eaves.
    {"flat top", Roof::kFlatTop, 10000, 0, 0, 10000 + 10000 + 2 * 5000, 2 * 3000 * kR2, 0, 0, 0, 0, 0, 80,
     30 * kR2 + 50},
};

class RoofLines : public ::testing::TestWithParam<LineCase> {};

TEST_P(RoofLines, SumsFoldsAndAreas) {
  const LineCase& c = GetParam();
  CVogDoc doc;
  rooftest::BuildRoof(doc, c.roof);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();

  double dRidge = -1, dValley = -1, dHip = -1;
  vGetCommonLineLengths(doc, dRidge, dValley, dHip);
  EXPECT_NEAR(dRidge, c.dRidge, 1.0);
  EXPECT_NEAR(dValley, c.dValley, 1.0);
  EXPECT_NEAR(dHip, c.dHip, 1.0);
  double dEaves = -1, dSloped = -1, dVerge = -1;
  vGetEdgeLineLengths(doc, dEaves, dSloped, dVerge);
  EXPECT_NEAR(dEaves, c.dEaves, 1.0);
  EXPECT_NEAR(dSloped, c.dSloped, 1.0);
  EXPECT_NEAR(dVerge, c.dVerge, 1.0);
  double dConvex = -1, dConcave = -1;
  vGetFoldLengths(doc, dConvex, dConcave);
  EXPECT_NEAR(dConvex, c.dConvex, 1.0);
  EXPECT_NEAR(dConcave, c.dConcave, 1.0);
  int nConcave = -1, nConvex = -1;
  vCountFolds(doc, nConcave, nConvex);
  EXPECT_EQ(nConvex, c.nConvex);
  EXPECT_EQ(nConcave, c.nConcave);

  double dPlan = 0.0, dTrue = 0.0, dVisible = 0.0;
  CObArray all;
  for (CObject* o : *doc.pGetRoofPlaneAr()) all.Append(static_cast<CRRoofPlane*>(o)->m_aSurfaces);
  for (CObject* o : all) {
    const auto* s = static_cast<CRRoofSurface*>(o);
    dPlan += dPolygonArea(s->rGetPolygon());
    s->vAddArea(dTrue);
    dVisible += s->dGetVisibleArea(all);
  }
  EXPECT_NEAR(dPlan, c.dPlanArea, 0.001);
  EXPECT_NEAR(dTrue, c.dTrueArea > 0 ? c.dTrueArea : c.dPlanArea * kR2, 0.01);
  // Nothing lies over anything else: every face is wholly visible.
  EXPECT_NEAR(dVisible, dTrue, 0.01);
  EXPECT_TRUE(bSurfacesTile(*doc.pGetRoofPlaneAr()));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, RoofLines, ::testing::ValuesIn(kLineCases),
                         [](const auto& info) { return "Roof" + std::to_string(info.index); });

// Surfaces of type 1, surfaces cut separately and open planes are left out of every sum.
TEST(RoofLineSums, LeftOutSurfaces) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kSeparate);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  double r = 0, v = 0, h = 0;
  vGetCommonLineLengths(doc, r, v, h);
  // Only the hip counts: the separately cut gable's 6 m ridge is not in the sum.
  EXPECT_NEAR(r, 2000, 1.0);
  EXPECT_NEAR(h, 4 * 4000 * kR3, 1.0);
  CRRoofPlane* pHip = doc.pGetRoofPlaneAr()->pGetAt(0);
  for (int i = 0; i < pHip->nGetSurfaceCount(); ++i) pHip->pGetSurface(i)->m_nSurfaceType = 1;
  vGetCommonLineLengths(doc, r, v, h);
  EXPECT_EQ(r + v + h, 0.0);
  double dConvex = 0, dConcave = 0;
  vGetFoldLengths(doc, dConvex, dConcave);
  EXPECT_EQ(dConvex + dConcave, 0.0);
}

// The debug quote's flag: the measured lines drawn in their colours, a
// second line over one already drawn thicker; flag 0 draws nothing.
TEST(RoofLineSums, TheDebugFlagDrawsTheMeasuredLines) {
  static int s_nFlag = 0;
  struct CShell : CRNoDocShell {
    int nGetTestFlag(int nFlag) override { return nFlag == 59 ? s_nFlag : 0; }
  } shell;
  const TRServiceScope<CRDocShellServices> shellScope(&shell);
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kGable);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  // The drawn lines: colour and thickness of each.
  const auto drawn = [&] {
    std::vector<std::pair<COLORREF, short>> out;
    for (POSITION pos = doc.m_DrawObjs2.GetHeadPosition(); pos; pos = pos->pNext)
      if (const auto* l = dynamic_cast<const CRLine*>(doc.m_DrawObjs2.GetAt(pos))) {
        EXPECT_TRUE(l->m_PrintColor.bGetOwnColor());
        out.emplace_back(l->m_PrintColor.nGetColor(), l->m_nThickness);
      }
    return out;
  };
  double a = 0, b = 0, c = 0;
  vGetCommonLineLengths(doc, a, b, c);
  vGetEdgeLineLengths(doc, a, b, c);
  EXPECT_TRUE(drawn().empty()) << "flag 0";
  s_nFlag = 1;
  vGetCommonLineLengths(doc, a, b, c);
  vGetEdgeLineLengths(doc, a, b, c);
  using Lines = std::vector<std::pair<COLORREF, short>>;
  EXPECT_EQ(drawn(), (Lines{{0x0000FF, 1}})) << "the ridge in red";
  s_nFlag = 3;
  vGetCommonLineLengths(doc, a, b, c);
  vGetEdgeLineLengths(doc, a, b, c);
  // The ridge again, drawn thick; the two eaves in red and the four sloped
  // gable edges (no walls under them) in green.
  const Lines all = drawn();
  ASSERT_EQ(all.size(), 8u);
  EXPECT_EQ(all[1], (std::pair<COLORREF, short>{0x0000FF, 5}));
  int nRed = 0, nGreen = 0;
  for (size_t i = 2; i < all.size(); ++i) {
    nRed += all[i].first == 0x0000FF;
    nGreen += all[i].first == 0x00FF00;
  }
  EXPECT_EQ(nRed, 2);
  EXPECT_EQ(nGreen, 4);
}

// A sloped edge over a wall is a verge, not a sloped edge.
TEST(RoofLineSums, GableEdgesOverWallsAreVerges) {
  CVogDoc doc;
  auto* pType = new CRWallType("W", 300.0, 45.0, 0.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  rooftest::BuildRoof(doc, Roof::kGable);
  // Gable walls under x = 0 and x = 10000, their outer faces on the roof's edge.
  for (const auto& e :
       {std::pair(CGPoint(0, 8000), CGPoint(0, 0)), std::pair(CGPoint(10000, 0), CGPoint(10000, 8000))}) {
    auto* w = new CRWall;
    w->vSetWallType(pType);
    w->vSetEnd(0, e.first);
    w->vSetEnd(1, e.second);
    w->nRef = 1;
    w->nDir = 1;
    doc.pGetWallAr()->Add(w);
  }
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  double dEaves = 0, dSloped = 0, dVerge = 0;
  vGetEdgeLineLengths(doc, dEaves, dSloped, dVerge);
  EXPECT_NEAR(dVerge, 4 * 4000 * kR2, 1.0);
  EXPECT_NEAR(dSloped, 0.0, 1.0);
}

// A surface left uncut overlaps its neighbours: the tiling check fails.
TEST(SurfaceTiling, UncutSurfaceFails) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  CObArray all;
  CRRoofPlane* p = doc.pGetRoofPlaneAr()->pGetAt(0);
  all.Append(p->m_aSurfaces);
  CRCutDebug debug;
  debug.nLevel = 7;
  vCutSurfaces(all, debug);
  EXPECT_FALSE(bSurfacesTile(*doc.pGetRoofPlaneAr()));
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_TRUE(bSurfacesTile(*doc.pGetRoofPlaneAr()));
}

TEST(SurfaceTiling, AreaAndDisjointOutlines) {
  CGPointArray sq;
  for (const CGPoint& q : {CGPoint(0, 0), CGPoint(10000, 0), CGPoint(10000, 10000), CGPoint(0, 10000)}) sq.Add(q);
  EXPECT_NEAR(dPolygonArea(sq), 100.0, 1e-9);
  sq.vReverse();
  EXPECT_NEAR(dPolygonArea(sq), 100.0, 1e-9);
}

// Ear clipping: n - 2 triangles whose areas add up to the outline's.
TEST(Triangulation, TrianglesCoverTheOutline) {
  struct Case {
    const char* pszName;
    std::vector<CGPoint> pts;
    bool bOk;
    int nTriangles;
  };
  const Case cases[] = {
      {"convex pentagon", {{0, 0}, {100, 0}, {150, 80}, {50, 150}, {-50, 80}}, true, 3},
      {"clockwise square", {{0, 0}, {0, 100}, {100, 100}, {100, 0}}, true, 2},
      {"concave L", {{0, 0}, {200, 0}, {200, 100}, {100, 100}, {100, 200}, {0, 200}}, true, 4},
      // A hole joined to the outside by a channel 2 wide: a simple outline of 12 points.
      {"square with a hole",
       {{0, 0},
        {300, 0},
        {300, 300},
        {0, 300},
        {0, 151},
        {100, 151},
        {100, 200},
        {200, 200},
        {200, 100},
        {100, 100},
        {100, 149},
        {0, 149}},
       true,
       10},
      {"three collinear points", {{0, 0}, {50, 0}, {100, 0}}, false, 0},
      {"two points", {{0, 0}, {50, 0}}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGPointArray in;
    for (const CGPoint& p : c.pts) in.Add(p);
    CGPointArray out;
    EXPECT_EQ(bTriangulate(in, out), c.bOk);
    EXPECT_EQ(out.GetSize(), 3 * c.nTriangles);
    if (!c.bOk) continue;
    double dSum = 0.0;
    for (int i = 0; i + 2 < out.GetSize(); i += 3) {
      CGPointArray t;
      for (int k = 0; k < 3; ++k) t.Add(out[i + k]);
      dSum += dPolygonArea(t);
    }
    EXPECT_NEAR(dSum, dPolygonArea(in), 1e-9);
  }
}

// Two faces along a sloped line: each below the other's plane is a hip (1),
// each above a valley (2); a level line is horizontal (12); a face's own free
// sloped edge is 16; a shared side gives one edge; a T-junction splits a side.
TEST(Triangulation, EdgeKinds) {
  const auto poly = [](std::vector<CGPoint> pts) {
    CGTriPolygon p;
    for (const CGPoint& q : pts) p.vAddPoint(q);
    return p;
  };
  const auto kindOf = [](const std::vector<CGTriEdge>& edges, const CGPoint& a, const CGPoint& b) {
    int nFound = 0;
    int nKind = -1;
    for (const CGTriEdge& e : edges)
      if (e.bSameAs(CGTriEdge(a, b))) {
        ++nFound;
        nKind = e.nKind;
      }
    return nFound == 1 ? nKind : -nFound;
  };
  for (const double dSign : {1.0, -1.0}) {
    SCOPED_TRACE(dSign);
    // Front face z = ±y and side face z = ±(100 - x) meet along (100, 0)-(50, 50).
    CGTriMesh mesh;
    mesh.vAddPolygon(poly({{0, 0, 0}, {100, 0, 0}, {50, 50, 50 * dSign}}));
    mesh.vAddPolygon(poly({{100, 0, 0}, {100, 100, 0}, {50, 50, 50 * dSign}}));
    std::vector<CGTriEdge> edges;
    mesh.vBuildEdges(edges);
    EXPECT_EQ(edges.size(), 5u);
    EXPECT_EQ(kindOf(edges, {100, 0, 0}, {50, 50, 50 * dSign}), dSign > 0 ? 1 : 2);
    EXPECT_EQ(kindOf(edges, {0, 0, 0}, {100, 0, 0}), 12);
    EXPECT_EQ(kindOf(edges, {0, 0, 0}, {50, 50, 50 * dSign}), 16);
  }
  CGTriMesh flat;
  flat.vAddPolygon(poly({{0, 0, 0}, {200, 0, 0}, {200, 100, 0}, {0, 100, 0}}));
  flat.vAddPolygon(poly({{0, 100, 0}, {100, 100, 0}, {100, 200, 0}}));
  std::vector<CGTriEdge> edges;
  flat.vBuildEdges(edges);
  EXPECT_EQ(kindOf(edges, {200, 100, 0}, {100, 100, 0}), 12);
  EXPECT_EQ(kindOf(edges, {100, 100, 0}, {0, 100, 0}), 12);
  EXPECT_EQ(kindOf(edges, {200, 100, 0}, {0, 100, 0}), 0);
}

// The overhang is measured from the middle of the wall under the eaves; setting
// it moves the eaves line out and lowers the eaves so the face stays in its plane.
TEST(Overhang, MeasuredAndSet) {
  CVogDoc doc;
  auto* pType = new CRWallType("W", 300.0, 45.0, 0.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  CRRoofPlane* p = rooftest::AddRect(doc, -500, -500, 10500, 8500);
  rooftest::AddSurfaces(p, {0, 1, 2, 3}, 45.0);
  auto* w = new CRWall;
  w->vSetWallType(pType);
  w->vSetEnd(0, CGPoint(0, 0));
  w->vSetEnd(1, CGPoint(10000, 0));
  doc.pGetWallAr()->Add(w);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* s = p->pGetSurface(0);
  EXPECT_NEAR(s->dGetOverhang(&doc), 500.0, 0.01);
  // No wall runs under the end faces' eaves.
  EXPECT_EQ(p->pGetSurface(1)->dGetOverhang(&doc), 0.0);
  CGPoint before(5000, 2000);
  s->vSetPointHeight(before);
  s->vSetOverhang(&doc, 800.0);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_NEAR(s->dGetOverhang(&doc), 800.0, 0.01);
  EXPECT_NEAR(s->m_dHeightBase1, -300.0, 0.01);
  CGPoint after(5000, 2000);
  s->vSetPointHeight(after);
  EXPECT_NEAR(after.z, before.z, 0.01);
  // Within 0.5 of the current overhang nothing moves.
  s->vSetOverhang(&doc, 800.3);
  EXPECT_NEAR(s->m_dHeightBase1, -300.0, 0.01);
  // A flat face has no overhang.
  s->vSetPlaneAngle(0.0);
  EXPECT_EQ(s->dGetOverhang(&doc), 0.0);
}

// Point queries: inside within 0.05, segments clipped to the outline, rays through the plane.
TEST(SurfaceQueries, InsideClipAndRay) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kGable);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRRoofSurface* s = doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
  EXPECT_TRUE(s->bIsInside(CGPoint(5000, 2000)));
  EXPECT_TRUE(s->bIsInside(CGPoint(5000, -0.04)));
  EXPECT_FALSE(s->bIsInside(CGPoint(5000, 5000)));
  double h = 0, d = 0;
  EXPECT_TRUE(s->bHeightAndDistance(CGPoint(5000, 1000), h, d));
  EXPECT_NEAR(h, 1000.0, 0.01);
  EXPECT_EQ(d, 0.0);
  CRRoofSurface empty;
  EXPECT_FALSE(empty.bHeightAndDistance(CGPoint(), h, d));
  EXPECT_EQ(d, 99999999999.9);

  // Across the surface: one piece from the eaves to the ridge, lifted.
  CGPointArray pieces;
  EXPECT_TRUE(s->bClipSegment(CGPoint(3000, -1000), CGPoint(3000, 6000), pieces));
  ASSERT_EQ(pieces.GetSize(), 2);
  EXPECT_NEAR(pieces[0].dDist2D(pieces[1]), 4000.0, 0.01);
  EXPECT_NEAR(std::fabs(pieces[0].z - pieces[1].z), 4000.0, 0.01);
  // Wholly inside: from one end to the other.
  pieces.RemoveAll();
  s->bClipSegment(CGPoint(1000, 1000), CGPoint(2000, 1000), pieces);
  ASSERT_EQ(pieces.GetSize(), 2);
  EXPECT_NEAR(pieces[0].x, 1000.0, 0.01);
  EXPECT_NEAR(pieces[1].x, 2000.0, 0.01);
  // Wholly outside: nothing.
  pieces.RemoveAll();
  EXPECT_FALSE(s->bClipSegment(CGPoint(1000, 20000), CGPoint(2000, 20000), pieces));
  EXPECT_EQ(pieces.GetSize(), 0);

  // A vertical ray meets the face at its height; a ray along the face never does.
  double t = 0.0;
  ASSERT_TRUE(s->bRayHit(CGPoint(5000, 1500, 10000), CGPoint(0, 0, -1), t));
  EXPECT_NEAR(10000 - t, 1500.0, 0.01);
  EXPECT_FALSE(s->bRayHit(CGPoint(5000, 1500, 0), CGPoint(0, 1, 1), t));
  CGPoint foot;
  EXPECT_TRUE(bFootOnSurfaceLine(CGPoint(5000, 0, 1000), CGPoint(5000, 4000, 1000), *s, foot));
  EXPECT_NEAR(foot.y, 1000.0, 0.01);
}

// The part of a surface under a higher one is not visible.
TEST(SurfaceAreas, CoveredPartIsNotVisible) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kSeparate);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CObArray all;
  for (CObject* o : *doc.pGetRoofPlaneAr()) all.Append(static_cast<CRRoofPlane*>(o)->m_aSurfaces);
  CRRoofSurface* front = doc.pGetRoofPlaneAr()->pGetAt(0)->pGetSurface(0);
  double dTrue = 0.0;
  front->vAddArea(dTrue);
  EXPECT_NEAR(dTrue, (10 + 2) / 2.0 * 4 * kR2, 0.01);
  // The gable (cut separately) covers nothing in the sums: it is not a candidate.
  EXPECT_NEAR(front->dGetVisibleArea(all), dTrue, 0.01);
  // Two overlapping faces of plain planes: the lower one is hidden where the higher lies over it.
  CVogDoc doc2;
  CRRoofSurface* low = rooftest::AddSurface(rooftest::AddRect(doc2, 0, 0, 4000, 4000), 0, 0.0, 1000.0);
  CRRoofSurface* high = rooftest::AddSurface(rooftest::AddRect(doc2, 2000, 0, 6000, 4000), 0, 0.0, 2000.0);
  CObArray two;
  two.Add(low);
  two.Add(high);
  CObArray cut = two;
  vCutSurfaces(cut);
  EXPECT_NEAR(low->dGetVisibleArea(two), 8.0, 0.01);
  EXPECT_NEAR(high->dGetVisibleArea(two), 16.0, 0.01);
}

// The overlap of two faces in plan is the same seen from either, whichever
// lies higher; a face alone, or measured against itself, overlaps nothing.
TEST(SurfaceAreas, OverlapIsThePlanAreaSharedWithTheOthers) {
  CVogDoc doc;
  CRRoofSurface* low = rooftest::AddSurface(rooftest::AddRect(doc, 0, 0, 4000, 4000), 0, 0.0, 1000.0);
  CRRoofSurface* high = rooftest::AddSurface(rooftest::AddRect(doc, 3000, 1000, 6000, 4000), 0, 0.0, 2000.0);
  CRRoofSurface* apart = rooftest::AddSurface(rooftest::AddRect(doc, 9000, 0, 12000, 4000), 0, 0.0, 1000.0);
  CObArray all;
  all.Add(low);
  all.Add(high);
  all.Add(apart);
  CObArray cut = all;
  vCutSurfaces(cut);
  EXPECT_NEAR(low->dGetOverlapArea(all), 3.0, 0.01);
  EXPECT_NEAR(high->dGetOverlapArea(all), 3.0, 0.01);
  EXPECT_NEAR(apart->dGetOverlapArea(all), 0.0, 1e-9);
  CObArray self;
  self.Add(low);
  EXPECT_NEAR(low->dGetOverlapArea(self), 0.0, 1e-9);
}

}  // namespace
