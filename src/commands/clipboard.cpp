#include "commands/clipboard.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <vector>

#include "annotation/mline.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "marks/mark_lookup.h"
#include "model/class_codes.h"
#include "model/object.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/string_ids.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_roof_links.h"
#include "util/fileutil.h"
#include "util/format.h"
#include "util/pathutil.h"

namespace {

// Links of truss ends to roof-surface lines carry types from this on.
constexpr short kFirstRoofLineLink = 100;

// A truss copy's end links follow the objects copied with it (old list to
// new list, index by index); a link to an object left behind is dropped. The
// copy registered itself on the roof-surface lines of the original's links:
// those let go of it.
void vReplaceTrussLinks(CRTruss& copy, const CObArray& oldList, const CObArray& newList) {
  for (int n = 0; n < 2; ++n) {
    CRObject* pLink = copy.pGetLink(n);
    if (!pLink) continue;
    const short nType = copy.nGetLinkType(n);
    const int nUsed = copy.nGetLinkUsed(n);
    const bool bRoofLine = nType >= kFirstRoofLineLink;
    if (bRoofLine)
      if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pLink)) pLine->vRemoveTruss(&copy);
    const int nAt = nFindPtr(oldList, pLink);
    auto* pTo = nAt >= 0 && nAt < newList.GetSize() ? static_cast<CRObject*>(newList.GetAt(nAt)) : nullptr;
    if (!pTo) {
      copy.vSetLink(n, nullptr);
      continue;
    }
    copy.vSetLink(n, pTo);
    copy.vSetLinkType(n, nType);
    copy.vSetLinkUsed(n, nUsed);
    if (bRoofLine) vAddTrussToRoofLine(*pTo, copy);
  }
}

}  // namespace

CRClipboard::~CRClipboard() { vClear(); }

void CRClipboard::vClear() { vDeleteCopies(*this); }

void vDeleteCopies(CObArray& copies) {
  // Trusses copied with their roof let go of its lines first, so that no
  // object is told of another one already deleted, whatever the order.
  for (int i = 0; i < copies.GetSize(); ++i) {
    auto* pTruss = dynamic_cast<CRTruss*>(copies.GetAt(i));
    if (!pTruss) continue;
    for (int n = 0; n < 2; ++n) {
      CRObject* pLink = pTruss->pGetLink(n);
      if (!pLink) continue;
      if (pTruss->nGetLinkType(n) >= kFirstRoofLineLink)
        if (auto* pLine = dynamic_cast<CRRoofSurfaceLine*>(pLink)) pLine->vRemoveTruss(pTruss);
      pTruss->vSetLink(n, nullptr);
    }
  }
  for (int i = 0; i < copies.GetSize(); ++i) delete static_cast<CRObject*>(copies.GetAt(i));
  copies.RemoveAll();
}

void CRClipboard::vStampTime() {
  m_bTimeSet = 1;
  m_tTime = static_cast<int64_t>(std::time(nullptr));
}

bool CRClipboard::bGetTime(int64_t& tTime) const {
  tTime = m_tTime;
  return m_bTimeSet != 0;
}

void CRClipboard::vCollectByCode(short nCode, CObArray& out) const {
  for (int i = 0; i < GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(GetAt(i));
    if (pObj && nGetClassCode(pObj) == nCode) out.Add(pObj);
  }
}

void CRClipboard::vFill(const CObArray& objects, CVogDoc* pFrom, const CGPoint& pntBase) {
  vClear();
  vStampTime();
  vCopyObjectSet(objects, *this);
  m_pntBase = pntBase;
  m_nFromCode = pFrom ? pFrom->m_nDesignCode : 0;
  vSetFrom(pFrom);
}

void CRClipboard::vSetFrom(const CVogDoc* pFrom) {
  m_sFromPath = pFrom ? pFrom->GetPathName() : CString();
  m_sFromDesignFolder = pFrom ? pFrom->sGetProjectDir() : CString();
  m_sDesignFolderPath = m_sFromPath;
}

namespace {

// A mark is free in the project while no truss with it (the first one, case
// ignored) counts at least once.
bool bPasteMarkFree(const CRTrussAr& trusses, const CString& sMark) {
  for (CObject* p : trusses) {
    const auto* t = dynamic_cast<const CRTruss*>(p);
    if (t && t->m_sMark.CompareNoCase(sMark) == 0) return t->nGetQuantity(true, 0) < 1;
  }
  return true;
}

// A folder ending in its own kind of separator (stored paths use
// backslashes, native ones slashes).
CString sPasteFolderWithSeparator(const CString& sDir) {
  if (sDir.IsEmpty() || sDir.Right(1) == "\\" || sDir.Right(1) == "/") return sDir;
  return sDir + (sDir.Find('/') < 0 && sDir.Find('\\') >= 0 ? "\\" : "/");
}

// The folder of a project's design files: where it was unpacked or saved.
CString sPasteDesignFolder(const CVogDoc& doc) {
  const CString sDir = doc.sGetProjectDir();
  return sDir.IsEmpty() ? sFolderOfPath(doc.GetPathName()) : sPasteFolderWithSeparator(sDir);
}

bool bPasteFileExists(const CString& sPath) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::path(sNativePath(sPath).str()), ec);
}

}  // namespace

int CRClipboard::nCopyDesignFiles(CVogDoc* pDoc, CStringArray& copiedMarks, CObArray& skipped, bool bKeepFreeMarks) {
  if (!pDoc) return 0;
  int nResult = 2;
  CObArray left;
  vCollectByCode(kClassTruss, left);
  CStringArray marks;
  vGetMarks(left, marks);
  CString sSource;
  CString sTarget;
  const bool bFolders = !marks.IsEmpty();
  if (bFolders) {
    sSource = sGetFromDesignFolder();
    sTarget = sPasteDesignFolder(*pDoc);
    nResult = 1;
  }
  CRTrussAr taken;
  if (const CRTrussAr* pAll = pDoc->pGetAllTrusses()) taken.Append(*pAll);
  CRFormats* pFormats = pDoc->pGetFormats();
  while (!left.IsEmpty()) {
    const CString sOld = static_cast<CRTruss*>(left[0])->m_sMark;
    CObArray group;
    vGetTrussesByMark(left, sOld, group);
    vRemoveTrussesByMark(left, sOld);
    CString sNew = sOld;
    BOOL bAsk = TRUE;
    bool bNewMark = !bKeepFreeMarks;
    if (bKeepFreeMarks) {
      if (bPasteMarkFree(taken, sOld)) {
        if (bPasteFileExists(sSource + sOld + ".kbp") && bPasteFileExists(sTarget + sOld + ".kbp")) bAsk = FALSE;
      } else {
        const int nAnswer =
            nMessageBoxText(sLoadFormat(IDS_KBP_IMPORT_MARK_TAKEN, sOld), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (nAnswer == IDCANCEL) return 0;
        if (nAnswer == IDNO) {
          skipped.Append(group);
          continue;
        }
        bNewMark = true;
      }
    }
    auto* pFirst = static_cast<CRTruss*>(group[0]);
    if (bNewMark && pFormats) pFormats->sMakeMark(pFirst->nGetTypeIndex(pDoc), taken, sNew, pDoc);
    if (bFolders) {
      if (bCopyFileAsk(sSource + sOld + ".kbp", sTarget + sNew + ".kbp", bAsk)) copiedMarks.Add(sNew);
      bCopyFileAsk(sSource + sOld + ".kbi", sTarget + sNew + ".kbi", bAsk);
    }
    // The buffer's trusses take the mark as this project sees it: their design
    // status is read here, never in the project they were copied from, which
    // may be closed by now.
    for (CObject* p : group) {
      auto* t = static_cast<CRTruss*>(p);
      if (sNew.CompareNoCase(t->m_sMark) != 0) t->m_nChangeMark = 0;
      t->m_sMark = sNew;
      t->m_sDesignName = sNew;
      t->iReadDesignStatus(pDoc);
    }
    taken.Add(pFirst);
  }
  return nResult;
}

CString CRClipboard::sGetFromDesignFolder() const {
  if (!m_sFromDesignFolder.IsEmpty() && m_sDesignFolderPath == m_sFromPath)
    return sPasteFolderWithSeparator(m_sFromDesignFolder);
  return sFolderOfPath(m_sFromPath);
}

int CRClipboard::nCopyDesignFilesNewMarks(CVogDoc* pDoc) {
  CStringArray copied;
  CObArray skipped;
  return nCopyDesignFiles(pDoc, copied, skipped, false);
}

CString sFolderOfPath(const CString& sPath) {
  const int n = std::max(sPath.ReverseFind('\\'), sPath.ReverseFind('/'));
  return n < 0 ? CString() : sPath.Left(n + 1);
}

CRClipboard& GetPasteBuffer() {
  static CRClipboard s_buffer;
  return s_buffer;
}

void vCopyObjectSet(const CObArray& objects, CObArray& out, bool bKeepLayers) {
  // Stage 1: each object copies itself; it may copy parts along (their pairs
  // go to the old and new lists) or put what it belongs to in its own place.
  CObArray copied;
  copied.Append(objects);
  CObArray oldList;
  CObArray newList;
  std::vector<CRObject*> copies(static_cast<size_t>(copied.GetSize()), nullptr);
  for (int i = 0; i < copied.GetSize(); ++i) {
    const auto* pObj = static_cast<const CRObject*>(copied.GetAt(i));
    if (pObj) copies[static_cast<size_t>(i)] = pObj->pCopy(&copied, &oldList, &newList);
    if (bKeepLayers && pObj && copies[static_cast<size_t>(i)])
      copies[static_cast<size_t>(i)]->vSetLayer(pObj->nGetLayer());
  }
  // Stage 2: the lists pair up index by index.
  for (int i = 0; i < copied.GetSize(); ++i) {
    oldList.Add(copied.GetAt(i));
    newList.Add(copies[static_cast<size_t>(i)]);
  }
  // Stage 3: references between copied objects move over to the copies.
  for (CRObject* pCopy : copies) {
    if (!pCopy) continue;
    pCopy->vReplaceRefs(&oldList, &newList);
    if (auto* pTruss = dynamic_cast<CRTruss*>(pCopy)) vReplaceTrussLinks(*pTruss, oldList, newList);
  }
  // Dimension lines that lost measure points are dropped.
  CObArray made;
  for (CRObject* pCopy : copies)
    if (pCopy) made.Add(pCopy);
  vDropInvalidDimLines(made);
  out.Append(made);
}

bool bHasTruss(const CObArray& objects) {
  for (int i = 0; i < objects.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(objects.GetAt(i));
    if (pObj && nGetClassCode(pObj) == kClassTruss) return true;
  }
  return false;
}
