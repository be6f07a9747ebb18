#include "app/doc_frames.h"

#include <QApplication>
#include <QTimer>
#include <memory>
#include <set>
#include <vector>

#include "app/childfrm.h"
#include "app/vogapp.h"
#include "views/view3d.h"
#include "views/vogview.h"

namespace {

// A child frame as the document reaches it.
class CRChildDocFrame : public CRDocFrame {
 public:
  explicit CRChildDocFrame(CVogChildFrame* pFrame) : m_pFrame(pFrame) {}
  CVogDoc* pGetDocument() override { return m_pFrame->GetActiveDocument(); }
  void vSelectInList(const CObArray& objects) override { m_pFrame->vSelectInList(objects); }
  void vUpdateInList(CObject* pObject) override { m_pFrame->vUpdateInList(pObject); }
  void vRemoveFromList(CObject* pObject) override { m_pFrame->vRemoveFromList(pObject); }
  void vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects) override {
    m_pFrame->vReplaceInList(oldObjects, newObjects);
  }
  void vSetDrawScale(double dFactor) override {
    if (auto* pPlan = dynamic_cast<CChildFrame*>(m_pFrame))
      if (CVogView* pView = pPlan->GetView()) pView->vSetDrawScale(dFactor);
  }

 private:
  CVogChildFrame* m_pFrame;
};

}  // namespace

void CRAppFrameLink::vGetFrames(CRDocFrameList& frames) {
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return;
  std::vector<CVogChildFrame*> children;
  pApp->vGetFrames(children);
  for (CVogChildFrame* pChild : children)
    if (pChild) frames.push_back(std::make_unique<CRChildDocFrame>(pChild));
}

CVogDoc* CRAppFrameLink::pGetActivePlanDocument() {
  const CVogView* pView = pGetActiveVogView();
  return pView ? pView->GetDocument() : nullptr;
}

bool CRAppFrameLink::bComputeActiveExtents(CGRect& extents) {
  CVogView* pView = pGetActiveVogView();
  if (!pView) return false;
  pView->vRecomputeExtents(extents);
  return true;
}

int CRAppFrameLink::nGetActiveViewItem(int nItem) {
  const CVogView* pView = pGetActiveVogView();
  return pView ? pView->m_ShowMode.nGetValue(nItem) : -1;
}

bool CRAppFrameLink::bToggleActiveViewItem(int nItem) {
  CVogView* pView = pGetActiveVogView();
  if (!pView) return false;
  CRShowMode& show = pView->m_ShowMode;
  show.vSetValue(nItem, show.nGetValue(nItem) == 0 ? 1 : 0);
  // Drawn again at once, not at the next idle paint.
  pView->vRedraw();
  pView->viewport()->repaint();
  return true;
}

bool CRAppFrameLink::bGetActiveDrawView(CRDrawView& view) {
  CVogView* pView = pGetActiveVogView();
  if (!pView) return false;
  view = pView->GetDrawView();
  return true;
}

const CRAutoScale* CRAppFrameLink::pGetScaleList() {
  CVogApp* pApp = pGetVogApp();
  return pApp && pApp->pGetGlobals() ? &pApp->pGetGlobals()->GetAutoScale() : nullptr;
}

void CRAppFrameLink::vGetFrameSettings(CVogDoc& doc, CObject** ppShowMode, int** ppLayer) {
  *ppShowMode = nullptr;
  *ppLayer = nullptr;
  if (CVogApp* pApp = pGetVogApp()) pApp->vGetFrameSettings(doc, ppShowMode, ppLayer);
}

bool CRAppFrameLink::bFirstViewShows(CVogDoc& doc, int nItem) {
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return false;
  std::vector<CVogChildFrame*> children;
  pApp->vGetFrames(children);
  for (CVogChildFrame* pChild : children)
    if (auto* pPlan = dynamic_cast<CChildFrame*>(pChild); pPlan && pPlan->GetActiveDocument() == &doc)
      if (CVogView* pView = pPlan->GetView()) return pView->m_ShowMode.nGetValue(nItem) != 0;
  return false;
}

void CRAppFrameLink::vUpdateAllViews(CVogDoc& doc) { ::vUpdateAllViews(doc); }

namespace {

// The documents whose lists wait to be built again.
std::set<CVogDoc*> g_listsToRebuild;

void vRebuildWaitingLists() {
  std::set<CVogDoc*> docs;
  docs.swap(g_listsToRebuild);
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return;
  std::vector<CVogChildFrame*> children;
  pApp->vGetFrames(children);
  // Only documents that still have a window are reached: a closed one has none.
  for (CVogChildFrame* pChild : children)
    if (pChild && docs.count(pChild->GetActiveDocument())) pChild->vOnUpdateList();
}

// The list forms of the document are built anew once the event loop takes
// over; many asks before then build them once.
void vUpdateListsLater(CVogDoc& doc) {
  const bool bFirst = g_listsToRebuild.empty();
  g_listsToRebuild.insert(&doc);
  if (bFirst) QTimer::singleShot(0, qApp, &vRebuildWaitingLists);
}

}  // namespace

// The lists are built anew rather than counted again: members that a
// recalculation made or renamed after they were listed reach the list only
// this way, and every count is then that of the project. The building waits
// until the event loop takes over again, when the command, its recalculation
// and any undo step are over, so a call from inside any of them is safe.
void CRAppFrameLink::vRefreshListCounts(CVogDoc& doc) { vUpdateListsLater(doc); }

// The lists are views of the document as the plan views are: what changed
// (trusses added or gone, design states read back after a design job)
// reaches them here. They are built later, as above, since a caller may be
// in the middle of an undo step whose objects the lists still hold.
void vUpdateAllViews(CVogDoc& doc) {
  vUpdatePlanViews(doc);
  vUpdateListsLater(doc);
  vUpdate3DWindows(doc);
}

void vUpdatePlanViews(CVogDoc& doc) {
  CVogApp* pApp = pGetVogApp();
  if (!pApp) return;
  std::vector<CVogChildFrame*> children;
  pApp->vGetFrames(children);
  for (CVogChildFrame* pChild : children)
    if (auto* pPlan = dynamic_cast<CChildFrame*>(pChild); pPlan && pPlan->GetActiveDocument() == &doc)
      if (CVogView* pView = pPlan->GetView()) pView->OnUpdate();
}
