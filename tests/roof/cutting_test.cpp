// Surface cutting of small roofs: the outline every surface ends with, its
// heights, and the degenerate inputs that must end in a defined result.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <vector>

#include "document/doc_shell.h"
#include "geometry/polygon.h"
#include "outline_match.h"
#include "roof/surface_cut.h"
#include "roof_fixtures.h"

namespace {

using rooftest::Roof;

using rooftest::Text;

// The outline, vertex by vertex from the base start, within 0.5 in plan; every
// sloped vertex at its plan distance from the eaves (45 degrees).
::testing::AssertionResult SameOutline(const CGPointArray& got, const std::vector<CGPoint>& want) {
  return rooftest::SameOutline(got, want, 0.5);
}

std::vector<CRRoofSurface*> Surfaces(CVogDoc& doc) {
  std::vector<CRRoofSurface*> out;
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) out.push_back(p->pGetSurface(i));
  }
  return out;
}

struct CutCase {
  const char* pszName;
  Roof roof;
  std::vector<std::vector<CGPoint>> outlines;  // per surface, plane by plane
};

const CutCase kCutCases[] = {
    {"single plane keeps the plane's outline",
     Roof::kSingle,
     {{{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 8000}, {0, 8000, 8000}}}},
    {"gable meets at the ridge",
     Roof::kGable,
     {{{0, 0, 0}, {10000, 0, 0}, {10000, 4000, 4000}, {0, 4000, 4000}},
      {{10000, 8000, 0}, {0, 8000, 0}, {0, 4000, 4000}, {10000, 4000, 4000}}}},
    {"hip roof: trapezoids along the sides, triangles at the ends",
     Roof::kHip,
     {{{0, 0, 0}, {10000, 0, 0}, {6000, 4000, 4000}, {4000, 4000, 4000}},
      {{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}},
      {{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {6000, 4000, 4000}},
      {{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}}}},
    {"L: two wings with a valley from the inner corner",
     Roof::kL,
     {{{0, 0, 0}, {12000, 0, 0}, {9000, 3000, 3000}, {3000, 3000, 3000}},
      {{12000, 0, 0}, {12000, 6000, 0}, {9000, 3000, 3000}},
      {{12000, 6000, 0}, {6000, 6000, 0}, {3000, 3000, 3000}, {9000, 3000, 3000}},
      {{6000, 6000, 0}, {6000, 12000, 0}, {3000, 9000, 3000}, {3000, 3000, 3000}},
      {{6000, 12000, 0}, {0, 12000, 0}, {3000, 9000, 3000}},
      {{0, 12000, 0}, {0, 0, 0}, {3000, 3000, 3000}, {3000, 9000, 3000}}}},
    {"sloped face against a raised flat top",
     Roof::kFlatTop,
     {{{0, 0, 0}, {10000, 0, 0}, {10000, 3000, 3000}, {0, 3000, 3000}},
      {{10000, 8000, 2000}, {0, 8000, 2000}, {0, 3000, 2000}, {10000, 3000, 2000}}}},
    {"a group cut separately does not cut the hip under it",
     Roof::kSeparate,
     {{{0, 0, 0}, {10000, 0, 0}, {6000, 4000, 4000}, {4000, 4000, 4000}},
      {{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}},
      {{10000, 8000, 0}, {0, 8000, 0}, {4000, 4000, 4000}, {6000, 4000, 4000}},
      {{0, 8000, 0}, {0, 0, 0}, {4000, 4000, 4000}},
      {{7000, -2000, 0}, {7000, 4000, 0}, {5000, 4000, 2000}, {5000, -2000, 2000}},
      {{3000, 4000, 0}, {3000, -2000, 0}, {5000, -2000, 2000}, {5000, 4000, 2000}}}},
};

class CutRoofs : public ::testing::TestWithParam<CutCase> {};

TEST_P(CutRoofs, OutlinesAfterTheRecut) {
  const CutCase& c = GetParam();
  CVogDoc doc;
  rooftest::BuildRoof(doc, c.roof);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  const std::vector<CRRoofSurface*> s = Surfaces(doc);
  ASSERT_EQ(s.size(), c.outlines.size());
  for (size_t i = 0; i < s.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_TRUE(SameOutline(s[i]->rGetPolygon(), c.outlines[i]));
    // The lines follow the outline side by side.
    ASSERT_EQ(s[i]->nGetLineCount(), s[i]->rGetPolygon().GetSize());
    for (int k = 0; k < s[i]->nGetLineCount(); ++k)
      EXPECT_TRUE(s[i]->pGetLine(k)->m_Pnt1.bSame2D(s[i]->rGetPolygon()[k]));
  }
  // A second run gives the same outlines: cutting starts from the uncut outline.
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  for (size_t i = 0; i < s.size(); ++i) EXPECT_TRUE(SameOutline(s[i]->rGetPolygon(), c.outlines[i]));
}

INSTANTIATE_TEST_SUITE_P(Fixtures, CutRoofs, ::testing::ValuesIn(kCutCases),
                         [](const auto& info) { return "Roof" + std::to_string(info.index); });

// With the debug level at 7 every surface keeps its plane's outline, rotated to its base start.
TEST(CutDebug, HighLevelLeavesPlaneOutlines) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  CObArray all;
  for (CRRoofSurface* s : Surfaces(doc)) all.Add(s);
  CRCutDebug debug;
  debug.nLevel = 7;
  vCutSurfaces(all, debug);
  const CRRoofSurface* s1 = Surfaces(doc)[1];
  EXPECT_TRUE(SameOutline(s1->rGetPolygon(), {{10000, 0, 0}, {10000, 8000, 0}, {0, 8000, 10000}, {0, 0, 10000}}));
}

// The cutting passes stop early as the shell's test flags say: flag 8 the
// debug level (each level leaves out one more pass), flag 7 the number of
// surfaces that collect cut candidates. Surfaces of the L house (south,
// north, wing west, wing east) or the 10 x 8 hip (south, east, north, west).
TEST(CutDebug, TestFlagsOfTheShell) {
  struct CShell : CRNoDocShell {
    int nLimit = 0;
    int nLevel = 0;
    int nGetTestFlag(int n) override { return n == kTestFlagCutLimit ? nLimit : n == kTestFlagCutLevel ? nLevel : 0; }
  };
  using Outline = std::vector<CGPoint>;
  const Outline kSouthRidge = {{0, 0, 0}, {12000, 0, 0}, {12000, 3000, 3000}, {0, 3000, 3000}};
  const Outline kSouthWhole = {{0, 0, 0}, {12000, 0, 0}, {12000, 6000, 6000}, {0, 6000, 6000}};
  const Outline kNorthRidge = {{12000, 6000, 0}, {0, 6000, 0}, {0, 3000, 3000}, {12000, 3000, 3000}};
  const Outline kNorthWhole = {{12000, 6000, 0}, {0, 6000, 0}, {0, 0, 6000}, {12000, 0, 6000}};
  const Outline kNorthNotched = {{12000, 6000, 0}, {8000, 6000, 0}, {6000, 4000, 2000}, {4000, 6000, 0},
                                 {0, 6000, 0},     {0, 3000, 3000}, {12000, 3000, 3000}};
  const Outline kWestValley = {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}};
  const Outline kWestRidge = {{4000, 12000, 0}, {4000, 3000, 0}, {6000, 3000, 2000}, {6000, 12000, 2000}};
  const Outline kWestWhole = {{4000, 12000, 0}, {4000, 3000, 0}, {8000, 3000, 4000}, {8000, 12000, 4000}};
  const Outline kEastValley = {{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}};
  const Outline kEastRidge = {{8000, 3000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 3000, 2000}};
  const Outline kEastWhole = {{8000, 3000, 0}, {8000, 12000, 0}, {4000, 12000, 4000}, {4000, 3000, 4000}};
  const Outline kHipSouth = {{0, 0, 0}, {10000, 0, 0}, {6000, 4000, 4000}, {4000, 4000, 4000}};
  // Cut only by its base neighbours: the east hip y = 10000 - x, then the
  // west hip y = x, which meet at (5000, 5000).
  const Outline kHipSouthByNeighbours = {{0, 0, 0}, {10000, 0, 0}, {5000, 5000, 5000}};
  const Outline kHipSouthWhole = {{0, 0, 0}, {10000, 0, 0}, {10000, 8000, 8000}, {0, 8000, 8000}};
  // The east face by its neighbours: the hips y = 10000 - x and y = x - 2000.
  const Outline kHipEastByNeighbours = {{10000, 0, 0}, {10000, 8000, 0}, {6000, 4000, 4000}};
  const Outline kHipEastWhole = {{10000, 0, 0}, {10000, 8000, 0}, {0, 8000, 10000}, {0, 0, 10000}};
  struct Case {
    const char* pszName;
    bool bHip;
    int nLimit;
    int nLevel;
    int nEarlierLevel;  // a first run at this level when not -1
    std::vector<Outline> outlines;
  };
  const Case cases[] = {
      {"every pass", false, 0, 0, -1, {kSouthRidge, kNorthNotched, kWestValley, kEastValley}},
      // From level 1 the valleys between the two roofs are left out.
      {"level 1", false, 0, 1, -1, {kSouthRidge, kNorthRidge, kWestRidge, kEastRidge}},
      {"level 2", false, 0, 2, -1, {kSouthRidge, kNorthRidge, kWestRidge, kEastRidge}},
      // From level 3 no ridge between parallel faces; the wing faces still cut
      // each other as a crossing pair of the north face.
      {"level 3", false, 0, 3, -1, {kSouthWhole, kNorthWhole, kWestRidge, kEastRidge}},
      {"level 4", false, 0, 4, -1, {kSouthWhole, kNorthWhole, kWestRidge, kEastRidge}},
      {"level 5", false, 0, 5, -1, {kSouthWhole, kNorthWhole, kWestWhole, kEastWhole}},
      // Level 6 still cuts by base neighbours, level 7 by nothing.
      {"hip, level 6", true, 0, 6, -1, {kHipSouthByNeighbours, kHipEastByNeighbours}},
      {"hip, level 7", true, 0, 7, -1, {kHipSouthWhole, kHipEastWhole}},
      // Only the south face collects: it gets its hips and its ridge, the
      // others are not cut at all.
      {"hip, one surface collects", true, 1, 0, -1, {kHipSouth, kHipEastWhole}},
      {"hip, a limit above the count", true, 9, 0, -1, {kHipSouth}},
      {"hip, a negative limit: none collects", true, -1, 0, -1, {kHipSouthWhole, kHipEastWhole}},
      // A run at level 1 leaves the crossing lists filled; the surfaces that
      // do not collect in the next run must not cut by them.
      {"only the south face collects after a run at level 1",
       false,
       1,
       0,
       1,
       {kSouthRidge, kNorthWhole, kWestWhole, kEastWhole}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    if (c.bHip)
      rooftest::BuildRoof(doc, Roof::kHip);
    else
      rooftest::BuildL(doc, {rooftest::kSquareWing});
    CShell shell;
    const TRServiceScope<CRDocShellServices> installed(&shell);
    if (c.nEarlierLevel >= 0) {
      shell.nLevel = c.nEarlierLevel;
      doc.pGetRoofPlaneAr()->vRecutSurfaces();
    }
    shell.nLimit = c.nLimit;
    shell.nLevel = c.nLevel;
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    const std::vector<CRRoofSurface*> s = Surfaces(doc);
    for (size_t i = 0; i < c.outlines.size(); ++i)
      EXPECT_TRUE(SameOutline(s[i]->rGetPolygon(), c.outlines[i])) << "surface " << i;
  }
}

// A manual plane's surface is dropped from the array and keeps its outline,
// wherever it stands in the array, the first place included.
TEST(CutDebug, ManualPlaneIsDroppedFromTheArray) {
  for (const bool bFirst : {true, false}) {
    SCOPED_TRACE(bFirst ? "first" : "last");
    CVogDoc doc;
    rooftest::BuildRoof(doc, Roof::kGable);
    CRRoofPlane* pManual = rooftest::AddRect(doc, 20000, 0, 24000, 3000);
    pManual->vSetManual();
    CObArray all;
    for (CRRoofSurface* s : Surfaces(doc)) all.Add(s);
    CRRoofSurface* pLone = pManual->pAddSurfaceAt(CGPoint(20000, 0));
    pLone->vSetBaseEnd(CGPoint(24000, 0), pManual->pGetLineAt(0));
    if (bFirst)
      all.InsertAt(0, pLone);
    else
      all.Add(pLone);
    vCutSurfaces(all);
    EXPECT_EQ(all.GetSize(), 2);
    EXPECT_EQ(all.Find(pLone), -1);
  }
}

// Degenerate input ends in a defined result: no hang, no crash, no outline
// left with its last vertex equal to its first.
TEST(CutDegenerate, DefinedResults) {
  struct Case {
    const char* pszName;
    void (*build)(CVogDoc&);
  };
  const Case cases[] = {
      {"two surfaces on one line",
       [](CVogDoc& d) {
         rooftest::AddSurfaces(rooftest::AddRect(d), {0, 0}, 45.0);
       }},
      {"coincident planes of two roofs",
       [](CVogDoc& d) {
         rooftest::AddSurface(rooftest::AddRect(d), 0, 30.0);
         rooftest::AddSurface(rooftest::AddRect(d), 0, 30.0);
       }},
      {"zero-area plane",
       [](CVogDoc& d) {
         rooftest::AddSurfaces(rooftest::AddPolyPlane(d, {{0, 0}, {5000, 0}, {10000, 0}}), {0}, 45);
       }},
      {"nearly parallel opposite faces",
       [](CVogDoc& d) {
         CRRoofPlane* p = rooftest::AddPolyPlane(d, {{0, 0}, {10000, 0}, {10000, 8000.001}, {0, 8000}});
         rooftest::AddSurfaces(p, {0, 2}, 45.0);
       }},
      {"collinear points in the outline",
       [](CVogDoc& d) {
         rooftest::AddSurfaces(rooftest::AddPolyPlane(d, {{0, 0}, {5000, 0}, {10000, 0}, {10000, 8000}, {0, 8000}}),
                               {0, 1, 2, 3, 4}, 45.0);
       }},
      {"vertical face",
       [](CVogDoc& d) {
         rooftest::AddSurfaces(rooftest::AddRect(d), {0, 2}, 90.0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    c.build(doc);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    for (CRRoofSurface* s : Surfaces(doc)) {
      const CGPointArray& p = s->rGetPolygon();
      if (p.GetSize() >= 2) {
        EXPECT_FALSE(p[p.GetSize() - 1].bSame2D(p[0])) << Text(p);
      }
    }
  }
}

// Splicing keeps the part that holds side 0; a path along the outline or off it changes nothing.
TEST(Splice, PathsAndKeptSides) {
  const CGPointArray square = [] {
    CGPointArray p;
    for (const CGPoint& q : {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(0, 100)}) p.Add(q);
    return p;
  }();
  struct Case {
    const char* pszName;
    std::vector<CGPoint> path;
    std::vector<CGPoint> want;
  };
  const Case cases[] = {
      {"across, from side 1 to side 3", {{100, 50}, {0, 50}}, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
      {"across, reversed", {{0, 50}, {100, 50}}, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
      {"from vertex 0 to side 2", {{0, 0}, {50, 100}}, {{0, 0}, {100, 0}, {100, 100}, {50, 100}}},
      {"along side 1", {{100, 0}, {100, 100}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {"one end off the outline", {{50, 50}, {0, 50}}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {"notch into side 2",
       {{80, 100}, {50, 60}, {20, 100}},
       {{0, 0}, {100, 0}, {100, 100}, {80, 100}, {50, 60}, {20, 100}, {0, 100}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGPointArray poly = square;
    CGPointArray path;
    for (const CGPoint& q : c.path) path.Add(q);
    vSplicePath(poly, path, nullptr, nullptr, 0);
    EXPECT_TRUE(SameOutline(poly, c.want));
  }
  // Around a reference: the part holding it stays; a reference in neither part empties the outline.
  CGPointArray path;
  path.Add(CGPoint(100, 50));
  path.Add(CGPoint(0, 50));
  CGPointArray upper = square;
  vSplicePathAround(upper, path, nullptr, nullptr, CGPoint(50, 75));
  EXPECT_NEAR(std::fabs(upper[0].y + upper[1].y + upper[2].y + upper[3].y), 300.0, 0.01) << Text(upper);
  CGPointArray none = square;
  vSplicePathAround(none, path, nullptr, nullptr, CGPoint(500, 500));
  EXPECT_EQ(none.GetSize(), 0);
}

// Around a reference point, on the 100 x 100 square: the path splits the
// outline in two (the part with side 0, and the part between the path's
// ends), and the one holding the reference strictly inside stays, exactly.
TEST(Splice, AroundAReferencePoint) {
  const CGPointArray square = [] {
    CGPointArray p;
    for (const CGPoint& q : {CGPoint(0, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(0, 100)}) p.Add(q);
    return p;
  }();
  struct Case {
    const char* pszName;
    std::vector<CGPoint> path;
    CGPoint ref;
    std::vector<CGPoint> want;
  };
  const std::vector<CGPoint> kUnchanged = {{0, 0}, {100, 0}, {100, 100}, {0, 100}};
  const Case cases[] = {
      {"across, the part with side 0", {{100, 50}, {0, 50}}, {50, 25}, {{0, 0}, {100, 0}, {100, 50}, {0, 50}}},
      {"across, the other part", {{100, 50}, {0, 50}}, {50, 75}, {{100, 50}, {100, 100}, {0, 100}, {0, 50}}},
      {"across reversed, the other part", {{0, 50}, {100, 50}}, {50, 75}, {{100, 50}, {100, 100}, {0, 100}, {0, 50}}},
      {"across, the reference in neither part", {{100, 50}, {0, 50}}, {500, 500}, {}},
      {"the reference on the path itself", {{100, 50}, {0, 50}}, {50, 50}, {}},
      // Ending at vertex 3: that vertex is the path's, not repeated.
      {"to a vertex, the part without side 0", {{100, 50}, {0, 100}}, {90, 90}, {{100, 50}, {100, 100}, {0, 100}}},
      {"to a vertex, the part with side 0", {{100, 50}, {0, 100}}, {10, 10}, {{0, 0}, {100, 0}, {100, 50}, {0, 100}}},
      // From inside side 0 to inside side 1.
      {"from side 0 to side 1, the far corner's part",
       {{50, 0}, {100, 50}},
       {10, 90},
       {{0, 0}, {50, 0}, {100, 50}, {100, 100}, {0, 100}}},
      {"from side 0 to side 1, the corner cut off", {{50, 0}, {100, 50}}, {90, 10}, {{50, 0}, {100, 0}, {100, 50}}},
      {"one end off the outline", {{50, 50}, {0, 50}}, {50, 75}, kUnchanged},
      {"along side 1", {{100, 0}, {100, 100}}, {50, 50}, kUnchanged},
      // A closed path off the outline becomes the outline, counter-clockwise,
      // when it holds the reference.
      {"closed path inside",
       {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}},
       {50, 50},
       {{20, 20}, {80, 20}, {80, 80}, {20, 80}}},
      {"closed path inside, clockwise",
       {{20, 20}, {20, 80}, {80, 80}, {80, 20}, {20, 20}},
       {50, 50},
       {{80, 20}, {80, 80}, {20, 80}, {20, 20}}},
      {"closed path, the reference outside it",
       {{20, 20}, {80, 20}, {80, 80}, {20, 80}, {20, 20}},
       {10, 10},
       kUnchanged},
      // Both ends on side 2: the notch, or the notch's own triangle.
      {"notch into side 2",
       {{80, 100}, {50, 60}, {20, 100}},
       {50, 20},
       {{0, 0}, {100, 0}, {100, 100}, {80, 100}, {50, 60}, {20, 100}, {0, 100}}},
      {"the notch's triangle", {{80, 100}, {50, 60}, {20, 100}}, {50, 90}, {{20, 100}, {50, 60}, {80, 100}}},
      // From inside side 0 to vertex 1.
      {"notch from side 0 to vertex 1",
       {{50, 0}, {70, 30}, {100, 0}},
       {50, 50},
       {{0, 0}, {50, 0}, {70, 30}, {100, 0}, {100, 100}, {0, 100}}},
      {"the triangle from side 0 to vertex 1", {{50, 0}, {70, 30}, {100, 0}}, {70, 10}, {{100, 0}, {70, 30}, {50, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CGPointArray poly = square;
    CGPointArray path;
    for (const CGPoint& q : c.path) path.Add(q);
    vSplicePathAround(poly, path, nullptr, nullptr, c.ref);
    EXPECT_TRUE(SameOutline(poly, c.want));
  }
}

// Two base lines meet when the segments cross, or when the other's line
// reaches this one's end (within 0.5) on the other's own segment.
TEST(Splice, BaseLinesMeet) {
  struct Case {
    const char* pszName;
    CGPoint b1, b2;
    bool bMeet;
  };
  const CGPoint a1(0, 0);
  const CGPoint a2(1000, 0);
  const Case cases[] = {
      {"crossing in the middle", {500, -100}, {500, 100}, true},
      {"other's line through this end, 0.3 beyond it", {1000.3, -100}, {1000.3, 100}, true},
      {"other's line through this start, 0.4 before it", {-0.4, 100}, {-0.4, -100}, true},
      {"other's line 0.6 beyond this end", {1000.6, -100}, {1000.6, 100}, false},
      {"this end's crossing off the other's segment", {1000.3, 50}, {1000.3, 100}, false},
      {"crossing this line's middle off the other's segment", {500, 50}, {500, 100}, false},
      {"parallel", {0, 100}, {1000, 100}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    EXPECT_EQ(bBaseLinesMeet(a1, a2, c.b1, c.b2), c.bMeet);
  }
}

// Where two valleys of a wing meet on a third face: the north face of the L
// house with the wing's east face (valley y = x - 2000) and west face
// (valley y = 10000 - x), which meet over (6000, 4000) at height 2000. The
// faces come ridge-cut only (a run at debug level 1).
TEST(Splice, JoinAtTop) {
  struct CShell : CRNoDocShell {
    int nGetTestFlag(int n) override { return n == kTestFlagCutLevel ? 1 : 0; }
  };
  struct Case {
    const char* pszName;
    bool bEastJoined;
    CGPoint x;
    bool bJoined;
  };
  const Case cases[] = {
      {"joined", true, {6000, 4500}, true},
      {"the start point on the north face's eaves", true, {6000, 6000}, true},
      {"the start point off the north face", true, {6000, 6100}, false},
      {"the east face not joined at the top", false, {6000, 4500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    rooftest::BuildL(doc, {rooftest::kSquareWing});
    CShell shell;
    {
      const TRServiceScope<CRDocShellServices> installed(&shell);
      doc.pGetRoofPlaneAr()->vRecutSurfaces();
    }
    std::vector<CRRoofSurface*> s = Surfaces(doc);
    CRRoofSurface& north = *s[1];
    CRRoofSurface& west = *s[2];
    CRRoofSurface& east = *s[3];
    east.m_bJoinAtTop = c.bEastJoined;
    const CGPointArray northBefore = north.rGetPolygon();
    const CGPointArray westBefore = west.rGetPolygon();
    const CGPointArray eastBefore = east.rGetPolygon();
    CGPointArray path;
    path.Add(c.x);
    EXPECT_EQ(vJoinAtTop(north, east, west, path), c.bJoined);
    if (!c.bJoined) {
      EXPECT_TRUE(SameOutline(path, {c.x}));
      EXPECT_TRUE(SameOutline(north.rGetPolygon(), std::vector<CGPoint>(northBefore.begin(), northBefore.end())));
      EXPECT_TRUE(SameOutline(west.rGetPolygon(), std::vector<CGPoint>(westBefore.begin(), westBefore.end())));
      EXPECT_TRUE(SameOutline(east.rGetPolygon(), std::vector<CGPoint>(eastBefore.begin(), eastBefore.end())));
      continue;
    }
    // The ends of the two valleys on the north face nearer the junction are
    // their ridge ends: (5000, 3000) and (7000, 3000).
    EXPECT_TRUE(SameOutline(path, {{5000, 3000, 3000}, {6000, 4000, 2000}, {7000, 3000, 3000}}));
    EXPECT_TRUE(SameOutline(north.rGetPolygon(), {{12000, 6000, 0},
                                                  {0, 6000, 0},
                                                  {0, 3000, 3000},
                                                  {5000, 3000, 3000},
                                                  {6000, 4000, 2000},
                                                  {7000, 3000, 3000},
                                                  {12000, 3000, 3000}}));
    // Each wing face keeps what lies beyond its valley with the north face.
    EXPECT_TRUE(
        SameOutline(east.rGetPolygon(), {{8000, 6000, 0}, {8000, 12000, 0}, {6000, 12000, 2000}, {6000, 4000, 2000}}));
    EXPECT_TRUE(
        SameOutline(west.rGetPolygon(), {{4000, 12000, 0}, {4000, 6000, 0}, {6000, 4000, 2000}, {6000, 12000, 2000}}));
  }
}

// Clipping keeps the piece with an end nearest the reference height; cleaning drops repeats and spikes.
TEST(Splice, ClipAndClean) {
  // A U: the line y = 50 crosses both arms.
  CGPointArray u;
  for (const CGPoint& q : {CGPoint(0, 0), CGPoint(300, 0), CGPoint(300, 100), CGPoint(200, 100), CGPoint(200, 30),
                           CGPoint(100, 30), CGPoint(100, 100), CGPoint(0, 100)})
    u.Add(q);
  CGPoint a(-1000, 50, 0);
  CGPoint b(1000, 50, 2000);
  ASSERT_TRUE(bClipLineToPolygon(u, a, b, 0.0));
  EXPECT_NEAR(a.x, 0.0, 0.01);
  EXPECT_NEAR(b.x, 100.0, 0.01);
  CGPoint c(-1000, 50, 0);
  CGPoint d(1000, 50, 2000);
  // The right arm wins by its first end, already nearer to 2000 than the left arm's.
  ASSERT_TRUE(bClipLineToPolygon(u, c, d, 2000.0));
  EXPECT_NEAR(c.x, 200.0, 0.01);
  EXPECT_NEAR(d.x, 300.0, 0.01);
  CGPoint e(-1000, 500);
  CGPoint f(1000, 500);
  EXPECT_FALSE(bClipLineToPolygon(u, e, f, 0.0));

  CGPointArray p;
  for (const CGPoint& q : {CGPoint(0, 0), CGPoint(0.2, 0), CGPoint(100, 0), CGPoint(100, 100), CGPoint(150, 100),
                           CGPoint(100, 100), CGPoint(0, 100), CGPoint(0, 0)})
    p.Add(q);
  vCleanOutline(p);
  EXPECT_TRUE(SameOutline(p, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}));
}

// Surfaces of different types never meet.
TEST(CutLine, DifferentTypesHaveNoCutLine) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kGable);
  std::vector<CRRoofSurface*> s = Surfaces(doc);
  CGPoint p, q;
  EXPECT_TRUE(s[0]->bGetIntersection(*s[1], p, q));
  s[1]->m_nSurfaceType = 1;
  EXPECT_FALSE(s[0]->bGetIntersection(*s[1], p, q));
}

}  // namespace

namespace {

// Editing a limit line and cutting again: the hip follows its new outline.
TEST(LimitLineEdit, MoveSplitJoinAndRecut) {
  CVogDoc doc;
  rooftest::BuildRoof(doc, Roof::kHip);
  CRRoofPlane* p = doc.pGetRoofPlaneAr()->pGetAt(0);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  // The east eaves line moves 2 m out; on a combined plane its neighbours keep
  // their directions and grow, so the roof becomes 12 x 8 m.
  CRPlaneLimitLine* east = p->pGetLineAt(1);
  east->vBeginMove();
  east->vMove(2000, 0);
  east->vMove(2000, 0);  // a second move within one edit does nothing
  east->vEndMove();
  EXPECT_TRUE(p->pGetLineAt(0)->m_Pnt2.bSame2D(CGPoint(12000, 0)));
  EXPECT_TRUE(p->pGetLineAt(2)->m_Pnt1.bSame2D(CGPoint(12000, 8000)));
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_TRUE(SameOutline(p->pGetSurface(0)->rGetPolygon(),
                          {{0, 0, 0}, {12000, 0, 0}, {8000, 4000, 4000}, {4000, 4000, 4000}}));
  EXPECT_TRUE(SameOutline(p->pGetSurface(1)->rGetPolygon(), {{12000, 0, 0}, {12000, 8000, 0}, {8000, 4000, 4000}}));

  // Split the south eaves line: the surface's base end moves to the new line's far end.
  CRPlaneLimitLine* south = p->pGetLineAt(0);
  EXPECT_FALSE(south->bCanSplitAt(CGPoint(0, 0)));
  EXPECT_FALSE(south->bCanSplitAt(CGPoint(6000, 0.06)));
  ASSERT_TRUE(south->bCanSplitAt(CGPoint(6000, 0)));
  south->vSplit(&doc, CGPoint(6000, 0));
  ASSERT_EQ(p->nGetLineCount(), 5);
  CRPlaneLimitLine* n = south->m_pNext;
  EXPECT_EQ(p->m_LimitArea.nIndexOf(n), 1);
  EXPECT_EQ(n->m_pPrev, south);
  EXPECT_EQ(p->pGetSurface(0)->m_pBase2Line, n);
  EXPECT_TRUE(p->bIsClosed());
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_TRUE(SameOutline(p->pGetSurface(1)->rGetPolygon(), {{12000, 0, 0}, {12000, 8000, 0}, {8000, 4000, 4000}}));

  // Joining takes the collinear piece back in: four lines and the same roof.
  ASSERT_TRUE(south->bCanJoin());
  south->vJoin();
  EXPECT_EQ(p->nGetLineCount(), 4);
  EXPECT_TRUE(p->bIsClosed());
  EXPECT_EQ(p->pGetSurface(0)->m_pBase2Line, south);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  EXPECT_TRUE(SameOutline(p->pGetSurface(0)->rGetPolygon(),
                          {{0, 0, 0}, {12000, 0, 0}, {8000, 4000, 4000}, {4000, 4000, 4000}}));

  CObArray neighbours;
  south->vGetNeighbours(neighbours);
  ASSERT_EQ(neighbours.GetSize(), 2);
  south->vRemoveNeighbours(neighbours);
  EXPECT_EQ(neighbours.GetSize(), 0);
  CObArray one;
  EXPECT_THROW(south->vRemoveNeighbours(one), CInvalidArgException);
}

// On a manual plane the neighbours of a moved line turn about their far ends.
TEST(LimitLineEdit, ManualNeighboursTurn) {
  CVogDoc doc;
  CRRoofPlane* p = rooftest::AddRect(doc);
  p->vSetManual();
  CRPlaneLimitLine* east = p->pGetLineAt(1);
  east->vBeginMove();
  east->vMove(1000, 500);
  east->vEndMove();
  EXPECT_TRUE(p->pGetLineAt(0)->m_Pnt2.bSame2D(CGPoint(11000, 500)));
  EXPECT_TRUE(p->pGetLineAt(0)->m_Pnt1.bSame2D(CGPoint(0, 0)));
  EXPECT_TRUE(p->pGetLineAt(2)->m_Pnt1.bSame2D(CGPoint(11000, 8500)));
}

}  // namespace
