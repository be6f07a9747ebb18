// Wind bracing: which bays of a run get bracing, how a face is bounded by the
// walls it crosses, and whole runs: the struts a bay gets and the steel
// braces between the struts that line up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/brace.h"
#include "bracing/wind_brace.h"
#include "document/vogdoc.h"
#include "exchange/joist_data.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

TEST(WindBrace, BaysArePickedFromTheMiddleThenTheEnds) {
  struct Case {
    std::vector<int> candidates;
    int nCount;
    std::vector<int> expected;
  } const cases[] = {
      {{0, 1, 2, 3, 4}, 1, {2}},
      {{0, 1, 2, 3, 4}, 2, {0, 4}},
      {{0, 1, 2, 3, 4}, 3, {0, 4, 2}},
      {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, {0, 9, 3, 6}},
      {{0, 1, 3, 4}, 1, {3}},
      {{2}, 2, {}},  // more than one wanted from a single candidate: none
      {{2}, 1, {2}},
      {{0, 1, 2}, 0, {}},
      {{}, 1, {}},
      {{0, 1, 2}, 7, {0, 2, 1}},  // no more than there are
  };
  for (const Case& c : cases) EXPECT_EQ(vPickBays(c.candidates, c.nCount), c.expected) << c.nCount;
}

TEST(WindBrace, AFaceRunsBetweenItsOutermostWallCrossings) {
  struct Case {
    const char* pszWhat;
    std::vector<double> crossings;
    double dMin, dMax;
  } const cases[] = {
      {"no wall: the whole face", {}, 0, 10000},
      {"one wall near the start: on to the far end less the margin", {2000, 2200}, 2000, 9950},
      {"one wall near the end: from the margin", {8000, 8150}, 50, 8150},
      {"two walls", {1000, 1200, 9000, 8800}, 1000, 9000},
  };
  for (const Case& c : cases) {
    double dMin = -1, dMax = -1;
    vRangeFromCrossings(c.crossings, 10000, 50, dMin, dMax);
    EXPECT_DOUBLE_EQ(dMin, c.dMin) << c.pszWhat;
    EXPECT_DOUBLE_EQ(dMax, c.dMax) << c.pszWhat;
  }
}

class WindBraceRun : public ::testing::Test {
 protected:
  WindBraceRun() = default;
  ~WindBraceRun() override {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // Trusses 8000 long along x at the given y, 36 wide.
  CObArray Row(const std::vector<double>& ys) {
    CObArray out;
    for (double y : ys) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = CGPoint(0, y);
      t->m_pntEnd[1] = CGPoint(8000, y);
      t->m_nPlies = 1;
      t->m_dPlyThickness = 36;
      m_doc.pGetTrussAr()->Add(t);
      out.Add(t);
    }
    return out;
  }
  std::vector<CRBrace*> Braces() {
    std::vector<CRBrace*> out;
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) out.push_back(m_doc.pGetBraceAr()->GetAt(i));
    return out;
  }
  static int Count(const std::vector<CRTruss*>& trusses, short nMain, short nSub) {
    int n = 0;
    for (const CRTruss* t : trusses) n += t->m_nMainType == nMain && t->m_nSubType == nSub;
    return n;
  }

  CVogDoc m_doc;
};

TEST_F(WindBraceRun, ANarrowBayIsNeverBraced) {
  const CObArray even = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  struct Case {
    int nCount;
    std::vector<int> bays;
  } const cases[] = {{1, {2}}, {2, {0, 4}}, {3, {0, 4, 2}}};
  for (const Case& c : cases) {
    v.nCount = c.nCount;
    EXPECT_EQ(CRWindBraceJob(m_doc, even, v).vChooseBays(even), c.bays) << c.nCount;
  }
  // The bay from 1200 to 1400 is narrower than half the usual 600.
  const CObArray narrow = Row({10000, 10600, 11200, 11400, 12000, 12600});
  v.nCount = 1;
  EXPECT_EQ(CRWindBraceJob(m_doc, narrow, v).vChooseBays(narrow), std::vector<int>{3});
}

TEST_F(WindBraceRun, OneStrutPerBayAndCrossingBracesBetweenLinedUpStruts) {
  const CObArray run = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  v.nCount = 2;
  v.nKind = 1;
  const std::vector<CRTruss*> made = CRWindBraceJob(m_doc, run, v).vGenerate();
  ASSERT_EQ(made.size(), 2u);
  for (const CRTruss* t : made) {
    EXPECT_EQ(t->m_nMainType, 4);
    EXPECT_EQ(t->m_nSubType, 0);
    EXPECT_NEAR(t->m_dDepth, 600 - 36, 1e-6) << "the clear gap of the bay";
    // Without walls the face is the whole truss, lengthened by the margin.
    EXPECT_NEAR(std::fabs(t->m_pntEnd[1].x - t->m_pntEnd[0].x), 8100, 1e-6);
    EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
  EXPECT_EQ(made[0]->m_sMark, made[1]->m_sMark) << "struts of one kind and length share a mark";
  const std::vector<CRBrace*> braces = Braces();
  ASSERT_EQ(braces.size(), 2u) << "one crossing pair between the two struts";
  for (const CRBrace* b : braces) {
    EXPECT_EQ(b->m_nType, 6);
    EXPECT_LT(std::min(b->m_pntStart.y, b->m_pntEnd.y), 700) << "from the strut of bay 0";
    EXPECT_GT(std::max(b->m_pntStart.y, b->m_pntEnd.y), 2300) << "to the strut of bay 4";
  }
  // The two braces cross: one from each end of the first strut.
  EXPECT_GT(std::fabs(braces[0]->m_pntStart.x - braces[1]->m_pntStart.x), 8000);
}

TEST_F(WindBraceRun, SplitStrutsStopShortOfTheMiddleWithSpacersAtTheFaceEnds) {
  const CObArray run = Row({0, 600, 1200, 1800, 2400, 3000});
  CRWindBraceValues v;
  v.nCount = 2;
  v.nKind = 0;
  const std::vector<CRTruss*> made = CRWindBraceJob(m_doc, run, v).vGenerate();
  EXPECT_EQ(Count(made, 2, 0), 4) << "two spacers per bay";
  EXPECT_EQ(Count(made, 4, 0), 4) << "two face struts per bay";
  for (const CRTruss* t : made) {
    if (t->m_nMainType != kMainTypeWindBrace) continue;
    // No roof over the middle: each strut stops 100 short of x 4000.
    EXPECT_NEAR(std::fabs(t->m_pntEnd[1].x - 4000), 100, 1e-6);
  }
  EXPECT_EQ(Braces().size(), 4u) << "two groups of lined-up struts, two braces each";
}

TEST_F(WindBraceRun, NoOrdinaryTrussesMakeNothing) {
  CRWindBraceValues v;
  CRWindBraceJob job(m_doc, CObArray(), v);
  EXPECT_FALSE(job.bHasTrusses());
  std::vector<CRTruss*> made;
  job.vGenerateKind(0, made);
  EXPECT_TRUE(made.empty());
  EXPECT_TRUE(Braces().empty());
}

}  // namespace

namespace {

// A truss's member outlines in its own plane: a bottom chord from height 0
// to 100, a top chord from 1000 to 1100, both 4000 long, and an upright web
// 40 wide at x 2000 between them.
std::vector<CRTrussPolygon> ChordsAndWeb() {
  const auto rect = [](double x0, double y0, double x1, double y1) {
    CRTrussPolygon p;
    p.m_nKind = 1;
    for (const CGPoint& q : {CGPoint(x0, y0), CGPoint(x1, y0), CGPoint(x1, y1), CGPoint(x0, y1)}) p.Add(q);
    return p;
  };
  return {rect(0, 0, 4000, 100), rect(0, 1000, 4000, 1100), rect(1980, 100, 2020, 1000)};
}

TEST(WebStrutLine, ALineReachesTheFarFacesOfTheMembersItMeets) {
  const std::vector<CRTrussPolygon> polys = ChordsAndWeb();
  struct Case {
    const char* pszWhat;
    CGLine line;
    CGPoint start, end;
  } const cases[] = {
      {"up through both chords", CGLine(CGPoint(1000, 50), CGPoint(1000, 1050)), CGPoint(1000, 0), CGPoint(1000, 1100)},
      {"down: start and end swap roles", CGLine(CGPoint(1000, 1050), CGPoint(1000, 50)), CGPoint(1000, 1100),
       CGPoint(1000, 0)},
      {"beyond the chords' ends nothing is met", CGLine(CGPoint(5000, 50), CGPoint(5000, 1050)), CGPoint(5000, 50),
       CGPoint(5000, 1050)},
  };
  for (const Case& c : cases) {
    const CGLine out = lnClipToOutline(c.line, polys);
    EXPECT_NEAR(out.m_pntStart.x, c.start.x, 1e-6) << c.pszWhat;
    EXPECT_NEAR(out.m_pntStart.y, c.start.y, 1e-6) << c.pszWhat;
    EXPECT_NEAR(out.m_pntEnd.x, c.end.x, 1e-6) << c.pszWhat;
    EXPECT_NEAR(out.m_pntEnd.y, c.end.y, 1e-6) << c.pszWhat;
  }
}

TEST(WebStrutLine, TheStrutRunsAlongOneFaceOfTheWebAcrossBothChords) {
  const std::vector<CRTrussPolygon> polys = ChordsAndWeb();
  const CGLine W = lnWebStrutLine(CGPoint(2000, 100), CGPoint(2000, 1000), polys, 45, 132);
  // Along one long face of the web, not its middle line.
  EXPECT_NEAR(std::fabs(W.m_pntStart.x - 2000), 20, 1e-6);
  EXPECT_NEAR(W.m_pntEnd.x, W.m_pntStart.x, 1e-6);
  EXPECT_NEAR(std::min(W.m_pntStart.y, W.m_pntEnd.y), 0, 1e-6) << "down to the bottom chord's underside";
  // Up to the top chord's top, less the strut's width where it meets the
  // chord: its member beside the edge would otherwise stand out of it.
  EXPECT_NEAR(std::max(W.m_pntStart.y, W.m_pntEnd.y), 1100 - 45, 1e-6);
  // The web's edge is the one it lies along: no outline edge, the web itself.
  const CGLine none = lnWebEdge(CGLine(CGPoint(3000, 300), CGPoint(3500, 800)), polys);
  EXPECT_NEAR(none.m_pntStart.x, 3000, 1e-9);
  EXPECT_NEAR(none.m_pntEnd.y, 800, 1e-9);
}

// The member outlines as the design program writes them, cambered outlines
// replacing the polygon they name; damaged items are passed over.
TEST(TrussPolygons, ReadWithTheirKindsAndCamberedOutlines) {
  CTempFolder folder;
  folder.Write("P.kbi",
               "[Geo_KBW]\r\nPoly_No=5\r\n"
               "Poly_1=0,3,0,0,100,0,100,50,0,2\r\n"
               "Poly_2=0,2,0,0,10,10,0,7\r\n"
               "Poly_3=0,4,0,0,1,1\r\n"          // too short for four points
               "Poly_4=0,2,0,x,10,10,0,1\r\n"    // not a number
               "Poly_5=0,999999999,0,0,0,1\r\n"  // a count the item cannot hold
               "Camb_No=3\r\n"
               "Camb_1=1,2,5,5,6,6\r\n"
               "Camb_2=9,2,5,5,6,6\r\n"  // names no polygon
               "Camb_3=2,3,1,1\r\n");    // too short
  std::vector<CRTrussPolygon> polys;
  vReadTrussPolygons(CString((folder.Path() / "P.kbi").string().c_str()), polys);
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0].m_nKind, 2);
  EXPECT_TRUE(polys[0].bHasKind1To4());
  ASSERT_EQ(polys[0].GetSize(), 2) << "the cambered outline replaced the first";
  EXPECT_EQ(polys[0][1].x, 6);
  EXPECT_EQ(polys[1].m_nKind, 7);
  EXPECT_FALSE(polys[1].bHasKind1To4());
  EXPECT_EQ(polys[1][1].y, 10);
  polys.clear();
  vReadTrussPolygons(CString((folder.Path() / "missing.kbi").string().c_str()), polys);
  EXPECT_TRUE(polys.empty());
}

}  // namespace

// A designed first truss with a restrained web gets a web strut across each
// braced bay; the web struts are not crossed by braces.
TEST_F(WindBraceRun, RestrainedWebsGetWebStrutsAcrossTheBay) {
  CTempFolder folder;
  m_doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  folder.Write("F1.kbi",
               "[Geo_KBW]\r\nPoly_No=3\r\n"
               "Poly_1=0,4,0,0,8000,0,8000,100,0,100,0,1\r\n"
               "Poly_2=0,4,0,1000,8000,1000,8000,1100,0,1100,0,1\r\n"
               "Poly_3=0,4,1980,100,2020,100,2020,1000,1980,1000,0,1\r\n"
               "[Bracing]\r\nNoWebs=2\r\n"
               "Web_1=1,2,1,1,2000,100,2000,1000,0\r\n"
               "Web_2=3,4,1,0,5000,100,5000,1000,0\r\n");  // no restraint: no strut
  const CObArray run = Row({0, 600, 1200, 1800, 2400, 3000});
  for (CObject* o : run) {
    static_cast<CRTruss*>(o)->iSetMark("F1");
    static_cast<CRTruss*>(o)->vDesignNameFromMark();
  }
  CRWindBraceValues v;
  v.nCount = 2;
  v.nKind = 0;
  const std::vector<CRTruss*> made = CRWindBraceJob(m_doc, run, v).vGenerate();
  ASSERT_EQ(Count(made, 4, 2), 2) << "one per bay";
  EXPECT_EQ(Count(made, 4, 0), 4);
  const auto face =
      std::find_if(made.begin(), made.end(), [](const CRTruss* t) { return t->m_nMainType == kMainTypeWindBrace; });
  ASSERT_NE(face, made.end());
  const double w = (*face)->dGetPlanWidth();
  for (const CRTruss* t : made) {
    if (t->m_nMainType != kMainTypeWindBrace || t->m_nSubType != 2) continue;
    // Across the bay from y 1200 to 1800 less the half widths, 2020 or 1980 along.
    EXPECT_NEAR(std::fabs(t->m_pntEnd[0].y - t->m_pntEnd[1].y), 600 - 36, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[0].x, t->m_pntEnd[1].x, 1e-6);
    EXPECT_NEAR(t->m_dDepth, 1100 - w, 1e-6) << "its length value: the web line across both chords";
    EXPECT_EQ(t->m_dHeight[0], t->m_dHeight[1]);
  }
  EXPECT_EQ(Braces().size(), 4u) << "only the face struts are crossed, as without web struts";
}
