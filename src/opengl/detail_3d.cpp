/*
 * Renders a 3-D view of the model into a page detail. The view is held as a position in the
 * document's bookmark list, with -1 for the current settings; drawing builds a renderer from the
 * detail's own display settings and layers, then adds the bookmark's camera and selection. The
 * document's selection is shared state that is exchanged for the rendering and put back
 * afterwards. Dialogs come from a service, and without one the dialog methods return false.
 */
#include "opengl/detail_3d.h"

#include <algorithm>
#include <cstdlib>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "opengl/offscreen.h"
#include "opengl/renderer.h"
#include "platform/archive.h"
#include "platform/dc.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "views/records/bookmark.h"

IMPLEMENT_SERIAL(CR3dDetail, CRDetail, 1)

namespace {

// The first entry of the view choice: the current 3-D settings.
constexpr UINT kIdsCurrent3DSettings = 61885;

// Gives null for -1, for an index past the end and for an entry of another class, so callers can
// treat all three as "no bookmark".
const CRBookmark* pBookmarkOfDetail(CVogDoc& doc, int nIndex) {
  CRBookmarkAr* pList = doc.pGetBookmarkAr();
  if (!pList || nIndex < 0 || nIndex >= pList->GetSize()) return nullptr;
  return dynamic_cast<const CRBookmark*>(pList->GetAt(nIndex));
}

}  // namespace

// Mirror of vLoadFromBookmark: a camera value added to one has to be added to the other, or a
// saved view comes back changed. The bookmark's name, display settings and layers are left alone.
void vSaveToBookmark(const CRRenderer& renderer, CRBookmark& b) {
  b.m_dAngleX = renderer.m_adAngles[0];
  b.m_dAngleY = renderer.m_adAngles[1];
  b.m_dAngleZ = renderer.m_adAngles[2];
  b.m_dTilt = renderer.m_dTilt;
  b.m_dTurn = renderer.m_dTurn;
  b.m_dTransX = renderer.m_adTrans[0];
  b.m_dTransY = renderer.m_adTrans[1];
  b.m_dTransZ = renderer.m_adTrans[2];
  b.m_dZoom = renderer.m_dZoom;
  b.m_bParallel = renderer.m_bParallel;
}

void vLoadFromBookmark(CRRenderer& renderer, const CRBookmark& b) {
  renderer.m_adAngles[0] = b.m_dAngleX;
  renderer.m_adAngles[1] = b.m_dAngleY;
  renderer.m_adAngles[2] = b.m_dAngleZ;
  renderer.m_dTilt = b.m_dTilt;
  renderer.m_dTurn = b.m_dTurn;
  renderer.m_adTrans[0] = b.m_dTransX;
  renderer.m_adTrans[1] = b.m_dTransY;
  renderer.m_adTrans[2] = b.m_dTransZ;
  renderer.m_dZoom = b.m_dZoom;
  renderer.m_bParallel = b.m_bParallel;
}

CR3dDetail::CR3dDetail() = default;

CR3dDetail::CR3dDetail(const CRect& rcPage, const CGRect& rcSource, const CRShowMode& showMode, const CRLayers& layers)
    : CRDetail(rcPage, rcSource, showMode, layers, 0) {}

void CR3dDetail::vGetViewChoices(CVogDoc& doc, std::vector<CString>& out) {
  out.clear();
  const char* pszCurrent = pszGetCatalogueText(kIdsCurrent3DSettings);
  // A missing text still gives an entry, because entry 0 has to stand for the current settings and
  // the bookmarks start at 1.
  out.emplace_back(pszCurrent ? pszCurrent : "");
  if (CRBookmarkAr* pList = doc.pGetBookmarkAr())
    for (int i = 0; i < pList->GetSize(); ++i)
      if (const auto* p = dynamic_cast<const CRBookmark*>(pList->GetAt(i))) out.push_back(p->m_sName);
}

void CR3dDetail::vTakeViewChoice(CVogDoc& doc, int nEntry) {
  // Entry 0 becomes -1, finds no bookmark and leaves display settings and layers as they are;
  // entry 3 becomes index 2.
  m_nBookmark = nEntry - 1;
  const CRBookmark* p = pBookmarkOfDetail(doc, m_nBookmark);
  if (!p) return;
  // Settings and layers are taken here, at the moment of choice. bDraw later reads just the camera
  // and the selection from the bookmark.
  if (p->m_bRestoreShowMode) m_ShowMode = p->m_ShowMode;
  if (p->m_bRestoreLayers) {
    m_Layers = p->m_Layers;
    m_nCurrentLayer = p->m_nCurrentLayer;
  }
}

bool CR3dDetail::bScaleDlg(CVogDoc& doc) {
  CR3dDetailDialogServices* pDialogs = TRService<CR3dDetailDialogServices>::Get();
  if (!pDialogs) return false;
  std::vector<CString> entries;
  vGetViewChoices(doc, entries);
  // The detail belongs to the project: no undo step may take it away while the choice is open.
  const int nUndoAllowed = doc.m_bUndoAllowed;
  doc.m_bUndoAllowed = 0;
  const int nChosen = pDialogs->nChooseView(entries, nGetViewChoice());
  // The former value is put back instead of a fixed 1, so undo stays off if it was off before the
  // call.
  doc.m_bUndoAllowed = nUndoAllowed;
  if (nChosen < 0 || nChosen >= static_cast<int>(entries.size())) return false;
  vTakeViewChoice(doc, nChosen);
  return true;
}

bool CR3dDetail::bShowModeDlg(CVogDoc& doc) {
  CR3dDetailDialogServices* pDialogs = TRService<CR3dDetailDialogServices>::Get();
  if (!pDialogs) return false;
  const int nUndoAllowed = doc.m_bUndoAllowed;
  doc.m_bUndoAllowed = 0;
  const bool bChanged = pDialogs->bEditShowMode(doc, m_ShowMode);
  doc.m_bUndoAllowed = nUndoAllowed;
  if (bChanged) doc.vSetChanged();
  return bChanged;
}

CRect CR3dDetail::vGetScaledRect() {
  // Page y grows upwards, so top gets the larger value. A drag from (80, 20) to (10, 90) gives
  // left 10, top 90, right 80, bottom 20.
  return CRect(std::min(m_rcPage.left, m_rcPage.right), std::max(m_rcPage.top, m_rcPage.bottom),
               std::max(m_rcPage.left, m_rcPage.right), std::min(m_rcPage.top, m_rcPage.bottom));
}

bool CR3dDetail::bDraw(CDC* pDC, CVogDoc& doc, const CRect& rcDevice, bool bPreview, int nWidth, int nHeight) {
  m_rcScreen = rcDevice;
  if (bPreview && doc.nGetCommonShort(kCommonShortDetailsInPreview) == 0) {
    if (pDC) {
      pDC->MoveTo(rcDevice.left, rcDevice.top);
      pDC->LineTo(rcDevice.right, rcDevice.top);
      pDC->LineTo(rcDevice.right, rcDevice.bottom);
      pDC->LineTo(rcDevice.left, rcDevice.bottom);
      pDC->LineTo(rcDevice.left, rcDevice.top);
    }
    return true;
  }
  CRRenderer renderer(&doc, &m_ShowMode, &m_Layers, m_nCurrentLayer);
  // Runs before the bookmark is loaded, so that the bookmark's camera values are written last and
  // stand.
  renderer.vComputeExtents();
  CRSelAr kept;
  CRSelAr* pSel = doc.m_pSelection;
  // Scene passes read the document's selection, the brace pass for one, so the bookmark's
  // selection has to be put into the document itself. This copy is what brings the user's
  // selection back.
  if (pSel) kept.Append(*pSel);
  if (const CRBookmark* p = pBookmarkOfDetail(doc, m_nBookmark)) {
    vLoadFromBookmark(renderer, *p);
    if (pSel) {
      pSel->RemoveAll();
      p->vRestoreSelection(doc);
    }
  } else {
    m_nBookmark = -1;
  }
  bool bDrawn = false;
  if (nWidth <= 0 || nHeight <= 0) {
    CGBmpRenderer bmp;
    bDrawn = bmp.bRender(pDC, kSceneNormal, CRRenderRect{rcDevice.left, rcDevice.top, rcDevice.right, rcDevice.bottom},
                         renderer);
  } else {
    // A picture of its own size, stretched onto the rectangle.
    CDib picture;
    bDrawn = bRenderPicture(renderer, nWidth, nHeight, picture);
    if (bDrawn && pDC) {
      const CBitmapImage img = ImageOfDib(picture);
      // The device rectangle may run right to left or bottom to top. Left 300 and right 100 give l
      // = 100 and a width of 200.
      const int l = std::min(rcDevice.left, rcDevice.right), t = std::min(rcDevice.top, rcDevice.bottom);
      pDC->StretchBlt(l, t, std::abs(rcDevice.right - rcDevice.left), std::abs(rcDevice.bottom - rcDevice.top), img);
    }
  }
  // Reached after a failed rendering too, since nothing returns between the exchange and this
  // point.
  if (pSel) {
    pSel->RemoveAll();
    pSel->Append(kept);
  }
  return bDrawn;
}

void CR3dDetail::Serialize(CArchive& ar) {
  CRDetail::Serialize(ar);
  if (ar.IsStoring())
    ar << m_nBookmark;
  else
    ar >> m_nBookmark;
  const int v = ar.nGetVersion();
  // The version test holds for reading and writing alike, so both directions agree on whether the
  // extra block is there.
  if (v >= kVer3dDetailOwnShowModeFirst && v <= kVer3dDetailOwnShowModeLast) m_ShowMode.Serialize(ar);
}
