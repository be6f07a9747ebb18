#include "dialogs/draw_pref.h"

#include <QApplication>

#include "annotation/module_line.h"
#include "annotation/polygon.h"
#include "annotation/roof_section.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "dialogs/dlg_util.h"
#include "dialogs/drawing_object_3d_dlg.h"
#include "dialogs/hoist_prefs.h"
#include "dialogs/line_prefs.h"
#include "dialogs/load_area_dlg.h"
#include "dialogs/polygon_style_page.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/load_area.h"
#include "platform/service.h"
#include "shell/current_doc.h"
#include "widgets/menus.h"

namespace {

// A start page with this bit keeps the page of the last run.
constexpr int kKeepPage = 0x8000;
// The page the sheet was left on, for the next run.
short s_nLastPage = 0;

}  // namespace

CRDrawPref::CRDrawPref(const CString& sCaption, QWidget* pParent) : CRPropertySheet(sCaption, pParent) {
  vSetLastPageVariable(&s_nLastPage);
}

CRDrawPref::~CRDrawPref() = default;

int CRDrawPref::nDoModal(int nStartPage) {
  CVogDoc* pDoc = pGetCurrentDoc();
  if (!pDoc) return IDCANCEL;
  pDoc->vAddUndo(ID_DRAW_PREFS);
  const auto add = [this](CRPropPage* p) {
    m_pages.emplace_back(p);
    nAddPage(p, static_cast<int>(m_pages.size()) - 1);
  };
  if (CRPolygon* pPolygon = pDoc->pGetPolygonSettings()) {
    CObArray one;
    one.Add(pPolygon);
    add(new CRDrawPrefPolygon(one));
  }
  if (CRModuleLineSettings* p = pDoc->pGetModuleLineSettings()) add(new CRModuleLinePref(*pDoc, *p));
  if (CRHoistLineSettings* p = pDoc->pGetHoistLineSettings()) add(new CRHoistLoadPref(*pDoc, *p));
  if (CRRovingLineSettings* p = pDoc->pGetRovingLineSettings()) add(new CRRovingLoadPref(*pDoc, *p));
  if (CRLoadArea* pArea = pDoc->pGetLoadAreaSettings()) {
    CObArray one;
    one.Add(pArea);
    add(new CRLoadAreaLoadPage(one, true));
    add(new CRLoadAreaStylePage(one));
  }
  if (CRRoofSectionSettings* p = pDoc->pGetRoofSectionSettings()) add(new CRSectionLinePref(*p));
  // New 3-D drawing objects: their geometry without coordinates, and their style.
  if (CR3DDrawingObject* p = pDoc->pGet3DDrawingObjectSettings()) {
    add(new CR3DDrawingObjectGeomPage(p));
    add(new CR3DDrawingObjectStylePage(p));
  }
  if (nStartPage >= 0 && !(nStartPage & kKeepPage)) vSetStartPage(nStartPage);
  const int nResult = DoModal();
  if (nResult == IDOK)
    pDoc->vSetChanged();
  else
    pDoc->vDropUndo();
  return nResult;
}

void vAddDrawPrefCommand(CRCommandTable& table) {
  table.vAdd(
      ID_DRAW_PREFS,
      [](const CRInputEvent& ev) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc) return;
        const CRCurrentDocScope scope(pDoc);
        CRDrawPref sheet(sGetMenuText(ev.nID, 0), QApplication::activeWindow());
        if (sheet.nDoModal(-1) != IDOK) return;
        if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
      },
      &bHasCommandDoc);
}
