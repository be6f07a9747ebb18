// What walls, limit lines and old planes draw, recorded by the recording device.
#include <gtest/gtest.h>

#include <algorithm>

#include "building_fixture.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

constexpr CPen kBlack(PS_SOLID, 1, RGB(0, 0, 0));
constexpr CPen kWhite(PS_SOLID, 1, RGB(255, 255, 255));

class DrawFixture : public ::testing::Test {
 protected:
  DrawFixture() {
    m_view.m_pTransform = &m_transform;
    m_view.m_pShowMode = &m_show;
    m_show.vClearAll();
    m_pType = new CRWallType("T300", 300.0, 45.0, 10.0, CRWallType::kOuter);
    m_doc.pGetWallTypeAr()->Add(m_pType);
  }
  int Count(CDCRecord::Kind kind, const CPen* pPen = nullptr) const {
    const auto records = m_dc.RecordsOf(kind);
    return static_cast<int>(
        std::count_if(records.begin(), records.end(), [&](const CDCRecord& r) { return !pPen || r.m_pen == *pPen; }));
  }

  CVogDoc m_doc;
  CRecordingDC m_dc;
  CGViewTransform m_transform;
  CRShowMode m_show;
  CRDrawView m_view;
  CRWallType* m_pType = nullptr;
};

// The outline, the layers and the axis each follow their display items.
TEST_F(DrawFixture, WallPartsFollowTheDisplayItems) {
  CRWall* w = rooftest::AddWall(m_doc, m_pType, {0, 0}, {4000, 0});
  w->vUpdate();
  const CPen red(PS_SOLID, 1, RGB(255, 0, 0));
  struct Case {
    std::vector<int> items;
    int nPolygons;
    int nAxisLines;
  };
  const Case cases[] = {
      {{1, 2, 3, 25}, 2, 1},                                   // outline and one plate, axis
      {{1, 25}, 1, 0},       {{2, 25}, 1, 0}, {{1, 2}, 0, 0},  // item 25 switches outline and layers
      {{3}, 0, 1},
  };
  for (const Case& c : cases) {
    m_show.vClearAll();
    for (int n : c.items) m_show.vSetValue(n, 1);
    m_dc.Clear();
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    w->vDraw(&m_dc, &ctx, 0, 0);
    SCOPED_TRACE(c.items.size());
    EXPECT_EQ(Count(CDCRecord::kPolygon), c.nPolygons);
    EXPECT_EQ(Count(CDCRecord::kLine, &red), c.nAxisLines);
  }
}

// Two collinear walls of one type show the joint line; a corner shows none.
TEST_F(DrawFixture, EndLinesShowOnlyWhereTheyAreVisible) {
  CRWall* a = rooftest::AddWall(m_doc, m_pType, {0, 0}, {4000, 0});
  CRWall* b = rooftest::AddWall(m_doc, m_pType, {4000, 0}, {8000, 0});
  CRWall* c = rooftest::AddWall(m_doc, m_pType, {8000, 0}, {8000, 3000});
  a->vJoinEnds(1, b);
  b->vJoinEnds(1, c);
  for (CRWall* w : {a, b, c}) w->vUpdate();
  EXPECT_TRUE(a->bEndLineVisible(1));
  EXPECT_TRUE(b->bEndLineVisible(0));
  EXPECT_FALSE(b->bEndLineVisible(1));
  EXPECT_TRUE(a->bEndLineVisible(0)) << "a free end";
}

// Limit lines draw black, and a hidden layer keeps a wall from drawing but not from erasing.
TEST_F(DrawFixture, LimitLinesAndErasing) {
  CRRoofPlane* p = rooftest::AddRectPlane(m_doc, 0, 0, 4000, 3000);
  m_show.vSetValue(12, 1);
  {
    CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
    p->vDraw(&m_dc, &ctx, 0, 0);
  }
  EXPECT_EQ(Count(CDCRecord::kLine, &kBlack), 4);
  m_dc.Clear();
  CRWall* w = rooftest::AddWall(m_doc, m_pType, {0, 0}, {4000, 0});
  CRDrawContext ctx(m_dc, m_view, DRAWOUT_SCREEN, nullptr);
  w->vDraw(&m_dc, &ctx, 3, 0);
  EXPECT_EQ(Count(CDCRecord::kLine, &kWhite), 1);
}

}  // namespace
