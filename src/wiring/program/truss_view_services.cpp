#include "wiring/program/truss_view_services.h"

#include "app/childfrm.h"
#include "app/mainfrm.h"
#include "app/vogapp.h"
#include "building/cmd_wall.h"
#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "views/detail_3d_dlg.h"
#include "views/records/bookmark.h"
#include "views/view3d_menu.h"
#include "views/view_services.h"
#include "views/vogview.h"
#include "walls/wall_services.h"

namespace {

// A plan view's picking of walls: the nearest wall primitive of the active
// plan view's point buffer, when that view shows the document.
class CRWallsFromPlanViews final : public CRWallViewServices {
 public:
  CRWall* pWallAt(CVogDoc&, const CGPoint& p) override { return pFindWallAt(p); }
};

class CRTrussesIn3DView final : public CR3DViewTrussServices {
 public:
  CRTruss* pTrussOfMember(CVogDoc* pDoc, CRTriangleKey pMember) override { return ::pTrussOfMember(pDoc, pMember); }
};

// The 3-D view's hovered truss told in the info pane, as the plan's objects are.
class CRTrussInfoIn3DView final : public CR3DViewInfoServices {
 public:
  void vShowObjectInfo(CRTruss* pTruss) override {
    const CRCommandHost& host = GetCommandHost();
    if (host.m_fnShowObjectInfo) host.m_fnShowObjectInfo(pTruss, pTruss ? kClassTruss : 0);
  }
};

// The 3-D bookmarks the project keeps.
class CRBookmarksOfDocument final : public CR3DBookmarkServices {
 public:
  CRBookmarkAr* pGetBookmarks(CVogDoc* pDoc) override { return pDoc ? pDoc->pGetBookmarkAr() : nullptr; }
};

// A double click in the 3-D view opens the truss's PDF drawing, found in the
// project folder under its design name or its mark.
class CRTrussDrawingsIn3DView final : public CR3DViewDrawingServices {
 public:
  CString sGetTrussPdfPath(CRTruss& truss, CVogDoc* pDoc) override { return truss.sGetPdfPath(pDoc); }
};

// The 3-D window's switch back: the document's first plan window, else a new one fitted to the drawing.
class CRPlanWindowsFor3D final : public CR3DFramePlanServices {
 public:
  void vShowPlanView(CVogDoc& doc) override {
    CVogApp* pApp = pGetVogApp();
    CMainFrame* pMain = pApp ? pApp->pGetMainFrame() : nullptr;
    if (!pMain) return;
    for (CChildFrame* pFrame : pMain->GetChildFrames())
      if (pFrame->GetActiveDocument() == &doc) {
        pMain->vActivateFrame(pFrame);
        pFrame->raise();
        return;
      }
    CChildFrame* pFrame = pApp->pOpenNewWindow(&doc);
    if (!pFrame) return;
    doc.vUpdateExtents();
    if (CVogView* pView = pFrame->GetView()) pView->OnZoomExtents();
  }
};

}  // namespace

CRTruss* pTrussOfMember(CVogDoc* pDoc, CRTriangleKey pMember) {
  CRTrussAr* pTrusses = pDoc && pMember ? pDoc->pGetTrussAr() : nullptr;
  if (!pTrusses) return nullptr;
  for (int i = 0; i < pTrusses->GetSize(); ++i) {
    CRTruss* t = pTrusses->pGetTruss(i);
    for (const auto& c : t->m_aChords)
      if (c.get() == pMember) return t;
    for (const auto& p : t->m_aPlates)
      if (p.get() == pMember) return t;
  }
  return nullptr;
}

void vInstallTrussViewServices() {
  ProvideService<CRWallViewServices, CRWallsFromPlanViews>();
  ProvideService<CR3DViewTrussServices, CRTrussesIn3DView>();
  ProvideService<CR3DBookmarkServices, CRBookmarksOfDocument>();
  ProvideService<CR3DViewInfoServices, CRTrussInfoIn3DView>();
  ProvideService<CR3DViewDrawingServices, CRTrussDrawingsIn3DView>();
  ProvideService<CR3DFramePlanServices, CRPlanWindowsFor3D>();
  ProvideService<CR3dDetailDialogServices, CR3dDetailViewChoice>();
}
