/*
 * Keeps one process-wide map from class name to run-time class record. CClassInit objects fill it
 * while static objects are constructed, and FromName reads it under the same mutex. Kind tests do
 * not use the map: IsDerivedFrom walks the base-class links that the records themselves hold.
 */
#include "platform/object.h"

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "platform/archive.h"

namespace {

struct Registry {
  std::mutex mutex;
  std::map<std::string, const CRuntimeClass*> byName;
};

// A function-local static is built at its first use, so a CClassInit in another source file can
// register before this file's statics are initialised.
Registry& TheRegistry() {
  static Registry r;
  return r;
}

}  // namespace

CClassInit::CClassInit(const CRuntimeClass* pClass) {
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  r.byName[pClass->m_lpszClassName] = pClass;
}

const CRuntimeClass* CRuntimeClass::FromName(const char* lpszClassName) {
  if (!lpszClassName) return nullptr;
  Registry& r = TheRegistry();
  std::lock_guard lock(r.mutex);
  const auto it = r.byName.find(lpszClassName);
  return it == r.byName.end() ? nullptr : it->second;
}

CObject* CRuntimeClass::CreateObject() const { return m_pfnCreateObject ? m_pfnCreateObject() : nullptr; }

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
  // Records are compared by address, and a class counts as derived from itself. The null base link
  // of CObject ends the walk.
  for (const CRuntimeClass* p = this; p; p = p->GetBaseClass()) {
    if (p == pBaseClass) return true;
  }
  return false;
}

const CRuntimeClass* CObject::GetThisClass() {
  static const CRuntimeClass rc{"CObject", static_cast<int>(sizeof(CObject)), kNoSchema, nullptr, nullptr};
  return &rc;
}

const CRuntimeClass* CObject::GetRuntimeClass() const { return CObject::GetThisClass(); }

void CObject::Serialize(CArchive&) {}

void CObject::Dump(CDumpContext& dc) const { dc << "a " << GetRuntimeClass()->m_lpszClassName << "\n"; }

bool CObject::IsKindOf(const CRuntimeClass* pClass) const { return GetRuntimeClass()->IsDerivedFrom(pClass); }

static const CClassInit _init_CObject(CObject::GetThisClass());
