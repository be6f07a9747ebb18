#include "platform/collections.h"

IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CWordArray, CObject, 0)
IMPLEMENT_SERIAL(CDWordArray, CObject, 0)
IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)

namespace {
CObject* ReadElement(CArchive& ar, const CRuntimeClass* pClass, bool bOwned) {
  return bOwned ? ar.ReadOwnedObject(pClass) : ar.ReadObject(pClass);
}
}  // namespace

void CObArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_v.size());
    for (CObject* p : m_v) ar.WriteObject(p);
  } else {
    const ULONGLONG n = ar.ReadCount();
    ar.CheckCount(n, 2);
    m_v.clear();
    m_v.reserve(static_cast<size_t>(n));
    for (ULONGLONG i = 0; i < n; ++i) m_v.push_back(ReadElement(ar, GetElementClass(), OwnsElements()));
  }
}

void CWordArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_v.size());
    for (WORD w : m_v) ar << w;
  } else {
    const ULONGLONG n = ar.ReadCount();
    ar.CheckCount(n, 2);
    m_v.assign(static_cast<size_t>(n), 0);
    for (WORD& w : m_v) ar >> w;
  }
}

void CDWordArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_v.size());
    for (DWORD w : m_v) ar << w;
  } else {
    const ULONGLONG n = ar.ReadCount();
    ar.CheckCount(n, 4);
    m_v.assign(static_cast<size_t>(n), 0);
    for (DWORD& w : m_v) ar >> w;
  }
}

void CStringArray::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_v.size());
    for (const CString& s : m_v) ar << s;
  } else {
    const ULONGLONG n = ar.ReadCount();
    ar.CheckCount(n, 1);
    m_v.assign(static_cast<size_t>(n), CString());
    for (CString& s : m_v) ar >> s;
  }
}

void CMapIntToString::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(m_map.size());
    for (const auto& [key, value] : m_map) ar << static_cast<int>(key) << value;
  } else {
    m_map.clear();
    const ULONGLONG n = ar.ReadCount();
    ar.CheckCount(n, 5);
    for (ULONGLONG i = 0; i < n; ++i) {
      int key = 0;
      CString value;
      ar >> key >> value;
      m_map[key] = value;
    }
  }
}

// ---------------------------------------------------------------- CObList

namespace {
[[noreturn]] void BadPosition() { throw CInvalidArgException("CObList: invalid position"); }
}  // namespace

CObject*& CObList::GetHead() {
  if (!m_pHead) throw CInvalidArgException("CObList::GetHead of an empty list");
  return m_pHead->data;
}
CObject* CObList::GetHead() const {
  if (!m_pHead) throw CInvalidArgException("CObList::GetHead of an empty list");
  return m_pHead->data;
}
CObject*& CObList::GetTail() {
  if (!m_pTail) throw CInvalidArgException("CObList::GetTail of an empty list");
  return m_pTail->data;
}
CObject* CObList::GetTail() const {
  if (!m_pTail) throw CInvalidArgException("CObList::GetTail of an empty list");
  return m_pTail->data;
}

CObject* CObList::RemoveHead() {
  CObject* p = GetHead();
  RemoveAt(m_pHead);
  return p;
}
CObject* CObList::RemoveTail() {
  CObject* p = GetTail();
  RemoveAt(m_pTail);
  return p;
}

POSITION CObList::AddHead(CObject* newElement) {
  CNode* n = NewNode(m_pHead, nullptr, newElement);
  if (m_pHead)
    m_pHead->pPrev = n;
  else
    m_pTail = n;
  m_pHead = n;
  ++m_nCount;
  return n;
}

POSITION CObList::AddTail(CObject* newElement) {
  CNode* n = NewNode(nullptr, m_pTail, newElement);
  if (m_pTail)
    m_pTail->pNext = n;
  else
    m_pHead = n;
  m_pTail = n;
  ++m_nCount;
  return n;
}

void CObList::AddTail(const CObList& other) {
  int n = other.m_nCount;  // appending a list to itself copies each element once
  for (CNode* node = other.m_pHead; node && n-- > 0; node = node->pNext) AddTail(node->data);
}

void CObList::RemoveAll() {
  m_pHead = m_pTail = nullptr;
  m_nCount = 0;
  FreeBlocks();
}

namespace {
constexpr int kFirstBlockNodes = 2;
constexpr int kLargestBlockNodes = 256;
}  // namespace

CNode* CObList::NewNode(CNode* pNext, CNode* pPrev, CObject* data) {
  if (!m_pFree) {
    const int nNodes = m_nBlockSize < kFirstBlockNodes ? kFirstBlockNodes : m_nBlockSize;
    m_nBlockSize = nNodes * 2 > kLargestBlockNodes ? kLargestBlockNodes : nNodes * 2;
    auto* pBlock = new CNode[static_cast<size_t>(nNodes) + 1];
    pBlock[0].pNext = m_pBlocks;
    m_pBlocks = pBlock;
    for (int i = nNodes; i >= 1; --i) {
      pBlock[i].pNext = m_pFree;
      m_pFree = &pBlock[i];
    }
  }
  CNode* pNode = m_pFree;
  m_pFree = pNode->pNext;
  *pNode = CNode{pNext, pPrev, data};
  return pNode;
}

void CObList::FreeNode(CNode* pNode) {
  if (m_nCount == 0) {
    FreeBlocks();
    return;
  }
  *pNode = CNode{m_pFree, nullptr, nullptr};
  m_pFree = pNode;
}

void CObList::FreeBlocks() {
  for (CNode* pBlock = m_pBlocks; pBlock;) {
    CNode* pNext = pBlock->pNext;
    delete[] pBlock;
    pBlock = pNext;
  }
  m_pBlocks = m_pFree = nullptr;
  m_nBlockSize = 0;
}

CObject*& CObList::GetNext(POSITION& rPosition) {
  if (!rPosition) BadPosition();
  CNode* n = rPosition;
  rPosition = n->pNext;
  return n->data;
}

CObject*& CObList::GetPrev(POSITION& rPosition) {
  if (!rPosition) BadPosition();
  CNode* n = rPosition;
  rPosition = n->pPrev;
  return n->data;
}

CObject*& CObList::GetAt(POSITION position) {
  if (!position) BadPosition();
  return position->data;
}

CObject* CObList::GetAt(POSITION position) const {
  if (!position) BadPosition();
  return position->data;
}

void CObList::RemoveAt(POSITION position) {
  if (!position) BadPosition();
  if (position->pPrev)
    position->pPrev->pNext = position->pNext;
  else
    m_pHead = position->pNext;
  if (position->pNext)
    position->pNext->pPrev = position->pPrev;
  else
    m_pTail = position->pPrev;
  --m_nCount;
  FreeNode(position);
}

POSITION CObList::InsertBefore(POSITION position, CObject* newElement) {
  if (!position) return AddHead(newElement);
  CNode* n = NewNode(position, position->pPrev, newElement);
  if (position->pPrev)
    position->pPrev->pNext = n;
  else
    m_pHead = n;
  position->pPrev = n;
  ++m_nCount;
  return n;
}

POSITION CObList::InsertAfter(POSITION position, CObject* newElement) {
  if (!position) return AddTail(newElement);
  CNode* n = NewNode(position->pNext, position, newElement);
  if (position->pNext)
    position->pNext->pPrev = n;
  else
    m_pTail = n;
  position->pNext = n;
  ++m_nCount;
  return n;
}

POSITION CObList::Find(const CObject* searchValue, POSITION startAfter) const {
  for (CNode* n = startAfter ? startAfter->pNext : m_pHead; n; n = n->pNext) {
    if (n->data == searchValue) return n;
  }
  return nullptr;
}

POSITION CObList::FindIndex(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_nCount) return nullptr;
  CNode* n = m_pHead;
  while (nIndex-- > 0) n = n->pNext;
  return n;
}

void CObList::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar.WriteCount(static_cast<ULONGLONG>(m_nCount));
    ar.ReserveObjects(static_cast<size_t>(m_nCount));
    for (CNode* n = m_pHead; n; n = n->pNext) ar.WriteObject(n->data);
  } else {
    RemoveAll();
    const ULONGLONG count = ar.ReadCount();
    ar.CheckCount(count, 2);
    for (ULONGLONG i = 0; i < count; ++i) AddTail(ReadElement(ar, GetElementClass(), OwnsElements()));
  }
}
