#include "commands/cmd_copy.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "commands/clipboard.h"
#include "commands/command_host.h"
#include "commands/edit_selection.h"
#include "commands/ghost.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "commands/xor_draw.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "marks/design_files.h"
#include "marks/link_marks.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/draw_utils.h"
#include "model/object_queries.h"
#include "platform/findfile.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "util/fileutil.h"
#include "util/format.h"

IMPLEMENT_DYNAMIC(CRCmdCopy, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdCut, CRCmdCopy)
IMPLEMENT_DYNAMIC(CRCmdPaste, CRCommand)

bool bIsSingleBasicTruss(const CObArray& objects) {
  return objects.GetSize() == 1 && objects.GetAt(0) &&
         objects.GetAt(0)->GetRuntimeClass() == RUNTIME_CLASS(CRBasicTruss);
}

void vHidePasteCombo() {
  if (CRToolEntry* pBar = pGetToolEntry()) pBar->vHideCombo();
}

CGPoint pntPasteCursor() {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView) return CGPoint();
  return pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, pLink->ptCursor(pView)));
}

namespace {

void vAfterChange(CVogDoc* pDoc) {
  pDoc->vRecalc(kRecalcAll);
  pDoc->vSetChanged();
  vRefreshDocViews(pDoc);
  pDoc->vUpdateExtents();
}

}  // namespace

// CRCmdCopy

CRCmdCopy::CRCmdCopy(UINT nID, CRSelAr* pSel) : m_pSel(pSel) {
  m_nID = nID;
  m_bBand = 0;
  vShowTitle(nID);
  vSetUndoAllowed(false);
  // A single basic truss is copied at once: no base point is asked.
  if (m_pSel && bIsSingleBasicTruss(*m_pSel)) {
    m_pntBase = GetPasteBuffer().m_pntBase;
    vGoTo(EStep::kCopy);
  } else {
    vGoTo(EStep::kAsk);
  }
  vDo();
}

CRCmdCopy::~CRCmdCopy() = default;

void CRCmdCopy::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      GetCommandHost().vSetPaneText(1, CString());
      vAskPoint(IDS_COPY_PROMPT_BASE);
      vGoTo(EStep::kBase);
      return;
    case EStep::kBase:
      m_pntBase = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntBase);
      [[fallthrough]];
    case EStep::kCopy:
      vCopyObjects();
      vSetUndoAllowed(true);
      if (m_pSel && m_pSel->GetSize() > 0) m_pSel->vDeselectAll();
      vEnd();
      return;
  }
}

void CRCmdCopy::vCopyObjects() {
  if (!m_pSel) return;
  CObArray objects;
  vCollectObjects(*m_pSel, objects);
  GetPasteBuffer().vFill(objects, pGetCommandDoc(), m_pntBase);
}

void CRCmdCopy::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  vDrawTaken(m_pSel, pDC, pCtx);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdCopy::vTerminate() {
  vLetGoTaken(m_pSel);
  vSetUndoAllowed(true);
}

bool CRCmdCopy::bMayPick(CRObject* pObj) { return !m_pSel || nFindPtr(*m_pSel, pObj) < 0; }

// CRCmdCut

CRCmdCut::CRCmdCut(UINT nID, CRSelAr* pSel) : CRCmdCopy(nID, pSel) {}

void CRCmdCut::vCopyObjects() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pSel || m_pSel->IsEmpty()) return;
  vAddUndo();
  CRCmdCopy::vCopyObjects();
  CObArray objects;
  vCollectObjects(*m_pSel, objects);
  m_pSel->vRemoveAll();
  pDoc->vDeleteObjects(objects);
  vAfterChange(pDoc);
}

// CRCmdPaste

CRCmdPaste::CRCmdPaste(UINT nID, bool bKeepLayers, bool bRecordUndo) {
  m_nID = nID;
  m_bBand = 0;
  m_bKeepLayers = bKeepLayers ? 1 : 0;
  m_bUndoRecorded = bRecordUndo ? 1 : 0;
  vShowTitle(nID);
  CRClipboard& buffer = GetPasteBuffer();
  CVogDoc* pDoc = pGetCommandDoc();
  m_sFromPath = buffer.m_sFromPath;
  m_sFromFolder = buffer.sGetFromDesignFolder();
  const bool bOtherProject = pDoc && buffer.m_sFromPath != pDoc->GetPathName();
  if (!pDoc || buffer.IsEmpty()) {
    vEnd();
    return;
  }
  // Trusses are designed by the rules of their project's design code: they
  // cannot go into a project of another code.
  if (bOtherProject && pDoc->m_nDesignCode != buffer.m_nFromCode && bHasTruss(buffer)) {
    nMessageBox(IDS_PASTE_OTHER_DESIGN_CODE, MB_OK | MB_ICONINFORMATION);
    vEnd();
    return;
  }
  // Trusses from another project, and a basic truss alone, bring their
  // design files along under marks of this project.
  CObArray skipped;
  const bool bSingle = bIsSingleBasicTruss(buffer);
  if (bOtherProject || bSingle) {
    int nAnswer = IDNO;
    if (bOtherProject && bHasTruss(buffer)) {
      nAnswer = nMessageBox(IDS_PASTE_KEEP_MARKS, MB_YESNOCANCEL | MB_ICONQUESTION);
      if (nAnswer == IDCANCEL) {
        vEnd();
        return;
      }
    }
    if (buffer.nCopyDesignFiles(pDoc, m_aCopiedMarks, skipped, nAnswer == IDYES) == 0) {
      vEnd();
      return;
    }
    m_bFilesHandled = 1;
    // Later pastes of the same buffer count as pastes within this project.
    if (skipped.IsEmpty()) buffer.vSetFrom(pDoc);
  }
  CObArray objects;
  for (CObject* p : buffer)
    if (skipped.Find(p) < 0) objects.Add(p);
  vCopyObjectSet(objects, m_aPasted);
  // Trusses signed in another project go to the design program once
  // inserted, so that it signs them again here.
  auto* pProject = pDocService<CRDocProjectServices>();
  if (bOtherProject && pProject && pProject->bSignInActive())
    for (CObject* p : m_aPasted)
      if (nGetClassCode(p) == kClassTruss) m_aNewTrusses.Add(p);
  if (m_aPasted.IsEmpty()) {
    nMessageBox(IDS_PASTE_NOTHING, MB_OK | MB_ICONINFORMATION);
    vEnd();
    return;
  }
  for (int i = 0; i < m_aPasted.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(m_aPasted.GetAt(i));
    const short nCode = nGetClassCode(pObj);
    if (nCode == kClassWall || nCode == kClassPlaneLimitLine) m_aJoin.Add(pObj);
  }
  if (!bHangOnCursor(buffer)) return;
  vRunStep(EStep::kAsk);
}

bool CRCmdPaste::bHangOnCursor(const CRClipboard& buffer) {
  // A basic truss is inserted without placing.
  if (bIsSingleBasicTruss(buffer)) {
    vInsertObjects();
    vEnd();
    return false;
  }
  m_pntGhost = pntPasteCursor();
  for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vBeginMove();
  vMoveCopies(m_pntGhost.x - buffer.m_pntBase.x, m_pntGhost.y - buffer.m_pntBase.y);
  return true;
}

CRCmdPaste::CRCmdPaste(UINT nID, bool bRecordUndo, CRNoCopies) {
  m_nID = nID;
  m_bBand = 0;
  m_bKeepLayers = 1;
  m_bUndoRecorded = bRecordUndo ? 1 : 0;
}

CRCmdPaste::~CRCmdPaste() { vDeleteCopies(m_aPasted); }

void CRCmdPaste::vMoveCopies(double dx, double dy) {
  for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vMove(dx, dy);
}

void CRCmdPaste::vRotateCopies(const CGPoint& centre, double dAngle) {
  for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vRotate(centre, dAngle);
}

void CRCmdPaste::vDrawGhost(CDC* pDC, CRDrawContext* pCtx) { ::vDrawGhost(m_aPasted, CGPoint(), pDC, pCtx); }

void CRCmdPaste::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskInput<CRInpCombo>(IDS_PASTE_PROMPT_MIRROR, std::vector<UINT>{IDS_PASTE_AS_COPIED, IDS_PASTE_MIRRORED}, 0, 120,
                            200);
      m_nMirror = 0;
      if (!m_bGhostShown) vDrawGhost();
      m_bGhostShown = 1;
      vGoTo(EStep::kMirror);
      return;
    case EStep::kMirror:
      // Enter or a click finishes the choice; the combo's index is the one applied.
      if (LastEvent().eKind == EInputKind::kValue) vSetMirror(static_cast<int>(LastEvent().dValue));
      vHidePasteCombo();
      vAskPoint(IDS_COPY_PROMPT_BASE);
      vGoTo(EStep::kInsert);
      return;
    case EStep::kInsert: {
      m_pntInsert = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntInsert);
      vDrawGhost();
      vMoveCopies(m_pntInsert.x - m_pntGhost.x, m_pntInsert.y - m_pntGhost.y);
      for (int i = 0; i < m_aPasted.GetSize(); ++i) {
        auto* pObj = static_cast<CRObject*>(m_aPasted.GetAt(i));
        pObj->vEndMove();
        pObj->vBeginRotate();
      }
      vRotateCopies(m_pntInsert, dGetDirection(m_pntInsert, m_pntGhost));
      vDrawGhost();
      vAskInput<CRInpAngle>(IDS_PASTE_PROMPT_ANGLE, kKindLength, 0, m_pntInsert);
      vGoTo(EStep::kAngle);
      return;
    }
    case EStep::kAngle: {
      const CRInputEvent& ev = LastEvent();
      const double a = ev.eKind == EInputKind::kValue ? ev.dValue : 0;
      // The copies end up turned by exactly the angle given, whatever the ghost showed last.
      vDrawGhost();
      m_bGhostShown = 0;
      vRotateCopies(m_pntInsert, a - dGetDirection(m_pntInsert, m_pntGhost));
      for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vEndRotate();
      vInsertObjects();
      vEnd();
      return;
    }
    case EStep::kInserted:
      return;
  }
}

void CRCmdPaste::vInsertObjects() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CObArray trusses;
  vAddPasted(*pDoc, false, trusses);
  vJoinCopies();
  if (!trusses.IsEmpty()) {
    // Trusses whose project file did not come along from their project offer
    // to drop design files of their mark that only they would use.
    if (m_bFilesHandled) {
      CObArray stale;
      for (CObject* o : trusses) {
        const CString& sMark = static_cast<CRTruss*>(o)->m_sMark;
        bool bCopied = false;
        for (int i = 0; i < m_aCopiedMarks.GetSize() && !bCopied; ++i) bCopied = m_aCopiedMarks[i] == sMark;
        if (!bCopied) stale.Add(o);
      }
      if (!stale.IsEmpty()) vDeleteTrussFiles(*pDoc, stale);
    }
    vReadPlacedTrusses(*pDoc, trusses);
  }
  // The project owns the copies now.
  m_aPasted.RemoveAll();
  vAfterChange(pDoc);
  if (!m_aNewTrusses.IsEmpty()) vHandOverNewTrusses(*pDoc);
  vGoTo(EStep::kInserted);
}

void CRCmdPaste::vAddPasted(CVogDoc& doc, bool bBackground, CObArray& trusses) {
  if (m_bUndoRecorded) vAddUndo();
  for (int i = 0; i < m_aPasted.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(m_aPasted.GetAt(i));
    if (bBackground)
      pObj->vAddAlt(&doc);
    else
      pObj->vAdd(&doc);
    if (nGetClassCode(pObj) == kClassTruss) trusses.Add(pObj);
  }
}

void CRCmdPaste::vReadPlacedTrusses(CVogDoc& doc, const CObArray& trusses) {
  vRebuildTrussLinks(doc);
  for (CObject* o : trusses) {
    auto* pTruss = static_cast<CRTruss*>(o);
    pTruss->vReadKbi(&doc, true, 0);
    pTruss->iReadDesignStatus(&doc);
  }
}

void CRCmdPaste::vHandOverNewTrusses(CVogDoc& doc) {
  vCopySignFiles(doc);
  if (doc.m_pSelection) doc.m_pSelection->vDeselectAll();
  auto* pSel = new CRSelAr;
  for (CObject* p : m_aNewTrusses) pSel->Add(p);
  vSetDocSelection(&doc, pSel);
  GetCommandHost().vSendCommand(ID_SEND_PASTED_MARKS);
  vRemoveSignFiles(doc);
  m_aNewTrusses.RemoveAll();
}

namespace {

// The source project's signature section can hold this many characters.
constexpr int kSignSectionSize = 4096;

}  // namespace

void CRCmdPaste::vCopySignFiles(CVogDoc& doc) const {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return;
  const CString sGeneral = pExchange->sGetGeneralKbiPath(doc);
  const CString sTarget = sFolderOfPath(sGeneral);
  const CString sSource = m_sFromFolder;
  if (sGeneral.IsEmpty() || sSource.IsEmpty()) return;
  std::vector<char> section(kSignSectionSize, 0);
  nGetIniSection("SIGN", section.data(), kSignSectionSize, sSource + "GENERAL.KBI");
  bWriteIniSection("SIGN.TMP", section.data(), sGeneral);
  CGFindFile find;
  find.vSetFilesOnly(true);
  if (!find.bOpen(sSource + "us???")) return;
  CString sName;
  while (find.bFindNext(sName)) bCopyFileAsk(sSource + sName, sTarget + sName + ".TMP", FALSE);
}

void CRCmdPaste::vRemoveSignFiles(CVogDoc& doc) const {
  auto* pExchange = pDocService<CRDocExchangeServices>();
  if (!pExchange) return;
  const CString sGeneral = pExchange->sGetGeneralKbiPath(doc);
  const CString sTarget = sFolderOfPath(sGeneral);
  if (sGeneral.IsEmpty()) return;
  CGFindFile find;
  find.vSetFilesOnly(true);
  std::vector<CString> names;
  if (find.bOpen(sTarget + "us???.tmp")) {
    CString sName;
    while (find.bFindNext(sName)) names.push_back(sName);
  }
  for (const CString& sName : names) {
    std::error_code ec;
    std::filesystem::remove(std::filesystem::path(sNativePath(sTarget + sName).str()), ec);
  }
  bWriteIniString("SIGN.TMP", nullptr, nullptr, sGeneral);
}

void CRCmdPaste::vJoinCopies() { vJoinAll(m_aJoin); }

void CRCmdPaste::vOnMouseMove(UINT nFlags, CPoint point) {
  CRPlanLink* pLink = pPlanLink();
  CVogView* pView = pActivePlanView();
  if (!pLink || !pView || m_aPasted.IsEmpty()) return;
  const short nStep = m_nStep;
  if (nStep < static_cast<short>(EStep::kAngle)) CRCommand::vOnMouseMove(nFlags, point);
  if (nStep < static_cast<short>(EStep::kMirror) || nStep > static_cast<short>(EStep::kAngle)) return;
  const CGPoint pntNew = pLink->pntToWorld(pView, pLink->ptLogicalOf(pView, point));
  vDrawGhost();
  if (nStep == static_cast<short>(EStep::kAngle)) {
    const double dNew = dGetDirection(m_pntInsert, pntNew);
    vRotateCopies(m_pntInsert, dNew - dGetDirection(m_pntInsert, m_pntGhost));
    GetCommandHost().vSetPaneText(3, CString::Formatted("%6s\xC2\xB0", sFormatFixed(dNew, 1)));
  } else {
    vMoveCopies(pntNew.x - m_pntGhost.x, pntNew.y - m_pntGhost.y);
  }
  m_pntGhost = pntNew;
  vDrawGhost();
}

void CRCmdPaste::vSetMirror(int nIndex) {
  if (nIndex < 0 || nIndex == m_nMirror) return;
  if (m_bGhostShown) vDrawGhost();
  for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vMirror(m_pntGhost, 90);
  m_nMirror = nIndex;
  if (m_bGhostShown) vDrawGhost();
}

void CRCmdPaste::vOnComboSelect() {
  const CRCommandBar* pBar = GetCommandHost().pGetCommandBar();
  vSetMirror(pBar ? pBar->nGetComboSel() : -1);
}

void CRCmdPaste::vOnEscape() {
  const auto eStep = eGetStep<EStep>();
  if (eStep == EStep::kMirror || m_aPasted.IsEmpty()) {
    vEnd();
    return;
  }
  if (eStep == EStep::kInsert || eStep == EStep::kAngle) {
    if (m_bGhostShown) vDrawGhost();
    m_bGhostShown = 0;
    if (eStep == EStep::kAngle) {
      vRotateCopies(m_pntInsert, -dGetDirection(m_pntInsert, m_pntGhost));
      for (int i = 0; i < m_aPasted.GetSize(); ++i) {
        auto* pObj = static_cast<CRObject*>(m_aPasted.GetAt(i));
        pObj->vEndRotate();
        pObj->vBeginMove();
      }
      vMoveCopies(m_pntGhost.x - m_pntInsert.x, m_pntGhost.y - m_pntInsert.y);
    }
    m_pntInsert = m_pntGhost;
  }
  vRunStep(EStep::kAsk);
}

void CRCmdPaste::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (m_bGhostShown && pActivePlanView()) vDrawGhost(pDC, pCtx);
  CRCommand::vDraw(pDC, pCtx);
}

void CRCmdPaste::vTerminate() {
  m_aJoin.RemoveAll();
  m_aNewTrusses.RemoveAll();
  if (m_bGhostShown) vDrawGhost();
  m_bGhostShown = 0;
  vDeleteCopies(m_aPasted);
  if (eGetStep<EStep>() == EStep::kMirror) vHidePasteCombo();
}

CRCmdPaste* pNewPaste(UINT nID) { return new CRCmdPaste(nID, false, true); }
