// Editing operations of trusses worked by hand: extending and cutting to a
// line, mirroring (reference line, mark anchor, cut records), the second
// truss of a pair staying put, and where a new wall panel goes in the list.
#include <gtest/gtest.h>

#include "model/command_ids.h"
#include "platform/exceptions.h"
#include "truss/truss_loads.h"
#include "truss/truss_pair.h"
#include "truss_fixture.h"
#include "walls/opening.h"

namespace trusstest {
namespace {

class TrussEditingTest : public TrussTest {
 protected:
  // Two trusses tied as a pair: a places b.
  void vPair(CRTruss* a, CRTruss* b) {
    auto* pPair = new CRTrussPair;
    pPair->m_pFirst = a;
    pPair->m_pSecond = b;
    a->vSetPair(pPair);
    b->vSetPair(pPair);
  }
  CRTruss* Plain(CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    CRTruss* t = Add(nMain, nSub, "T", a, b);
    t->vSetPlies(1, false);
    t->vSetPlyThickness(45, false);
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  }
};

TEST_F(TrussEditingTest, ExtendingMovesTheRightEndOntoTheLine) {
  struct {
    const char* what;
    CGPoint a, b;  // the line through a at the angle
    double dAngle;
    int nSide;
    CGPoint want0, want1;
  } const cases[] = {
      // Both ends left of x = 8000: the nearer end (1) lengthens to it.
      {"lengthen end 1", {8000, 0}, {}, 90, 0, {0, 0}, {8000, 0}},
      // Both ends right of x = -1000: end 0 is nearer and goes there.
      {"lengthen end 0", {-1000, 500}, {}, 90, 1, {-1000, 0}, {6000, 0}},
      // The line crosses the truss at 4000: end 0 lies on the line's positive
      // side (left of the upward line). Kept side 1 keeps that part and moves
      // end 1; kept side 0 moves end 0.
      {"cut keeping side 0", {4000, 0}, {}, 90, 0, {4000, 0}, {6000, 0}},
      {"cut keeping side 1", {4000, 0}, {}, 90, 1, {0, 0}, {4000, 0}},
      // A slanted line: 45 degrees through (7000, 0) meets the axis there.
      {"slanted", {7000, 0}, {}, 45, 0, {0, 0}, {7000, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRTruss* t = Plain({0, 0}, {6000, 0});
    t->vExtendTo(c.a, c.dAngle, c.nSide);
    EXPECT_NEAR(t->m_pntEnd[0].x, c.want0.x, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[0].y, c.want0.y, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[1].x, c.want1.x, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[1].y, c.want1.y, 1e-6);
  }
}

TEST_F(TrussEditingTest, ExtendingAlongTheTrussOrForAPairsSecondDoesNothing) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  t->vExtendTo(CGPoint(0, 100), 0, 0);  // parallel: no crossing
  EXPECT_NEAR(t->m_pntEnd[1].x, 6000, 1e-9);
  CRTruss* a = Plain({0, 1000}, {6000, 1000});
  CRTruss* b = Plain({0, 1000}, {6000, 1000});
  auto* pPair = new CRTrussPair;
  pPair->m_pFirst = a;
  pPair->m_pSecond = b;
  a->vSetPair(pPair);
  b->vSetPair(pPair);
  b->vExtendTo(CGPoint(8000, 0), 90, 0);
  b->vMove(100, 100);
  b->vMoveDir(90, 100);
  b->vRotate(CGPoint(0, 0), 90);
  EXPECT_NEAR(b->m_pntEnd[0].x, 0, 1e-9);
  EXPECT_NEAR(b->m_pntEnd[0].y, 1000, 1e-9);
  EXPECT_NEAR(b->m_pntEnd[1].x, 6000, 1e-9);
  EXPECT_NEAR(b->m_pntEnd[1].y, 1000, 1e-9);
  // The first truss of the pair moves as any truss.
  a->vMove(100, 0);
  EXPECT_NEAR(a->m_pntEnd[0].x, 100, 1e-9);
}

TEST_F(TrussEditingTest, AnExtendedEndLetsGoOfItsLinkAndLinksWhereItLands) {
  CRTruss* girder = Plain({0, 0}, {0, 6000});
  CRTruss* other = Plain({8000, 0}, {8000, 6000});
  CRTruss* t = Plain({0, 3000}, {5000, 3000});
  t->iLink(0, girder, 3);
  ASSERT_GE(girder->m_aLinkedBy.Find(t), 0);
  // Cut back at x = 2000 keeping the part right of the upward line (side 0):
  // end 0 moves and leaves the girder.
  t->vExtendTo(CGPoint(2000, 0), 90, 0);
  EXPECT_NEAR(t->m_pntEnd[0].x, 2000, 1e-6);
  EXPECT_EQ(t->pGetLink(0), nullptr);
  EXPECT_LT(girder->m_aLinkedBy.Find(t), 0);
  // Lengthened to the other girder's axis, end 1 finds it there.
  t->vExtendTo(CGPoint(8000, 0), 90, 0);
  EXPECT_EQ(t->pGetLink(1), other);
  EXPECT_GE(other->m_aLinkedBy.Find(t), 0);
}

TEST_F(TrussEditingTest, MirroringTurnsTheReferenceLineAnchorAndCuts) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  t->m_nRefLine = 0;
  t->m_nMarkAnchor = 0;
  t->vAddCut(CGPoint(5000, 0), 60);
  ASSERT_EQ(t->pGetLoads()->m_aCuts.size(), 1u);
  // Mirrored in the y axis the truss runs the other way.
  t->vMirror(CGPoint(0, 0), 90);
  EXPECT_NEAR(t->m_pntEnd[1].x, -6000, 1e-6);
  EXPECT_EQ(t->m_nRefLine, 2);
  EXPECT_EQ(t->m_nMarkAnchor, 2);
  EXPECT_NEAR(t->pGetLoads()->m_aCuts[0].dAngle, 120, 1e-9);
  // Mirrored in its own line it keeps its direction and its anchor.
  t->vMirror(CGPoint(0, 0), 0);
  EXPECT_EQ(t->m_nRefLine, 0);
  EXPECT_EQ(t->m_nMarkAnchor, 2);
  EXPECT_NEAR(t->pGetLoads()->m_aCuts[0].dAngle, 60, 1e-9);
}

TEST_F(TrussEditingTest, NewWallPanelsGoAfterTheLastWallPanel) {
  CRTruss* common = Plain({0, 0}, {6000, 0});
  CRTruss panel1(&Doc(), CRTrussKind(9, 0));
  CRTruss panel2(&Doc(), CRTrussKind(9, 0));
  CRTruss rafter(&Doc(), CRTrussKind(1, 0));
  panel1.vAdd(&Doc());
  EXPECT_EQ(Trusses().GetAt(0), &panel1) << "no panel yet: to the front";
  rafter.vAdd(&Doc());
  panel2.vAdd(&Doc());
  EXPECT_EQ(Trusses().GetAt(1), &panel2);
  EXPECT_EQ(Trusses().GetAt(2), common);
  EXPECT_EQ(Trusses().GetAt(Trusses().GetSize() - 1), &rafter);
  for (CRTruss* p : {&panel1, &panel2, &rafter}) p->vRemove(&Doc());
}

TEST_F(TrussEditingTest, TrussesRestingOnAMovedTrussComeAlong) {
  CRTruss* girder = Plain({0, 0}, {0, 6000});
  CRTruss* t = Plain({0, 3000}, {5000, 3000});
  t->iLink(0, girder, 3);
  ASSERT_TRUE(t->bLinkUsed(0));
  girder->vMoveDir(0, 100);
  EXPECT_NEAR(girder->m_pntEnd[0].x, 100, 1e-9);
  EXPECT_NEAR(t->m_pntEnd[0].x, 100, 1e-9) << "the resting end follows";
  EXPECT_NEAR(t->m_pntEnd[1].x, 5000, 1e-9) << "the free end stays";
  // A truss that is moving itself stays where its own move puts it.
  t->m_bMoving = 1;
  girder->vMoveDir(0, 100);
  EXPECT_NEAR(t->m_pntEnd[0].x, 100, 1e-9);
  t->m_bMoving = 0;
  // One end moved by itself leaves the other.
  t->vMovePnt(1, 0, 500);
  EXPECT_NEAR(t->m_pntEnd[1].y, 3500, 1e-9);
  EXPECT_NEAR(t->m_pntEnd[0].y, 3000, 1e-9);
}

TEST_F(TrussEditingTest, SplittingAndAttaching) {
  CRTruss* t = Plain({0, 0}, {6000, 0});  // 45 wide on its centre line
  const struct {
    const char* what;
    CGPoint p;
    bool bCan;
  } cases[] = {
      {"on the axis", {3000, 0}, true},   {"within half the width and 1", {3000, 23.4}, true},
      {"beyond it", {3000, 23.6}, false}, {"on an end", {0.4, 0}, false},
      {"off the ends", {-100, 0}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(t->bCanSplitAt(c.p), c.bCan) << c.what;
  CGPoint x;
  ASSERT_TRUE(t->bSplitPntWith(CGLine(CGPoint(2000, -500), CGPoint(2000, 500)), x));
  EXPECT_NEAR(x.x, 2000, 1e-9);
  EXPECT_FALSE(t->bSplitPntWith(CGLine(CGPoint(7000, -500), CGPoint(7000, 500)), x));
  EXPECT_TRUE(t->bCanAttachTo(3));
  EXPECT_TRUE(t->bCanAttachTo(4));
  EXPECT_FALSE(t->bCanAttachTo(1));
}

TEST_F(TrussEditingTest, AnOpeningOnTheTrussSideGivesHalfItsWidth) {
  // The opening 1000 along x by 600 along y, its corner at (2000, -300): the
  // truss along the x axis runs through it, crossing its outline twice on
  // each face.
  auto* pOpening = new CROpening;
  pOpening->m_PntInsert = CGPoint(2000, -300);
  pOpening->vSetWidth(1000);
  pOpening->vSetLength(600);
  pOpening->vBuildOutline();
  pOpening->vSetSide(0);  // top chords: side A only
  Doc().pGetOpeningAr()->Add(pOpening);
  CGPointArray o;
  pOpening->vGetOutline(o);
  ASSERT_GE(o.GetSize(), 3);
  const double dWant = o[1].dDist2D(o[2]) / 2;
  CRTruss* t = Plain({0, 0}, {6000, 0});
  CRTruss* away = Plain({0, 5000}, {6000, 5000});
  double d = 0;
  EXPECT_FALSE(t->bGetOpeningHalfWidth(&Doc(), d)) << "no filter";
  t->vSetOpeningSide(1);
  EXPECT_FALSE(t->bGetOpeningHalfWidth(&Doc(), d)) << "side B: the opening uses side A only";
  t->vSetOpeningSide(2);
  ASSERT_TRUE(t->bGetOpeningSpacing(&Doc(), d));
  EXPECT_NEAR(d, dWant, 1e-9);
  away->vSetOpeningSide(2);
  EXPECT_FALSE(away->bGetOpeningHalfWidth(&Doc(), d)) << "the opening does not meet it";
}

TEST_F(TrussEditingTest, ThePairsSecondTrussGivesItsPlaceInASelectionToTheFirst) {
  CRTruss* a = Plain({0, 0}, {6000, 0});
  CRTruss* b = Plain({0, 0}, {6000, 0});
  CRTruss* other = Plain({0, 2000}, {6000, 2000});
  vPair(a, b);
  struct {
    const char* what;
    std::vector<CRTruss*> selected;
    UINT nCmd;
    std::vector<CRTruss*> want;
  } const cases[] = {
      {"the second alone becomes the first", {other, b}, ID_EDIT_DELETE, {other, a}},
      {"the second leaves when the first is in", {a, other, b}, ID_EDIT_DELETE, {a, other}},
      {"the property sheet edits the second itself", {b}, ID_PROPERTIES, {b}},
      {"the first and unpaired trusses stay", {a, other}, ID_EDIT_DELETE, {a, other}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    CRSelAr sel;
    for (CRTruss* t : c.selected) sel.Add(t);
    sel.vFilterSel(c.nCmd);
    ASSERT_EQ(sel.GetSize(), static_cast<int>(c.want.size()));
    for (size_t i = 0; i < c.want.size(); ++i) EXPECT_EQ(sel.pGetItem(static_cast<int>(i)), c.want[i]);
  }
}

// A stand-in for the truss property sheet: renames the trusses it is given
// and answers as told.
class CRenamingSheet : public CRTrussSheetServices {
 public:
  int nAnswer = 1;
  CString sNewMark;
  int nEdited = -1;
  CRTruss* pOpened = nullptr;
  bool bOpenedExisting = true;
  int nEditProperties(CObArray& trusses) override {
    nEdited = trusses.GetSize();
    if (nAnswer != 0 && !sNewMark.IsEmpty())
      for (CObject* o : trusses) static_cast<CRTruss*>(o)->iSetMark(sNewMark);
    return nAnswer;
  }
  void vOpenInDesignProgram(CRTruss& truss, bool bHasExchangeFile) override {
    pOpened = &truss;
    bOpenedExisting = bHasExchangeFile;
  }
};

TEST_F(TrussEditingTest, ThePropertySheetEditsTheSelectionOrTheTrussAlone) {
  CRTruss* a = Plain({0, 0}, {6000, 0});
  CRTruss* b = Plain({0, 600}, {6000, 600});
  // Without the sheet the command says so instead of doing nothing.
  EXPECT_THROW(a->nProperties(nullptr), CNotSupportedException);

  CRenamingSheet sheet;
  TRServiceScope<CRTrussSheetServices> scope(&sheet);
  CObArray sel;
  sel.Add(a);
  sel.Add(b);
  sheet.nAnswer = 0;
  EXPECT_FALSE(a->nProperties(&sel));
  EXPECT_EQ(sheet.nEdited, 2);
  EXPECT_FALSE(Doc().IsModified());

  sheet.nAnswer = 1;
  sheet.sNewMark = "R7";
  EXPECT_TRUE(a->nProperties(nullptr));
  EXPECT_EQ(sheet.nEdited, 1);
  EXPECT_EQ(a->m_sMark, CString("R7"));
  EXPECT_EQ(b->m_sMark, CString("T"));
  EXPECT_TRUE(Doc().IsModified());
  EXPECT_EQ(sheet.pOpened, nullptr);

  // Asked for the design program: a truss without an exchange file starts a new design.
  sheet.nAnswer = 2;
  EXPECT_TRUE(b->nProperties(nullptr));
  EXPECT_EQ(sheet.pOpened, b);
  EXPECT_FALSE(sheet.bOpenedExisting);
}

}  // namespace
}  // namespace trusstest
