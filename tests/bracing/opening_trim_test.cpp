// What a roof opening does to the trusses around it: the rectangle it lays
// along the eaves, the sorting of trusses into cut and side trusses, and the
// trim method on a small roof of common trusses 600 apart running up the
// slope of one face.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "bracing/opening_trim.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

const auto* const g_pTrimEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

CGPointArray TrimPoints(std::initializer_list<CGPoint> pts) {
  CGPointArray out;
  for (const CGPoint& p : pts) out.Add(p);
  return out;
}

TEST(OpeningTrimGeometryTest, TwoOutlinesShareAnEdgeOnlyWhereTheirSidesOverlapOnOneLine) {
  const CGPointArray square = TrimPoints({{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}});
  struct Case {
    const char* pszWhat;
    CGPointArray other;
    bool bShares;
  };
  const Case cases[] = {
      {"the square beside it", TrimPoints({{1000, 0}, {2000, 0}, {2000, 1000}, {1000, 1000}}), true},
      {"half its side", TrimPoints({{1000, 500}, {2000, 500}, {2000, 1500}, {1000, 1500}}), true},
      {"touching at a corner only", TrimPoints({{1000, 1000}, {2000, 1000}, {2000, 2000}, {1000, 2000}}), false},
      {"a gap of 0.5", TrimPoints({{1000.5, 0}, {2000, 0}, {2000, 1000}, {1000.5, 1000}}), false},
      {"far away", TrimPoints({{5000, 0}, {6000, 0}, {6000, 1000}, {5000, 1000}}), false},
  };
  for (const Case& c : cases) EXPECT_EQ(bSharesEdge(square, c.other), c.bShares) << c.pszWhat;
}

TEST(OpeningTrimGeometryTest, TheTrimRectangleRunsAlongTheEavesWhateverTheOpeningsOwnAngle) {
  CROpening opening;
  opening.m_PntInsert = CGPoint(1000, 2000);
  opening.m_dWidth = 800;
  opening.m_dLength = 600;
  // Turned by 90 degrees: the width runs up y, the length towards -x.
  opening.m_dAngle = 90;
  opening.vBuildOutline();
  CGPointArray rect;
  vMakeTrimRect(opening, 0, rect);
  ASSERT_EQ(rect.GetSize(), 4);
  const CGPoint want[4] = {{400, 2000}, {1000, 2000}, {1000, 2800}, {400, 2800}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(rect[i].x, want[i].x, 1e-6) << "corner " << i;
    EXPECT_NEAR(rect[i].y, want[i].y, 1e-6) << "corner " << i;
  }
  // Eaves running down y: along is -y and across +x, so c0 has the greatest y and the least x.
  vMakeTrimRect(opening, 270, rect);
  ASSERT_EQ(rect.GetSize(), 4);
  EXPECT_NEAR(rect[0].x, 400, 1e-6);
  EXPECT_NEAR(rect[0].y, 2800, 1e-6);
  EXPECT_NEAR(rect[2].x, 1000, 1e-6);
  EXPECT_NEAR(rect[2].y, 2000, 1e-6);
}

// A 12 m wide face rising northwards from eaves along y = 0, and common
// trusses from the eaves to y = 6000 every 600 from x = 600, in a document of
// its own.
struct CTrussedRoof {
  CTrussedRoof() {
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
    for (int i = 1; i < 20; ++i) {
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = CGPoint(600.0 * i, 0);
      t->m_pntEnd[1] = CGPoint(600.0 * i, 6000);
      t->iSetMark("A");
      doc.pGetTrussAr()->Add(t);
      trusses.push_back(t);
    }
  }
  // An opening 900 wide from x 2850 (across the trusses at 3000 and 3600),
  // 1000 long from y 2000.
  CROpening* AddOpening(int nSide, int nMethod, bool bTrimmers) {
    auto* p = new CROpening(&doc, CGPoint(2850, 2000), 0);
    p->m_nSide = nSide;
    p->m_nMethod = nMethod;
    p->m_bTrimmers = bTrimmers;
    p->m_dWidth = 900;
    p->m_dLength = 1000;
    p->vBuildOutline();
    p->vAdd(&doc);
    return p;
  }
  std::vector<CRTruss*> OfKind(short nMain, short nSub) {
    std::vector<CRTruss*> out;
    for (CObject* o : *doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(o);
      if (t->m_nMainType == nMain && t->m_nSubType == nSub) out.push_back(t);
    }
    return out;
  }

  CVogDoc doc;
  std::vector<CRTruss*> trusses;  // x = 600 (i + 1)
};

class OpeningTrimTest : public ::testing::Test {
 protected:
  CTrussedRoof m_roof;
  CVogDoc& m_doc = m_roof.doc;
  std::vector<CRTruss*>& m_trusses = m_roof.trusses;
  CROpening* AddOpening(int nSide, int nMethod, bool bTrimmers) { return m_roof.AddOpening(nSide, nMethod, bTrimmers); }
  std::vector<CRTruss*> Trussses(short nMain, short nSub) { return m_roof.OfKind(nMain, nSub); }
};

TEST_F(OpeningTrimTest, TheTrussesThroughTheOpeningAreCutAndTheNearestBesideItAreItsSides) {
  CROpening* p = AddOpening(2, 0, false);
  double a = -1;
  ASSERT_TRUE(bGetEavesDirection(m_doc, p->m_PntInsert, a));
  EXPECT_NEAR(a, 0, 1e-9);
  CGPointArray rect;
  vMakeTrimRect(*p, a, rect);
  vCollectTrusses(m_doc, *p, rect);
  ASSERT_EQ(p->m_aCutTrusses.GetSize(), 2);
  EXPECT_EQ(p->m_aCutTrusses[0], m_trusses[4]) << "x 3000";
  EXPECT_EQ(p->m_aCutTrusses[1], m_trusses[5]) << "x 3600";
  EXPECT_EQ(p->m_aSideTrusses.GetSize(), 17);
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindSideTrusses(p->m_aSideTrusses, rect, L, R);
  EXPECT_EQ(L, m_trusses[3]) << "x 2400";
  EXPECT_EQ(R, m_trusses[6]) << "x 4200";
  // Leaving those out gives the next ones.
  vFindSideTrusses(p->m_aSideTrusses, rect, L, R);
  EXPECT_EQ(L, m_trusses[2]);
  EXPECT_EQ(R, m_trusses[7]);
}

TEST_F(OpeningTrimTest, TheTrimMethodThroughBothChordsCutsTheTrussesAndLaysTrimmersAcross) {
  AddOpening(2, 0, true);
  m_doc.vRecalc(kRecalcLoads);
  // Both cut trusses stop at the lower edge and go on from the upper edge.
  EXPECT_NEAR(m_trusses[4]->m_pntEnd[1].y, 2000, 1.0);
  EXPECT_NEAR(m_trusses[5]->m_pntEnd[1].y, 2000, 1.0);
  const std::vector<CRTruss*> commons = Trussses(0, 0);
  ASSERT_EQ(commons.size(), 21u) << "two pieces beyond the opening";
  int nUpper = 0;
  for (CRTruss* t : commons)
    if (std::min(t->m_pntEnd[0].y, t->m_pntEnd[1].y) > 2999.0) ++nUpper;
  EXPECT_EQ(nUpper, 2);
  // The cut trusses no longer share the mark of the whole ones.
  EXPECT_NE(m_trusses[4]->m_sMark, "A");
  EXPECT_EQ(m_trusses[3]->m_sMark, "A");
  // Two trimmers per chord side from the truss at 2400 to the one at 4200.
  const std::vector<CRTruss*> top = Trussses(5, 6);
  const std::vector<CRTruss*> bottom = Trussses(5, 7);
  ASSERT_EQ(top.size(), 2u);
  ASSERT_EQ(bottom.size(), 2u);
  EXPECT_NEAR(top[0]->m_pntEnd[0].x, 2400, 1e-6);
  EXPECT_NEAR(top[0]->m_pntEnd[1].x, 4200, 1e-6);
  EXPECT_EQ(top[0]->m_pLink[0], m_trusses[3]);
  EXPECT_EQ(top[0]->m_pLink[1], m_trusses[6]);
  EXPECT_EQ(m_trusses[4]->m_pLink[1] != nullptr, true) << "the cut end rests on a trimmer";

  // A second recalculation finds the same opening and makes nothing twice.
  const int nBefore = m_doc.pGetTrussAr()->GetSize();
  m_doc.vRecalc(kRecalcLoads);
  EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), nBefore);
}

TEST_F(OpeningTrimTest, TheDoubleMethodPutsDoubledTrussesOnTheEdgesInPlaceOfThoseThroughTheOpening) {
  CROpening* p = AddOpening(2, 1, false);
  p->m_nVariant = 0;
  p->m_bMoveToEdges = true;
  CRTruss* pLeft = m_trusses[3];
  m_doc.vRecalc(kRecalcLoads);
  const std::vector<CRTruss*> commons = Trussses(0, 0);
  ASSERT_EQ(commons.size(), 19u) << "two trusses through the opening went, two copies came";
  std::vector<CRTruss*> doubled;
  for (CRTruss* t : commons)
    if (t->m_nPlies == 2) doubled.push_back(t);
  ASSERT_EQ(doubled.size(), 2u);
  std::sort(doubled.begin(), doubled.end(), [](CRTruss* a, CRTruss* b) { return a->m_pntEnd[0].x < b->m_pntEnd[0].x; });
  EXPECT_NEAR(doubled[0]->m_pntEnd[0].x, 2850, 1e-6) << "on the left edge";
  EXPECT_NEAR(doubled[1]->m_pntEnd[0].x, 3750, 1e-6) << "on the right edge";
  // Running the way of their edges, the left one lies on its face 0 line and the right on its face 2 line.
  EXPECT_EQ(doubled[0]->m_nRefLine, 0);
  EXPECT_EQ(doubled[1]->m_nRefLine, 2);
  ASSERT_EQ(doubled[0]->m_aInfill.GetSize(), 1) << "an infill between them";
  EXPECT_EQ(pLeft->m_nPlies, 1) << "the truss beside stays single";
  // Recalculating again finds the doubled trusses on the edges and adds nothing.
  m_doc.vRecalc(kRecalcLoads);
  EXPECT_EQ(Trussses(0, 0).size(), 19u);
  EXPECT_EQ(doubled[0]->m_aInfill.GetSize(), 1);
}

TEST(OpeningTrimCasesTest, OpeningsThatMayNotTouchTheTrussesLeaveThemAsTheyAre) {
  struct Case {
    const char* pszWhat;
    std::function<void(CTrussedRoof&, CROpening&)> set;
  };
  const Case cases[] = {
      {"no trimming", [](CTrussedRoof&, CROpening& o) { o.bSetTrimsTrusses(false); }},
      {"off the roof", [](CTrussedRoof&, CROpening& o) { o.vMove(20000, 0); }},
      {"a girder through it", [](CTrussedRoof& r, CROpening&) { r.trusses[4]->m_bGirder = true; }},
      {"the double method's variant that does nothing",
       [](CTrussedRoof&, CROpening& o) {
         o.m_nMethod = 1;
         o.m_nVariant = 2;
       }},
      {"a later opening beside it treats both",
       [](CTrussedRoof& r, CROpening& o) {
         auto* p = new CROpening(&r.doc, CGPoint(3750, 2000), 0);
         p->m_nSide = 2;
         p->m_nMethod = 1;
         p->m_nVariant = 2;
         p->m_dWidth = 500;
         p->m_dLength = 1000;
         p->vBuildOutline();
         p->vAdd(&r.doc);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CTrussedRoof roof;
    CROpening* p = roof.AddOpening(2, 0, true);
    c.set(roof, *p);
    const int nBefore = roof.doc.pGetTrussAr()->GetSize();
    roof.doc.vRecalc(kRecalcLoads);
    EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), nBefore);
    EXPECT_NEAR(roof.trusses[4]->m_pntEnd[1].y, 6000, 1e-9);
  }
}

TEST_F(OpeningTrimTest, AnOpeningForgetsTheTrussesOfItsLastTrimmingWhenTheyAreGone) {
  CROpening* p = AddOpening(2, 2, false);
  p->vTrimTrusses(&m_doc);
  ASSERT_GT(p->m_aCutTrusses.GetSize() + p->m_aSideTrusses.GetSize(), 0);
  // Every truss deleted: the next trimming stops at once and keeps no pointer to them.
  CObArray all;
  all.Append(*m_doc.pGetTrussAr());
  m_doc.vDeleteObjects(all);
  ASSERT_EQ(m_doc.pGetTrussAr()->GetSize(), 0);
  p->vTrimTrusses(&m_doc);
  EXPECT_EQ(p->m_aCutTrusses.GetSize(), 0);
  EXPECT_EQ(p->m_aSideTrusses.GetSize(), 0);
}

// A square floor opening of side 1200 at the origin carrying its loads on a
// floor truss along its left side (x = 0, from y = -600 to y = 1800).
struct CLoadedOpening {
  explicit CLoadedOpening(double dTrussStartY = -600) {
    truss = new CRTruss(&doc, CRTrussKind(8, 0));
    truss->m_pntEnd[0] = CGPoint(0, dTrussStartY);
    truss->m_pntEnd[1] = CGPoint(0, 1800);
    doc.pGetTrussAr()->Add(truss);
    opening = new CRFloorOpening(&doc, CGPoint(0, 0), 0);
    opening->m_dWidth = 1200;
    opening->m_dLength = 1200;
    opening->m_bInfillLoad = true;
    opening->vSetLoadCorner(1);
    opening->vAdd(&doc);
  }
  CVogDoc doc;
  CRTruss* truss = nullptr;
  CRFloorOpening* opening = nullptr;
};

TEST(FloorOpeningLoadsTest, LoadTextsForTheDesignExchange) {
  CLoadedOpening o;
  ASSERT_EQ(CROpeningTrim().pGetLoadTruss(o.doc, *o.opening), o.truss);
  CStringArray lines;
  vAddLoadTexts(*o.opening, *o.truss, lines);
  ASSERT_EQ(lines.GetSize(), 2);
  // S1 lies 50 below the top left corner, 1750 along the truss; S2 50 above the bottom left one.
  EXPECT_EQ(lines[0], "1750.00,147.60,540.00,11,S1");
  EXPECT_EQ(lines[1], "650.00,147.60,540.00,11,S2");
  CRTruss header(&o.doc, CRTrussKind(5, 15));
  header.m_pntEnd[0] = CGPoint(0, 0);
  header.m_pntEnd[1] = CGPoint(0, 1200);
  lines.RemoveAll();
  vAddLoadTexts(*o.opening, header, lines);
  ASSERT_EQ(lines.GetSize(), 2);
  EXPECT_EQ(lines[0], "1150.00,147.60,540.00,10,S1") << "a header gets the other code";
  EXPECT_TRUE(bIsFloorBeam(*o.truss));
  EXPECT_TRUE(bIsFloorBeam(header));
  o.opening->m_bInfillLoad = false;
  lines.RemoveAll();
  vAddLoadTexts(*o.opening, *o.truss, lines);
  EXPECT_EQ(lines.GetSize(), 0) << "no loads on";
}

TEST(FloorOpeningLoadsTest, LoadsDifferByValueAndPlace) {
  struct Case {
    const char* what;
    double dFirstLoadChange;  // added to the second opening's first load at S1
    double dShift;            // the second opening stands this much higher on the same truss
    bool bOtherMissing;
    bool bNoLoads;  // both openings' loads all 0
    bool bDiffer;
  };
  const Case cases[] = {
      {"equal", 0, 0, false, false, false},
      {"a first load 0.05 apart", 0.05, 0, false, false, false},
      {"a first load 0.2 apart", 0.2, 0, false, false, true},
      {"the same loads at another place along the truss", 0, 300, false, false, true},
      {"loads against no opening", 0, 0, true, false, true},
      {"no loads against no opening", 0, 0, true, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CLoadedOpening o;
    auto* b = new CRFloorOpening(&o.doc, CGPoint(0, c.dShift), 0);
    b->m_dWidth = 1200;
    b->m_dLength = 1200;
    b->m_bInfillLoad = true;
    b->vSetLoadCorner(1);
    b->vAdd(&o.doc);
    b->m_dLoad1[0] += c.dFirstLoadChange;
    if (c.bNoLoads)
      for (CRFloorOpening* p : {o.opening, b})
        for (int i = 0; i < 2; ++i) p->m_dLoad1[i] = p->m_dLoad2[i] = 0;
    EXPECT_EQ(bLoadsDiffer(o.doc, o.opening, c.bOtherMissing ? nullptr : b), c.bDiffer);
  }
}

// Trusses along y from y = 0 to 6000 at the given x, in a document of their own.
struct CTrussRow {
  explicit CTrussRow(std::initializer_list<double> xs) {
    for (double x : xs) {
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = CGPoint(x, 0);
      t->m_pntEnd[1] = CGPoint(x, 6000);
      t->iSetMark("R");
      doc.pGetTrussAr()->Add(t);
      row.Add(t);
    }
  }
  CRTruss* At(int i) { return static_cast<CRTruss*>(row[i]); }
  CVogDoc doc;
  CObArray row;
};

TEST(TrussRespacingTest, StationsBetweenTwoTrusses) {
  struct Case {
    double dGap;
    double s;
    std::vector<double> along;  // the stations' distances from the first truss
  };
  const Case cases[] = {
      {3000, 600, {600, 1200, 1800, 2400}},
      {2900, 600, {600, 1200, 1800, 2350}},  // the last gap split in two
      {1200, 600, {600}},
      {1000, 600, {500}},  // no whole spacing fits: one station halfway
      {3000, 1000, {1000, 2000}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.dGap << " at " << c.s);
    CTrussRow r({1000, 1000 + c.dGap});
    std::vector<CGPoint> stations;
    vGetStations(*r.At(0), *r.At(1), c.s, stations);
    const double x0 = r.At(0)->pntGetSideEnd(-1, 0, 1).x;
    ASSERT_EQ(stations.size(), c.along.size());
    for (size_t i = 0; i < stations.size(); ++i) EXPECT_NEAR(stations[i].x - x0, c.along[i], 1e-6);
    // Towards the last truss, whichever side it lies on.
    CTrussRow back({1000 + c.dGap, 1000});
    vGetStations(*back.At(0), *back.At(1), c.s, stations);
    ASSERT_EQ(stations.size(), c.along.size());
    EXPECT_LT(stations[0].x, back.At(0)->pntGetSideEnd(-1, 0, 1).x);
  }
}

TEST(TrussRespacingTest, NoSpacingGivesNoStations) {
  CTrussRow r({1000, 3000});
  std::vector<CGPoint> stations{CGPoint()};
  for (const double s : {0.0, -600.0}) {
    vGetStations(*r.At(0), *r.At(1), s, stations);
    EXPECT_TRUE(stations.empty()) << s;
  }
}

TEST(TrussRespacingTest, TheTrussesBetweenAreMadeAsManyAsTheStationsAndMovedOntoThem) {
  CTrussRow r({0, 500, 1400, 2000, 3000});
  CObArray run;
  run.Append(r.row);
  ASSERT_TRUE(bRedistribute(r.doc, run, 600));
  EXPECT_EQ(r.doc.pGetTrussAr()->GetSize(), 6) << "one truss more";
  ASSERT_EQ(run.GetSize(), 4);
  std::vector<double> xs;
  for (CObject* o : run) xs.push_back(static_cast<CRTruss*>(o)->m_pntEnd[0].x);
  std::sort(xs.begin(), xs.end());
  const double want[4] = {600, 1200, 1800, 2400};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(xs[static_cast<size_t>(i)], want[i], 1e-6);
  EXPECT_NEAR(r.At(0)->m_pntEnd[0].x, 0, 1e-9) << "the first and last stay";
  EXPECT_NEAR(r.At(4)->m_pntEnd[0].x, 3000, 1e-9);
  // Too many between: the leading ones go.
  CTrussRow crowded({0, 200, 400, 600, 800, 1200});
  run.RemoveAll();
  run.Append(crowded.row);
  ASSERT_TRUE(bRedistribute(crowded.doc, run, 600));
  EXPECT_EQ(crowded.doc.pGetTrussAr()->GetSize(), 3);
  // Nothing to do with two trusses or no spacing.
  run.RemoveAll();
  run.Add(r.At(0));
  run.Add(r.At(4));
  EXPECT_FALSE(bRedistribute(r.doc, run, 600));
  run.Append(r.row);
  EXPECT_FALSE(bRedistribute(r.doc, run, 1.0));
}

TEST(InfillOpeningTest, BritishCodesDoubleTheTrussesBesideAnInfilledOpening) {
  for (const int nCode : {3, 7}) {
    SCOPED_TRACE(nCode);
    CTrussedRoof roof;
    roof.doc.m_nDesignCode = static_cast<short>(nCode);
    CROpening* p = roof.AddOpening(2, 2, false);
    p->m_nVariant = 2;
    p->vTrimTrusses(&roof.doc);
    // The nearest trusses beside the opening (x 2850 to 3750) stand at 2400 and 4200.
    const int nWant = nCode == 3 ? 2 : 1;
    EXPECT_EQ(roof.trusses[3]->m_nPlies, nWant);
    EXPECT_EQ(roof.trusses[6]->m_nPlies, nWant);
    EXPECT_EQ(roof.trusses[4]->m_nPlies, 1) << "a truss through the opening stays single";
  }
}

// A floor of floor trusses running north from y = 0 to y = 4000 every 600
// from x = 0, with a floor opening 1000 square at (700, 1500): it crosses the
// joist at x = 1200 and lies between those at 600 and 1800.
struct CJoistFloor {
  CJoistFloor() {
    for (int i = 0; i < 5; ++i) {
      auto* t = new CRTruss(&doc, CRTrussKind(8, 0));
      t->m_pntEnd[0] = CGPoint(600.0 * i, 0);
      t->m_pntEnd[1] = CGPoint(600.0 * i, 4000);
      t->iSetMark("F");
      doc.pGetTrussAr()->Add(t);
      joists.push_back(t);
    }
    opening = new CRFloorOpening(&doc, CGPoint(700, 1500), 0);
    opening->m_dWidth = 1000;
    opening->m_dLength = 1000;
    opening->m_nVariant = 0;
    opening->vBuildOutline();
    opening->vAdd(&doc);
  }
  std::vector<CRTruss*> OfKind(short nMain, short nSub) {
    std::vector<CRTruss*> out;
    for (CObject* o : *doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(o);
      if (t->m_nMainType == nMain && t->m_nSubType == nSub) out.push_back(t);
    }
    return out;
  }
  CVogDoc doc;
  std::vector<CRTruss*> joists;  // x = 600 i
  CRFloorOpening* opening = nullptr;
};

bool bAlongX(const CRTruss& t, double y, double x0, double x1) {
  const double a = std::min(t.m_pntEnd[0].x, t.m_pntEnd[1].x);
  const double b = std::max(t.m_pntEnd[0].x, t.m_pntEnd[1].x);
  return std::fabs(t.m_pntEnd[0].y - y) < 1e-6 && std::fabs(t.m_pntEnd[1].y - y) < 1e-6 && std::fabs(a - x0) < 1e-6 &&
         std::fabs(b - x1) < 1e-6;
}

TEST(FloorOpeningTrimTest, TheFloorRunsAcrossItsJoists) {
  CJoistFloor floor;
  double a = -1;
  ASSERT_TRUE(bGetFloorDirection(floor.doc, *floor.opening, a));
  EXPECT_NEAR(a, 180, 1e-9) << "joists at 90 degrees";
  CObArray crossing;
  ASSERT_TRUE(bGetCrossingTrusses(floor.doc, *floor.opening, crossing));
  ASSERT_EQ(crossing.GetSize(), 1);
  EXPECT_EQ(crossing[0], floor.joists[2]);
  EXPECT_EQ(floor.opening->m_aCutTrusses.GetSize(), 0) << "asking leaves the opening's lists";
  // A floor of common trusses only has no floor direction.
  CJoistFloor roof;
  for (CRTruss* t : roof.joists) t->m_nMainType = 0;
  EXPECT_FALSE(bGetFloorDirection(roof.doc, *roof.opening, a));
}

TEST(FloorOpeningTrimTest, EdgeJoistsHeadersAndTheCutJoistResting) {
  CJoistFloor floor;
  floor.opening->vTrimTrusses(&floor.doc);
  // The joist through the opening stops at its lower edge and resumes at its upper edge.
  CRTruss* cut = floor.joists[2];
  const double y0 = std::min(cut->m_pntEnd[0].y, cut->m_pntEnd[1].y);
  const double y1 = std::max(cut->m_pntEnd[0].y, cut->m_pntEnd[1].y);
  EXPECT_NEAR(y0, 0, 1e-6);
  EXPECT_NEAR(y1, 1500, 1e-6);
  std::vector<CRTruss*> floorTrusses = floor.OfKind(8, 0);
  ASSERT_EQ(floorTrusses.size(), 5u + 1u + 2u) << "the far piece and two edge joists";
  CRTruss* far = nullptr;
  std::vector<CRTruss*> edges;
  for (CRTruss* t : floorTrusses) {
    if (std::find(floor.joists.begin(), floor.joists.end(), t) != floor.joists.end()) continue;
    if (std::fabs(t->m_pntEnd[0].x - 1200) < 1e-6)
      far = t;
    else
      edges.push_back(t);
  }
  ASSERT_NE(far, nullptr);
  EXPECT_NEAR(std::min(far->m_pntEnd[0].y, far->m_pntEnd[1].y), 2500, 1e-6);
  ASSERT_EQ(edges.size(), 2u);
  // The edge joists stand on the opening's sides, full length.
  std::vector<double> xs = {edges[0]->m_pntEnd[0].x, edges[1]->m_pntEnd[0].x};
  std::sort(xs.begin(), xs.end());
  EXPECT_NEAR(xs[0], 700, 1e-6);
  EXPECT_NEAR(xs[1], 1700, 1e-6);
  for (CRTruss* e : edges) EXPECT_NEAR(std::fabs(e->m_pntEnd[1].y - e->m_pntEnd[0].y), 4000, 1e-6);
  EXPECT_EQ(edges[0]->m_sMark, edges[1]->m_sMark) << "the second edge joist takes the first one's mark";
  // Headers across the opening at both edges, between the edge joists.
  std::vector<CRTruss*> headers = floor.OfKind(5, 15);
  ASSERT_EQ(headers.size(), 2u);
  EXPECT_TRUE(bAlongX(*headers[0], 1500, 700, 1700) || bAlongX(*headers[1], 1500, 700, 1700));
  EXPECT_TRUE(bAlongX(*headers[0], 2500, 700, 1700) || bAlongX(*headers[1], 2500, 700, 1700));
  // Both pieces of the cut joist rest on a header.
  const auto restsOnHeader = [&](const CRTruss& t) {
    for (int n = 0; n < 2; ++n)
      if (std::find(headers.begin(), headers.end(), t.m_pLink[n]) != headers.end()) return true;
    return false;
  };
  EXPECT_TRUE(restsOnHeader(*cut));
  EXPECT_TRUE(restsOnHeader(*far));
  EXPECT_NE(cut->m_sMark, "F") << "a cut joist gets a mark of its own";
  // A second trimming finds its headers in place and makes nothing twice.
  const int nAll = floor.doc.pGetTrussAr()->GetSize();
  floor.opening->vTrimTrusses(&floor.doc);
  EXPECT_EQ(floor.OfKind(5, 15).size(), 2u);
  EXPECT_LE(floor.doc.pGetTrussAr()->GetSize(), nAll + 2);
}

TEST(FloorOpeningTrimTest, NoTrimmingWithoutFloorTrussesOrWhenSwitchedOff) {
  {
    CJoistFloor floor;
    floor.opening->m_bNoTrim = true;
    floor.opening->vTrimTrusses(&floor.doc);
    EXPECT_EQ(floor.doc.pGetTrussAr()->GetSize(), 5);
  }
  {
    CJoistFloor floor;
    for (CRTruss* t : floor.joists) t->m_nMainType = 0;
    floor.opening->vTrimTrusses(&floor.doc);
    EXPECT_EQ(floor.doc.pGetTrussAr()->GetSize(), 5);
  }
}

}  // namespace

namespace {

// The row of trusses beside the left edge of an opening at x 0 (the edge run
// from (0, 1000) down to (0, 0), the opening on its left): from the edge
// outwards while the trusses lie within the usual spacing and 10 of the run.
TEST(TrussRespacingTest, TheRunBesideAnEdgeGoesOutwardsToAGapOrAFixedTruss) {
  struct Case {
    const char* pszName;
    std::vector<double> xs;
    int nGirder;              // index of a girder in xs, -1 none
    std::vector<double> run;  // x of the run, in order across the trusses
    double dSpacing;
  };
  const Case cases[] = {
      {"a regular row", {-2300, -1700, -1100, -500}, -1, {-2300, -1700, -1100, -500}, 600},
      {"a gap too wide ends it", {-2500, -1700, -1100, -500}, -1, {-1700, -1100, -500}, 600},
      {"the first too far from the edge", {-1900, -1300, -700}, -1, {}, 600},
      {"up to a girder", {-2400, -1800, -1200, -600}, 1, {-1800, -1200, -600}, 600},
      {"trusses inside the opening are not in it", {-1200, -600, 300, 900}, -1, {-1200, -600}, 600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    CVogDoc doc;
    for (size_t i = 0; i < c.xs.size(); ++i) {
      auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
      t->m_pntEnd[0] = CGPoint(c.xs[i], 0);
      t->m_pntEnd[1] = CGPoint(c.xs[i], 6000);
      if (static_cast<int>(i) == c.nGirder) t->m_bGirder = true;
      doc.pGetTrussAr()->Add(t);
    }
    CObArray run;
    double s = 0;
    vRespaceRow(doc, CGPoint(0, 1000), CGPoint(0, 0), nullptr, nullptr, run, s);
    EXPECT_NEAR(s, c.dSpacing, 1e-6);
    ASSERT_EQ(run.GetSize(), static_cast<int>(c.run.size()));
    for (int i = 0; i < run.GetSize(); ++i)
      EXPECT_NEAR(static_cast<CRTruss*>(run[i])->m_pntEnd[0].x, c.run[static_cast<size_t>(i)], 1e-6) << i;
  }
}

// Openings of the same variant that overlap along the eaves widen each
// other's trim rectangle; another variant or one farther along does not.
TEST(OpeningTrimRowTest, OpeningsOfOneRowShareOneRectangle) {
  CTrussedRoof roof;
  const auto add = [&](double x, double y, int nVariant) {
    auto* p = new CROpening(&roof.doc, CGPoint(x, y), 0);
    p->m_dWidth = 900;
    p->m_dLength = 1000;
    p->m_nVariant = nVariant;
    p->vBuildOutline();
    p->vAdd(&roof.doc);
    return p;
  };
  CROpening* A = add(2850, 2000, 0);
  add(3750, 2000, 0);  // touching A along the eaves
  add(4650, 2200, 0);  // touching B's far end: taken in once B widened the rectangle
  add(9000, 2000, 0);  // far along
  add(2000, 2000, 1);  // overlapping, another variant
  CGPointArray rect;
  vMakeTrimRect(*A, 0, rect, &roof.doc);
  ASSERT_EQ(rect.GetSize(), 4);
  EXPECT_NEAR(rect[0].x, 2850, 1e-6);
  EXPECT_NEAR(rect[1].x, 5550, 1e-6);
  EXPECT_NEAR(rect[0].y, 2000, 1e-6) << "across: A's own extent";
  EXPECT_NEAR(rect[3].y, 3000, 1e-6);
  // Without the document the rectangle is the opening's own.
  vMakeTrimRect(*A, 0, rect);
  EXPECT_NEAR(rect[1].x, 3750, 1e-6);
}

}  // namespace
