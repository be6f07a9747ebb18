// The plan window's layers: the layer sheet and the current layer.
#include "app/childfrm.h"
#include "dialogs/layer_dlg.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/rect.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "platform/types.h"
#include "views/vogview.h"

bool CChildFrame::OnLayers(int nStartPage) {
  if (!m_pDoc || !m_pDoc->pGetLayers()) return false;
  // The page the sheet was left on, for the run.
  static short s_nLastPage = 0;
  CRLayerDlg sheet(m_pDoc, m_pDoc->pGetLayers(), m_nCurrentLayer, bGetShowMode(SHOW_ALL_LAYERS) != 0, this);
  // The static page is shared by all plan windows; a start page of -1 leaves it as it was.
  if (nStartPage >= 0) s_nLastPage = static_cast<short>(nStartPage);
  sheet.vSetLastPageVariable(&s_nLastPage);
  sheet.vSetRememberOnCancel(true);
  // The undo step is added before the sheet opens, so that it comes ahead of the changes made
  // there; Cancel drops it again.
  m_pDoc->vAddUndo(ID_LAYERS, 0);
  if (sheet.DoModal() != IDOK) {
    m_pDoc->vDropUndo();
    return false;
  }
  // The layer and the show mode are set before vAfterLayerChange, which updates the view and the
  // list.
  m_nCurrentLayer = sheet.m_nCurrentLayer;
  vSetShowMode(SHOW_ALL_LAYERS, sheet.m_bAllLayers ? 1 : 0);
  m_pDoc->vSetChanged();
  vAfterLayerChange();
  m_pDoc->vSyncLayerCopies(m_nCurrentLayer);
  return true;
}

void CChildFrame::vOnLayerChosen(int nLayer) {
  m_nCurrentLayer = nLayer;
  vAfterLayerChange();
}

// Needs a document. The recalculation comes first, so that the view, the extents and the list
// follow its result.
void CChildFrame::vAfterLayerChange() {
  m_pDoc->vRecalc(kRecalcGroupmarks);
  m_pView->OnUpdate();
  CGRect extents;
  m_pView->vRecomputeExtents(extents);
  m_pDoc->m_Extents = extents;
  vOnUpdateList();
}
