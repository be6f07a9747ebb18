/*
 * Creates load areas from drawn polygons and excludes trusses from an existing one. CRCmdLoadArea
 * leaves the drawing to its base class and only builds the object from the collected points.
 * CRCmdLoadAreaExclude keeps m_candidates, the trusses its area includes, and uses that list both
 * to limit the picking and to filter the picks on Enter. Both take the undo step before they
 * change the project, then recalculate the loads and only then redraw. Across a reload the exclude
 * command carries a list position instead of a pointer.
 */
#include "building/cmd_load_area.h"

#include <algorithm>
#include <memory>

#include "building/cmd_collect.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/project_data.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/load_area.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "util/namemaker.h"

IMPLEMENT_DYNAMIC(CRCmdLoadArea, CRCmdPolygon)
IMPLEMENT_DYNAMIC(CRCmdLoadAreaExclude, CRCmdPickTrusses)

int CRCmdLoadArea::s_bLoadAreaPropsAfterCreate = 1;

namespace {

constexpr short kLoadAreaModeNormal = 0;

void vRedrawAll(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  vRefreshDocViews(&doc);
}

}  // namespace

CString sNewLoadAreaName(CVogDoc& doc, const CString& sPattern) {
  CStringArray names;
  // The areas of both drawing lists: a name of either is taken.
  for (const CObArray* pList : {&doc.m_pData->m_LoadAreas1, &doc.m_pData->m_LoadAreas2})
    for (CObject* p : *pList)
      if (const auto* pArea = dynamic_cast<const CRLoadArea*>(p)) {
        // Each name is handed on once: areas named A1, A1 and A2 give a list of two.
        bool bKnown = false;
        for (int i = 0; i < names.GetSize() && !bKnown; ++i) bKnown = names[i] == pArea->m_sName;
        if (!bKnown) names.Add(pArea->m_sName);
      }
  return CRNameMaker(&doc).sGetFreeName(sPattern.IsEmpty() ? CString("A%") : sPattern, names);
}

// ---------------------------------------------------------------- drawing a load area

CRCmdLoadArea::CRCmdLoadArea(UINT nID) : CRCmdPolygon(nID) {
  // The base class gets the address of the static itself, so a change made through the pointer is
  // what vCreateObject reads, and it holds for later runs.
  m_pToggle = &s_bLoadAreaPropsAfterCreate;
  vShowObjects();
}

void CRCmdLoadArea::vShowObjects() { vShowItemOn(SHOW_LOAD_AREAS); }

void CRCmdLoadArea::vCreateObject() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  auto pArea = std::make_unique<CRLoadArea>(pDoc, m_aPnts);
  const CRLoadArea* pTemplate = pDoc->pGetLoadAreaSettings();
  // The name is sought before the area enters a list, so its own name cannot count as taken.
  // Without a template the pattern is the same one sNewLoadAreaName uses for an empty string.
  pArea->m_sName = sNewLoadAreaName(*pDoc, pTemplate ? pTemplate->m_sName : CString("A%"));
  pArea->vUpdate();
  pArea->m_dHeight = pArea->dCalcHeight(pArea->m_nLevel);
  // With the option off the sheet is skipped altogether. A cancelled sheet returns here, where the
  // unique_ptr deletes the area and no undo step has been taken yet.
  if (s_bLoadAreaPropsAfterCreate && !pArea->bEdit(nullptr, false)) return;
  vAddUndo();
  pArea->vSetLayer(nGetDocFrameLayer(*pDoc));
  // The unique_ptr gives up the area at this point, so no return that should discard it may come
  // later.
  pArea.release()->vAdd(pDoc);
  pDoc->vRecalc(kRecalcLoads);
  vRedrawAll(*pDoc);
  pDoc->vUpdateExtents();
  pDoc->vSetChanged();
}

// ---------------------------------------------------------------- excluding trusses

CRCmdLoadAreaExclude::CRCmdLoadAreaExclude(UINT nID, CRLoadArea* pArea) : CRCmdPickTrusses(nID), m_pArea(pArea) {
  // The candidates are filled before vBegin starts the picking, which is limited to them through
  // fnMayJoin.
  if (m_pArea) m_pArea->vGetIncludedTrusses(m_candidates);
  vShowItemOn(SHOW_TRUSSES);
  vBegin(nID, false);
}

bool CRCmdLoadAreaExclude::bIsCandidate(const CRTruss* pTruss) const {
  return pTruss && std::find(m_candidates.begin(), m_candidates.end(), pTruss) != m_candidates.end();
}

void CRCmdLoadAreaExclude::vBeforePick() {
  if (!m_pArea) return;
  // The member list is refilled in place; the test from fnMayJoin looks it up through the command
  // at each call, so it sees the new trusses without being handed out again.
  m_candidates.clear();
  m_pArea->vGetIncludedTrusses(m_candidates);
}

void CRCmdLoadAreaExclude::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pArea) return;
  vAddUndo();
  pDoc->vSetChanged();
  CObArray picked;
  if (pDoc->m_pSelection) pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
  // The selection is filtered once more, so that only trusses of this area are excluded whatever
  // else is selected.
  for (CObject* o : picked)
    if (auto* pTruss = dynamic_cast<CRTruss*>(o); pTruss && bIsCandidate(pTruss)) m_pArea->vExclude(pTruss);
  if (pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  pDoc->vRecalc(kRecalcLoads);
  vRedrawAll(*pDoc);
  // One Enter finishes the command, also when nothing was picked.
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

void CRCmdLoadAreaExclude::vOnEscape() {
  CObArray was;
  // The picks are copied to a list of their own, because they must still be redrawn as normal
  // after the selection is emptied. The command then starts picking afresh instead of ending.
  if (!bPickedAtEscape(was)) return;
  pGetCommandDoc()->m_pSelection->vDeselectAll();
  for (CObject* o : was) vDrawTrussInViews(dynamic_cast<CRTruss*>(o), kLoadAreaModeNormal);
  vRunStep(EStep::kStart);
}

void CRCmdLoadAreaExclude::vBeforeReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  m_nAreaIndex = -1;
  if (!pDoc || !m_pArea) return;
  // The place in the first list, then in the second after the first.
  const CObArray& first = pDoc->m_pData->m_LoadAreas1;
  const CObArray& second = pDoc->m_pData->m_LoadAreas2;
  if (const int n = first.Find(m_pArea); n >= 0)
    m_nAreaIndex = n;
  else if (const int k = second.Find(m_pArea); k >= 0)
    m_nAreaIndex = first.GetSize() + k;
}

void CRCmdLoadAreaExclude::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  // The old pointers belong to the project as it was before the reload, so they are dropped before
  // anything is looked up. A position beyond both lists leaves the area null, which
  // vObjectReloaded is told.
  m_pArea = nullptr;
  m_candidates.clear();
  if (pDoc && m_nAreaIndex >= 0) {
    const CObArray& first = pDoc->m_pData->m_LoadAreas1;
    const CObArray& second = pDoc->m_pData->m_LoadAreas2;
    const int n = m_nAreaIndex;
    CObject* p = n < first.GetSize()
                     ? first.GetAt(n)
                     : (n - first.GetSize() < second.GetSize() ? second.GetAt(n - first.GetSize()) : nullptr);
    m_pArea = dynamic_cast<CRLoadArea*>(p);
  }
  if (m_pArea) m_pArea->vGetIncludedTrusses(m_candidates);
  vObjectReloaded(m_pArea != nullptr);
}

void vAddLoadAreaCommands(CRCommandTable& table) {
  vAddPlanCommand<CRCmdLoadArea>(table, ID_BUILD_LOAD_AREA);
  table.vAdd(
      ID_LOAD_AREA_EXCLUDE,
      [](const CRInputEvent& ev) {
        // The area is fetched before the selection is cleared, since it is found through that
        // selection; the clearing then lets the truss picking begin empty.
        CRLoadArea* pArea = pOnlySelectedAs<CRLoadArea>();
        if (!pArea) return;
        if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdLoadAreaExclude(ev.nID, pArea); });
      },
      [](UINT) { return pOnlySelectedAs<CRLoadArea>() != nullptr; });
}

void vAddLoadAreaMenuRules(CRMenuRules& rules) {
  // One load area, which loads a truss it does not exclude yet.
  rules.vAdd(ID_LOAD_AREA_EXCLUDE, [](const CRMenuContext& ctx) {
    return ctx.bKindOffers() && ctx.sel.nCountCode(kClassLoadArea) == 1 &&
           ctx.bAnyOfKind([&ctx](CRObject* p) { return bAskMenuQuery(ctx.queries.bLoadAreaCanExclude, p); });
  });
}
