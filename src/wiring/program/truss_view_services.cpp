#include "wiring/program/truss_view_services.h"

#include "building/cmd_wall.h"
#include "commands/command_host.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss/truss.h"
#include "views/records/bookmark.h"
#include "views/view3d_menu.h"
#include "views/view_services.h"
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
}
