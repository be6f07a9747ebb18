/*
 * Keeps the views of the plan that are laid out on a print page, each with a page rectangle, a
 * source rectangle, a scale and its own show mode and layers. CRDocAsDetail is the plan itself
 * treated as such a view: while m_bFollowing is set, its getters copy the project's current
 * settings before returning them, and accepting the show-mode or layers dialog ends that. Drawing
 * and dialogs go through services; without them nothing is drawn and the dialogs answer false.
 * Serialize reads and writes the same fields in the same order, chosen by the archive's version.
 */
#include "printing/records/detail.h"

#include <algorithm>
#include <cmath>

#include "document/doc_frames.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "platform/archive.h"
#include "platform/service.h"

// The archive creates these records by class name, so renaming a class would make stored projects
// unreadable.
IMPLEMENT_SERIAL(CRDetail, CObject, 1)
IMPLEMENT_SERIAL(CRDocAsDetail, CRDetail, 1)

CRDocAsDetail* CDocRecords::pGetDocAsDetail() {
  auto* p = m_pData->m_DocDetail.pAs<CRDocAsDetail>();
  // The record is made by its class name, without its project: it learns it
  // here, so that moving the plan reaches the project's print offset.
  if (p && !p->m_pDoc) p->m_pDoc = &Doc();
  return p;
}

// The details store their scale as a real from this version on (as the print set-up does).
static constexpr int kVerDetailRealScale = 326;

CRDetail::CRDetail(const CRect& rcPage, const CGRect& rcSource, const CRShowMode& showMode, const CRLayers& layers,
                   int nCurrentLayer)
    : m_rcPage(rcPage), m_ShowMode(showMode), m_Layers(layers), m_nCurrentLayer(nCurrentLayer) {
  // Corners may come in any order; afterwards left <= right and bottom <= top, so the sizes in
  // vGetScaledRect are not negative. Left 500, top 200, right 100, bottom 900 becomes left 100,
  // top 900, right 500, bottom 200.
  m_rcSource.left = std::min(rcSource.left, rcSource.right);
  m_rcSource.right = std::max(rcSource.left, rcSource.right);
  m_rcSource.top = std::max(rcSource.top, rcSource.bottom);
  m_rcSource.bottom = std::min(rcSource.top, rcSource.bottom);
}

void CRDetail::vCenterAt(const CPoint& pnt) {
  // The centre is found as in vGetScaledRect, so both mean the same point of the page.
  const int cx = (m_rcPage.left + m_rcPage.right) / 2;
  const int cy = (m_rcPage.top + m_rcPage.bottom) / 2;
  vOffset(pnt.x - cx, pnt.y - cy);
}

void CRDetail::vOffset(int dx, int dy) {
  m_rcPage.left += dx;
  m_rcPage.right += dx;
  m_rcPage.top += dy;
  m_rcPage.bottom += dy;
}

void CRDetail::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (!pDC || !pCtx) return;
  if (auto* pPlan = TRService<CRDetailPlanServices>::Get()) pPlan->vDrawDetail(*this, *pDC, pCtx->GetView());
}

CRect CRDetail::vGetScaledRect() {
  // Half sizes in page units, truncated toward zero.
  const int hw = static_cast<int>((m_rcSource.right - m_rcSource.left) * 5 / m_dScale);
  // A source 10000 wide at scale 100 gives a half width of 10000 x 5 / 100 = 500, so 1000 page
  // units in all. Of the page rectangle only the centre counts, not its size. Top is the larger
  // value here, as in the source rectangle.
  const int hh = static_cast<int>((m_rcSource.top - m_rcSource.bottom) * 5 / m_dScale);
  const int cx = (m_rcPage.left + m_rcPage.right) / 2;
  const int cy = (m_rcPage.top + m_rcPage.bottom) / 2;
  return CRect(cx - hw, cy + hh, cx + hw, cy - hh);
}

namespace {

// The project takes no undo step while a detail's dialog is open: the
// detail belongs to the project's list, which an undo replaces.
class CRDetailDialogUndoBlock {
 public:
  // The old value is kept and put back, not simply set to 1, so a project that already refused
  // undo steps goes on refusing them. The destructor does this on every way out, a cancelled
  // dialog included.
  explicit CRDetailDialogUndoBlock(CVogDoc& doc) : m_doc(doc), m_nKept(doc.m_bUndoAllowed) { doc.m_bUndoAllowed = 0; }
  ~CRDetailDialogUndoBlock() { m_doc.m_bUndoAllowed = m_nKept; }
  CRDetailDialogUndoBlock(const CRDetailDialogUndoBlock&) = delete;
  CRDetailDialogUndoBlock& operator=(const CRDetailDialogUndoBlock&) = delete;

 private:
  CVogDoc& m_doc;
  int m_nKept;
};

}  // namespace

bool CRDetail::bScaleDlg(CVogDoc& doc) {
  auto* pDialogs = TRService<CRDetailDialogServices>::Get();
  if (!pDialogs) return false;
  // The dialog works on a copy, so cancelling leaves the detail's scale alone.
  double dScale = m_dScale;
  {
    const CRDetailDialogUndoBlock block(doc);
    if (!pDialogs->bAskScale(dScale)) return false;
  }
  // The dialog keeps to its range; a scale outside it never reaches the detail.
  if (!(dScale >= 1 && dScale <= 10000)) return false;
  // The negated test above also turns away a NaN, which fails both comparisons.
  m_dScale = dScale;
  return true;
}

bool CRDetail::bShowModeDlg(CVogDoc& doc) {
  auto* pDialogs = TRService<CRDetailDialogServices>::Get();
  if (!pDialogs) return false;
  CRShowMode* pShow = pGetShowMode();
  // The level has to be read before the dialog opens, because the dialog is given the show mode
  // itself.
  const short nLevel = pShow->nGetValue(SHOW_VIEW_LEVEL);
  bool bChanged = false;
  {
    // The inner braces end the block before the recalculation below, which runs with the undo
    // setting restored.
    const CRDetailDialogUndoBlock block(doc);
    if (!pDialogs->bEditShowMode(doc, *pShow, bChanged)) return false;
  }
  if ((bChanged || pShow->nGetValue(SHOW_VIEW_LEVEL) != nLevel) && pShow->bIsOn(SHOW_RECALC_ON_CHANGE))
    doc.vRecalc(kRecalcAfterUndo);
  return true;
}

bool CRDetail::bLayersDlg(CVogDoc& doc) {
  auto* pDialogs = TRService<CRDetailDialogServices>::Get();
  if (!pDialogs) return false;
  // Both pointers are fetched once, before the dialog: the getters of CRDocAsDetail refresh their
  // copies at each call while following, which would overwrite what was edited.
  CRLayers* pLayers = pGetLayers();
  CRShowMode* pShow = pGetShowMode();
  // The current layer and the all-layers switch are edited as copies and stored only after OK.
  int nCurrent = nGetCurrentLayer();
  bool bAllLayers = pShow->bIsOn(SHOW_ALL_LAYERS) != 0;
  {
    const CRDetailDialogUndoBlock block(doc);
    if (!pDialogs->bEditLayers(doc, *pLayers, nCurrent, bAllLayers)) return false;
  }
  m_nCurrentLayer = nCurrent;
  pShow->vSetValue(SHOW_ALL_LAYERS, bAllLayers ? 1 : 0);
  return true;
}

void CRDetail::vFillMenu(CVogDoc& doc, std::vector<UINT>& commands) {
  const auto remove = [&commands](UINT nId) {
    commands.erase(std::remove(commands.begin(), commands.end(), nId), commands.end());
  };
  if (!doc.bUseLayers()) remove(ID_LAYERS);
}

void CRDetail::vSyncLayers(const CRLayers& layers, int nReplacement) {
  vSyncLayerCopy(m_Layers, m_nCurrentLayer, layers, nReplacement);
}

// Writers use 262 and later; the gates hold in both directions so that every
// version the reader takes can be written too.
void CRDetail::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  if (ar.IsStoring()) {
    ar << m_rcPage.left << m_rcPage.top << m_rcPage.right << m_rcPage.bottom;
  } else {
    ar >> m_rcPage.left >> m_rcPage.top >> m_rcPage.right >> m_rcPage.bottom;
  }
  m_rcSource.Serialize(ar);
  if (v >= kVerDetailRealScale) {
    if (ar.IsStoring())
      ar << m_dScale;
    else
      ar >> m_dScale;
  } else if (ar.IsStoring()) {
    // Older versions hold a whole number, so the scale is rounded: 12.5 is stored as 13 and the
    // fraction is lost.
    ar << static_cast<int>(m_dScale + 0.5);
  } else {
    int n = 0;
    ar >> n;
    m_dScale = n;
  }
  // Reading an older version leaves the show mode and the current layer as they were constructed.
  if (v >= kVerDetailViews) {
    m_ShowMode.Serialize(ar);
    m_Layers.Serialize(ar);
    if (ar.IsStoring())
      ar << m_nCurrentLayer;
    else
      ar >> m_nCurrentLayer;
  } else if (ar.IsLoading()) {
    // Older files keep no view of their own: the document's layers serve.
    if (auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument))
      if (const CRLayers* pLayers = pDoc->pGetLayers()) m_Layers = *pLayers;
  }
}

CRDocAsDetail::CRDocAsDetail(CVogDoc* pDoc) : m_pDoc(pDoc) { m_nSubMenu = 1; }

// The plan is moved through the project's print offset; the stored page rectangle stays as it is.
// Without a project nothing moves.
void CRDocAsDetail::vOffset(int dx, int dy) {
  if (!m_pDoc) return;
  m_pDoc->m_ptPrintOffset.x += dx;
  m_pDoc->m_ptPrintOffset.y += dy;
}

CRect CRDocAsDetail::vGetScaledRect() {
  CRect rc;
  // The plan service supplies the rectangle when it can; otherwise it is worked out from the
  // stored rectangles and scale.
  if (auto* pPlan = TRService<CRDetailPlanServices>::Get(); pPlan && m_pDoc && pPlan->bGetPlanPageRect(*m_pDoc, rc))
    return rc;
  return CRDetail::vGetScaledRect();
}

// Callers get the detail's own copy, not the frame's object, so changes made through the pointer
// do not reach the frame. If no show mode is found, the last copy stays in use.
CRShowMode* CRDocAsDetail::pGetShowMode() {
  if (m_bFollowing && m_pDoc) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(*m_pDoc, &pShowMode, &pLayer);
    if (const auto* p = dynamic_cast<const CRShowMode*>(pShowMode)) m_ShowMode = *p;
  }
  return &m_ShowMode;
}

CRLayers* CRDocAsDetail::pGetLayers() {
  if (m_bFollowing && m_pDoc)
    if (const CRLayers* p = m_pDoc->pGetLayers()) m_Layers = *p;
  return &m_Layers;
}

int CRDocAsDetail::nGetCurrentLayer() {
  if (m_bFollowing && m_pDoc) {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(*m_pDoc, &pShowMode, &pLayer);
    if (pLayer) m_nCurrentLayer = *pLayer;
  }
  return m_nCurrentLayer;
}

bool CRDocAsDetail::bShowModeDlg(CVogDoc& doc) {
  if (!CRDetail::bShowModeDlg(doc)) return false;
  // Following ends only after OK. If it went on, the next pGetShowMode would copy the frame's
  // settings over the ones just chosen.
  m_bFollowing = 0;
  return true;
}

bool CRDocAsDetail::bLayersDlg(CVogDoc& doc) {
  if (!CRDetail::bLayersDlg(doc)) return false;
  // As with the show mode, the edited layers would otherwise be replaced by the document's at the
  // next call.
  m_bFollowing = 0;
  return true;
}

void CRDocAsDetail::vFillMenu(CVogDoc& doc, std::vector<UINT>& commands) {
  const auto remove = [&commands](UINT nId) {
    commands.erase(std::remove(commands.begin(), commands.end(), nId), commands.end());
  };
  // A plan that already follows the view needs no command to start doing so.
  if (m_bFollowing) remove(ID_DETAIL_FOLLOW_VIEW);
  // The plan itself is never deleted from its page.
  remove(ID_DETAIL_DELETE);
  CRDetail::vFillMenu(doc, commands);
}

void CRDocAsDetail::Serialize(CArchive& ar) {
  // The detail belongs to the project it is stored with.
  if (auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument)) m_pDoc = pDoc;
  CRDetail::Serialize(ar);
  if (ar.IsStoring()) {
    // The flag comes after all the base class fields, and reading has to keep that order. Any byte
    // other than 0 is read as set.
    ar << static_cast<BYTE>(m_bFollowing ? 1 : 0);
  } else {
    BYTE b = 0;
    ar >> b;
    m_bFollowing = b ? 1 : 0;
  }
}
