// Two infill openings side by side share one layout of the trusses between
// their doubled edge trusses: a truss flush beside the edge they share on
// each side, and the run between the edges broken there. Worked on a face
// rising northwards from eaves along y = 0 with common trusses every 600.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "bracing/opening_trim.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

struct CInfillRoof {
  CInfillRoof() {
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
      t->m_dCC = 600;
      t->iSetMark("A");
      doc.pGetTrussAr()->Add(t);
    }
  }
  // An infill opening 900 wide and 1000 long from (x, 2000), doubling at its edges.
  CROpening* AddInfill(double x) {
    auto* p = new CROpening(&doc, CGPoint(x, 2000), 0);
    p->m_nMethod = 2;
    p->m_nVariant = 0;
    p->m_bMoveToEdges = true;
    p->m_dWidth = 900;
    p->m_dLength = 1000;
    p->vBuildOutline();
    p->vAdd(&doc);
    return p;
  }
  // The trusses by the x of their centre lines.
  std::vector<CRTruss*> Sorted() {
    std::vector<CRTruss*> out;
    for (CObject* o : *doc.pGetTrussAr()) out.push_back(static_cast<CRTruss*>(o));
    std::sort(out.begin(), out.end(), [](CRTruss* a, CRTruss* b) { return Centre(*a) < Centre(*b); });
    return out;
  }
  static double Centre(const CRTruss& t) { return t.pntGetSideEnd(-1, 0, 1).x; }

  CVogDoc doc;
};

TEST(AdjacentInfillTest, TheTrussesBetweenStandBesideTheSharedEdgeAndHalfwayIntoEachOpening) {
  CInfillRoof roof;
  CROpening* A = roof.AddInfill(2850);  // 2850 to 3750, across the trusses at 3000 and 3600
  CROpening* B = roof.AddInfill(3750);  // 3750 to 4650, across the truss at 4200
  const double t = static_cast<CRTruss*>(roof.doc.pGetTrussAr()->GetAt(0))->dGetThickness();
  ASSERT_GT(t, 1.0);
  roof.doc.vRecalc(kRecalcLoads);

  EXPECT_EQ(A->m_aCutTrusses.GetSize(), 0) << "the earlier opening leaves the trusses to the later one";
  EXPECT_EQ(B->m_pAdjacent, A);
  // The edge trusses: two plies with their reference lines on the outer
  // edges (2850 and 4650), bodies outside; the run is laid between those
  // lines moved inwards by half a ply (2850 + t/2 and 4650 - t/2). Between
  // them: a truss flush on each side of the shared edge (3750 -+ t/2), and
  // one halfway from each moved edge line to the truss at the shared edge.
  const double want[] = {3300, 3750 - t / 2, 3750 + t / 2, 4200};
  std::vector<CRTruss*> between;
  for (CRTruss* p : roof.Sorted()) {
    const double x = CInfillRoof::Centre(*p);
    if (x > 2850 && x < 4650) between.push_back(p);
  }
  ASSERT_EQ(between.size(), 4u) << "three trusses went through the openings; one copy came";
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(CInfillRoof::Centre(*between[i]), want[i], 1e-6) << "truss " << i;
    EXPECT_EQ(between[i]->m_nPlies, 1) << "truss " << i;
    EXPECT_EQ(between[i]->m_nRefLine, 1) << "truss " << i;
    EXPECT_FALSE(between[i]->bIsGirder()) << "truss " << i;
  }
  EXPECT_EQ(B->m_aCutTrusses.GetSize(), 4) << "the opening keeps the trusses as laid";
  int nDoubled = 0;
  for (CRTruss* p : roof.Sorted()) nDoubled += p->m_nPlies == 2 ? 1 : 0;
  EXPECT_EQ(nDoubled, 2);
}

TEST(AdjacentInfillTest, WithoutACutTrussOrASpacingNothingIsPlaced) {
  CInfillRoof roof;
  CROpening* A = roof.AddInfill(2850);
  CROpening* B = roof.AddInfill(3750);
  B->m_pAdjacent = A;
  CRTruss* L = static_cast<CRTruss*>(roof.doc.pGetTrussAr()->GetAt(3));
  CRTruss* R = static_cast<CRTruss*>(roof.doc.pGetTrussAr()->GetAt(7));
  CGPointArray positions;
  vGetAdjacentInfillPositions(*B, *L, *R, 600, positions);
  EXPECT_GT(positions.GetSize(), 0) << "positions there are";
  const int nBefore = roof.doc.pGetTrussAr()->GetSize();
  B->m_aCutTrusses.RemoveAll();
  B->m_aCutTrusses.Add(L);
  B->m_aCutTrusses.Add(R);
  vLayoutAdjacentInfill(roof.doc, *B, *L, *R, 600);
  EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), nBefore) << "the edge trusses are no trusses to copy";
  EXPECT_NEAR(L->m_pntEnd[0].x, 2400, 1e-9);
  EXPECT_NEAR(R->m_pntEnd[0].x, 4800, 1e-9);

  // A spacing of 1 would pile the trusses up: the truss through the openings stays.
  CRTruss* pCut = static_cast<CRTruss*>(roof.doc.pGetTrussAr()->GetAt(4));
  B->m_aCutTrusses.Add(pCut);
  vLayoutAdjacentInfill(roof.doc, *B, *L, *R, 1.0);
  EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), nBefore);
  EXPECT_NEAR(pCut->m_pntEnd[0].x, 3000, 1e-9);
}

}  // namespace
