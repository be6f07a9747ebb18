#include "dialogs/prefs/prog_pref.h"

#include <QApplication>
#include <algorithm>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "dialogs/pref_notes.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "widgets/menus.h"
#include "widgets/widget_link.h"
#include "widgets/window_utils.h"

namespace {

// The page every program preference sheet was left on, for the next one.
short s_nProgPrefLastPage = 0;

bool bWallUses(CVogDoc& doc, const CRWallType* pType) {
  if (!pType) return false;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (CObject* o : *pWalls)
      if (auto* pWall = dynamic_cast<CRWall*>(o); pWall && pWall->pGetWallType() == pType) return true;
  return false;
}

void vRefreshSheetViews(CVogDoc& doc) {
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
}

}  // namespace

// ---------------------------------------------------------------- working copy

CRPrefWallTypeAr::~CRPrefWallTypeAr() {
  for (CRWallType* p : m_entries) delete p;
}

void CRPrefWallTypeAr::vAddCopy(CRWallType* pOrigin) {
  m_origins.push_back(pOrigin);
  m_entries.push_back(pOrigin->pClone());
}

void CRPrefWallTypeAr::vAddNew(CRWallType* pType) {
  m_origins.push_back(nullptr);
  m_entries.push_back(pType);
}

bool CRPrefWallTypeAr::bHasOrigin(const CRWallType* pType) const {
  return pType && std::find(m_origins.begin(), m_origins.end(), pType) != m_origins.end();
}

CRWallType* CRPrefWallTypeAr::pGetOrigin(int i) const {
  if (i < 0 || i >= GetSize()) throw CInvalidArgException(CString::Formatted("wall type %d of %d", i, GetSize()));
  return m_origins[static_cast<size_t>(i)];
}

bool CRPrefWallTypeAr::bCanRemove(int i, CVogDoc& doc) const { return !bWallUses(doc, pGetOrigin(i)); }

void CRPrefWallTypeAr::vRemoveAt(int i) {
  pGetOrigin(i);  // checks the index
  delete m_entries[static_cast<size_t>(i)];
  m_entries.erase(m_entries.begin() + i);
  m_origins.erase(m_origins.begin() + i);
}

void CRPrefWallTypeAr::vMove(int nSource, int nTarget) {
  pGetOrigin(nSource);
  CRWallType* pEntry = m_entries[static_cast<size_t>(nSource)];
  CRWallType* pOrigin = m_origins[static_cast<size_t>(nSource)];
  m_entries.erase(m_entries.begin() + nSource);
  m_origins.erase(m_origins.begin() + nSource);
  // A target past the end (a drop below the last row) lands at the end.
  const int nAt = std::clamp(nTarget, 0, GetSize());
  m_entries.insert(m_entries.begin() + nAt, pEntry);
  m_origins.insert(m_origins.begin() + nAt, pOrigin);
}

void CRPrefWallTypeAr::vApply(CVogDoc& doc) {
  CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
  if (!pTypes) return;
  std::vector<CRWallType*> result;
  for (size_t i = 0; i < m_entries.size(); ++i) {
    if (CRWallType* pOrigin = m_origins[i]) {
      // The origin takes the values, so that walls using it keep a valid type.
      *pOrigin = *m_entries[i];
      delete m_entries[i];
      result.push_back(pOrigin);
    } else {
      result.push_back(m_entries[i]);  // the project owns it from now on
    }
  }
  m_entries.clear();
  m_origins.clear();
  pTypes->RemoveAll();
  for (CRWallType* p : result) pTypes->Add(p);
}

// ---------------------------------------------------------------- sheet

CRPrefSheet::CRPrefSheet(const CString& sCaption, int nMode, CVogDoc& doc, QWidget* pParent)
    : CRPropPrefSheet(sCaption, pParent),
      m_nMode(nMode),
      m_pageType(doc, m_arWallTypes),
      m_pagePrn(doc),
      m_pagePdf(doc),
      m_pPageNotes(std::make_unique<CRPrefNotes>(doc, doc.sGetNotes2File(), doc.sGetNotesFile())),
      m_pageDraw(doc),
      m_pageWall(doc,
                 [this, &doc] {
                   std::vector<CRWallType*> types;
                   if (!bEditsWallTypes()) return DocWallTypes(doc);
                   for (int i = 0; i < m_arWallTypes.GetSize(); ++i) types.push_back(m_arWallTypes.pGetAt(i));
                   return types;
                 }),
      m_pageRoof(doc),
      m_pageMisc(doc),
      m_pageMacro(doc),
      m_pageBracing(doc),
      m_pageBattens(doc),
      m_pDoc(&doc) {
  vSetLastPageVariable(&s_nProgPrefLastPage);
  vSetRememberOnCancel(true);
  // A wall type deleted or a set loaded on the wall-type page: the wall page's list follows.
  m_pageType.m_refillWallPage = [this](int nIndex) { m_pageWall.vRefillWallTypes(nIndex); };
  // The working copy holds copies: the project's current type is found by origin.
  m_pageWall.m_indexOfType = [this](const CRWallType* pType) {
    if (!pType || !bEditsWallTypes()) return -1;
    for (int i = 0; i < m_arWallTypes.GetSize(); ++i)
      if (m_arWallTypes.pGetOrigin(i) == pType) return i;
    return -1;
  };
}

CRPrefSheet::~CRPrefSheet() = default;

void CRPrefSheet::vSetInitialWallType(CRWallType* pType) {
  m_pageType.vSetInitialType(pType);
  if (pType) m_bWallTypesOnly = 1;
}

short& CRPrefSheet::RememberedPage() { return s_nProgPrefLastPage; }

bool CRPrefSheet::bEditsWallTypes() const { return m_nMode != kModePrintPreview && !m_bNoPrintPages; }

int CRPrefSheet::nDoModal(short nStartKey) {
  if (!m_pDoc) return IDCANCEL;
  CVogDoc& doc = *m_pDoc;
  // The pages in the sheet's order; the pages without a start key of their
  // own are numbered from 101.
  int nPage = 100;
  // The program settings belong to the openers that load and store them;
  // a sheet without printing pages shows the project's preferences only.
  if (!m_bNoPrintPages) nAddPage(&m_pageProg, nPage + 1);
  ++nPage;
  // Second, where the wall-type opener starts; only a sheet that edits the
  // wall types has a list for it.
  if (bEditsWallTypes()) nAddPage(&m_pageType, nPage + 1);
  ++nPage;
  // The output pages of the program, by mode; each but the printing page has its start key.
  if (!m_bWallTypesOnly && !m_bNoPrintPages && m_nMode != kModeWallPage) nAddPage(&m_pagePrn, ++nPage);
  if (!m_bWallTypesOnly && !m_bNoPrintPages && (m_nMode == kModeProgram || m_nMode == kModePrintWizard)) {
    nAddPage(&m_pagePdf, kKeyPdf);
    m_pagePrn.m_pPdfPage = &m_pagePdf;
    if (m_nMode == kModePrintWizard) {
      nAddPage(&m_pageWizMisc, kKeyPrintWizard);
      m_pagePostProc.m_pProject = m_pDoc;
      nAddPage(&m_pagePostProc, kKeyPostProc);
    }
  }
  if (m_pPageNotes) nAddPage(m_pPageNotes.get(), ++nPage);
  nAddPage(&m_pageDraw, ++nPage);
  nAddPage(&m_pageWall, ++nPage);
  nAddPage(&m_pageRoof, ++nPage);
  nAddPage(&m_pageMisc, ++nPage);
  nAddPage(&m_pageMacro, ++nPage);
  nAddPage(&m_pageBracing, ++nPage);
  nAddPage(&m_pageBattens, ++nPage);
  m_pPageMetalwork = std::make_unique<CRPrefMetalwork>(doc);
  nAddPage(m_pPageMetalwork.get(), ++nPage);

  if (nStartKey >= 0) {
    vSetStartPageById(nStartKey);
  } else {
    if (m_nMode == kModePrintPreview && s_nProgPrefLastPage >= 3) s_nProgPrefLastPage = 0;
    if (m_bGuide) s_nProgPrefLastPage = 0;
  }
  if (s_nProgPrefLastPage >= GetPageCount()) s_nProgPrefLastPage = 0;

  const bool bWallTypes = bEditsWallTypes();
  if (bWallTypes) {
    if (CRWallTypeAr* pTypes = doc.pGetWallTypeAr())
      for (int i = 0; i < pTypes->GetSize(); ++i) m_arWallTypes.vAddCopy(pTypes->pGetAt(i));
    m_pSavedWallType = dynamic_cast<CRWallType*>(doc.m_pWallType);
  }
  const int nResult = DoModal();
  m_pPageMetalwork.reset();
  if (!m_bWallTypesOnly && bWallTypes && nResult == IDCANCEL) {
    doc.m_pWallType = m_pSavedWallType;
  } else if (nResult == IDOK) {
    doc.vSetChanged();
    vRefreshSheetViews(doc);
  }
  return nResult;
}

void CRPrefSheet::vOnSheetOK() {
  if (!m_pDoc) return;
  CVogDoc& doc = *m_pDoc;
  doc.vAddUndo(ID_PROGRAM_PREFS);
  if (!bEditsWallTypes()) return;
  if (CRWallTypeAr* pTypes = doc.pGetWallTypeAr())
    for (int i = pTypes->GetSize() - 1; i >= 0; --i) {
      CRWallType* pType = pTypes->pGetAt(i);
      if (m_arWallTypes.bHasOrigin(pType)) continue;
      // Deleted on the wall-type page; one a wall still uses stays, at the end.
      if (bWallUses(doc, pType)) {
        m_arWallTypes.vAddCopy(pType);
        continue;
      }
      pTypes->RemoveAt(i);
      if (doc.m_pNewWallType == pType) doc.m_pNewWallType = nullptr;
      delete pType;
    }
  m_arWallTypes.vApply(doc);
  CRWallTypeAr* pTypes = doc.pGetWallTypeAr();
  bool bKept = false;
  if (pTypes)
    for (int i = 0; i < pTypes->GetSize(); ++i) bKept = bKept || pTypes->GetAt(i) == m_pSavedWallType;
  if (!bKept) doc.m_pWallType = pTypes && pTypes->GetSize() > 0 ? pTypes->GetAt(0) : nullptr;
  vSendToAllViews(true, kMsgCommand, ID_WALL_TYPES_CHANGED, 0);
}

// ---------------------------------------------------------------- openers

int nRunProgramPrefs(CVogDoc& doc, UINT nCommand, CRWallType* pWallType) {
  CRPrefSheet sheet(sGetMenuText(ID_PROGRAM_PREFS, 0), CRPrefSheet::kModeProgram, doc, QApplication::activeWindow());
  if (nCommand == ID_PROGRAM_PREFS_BATTENS) {
    // The project's preferences alone, without the printing pages.
    sheet.m_bNoPrintPages = 1;
    const int nResult = sheet.nDoModal(-1);
    if (nResult != IDOK) return nResult;
    doc.vSetChanged();
    doc.vRecalc(kRecalcLoads);
    vRefreshSheetViews(doc);
    return nResult;
  }
  // 32856 and 32789: the program settings go through the page.
  if (nCommand == ID_PROGRAM_PREFS_WALL_TYPES) {
    sheet.vSetInitialWallType(pWallType);
    CRPrefSheet::RememberedPage() = 1;
  }
  sheet.m_pageProg.vLoadValues(&doc);
  const int nResult = sheet.nDoModal(-1);
  if (nResult != IDOK) return nResult;
  sheet.m_pageProg.vApplyValues(&doc);
  doc.vRecalc(kRecalcAll);
  return nResult;
}

void vAddProgramPrefCommands(CRCommandTable& table) {
  for (UINT nId : std::initializer_list<UINT>{ID_PROGRAM_PREFS, ID_PROGRAM_PREFS_WALL_TYPES, ID_PROGRAM_PREFS_BATTENS})
    table.vAdd(
        nId,
        [nId](const CRInputEvent&) {
          if (CVogDoc* pDoc = pGetCommandDoc()) nRunProgramPrefs(*pDoc, nId);
        },
        &bHasCommandDoc);
}

int nRunProgramPrefInGuide(CVogDoc& doc, const CString& sTitle) {
  CRPrefSheet sheet(sTitle, CRPrefSheet::kModeProgram, doc, QApplication::activeWindow());
  sheet.m_bGuide = true;
  sheet.m_pageProg.vLoadValues(&doc);
  const int nResult = sheet.nDoModal(-1);
  // Next and Finish both applied the pages: the program settings go with them.
  if (nResult == IDOK &&
      (sheet.m_nExitCode == CRPropPrefSheet::kExitOk || sheet.m_nExitCode == CRPropPrefSheet::kExitExtraOk))
    sheet.m_pageProg.vApplyValues(&doc);
  return sheet.m_nExitCode;
}

void CRWallTypePrefs::vEditWallTypes(CVogDoc& doc, const CString& sSelected) {
  CRWallType* pType = nullptr;
  if (CRWallTypeAr* pTypes = doc.pGetWallTypeAr())
    for (int i = 0; i < pTypes->GetSize() && !pType; ++i)
      if (pTypes->pGetAt(i)->sGetName() == sSelected) pType = pTypes->pGetAt(i);
  nRunProgramPrefs(doc, ID_PROGRAM_PREFS_WALL_TYPES, pType);
}
