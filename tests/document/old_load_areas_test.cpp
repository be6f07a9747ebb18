// Files up to version 452 kept load areas among the drawing objects: reading
// moves them out, those of the first list under the others and those of the
// second list over them, each once, and the project's load areas are the
// first array followed by the second.
#include <gtest/gtest.h>

#include "annotation/line.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"

namespace {

std::vector<CObject*> DrawingListObjects(const CRDrawingObList& list) {
  std::vector<CObject*> out;
  for (POSITION pos = list.GetHeadPosition(); pos; pos = pos->pNext) out.push_back(pos->data);
  return out;
}

// The step the reader runs, reached from outside.
struct CReadingDoc : CVogDoc {
  using CDocObjectSection::vMoveOldLoadAreas;
};

std::vector<CObject*> LoadAreaArrayObjects(const CObArray& array) {
  return std::vector<CObject*>(array.begin(), array.end());
}

TEST(OldLoadAreas, TheDrawingListsGiveUpTheirLoadAreasToTheirOwnArrays) {
  CReadingDoc doc;
  CRProjectData& d = *doc.m_pData;
  auto* pLine1 = new CRLine(CGPoint(0, 0), CGPoint(1, 0));
  auto* pLine2 = new CRLine(CGPoint(0, 1), CGPoint(1, 1));
  auto* pBelow = new CRLoadArea;
  auto* pAbove = new CRLoadArea;
  auto* pHeld = new CRLoadArea;  // already read into the second array
  doc.m_DrawObjs.AddTail(pBelow);
  doc.m_DrawObjs.AddTail(pLine1);
  doc.m_DrawObjs2.AddTail(pHeld);
  doc.m_DrawObjs2.AddTail(pLine2);
  doc.m_DrawObjs2.AddTail(pAbove);
  d.m_LoadAreas2.Add(pHeld);
  d.m_LoadAreas.Add(pHeld);

  doc.vMoveOldLoadAreas();

  EXPECT_EQ(DrawingListObjects(doc.m_DrawObjs), std::vector<CObject*>{pLine1});
  EXPECT_EQ(DrawingListObjects(doc.m_DrawObjs2), std::vector<CObject*>{pLine2});
  EXPECT_EQ(LoadAreaArrayObjects(d.m_LoadAreas1), std::vector<CObject*>{pBelow});
  EXPECT_EQ(LoadAreaArrayObjects(d.m_LoadAreas2), (std::vector<CObject*>{pHeld, pAbove}))
      << "the one held is not added twice";
  EXPECT_EQ(LoadAreaArrayObjects(d.m_LoadAreas), (std::vector<CObject*>{pBelow, pHeld, pAbove}));
}

}  // namespace
