// The document's small keepers and queries: lists of reals grown on demand,
// the joist value, the objects that belong with a truss by layer, and the
// trusses with an exchange file that the design-program commands work on.

#include <gtest/gtest.h>

#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "model/obarray.h"
#include "platform/exceptions.h"
#include "roof/roof_plane.h"
#include "support/doc_service_doubles.h"
#include "truss/truss.h"
#include "walls/wall.h"

namespace {

class DocQueriesTest : public documenttest::DocTest {
 protected:
  CRTruss* Add(const char* pszMark, int nLayer) {
    auto* p = new CRTruss;
    p->m_sMark = pszMark;
    p->vSetLayer(nLayer);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }

  CVogDoc m_doc;
};

TEST_F(DocQueriesTest, ListsOfRealsGrowOnDemandAndTheJoistValueNeedsSeven) {
  EXPECT_EQ(m_doc.pGetDblList3(-1), nullptr);
  CRDoubleAr* pList = m_doc.pGetDblList3(60);
  ASSERT_NE(pList, nullptr);
  EXPECT_TRUE(pList->IsEmpty());
  EXPECT_EQ(m_doc.m_DblLists3.GetSize(), 61);
  EXPECT_EQ(m_doc.pGetDblList3(60), pList) << "the same list again";
  EXPECT_EQ(m_doc.pGetDblList1(2), m_doc.pGetMacroValues(2));

  CRDoubleAr& joists = *m_doc.pGetDblList3(57);
  joists.SetSize(6);
  EXPECT_THROW(m_doc.dGetJoistValue(), CInvalidArgException);
  EXPECT_THROW(m_doc.vSetJoistValue(1.0), CInvalidArgException);
  joists.SetSize(7);
  m_doc.vSetJoistValue(245.5);
  EXPECT_EQ(m_doc.dGetJoistValue(), 245.5);
  EXPECT_EQ(joists[6], 245.5);
}

TEST_F(DocQueriesTest, PickedPointsCountOnlyForAPointSelection) {
  CGCircle circle(CGPoint(0, 0, 0), 1);
  m_doc.m_pSelection->Add(&circle);
  EXPECT_EQ(m_doc.nGetPickedPointCount(), 0);
  m_doc.m_pSelection->RemoveAll();
  m_doc.vSetSelection(new CRSelPntAr);
  EXPECT_EQ(m_doc.nGetPickedPointCount(), 0);
}

TEST_F(DocQueriesTest, ObjectsBelongWithATrussByItsLayerUnlessTheProjectSaysAll) {
  CRTruss* pOn1 = Add("A", 1);
  CRTruss* pOn2 = Add("B", 2);
  m_doc.vSetCommonShort(164, 0);
  m_doc.vSetCommonShort(161, 0);
  CObArray found;
  m_doc.vGetTrussesForTruss(pOn1, found);
  ASSERT_EQ(found.GetSize(), 1);
  EXPECT_EQ(found[0], pOn1);
  m_doc.vSetCommonShort(164, 1);
  found.RemoveAll();
  m_doc.vGetTrussesForTruss(pOn1, found);
  EXPECT_EQ(found.GetSize(), 2);
  EXPECT_EQ(found[1], pOn2);
  found.RemoveAll();
  m_doc.vGetRoofPlanesForTruss(pOn1, found);  // setting 161 is its own
  EXPECT_TRUE(found.IsEmpty());
}

// Walls and trusses follow setting 164, roof planes setting 161 alone: each
// on, the truss on layer 1 gets that kind from both layers, else from its own.
TEST_F(DocQueriesTest, WallsTrussesAndRoofPlanesEachFollowTheirOwnSetting) {
  CRTruss* pOn1 = Add("A", 1);
  Add("B", 2);
  for (int nLayer : {1, 2}) {
    auto* pWall = new CRWall;
    pWall->vSetLayer(nLayer);
    m_doc.pGetWallAr()->Add(pWall);
    auto* pPlane = new CRRoofPlane;
    pPlane->vSetLayer(nLayer);
    m_doc.pGetRoofPlaneAr()->Add(pPlane);
  }
  const struct {
    short n164, n161;
    int nWalls, nTrusses, nPlanes;
  } cases[] = {{0, 0, 1, 1, 1}, {1, 0, 2, 2, 1}, {0, 1, 1, 1, 2}, {1, 1, 2, 2, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.n164) + "/" + std::to_string(c.n161));
    m_doc.vSetCommonShort(164, c.n164);
    m_doc.vSetCommonShort(161, c.n161);
    CObArray walls, trusses, planes;
    m_doc.vGetWallsForTruss(pOn1, walls);
    m_doc.vGetTrussesForTruss(pOn1, trusses);
    m_doc.vGetRoofPlanesForTruss(pOn1, planes);
    EXPECT_EQ(walls.GetSize(), c.nWalls);
    EXPECT_EQ(trusses.GetSize(), c.nTrusses);
    EXPECT_EQ(planes.GetSize(), c.nPlanes);
  }
}

TEST_F(DocQueriesTest, TrussesWithAnExchangeFileFromTheSelectionOrTheWholeProject) {
  CRTruss* pA = Add("A", 0);
  CRTruss* pB = Add("B", 0);
  CRTruss* pC = Add("C", 0);
  // Only B and C have an exchange file.
  struct CTrusses : docdoubles::CTrusses {
    bool bTrussHasKbiFile(CVogDoc&, CObject* p) override { return static_cast<CRTruss*>(p)->m_sMark != "A"; }
  } trusses_;
  TRServiceScope<CRDocTrussServices> scope(&trusses_);
  CObArray trusses;
  m_doc.vCollectTrussesWithKbi(trusses, false);  // nothing selected: all
  ASSERT_EQ(trusses.GetSize(), 2);
  EXPECT_EQ(trusses[0], pB);
  EXPECT_EQ(trusses[1], pC);

  m_doc.m_pSelection->Add(pA);
  m_doc.m_pSelection->Add(pC);
  CGCircle circle(CGPoint(0, 0, 0), 1);
  m_doc.m_pSelection->Add(&circle);
  trusses.RemoveAll();
  m_doc.vCollectTrussesWithKbi(trusses, false);
  ASSERT_EQ(trusses.GetSize(), 1) << "the selected trusses with a file";
  EXPECT_EQ(trusses[0], pC);
  trusses.RemoveAll();
  m_doc.vCollectTrussesWithKbi(trusses, true);
  EXPECT_EQ(trusses.GetSize(), 2) << "all, whatever is selected";
  m_doc.m_pSelection->RemoveAll();

  // Without the truss's answer no truss counts as having a file.
  TRService<CRDocTrussServices>::Set(nullptr);
  trusses.RemoveAll();
  m_doc.vCollectTrussesWithKbi(trusses, true);
  EXPECT_TRUE(trusses.IsEmpty());
}

}  // namespace
