// Annotation objects in a whole project: saved and read back through the
// document, dimension lines that follow what they measure and are purged
// with it, a text with characters outside Latin-1.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "annotation/arc.h"
#include "annotation/group.h"
#include "annotation/line.h"
#include "annotation/line_type.h"
#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"
#include "annotation/text.h"
#include "annotation_support.h"
#include "model/extents.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace project_test {

using annotest::CDrawPass;
using annotest::CProject;

std::vector<BYTE> Save(CVogDoc& doc) {
  CMemFile file;
  {
    // The archive lives in an inner block so that it is closed and gone before the file's bytes
    // are detached.
    CArchive ar(&file, CArchive::store);
    doc.Serialize(ar);
    ar.Close();
  }
  return file.Detach();
}

void Load(CVogDoc& doc, const std::vector<BYTE>& bytes) {
  CMemFile file(bytes);
  CArchive ar(&file, CArchive::load);
  // A failed read is not reported here; the caller has to ask the document with
  // bLastSerializeFailed.
  doc.Serialize(ar);
}

// A dimension line measuring the two ends of each line, horizontal, 500 below.
CRMLine* pMeasure(std::initializer_list<CRLine*> lines) {
  // The caller receives a bare pointer and must either add it to a document or hold it in a smart
  // pointer.
  auto* pDim = new CRMLine;
  pDim->m_nDirection = 2;
  for (CRLine* p : lines) {
    // Each point holds a reference to the line and the number of one of its ends, not a
    // coordinate, which is what lets the dimension follow a moved line.
    pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(p, 1)));
    pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(p, 2)));
  }
  pDim->vPlaceAt(CGPoint(0, -500));
  return pDim;
}

std::vector<double> FeetX(const CRMLine& dim) {
  CGPointArray feet;
  dim.vGetFeet(dim.dGetAngle(), feet);
  // Sorting along the dimension's direction makes the result independent of the order in which the
  // points were added.
  vSortAlong(dim.dGetAngle(), feet);
  std::vector<double> x;
  // Rounding to thousandths allows exact comparison of the vectors, so 2500.0004 becomes 2500.
  // Adding 0.0 turns a negative zero into a plain one, which keeps failure messages readable.
  for (int i = 0; i < feet.GetSize(); ++i) x.push_back(std::round(feet[i].x * 1000.0) / 1000.0 + 0.0);
  return x;
}

TEST(AnnotationProjectTest, EveryKindSurvivesSavingAndLoading) {
  std::vector<BYTE> bytes;
  {
    CProject scope;
    CVogDoc& doc = scope.m_doc;
    auto* pLine = new CRLine(CGPoint(0, 0), CGPoint(3000, 0));
    pLine->vAdd(&doc);
    (new CRArc(CGPoint(0, 0), CGPoint(10, 0), 5))->vAdd(&doc);
    (new CRCircle(CGPoint(5, 5), 50))->vAdd(&doc);
    (new CRRectangle(CGPoint(0, 0), CGPoint(100, 50)))->vAdd(&doc);
    auto* pPolygon = new CRPolygon;
    pPolygon->m_aVertices.Add(CGPoint(0, 0));
    pPolygon->m_aVertices.Add(CGPoint(10, 0));
    pPolygon->m_aVertices.Add(CGPoint(10, 10));
    pPolygon->vAdd(&doc);
    auto* pText = new CRText;
    pText->m_sText = "Dachgeschoss";
    pText->vAdd(&doc);
    auto* pGroup = new CRGroupObject;
    pGroup->vAdd(&doc);
    pGroup->vTakeMember(new CRLine(CGPoint(1, 1), CGPoint(2, 2)));
    pMeasure({pLine})->vAdd(&doc);
    bytes = Save(doc);
  }
  CProject scope;
  CVogDoc& doc = scope.m_doc;
  Load(doc, bytes);
  ASSERT_FALSE(doc.bLastSerializeFailed());
  // Line, arc, circle, rectangle, polygon and group make six. The text and the dimension line are
  // kept in arrays of their own, and the line inside the group is not counted separately.
  EXPECT_EQ(doc.m_DrawObjs2.GetCount(), 6);
  ASSERT_EQ(doc.pGetTextAr()->GetSize(), 1);
  EXPECT_EQ(doc.pGetTextAr()->pGetText(0)->m_sText, "Dachgeschoss");
  ASSERT_EQ(doc.pGetMLineAr()->GetSize(), 1);
  const CRMLine& dim = *doc.pGetMLineAr()->pGetLine(0);
  ASSERT_EQ(dim.m_arrMPoints.size(), 2u);
  EXPECT_TRUE(dim.m_arrMPoints[0]->bIsBound()) << "the measure points are bound to the loaded line";
  // The first project is gone by now, so these positions can only come from the line that was
  // loaded.
  EXPECT_EQ(FeetX(dim), (std::vector<double>{0, 3000}));
  // A new document of the program has the nine default line types; they come back.
  EXPECT_EQ(doc.pGetLineTypeAr()->GetSize(), 9);
}

TEST(AnnotationProjectTest, DimensionLineFollowsAMovedLineAndIsPurgedWithIt) {
  CProject scope;
  CVogDoc& doc = scope.m_doc;
  auto* pLeft = new CRLine(CGPoint(0, 0), CGPoint(1000, 0));
  auto* pRight = new CRLine(CGPoint(2000, 0), CGPoint(3000, 0));
  pLeft->vAdd(&doc);
  pRight->vAdd(&doc);
  CRMLine* pDim = pMeasure({pLeft, pRight});
  pDim->vAdd(&doc);
  EXPECT_EQ(FeetX(*pDim), (std::vector<double>{0, 1000, 2000, 3000}));

  pRight->vMove(500, 300);
  pDim->vUpdate();
  // Only the x part of the move shows: the right line's feet go from 2000 and 3000 to 2500 and
  // 3500, while the 300 in y leaves a horizontal dimension unchanged.
  EXPECT_EQ(FeetX(*pDim), (std::vector<double>{0, 1000, 2500, 3500}));
  CRObAr set;
  set.Add(pLeft);
  set.Add(pRight);
  CRObAr bound;
  EXPECT_EQ(nCollectBoundMLines(doc, set, bound), 1) << "the extents hook finds the line bound to both";

  // The right line goes: its two points drop, the left line's remain.
  pRight->vRemove(&doc);
  // Removing takes the line out of the document without freeing it, so the test deletes it. The
  // purge comes afterwards, when the points have lost what they measured.
  delete pRight;
  doc.pGetMLineAr()->vPurgeMLines();
  ASSERT_EQ(doc.pGetMLineAr()->GetSize(), 1);
  EXPECT_EQ(FeetX(*pDim), (std::vector<double>{0, 1000}));

  // The left one goes too: nothing is left to measure, the line is purged.
  pLeft->vRemove(&doc);
  delete pLeft;
  doc.pGetMLineAr()->vPurgeMLines();
  EXPECT_EQ(doc.pGetMLineAr()->GetSize(), 0);
}

TEST(AnnotationProjectTest, DimensionLineFollowsAMovedWallAndIsPurgedWithIt) {
  CProject scope;
  CVogDoc& doc = scope.m_doc;
  auto* pType = new CRWallType("Outer wall 300", 300.0, 45.0, 10.0, CRWallType::kOuter);
  doc.pGetWallTypeAr()->Add(pType);
  // Two walls along x, measured at their start points through wall references.
  CRWall* aWalls[2];
  for (int i = 0; i < 2; ++i) {
    auto* pWall = new CRWall;
    pWall->vSetWallType(pType);
    // The walls run from 0 to 3000 and from 4000 to 7000, so their start points give feet at 0 and
    // 4000.
    pWall->vSetEnd(0, CGPoint(i * 4000.0, 0));
    pWall->vSetEnd(1, CGPoint(i * 4000.0 + 3000.0, 0));
    pWall->vAdd(&doc);
    pWall->vUpdate();
    aWalls[i] = pWall;
  }
  auto* pDim = new CRMLine;
  pDim->m_nDirection = 2;
  for (CRWall* pWall : aWalls) {
    // The wall itself supplies the reference for a point on it; null would mean that it found
    // nothing to bind to there.
    CRID* pId = pWall->pGetID(pWall->pntGetEnd(0));
    ASSERT_NE(pId, nullptr);
    pDim->m_arrMPoints.push_back(new CRMPointEnd(pId));
  }
  pDim->vPlaceAt(CGPoint(0, -1000));
  pDim->vAdd(&doc);
  EXPECT_EQ(FeetX(*pDim), (std::vector<double>{0, 4000}));

  aWalls[1]->vMove(600, 0);
  // The wall is updated before the dimension line, so that the line measures the wall's new place:
  // 4000 + 600 = 4600.
  aWalls[1]->vUpdate();
  pDim->vUpdate();
  EXPECT_EQ(FeetX(*pDim), (std::vector<double>{0, 4600}));

  // The moved wall goes: one point is left, too few for a chain, so the line is purged.
  aWalls[1]->vRemove(&doc);
  delete aWalls[1];
  doc.pGetMLineAr()->vPurgeMLines();
  // In the test with two lines, removing one still left two points and the dimension stayed. Here
  // each wall gives one point, so a single removal is enough.
  EXPECT_EQ(doc.pGetMLineAr()->GetSize(), 0);
}

TEST(AnnotationProjectTest, CopiedDimensionLineMeasuresTheCopies) {
  CProject scope;
  // The line is declared before the dimension that refers to it, and so is destroyed after it.
  CRLine line(CGPoint(0, 0), CGPoint(1000, 0));
  const std::unique_ptr<CRMLine> pDim(pMeasure({&line}));
  CObArray oldSet;
  CObArray newSet;
  oldSet.Add(&line);
  const std::unique_ptr<CRObject> pCopyLine(line.pCopy(nullptr, nullptr, nullptr));
  pCopyLine->vMove(0, 1000);
  // The two sets correspond by position: the copy must stand at the same index as its original for
  // the references to be exchanged correctly.
  newSet.Add(pCopyLine.get());
  const std::unique_ptr<CRMLine> pCopy(static_cast<CRMLine*>(pDim->pCopy(nullptr, &oldSet, &newSet)));
  // After this call the copied dimension refers to the copied line and no longer to the original,
  // which the last two checks confirm from both sides.
  pCopy->vReplaceRefs(&oldSet, &newSet);
  ASSERT_EQ(pCopy->m_arrMPoints.size(), 2u);
  CObArray copies;
  copies.Add(pCopyLine.get());
  EXPECT_TRUE(pCopy->bRefersTo(copies, TRUE));
  EXPECT_FALSE(pCopy->bRefersTo(oldSet, FALSE));
}

TEST(AnnotationProjectTest, TextOutsideLatin1IsDrawnAndSaved) {
  const CString sText = "Крыша 屋根 Ω\r\nsecond";
  std::vector<BYTE> bytes;
  {
    CProject scope;
    auto* pText = new CRText;
    pText->m_sText = sText;
    pText->m_dHeight = 3;
    pText->vAdd(&scope.m_doc);
    CDrawPass pass;
    pText->vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
    // The line break splits the text into two drawn strings and is not drawn itself, whereas the
    // saved text must come back with the break in it.
    EXPECT_EQ(pass.Texts(), (std::vector<std::string>{"Крыша 屋根 Ω", "second"}));
    bytes = Save(scope.m_doc);
  }
  CProject scope;
  Load(scope.m_doc, bytes);
  ASSERT_EQ(scope.m_doc.pGetTextAr()->GetSize(), 1);
  EXPECT_EQ(scope.m_doc.pGetTextAr()->pGetText(0)->m_sText, sText);
}

}  // namespace project_test
