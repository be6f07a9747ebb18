/*
 * Picked trusses are turned into a definition of their own, and design files may be handed on to
 * it. The constructor offers the types and a mark, picking may move the type to that of the picked
 * truss, and each change of type proposes a fresh mark. Return does the work in a fixed order:
 * source paths are noted, names move, trusses change, files are deleted and copied, and the design
 * data is read again. The document's selection holds the picks between steps, and the list of
 * types runs parallel to the combo's entries.
 */
#include "building/cmd_new_mark.h"

#include <filesystem>

#include "building/cmd_collect.h"
#include "building/cmd_truss.h"
#include "building/shown_items.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/kbi_names.h"
#include "exchange/kbp_order.h"
#include "exchange/load_records.h"
#include "exchange/rewrite_list.h"
#include "marks/design_files.h"
#include "marks/mark_lookup.h"
#include "marks/new_marks.h"
#include "marks/split_marks.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "platform/ini.h"
#include "platform/keys.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/fileexists.h"
#include "util/fileutil.h"

IMPLEMENT_DYNAMIC(CRCmdUnique, CRCmdSel)

namespace {

constexpr int kNewMarkComboWidth = 140;
constexpr int kNewMarkComboDrop = 250;
constexpr int kNewMarkMarkWidth = 50;

}  // namespace

void vMakeNewDefinition(CVogDoc& doc, const CObArray& trusses, const CString& sMarkIn, short nMain, short nSub) {
  CString sMark = sMarkIn;
  if (CObArray* pAll = doc.pGetTrussAr()) sMark = sGetExistingMark(*pAll, sMarkIn);
  const bool bGroups = doc.nGetCommonShort(kCommonShortGroupsInUse) != 0;
  auto* pRecords = TRService<CRTrussRecordServices>::Get();
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t) continue;
    if (bGroups)
      if (CRTruss* u = pFindTrussByMarkInGroup(doc, sMark, t->m_nGroup); u && u != t) {
        t->vLockQuantity(u->bQuantityLocked());
        t->m_nQuantity = u->m_nQuantity;
      }
    t->iSetMark(sMark);
    t->m_nMainType = nMain;
    t->m_nSubType = nSub;
    if (pRecords) {
      const std::pair<CRRecordSlot*, CObject*> records[] = {{&t->m_Dimensions, doc.pGetDimensions()},
                                                            {&t->m_Bracing, doc.pGetBracing()},
                                                            {&t->m_DeadLoad, doc.pGetDeadLoad()},
                                                            {&t->m_LiveLoad, doc.pGetLiveLoad()}};
      for (const auto& [pSlot, pProject] : records)
        if (pProject && !pSlot->bIsPending()) pRecords->vAssignDesignRecord(*pSlot->pGet(), *pProject);
    }
    t->vDeleteMembers();
  }
}

// Call this while the truss still has its old mark and its files exist, because the paths are
// worked out from the truss as it stands.
CRNewMarkSources NewMarkSources(CVogDoc& doc, const CRTruss& first) {
  CRNewMarkSources out;
  if (!first.bHasKbiFile(&doc)) return out;
  out.sKbp = sGetKbpPath(doc, first.m_sDesignName);
  // The design-name file holds the design once the design program wrote its
  // depth; before that the mark's file may hold it.
  const CString sOwn = first.sGetKbiPath(&doc);
  const CString sOfMark = first.sGetKbiPathOfMark(&doc);
  const CString sGeneral = sKbiName(IDS_KBI_GENERAL_SECTION);
  const auto bHasDepth = [&](const CString& sPath) {
    return !sPath.IsEmpty() && bFileExists(sPath) && !sGetIniString(sGeneral, "Depth", "", sPath).IsEmpty();
  };
  // The truss's own file comes first if it has a depth, then the mark's file if that has one. When
  // neither does, the own path is still returned, and the copying step checks whether the file
  // exists.
  out.sKbi = bHasDepth(sOwn) ? sOwn : (bHasDepth(sOfMark) ? sOfMark : sOwn);
  out.sDat = first.sGetTmpDatPath(&doc);
  return out;
}

void vHandOverNewMarkFiles(CVogDoc& doc, const CObArray& trusses, const CRNewMarkSources& sources) {
  // An empty project file path is how NewMarkSources reports that there is nothing to hand over.
  if (sources.sKbp.IsEmpty()) return;
  bool bAsked = false;
  for (CObject* o : trusses) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t || t->bHasKbiFile(&doc)) continue;
    // The question waits until a truss really needs files, so nobody is asked when all have them.
    // Answering no ends the hand-over for every truss.
    if (!bAsked) {
      bAsked = true;
      if (nMessageBox(IDS_NEW_MARK_COPY_DESIGN, MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    }
    const CString sKbp = sGetKbpPath(doc, t->m_sDesignName);
    const CString sDat = t->sGetTmpDatPath(&doc);
    const CString sKbi = t->sGetKbiPath(&doc);
    // Here and below, equal paths are skipped so that a file is not copied onto itself.
    if (!sKbp.IsEmpty() && sKbp != sources.sKbp) bCopyFileAsk(sources.sKbp, sKbp, FALSE);
    if (!sDat.IsEmpty() && !sources.sDat.IsEmpty() && sDat != sources.sDat && bFileExists(sources.sDat)) {
      // The target folder may not exist yet. Using the error code keeps a failure from throwing;
      // the copy is then tried all the same.
      std::error_code ec;
      std::filesystem::create_directories(std::filesystem::path(sDat.str()).parent_path(), ec);
      bCopyFileAsk(sources.sDat, sDat, FALSE);
    }
    if (sKbi.IsEmpty() || sources.sKbi.IsEmpty() || sKbi == sources.sKbi || !bFileExists(sources.sKbi)) continue;
    // Without a successful copy there is nothing to strip or reload, so the next truss follows.
    if (!bCopyFileAsk(sources.sKbi, sKbi, FALSE)) continue;
    // The copy is the new mark's own design: the plies and the girder flag
    // come from the trusses that take it.
    bWriteIniString(sKbiName(IDS_KBI_GENERAL_SECTION), sKbiName(IDS_KBI_PLIES_KEY), nullptr, sKbi);
    bWriteIniString("UK", "Girder", nullptr, sKbi);
    doc.pGetNameMap()->RemoveKey(t->m_sMark);
    doc.vReloadKbiData(t->m_sDesignName);
  }
}

CRCmdUnique::CRCmdUnique(UINT nID) : CRCmdSel(nID) {
  m_nID = nID;
  m_bSnap = 0;
  CVogDoc* pDoc = pGetCommandDoc();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    for (int nItem : {6, 10}) bShowActiveItem(*pFrames, nItem);
  vShowTitle(nID);
  CRFormats* f = pDoc ? pDoc->pGetFormats() : nullptr;
  const bool bFloorMode = pDoc && pDoc->nGetCommonShort(kCommonShortFloorMode) == 1;
  if (CRToolEntry* p = pGetToolEntry()) p->vShowCombo(1, kNewMarkComboWidth, kNewMarkComboDrop);
  if (f) {
    // Every group in order, floor types only in floor mode.
    vGetOfferedTypes(*f, bFloorMode ? ID_PLACE_FLOOR_TRUSS : ID_PLACE_ROOF_TRUSS, m_aTypes);
    for (int n : m_aTypes) {
      short g = 0, e = 0;
      f->nSplitTypeIndex(n, g, e);
      if (CRToolEntry* p = pGetToolEntry()) p->vAddComboString(f->sGetName(g, e));
    }
    int nProposed = f->nGetLastType(0);
    short g = 0, e = 0;
    f->nSplitTypeIndex(nProposed, g, e);
    // In floor mode a last type that is not a floor type would not be among those offered, so the
    // first joist type is proposed instead.
    if (bFloorMode && !bIsFloorType(g, e)) nProposed = f->nGetTypeIndex(kMainTypeJoist, 0);
    // The first entry stands in when the proposed type is not offered; -1 means no types at all.
    m_nSel = m_aTypes.empty() ? -1 : 0;
    for (size_t i = 0; i < m_aTypes.size(); ++i)
      if (m_aTypes[i] == nProposed) m_nSel = static_cast<int>(i);
    if (CRToolEntry* p = pGetToolEntry(); p && m_nSel >= 0) p->vSetComboSel(m_nSel);
  }
  if (CRToolEntry* p = pGetToolEntry()) p->vShowEdit(1, kNewMarkMarkWidth);
  if (const int n = nGetChosenType(); n >= 0 && pDoc) vSetMarkText(sMakeMarkInDoc(*pDoc, n));
  m_nStep = 0;
  vDo();
}

// The combo's selection counts over m_nSel when there is a tool entry. The range check also turns
// a combo without a selection into -1.
int CRCmdUnique::nGetChosenType() const {
  int n = m_nSel;
  if (const CRToolEntry* p = pGetToolEntry()) n = p->nGetComboSel();
  if (n < 0 || n >= static_cast<int>(m_aTypes.size())) return -1;
  return m_aTypes[static_cast<size_t>(n)];
}

// A type that is not offered changes nothing and answers false. A match runs the same handler as a
// choice by the user, so the mark text is replaced as well.
bool CRCmdUnique::bSelectType(int nTypeIndex) {
  for (size_t i = 0; i < m_aTypes.size(); ++i)
    if (m_aTypes[i] == nTypeIndex) {
      m_nSel = static_cast<int>(i);
      if (CRToolEntry* p = pGetToolEntry()) p->vSetComboSel(m_nSel);
      vOnComboSelect();
      return true;
    }
  return false;
}

CString CRCmdUnique::sGetMarkText() const {
  if (const CRToolEntry* p = pGetToolEntry()) return p->vGetEditText();
  return m_sMark;
}

void CRCmdUnique::vSetMarkText(const CString& sMark) {
  m_sMark = sMark;
  if (CRToolEntry* p = pGetToolEntry()) p->vSetEditText(sMark);
}

void CRCmdUnique::vOnComboSelect() {
  if (const CRToolEntry* p = pGetToolEntry()) m_nSel = p->nGetComboSel();
  const int n = nGetChosenType();
  CVogDoc* pDoc = pGetCommandDoc();
  if (n < 0 || !pDoc || !pDoc->pGetFormats()) return;
  pDoc->pGetFormats()->vSetLastType(0, n);
  vSetMarkText(sMakeMarkInDoc(*pDoc, n));
}

void CRCmdUnique::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskInput<CRInpSel>(IDS_COLLECT_PROMPT_TARGETS);
      vGoTo(EStep::kPick);
      return;
    case EStep::kPick: {
      CVogDoc* pDoc = pGetCommandDoc();
      CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
      if (!pSel) return;
      // Noted before the pick, which changes the selection. The type follows the first truss when
      // one truss is selected or when a window fills an empty selection. A window of five sets the
      // type; adding a sixth leaves the user's choice alone.
      const bool bWasEmpty = pSel->GetSize() == 0;
      if (!bPickTrussStep(*this, LastEvent(), m_pntDown, nullptr)) return;
      if (pSel->GetSize() == 1 || (bWasEmpty && pSel->GetSize() > 0)) {
        CObArray trusses;
        pSel->vGetByCode(kClassTruss, &trusses);
        auto* t = trusses.GetSize() > 0 ? dynamic_cast<CRTruss*>(trusses[0]) : nullptr;
        if (t && pDoc->pGetFormats()) bSelectType(pDoc->pGetFormats()->nGetTypeIndex(t->m_nMainType, t->m_nSubType));
      }
      return;
    }
  }
}

void CRCmdUnique::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  // Without a chosen type or a picked truss nothing changes: no undo step.
  const int nType = nGetChosenType();
  if (nType < 0 || !pDoc->pGetFormats()) return;
  CObArray picked;
  if (pDoc->m_pSelection) pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
  if (picked.GetSize() == 0) return;
  vAddUndo();
  pDoc->vSetChanged();
  short nMain = 0, nSub = 0;
  pDoc->pGetFormats()->nSplitTypeIndex(nType, nMain, nSub);
  // The sources, ladder counts and pending names are dealt with before vMakeNewDefinition, while
  // the trusses still carry their old marks.
  const CRNewMarkSources sources = NewMarkSources(*pDoc, *static_cast<CRTruss*>(picked[0]));
  vMoveLadderCounts(*pDoc, picked, sGetMarkText());
  CRPendingNames* pPending = pDoc->pGetPendingList();
  // A mark waiting to be written hands that on to the mark its trusses take.
  if (pPending)
    for (CObject* o : picked) CRRewriteList(*pPending).vRename(*static_cast<CRTruss*>(o), sGetMarkText());
  vMakeNewDefinition(*pDoc, picked, sGetMarkText(), nMain, nSub);
  // Files are deleted before the hand-over; the other way round, the deletion would run over the
  // copies just made.
  vDeleteTrussFiles(*pDoc, picked);
  vHandOverNewMarkFiles(*pDoc, picked, sources);
  for (CObject* o : picked) {
    auto* t = static_cast<CRTruss*>(o);
    // Status and design data are read only now, when the files of the new mark are in place.
    t->iReadDesignStatus(pDoc);
    t->vReadKbi(pDoc, true, 0);
  }
  if (pPending) CRRewriteList(*pPending).vRewrite(*pDoc);
  if (pDoc->m_pSelection) pDoc->m_pSelection->vDeselectAll();
  pDoc->vRecalc(kRecalcLoads);
  pDoc->vRecalc(kRecalcAfterUndo);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
  if (CRKbpOrder* pOrder = pDoc->pGetKbpOrder()) pOrder->vRebuild(pDoc);
  // The mark in the field has just been used, so a fresh one is proposed for the same type.
  vOnComboSelect();
}

void CRCmdUnique::vOnTab(UINT, UINT, UINT) { vTabComboEditAndPlan(); }

// The first Escape clears the selection and asks for trusses again; a second one, with nothing
// selected, ends the command.
void CRCmdUnique::vOnEscape() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0) {
    pDoc->m_pSelection->vDeselectAll();
    if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
    vRunStep(EStep::kStart);
    return;
  }
  vEnd();
}

void CRCmdUnique::vTerminate() {
  vEndFieldPick(eGetStep<EStep>() == EStep::kPick);
  vStopBand();
}

// A running new-mark command goes on.
void vAddNewMarkCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdUnique>(table, ID_CMD_NEW_MARK); }
