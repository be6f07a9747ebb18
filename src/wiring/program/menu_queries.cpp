#include "wiring/program/menu_queries.h"

#include <QToolBar>
#include <QTreeWidget>

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "bracing/cassette.h"
#include "commands/context_menu.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "truss/truss.h"
#include "views/truss_list.h"

namespace {

CMainFrame* pMainFrame() {
  CVogApp* pApp = pGetVogApp();
  return pApp ? pApp->pGetMainFrame() : nullptr;
}

// The truss list of the active window, when it has one.
CRListForm* pActiveListForm() {
  CMainFrame* pFrame = pMainFrame();
  CChildFrame* pChild = pFrame ? pFrame->pGetActiveChildFrame() : nullptr;
  return pChild ? dynamic_cast<CRListForm*>(pChild->pGetListForm()) : nullptr;
}

}  // namespace

void vInstallMenuQueries() {
  CRMenuQueries& q = GetMenuQueries();
  q.nTimeCases = [](CVogDoc* pDoc) { return pDoc ? pDoc->nGetTimeCaseCount() : 0; };
  q.nTrussDesignStatus = [](CRTruss* p) { return p && p->bHasDesignStatus() ? int{p->m_nDesignStatus} : 0; };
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
  q.bCassetteMissesTruss = [](CRObject* p, const std::vector<CRTruss*>& trusses) {
    const auto* pCassette = dynamic_cast<const CRCassette*>(p);
    if (!pCassette) return false;
    for (CRTruss* pTruss : trusses)
      if (!pCassette->m_aTrusses.bAnyUsedBy(pTruss)) return true;
    return false;
  };
  q.bLayerBarVisible = [] {
    CMainFrame* pFrame = pMainFrame();
    return pFrame && pFrame->pGetLayerBar() && pFrame->pGetLayerBar()->isVisible();
  };
  q.bListHasOneRow = [] {
    CRListForm* pForm = pActiveListForm();
    return pForm && pForm->pGetTree()->selectedItems().size() == 1;
  };
}
