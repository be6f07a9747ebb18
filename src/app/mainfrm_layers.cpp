// The main frame's layer commands: the layer sheet on either page, and moving
// the selected objects to a layer.
#include "annotation/group.h"
#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "commands/engine.h"
#include "dialogs/layer_dlg.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "model/object.h"
#include "platform/service.h"

namespace {

// The views are reached through a registered service; while none is registered, nothing is
// redrawn.
void vRedrawDocViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

// The layer of an object as the layer choice shows it: a group's own layer.
int nLayerOf(CObject* p) {
  if (nGetClassCode(p) == kClassGroupObject) return static_cast<CRGroupObject*>(p)->nGetGroupLayer(TRUE);
  auto* pObject = dynamic_cast<CRObject*>(p);
  // An object that is no CRObject has no layer and counts as -1.
  return pObject ? pObject->nGetLayer() : -1;
}

}  // namespace

// Gives the layer all objects share, else -1: layers 2, 2, 2 give 2, while 2, 2, 5 stop at the
// third object with -1. An empty list gives -1 as well.
int nCommonLayer(const CObArray& objects) {
  int nLayer = -1;
  // A flag is needed because -1 can be the first object's real answer: with -1 and then 3, testing
  // nLayer for -1 would wrongly take 3 as common.
  bool bFirst = true;
  for (CObject* p : objects) {
    const int n = nLayerOf(p);
    if (bFirst) {
      nLayer = n;
      bFirst = false;
    } else if (n != nLayer) {
      return -1;
    }
  }
  return nLayer;
}

// Returns true only when layers were assigned. The selection is emptied after the dialog on either
// outcome.
bool CMainFrame::bChangeSelectionLayer(CVogDoc& doc) {
  CRSelAr* pSelection = doc.m_pSelection;
  if (!pSelection || pSelection->IsEmpty()) return false;
  // Read once, so that both fetches, before and after the dialog, use the same kinds.
  const int nKinds = GetCommandEngine().m_nKindFilter;
  CObArray objects;
  pSelection->vGetByCode(nKinds, &objects);
  if (objects.IsEmpty()) return false;
  CRChooseLayerDlg dlg(&doc, this);
  dlg.m_nLayer = nCommonLayer(objects);
  dlg.vSetLayerCommand([this]() {
    if (CChildFrame* pFrame = pGetActiveChildFrame(); pFrame && pFrame->OnLayers(-1)) vFillLayers();
  });
  // The pointers are dropped before the dialog runs, since they may not outlive it.
  objects.RemoveAll();
  // OK with no layer chosen leaves -1 and is treated like a cancel.
  const bool bChosen = dlg.DoModal() == IDOK && dlg.m_nLayer >= 0;
  // Taken again after the answer: an undo step meanwhile (the layer sheet
  // behind the dialog's button takes one) may have read the project anew.
  pSelection = doc.m_pSelection;
  if (pSelection) pSelection->vGetByCode(nKinds, &objects);
  if (!bChosen || objects.IsEmpty()) {
    if (pSelection) pSelection->vRemoveAll();
    vRedrawDocViews(doc);
    return false;
  }
  // The undo step comes before the first change, so that it holds the old layers.
  doc.vAddUndo(ID_CHANGE_LAYER, 0);
  for (CObject* p : objects) {
    if (nGetClassCode(p) == kClassGroupObject)
      static_cast<CRGroupObject*>(p)->vSetGroupLayer(dlg.m_nLayer, TRUE);
    else if (auto* pObject = dynamic_cast<CRObject*>(p))
      pObject->vSetLayer(dlg.m_nLayer);
  }
  // The pointer is not null here: objects could only be filled from it, and an empty list has
  // already returned.
  pSelection->vRemoveAll();
  doc.vSetChanged();
  doc.vRecalc(kRecalcLoads);
  doc.vUpdateExtents();
  // The redraw comes last, so the views show the new layers, extents and empty selection together.
  vRedrawDocViews(doc);
  return true;
}

void CMainFrame::vAddLayerCommands() {
  const auto withLayers = [this](UINT) {
    CVogDoc* pDoc = pGetActiveDocument();
    return pGetActiveChildFrame() && pDoc && pDoc->bUseLayers();
  };
  m_commands.vAdd(
      ID_LAYERS,
      [this](const CRInputEvent&) {
        // The layer list is refilled only if the sheet reports true; a missing window skips both.
        if (CChildFrame* pFrame = pGetActiveChildFrame(); pFrame && pFrame->OnLayers(-1)) vFillLayers();
        vUpdateCommandStates();
      },
      withLayers);
  m_commands.vAdd(
      ID_LAYER_DIALOG_PAGE_1,
      [this](const CRInputEvent&) {
        if (CChildFrame* pFrame = pGetActiveChildFrame(); pFrame && pFrame->OnLayers(1)) vFillLayers();
        vUpdateCommandStates();
      },
      [this](UINT) { return pGetActiveChildFrame() != nullptr; });
  m_commands.vAdd(
      ID_CHANGE_LAYER,
      [this](const CRInputEvent&) {
        if (CVogDoc* pDoc = pGetActiveDocument()) bChangeSelectionLayer(*pDoc);
        vUpdateCommandStates();
      },
      [this](UINT) {
        CVogDoc* pDoc = pGetActiveDocument();
        if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->IsEmpty()) return false;
        const CRLayers* pLayers = pDoc->pGetLayers();
        // With a single layer there is nowhere to move to, so the command is then available only
        // while the layer bar shows.
        return (pLayers && pLayers->nGetCount() > 1) || (m_pLayerBar && m_pLayerBar->isVisible());
      });
}
