#include "document/record_slot.h"

#include <unordered_set>

#include <cstring>
#include <map>
#include <mutex>
#include <string>

#include "geometry/point.h"
#include "model/version_gates.h"
#include "platform/collections.h"

namespace {

struct FactoryRegistry {
  std::mutex mutex;
  std::map<std::string, CRRecordFactory::PFN_CREATE> byName;
};

FactoryRegistry& Factories() {
  static FactoryRegistry r;
  return r;
}

// The highest display item that a file version stores (the plan view's display settings).
int nShowModeHighestItem(int v) {
  if (v <= 289) return 47;
  if (v <= 300) return 49;
  if (v <= 312) return 52;
  if (v <= 349) return 53;
  if (v <= 380) return 56;
  if (v <= 434) return 59;
  if (v <= 453) return 61;
  return 63;
}

// The empty forms, one per record class that a section of the project file
// stores while the class is not part of the program. Each follows the stored
// layout of its class with no objects in it, with the gates of the reader in
// both directions. When the class lands, its form is checked against the
// class (tests/wiring/placeholder_test.cpp) and deleted. The display settings
// and layers below stay as parts of the page-detail record.
void vEmptyShowMode(CRRecordIO& io) {
  WORD h = static_cast<WORD>(nShowModeHighestItem(io.nVersion()));
  if (io.bIsLoading()) {
    io.ar() >> h;
    io.ar().CheckCount(h + 1u, 2);
  } else {
    io.ar() << h;
  }
  for (int i = 0; i <= h; ++i) io.vShort();
}

void vEmptyLayers(CRRecordIO& io) {
  io.vShort();
  if (io.nVersion() >= kVerBackgroundLayers) io.vShort();
  io.vEmptyCount32();
}

void vEmptyCountedByShort(CRRecordIO& io) { io.vEmptyCount16(); }
void vEmptyCountedByInt(CRRecordIO& io) { io.vEmptyCount32(); }
void vEmptyObjectArray(CRRecordIO& io) { io.vEmptyFrameworkCount(); }

void vEmptyPrintingTypes(CRRecordIO& io) {
  if (io.nVersion() >= 400) io.vEmptyCount32();
}

void vEmptySignBlock(CRRecordIO& io) {
  for (int i = 0; i < 8; ++i) io.vText();
  if (io.nVersion() >= 358) {
    io.vText();
    io.vText();
  }
}

void vEmptyPrint(CRRecordIO& io) {
  const int v = io.nVersion();
  if (v < 162) io.vText();
  io.vText();
  if (v >= 326)
    io.vDouble(100);
  else
    io.vShort(100);
  if (v >= 162) io.vTextList();
  if (v >= 244) io.vInt(1);
}

void vEmptyPrintTrussData(CRRecordIO& io) {
  const int v = io.nVersion();
  io.vTextList();
  if (v >= 400) io.vTextList();
  if (v >= 450) io.vTextList();
  if (v >= 280) io.vTextList();
}

void vEmptyPrintSettings(CRRecordIO& io) {
  io.vShort();
  if (io.nVersion() >= 400) io.vShort();
}

void vEmptyPricingTable(CRRecordIO& io) {
  // Nine entries of scalars; a stored table of any size is read through.
  int count = 9;
  if (io.bIsLoading()) {
    io.ar() >> count;
    if (count < 0) io.vRefuse();
    io.ar().CheckCount(static_cast<ULONGLONG>(count), 10);
  } else {
    io.ar() << count;
  }
  for (int i = 0; i < count; ++i) {
    io.vByte();
    io.vDouble();
    io.vByte(static_cast<BYTE>(i));
  }
}

void vEmptyDocAsDetail(CRRecordIO& io) {
  const int v = io.nVersion();
  for (int i = 0; i < 4; ++i) io.vInt();     // page rectangle
  for (int i = 0; i < 4; ++i) io.vDouble();  // source rectangle
  if (v < 326)
    io.vInt(50);
  else
    io.vDouble(50);
  if (v >= 263) {
    vEmptyShowMode(io);
    vEmptyLayers(io);
    io.vInt();
  }
  io.vByte(1);  // following
}

void vEmptyModuleLineSettings(CRRecordIO& io) {
  for (int i = 0; i < 4; ++i) io.vInt(1);
  io.vInt(1);
  io.vInt(1);
  io.vDouble(2.5);
  io.vText("Arial");
  io.vDouble();
  io.vInt(0);
  io.vInt(1);
  io.vText("A");
  io.vText("1");
}

void vEmptyRoofSectionSettings(CRRecordIO& io) {
  io.vDouble(2.5);
  io.vText("Arial");
  io.vInt();
  io.vDouble(2.5);
  io.vInt();
  io.vInt();
  io.vDouble();
  io.vDouble();
  io.vText("A");
  if (io.nVersion() >= 343) {
    io.vInt(0);
    io.vInt(1);
  }
}

void vEmptyPlaneMacros(CRRecordIO& io) {
  // Files up to 121 hold seven value sets whatever the count says.
  if (io.bIsLoading() && io.nVersion() <= 121) io.vRefuse();
  io.vEmptyCount16();
}

struct EmptyForm {
  const char* pszClassName;
  PFN_EMPTY_RECORD pfn;
};

// Records of the settings and object sections, by class name.
const EmptyForm kEmptyForms[] = {
    {"CRHelpLineAr", &vEmptyObjectArray},
    {"CRSpaceAr", &vEmptyObjectArray},
    {"CRPieceAr", &vEmptyObjectArray},
    {"CRQuoRoofAr", &vEmptyObjectArray},
    {"CRQuoTrussAr", &vEmptyObjectArray},
    {"CRBookmarkAr", &vEmptyCountedByInt},
    {"CRNotesAr", &vEmptyCountedByInt},
    {"CRPrintingTypeAr", &vEmptyPrintingTypes},
    {"CRSignBlock", &vEmptySignBlock},
    {"CRPrint", &vEmptyPrint},
    {"CRPrintTrussData", &vEmptyPrintTrussData},
    {"CRPrintSettings", &vEmptyPrintSettings},
    {"CRPricingTable", &vEmptyPricingTable},
    {"CRDocAsDetail", &vEmptyDocAsDetail},
    {"CRModuleLineSettings", &vEmptyModuleLineSettings},
    {"CRRoofSectionSettings", &vEmptyRoofSectionSettings},
    {"CRPlaneMacroDlg", &vEmptyPlaneMacros},
    {"CRTrussMacroDlg", &vEmptyCountedByShort},
};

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
    if (it != r.byName.end()) return it->second();
  }
  const CRuntimeClass* pClass = CRuntimeClass::FromName(pszClassName);
  return pClass ? pClass->CreateObject() : nullptr;
}

CObject* CRRecordFactory::pCreateOrPlaceholder(const char* pszClassName) {
  if (CObject* p = pCreate(pszClassName)) return p;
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
  if (!pfn)
    ar.Fail(CArchiveException::badClass,
            CString::Formatted("the record of class %s is not part of the project file", m_pszClassName));
  CRRecordIO io(ar, m_pszClassName);
  pfn(io);
}

// ---------------------------------------------------------------- slot

CRRecordSlot::CRRecordSlot(const char* pszClassName)
    : m_pszClassName(pszClassName), m_pObject(CRRecordFactory::pCreateOrPlaceholder(pszClassName)) {}

CRRecordSlot::~CRRecordSlot() { delete m_pObject; }

bool CRRecordSlot::bIsPending() const { return dynamic_cast<CRPendingRecord*>(m_pObject) != nullptr; }

CObArray* CRRecordSlot::pGetObArray() const { return dynamic_cast<CObArray*>(m_pObject); }

CObList* CRRecordSlot::pGetObList() const { return dynamic_cast<CObList*>(m_pObject); }

void CRRecordSlot::vRenew() {
  CObject* pNew = CRRecordFactory::pCreateOrPlaceholder(m_pszClassName);
  delete m_pObject;
  m_pObject = pNew;
}

namespace {
std::unordered_set<const CObject*>* g_pDeletedOnce = nullptr;
}  // namespace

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
  if (g_pDeletedOnce && !g_pDeletedOnce->insert(pObj).second) return;
  delete pObj;
}

void CRRecordSlot::vDeleteObjects() {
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
