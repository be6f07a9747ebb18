// A wall split in three keeps its middle piece: the pieces beside it take
// over its neighbours (a wall it abuts at its start stays abutted, now by the
// start piece) and every wall abutting it goes to the piece its end stands on.
#include <gtest/gtest.h>

#include "document/vogdoc.h"
#include "wall_fixture.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

bool bAbuttedBy(const CRWall& w, const CRWall* p) { return w.rGetAbutting().Find(const_cast<CRWall*>(p)) >= 0; }

TEST(WallSplitThree, ThePiecesTakeTheNeighboursAndTheAbuttingWallsOnThem) {
  CVogDoc doc;
  auto* pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  // W from (0, 0) to (9000, 0): its start abuts S's side, its end is joined
  // to E's start; A (at x 1000, by its end 1), B (x 4500, by its end 0) and
  // C (x 8000, by its end 1) abut W.
  CRWall* W = AddWall(doc, pType, CGPoint(0, 0), CGPoint(9000, 0));
  CRWall* S = AddWall(doc, pType, CGPoint(0, 3000), CGPoint(0, -3000));
  CRWall* E = AddWall(doc, pType, CGPoint(9000, 0), CGPoint(9000, 4000));
  CRWall* A = AddWall(doc, pType, CGPoint(1000, -3000), CGPoint(1000, 0));
  CRWall* B = AddWall(doc, pType, CGPoint(4500, 0), CGPoint(4500, 3000));
  CRWall* C = AddWall(doc, pType, CGPoint(8000, 3000), CGPoint(8000, 0));
  W->vLinkAbut(0, S);
  S->vAddAbutting(W);
  W->vJoinEnds(1, E);
  A->vLinkAbut(1, W);
  B->vLinkAbut(0, W);
  C->vLinkAbut(1, W);
  for (CRWall* p : {A, B, C}) W->vAddAbutting(p);

  W->vSplitThree(*doc.pGetWallAr(), CGPoint(3000, 0), CGPoint(6000, 0));

  ASSERT_EQ(doc.pGetWallAr()->GetSize(), 8);
  CRWall* W0 = W->pGetLink(0);
  CRWall* W1 = W->pGetLink(1);
  ASSERT_TRUE(W0 && W1 && W0 != W1);
  EXPECT_TRUE(W->pntGetEnd(0).bSame2D(CGPoint(3000, 0)));
  EXPECT_TRUE(W->pntGetEnd(1).bSame2D(CGPoint(6000, 0)));
  EXPECT_TRUE(W0->pntGetEnd(0).bSame2D(CGPoint(0, 0)));
  EXPECT_TRUE(W0->pntGetEnd(1).bSame2D(CGPoint(3000, 0)));
  EXPECT_TRUE(W1->pntGetEnd(0).bSame2D(CGPoint(6000, 0)));
  EXPECT_TRUE(W1->pntGetEnd(1).bSame2D(CGPoint(9000, 0)));
  // The pieces are joined to the middle at their corners.
  EXPECT_EQ(W->nGetLinkType(0), CRWall::kCorner);
  EXPECT_EQ(W->nGetLinkType(1), CRWall::kCorner);
  EXPECT_EQ(W0->pGetLink(1), W);
  EXPECT_EQ(W1->pGetLink(0), W);

  // The start piece abuts S now, in S's list instead of W.
  EXPECT_EQ(W0->pGetLink(0), S);
  EXPECT_EQ(W0->nGetLinkType(0), CRWall::kAbut);
  EXPECT_TRUE(bAbuttedBy(*S, W0));
  EXPECT_FALSE(bAbuttedBy(*S, W));
  // E's start is joined to the end piece, both ways.
  EXPECT_EQ(W1->pGetLink(1), E);
  EXPECT_EQ(W1->nGetLinkType(1), CRWall::kCorner);
  EXPECT_EQ(E->pGetLink(0), W1);
  EXPECT_EQ(E->nGetLinkType(0), CRWall::kCorner);

  // Each abutting wall on the piece its end stands on, in that piece's list only.
  const struct {
    const char* name;
    CRWall* pAbutting;
    int nEnd;
    CRWall* pPiece;
  } abutting[] = {{"A on the start piece", A, 1, W0}, {"B on the middle", B, 0, W}, {"C on the end piece", C, 1, W1}};
  for (const auto& c : abutting) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.pAbutting->pGetLink(c.nEnd), c.pPiece);
    for (CRWall* piece : {W0, W, W1}) EXPECT_EQ(bAbuttedBy(*piece, c.pAbutting), piece == c.pPiece);
  }

  for (CObject* o : *doc.pGetWallAr()) delete o;
  doc.pGetWallAr()->RemoveAll();
  for (CObject* o : *doc.pGetWallTypeAr()) delete o;
  doc.pGetWallTypeAr()->RemoveAll();
}

}  // namespace
