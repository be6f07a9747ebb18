/*
 * Turns the closed polygon into trusses in two stages. vCreateObject lets the dialog settle type,
 * spacing and direction, which live as static settings in CRPolyFiller, while vDraw shows the
 * outline as a preview. The filler then cuts the polygon into lines, and vCreatePolyTrusses makes
 * one truss on each. That function neither opens an undo step nor recalculates, so its caller has
 * to do both, as vCreateObject does.
 */
#include "building/cmd_truss_from_poly.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "dialogs/poly_filler.h"
#include "dialogs/truss_from_poly_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/kbp_order.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/rename_marks.h"
#include "marks/split_marks.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "widgets/menus.h"

IMPLEMENT_DYNAMIC(CRCmdTrussFromPoly, CRCmdPolygon)

namespace {

// The marker on the first edge is this many pixels long.
constexpr double kMarkerPixels = 30;

void vTrussFromPolyUpdateAll(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  vRefreshDocViews(&doc);
}

CGPoint pntTrussFromPolyAlong(const CGPoint& p, double d, double a) {
  CGPoint out;
  vPolarPnt(p, d, a, out);
  return out;
}

}  // namespace

// The option points straight at the static flag of CRPolyFiller, so switching it off also holds
// for the next command object.
CRCmdTrussFromPoly::CRCmdTrussFromPoly(UINT nID) : CRCmdPolygon(nID) {
  CRPolyFiller::vInitPolySpacing(pGetCommandDoc());
  vShowObjects();
  m_pToggle = &CRPolyFiller::s_bShowDialog;
  m_bPreview = false;
}

void CRCmdTrussFromPoly::vShowObjects() { vShowItemOn(SHOW_TRUSSES); }

void CRCmdTrussFromPoly::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCmdPolygon::vDraw(pDC, pCtx);
  const int n = m_aPnts.GetSize();
  if (!m_bPreview || n <= 2 || !pCtx) return;
  pCtx->vSelectPen(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  // The modulo closes the outline: with four points, the last pass joins point 3 to point 0.
  for (int i = 0; i < n; ++i) pCtx->bDrawLine(m_aPnts[i], m_aPnts[(i + 1) % n]);
  // A triangle on the first edge, pointing along it.
  const CGPoint m = CGLine(m_aPnts[0], m_aPnts[1]).vGetMidPnt();
  const double a = dGetDirection(m_aPnts[0], m_aPnts[1]);
  const double s = pCtx->GetTransform().dPixelsToModel(kMarkerPixels);
  // The size is converted from pixels, so the marker looks the same at any zoom. Its base reaches
  // 30 pixels to either side of the midpoint and its tip lies 36 pixels ahead.
  const CGPoint marker[3] = {pntTrussFromPolyAlong(m, s, a + 90), pntTrussFromPolyAlong(m, 1.2 * s, a),
                             pntTrussFromPolyAlong(m, s, a - 90)};
  pCtx->vDrawOutline(marker, 3);
}

void CRCmdTrussFromPoly::vCreateObject() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  if (CRPolyFiller::s_bShowDialog) {
    m_bPreview = true;
    vRefreshDocViews(pDoc);
    const bool bOk = bAskTrussFromPoly(sGetMenuText(m_nID, 0), m_aPnts, pDoc);
    m_bPreview = false;
    if (!bOk) {
      vSetActiveInsertPnt(m_pntStart);
      vTrussFromPolyUpdateAll(*pDoc);
      return;
    }
  }
  // The undo step opens only after the dialog is accepted, so cancelling leaves none behind.
  vAddUndo();
  std::vector<CGLine> lines;
  CRPolyFiller(m_aPnts).vGetTrussLines(pDoc, lines);
  vCreatePolyTrusses(*pDoc, lines);
  pDoc->vRecalc(kRecalcLoads);
  vTrussFromPolyUpdateAll(*pDoc);
  pDoc->vUpdateExtents();
  pDoc->vSetChanged();
}

void vCreatePolyTrusses(CVogDoc& doc, const std::vector<CGLine>& lines, std::vector<CRTruss*>* pMade) {
  const int nLayer = nGetDocFrameLayer(doc);
  CObArray made;
  for (const CGLine& line : lines) {
    auto* t = new CRTruss(&doc, CRPolyFiller::s_nTypeIndex);
    t->vSetLayer(nLayer);
    // The mark is looked up against the document on each pass. The truss has to be added before
    // the next pass, or the same mark could be given out again.
    t->iSetMark(sMakeMarkInDoc(doc, CRPolyFiller::s_nTypeIndex));
    t->vSetEnd(0, line.m_pntStart);
    t->vSetEnd(1, line.m_pntEnd);
    t->m_dCC = CRPolyFiller::s_dSpacing;
    t->vAutoLinkEnd(0);
    t->vAutoLinkEnd(1);
    // Design files a former truss of the mark left behind are offered for deletion.
    CObArray one;
    one.Add(t);
    vDeleteTrussFiles(doc, one);
    t->vReadKbi(&doc, true, 0);
    t->vAdd(&doc);
    doc.vSetChanged();
    if (CRKbpOrder* pOrder = doc.pGetKbpOrder()) pOrder->vRemoveUnknown(&doc);
    made.Add(t);
    if (pMade) pMade->push_back(t);
  }
  if (made.IsEmpty()) return;
  // The list is copied after the loop, so it holds the new trusses as well as the older ones.
  CObArray all;
  if (CObArray* pAll = doc.pGetTrussAr()) all.Append(*pAll);
  vApplyTrussMatching(doc, made, all);
}

void vAddTrussFromPolyCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdTrussFromPoly>(table, ID_BUILD_TRUSSES_FROM_POLYGON);
}
