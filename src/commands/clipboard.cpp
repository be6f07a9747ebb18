#include "commands/clipboard.h"

#include <ctime>
#include <vector>

#include "annotation/mline.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/object.h"

CRClipboard::~CRClipboard() { vClear(); }

void CRClipboard::vClear() {
  for (int i = 0; i < GetSize(); ++i) delete static_cast<CRObject*>(GetAt(i));
  RemoveAll();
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
  m_sFromPath = pFrom ? pFrom->GetPathName() : CString();
  m_nFromCode = pFrom ? pFrom->m_nDesignCode : 0;
}

CRClipboard& GetPasteBuffer() {
  static CRClipboard s_buffer;
  return s_buffer;
}

void vCopyObjectSet(const CObArray& objects, CObArray& out) {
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
  }
  // Stage 2: the lists pair up index by index.
  for (int i = 0; i < copied.GetSize(); ++i) {
    oldList.Add(copied.GetAt(i));
    newList.Add(copies[static_cast<size_t>(i)]);
  }
  // Stage 3: references between copied objects move over to the copies.
  for (CRObject* pCopy : copies)
    if (pCopy) pCopy->vReplaceRefs(&oldList, &newList);
  // Dimension lines that lost measure points are dropped.
  CRMLineAr lines;
  for (CRObject* pCopy : copies)
    if (pCopy && nGetClassCode(pCopy) == kClassMLine) lines.Add(pCopy);
  const std::vector<CObject*> before(lines.begin(), lines.end());
  lines.vPurgeMLines();
  for (CObject* pLine : before)
    if (nFindPtr(lines, pLine) < 0)
      for (CRObject*& pCopy : copies)
        if (pCopy == pLine) pCopy = nullptr;
  for (CRObject* pCopy : copies)
    if (pCopy) out.Add(pCopy);
}

bool bHasTruss(const CObArray& objects) {
  for (int i = 0; i < objects.GetSize(); ++i) {
    auto* pObj = static_cast<CRObject*>(objects.GetAt(i));
    if (pObj && nGetClassCode(pObj) == kClassTruss) return true;
  }
  return false;
}
