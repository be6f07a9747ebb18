// The area map button fits the active plan view into itself and fills the
// roof area being worked on.
#include <algorithm>

#include "dialogs/area_view.h"
#include "dialogs_support.h"
#include "model/draw_link.h"
#include "roof/roof_plane.h"

namespace {

// An active plan view showing the model rectangle, or none.
class CViewLink : public CRDrawViewServices {
 public:
  CViewLink() : m_scope(this) {}
  bool bGetActiveViewRect(CGRect& r) override {
    if (!m_bView) return false;
    r = m_rect;
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return nullptr; }

  bool m_bView = false;
  CGRect m_rect;

 private:
  TRServiceScope<CRDrawViewServices> m_scope;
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
