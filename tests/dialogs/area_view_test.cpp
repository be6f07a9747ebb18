// The area map button fits the active plan view into itself and fills the
// roof area being worked on.
#include <algorithm>

#include "dialogs/area_view.h"
#include "dialogs_support.h"
#include "document/doc_frames.h"
#include "model/display_items.h"
#include "model/draw_link.h"
#include "model/layers.h"
#include "model/show_mode.h"
#include "roof/roof_plane.h"
#include "shell/current_doc.h"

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
  CRAreaView button(&m_doc);
  CRAreaView::CPlan plan;
  EXPECT_FALSE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
}

TEST_F(AreaViewTest, TheTrussAreaIsFittedIntoTheButton) {
  CViewLink link;
  link.m_bView = true;
  link.m_rect = CGRect(0, 500, 1000, 0);  // left, top, right, bottom: 1000 x 500, y up
  CGPointArray area;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 500), CGPoint(0, 500)}) area.Add(p);
  CRAreaView button(&m_doc);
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

// The document's window: its display settings and current layer.
class CFrameLink : public CRNoDocFrames {
 public:
  CFrameLink() : m_scope(this) {}
  void vGetFrameSettings(CVogDoc&, CObject** ppShowMode, int** ppLayer) override {
    *ppShowMode = &m_show;
    *ppLayer = &m_nLayer;
  }
  CRShowMode m_show;
  int m_nLayer = 0;

 private:
  TRServiceScope<CRDocFrameLink> m_scope;
};

// A square roof plane with one surface, on a layer.
void vAddPlane(CVogDoc& doc, double x, int nLayer) {
  auto* pPlane = new CRRoofPlane;
  const CGPoint c[4] = {{x, 0}, {x + 400, 0}, {x + 400, 400}, {x, 400}};
  for (int i = 0; i < 4; ++i) pPlane->nAddSegment(c[i], c[(i + 1) % 4], nullptr);
  pPlane->vAdd(&doc);
  pPlane->pAddSurface(pPlane->pGetLineAt(0), 30);
  pPlane->vSetLayer(nLayer);
}

TEST_F(AreaViewTest, OnlyTheSurfacesTheWindowsLayersShowAreMapped) {
  CViewLink link;
  link.m_bView = true;
  link.m_rect = CGRect(0, 500, 1000, 0);
  CFrameLink frame;
  // Only the current layer is shown: the plane on layer 1 is hidden.
  const int nOther = m_doc.pGetLayers()->nAdd("Other", false);
  vAddPlane(m_doc, 0, 0);
  vAddPlane(m_doc, 500, nOther);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRAreaView button(&m_doc);
  CRAreaView::CPlan plan;
  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  ASSERT_EQ(plan.surfaces.size(), 1u);
  EXPECT_LT(plan.surfaces[0].points[0].x(), 50) << "the plane on the left, layer 0";
  // With every normal layer shown, both.
  frame.m_show.vSetValue(SHOW_ALL_LAYERS, 1);
  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  EXPECT_EQ(plan.surfaces.size(), 2u);
  // The other layer made current: the left one is hidden.
  frame.m_show.vSetValue(SHOW_ALL_LAYERS, 0);
  frame.m_nLayer = nOther;
  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  ASSERT_EQ(plan.surfaces.size(), 1u);
  EXPECT_GE(plan.surfaces[0].points[0].x(), 50) << "the plane on the right, from x 500 of 1000";
}

// With another project current, the map shows the project of its dialog.
TEST_F(AreaViewTest, TheMapShowsItsDialogsProjectWhileAnotherIsCurrent) {
  const CRCurrentDocScope current(&m_doc);  // the other project is the active one
  CViewLink link;
  link.m_bView = true;
  link.m_rect = CGRect(0, 500, 1000, 0);
  CFrameLink frame;
  CVogDoc own;
  vAddPlane(own, 500, 0);
  own.pGetRoofPlaneAr()->vRecutSurfaces();
  vAddPlane(m_doc, 0, 0);
  vAddPlane(m_doc, 0, 0);
  m_doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRAreaView button(&own);
  CRAreaView::CPlan plan;
  ASSERT_TRUE(button.bMakePlan(CRect(0, 0, 100, 50), plan));
  ASSERT_EQ(plan.surfaces.size(), 1u) << "the own project's one surface";
  EXPECT_GE(plan.surfaces[0].points[0].x(), 50) << "the own plane, from x 500 of 1000";
  // Without a project there is nothing to map.
  CRAreaView none(nullptr);
  EXPECT_FALSE(none.bMakePlan(CRect(0, 0, 100, 50), plan));
}

}  // namespace
