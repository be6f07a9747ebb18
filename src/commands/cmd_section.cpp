/*
 * Places roof sections one after another: vDo collects two distinct points, vCreate builds the
 * section, adds it to the document and exports its drawing, and the steps start over. The trusses
 * selected at the start are gathered once in the constructor and passed to each export. They are
 * held as bare pointers, so their deletion is refused, and a reload swaps them for ids and back.
 */
#include "commands/cmd_section.h"

#include <memory>

#include "annotation/roof_section.h"
#include "commands/cmd_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "platform/messages.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdRoofSection, CRCommand)

int CRCmdRoofSection::s_bOption = 1;

namespace {

// Ids of the draw list a section goes into.
constexpr int kDrawList = 2;

bool bNameUsed(const CRRoofSectionTypedAr& sections, const CString& sName) {
  for (int i = 0; i < sections.GetSize(); ++i)
    if (sections[i] && sections[i]->m_sName == sName) return true;
  return false;
}

}  // namespace

// With the default name A and sections A and B present, the scan returns C. Once all 26 letters
// are taken the default comes back although it is in use, so a caller cannot rely on a unique
// name.
CString sNewSectionName(CVogDoc& doc) {
  const CRRoofSectionSettings* pSettings = doc.pGetRoofSectionSettings();
  const CString sDefault = pSettings ? pSettings->sName : CString("A");
  const CRRoofSectionTypedAr* pSections = doc.pGetRoofSectionAr();
  if (!pSections || !bNameUsed(*pSections, sDefault)) return sDefault;
  for (char c = 'A'; c <= 'Z'; ++c)
    if (!bNameUsed(*pSections, CString(c))) return CString(c);
  return sDefault;
}

CRCmdRoofSection::CRCmdRoofSection() {
  // The trusses selected now are the ones the drawing shows whole.
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->m_pSelection)
    for (int i = 0; i < pDoc->m_pSelection->GetSize(); ++i)
      if (CObject* p = pDoc->m_pSelection->GetAt(i); nGetClassCode(p) == kClassTruss) m_aTrusses.Add(p);
  vBeginDrawing(ID_BUILD_ROOF_SECTION, SHOW_DRAWING_OBJECTS, &s_bOption);
}

bool CRCmdRoofSection::bInUse(UINT nID) const { return nID == ID_CMD_ESCAPE || nID == ID_CMD_TOGGLE; }

void CRCmdRoofSection::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPointOfObject(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vTakeFirstPointOfObject(m_pntFirst);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond: {
      const CGPoint end = LastEvent().pnt;
      // A section needs a length: the same point again is asked for anew.
      if (end.bSame2D(m_pntFirst)) {
        // The step stays at kSecond, so the next point is checked here again.
        vAskNextPoint();
        return;
      }
      vStopBand();
      vSetActiveInsertPnt(end);
      vCreate(end);
      vGoToQueued(EStep::kAsk);
      return;
    }
  }
}

// Deleting one of these trusses would leave a dangling pointer that nExport receives later.
bool CRCmdRoofSection::bMayDelete(CRObject* pObj) { return nFindPtr(m_aTrusses, pObj) < 0; }

void CRCmdRoofSection::vBeforeReload() {
  m_aTrussIds.clear();
  for (CObject* p : m_aTrusses) m_aTrussIds.push_back(static_cast<CRTruss*>(p)->m_nId);
  m_aTrusses.RemoveAll();
}

void CRCmdRoofSection::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  const CObArray* pAll = pDoc ? pDoc->pRefillAllTrusses() : nullptr;
  // A truss whose id is no longer found is dropped: ids 4, 7 and 9 with 7 gone give a list of two.
  for (const int nId : m_aTrussIds)
    if (CRTruss* p = pFindTrussById(pAll, nId)) m_aTrusses.Add(p);
  m_aTrussIds.clear();
}

void CRCmdRoofSection::vCreate(const CGPoint& end) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  // The unique_ptr owns the section until release, so a dialog left without IDOK destroys it
  // before the undo history or the draw list is touched.
  auto pSection = std::make_unique<CRRoofSection>(pDoc, m_pntFirst, end);
  pSection->m_sName = sNewSectionName(*pDoc);
  if (s_bOption && pSection->nProperties(nullptr) != IDOK) {
    vSetUndoAllowed(true);
    return;
  }
  pSection->vSetLayer(nActiveLayer());
  vAddUndo();
  // From here the unique_ptr no longer deletes the section; the raw pointer is kept for nExport
  // below.
  CRRoofSection* p = pSection.release();
  pDoc->vAddToDrawList(p, kDrawList);
  // The next round at kAsk starts from this point, and Escape puts it back as the insertion point.
  // A cancelled dialog returns earlier and keeps the old one.
  m_pntStart = end;
  vShowAddedObjects(pDoc);
  vSetUndoAllowed(true);
  p->nExport(m_aTrusses);
}

void CRCmdRoofSection::vOnEscape() {
  // A true result needs nothing more; otherwise the section begun is dropped and its first point
  // is asked again.
  if (bEscapeEnds(EStep::kFirst)) return;
  vSetActiveInsertPnt(m_pntStart);
  vSetUndoAllowed(true);
  vRunStep(EStep::kAsk);
}

void CRCmdRoofSection::vTerminate() {
  vDropObject();
  m_aTrusses.RemoveAll();
}

void vAddRoofSectionCommand(CRCommandTable& table) {
  table.vAdd(
      ID_BUILD_ROOF_SECTION,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdRoofSection; });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
