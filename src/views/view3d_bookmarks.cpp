// The 3-D view's bookmarks and animations: making a bookmark of the view,
// going to one (at once or gliding), stepping through them, playing them and
// the sun through a day.
#include <QPointer>
#include <QTimer>
#include <memory>

#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/layers.h"
#include "model/obarray.h"
#include "opengl/light_settings.h"
#include "platform/resources.h"
#include "views/bookmark_dlg.h"
#include "views/records/bookmark.h"
#include "views/view3d.h"
#include "views/view3d_animator.h"
#include "views/view3d_menu.h"
#include "widgets/status_bar.h"

namespace {

// The status text of a bookmark reached, with its name.
constexpr UINT kIdsBookmarkShown = 64661;
// The animation timer's periods after a bookmark and after a sun step.
constexpr int kBookmarkStepMs = 10;
// With 73 steps from 0 to 360 degrees, a turn of the sun takes about 22 seconds at this period.
constexpr int kSunStepMs = 300;
// The status-bar panes of the bookmark's name and of a cycle's time.
constexpr int kPaneMessage = 0;
constexpr int kPaneCycleTime = 1;

void vShowInPane(int nPane, const CString& sText) {
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(nPane, sText);
}

// Removes every truss from the selection, from the end.
void vDeselectTrusses(CVogDoc& doc) {
  CRSelAr* pSel = doc.m_pSelection;
  if (!pSel) return;
  // RemoveAt shifts the entries above i down. Those have been looked at already, so going
  // backwards skips none.
  for (int i = pSel->GetSize() - 1; i >= 0; --i)
    if (nGetClassCode(pSel->GetAt(i)) == kClassTruss) pSel->RemoveAt(i);
}

}  // namespace

// Reads the view without changing it. The bookmark is not in the list yet: the caller owns it
// until it is added. Without a document the layers and the selection keep their defaults.
CRBookmark* CR3DView::pNewBookmark(const CRBookmarkAr& list) const {
  auto* p = new CRBookmark;
  vSaveToBookmark(*m_pRenderer, *p);
  p->m_ShowMode = m_ShowMode;
  if (m_pDoc && m_pDoc->pGetLayers()) p->m_Layers = *m_pDoc->pGetLayers();
  p->m_nCurrentLayer = m_pRenderer->nGetCurrentLayer();
  if (m_pDoc && m_pDoc->m_pSelection) p->vStoreSelection(*m_pDoc->m_pSelection);
  p->m_sName = list.sNewName();
  return p;
}

void CR3DView::vGoToBookmarkIndex(int nIndex, bool bAnimate, bool bQuiet) {
  // Stored before the range test, so an index past the end counts as the place from which the next
  // step starts.
  m_nBookmark = static_cast<short>(nIndex);
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  // Compared unsigned: -1 is out of range too.
  if (!pList || static_cast<unsigned>(nIndex) >= static_cast<unsigned>(pList->GetSize())) return;
  vGoToBookmark(*pList->pGetAt(nIndex), bAnimate, bQuiet);
}

void CR3DView::vGoToBookmark(const CRBookmark& bookmark, bool bAnimate, bool bQuiet) {
  // Copied: the bookmark belongs to the document, which a repaint may read anew.
  const CRBookmark b = bookmark;
  // Compared before anything is restored, because the projection decides below between a direct
  // load and a glide.
  const bool bOtherProjection = b.m_bParallel != m_pRenderer->bIsParallel();
  const int nSelectedBefore = m_pDoc && m_pDoc->m_pSelection ? m_pDoc->m_pSelection->GetSize() : 0;
  if (m_pDoc) {
    // Only trusses leave the selection; other selected objects stay and are part of both counts.
    vDeselectTrusses(*m_pDoc);
    b.vRestoreSelection(*m_pDoc);
  }
  bool bChanged = b.bRestoreShowMode(m_ShowMode);
  if (CRLayers* pLayers = m_pDoc ? m_pDoc->pGetLayers() : nullptr) {
    int nLayer = m_pRenderer->nGetCurrentLayer();
    // The layer table belongs to the document but the current layer to the renderer, so nLayer
    // goes in by reference and is handed back when the restore reports a change.
    if (b.bRestoreLayers(*pLayers, nLayer)) {
      m_pRenderer->vSetCurrentLayer(nLayer);
      bChanged = true;
    }
  }
  const int nSelectedNow = m_pDoc && m_pDoc->m_pSelection ? m_pDoc->m_pSelection->GetSize() : 0;
  // Equal counts do not mean equal trusses: 2 before and 2 now may be different ones. Any
  // selection before or after therefore counts as a change, and the hover highlight is dropped
  // with the lists.
  if (bChanged || nSelectedBefore > 0 || nSelectedNow > 0) {
    vDeleteLists();
    m_pHoverTruss = nullptr;
    m_pHoverMember = nullptr;
    vDeleteHoverList();
  }
  if (bOtherProjection) {
    // There is no glide between the two projections: the camera is loaded at once. The projection
    // matrix can be set only with the view's context current, and is left alone while there is no
    // context.
    vLoadFromBookmark(*m_pRenderer, b);
    if (context()) {
      makeCurrent();
      vSetProjectionFromClient();
    }
  } else {
    CRCamera target;
    target.m_adAngles[0] = b.m_dAngleX;
    target.m_adAngles[1] = b.m_dAngleY;
    target.m_adAngles[2] = b.m_dAngleZ;
    target.m_adTrans[0] = b.m_dTransX;
    target.m_adTrans[1] = b.m_dTransY;
    target.m_adTrans[2] = b.m_dTransZ;
    target.m_dTilt = b.m_dTilt;
    target.m_dTurn = b.m_dTurn;
    target.m_dZoom = b.m_dZoom;
    // The camera must be remembered before vAnimateTo moves it, or the target itself would be
    // remembered. A pause of -1 is passed when no glide is wanted.
    vRememberCamera();
    vAnimateTo(bAnimate ? nGetAnimationPause() : -1, target);
  }
  update();
  if (m_pDoc && (nSelectedBefore > 0 || nSelectedNow > 0))
    if (auto* pFrames = pDocService<CRDocFrameLink>()) pFrames->vUpdateAllViews(*m_pDoc);
  if (!bQuiet) {
    CString sText;
    sText.Format(kIdsBookmarkShown, b.m_sName.c_str());
    vShowInPane(kPaneMessage, sText);
  }
}

void CR3DView::OnAddBookmark() {
  CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  if (!pList) return;
  // The undo step is taken before the list changes, so that it holds the list without the new
  // bookmark. Add then takes the pointer over.
  m_pDoc->vAddUndo(ID_3D_ADD_BOOKMARK);
  pList->Add(pNewBookmark(*pList));
  m_pDoc->SetModifiedFlag();
}

void CR3DView::OnEditBookmarks() {
  if (!pGetDocBookmarks(m_pDoc)) return;
  CREditBookmarkDlg dlg(m_pDoc, this, this);
  // -1 stands for a cancelled dialog, and then the view stays where it is.
  const int nGoTo = dlg.DoModal() == IDOK ? dlg.nGetGoToRow() : -1;
  if (nGoTo >= 0) vGoToBookmarkIndex(nGoTo, true, false);
}

void CR3DView::OnNextBookmark() {
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  const int n = pList ? pList->GetSize() : 0;
  if (n == 0) return;
  // With 3 bookmarks, index 2 leads to 3 and wraps to 0. The initial -1 leads to 0, the first
  // bookmark.
  int nIndex = m_nBookmark + 1;
  if (nIndex >= n) nIndex = 0;
  vGoToBookmarkIndex(nIndex, true, false);
}

void CR3DView::OnPreviousBookmark() {
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  const int n = pList ? pList->GetSize() : 0;
  if (n == 0) return;
  // With 3 bookmarks, index 0 leads to -1 and wraps to 2; the initial -1 leads to 2 as well.
  int nIndex = m_nBookmark - 1;
  if (nIndex < 0) nIndex = n - 1;
  vGoToBookmarkIndex(nIndex, true, false);
}

void CR3DView::OnBookmark(UINT nID) {
  // The command's distance from the first bookmark command is the index. An id below the first
  // becomes negative and is refused by the range test.
  vGoToBookmarkIndex(static_cast<int>(nID - ID_3D_BOOKMARK_FIRST), true, false);
  if (m_pAnimator) vScheduleAnimationStep(kBookmarkStepMs);
}

void CR3DView::vInstallAnimator(std::unique_ptr<CRAnimator> pAnimator) {
  // An animator already running is destroyed here, so bookmarks and sun do not play together. The
  // first step is made at once, later ones wait for the timer.
  m_pAnimator = std::move(pAnimator);
  m_pAnimator->vStep();
}

namespace {

// Posts a step command to the view; a view gone meanwhile takes none.
CRAnimator::PFN_POST PostTo(CR3DView* pView) {
  QPointer<CR3DView> pGuard(pView);
  return [pGuard](UINT nCommand, int nValue) {
    // A delay of 0 puts the step into the event loop, so vStep has finished its counting before
    // the view handles the step.
    QTimer::singleShot(0, pGuard, [pGuard, nCommand, nValue]() {
      if (!pGuard) return;
      if (nCommand == ID_3D_ANIMATION_STEP)
        pGuard->OnAnimationStep(nValue);
      else if (nCommand == ID_3D_SUN_STEP)
        pGuard->OnSunStep(nValue);
    });
  };
}

void vReportCycle(const CString& sTime) { vShowInPane(kPaneCycleTime, sTime); }

}  // namespace

void CR3DView::OnPlayBookmarks() {
  const CRBookmarkAr* pList = pGetDocBookmarks(m_pDoc);
  const int n = pList ? pList->GetSize() : 0;
  // The count is the interval, so 3 bookmarks give the values 0, 1, 2 and 3; index 3 is out of
  // range and moves nothing. Play starts at the view's own index, and the watch first starts when
  // the counter is at 0.
  vInstallAnimator(std::make_unique<CRAnimator>(n, m_nBookmark, PostTo(this), &vReportCycle));
}

void CR3DView::OnAnimationStep(int nIndex) {
  vGoToBookmarkIndex(nIndex, true, false);
  // The animation may have been stopped after this step was posted. The bookmark is still shown,
  // but no further step is asked for.
  if (m_pAnimator) vScheduleAnimationStep(kBookmarkStepMs);
}

void CR3DView::OnDayAnimation() { vInstallAnimator(std::make_unique<CRDayAnimator>(PostTo(this), &vReportCycle)); }

void CR3DView::OnSunStep(int nAngle) {
  // The light direction is set at every paint; the scene lists stay.
  pGetLightSettings()->m_fCompassAngle = static_cast<float>(nAngle);
  update();
  if (m_pAnimator) vScheduleAnimationStep(kSunStepMs);
}

void CR3DView::vScheduleAnimationStep(int nMs) {
  // The view has one timer, and m_nTimer is 0 while it is free. A timer in use for something else
  // is not replaced.
  if (m_nTimer == 0) vStartTimer(kTimerAnimation, nMs);
}

void CR3DView::vStopAnimation() {
  // With the animator gone, a step still in the event loop schedules no successor. The timer is
  // killed only if it is the animation's, so that another use of it goes on.
  m_pAnimator.reset();
  if (m_nTimer == kTimerAnimation) vKillTimer();
}
