// The document's way to its windows: each plan window's list form, the active
// plan view's extents and display items, and the application's drawing-scale
// list. Installed once the document's side of that link exists in the tree.
#include "app/install.h"

#if __has_include("document/doc_frames.h")

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "document/auto_scale.h"
#include "document/doc_frames.h"
#include "views/vogview.h"

namespace {

// One plan window as the document sees it.
class CRPlanWindow : public CRDocFrame {
 public:
  explicit CRPlanWindow(CChildFrame* pFrame) : m_pFrame(pFrame) {}
  CVogDoc* pGetDocument() override { return m_pFrame->GetActiveDocument(); }
  void vSelectInList(const CObArray& objects) override { m_pFrame->vSelectInList(objects); }
  void vUpdateInList(CObject* pObject) override { m_pFrame->vUpdateInList(pObject); }
  void vRemoveFromList(CObject* pObject) override { m_pFrame->vRemoveFromList(pObject); }
  void vReplaceInList(const CObArray& oldObjects, const CObArray& newObjects) override {
    m_pFrame->vReplaceInList(oldObjects, newObjects);
  }
  void vSetDrawScale(double dFactor) override { m_pFrame->GetView()->vSetDrawScale(dFactor); }

 private:
  CChildFrame* m_pFrame;
};

class CRShellFrameLink : public CRDocFrameLink {
 public:
  void vGetFrames(CRDocFrameList& frames) override {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pMain = pApp ? pApp->pGetMainFrame() : nullptr;
    if (!pMain) return;
    for (CChildFrame* pFrame : pMain->GetChildFrames()) frames.push_back(std::make_unique<CRPlanWindow>(pFrame));
  }
  CVogDoc* pGetActivePlanDocument() override {
    CVogView* pView = pGetActiveVogView();
    return pView ? pView->GetDocument() : nullptr;
  }
  bool bComputeActiveExtents(CGRect& extents) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView) return false;
    pView->vRecomputeExtents(extents);
    return true;
  }
  int nGetActiveViewItem(int nItem) override {
    CVogView* pView = pGetActiveVogView();
    return pView ? pView->m_ShowMode.nGetValue(nItem) : -1;
  }
  bool bToggleActiveViewItem(int nItem) override {
    CVogView* pView = pGetActiveVogView();
    if (!pView) return false;
    pView->m_ShowMode.vSetValue(nItem, pView->m_ShowMode.nGetValue(nItem) == 0 ? 1 : 0);
    pView->OnUpdate();
    pView->vRedraw();
    return true;
  }
  const CRAutoScale* pGetScaleList() override {
    CVogApp* pApp = pGetVogApp();
    return pApp && pApp->pGetGlobals() ? &pApp->pGetGlobals()->GetAutoScale() : nullptr;
  }
};

}  // namespace

void vInstallFrameLink() {
  static CRShellFrameLink s_link;
  pSetDocFrameLink(&s_link);
}

bool bHasFrameLink() { return pGetDocFrameLink() != nullptr; }

#else

// The document does not reach its windows yet: nothing to install.
void vInstallFrameLink() {}
bool bHasFrameLink() { return true; }

#endif
