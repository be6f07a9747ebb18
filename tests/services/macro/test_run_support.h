// What the regression runner's tests share: a plan view that records the
// project's trusses in a point buffer, and a pick box of a 20 m view.
#pragma once

#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_link.h"
#include "model/draw_view.h"
#include "model/plan_passes.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "platform/dc_record.h"
#include "services/macro/test_run.h"
#include "truss/truss.h"

namespace test_run_support {

// A plan view that draws the project's trusses, centre lines only, into its
// point buffer, the way the program's plan view records them.
class CRTrussLinesView final : public CRTestViewServices {
 public:
  CRPntBuffer* pRedrawPlanView(CVogDoc& doc) override {
    ++m_nDrawn;
    m_buffer.vClear();
    m_buffer.vSetDoc(&doc);
    CGViewTransform transform;
    bool bPainting = false;
    CRShowMode show;
    show.vSetDefaults();
    show.vSetValue(SHOW_TRUSSES, 1);
    CRDrawView view;
    view.m_pDoc = &doc;
    view.m_pTransform = &transform;
    view.m_pbPainting = &bPainting;
    view.m_pPntBuffer = &m_buffer;
    view.m_pShowMode = &show;
    view.m_pLayers = doc.pGetLayers();
    CNullDC dc;
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    ctx.vSetClipRect(CGRect(-1e8, 1e8, 1e8, -1e8));
    for (int nPass : {kTrussPassOutline, kTrussPassCentreLines})
      doc.vDrawTrussArray(doc.pGetTrussAr(), &dc, &ctx, 0, nPass);
    return &m_buffer;
  }
  // A point on the drawn centre line of the truss; false when it drew none.
  bool bPointOn(const CRTruss* pTruss, CGPoint& pnt) const {
    for (int i = 0; i < m_buffer.nGetCount(); ++i) {
      const CRPntBufItem& e = m_buffer.GetItem(i);
      if (e.pObject == pTruss && e.nShape == CRPntBufItem::kSegment && e.nKind == 10) {
        pnt = (e.P1 + e.P2) * 0.5;
        return true;
      }
    }
    return false;
  }
  void vReleasePlanView() override { ++m_nReleased; }
  CRPntBuffer m_buffer;
  int m_nDrawn = 0;
  int m_nReleased = 0;
};

// The active plan view shows 20 m of the plan: the pick box is its share of that.
class CRTwentyMetreView final : public CRDrawViewServices {
 public:
  bool bGetActiveViewRect(CGRect& rect) override {
    rect = CGRect(-10000, 10000, 10000, -10000);
    return true;
  }
  const CGViewTransform* pGetFrameTransform() override { return nullptr; }
};

}  // namespace test_run_support
