// CArchive: the binary stream every stored object reads and writes itself through.
//
// Layouts (all little-endian, doubles as IEEE 754):
//  - count: u16; a count of 0xFFFF or more is u16 0xFFFF followed by u32.
//  - text: length as one byte below 255; else 0xFF and u16 below 0xFFFE; else
//    0xFF, u16 0xFFFF and u32. Then the characters in code page 1252. A text
//    that cannot be written in code page 1252 is written as 0xFF, u16 0xFFFE,
//    the length in UTF-16 units by the same rule, then UTF-16LE units.
//  - object reference: one running index for class records and objects from 1
//    (0 is null). A known object is its index (u16 below 0x7FFF, else u16 0x7FFF
//    and u32); a new object is its class record followed by its data. A known
//    class is u16 0x8000|index (or 0x7FFF and u32 0x80000000|index); a new class
//    is u16 0xFFFF, u16 schema, u16 name length and the ASCII name.
//
// Reading checks everything it is given: an unknown class, a wrong schema, a
// class of the wrong kind, an index never assigned, or data that ends early
// raises CArchiveException. Counts are checked against the bytes that remain
// before anything is allocated.
#pragma once

#include <bit>
#include <concepts>
#include <cstring>
#include <exception>
#include <vector>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/object.h"
#include "platform/tstring.h"

class CDocument;

class CArchive {
 public:
  enum Mode : UINT { store = 0, load = 1, bNoFlushOnDelete = 2 };

  CArchive(CFile* pFile, UINT nMode, int nBufSize = 4096);
  // A storing archive that was neither closed nor aborted is flushed here,
  // unless an exception is unwinding the stack.
  ~CArchive() noexcept(false);
  CArchive(const CArchive&) = delete;
  CArchive& operator=(const CArchive&) = delete;

  bool IsLoading() const { return m_bLoading; }
  bool IsStoring() const { return !m_bLoading; }
  CFile* GetFile() const { return m_pFile; }

  // The document being read or written; every Serialize takes the file version from it.
  CDocument* m_pDocument = nullptr;
  // The file version the fields being read or written are gated on
  // (the document's m_nVerToLoad). Raises CArchiveException without a document.
  int nGetVersion() const;

  void Flush();
  void Close();
  void Abort();

  // Raw bytes. Read answers how many bytes it could read; ReadExact raises
  // CArchiveException::endOfFile when fewer remain.
  UINT Read(void* lpBuf, UINT nMax);
  void ReadExact(void* lpBuf, size_t nCount);
  void Write(const void* lpBuf, size_t nCount);

  // Bytes left to read (loading only).
  ULONGLONG GetRemaining() const;
  // Raises CArchiveException when nCount elements of at least nMinElementBytes
  // each cannot be in the rest of the data.
  void CheckCount(ULONGLONG nCount, ULONGLONG nMinElementBytes) const;

  void WriteCount(ULONGLONG dwCount);
  ULONGLONG ReadCount();

  // Objects.
  void WriteObject(const CObject* pOb);
  CObject* ReadObject(const CRuntimeClass* pClassRequested);
  // Reads an element for a container that owns (deletes) what it holds. As
  // ReadObject, and more: a reference to an object read earlier is refused when
  // another container owns that object already, or when the object is still
  // being read (the container itself, or an object that holds it). The object
  // counts as owned from then on.
  CObject* ReadOwnedObject(const CRuntimeClass* pClassRequested);
  // The objects this archive created that no owning container took (only
  // referenced, or left when reading failed), in the order they were read. A
  // reader that owns everything it read deletes them with what it took.
  std::vector<CObject*> UnownedObjects() const;
  void WriteClass(const CRuntimeClass* pClassRef);
  const CRuntimeClass* ReadClass(const CRuntimeClass* pClassRequested = nullptr, UINT* pSchema = nullptr,
                                 DWORD* pObTag = nullptr);
  // Gives an object an index without writing or reading it, so that later
  // references to it are written as (or read back to) that object.
  void MapObject(const CObject* pOb);
  // Storing: nCount more objects are about to be written (a container with
  // many elements says so once, so the object table is sized once).
  void ReserveObjects(size_t nCount);
  // The schema stored with the class of the object being read.
  UINT GetObjectSchema() const { return m_nObjectSchema; }
  void SetObjectSchema(UINT nSchema) { m_nObjectSchema = nSchema; }

  // Primitives. `long` and `bool` are deliberately absent: their width is not
  // the stored width, so callers name the width they mean.
  CArchive& operator<<(BYTE v) { return Put(v); }
  CArchive& operator<<(signed char v) { return Put(v); }
  CArchive& operator<<(WORD v) { return Put(v); }
  CArchive& operator<<(short v) { return Put(v); }
  CArchive& operator<<(int v) { return Put(v); }
  CArchive& operator<<(unsigned int v) { return Put(v); }
  CArchive& operator<<(long long v) { return Put(v); }
  CArchive& operator<<(unsigned long long v) { return Put(v); }
  CArchive& operator<<(float v) { return Put(v); }
  CArchive& operator<<(double v) { return Put(v); }
  CArchive& operator<<(const CString& s);
  CArchive& operator<<(long) = delete;
  CArchive& operator<<(unsigned long) = delete;
  CArchive& operator<<(bool) = delete;
  CArchive& operator<<(char) = delete;

  CArchive& operator>>(BYTE& v) { return Get(v); }
  CArchive& operator>>(signed char& v) { return Get(v); }
  CArchive& operator>>(WORD& v) { return Get(v); }
  CArchive& operator>>(short& v) { return Get(v); }
  CArchive& operator>>(int& v) { return Get(v); }
  CArchive& operator>>(unsigned int& v) { return Get(v); }
  CArchive& operator>>(long long& v) { return Get(v); }
  CArchive& operator>>(unsigned long long& v) { return Get(v); }
  CArchive& operator>>(float& v) { return Get(v); }
  CArchive& operator>>(double& v) { return Get(v); }
  CArchive& operator>>(CString& s);
  CArchive& operator>>(long&) = delete;
  CArchive& operator>>(unsigned long&) = delete;
  CArchive& operator>>(bool&) = delete;
  CArchive& operator>>(char&) = delete;

  // Raises CArchiveException with the archive's file name added.
  [[noreturn]] void Fail(int cause, const CString& detail) const;

 private:
  // Every stored object passes through these several times, so the common
  // case (room in the buffer, bytes already read ahead) is handled inline.
  template <class T>
  CArchive& Put(T v) {
    static_assert(std::endian::native == std::endian::little, "the stored layout is little-endian");
    if (static_cast<size_t>(m_pPutEnd - m_pPut) >= sizeof v) {
      std::memcpy(m_pPut, &v, sizeof v);
      m_pPut += sizeof v;
    } else {
      Write(&v, sizeof v);
    }
    return *this;
  }
  template <class T>
  CArchive& Get(T& v) {
    if (m_bLoading && m_nBufPos + sizeof v <= m_buf.size() && m_nConsumed + sizeof v <= m_nAvailable) {
      std::memcpy(&v, m_buf.data() + m_nBufPos, sizeof v);
      m_nBufPos += sizeof v;
      m_nConsumed += sizeof v;
    } else {
      ReadExact(&v, sizeof v);
    }
    return *this;
  }
  void FillBuffer(size_t nNeeded);
  ULONGLONG ReadTextLength(bool& bUnicode);
  void WriteTextLength(ULONGLONG n);
  // Storing and still open exactly when the put pointer is set.
  void AssertStoring() const {
    if (!m_pPut) FailNotStoring();
  }
  [[noreturn]] void FailNotStoring() const;
  void AssertLoading() const;

  struct LoadEntry {
    const CRuntimeClass* pClass = nullptr;  // set for a class record
    UINT nSchema = 0;
    CObject* pObject = nullptr;  // set for an object
    bool bReading = false;       // its Serialize is running
    bool bOwned = false;         // a container that deletes its elements holds it
  };
  CObject* ReadObjectEntry(const CRuntimeClass* pClassRequested, size_t& nEntry);

  CFile* m_pFile;
  bool m_bLoading;
  bool m_bClosed = false;
  int m_nUncaught;
  UINT m_nObjectSchema = 0xFFFFFFFFu;

  // Buffer: storing collects bytes to write in [m_buf.data(), m_pPut); loading
  // holds bytes read ahead.
  std::vector<BYTE> m_buf;
  BYTE* m_pPut = nullptr;     // storing and open: the next free byte of m_buf
  BYTE* m_pPutEnd = nullptr;  // storing and open: the end of m_buf
  size_t m_nBufPos = 0;       // loading: next unread byte in m_buf
  size_t m_nBufSize;
  ULONGLONG m_nAvailable = 0;  // loading: bytes of the file from the start position
  ULONGLONG m_nConsumed = 0;   // loading: bytes handed out so far

  // The index given to each object written: an open-addressing table keyed by
  // the object's address. Saving asks it once per object, so it is one probe
  // into one flat array rather than a node per object.
  class CStoreMap {
   public:
    CStoreMap() = default;
    CStoreMap(const CStoreMap&) = delete;
    CStoreMap& operator=(const CStoreMap&) = delete;
    ~CStoreMap();
    // The index kept for p; when there is none, p gets nIndex and 0 is answered.
    DWORD FindOrAdd(const void* p, DWORD nIndex);
    // The index kept for p; when there is none, 0 and the place where p's index
    // goes (valid until the next change of the map): *pnSlot = index.
    DWORD FindOrPlace(const void* p, DWORD*& pnSlot);
    // Makes room for nMore objects at once.
    void Reserve(size_t nMore);

   private:
    // A slot holds an object only when its generation is the table's: a table
    // taken over from an earlier archive, or spread again, needs no clearing.
    struct Slot {
      const void* pKey;
      DWORD nIndex;
      DWORD nGen;
    };
    bool bLive(const Slot& slot) const { return slot.nGen == m_nGen; }
    void Rehash(size_t nSlots);
    // A generation no table on this thread holds yet.
    static DWORD nNewGeneration();
    // A table a finished archive left on this thread: saving the same project
    // again reuses it instead of asking the system for fresh memory.
    static std::vector<Slot>& Spare();
    static void vKeepSpare(std::vector<Slot>& slots);
    std::vector<Slot> m_slots;
    size_t m_nUsed = 0;
    DWORD m_nGen = 0;
  };

  DWORD m_nMapCount = 1;
  CStoreMap m_storeMap;  // objects written
  // The class records written, with their indexes: a project has a few dozen
  // classes, mostly written in runs of the same class.
  std::vector<std::pair<const CRuntimeClass*, DWORD>> m_storeClasses;
  size_t m_nLastClass = 0;             // where the last class asked for was found
  std::vector<LoadEntry> m_loadArray;  // index -> entry read
};

// One call for a field of a stored form: written when storing, read when loading.
template <class T>
void vStoreOrLoad(CArchive& ar, T& v) {
  if (ar.IsStoring())
    ar << v;
  else
    ar >> v;
}

// A flag stored as 16 bits; any value but 0 reads as set.
inline void vStoreOrLoadFlag16(CArchive& ar, bool& b) {
  WORD w = b ? 1 : 0;
  vStoreOrLoad(ar, w);
  b = w != 0;
}

// References to objects of any CObject-derived class: `ar << pWall; ar >> pWall;`
// Reading asks for the pointer's class, so a stored object of another kind is refused.
template <class T>
requires std::derived_from<T, CObject> CArchive& operator<<(CArchive& ar, const T* pOb) {
  ar.WriteObject(pOb);
  return ar;
}

template <class T>
requires std::derived_from<T, CObject> CArchive& operator>>(CArchive& ar, T*& pOb) {
  pOb = static_cast<T*>(ar.ReadObject(RUNTIME_CLASS(T)));
  return ar;
}
