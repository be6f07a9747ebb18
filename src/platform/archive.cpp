#include "platform/archive.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "platform/document.h"

namespace {
constexpr WORD kNullTag = 0x0000;
constexpr WORD kNewClassTag = 0xFFFF;
constexpr WORD kClassTag = 0x8000;
constexpr WORD kBigObjectTag = 0x7FFF;
constexpr DWORD kBigClassTag = 0x80000000u;
constexpr DWORD kMaxMapCount = 0x3FFFFFFEu;
constexpr WORD kMaxClassNameLength = 64;
}  // namespace

CArchive::CArchive(CFile* pFile, UINT nMode, int nBufSize)
    : m_pFile(pFile),
      m_bLoading((nMode & load) != 0),
      m_nUncaught(std::uncaught_exceptions()),
      m_nBufSize(nBufSize < 128 ? 128 : static_cast<size_t>(nBufSize)) {
  if (m_bLoading) {
    const ULONGLONG len = m_pFile->GetLength();
    const ULONGLONG pos = m_pFile->GetPosition();
    m_nAvailable = len > pos ? len - pos : 0;
    m_loadArray.emplace_back();  // index 0: null
  } else {
    m_buf.resize(m_nBufSize);
    m_pPut = m_buf.data();
    m_pPutEnd = m_pPut + m_buf.size();
  }
}

CArchive::~CArchive() noexcept(false) {
  if (!m_bClosed && !m_bLoading && std::uncaught_exceptions() == m_nUncaught) Flush();
}

int CArchive::nGetVersion() const {
  if (!m_pDocument) Fail(CArchiveException::genericException, "no document gives the file version");
  return m_pDocument->m_nVerToLoad;
}

void CArchive::Fail(int cause, const CString& detail) const {
  throw CArchiveException(cause, detail, m_pFile ? m_pFile->GetFilePath() : CString());
}

void CArchive::FailNotStoring() const {
  if (m_bLoading) Fail(CArchiveException::readOnly, "write to an archive that is loading");
  if (m_bClosed) Fail(CArchiveException::genericException, "write to a closed archive");
}

void CArchive::AssertLoading() const {
  if (!m_bLoading) Fail(CArchiveException::writeOnly, "read from an archive that is storing");
}

void CArchive::Flush() {
  if (m_bLoading || !m_pPut || m_pPut == m_buf.data()) return;
  const auto n = static_cast<UINT>(m_pPut - m_buf.data());
  // The bytes count as written once the file has them: a failing file keeps them here.
  m_pFile->Write(m_buf.data(), n);
  m_pPut = m_buf.data();
}

void CArchive::Close() {
  if (m_bClosed) return;
  Flush();
  m_bClosed = true;
  m_pPut = m_pPutEnd = nullptr;
}

void CArchive::Abort() {
  m_bClosed = true;
  m_pPut = m_pPutEnd = nullptr;
}

void CArchive::Write(const void* lpBuf, size_t nCount) {
  AssertStoring();
  const auto* p = static_cast<const BYTE*>(lpBuf);
  if (static_cast<size_t>(m_pPutEnd - m_pPut) < nCount) Flush();
  if (nCount >= m_nBufSize) {
    m_pFile->Write(p, static_cast<UINT>(nCount));
    return;
  }
  if (nCount) std::memcpy(m_pPut, p, nCount);
  m_pPut += nCount;
}

void CArchive::FillBuffer(size_t nNeeded) {
  // Keep the unread tail, then read ahead at least nNeeded bytes when the file has them.
  if (m_nBufPos > 0) {
    m_buf.erase(m_buf.begin(), m_buf.begin() + static_cast<std::ptrdiff_t>(m_nBufPos));
    m_nBufPos = 0;
  }
  const size_t want = nNeeded > m_nBufSize ? nNeeded : m_nBufSize;
  const size_t have = m_buf.size();
  if (have >= want) return;
  m_buf.resize(want);
  const UINT got = m_pFile->Read(m_buf.data() + have, static_cast<UINT>(want - have));
  m_buf.resize(have + got);
}

UINT CArchive::Read(void* lpBuf, UINT nMax) {
  AssertLoading();
  auto* p = static_cast<BYTE*>(lpBuf);
  UINT done = 0;
  while (done < nMax) {
    if (m_nBufPos >= m_buf.size()) {
      FillBuffer(1);
      if (m_buf.empty()) break;
    }
    const size_t n = std::min<size_t>(nMax - done, m_buf.size() - m_nBufPos);
    std::memcpy(p + done, m_buf.data() + m_nBufPos, n);
    m_nBufPos += n;
    done += static_cast<UINT>(n);
  }
  m_nConsumed += done;
  return done;
}

void CArchive::ReadExact(void* lpBuf, size_t nCount) {
  AssertLoading();
  if (nCount > GetRemaining()) {
    Fail(CArchiveException::endOfFile, CString::Formatted("%zu bytes wanted, %llu left", nCount, GetRemaining()));
  }
  if (Read(lpBuf, static_cast<UINT>(nCount)) != nCount) Fail(CArchiveException::endOfFile, "the data ends early");
}

ULONGLONG CArchive::GetRemaining() const {
  if (!m_bLoading) return 0;
  return m_nAvailable > m_nConsumed ? m_nAvailable - m_nConsumed : 0;
}

void CArchive::CheckCount(ULONGLONG nCount, ULONGLONG nMinElementBytes) const {
  if (nMinElementBytes == 0) nMinElementBytes = 1;
  if (nCount > GetRemaining() / nMinElementBytes) {
    Fail(CArchiveException::endOfFile,
         CString::Formatted("a count of %llu cannot fit the %llu bytes that remain", nCount, GetRemaining()));
  }
}

void CArchive::WriteCount(ULONGLONG dwCount) {
  if (dwCount < 0xFFFF) {
    *this << static_cast<WORD>(dwCount);
    return;
  }
  if (dwCount > 0xFFFFFFFFull) Fail(CArchiveException::genericException, "a count does not fit 32 bits");
  *this << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(dwCount);
}

ULONGLONG CArchive::ReadCount() {
  WORD w = 0;
  *this >> w;
  if (w != 0xFFFF) return w;
  DWORD dw = 0;
  *this >> dw;
  return dw;
}

// ---------------------------------------------------------------- texts

void CArchive::WriteTextLength(ULONGLONG n) {
  if (n < 255) {
    *this << static_cast<BYTE>(n);
  } else if (n < 0xFFFE) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(n);
  } else if (n <= 0xFFFFFFFEull) {
    *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFF) << static_cast<DWORD>(n);
  } else {
    Fail(CArchiveException::genericException, "a text is too long to be stored");
  }
}

ULONGLONG CArchive::ReadTextLength(bool& bUnicode) {
  bUnicode = false;
  BYTE b = 0;
  *this >> b;
  if (b < 0xFF) return b;
  WORD w = 0;
  *this >> w;
  if (w == 0xFFFE) {
    bUnicode = true;
    *this >> b;
    if (b < 0xFF) return b;
    *this >> w;
  }
  if (w < 0xFFFF) return w;
  DWORD dw = 0;
  *this >> dw;
  if (dw == 0xFFFFFFFFu) Fail(CArchiveException::genericException, "a text longer than 4 GB");
  return dw;
}

CArchive& CArchive::operator<<(const CString& s) {
  std::string bytes;
  if (s.ToCp1252(bytes)) {
    WriteTextLength(bytes.size());
    Write(bytes.data(), bytes.size());
    return *this;
  }
  // Not every character has a code page 1252 form: keep them all as UTF-16.
  const std::u16string u = s.ToUtf16();
  *this << static_cast<BYTE>(0xFF) << static_cast<WORD>(0xFFFE);
  WriteTextLength(u.size());
  for (char16_t c : u) *this << static_cast<WORD>(c);
  return *this;
}

CArchive& CArchive::operator>>(CString& s) {
  bool bUnicode = false;
  const ULONGLONG n = ReadTextLength(bUnicode);
  CheckCount(n, bUnicode ? 2 : 1);
  if (bUnicode) {
    std::u16string u(static_cast<size_t>(n), u'\0');
    for (auto& c : u) {
      WORD w = 0;
      *this >> w;
      c = static_cast<char16_t>(w);
    }
    s = CString::FromUtf16(u);
  } else {
    std::string bytes(static_cast<size_t>(n), '\0');
    ReadExact(bytes.data(), bytes.size());
    s = CString::FromCp1252(bytes);
  }
  return *this;
}

// ---------------------------------------------------------------- objects

namespace {

// The first slot to look at for p in a table of nSlots (a power of two).
inline size_t nHomeSlot(const void* p, size_t nSlots) {
  // Objects are written mostly in the order they were made, so neighbours in
  // memory are asked for one after the other. Each 4 KB page of memory gets a
  // run of 256 slots (one per 16 bytes, the allocation grain) at a scattered
  // place: the objects of one page share a few cache lines of the table, and
  // the pages spread over all of it.
  const auto n = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(p));
  const std::uint64_t nPage = ((n >> 12) * 0x9E3779B97F4A7C15ull) >> 32;
  return static_cast<size_t>(nPage + ((n >> 4) & 0xFFu)) & (nSlots - 1);
}

}  // namespace

namespace {
// The largest table kept for the next archive (16 MB).
constexpr size_t kMaxSpareSlots = size_t{1} << 20;
constexpr size_t kMinSlots = 512;
}  // namespace

CArchive::CStoreMap::~CStoreMap() { vKeepSpare(m_slots); }

std::vector<CArchive::CStoreMap::Slot>& CArchive::CStoreMap::Spare() {
  thread_local std::vector<Slot> spare;
  return spare;
}

void CArchive::CStoreMap::vKeepSpare(std::vector<Slot>& slots) {
  std::vector<Slot>& spare = Spare();
  if (slots.capacity() > spare.capacity() && slots.capacity() <= kMaxSpareSlots) spare.swap(slots);
}

DWORD CArchive::CStoreMap::nNewGeneration() {
  thread_local DWORD nLast = 0;
  if (++nLast == 0) {
    // After four billion tables the numbers come round again: the kept table
    // forgets its old ones first (0 always means empty).
    for (Slot& slot : Spare()) slot.nGen = 0;
    nLast = 1;
  }
  return nLast;
}

DWORD CArchive::CStoreMap::FindOrAdd(const void* p, DWORD nIndex) {
  // At most half the slots are taken, so every search ends at an empty one.
  if ((m_nUsed + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? kMinSlots : m_slots.size() * 2);
  const size_t mask = m_slots.size() - 1;
  for (size_t i = nHomeSlot(p, m_slots.size());; i = (i + 1) & mask) {
    Slot& slot = m_slots[i];
    if (!bLive(slot)) {
      slot = Slot{p, nIndex, m_nGen};
      ++m_nUsed;
      return 0;
    }
    if (slot.pKey == p) return slot.nIndex;
  }
}

DWORD CArchive::CStoreMap::FindOrPlace(const void* p, DWORD*& pnSlot) {
  if ((m_nUsed + 1) * 2 > m_slots.size()) Rehash(m_slots.empty() ? kMinSlots : m_slots.size() * 2);
  const size_t mask = m_slots.size() - 1;
  for (size_t i = nHomeSlot(p, m_slots.size());; i = (i + 1) & mask) {
    Slot& slot = m_slots[i];
    const bool bEmpty = !bLive(slot);
    if (!bEmpty && slot.pKey == p && slot.nIndex != 0) return slot.nIndex;
    if (bEmpty || slot.pKey == p) {
      // (A place taken by a write that failed before its index was given is used again.)
      if (bEmpty) {
        ++m_nUsed;
        slot = Slot{p, 0, m_nGen};
      }
      pnSlot = &slot.nIndex;
      return 0;
    }
  }
}

void CArchive::CStoreMap::Reserve(size_t nMore) {
  size_t nSlots = m_slots.empty() ? kMinSlots : m_slots.size();
  while (nSlots < (m_nUsed + nMore) * 2) nSlots *= 2;
  if (nSlots > m_slots.size()) Rehash(nSlots);
}

void CArchive::CStoreMap::Rehash(size_t nSlots) {
  std::vector<Slot> old;
  if (m_slots.capacity() >= nSlots) {
    // The table's own memory is large enough (it came from the spare): move
    // the few entries aside and spread them again.
    for (const Slot& slot : m_slots) {
      if (bLive(slot)) old.push_back(slot);
    }
    m_slots.resize(nSlots);
  } else {
    std::vector<Slot> slots;
    if (Spare().capacity() >= nSlots) {
      // Saving again: take the whole table, however few objects come first.
      // It needs no clearing (its slots are of older generations), and the
      // archive heading for the size of the last one is not rebuilt on the way.
      slots.swap(Spare());
      nSlots = std::bit_floor(slots.capacity());
    }
    // Slots added here are empty (generation 0); those the table held are
    // of an older generation, empty as well once the generation below changes.
    slots.resize(nSlots);
    slots.swap(m_slots);
    old.swap(slots);
  }
  const DWORD nOldGen = m_nGen;
  m_nGen = nNewGeneration();
  // The first generation of the thread, or the numbers come round again: this
  // table may hold anything, so it is cleared once.
  if (m_nGen == 1)
    for (Slot& slot : m_slots) slot.nGen = 0;
  const size_t mask = m_slots.size() - 1;
  for (const Slot& slot : old) {
    if (slot.nGen != nOldGen) continue;
    size_t i = nHomeSlot(slot.pKey, m_slots.size());
    while (bLive(m_slots[i])) i = (i + 1) & mask;
    m_slots[i] = Slot{slot.pKey, slot.nIndex, m_nGen};
  }
  vKeepSpare(old);
}

namespace {

// An index as stored: one word, or the escape word and a double word. Local,
// so that writing each object does not go through the library's call table.
inline void vWriteIndex(CArchive& ar, DWORD index, DWORD bigFlag, WORD smallFlag) {
  if (index < kBigObjectTag) {
    ar << static_cast<WORD>(smallFlag | index);
  } else {
    ar << kBigObjectTag << static_cast<DWORD>(bigFlag | index);
  }
}

}  // namespace

void CArchive::WriteClass(const CRuntimeClass* pClassRef) {
  AssertStoring();
  if (!pClassRef->IsSerializable()) {
    Fail(CArchiveException::badClass, CString("class is not serializable: ") + pClassRef->m_lpszClassName);
  }
  if (m_nLastClass < m_storeClasses.size() && m_storeClasses[m_nLastClass].first == pClassRef) {
    vWriteIndex(*this, m_storeClasses[m_nLastClass].second, kBigClassTag, kClassTag);
    return;
  }
  for (size_t i = 0; i < m_storeClasses.size(); ++i) {
    if (m_storeClasses[i].first == pClassRef) {
      m_nLastClass = i;
      vWriteIndex(*this, m_storeClasses[i].second, kBigClassTag, kClassTag);
      return;
    }
  }
  const WORD nameLength = static_cast<WORD>(std::strlen(pClassRef->m_lpszClassName));
  *this << kNewClassTag << pClassRef->GetSchemaNumber() << nameLength;
  Write(pClassRef->m_lpszClassName, nameLength);
  if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::genericException, "too many objects in one archive");
  m_nLastClass = m_storeClasses.size();
  m_storeClasses.emplace_back(pClassRef, m_nMapCount++);
}

void CArchive::WriteObject(const CObject* pOb) {
  AssertStoring();
  if (!pOb) {
    *this << kNullTag;
    return;
  }
  // One search: a new object's slot is taken now and gets its index once its
  // class record (which may take the next index) is written.
  DWORD* pnSlot = nullptr;
  if (const DWORD nKnown = m_storeMap.FindOrPlace(pOb, pnSlot)) {
    vWriteIndex(*this, nKnown, 0, 0);
    return;
  }
  const CRuntimeClass* pClass = pOb->GetRuntimeClass();
  if (m_nLastClass < m_storeClasses.size() && m_storeClasses[m_nLastClass].first == pClass) {
    // The class of the object before: known, and checked when it was first written.
    vWriteIndex(*this, m_storeClasses[m_nLastClass].second, kBigClassTag, kClassTag);
  } else {
    WriteClass(pClass);
  }
  if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::genericException, "too many objects in one archive");
  *pnSlot = m_nMapCount++;
  const_cast<CObject*>(pOb)->Serialize(*this);
}

void CArchive::MapObject(const CObject* pOb) {
  if (m_bLoading) {
    // The caller's object: no container read from the file may take it.
    m_loadArray.push_back(LoadEntry{nullptr, 0, const_cast<CObject*>(pOb), false, true});
    ++m_nMapCount;
  } else if (pOb && m_storeMap.FindOrAdd(pOb, m_nMapCount) == 0) {
    ++m_nMapCount;
  }
}

void CArchive::ReserveObjects(size_t nCount) {
  if (!m_bLoading) m_storeMap.Reserve(nCount);
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* pClassRequested, UINT* pSchema, DWORD* pObTag) {
  AssertLoading();
  WORD wTag = 0;
  *this >> wTag;
  DWORD obTag;
  if (wTag == kBigObjectTag) {
    *this >> obTag;
  } else {
    obTag = (static_cast<DWORD>(wTag & kClassTag) << 16) | (wTag & ~kClassTag);
  }
  if (wTag != kNewClassTag && !(obTag & kBigClassTag)) {
    if (!pObTag) Fail(CArchiveException::badClass, "an object reference stands where a class was expected");
    *pObTag = obTag;
    return nullptr;
  }

  const CRuntimeClass* pClassRef = nullptr;
  UINT nSchema = 0;
  if (wTag == kNewClassTag) {
    WORD wSchema = 0, nLen = 0;
    *this >> wSchema >> nLen;
    if (nLen == 0 || nLen > kMaxClassNameLength) {
      Fail(CArchiveException::badClass,
           CString::Formatted("a class name of %u characters", static_cast<unsigned>(nLen)));
    }
    char name[kMaxClassNameLength + 1] = {};
    ReadExact(name, nLen);
    pClassRef = CRuntimeClass::FromName(name);
    if (!pClassRef || !pClassRef->IsSerializable()) {
      Fail(CArchiveException::badClass, CString("unknown class ") + CString::FromCp1252(std::string_view(name, nLen)));
    }
    const bool versionable = (pClassRef->m_wSchema & VERSIONABLE_SCHEMA) != 0;
    if (!versionable && wSchema != pClassRef->GetSchemaNumber()) {
      Fail(CArchiveException::badSchema,
           CString::Formatted("%s stored with schema %u, expected %u", pClassRef->m_lpszClassName,
                              static_cast<unsigned>(wSchema), static_cast<unsigned>(pClassRef->GetSchemaNumber())));
    }
    nSchema = wSchema;
    if (m_nMapCount >= kMaxMapCount) Fail(CArchiveException::genericException, "too many objects in one archive");
    m_loadArray.push_back(LoadEntry{pClassRef, nSchema, nullptr});
    ++m_nMapCount;
  } else {
    const DWORD index = obTag & ~kBigClassTag;
    if (index == 0 || index >= m_loadArray.size() || !m_loadArray[index].pClass) {
      Fail(CArchiveException::badIndex,
           CString::Formatted("class index %u was never assigned", static_cast<unsigned>(index)));
    }
    pClassRef = m_loadArray[index].pClass;
    nSchema = m_loadArray[index].nSchema;
  }
  if (pClassRequested && !pClassRef->IsDerivedFrom(pClassRequested)) {
    Fail(CArchiveException::badClass, CString::Formatted("found %s where %s was expected", pClassRef->m_lpszClassName,
                                                         pClassRequested->m_lpszClassName));
  }
  if (pSchema) *pSchema = nSchema;
  if (pObTag) *pObTag = obTag;
  return pClassRef;
}

CObject* CArchive::ReadObject(const CRuntimeClass* pClassRequested) {
  size_t nEntry = 0;
  return ReadObjectEntry(pClassRequested, nEntry);
}

CObject* CArchive::ReadOwnedObject(const CRuntimeClass* pClassRequested) {
  const DWORD nFirstNew = static_cast<DWORD>(m_loadArray.size());
  size_t nEntry = 0;
  CObject* pOb = ReadObjectEntry(pClassRequested, nEntry);
  if (!pOb) return nullptr;
  LoadEntry& entry = m_loadArray[nEntry];
  if (nEntry < nFirstNew && (entry.bReading || entry.bOwned)) {
    // Taking it would make two owners delete it, or make it delete itself.
    Fail(CArchiveException::badIndex,
         CString::Formatted("the %s read earlier cannot be held here too: %s", pOb->GetRuntimeClass()->m_lpszClassName,
                            entry.bReading ? "it is still being read" : "it belongs to another container"));
  }
  entry.bOwned = true;
  return pOb;
}

std::vector<CObject*> CArchive::UnownedObjects() const {
  std::vector<CObject*> objects;
  for (const LoadEntry& entry : m_loadArray) {
    if (entry.pObject && !entry.bOwned) objects.push_back(entry.pObject);
  }
  return objects;
}

CObject* CArchive::ReadObjectEntry(const CRuntimeClass* pClassRequested, size_t& nEntry) {
  UINT nSchema = 0;
  DWORD obTag = 0;
  const CRuntimeClass* pClassRef = ReadClass(pClassRequested, &nSchema, &obTag);
  if (!pClassRef) {
    if (obTag >= m_loadArray.size() || (obTag != 0 && !m_loadArray[obTag].pObject)) {
      Fail(CArchiveException::badIndex,
           CString::Formatted("object index %u was never assigned", static_cast<unsigned>(obTag)));
    }
    CObject* pOb = m_loadArray[obTag].pObject;
    if (pOb && pClassRequested && !pOb->IsKindOf(pClassRequested)) {
      Fail(CArchiveException::badClass,
           CString::Formatted("found %s where %s was expected", pOb->GetRuntimeClass()->m_lpszClassName,
                              pClassRequested->m_lpszClassName));
    }
    nEntry = obTag;
    return pOb;
  }

  CObject* pOb = pClassRef->CreateObject();
  if (!pOb) Fail(CArchiveException::badClass, CString("cannot create ") + pClassRef->m_lpszClassName);
  if (m_pDocument) pOb->vTakeArchiveDocument(m_pDocument);
  if (m_nMapCount >= kMaxMapCount) {
    delete pOb;
    Fail(CArchiveException::genericException, "too many objects in one archive");
  }
  const size_t slot = m_loadArray.size();
  m_loadArray.push_back(LoadEntry{nullptr, 0, pOb, true, false});
  ++m_nMapCount;
  const UINT nSchemaSave = m_nObjectSchema;
  m_nObjectSchema = nSchema;
  try {
    pOb->Serialize(*this);
  } catch (...) {
    // The object never reached its caller: nothing owns it but this archive.
    m_loadArray[slot].pObject = nullptr;
    m_loadArray[slot].bReading = false;
    m_nObjectSchema = nSchemaSave;
    delete pOb;
    throw;
  }
  m_loadArray[slot].bReading = false;
  m_nObjectSchema = nSchemaSave;
  nEntry = slot;
  return pOb;
}
