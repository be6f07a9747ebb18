// Saving writes the drawing lists and leaves the document's arrays derived
// from them untouched; reading a project collects them again.
#include <gtest/gtest.h>

#include <vector>

#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "model/circle.h"
#include "opengl/drawing_object_3d.h"

namespace {

using documenttest::Bytes;
using documenttest::LoadProject;
using documenttest::SaveProject;

std::vector<CObject*> Entries(const CObArray& array) {
  std::vector<CObject*> entries;
  for (CObject* p : array) entries.push_back(p);
  return entries;
}

class SaveKeepsDerivedTest : public documenttest::DocTest {};

TEST_F(SaveKeepsDerivedTest, SavingLeavesTheDerivedArraysAsTheyWere) {
  // Current format, a newer one saved as, and an old one whose lists are
  // copied and filtered while writing.
  for (const int nKey : {0, 12, 1}) {
    SCOPED_TRACE(nKey);
    CVogDoc doc;
    auto* pFirst = new CR3DDrawingObject(&doc, CGPoint(0, 0, 0), CGPoint(1000, 0, 0));
    auto* pSecond = new CR3DDrawingObject(&doc, CGPoint(0, 500, 0), CGPoint(0, 500, 2500));
    auto* pThird = new CR3DDrawingObject(&doc, CGPoint(10, 10, 0), CGPoint(20, 30, 0));
    doc.vAddToDrawList(pFirst, 0);
    doc.vAddToDrawList(new CGCircle(CGPoint(1, 2, 0), 3), 0);
    doc.vAddToDrawList(pSecond, 1);
    doc.vAddToDrawList(pThird, 0);
    // The arrays keep the order the objects were added in, not the lists' order.
    const std::vector<CObject*> before = Entries(doc.m_pData->m_3DObjects);
    ASSERT_EQ(before, (std::vector<CObject*>{pFirst, pSecond, pThird}));
    const int nDrawn = doc.m_DrawObjs.GetCount() + doc.m_DrawObjs2.GetCount();

    const Bytes bytes = SaveProject(doc, nKey);
    ASSERT_FALSE(doc.bLastSerializeFailed());
    EXPECT_EQ(Entries(doc.m_pData->m_3DObjects), before);
    EXPECT_EQ(doc.m_DrawObjs.GetCount() + doc.m_DrawObjs2.GetCount(), nDrawn);
    // Saving twice writes the same bytes.
    EXPECT_EQ(SaveProject(doc, nKey), bytes);
  }
}

TEST_F(SaveKeepsDerivedTest, ReadingCollectsTheDerivedArraysFromTheLists) {
  for (const int nKey : {0, 12}) {
    SCOPED_TRACE(nKey);
    CVogDoc doc;
    doc.vAddToDrawList(new CR3DDrawingObject(&doc, CGPoint(0, 0, 0), CGPoint(1000, 0, 0)), 0);
    doc.vAddToDrawList(new CGCircle(CGPoint(1, 2, 0), 3), 1);
    doc.vAddToDrawList(new CR3DDrawingObject(&doc, CGPoint(0, 500, 0), CGPoint(0, 500, 2500)), 1);
    const Bytes bytes = SaveProject(doc, nKey);

    CVogDoc loaded;
    LoadProject(loaded, bytes);
    ASSERT_FALSE(loaded.bLastSerializeFailed());
    const std::vector<CObject*> collected = Entries(loaded.m_pData->m_3DObjects);
    ASSERT_EQ(collected.size(), 2u);
    EXPECT_EQ(collected[0], loaded.m_DrawObjs.GetHead());
    EXPECT_EQ(collected[1], loaded.m_DrawObjs2.GetTail());
  }
}

}  // namespace
