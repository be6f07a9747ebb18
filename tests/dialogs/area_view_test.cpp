// The area map button fits the active plan view into itself and fills the
// roof area being worked on.
#include <algorithm>

#include "dialogs/area_view.h"
#include "dialogs_support.h"
#include "model/draw_link.h"
#include "roof/roof_plane.h"

namespace {

// An active plan view showing the model rectangle, or none.
class CViewLink : public CRDrawLink {
 public:
  CViewLink() : m_pPrevious(pSetDrawLink(this)) {}
  ~CViewLink() override { pSetDrawLink(m_pPrevious); }
  CRSnapMode* pGetSnapMode(CDocument* p) override { return m_pPrevious->pGetSnapMode(p); }
  CRPickMode* pGetPickMode(CDocument* p) override { return m_pPrevious->pGetPickMode(p); }
  CRLayoutGrid* pGetLayoutGrid(CDocument* p) override { return m_pPrevious->pGetLayoutGrid(p); }
  CRLayers* pGetLayers(CDocument* p) override { return m_pPrevious->pGetLayers(p); }
  CString sGetDxfLayerName(CDocument* p) override { return m_pPrevious->sGetDxfLayerName(p); }
  bool bGetLineType(CDocument* p, int n, CRLineTypeValues& v) override { return m_pPrevious->bGetLineType(p, n, v); }
  bool bGetOption(int n) override { return m_pPrevious->bGetOption(n); }
  bool bGetActiveViewRect(CGRect& r) override {
    if (!m_bView) return false;
    r = m_rect;
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return m_pPrevious->pGetFrameTransform(); }

  bool m_bView = false;
  CGRect m_rect;

 private:
  CRDrawLink* m_pPrevious;
};

class AreaViewTest : public dlgtest::DialogTest {};

TEST_F(AreaViewTest, WithoutAPlanViewNothingIsMapped) {
  CViewLink link;
  CRAreaView button;
  CRAreaView::CPlan plan;
  EXPECT_FALSE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
}

TEST_F(AreaViewTest, TheTrussAreaIsFittedIntoTheButton) {
  CViewLink link;
  link.m_bView = true;
  link.m_rect = CGRect(0, 500, 1000, 0);  // left, top, right, bottom: 1000 x 500, y up
  CGPointArray area;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 500), CGPoint(0, 500)}) area.Add(p);
  CRAreaView button;
  CRAreaView::CPlan plan;

  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  EXPECT_TRUE(plan.trussArea.empty()) << "no truss-placement dialog open";
  EXPECT_TRUE(plan.surfaces.empty());

  CRAreaView::vSetTrussArea(&area);
  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  CRAreaView::vSetTrussArea(nullptr);
  ASSERT_EQ(plan.trussArea.size(), 4u);
  // The model's lower left corner is the button's lower left: y grows downwards.
  EXPECT_NEAR(plan.trussArea[0].x(), 0, 1);
  EXPECT_NEAR(plan.trussArea[0].y(), 50, 1);
  EXPECT_NEAR(plan.trussArea[2].x(), 100, 1);
  EXPECT_NEAR(plan.trussArea[2].y(), 0, 1);
}

}  // namespace
