/*
 * Prints one cassette by collecting its contents, measuring them together, and centring and
 * scaling the view on that extent before anything is drawn. The measuring comes before the print
 * recalculation, which runs just ahead of the drawing. Two scope objects hold the old view
 * transformation and the old project setting and put them back on leaving, so an early return
 * needs no clean-up of its own.
 */
#include "bracing/cassette_print.h"

#include <algorithm>
#include <cmath>

#include "annotation/mline.h"
#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "geometry/rect.h"
#include "model/common_settings.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/view_transform.h"
#include "platform/dc.h"
#include "truss/truss.h"

// Appends to the array without clearing it, the cassette first. Dimension lines come in only
// through the member trusses, so a cassette without trusses, or a null document, adds none.
void CRCassette::vCollectContents(CVogDoc* pDoc, CObArray& out) {
  out.Add(this);
  for (CObject* p : m_aTrusses) out.Add(p);
  for (CObject* p : m_aBraces) out.Add(p);
  CRMLineAr* pLines = pDoc ? pDoc->pGetMLineAr() : nullptr;
  if (!pLines || m_aTrusses.GetSize() == 0) return;
  for (int i = 0; i < pLines->GetSize(); ++i)
    if (CRMLine* pLine = pLines->pGetLine(i); pLine && pLine->bRefersTo(m_aTrusses, TRUE)) out.Add(pLine);
}

void CRCassette::vGetExtent(CGExtent& extent) const {
  CGPointArray deck;
  vGetDeckOutline(deck);
  for (int i = 0; i < deck.GetSize(); ++i) {
    extent.m_X.vAdd(deck[i].x);
    extent.m_Y.vAdd(deck[i].y);
  }
}

namespace {

// The printout's common setting off, and the project recalculated for
// printing, for the life of the drawing; both put back after it.
class CPrintRecalcScope {
 public:
  explicit CPrintRecalcScope(CVogDoc& doc) : m_doc(doc), m_nOld(doc.nGetCommonShort(kCommonShortGroupMarksOn)) {
    m_doc.vSetCommonShort(kCommonShortGroupMarksOn, 0);
    m_doc.vRecalc(kPrintRecalc);
  }
  // The setting goes back first, so that the second recalculation works with the old value and not
  // with the printout's 0.
  ~CPrintRecalcScope() {
    m_doc.vSetCommonShort(kCommonShortGroupMarksOn, m_nOld);
    m_doc.vRecalc(kPrintRecalc);
  }
  CPrintRecalcScope(const CPrintRecalcScope&) = delete;
  CPrintRecalcScope& operator=(const CPrintRecalcScope&) = delete;

 private:
  static constexpr int kPrintRecalc = 9;
  CVogDoc& m_doc;
  short m_nOld;
};

// The view's transformation for the life of the drawing; put back after it.
class CTransformScope {
 public:
  explicit CTransformScope(CGViewTransform& t) : m_t(t), m_kept(t) {}
  ~CTransformScope() { m_t = m_kept; }
  CTransformScope(const CTransformScope&) = delete;
  CTransformScope& operator=(const CTransformScope&) = delete;

 private:
  CGViewTransform& m_t;
  CGViewTransform m_kept;
};

// The plan's fixed order of kinds: trusses, dimension lines, braces, cassettes.
int nDrawOrder(const CObject* p) {
  // Later kinds are drawn over earlier ones. Whatever matches none of the three casts, the
  // cassette included, gets 3.
  if (dynamic_cast<const CRTruss*>(p)) return 0;
  if (dynamic_cast<const CRMLine*>(p)) return 1;
  if (dynamic_cast<const CRBrace*>(p)) return 2;
  return 3;
}

}  // namespace

void vPrintCassette(CVogDoc& doc, CRCassette& cassette, CDC& dc, const CRect& area, const CRDrawView& view) {
  if (!view.m_pTransform) return;
  // Declared before the recalculation scope and so destroyed after it: the closing recalculation
  // still runs with the print transformation in place.
  CTransformScope keep(*view.m_pTransform);
  CObArray contents;
  cassette.vCollectContents(&doc, contents);
  CGExtent extent;
  for (CObject* p : contents)
    if (auto* pObj = dynamic_cast<CRObject*>(p)) pObj->vGetExtent(extent);
  if (!extent.m_X.m_Min.m_bHeld || !extent.m_Y.m_Min.m_bHeld) return;
  CGRect model;
  model.left = extent.m_X.m_Min.m_Value;
  model.right = extent.m_X.m_Max.m_Value;
  model.bottom = extent.m_Y.m_Min.m_Value;
  model.top = extent.m_Y.m_Max.m_Value;
  CGViewTransform& t = *view.m_pTransform;
  t.nScrollMode = 0;
  // The centre of the area with y negated: an area from 0 to 2000 across and from 0 down to -1000
  // gives (1000, 500).
  t.vSetOffset(CPoint((area.left + area.right) / 2, -(area.top + area.bottom) / 2));
  t.pntOrigin = CGPoint((model.left + model.right) / 2, (model.top + model.bottom) / 2, 0);
  // The project's print scale is a denominator (1:n); without one the
  // contents fill the area.
  const double dDenominator = doc.dGetPrintScale(1.0, model, area);
  if (dDenominator > 0) {
    t.vSetPrintScale(dDenominator, 1.0);
  } else {
    // The floor of 1 keeps contents without width or height from causing a division by zero.
    const double w = std::max(model.right - model.left, 1.0);
    const double h = std::max(model.top - model.bottom, 1.0);
    // The smaller ratio lets both directions fit: contents of 5000 by 2500 in an area of 2000 by
    // 1500 give 0.4 and 0.6, so 0.4 is taken.
    t.dScale = std::min(std::abs(area.right - area.left) / w, std::abs(area.bottom - area.top) / h);
  }
  CPrintRecalcScope recalc(doc);
  CRDrawContext ctx(dc, view, DRAWOUT_PRINT, nullptr);
  // Being stable, the sort keeps the collected order within a kind, while the cassette moves from
  // first place to behind its members.
  std::stable_sort(contents.begin(), contents.end(),
                   [](const CObject* a, const CObject* b) { return nDrawOrder(a) < nDrawOrder(b); });
  for (CObject* p : contents)
    if (auto* pObj = dynamic_cast<CRObject*>(p)) pObj->vDraw(&dc, &ctx, 2, 0);
}
