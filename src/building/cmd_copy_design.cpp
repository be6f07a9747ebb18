/*
 * Carries the design of one source truss over to the marks of other trusses, reusing the collect
 * command's picking with m_pRefTruss as the source. The constructor runs the first step itself,
 * and later events go to bPickTrussStep with bIsCopyTarget as the filter. Return turns the picked
 * trusses into a list of marks without the source's own, acts on it and posts the cancel command.
 * The first command copies files itself, while the two derived ones write exchange files and send
 * a request to the design program.
 */
#include "building/cmd_copy_design.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "loads/design_takeover.h"
#include "marks/link_marks.h"
#include "marks/mark_lookup.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/obarray.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "util/stringlist.h"
#include "widgets/menus.h"
#include "widgets/quantity_memory.h"

IMPLEMENT_DYNAMIC(CRCmdCopyKbp, CRCmdCollect)
IMPLEMENT_DYNAMIC(CRCmdCopyPlate, CRCmdCopyKbp)
IMPLEMENT_DYNAMIC(CRCmdCopyThing, CRCmdCopyPlate)

namespace {

// Truss drawing modes: normal, and the source of the copy.
constexpr short kCopyDesignModeNormal = 0;
constexpr short kModeSource = 6;

}  // namespace

// The base constructor clears m_pRefTruss, so the source is set only after it has run. vDo is
// called here while the object is still of this class, also for the derived commands; step 0 does
// not use the filter, so their own bIsCopyTarget counts from the first pick on.
CRCmdCopyKbp::CRCmdCopyKbp(UINT nID, CRTruss* pSource) : CRCmdCollect(nID) {
  m_nID = nID;
  m_pRefTruss = pSource;
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pSource) vSetCopyFiles(*pSource, *pDoc);
  m_nStep = 0;
  vDo();
}

// The whole mark of the source is shut out, not just the source truss: with a source marked T1
// another T1 is refused, while T2 is accepted.
bool CRCmdCopyKbp::bIsCopyTarget(const CRTruss* pTruss) const {
  return pTruss && pTruss != m_pRefTruss && (!m_pRefTruss || pTruss->m_sMark != m_pRefTruss->m_sMark);
}

void CRCmdCopyKbp::vDo() {
  if (m_nStep == 0) {
    vDrawTruss(m_pRefTruss, kModeSource);
    vAskInput<CRInpSel>(IDS_COLLECT_PROMPT_TARGETS);
    vGoTo(EStep::kTargets);
    return;
  }
  bPickTrussStep(*this, LastEvent(), m_pntDown, m_pRefTruss, [this](const CRTruss* t) { return bIsCopyTarget(t); });
}

// With something selected, Esc empties the selection and asks again for the same source. With
// nothing selected it leaves the command.
void CRCmdCopyKbp::vOnEscape() {
  vStopBand();
  CVogDoc* pDoc = pGetCommandDoc();
  if (pDoc && pDoc->m_pSelection && pDoc->m_pSelection->GetSize() > 0) {
    pDoc->m_pSelection->vDeselectAll();
    m_nStep = 0;
    vDo();
    return;
  }
  vDrawTruss(m_pRefTruss, kCopyDesignModeNormal);
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

// The files come from GetCopyFiles, which is shared state, so vSetCopyFiles must have named the
// source's files before this call.
void vCopyDesignWithCommand(CVogDoc& doc, UINT nCommandId, const CStringArray& marks) {
  vCopyDesignToMarks(doc, sGetMenuText(nCommandId, 0), GetCopyFiles(), marks, true);
}

void CRCmdCopyKbp::vOnReturn() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!m_pRefTruss || !pDoc) return;
  CObArray picked;
  if (pDoc->m_pSelection) {
    pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
    pDoc->m_pSelection->vDeselectAll();
  }
  CStringArray marks;
  vGetMarks(picked, marks);
  // The source must not be copied onto itself. The loop may stop at the first hit, as the list
  // holds a mark once.
  for (int i = 0; i < marks.GetSize(); ++i)
    if (marks[i] == m_pRefTruss->m_sMark) {
      marks.RemoveAt(i);
      break;
    }
  vDrawTruss(m_pRefTruss, kCopyDesignModeNormal);
  // The remembered files are set again just before they are used, as they are shared and may have
  // been replaced since the command started.
  vSetCopyFiles(*m_pRefTruss, *pDoc);
  vCopyDesignWithCommand(*pDoc, m_nID, marks);
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

bool CRCmdCopyPlate::bIsCopyTarget(const CRTruss* pTruss) const {
  return CRCmdCopyKbp::bIsCopyTarget(pTruss) && pTruss->bHasDesignStatus();
}

// With bTrussesOnly false the whole selection is handed to vGetMarks, not just its trusses. The
// selection is emptied after the copy is taken, so picked stays complete.
void CRCmdCopyPlate::vSendRequest(int nKbwCode, bool bTrussesOnly) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!m_pRefTruss || !pDoc) return;
  CObArray picked;
  if (pDoc->m_pSelection) {
    if (bTrussesOnly)
      pDoc->m_pSelection->vGetByCode(kClassTruss, &picked);
    else
      picked.Append(*pDoc->m_pSelection);
    pDoc->m_pSelection->vDeselectAll();
  }
  CStringArray names;
  vGetMarks(picked, names);
  // The start handler does not empty the selection, so the source may still be among the picked
  // objects; its mark is dropped here.
  for (int i = 0; i < names.GetSize(); ++i)
    if (names[i] == m_pRefTruss->m_sMark) {
      names.RemoveAt(i);
      break;
    }
  CObArray* pAll = pDoc->pGetTrussAr();
  // Each mark's exchange files are written, and the mark becomes its design
  // name. The mark is matched exactly: a target whose mark differs from the
  // source's only in letter case must not be sent as the source itself.
  const auto sDesignName = [&](const CString& sMark) {
    CRTruss* pFirst = nullptr;
    for (int i = 0; pAll && i < pAll->GetSize() && !pFirst; ++i)
      if (auto* pTruss = dynamic_cast<CRTruss*>(pAll->GetAt(i)); pTruss && pTruss->m_sMark == sMark) pFirst = pTruss;
    // A mark that no truss carries is passed on as it stands, and no files are written for it.
    if (!pFirst) return sMark;
    vWriteFiles(*pDoc, pFirst, true, 0, false);
    return pFirst->sGetDesignName();
  };
  for (int i = 0; i < names.GetSize(); ++i) names[i] = sDesignName(names[i]);
  const CString sSource = sDesignName(m_pRefTruss->m_sMark);
  vDrawTruss(m_pRefTruss, kCopyDesignModeNormal);
  // A source with design name A and targets B and C gives the text A|B|C, so the source must come
  // first. Without targets the source's files have been written, but no request goes out.
  if (!names.IsEmpty())
    if (CRQuantityLink* pKbw = TRService<CRQuantityLink>::Get())
      pKbw->bSendToKbw(nKbwCode, sSource + "|" + sJoinStrings(names, "|"));
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
  GetCommandHost().vPostCommand(ID_CMD_CANCEL);
}

void CRCmdCopyPlate::vOnReturn() { vSendRequest(kKbwCopyPlates, false); }

void CRCmdCopyThing::vOnReturn() { vSendRequest(m_nKbwCode, true); }

void vAddCopyDesignCommand(CRCommandTable& table) {
  table.vAdd(
      ID_COPY_DESIGN,
      [](const CRInputEvent& ev) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !pDoc->m_pSelection) return;
        CObArray selected;
        pDoc->m_pSelection->vGetByCode(kClassTruss, &selected);
        pDoc->m_pSelection->vDeselectAll();
        CStringArray marks;
        vGetMarks(selected, marks);
        // Exactly one mark is required, which also means that selected holds at least one truss
        // for the next line.
        if (marks.GetSize() != 1) return;
        auto* pSource = static_cast<CRTruss*>(selected[0]);
        GetCommandEngine().vStartCommand(ev.nID, true, [&ev, pSource]() { return new CRCmdCopyKbp(ev.nID, pSource); });
      },
      // Offered while the selection's trusses are all of one mark.
      [](UINT) {
        CVogDoc* pDoc = pGetCommandDoc();
        if (!pDoc || !pDoc->m_pSelection) return false;
        CObArray selected;
        pDoc->m_pSelection->vGetByCode(kClassTruss, &selected);
        CStringArray marks;
        vGetMarks(selected, marks);
        return marks.GetSize() == 1;
      },
      &bIsCurrentCommand);
  // The plate and item copies: the first truss of the selection is the source.
  for (UINT nID : {ID_COPY_PLATE, ID_COPY_THING})
    table.vAdd(
        nID,
        [](const CRInputEvent& ev) {
          CVogDoc* pDoc = pGetCommandDoc();
          if (!pDoc || !pDoc->m_pSelection) return;
          CObArray selected;
          pDoc->m_pSelection->vGetByCode(kClassTruss, &selected);
          if (selected.IsEmpty()) return;
          auto* pSource = static_cast<CRTruss*>(selected[0]);
          GetCommandEngine().vStartCommand(ev.nID, false, [&ev, pSource]() -> CRCommand* {
            if (ev.nID == ID_COPY_PLATE) return new CRCmdCopyPlate(ev.nID, pSource);
            return new CRCmdCopyThing(ev.nID, pSource, kKbwCopyItems);
          });
        },
        [](UINT) {
          CVogDoc* pDoc = pGetCommandDoc();
          return pDoc && pDoc->m_pSelection && pDoc->m_pSelection->nCountCode(kClassTruss) > 0;
        },
        &bIsCurrentCommand);
}
