/*
 * Creates project records by class name, holds each in a slot and controls how the objects inside
 * are deleted. A slot asks the factory, which tries registered creators, then the run-time
 * classes, and finally supplies a placeholder. Placeholders pass reading and writing to an
 * empty-form function that works through CRRecordIO, and fail when their class has none. Deletion
 * of owned objects goes through one function, which consults a global set while a delete-once
 * scope is open.
 */
#include "document/record_slot.h"

#include <unordered_set>

#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "geometry/point.h"
#include "platform/collections.h"

namespace {

struct FactoryRegistry {
  // Guards byName in both registration and lookup.
  std::mutex mutex;
  std::map<std::string, CRRecordFactory::PFN_CREATE> byName;
};

FactoryRegistry& Factories() {
  // Constructed on first use, so a registration made from another file's static initialiser finds
  // the map ready whatever the initialisation order.
  static FactoryRegistry r;
  return r;
}

// The empty forms, one per record class that a section of the project file
// stores while the class is not part of the program. Each follows the stored
// layout of its class with no objects in it, with the gates of the reader in
// both directions. When the class lands, its form is checked against the
// class (tests/wiring/placeholder_test.cpp) and deleted. Every class the
// sections store is part of the program now: a record of a class nobody
// knows is refused with its name.
struct EmptyForm {
  const char* pszClassName;
  PFN_EMPTY_RECORD pfn;
};

// Records of the settings and object sections, by class name.
constexpr std::array<EmptyForm, 0> kEmptyForms{};

}  // namespace

// ---------------------------------------------------------------- factory

void CRRecordFactory::vRegister(const char* pszClassName, PFN_CREATE pfnCreate) {
  FactoryRegistry& r = Factories();
  std::lock_guard lock(r.mutex);
  if (pfnCreate)
    r.byName[pszClassName] = pfnCreate;
  else
    r.byName.erase(pszClassName);
}

CObject* CRRecordFactory::pCreate(const char* pszClassName) {
  {
    FactoryRegistry& r = Factories();
    std::lock_guard lock(r.mutex);
    const auto it = r.byName.find(pszClassName);
    // A registered creator takes precedence over a run-time class of the same name, and its result
    // is returned even if null. It runs with the lock held, and std::mutex is not recursive, so a
    // creator must not call back into the factory.
    if (it != r.byName.end()) return it->second();
  }
  const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClassName);
  return pClass ? pClass->CreateObject() : nullptr;
}

CObject* CRRecordFactory::pCreateOrPlaceholder(const char* pszClassName) {
  if (CObject* p = pCreate(pszClassName)) return p;
  // The placeholder keeps the pointer, not a copy, so the name must outlive it; a string literal
  // does.
  return new CRPendingRecord(pszClassName);
}

PFN_EMPTY_RECORD CRRecordFactory::pfnGetEmptyForm(const char* pszClassName) {
  for (const EmptyForm& form : kEmptyForms)
    if (std::strcmp(form.pszClassName, pszClassName) == 0) return form.pfn;
  return nullptr;
}

std::vector<const char*> CRRecordFactory::EmptyFormNames() {
  std::vector<const char*> names;
  for (const EmptyForm& form : kEmptyForms) names.push_back(form.pszClassName);
  return names;
}

void CRPendingRecord::Serialize(CArchive& ar) {
  const PFN_EMPTY_RECORD pfn = CRRecordFactory::pfnGetEmptyForm(m_pszClassName);
  // Fail does not return, which keeps the null function pointer from being called below.
  if (!pfn)
    ar.Fail(CArchiveException::badClass,
            CString::Formatted("the record of class %s is not part of the project file", m_pszClassName));
  CRRecordIO io(ar, m_pszClassName);
  pfn(io);
}

// ---------------------------------------------------------------- slot

CRRecordSlot::CRRecordSlot(const char* pszClassName)
    : m_pszClassName(pszClassName), m_pObject(CRRecordFactory::pCreateOrPlaceholder(pszClassName)) {}

// Frees the record itself; objects in a non-owning array or list need vDeleteObjects beforehand.
CRRecordSlot::~CRRecordSlot() { delete m_pObject; }

bool CRRecordSlot::bIsPending() const { return dynamic_cast<CRPendingRecord*>(m_pObject) != nullptr; }

CObArray* CRRecordSlot::pGetObArray() const { return dynamic_cast<CObArray*>(m_pObject); }

CObList* CRRecordSlot::pGetObList() const { return dynamic_cast<CObList*>(m_pObject); }

void CRRecordSlot::vRenew() {
  // The replacement is created before the old record is deleted, so an exception during creation
  // leaves the slot intact. Pointers obtained earlier from pGet are invalid afterwards.
  CObject* pNew = CRRecordFactory::pCreateOrPlaceholder(m_pszClassName);
  delete m_pObject;
  m_pObject = pNew;
}

namespace {
// Null while no scope is open; vDeleteOwnedObject then deletes without remembering anything.
std::unordered_set<const CObject*>* g_pDeletedOnce = nullptr;
}  // namespace

// Only the outermost scope finds the pointer null and becomes the owner, so nested scopes add to
// one set and their end does not clear it.
CRDeleteOnceScope::CRDeleteOnceScope() : m_bOwner(g_pDeletedOnce == nullptr) {
  if (m_bOwner) g_pDeletedOnce = new std::unordered_set<const CObject*>;
}

CRDeleteOnceScope::~CRDeleteOnceScope() {
  if (!m_bOwner) return;
  delete g_pDeletedOnce;
  g_pDeletedOnce = nullptr;
}

void vDeleteOwnedObject(CObject* pObj) {
  if (!pObj) return;
  // insert reports false for an address already in the set. Only the pointer value is compared, so
  // an object that is already deleted is not touched.
  if (g_pDeletedOnce && !g_pDeletedOnce->insert(pObj).second) return;
  delete pObj;
}

void CRRecordSlot::vDeleteObjects() {
  // A placeholder is neither array nor list, so it takes the last branch and is renewed.
  if (CObArray* pArray = pGetObArray()) {
    for (CObject* p : *pArray) vDeleteOwnedObject(p);
    pArray->RemoveAll();
  } else if (CObList* pList = pGetObList()) {
    while (!pList->IsEmpty()) vDeleteOwnedObject(pList->RemoveHead());
  } else {
    vRenew();
  }
}

// ---------------------------------------------------------------- empty forms

void CRRecordIO::vByte(BYTE nDefault) {
  // Loading must consume the value even though it is dropped, or the following fields would be
  // read out of step. The other scalar methods work the same way.
  if (m_ar.IsLoading()) {
    BYTE b = 0;
    m_ar >> b;
  } else {
    m_ar << nDefault;
  }
}

void CRRecordIO::vShort(short nDefault) {
  if (m_ar.IsLoading()) {
    short n = 0;
    m_ar >> n;
  } else {
    m_ar << nDefault;
  }
}

void CRRecordIO::vInt(int nDefault) {
  if (m_ar.IsLoading()) {
    int n = 0;
    m_ar >> n;
  } else {
    m_ar << nDefault;
  }
}

void CRRecordIO::vDouble(double dDefault) {
  if (m_ar.IsLoading()) {
    double d = 0;
    m_ar >> d;
  } else {
    m_ar << dDefault;
  }
}

void CRRecordIO::vFloat() {
  if (m_ar.IsLoading()) {
    float f = 0;
    m_ar >> f;
  } else {
    m_ar << 0.0f;
  }
}

void CRRecordIO::vText(const char* pszDefault) {
  if (m_ar.IsLoading()) {
    CString s;
    m_ar >> s;
  } else {
    m_ar << CString(pszDefault);
  }
}

void CRRecordIO::vPoint() {
  CGPoint p;
  p.Serialize(m_ar);
}

void CRRecordIO::vPoints() {
  // Storing leaves the count at zero, so the loop writes no points; a loaded count of 3 reads and
  // drops three.
  WORD count = 0;
  if (m_ar.IsLoading())
    m_ar >> count;
  else
    m_ar << count;
  for (WORD i = 0; i < count; ++i) vPoint();
}

void CRRecordIO::vPrintColor() {
  vInt();
  vByte();
  vByte();
  vByte();
}

void CRRecordIO::vTextList() {
  if (m_ar.IsLoading()) {
    const ULONGLONG count = m_ar.ReadCount();
    // The count comes from the file, so it is checked before it drives the loop.
    m_ar.CheckCount(count, 1);
    for (ULONGLONG i = 0; i < count; ++i) vText();
  } else {
    m_ar.WriteCount(0);
  }
}

void CRRecordIO::vEmptyCount16() {
  WORD count = 0;
  if (m_ar.IsLoading()) {
    m_ar >> count;
    if (count != 0) vRefuse();
  } else {
    m_ar << count;
  }
}

void CRRecordIO::vEmptyCount32() {
  int count = 0;
  if (m_ar.IsLoading()) {
    m_ar >> count;
    // The count is signed here: zero or less passes as empty, and only a positive count is
    // refused.
    if (count > 0) vRefuse();
  } else {
    m_ar << count;
  }
}

void CRRecordIO::vEmptyFrameworkCount() {
  if (m_ar.IsLoading()) {
    if (m_ar.ReadCount() != 0) vRefuse();
  } else {
    m_ar.WriteCount(0);
  }
}

void CRRecordIO::vRefuse() const {
  m_ar.Fail(
      CArchiveException::badClass,
      CString::Formatted("the file holds objects of class %s, which this program cannot read yet", m_pszClassName));
}
