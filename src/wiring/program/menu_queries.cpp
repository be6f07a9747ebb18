#include "wiring/program/menu_queries.h"

#include <QToolBar>
#include <QTreeWidget>
#include <algorithm>
#include <iterator>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "bracing/brace.h"
#include "bracing/cassette.h"
#include "commands/context_menu.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "marks/mark_lookup.h"
#include "marks/mark_parts.h"
#include "marks/rename_marks.h"
#include "marks/truss_order.h"
#include "marks/truss_runs.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "truss/truss.h"
#include "truss/truss_small_ops.h"
#include "views/truss_list.h"

namespace {

CMainFrame* pMenuQueriesMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

void vFill(CRTrussAr& a, const std::vector<CRTruss*>& trusses) {
  for (CRTruss* t : trusses) a.Add(t);
}

// The gaps of a row of trusses across their direction, from each outer line
// to the next one's first end point.
bool bRunIsUneven(const CRTrussAr& run) {
  if (run.GetSize() < 3) return false;
  CObArray row;
  row.Append(run);
  vSortTrussesAlong(static_cast<CRTruss*>(row[0])->dGetAngle() - 90, row);
  std::vector<double> spacings;
  for (int i = 1; i < row.GetSize(); ++i) {
    const CGLine prev = static_cast<CRTruss*>(row[i - 1])->lnGetOuterLineOrAxis();
    const CGPoint p = static_cast<CRTruss*>(row[i])->lnGetOuterLineOrAxis().m_pntStart;
    spacings.push_back(prev.vGetFoot(p).dDist2D(p));
  }
  return bHasUnevenSpacing(spacings);
}

// The kinds whose objects the project draws in an order the user may change:
// trusses, load areas and the drawing objects of the drawing-object lists.
// Texts, hoist-load lines and cassettes keep collections of their own.
constexpr short kDrawOrderKinds[] = {kClassTruss,       kClassLine,       kClassCircle,      kClassRectangle,
                                     kClassArc,         kClassModuleLine, kClassRoofSection, kClassImageRect,
                                     kClassGroupObject, kClassPolygon,    kClassLoadArea,    kClass3DDrawingObject};

// Every selected object of kind k stands where the test says (drawn last or
// drawn first among its kind); false when none of the selection is of kind k.
bool bAllOfKindStand(short k, const CRSelAr& sel, bool bOnTop) {
  bool bAny = false;
  for (int i = 0; i < sel.GetSize(); ++i) {
    if (sel.nGetItemCode(i) != k) continue;
    CRObject* p = sel.pGetItem(i);
    auto* pDoc = p ? dynamic_cast<CVogDoc*>(p->pGetDoc()) : nullptr;
    if (!pDoc) return false;
    if (!(bOnTop ? pDoc->bIsOnTop(p) : pDoc->bIsAtBottom(p))) return false;
    bAny = true;
  }
  return bAny;
}

}  // namespace

CRListForm* pActiveListForm() {
  CMainFrame* pFrame = pMenuQueriesMainFrame();
  CChildFrame* pChild = pFrame ? pFrame->pGetActiveChildFrame() : nullptr;
  return pChild ? dynamic_cast<CRListForm*>(pChild->pGetListForm()) : nullptr;
}

void vInstallMenuQueries() {
  CRMenuQueries& q = GetMenuQueries();
  q.nTimeCases = [](CVogDoc* pDoc) { return pDoc ? pDoc->nGetTimeCaseCount() : 0; };
  q.itemState = [](UINT nID) {
    const CMainFrame* pFrame = pMenuQueriesMainFrame();
    return pFrame ? pFrame->GetCommandState(nID) : CRItemState();
  };
  q.nTrussDesignStatus = [](CRTruss* p) { return p && p->bHasDesignStatus() ? int{p->m_nDesignStatus} : 0; };
  q.nTrussToggleValue = [](CRTruss* p) { return p ? nGetToggleValue(*p) : -1; };
  q.bTrussHasDrawing = [](CRTruss* p) { return p && !p->sGetPdfPath().IsEmpty(); };
  // An area may exclude a truss while some truss it loads is not excluded yet.
  q.bLoadAreaCanExclude = [](CRObject* p) {
    const auto* pArea = dynamic_cast<const CRLoadArea*>(p);
    if (!pArea || pArea->m_mapCoverage.empty()) return false;
    return static_cast<INT_PTR>(pArea->m_mapCoverage.size()) != pArea->m_aExcluded.GetSize();
  };
  q.bLoadAreaHasExcluded = [](CRObject* p) {
    const auto* pArea = dynamic_cast<const CRLoadArea*>(p);
    return pArea && pArea->bHasExcluded();
  };
  // A strongback collects the project's trusses it crosses.
  q.bBraceCollectsTrusses = [](CRObject* p) {
    const auto* pBrace = dynamic_cast<const CRBrace*>(p);
    CVogDoc* pDoc = pBrace ? pDocOf(*pBrace) : nullptr;
    CObArray crossed;
    return pBrace && pDoc && pDoc->pGetTrussAr() && pBrace->bGetCrossedTrusses(*pDoc->pGetTrussAr(), false, crossed);
  };
  q.bCassetteMissesTruss = [](CRObject* p, const std::vector<CRTruss*>& trusses) {
    const auto* pCassette = dynamic_cast<const CRCassette*>(p);
    if (!pCassette) return false;
    for (CRTruss* pTruss : trusses)
      if (!pCassette->m_aTrusses.bAnyUsedBy(pTruss)) return true;
    return false;
  };
  q.bLayerBarVisible = [] {
    CMainFrame* pFrame = pMenuQueriesMainFrame();
    return pFrame && pFrame->pGetLayerBar() && pFrame->pGetLayerBar()->isVisible();
  };
  q.bListHasOneRow = [] {
    CRListForm* pForm = pActiveListForm();
    return pForm && pForm->pGetTree()->selectedItems().size() == 1;
  };
  q.bAnyRunUneven = [](const std::vector<CRTruss*>& trusses) {
    CRTrussAr all;
    vFill(all, trusses);
    const CRRunSet runs(trusses.empty() ? nullptr : pDocOf(*trusses.front()), all, false);
    all.RemoveAll();
    for (int i = 0; i < runs.nGetRunCount(); ++i)
      if (bRunIsUneven(*runs.pGetRun(i))) return true;
    return false;
  };
  // A truss standing higher above its wall than the project's limit may get a partner.
  q.bTrussClearanceAbove = [](CRTruss* p, CVogDoc* pDoc) {
    if (!p || !pDoc) return false;
    CObArray one;
    one.Add(p);
    return CMainFrame::bNeedsPartners(one, pDoc->dGetCommonDouble(kCommonRealPartnerHeightLimit));
  };
  // The marks from the truss's number up can move down by one: its number is
  // not the first, and no other mark is in the way.
  q.bCanShiftMarks = [](CRTruss* p) {
    CVogDoc* pDoc = p ? pDocOf(*p) : nullptr;
    if (!p || !pDoc || !pDoc->pGetAllTrusses()) return false;
    CString sPrefix, sNumber, sSuffix;
    vSplitLitt(p->m_sMark, sPrefix, sNumber, sSuffix);
    if (bIsFirstNumber(sNumber)) return false;
    CStringArray marks, shifted;
    vGetMarksInRange(*pDoc->pGetAllTrusses(), sPrefix, marks, kMarksFrom, sNumber);
    vShiftMarks(marks, -1, shifted);
    return !marks.IsEmpty() && bValidRenaming(marks, shifted, *pDoc->pGetAllTrusses());
  };
  q.bHasDrawOrder = [](short k) {
    return std::find(std::begin(kDrawOrderKinds), std::end(kDrawOrderKinds), k) != std::end(kDrawOrderKinds);
  };
  q.bAllDrawnLast = [](short k, const CRSelAr& sel) { return bAllOfKindStand(k, sel, true); };
  q.bAllDrawnFirst = [](short k, const CRSelAr& sel) { return bAllOfKindStand(k, sel, false); };
  // The row command copies lines and module lines as it copies trusses; the
  // stretch command takes the same lines.
  q.bIsLineKind = [](short k) { return k == kClassLine || k == kClassModuleLine; };
  q.bHasValleyRun = [](const std::vector<CRTruss*>& trusses) {
    CRTrussAr all;
    vFill(all, trusses);
    const CRValleyRunSet runs(trusses.empty() ? nullptr : pDocOf(*trusses.front()), all, false);
    all.RemoveAll();
    return runs.nGetRunCount() > 0;
  };
}
