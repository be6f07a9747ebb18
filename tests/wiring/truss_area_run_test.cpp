// The roof-area lookers on a hip roof and the truss-area run over it: the run
// finds the hip ends, offers them (the catalogue has no truss macros, so each
// is skipped) and leaves the project as it was, its undo step dropped.
#include <gtest/gtest.h>

#include "document/undo.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_lookers.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"
#include "wiring/truss_area_run.h"

namespace {

// A 12 x 6 m hip roof at 30 degrees on every side: two hip ends (west and
// east), their apexes 3 m in from the ends.
struct CHipRoof {
  CHipRoof() : scope(&doc) {
    doc.vSetCommonDouble(9, 600);
    auto* pPlane = new CRRoofPlane;
    const CGPoint c[4] = {{0, 0}, {12000, 0}, {12000, 6000}, {0, 6000}};
    for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
    pPlane->vAdd(&doc);
    for (int i = 0; i < 4; ++i) pPlane->pAddSurface(pPlane->pGetLineAt(i), 30);
    doc.pGetRoofPlaneAr()->vRecutSurfaces();
  }
  CRTruss* AddTruss(const CGPoint& a, const CGPoint& b) {
    auto* t = new CRTruss(&doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    doc.pGetTrussAr()->Add(t);
    return t;
  }
  // The model comes first: a document made before it keeps its records as
  // placeholders that cannot be written.
  struct CModel {
    CModel() { vInstallModel(); }
  } model;
  CVogDoc doc;
  CRCurrentDocScope scope;
};

TEST(RoofLookersTest, TheHipLookerFindsTheHipEndsThatNoTrussFillsYet) {
  CHipRoof roof;
  struct Case {
    const char* pszName;
    int nHip, nHipOver, nDutch, nMono;
  };
  const auto count = [&](CRLooker& l) {
    CRTrussAreaList areas;
    l.vLookAll(areas);
    for (const auto& a : areas) EXPECT_EQ(a->nGetAreaType(), l.nGetAreaType());
    return static_cast<int>(areas.size());
  };
  CRHipLooker hip(&roof.doc);
  EXPECT_EQ(count(hip), 2) << "both hip ends";
  CRHipLooker over(&roof.doc);
  over.m_bFlag = 1;
  EXPECT_EQ(count(over), 0) << "no apex stands over another roof";
  CRDutchHipLooker dutch(&roof.doc);
  EXPECT_EQ(count(dutch), 0);
  CRMonoHipLooker mono(&roof.doc);
  EXPECT_EQ(count(mono), 0);
  // A truss 100 in from the west eaves across the test line fills that end.
  roof.AddTruss(CGPoint(0, 3000), CGPoint(6000, 3000));
  CRHipLooker again(&roof.doc);
  EXPECT_EQ(count(again), 1);
}

TEST(RoofLookersTest, ACrossingNearTheTestSegmentsEndsDoesNotBlockIt) {
  CHipRoof roof;
  roof.AddTruss(CGPoint(50, -1000), CGPoint(50, 1000));  // crosses 50 from the segment's start
  CRHipLooker hip(&roof.doc);
  EXPECT_FALSE(hip.bHasCrossingTruss(CGPoint(0, 0), CGPoint(1000, 0)));
  EXPECT_TRUE(hip.bHasCrossingTruss(CGPoint(-500, 0), CGPoint(1000, 0)));
}

TEST(TrussAreaRunTest, AreasWithoutTrussMacrosAreSkippedAndNothingChanges) {
  CHipRoof roof;
  roof.doc.vSetCommonShort(151, 7);
  const int nTrusses = roof.doc.pGetTrussAr()->GetSize();
  const int nUndo = roof.doc.m_pData->m_Undo.nGetCount();
  CRTrussAreaRun run(0);
  run.vRun(&roof.doc);
  EXPECT_EQ(run.nGetAreaTotal(), 0);
  EXPECT_EQ(roof.doc.nGetCommonShort(151), 7) << "the held setting is back";
  EXPECT_EQ(roof.doc.m_pData->m_Undo.nGetCount(), nUndo) << "the undo step is dropped";
  EXPECT_EQ(roof.doc.pGetTrussAr()->GetSize(), nTrusses);
  CRTrussAreaRun(0).vRun(nullptr);

  // One step's areas: every skipped area goes.
  CRTrussAreaList areas;
  CRTrussAreaRun::vLookStep(&roof.doc, 2, areas);
  ASSERT_EQ(areas.size(), 2u);
  EXPECT_EQ(CRTrussAreaRun::nProcessAreas(areas, 0), CRTrussAreaRun::kSkip);
  EXPECT_TRUE(areas.empty());
}

}  // namespace
