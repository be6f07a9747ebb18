#include "commands/cmd_import_paste.h"

#include <algorithm>
#include <utility>

#include "commands/clipboard.h"
#include "commands/command_host.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "marks/design_files.h"
#include "marks/link_marks.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "roof/roof_plane.h"
#include "truss/truss.h"
#include "walls/wall.h"

IMPLEMENT_DYNAMIC(CRCmdImportPaste, CRCmdPaste)

namespace {

// The import kind whose objects go to the project's alternative collection.
constexpr int kImportToBackground = 0;

// The command's title: its menu text up to a tab, a blank and the file's
// title (its name up to the first point).
CString sTitleFor(const CString& sMenuText, const CString& sFile) {
  CString sTitle = sMenuText;
  if (const int nTab = sTitle.Find('\t'); nTab >= 0) sTitle = sTitle.Left(nTab);
  CString sName = sFile;
  const int nSlash = std::max(sName.ReverseFind('\\'), sName.ReverseFind('/'));
  if (nSlash >= 0) sName = sName.Mid(nSlash + 1);
  if (const int nDot = sName.Find('.'); nDot >= 0) sName = sName.Left(nDot);
  return sTitle + " " + sName;
}

// A wall joined at both ends keeps its joins; one free at an end is joined
// to what it meets once it is in.
bool bJoinsAfterInsert(CRObject* pObj) {
  const short nCode = nGetClassCode(pObj);
  if (nCode == kClassPlaneLimitLine) return true;
  if (nCode != kClassWall) return false;
  const auto* pWall = static_cast<const CRWall*>(pObj);
  return !pWall->pGetLink(0) || !pWall->pGetLink(1);
}

}  // namespace

CRCmdImportPaste::CRCmdImportPaste(UINT nID, const CString& sFile, bool bQuick, int nImportKind,
                                   std::function<void()> fnNext)
    : CRCmdPaste(nID, true, CRNoCopies{}),
      m_bQuick(bQuick ? 1 : 0),
      m_nImportKind(nImportKind),
      m_fnNext(std::move(fnNext)) {
  vShowTitle(nID);
  GetCommandHost().vSetTitle(sTitleFor(GetCommandHost().sGetTitle(), sFile));
  if (m_bQuick) GetCommandHost().vShowFunctionButton(true);
  CRClipboard& buffer = GetPasteBuffer();
  CVogDoc* pDoc = pGetCommandDoc();
  m_sFromPath = buffer.m_sFromPath;
  if (!pDoc || buffer.IsEmpty()) {
    vEnd();
    return;
  }
  // Trusses read from elsewhere take new marks of this project, their
  // design files copied under them.
  if (buffer.m_sFromPath != pDoc->GetPathName() || bIsSingleBasicTruss(buffer)) {
    m_nFilesResult = buffer.nCopyDesignFilesNewMarks(pDoc);
    if (m_nFilesResult == 0) {
      vEnd();
      return;
    }
    buffer.m_sFromPath = pDoc->GetPathName();
  }
  vCopyObjectSet(buffer, m_aPasted, true);
  for (int i = 0; i < m_aPasted.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(m_aPasted.GetAt(i));
    if (bJoinsAfterInsert(pObj)) m_aJoin.Add(pObj);
    // A roof plane's copy knows its surfaces at once.
    if (nGetClassCode(pObj) == kClassRoofPlane) pObj->vUpdate();
  }
  if (!bHangOnCursor(buffer)) return;
  vRunStep(m_bQuick ? EStep::kMirror : EStep::kAsk);
}

CRCmdImportPaste::~CRCmdImportPaste() {
  if (m_bQuick) GetCommandHost().vShowFunctionButton(false);
}

void CRCmdImportPaste::vDo() {
  const auto eStep = eGetStep<EStep>();
  if (!m_bQuick || (eStep != EStep::kMirror && eStep != EStep::kInsert)) {
    CRCmdPaste::vDo();
    return;
  }
  if (eStep == EStep::kMirror) {
    // Quick mode: only the insertion point, the ghost as read.
    vHidePasteCombo();
    vAskPoint(IDS_IMPORT_PROMPT_POINT);
    if (!m_bGhostShown) vDrawGhost();
    m_bGhostShown = 1;
    m_nMirror = 0;
    vGoTo(EStep::kInsert);
    return;
  }
  m_pntInsert = LastEvent().pnt;
  vSetActiveInsertPnt(m_pntInsert);
  if (m_bGhostShown) vDrawGhost();
  m_bGhostShown = 0;
  vMoveCopies(m_pntInsert.x - m_pntGhost.x, m_pntInsert.y - m_pntGhost.y);
  for (int i = 0; i < m_aPasted.GetSize(); ++i) static_cast<CRObject*>(m_aPasted.GetAt(i))->vEndMove();
  vInsertObjects();
  vEnd();
}

void CRCmdImportPaste::vInsertObjects() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CObArray trusses;
  vAddPasted(*pDoc, m_nImportKind == kImportToBackground, trusses);
  if (m_nImportKind == kImportToBackground) vShowItemOn(SHOW_BACKGROUND);
  // A free truss end takes a truss of the project that fits it.
  for (CObject* o : trusses)
    for (int nEnd : {0, 1}) static_cast<CRTruss*>(o)->vAutoLinkEnd(nEnd);
  vJoinCopies();
  // Trusses whose design files did not come along offer to drop stale ones.
  if (trusses.GetSize() > 0) {
    if (m_nFilesResult != 1) vDeleteTrussFiles(*pDoc, trusses);
    vReadPlacedTrusses(*pDoc, trusses);
  }
  m_aPasted.RemoveAll();
  pDoc->vSetChanged();
  pDoc->vRecalc(kRecalcAll);
  vRefreshDocViews(pDoc);
  pDoc->vUpdateExtents();
  if (auto* pExchange = pDocService<CRDocExchangeServices>()) pExchange->vRebuildKbpOrder(*pDoc);
  vGoTo(EStep::kInserted);
}

void CRCmdImportPaste::vOnEscape() {
  // The file's objects are dropped; the next file is taken.
  if (m_bGhostShown) vDrawGhost();
  m_bGhostShown = 0;
  vEnd();
}

void CRCmdImportPaste::vOnFunction() {
  if (!m_bQuick) return;
  m_bQuick = 0;
  GetCommandHost().vShowFunctionButton(false);
  if (m_bGhostShown) vDrawGhost();
  m_bGhostShown = 0;
  vRunStep(EStep::kAsk);
}

void CRCmdImportPaste::vOnBackspace(UINT, UINT, UINT) { GetCommandHost().vPostCommand(ID_EDIT_UNDO); }

void CRCmdImportPaste::vTerminate() {
  CRCmdPaste::vTerminate();
  vTellNext();
}

void CRCmdImportPaste::vTellNext() {
  // Once only, and after the command has let go of everything.
  std::function<void()> fnNext = std::move(m_fnNext);
  m_fnNext = nullptr;
  if (fnNext) fnNext();
}

void vStartImportPaste(CVogDoc& doc, CObArray& objects, const CString& sFile, int nImportKind,
                       std::function<void()> fnNext) {
  CRClipboard& buffer = GetPasteBuffer();
  buffer.vClear();
  buffer.vStampTime();
  buffer.Append(objects);
  objects.RemoveAll();
  buffer.m_pntBase = CGPoint();
  // Read from a file for this project: no design files to bring along.
  buffer.m_sFromPath = doc.GetPathName();
  buffer.m_nFromCode = doc.m_nDesignCode;
  GetCommandHost().vStartCommand(ID_EDIT_PASTE, false, [&]() {
    return new CRCmdImportPaste(ID_EDIT_PASTE, sFile, true, nImportKind, std::move(fnNext));
  });
}
