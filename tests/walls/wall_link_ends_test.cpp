// Free wall ends linking to the walls they meet at the end of a move or a
// turn: end to end and onto another wall's side, and only to walls whose
// layers the project shows.
#include <gtest/gtest.h>

#include "document/doc_links.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/layers.h"
#include "platform/service.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr int kHiddenLayer = 1;
constexpr int kShownLayer = 2;

class WallLinkEnds : public ::testing::Test {
 protected:
  WallLinkEnds() : m_linkScope(&m_link), m_docScope(&m_docServices) {
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
    m_doc.m_pWallType = m_pType;
    CRLayers* pLayers = m_doc.pGetLayers();
    pLayers->vSet(kHiddenLayer, "hidden", false, false);
    pLayers->vSet(kShownLayer, "shown", true, false);
    pLayers->vSetOnlyCurrent(false);
  }
  CRWall* Wall(const CGPoint& a, const CGPoint& b, int nLayer = 0) {
    CRWall* w = AddWall(m_doc, m_pType, a, b);
    w->vSetLayer(nLayer);
    return w;
  }

  CVogDoc m_doc;
  // The document's wall array, reached as the program reaches it.
  CRVogDocLink m_link;
  TRServiceScope<CRDocumentLink> m_linkScope;
  // No project is current: the walls ask their own.
  struct CDocServices : CRVogDocServices {
  } m_docServices;
  TRServiceScope<CRDocServices> m_docScope;
  CRWallType* m_pType = nullptr;
};

TEST_F(WallLinkEnds, AnEndMeetingAnotherWallsEndJoinsItOnlyWhenItsLayerIsShown) {
  for (const int nLayer : {0, kShownLayer, kHiddenLayer}) {
    SCOPED_TRACE(nLayer);
    CRWall* a = Wall({0, 0}, {1000, 0}, nLayer);
    CRWall* b = Wall({1000, 0}, {2000, 0});
    b->vLinkFreeEnds();
    const bool bShown = nLayer != kHiddenLayer;
    EXPECT_EQ(b->bIsLinked(0), bShown);
    EXPECT_EQ(a->bIsLinked(1), bShown) << "both ends are joined";
    if (bShown) {
      EXPECT_EQ(b->pGetLink(0), a);
      EXPECT_EQ(a->pGetLink(1), b);
    }
    EXPECT_FALSE(b->bIsLinked(1)) << "nothing meets the far end";
    m_doc.pGetWallAr()->RemoveAll();
    delete a;
    delete b;
  }
}

TEST_F(WallLinkEnds, AnEndOnAnotherWallsSideAbutsItOnlyWhenItsLayerIsShown) {
  for (const int nLayer : {0, kHiddenLayer}) {
    SCOPED_TRACE(nLayer);
    CRWall* a = Wall({0, 0}, {2000, 0}, nLayer);
    // Ends on a's axis half-way along it.
    CRWall* c = Wall({1000, 1500}, {1000, 0});
    c->vLinkFreeEnds();
    if (nLayer == kHiddenLayer) {
      EXPECT_FALSE(c->bIsLinked(1));
    } else {
      ASSERT_TRUE(c->bIsLinked(1));
      EXPECT_EQ(c->pGetLink(1), a);
      EXPECT_EQ(c->nGetLinkType(1), 3);
      EXPECT_FALSE(a->bIsLinked(0) || a->bIsLinked(1)) << "a side link stays one-sided";
    }
    m_doc.pGetWallAr()->RemoveAll();
    delete a;
    delete c;
  }
}

// Showing only the current layer (the layer of the wall being edited), a wall
// of another layer is out of reach even when its own flag is on.
TEST_F(WallLinkEnds, ShowingOnlyTheCurrentLayerReachesOnlyWallsOfThatLayer) {
  m_doc.pGetLayers()->vSetOnlyCurrent(true);
  CRWall* other = Wall({0, 0}, {1000, 0}, kShownLayer);
  CRWall* same = Wall({2000, 0}, {3000, 0}, kShownLayer);
  CRWall* w = Wall({1000, 0}, {2000, 0});
  w->vLinkFreeEnds();
  EXPECT_FALSE(w->bIsLinked(0));
  EXPECT_FALSE(other->bIsLinked(1));
  EXPECT_FALSE(w->bIsLinked(1)) << "layer 2 is not the current layer 0";
  w->vSetLayer(kShownLayer);
  w->vLinkFreeEnds();
  EXPECT_EQ(w->pGetLink(0), other);
  EXPECT_EQ(w->pGetLink(1), same);
}

TEST_F(WallLinkEnds, TheEndOfAMoveLinksToShownWallsAndLeavesHiddenOnesAlone) {
  CRWall* hidden = Wall({0, 0}, {1000, 0}, kHiddenLayer);
  CRWall* shown = Wall({3000, 0}, {4000, 0}, kShownLayer);
  // A wall moved so that its start lies at the hidden wall's end and its end
  // at the shown wall's start.
  CRWall* moved = Wall({1000, 500}, {3000, 500});
  moved->vBeginMove();
  moved->vMove(0, -500);
  moved->vEndMove();
  EXPECT_FALSE(moved->bIsLinked(0));
  EXPECT_FALSE(hidden->bIsLinked(1));
  ASSERT_TRUE(moved->bIsLinked(1));
  EXPECT_EQ(moved->pGetLink(1), shown);
  EXPECT_EQ(shown->pGetLink(0), moved);
}

}  // namespace
