// The framework's containers. Arrays of object pointers never own their
// elements; every indexed access checks its index and raises
// CInvalidArgException outside 0..count-1.
#pragma once

#include <algorithm>
#include <map>
#include <vector>

#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/object.h"
#include "platform/tstring.h"

using INT_INDEX = int;

template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray {
 public:
  CArray() = default;
  virtual ~CArray() = default;
  CArray(const CArray&) = default;
  CArray& operator=(const CArray&) = default;

  int GetSize() const { return static_cast<int>(m_v.size()); }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return m_v.empty(); }
  int GetUpperBound() const { return GetSize() - 1; }
  void SetSize(int nNewSize, int /*nGrowBy*/ = -1) {
    if (nNewSize < 0) throw CInvalidArgException("CArray::SetSize: negative size");
    m_v.resize(static_cast<size_t>(nNewSize));
  }

  const TYPE& GetAt(int nIndex) const { return m_v[Check(nIndex)]; }
  TYPE& GetAt(int nIndex) { return m_v[Check(nIndex)]; }
  TYPE& ElementAt(int nIndex) { return m_v[Check(nIndex)]; }
  const TYPE& ElementAt(int nIndex) const { return m_v[Check(nIndex)]; }
  void SetAt(int nIndex, ARG_TYPE newElement) { m_v[Check(nIndex)] = newElement; }
  const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
  // Sets the element, growing the array when the index is past the end.
  void SetAtGrow(int nIndex, ARG_TYPE newElement) {
    if (nIndex < 0) throw CInvalidArgException("CArray::SetAtGrow: negative index");
    if (nIndex >= GetSize()) m_v.resize(static_cast<size_t>(nIndex) + 1);
    m_v[static_cast<size_t>(nIndex)] = newElement;
  }

  int Add(ARG_TYPE newElement) {
    m_v.push_back(newElement);
    return GetSize() - 1;
  }
  int Append(const CArray& src) {
    const int first = GetSize();
    m_v.insert(m_v.end(), src.m_v.begin(), src.m_v.end());
    return first;
  }
  void Copy(const CArray& src) { m_v = src.m_v; }
  void InsertAt(int nIndex, ARG_TYPE newElement, int nCount = 1) {
    if (nIndex < 0) throw CInvalidArgException("CArray::InsertAt: negative index");
    if (nIndex > GetSize()) m_v.resize(static_cast<size_t>(nIndex));
    m_v.insert(m_v.begin() + nIndex, static_cast<size_t>(nCount), newElement);
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
      throw CInvalidArgException("CArray::RemoveAt: range outside the array");
    m_v.erase(m_v.begin() + nIndex, m_v.begin() + nIndex + nCount);
  }
  void RemoveAll() { m_v.clear(); }
  void FreeExtra() { m_v.shrink_to_fit(); }

  TYPE* GetData() { return m_v.data(); }
  const TYPE* GetData() const { return m_v.data(); }
  auto begin() { return m_v.begin(); }
  auto end() { return m_v.end(); }
  auto begin() const { return m_v.begin(); }
  auto end() const { return m_v.end(); }
  std::vector<TYPE>& Vector() { return m_v; }
  const std::vector<TYPE>& Vector() const { return m_v; }

 protected:
  size_t Check(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize())
      throw CInvalidArgException(CString::Formatted("index %d outside 0..%d", nIndex, GetSize() - 1));
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE> m_v;
};

// An array for members that nearly every object has and nearly none fills
// (the points marked on an object, the references bound to it): one pointer
// while empty, the elements in a vector of their own once there are any.
// Indexed access checks its index as CArray does.
template <class TYPE>
class CSparseArray {
 public:
  CSparseArray() = default;
  CSparseArray(const CSparseArray& other) : m_p(other.IsEmpty() ? nullptr : new std::vector<TYPE>(*other.m_p)) {}
  CSparseArray& operator=(const CSparseArray& other) {
    if (this != &other) {
      if (other.IsEmpty())
        RemoveAll();
      else if (m_p)
        *m_p = *other.m_p;
      else
        m_p = new std::vector<TYPE>(*other.m_p);
    }
    return *this;
  }
  ~CSparseArray() { delete m_p; }

  int GetSize() const { return m_p ? static_cast<int>(m_p->size()) : 0; }
  int GetCount() const { return GetSize(); }
  bool IsEmpty() const { return !m_p || m_p->empty(); }

  // The index is checked before the vector is touched: an empty array has none.
  const TYPE& GetAt(int nIndex) const {
    const size_t i = Check(nIndex);
    return (*m_p)[i];
  }
  TYPE& GetAt(int nIndex) {
    const size_t i = Check(nIndex);
    return (*m_p)[i];
  }
  TYPE& ElementAt(int nIndex) { return GetAt(nIndex); }
  const TYPE& ElementAt(int nIndex) const { return GetAt(nIndex); }
  void SetAt(int nIndex, const TYPE& newElement) { GetAt(nIndex) = newElement; }
  const TYPE& operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }

  int Add(const TYPE& newElement) {
    if (!m_p) m_p = new std::vector<TYPE>;
    m_p->push_back(newElement);
    return GetSize() - 1;
  }
  void RemoveAt(int nIndex, int nCount = 1) {
    if (nIndex < 0 || nCount < 0 || nIndex + nCount > GetSize())
      throw CInvalidArgException("CSparseArray::RemoveAt: range outside the array");
    if (nCount == 0) return;
    m_p->erase(m_p->begin() + nIndex, m_p->begin() + nIndex + nCount);
    if (m_p->empty()) RemoveAll();
  }
  // Empties the array and gives its memory back.
  void RemoveAll() {
    delete m_p;
    m_p = nullptr;
  }
  // Index of the first element equal to value, -1 when none.
  int Find(const TYPE& value) const {
    if (!m_p) return -1;
    const auto it = std::find(m_p->begin(), m_p->end(), value);
    return it == m_p->end() ? -1 : static_cast<int>(it - m_p->begin());
  }

  TYPE* begin() { return m_p ? m_p->data() : nullptr; }
  TYPE* end() { return m_p ? m_p->data() + m_p->size() : nullptr; }
  const TYPE* begin() const { return m_p ? m_p->data() : nullptr; }
  const TYPE* end() const { return m_p ? m_p->data() + m_p->size() : nullptr; }

 private:
  size_t Check(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetSize())
      throw CInvalidArgException(CString::Formatted("index %d outside 0..%d", nIndex, GetSize() - 1));
    return static_cast<size_t>(nIndex);
  }

  std::vector<TYPE>* m_p = nullptr;
};

// Array of object pointers that never owns them. Stored as a count and one
// object reference per element.
class CObArray : public CObject, public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)

 public:
  CObArray() = default;
  CObArray(const CObArray&) = default;
  CObArray& operator=(const CObArray&) = default;
  void Serialize(CArchive& ar) override;
  // Index of the element, -1 when absent.
  int Find(const CObject* p) const {
    const auto it = std::find(m_v.begin(), m_v.end(), p);
    return it == m_v.end() ? -1 : static_cast<int>(it - m_v.begin());
  }

 protected:
  // What reading may put in the array: elements of this class only (null: any
  // object, refused before it is created), and whether the array deletes its
  // elements (then every element must be one no other container owns).
  virtual const CRuntimeClass* GetElementClass() const { return nullptr; }
  virtual bool OwnsElements() const { return false; }
};

class CPtrArray : public CObject, public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
};

class CWordArray : public CObject, public CArray<WORD, WORD> {
  DECLARE_SERIAL(CWordArray)

 public:
  void Serialize(CArchive& ar) override;
};

class CDWordArray : public CObject, public CArray<DWORD, DWORD> {
  DECLARE_SERIAL(CDWordArray)

 public:
  void Serialize(CArchive& ar) override;
};

// Typed view of an object or pointer array: the same storage, typed access.
template <class BASE_CLASS, class TYPE>
class CTypedPtrArray : public BASE_CLASS {
 public:
  TYPE GetAt(int nIndex) const { return static_cast<TYPE>(BASE_CLASS::GetAt(nIndex)); }
  TYPE& ElementAt(int nIndex) { return reinterpret_cast<TYPE&>(BASE_CLASS::ElementAt(nIndex)); }
  void SetAt(int nIndex, TYPE ptr) { BASE_CLASS::SetAt(nIndex, ptr); }
  void SetAtGrow(int nIndex, TYPE ptr) { BASE_CLASS::SetAtGrow(nIndex, ptr); }
  int Add(TYPE ptr) { return BASE_CLASS::Add(ptr); }
  void InsertAt(int nIndex, TYPE ptr, int nCount = 1) { BASE_CLASS::InsertAt(nIndex, ptr, nCount); }
  TYPE operator[](int nIndex) const { return GetAt(nIndex); }
  TYPE& operator[](int nIndex) { return ElementAt(nIndex); }
};

class CStringArray : public CObject, public CArray<CString> {
  DECLARE_SERIAL(CStringArray)

 public:
  CStringArray() = default;
  CStringArray(const CStringArray&) = default;
  CStringArray& operator=(const CStringArray&) = default;
  // Stored as a count and one text per element.
  void Serialize(CArchive& ar) override;
};

// Doubly linked list of object pointers (never owning), walked by POSITION.
struct CNode;
using POSITION = CNode*;
struct CNode {
  CNode* pNext = nullptr;
  CNode* pPrev = nullptr;
  CObject* data = nullptr;
};

class CObList : public CObject {
  DECLARE_SERIAL(CObList)

 public:
  CObList() = default;
  CObList(const CObList&) = delete;
  CObList& operator=(const CObList&) = delete;
  ~CObList() override { RemoveAll(); }

  int GetCount() const { return m_nCount; }
  int GetSize() const { return m_nCount; }
  bool IsEmpty() const { return m_nCount == 0; }

  CObject*& GetHead();
  CObject* GetHead() const;
  CObject*& GetTail();
  CObject* GetTail() const;
  CObject* RemoveHead();
  CObject* RemoveTail();
  POSITION AddHead(CObject* newElement);
  POSITION AddTail(CObject* newElement);
  void AddTail(const CObList& other);
  void RemoveAll();

  POSITION GetHeadPosition() const { return m_pHead; }
  POSITION GetTailPosition() const { return m_pTail; }
  CObject*& GetNext(POSITION& rPosition);
  CObject*& GetPrev(POSITION& rPosition);
  CObject*& GetAt(POSITION position);
  CObject* GetAt(POSITION position) const;
  void SetAt(POSITION pos, CObject* newElement) { GetAt(pos) = newElement; }
  void RemoveAt(POSITION position);
  POSITION InsertBefore(POSITION position, CObject* newElement);
  POSITION InsertAfter(POSITION position, CObject* newElement);
  POSITION Find(const CObject* searchValue, POSITION startAfter = nullptr) const;
  POSITION FindIndex(int nIndex) const;

  // Stored as a count and one object reference per element.
  void Serialize(CArchive& ar) override;

 protected:
  // As for CObArray: the class of the elements reading may add, and whether
  // the list deletes them.
  virtual const CRuntimeClass* GetElementClass() const { return nullptr; }
  virtual bool OwnsElements() const { return false; }

 private:
  // Nodes come from blocks the list keeps (a project holds lists of many
  // thousand objects: one allocation per node would cost a heap header each).
  // The first node of a block links the blocks; removed nodes are kept for
  // the next insert; the blocks go when the list is empty again.
  CNode* NewNode(CNode* pNext, CNode* pPrev, CObject* data);
  void FreeNode(CNode* pNode);
  void FreeBlocks();

  CNode* m_pHead = nullptr;
  CNode* m_pTail = nullptr;
  int m_nCount = 0;
  int m_nBlockSize = 0;  // nodes of the next block
  CNode* m_pBlocks = nullptr;
  CNode* m_pFree = nullptr;
};

// Ordered map; iteration runs in key order. GetStartPosition/GetNextAssoc
// walk it the framework's way.
template <class KEY, class ARG_KEY, class VALUE, class ARG_VALUE>
class CMap {
 public:
  using Pos = typename std::map<KEY, VALUE>::const_iterator;
  struct Position {
    Pos it;
    Pos end;
    bool valid = false;
    explicit operator bool() const { return valid && it != end; }
  };

  int GetCount() const { return static_cast<int>(m_map.size()); }
  int GetSize() const { return GetCount(); }
  bool IsEmpty() const { return m_map.empty(); }
  bool Lookup(ARG_KEY key, VALUE& rValue) const {
    const auto it = m_map.find(key);
    if (it == m_map.end()) return false;
    rValue = it->second;
    return true;
  }
  const VALUE* PLookup(ARG_KEY key) const {
    const auto it = m_map.find(key);
    return it == m_map.end() ? nullptr : &it->second;
  }
  VALUE& operator[](ARG_KEY key) { return m_map[key]; }
  void SetAt(ARG_KEY key, ARG_VALUE newValue) { m_map[key] = newValue; }
  bool RemoveKey(ARG_KEY key) { return m_map.erase(key) > 0; }
  void RemoveAll() { m_map.clear(); }

  Position GetStartPosition() const { return Position{m_map.begin(), m_map.end(), !m_map.empty()}; }
  void GetNextAssoc(Position& rNextPosition, KEY& rKey, VALUE& rValue) const {
    if (!rNextPosition) throw CInvalidArgException("CMap::GetNextAssoc past the end");
    rKey = rNextPosition.it->first;
    rValue = rNextPosition.it->second;
    ++rNextPosition.it;
  }

  auto begin() const { return m_map.begin(); }
  auto end() const { return m_map.end(); }
  auto begin() { return m_map.begin(); }
  auto end() { return m_map.end(); }

 protected:
  std::map<KEY, VALUE> m_map;
};

// Maps with text keys compare keys exactly, as the framework's do.
using CMapStringToPtr = CMap<CString, const CString&, void*, void*>;
using CMapStringToOb = CMap<CString, const CString&, CObject*, CObject*>;
using CMapStringToString = CMap<CString, const CString&, CString, const CString&>;
using CMapWordToPtr = CMap<WORD, WORD, void*, void*>;
using CMapPtrToPtr = CMap<void*, void*, void*, void*>;

// Map from 32-bit number to text, stored as a count and per entry an i32 key and a text.
class CMapIntToString : public CMap<int, int, CString, const CString&> {
 public:
  void Serialize(CArchive& ar);
};
