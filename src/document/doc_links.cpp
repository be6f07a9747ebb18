#include "document/doc_links.h"

#include "document/doc_hooks.h"
#include "document/numbered_settings.h"
#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/layers.h"
#include "model/pick_snap.h"
#include "model/units.h"
#include "util/host.h"

CRSnapMode* CRDocDrawLink::pGetSnapMode(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->m_SnapMode.pAs<CRSnapMode>() : nullptr;
}

CRPickMode* CRDocDrawLink::pGetPickMode(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->m_PickMode.pAs<CRPickMode>() : nullptr;
}

CRLayoutGrid* CRDocDrawLink::pGetLayoutGrid(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->pGetLayoutGrid() : nullptr;
}

CRLayers* CRDocDrawLink::pGetLayers(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->pGetLayers() : nullptr;
}

CString CRDocDrawLink::sGetDxfLayerName(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->m_sDxfLayer : CString();
}

bool CRDocDrawLink::bGetLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  const auto pfn = CRDocHooks::Get().pfnGetLineType;
  return p && pfn && pfn(*p, nIndex, values);
}

bool CRDocDrawLink::bGetOption(int nOption) { return ::bGetOption(nOption); }

namespace {

class CRVogDocLink : public CRDocumentLink {
 public:
  CObArray* pGetArray(CDocument* pDocument, ERDocArray eArray) const override {
    auto* pDoc = dynamic_cast<CVogDoc*>(pDocument);
    if (!pDoc) return nullptr;
    CRProjectData& d = *pDoc->m_pData;
    switch (eArray) {
      case ERDocArray::walls:
        return d.m_Walls.pGetObArray();
      case ERDocArray::trusses:
        return d.m_Trusses.pGetObArray();
      case ERDocArray::mlines:
        return d.m_MLines.pGetObArray();
      case ERDocArray::texts:
        return d.m_Texts.pGetObArray();
      case ERDocArray::helpLines:
        return d.m_HelpLines.pGetObArray();
      case ERDocArray::spaceLines:
        return d.m_Spaces.pGetObArray();
      case ERDocArray::helpCircles:
        return &d.m_HelpCircles;
      case ERDocArray::basicTrusses:
        return d.m_BasicTrusses.pGetObArray();
      case ERDocArray::braces:
        return &d.m_Braces;
      case ERDocArray::openings:
        return &d.m_Openings;
      case ERDocArray::lines:
        return pDoc->m_pOldLines;
      case ERDocArray::roofPlanes:
        return pDoc->m_RoofPlanes.pGetObArray();
    }
    return nullptr;
  }
};

CRVogDocLink g_docLink;

// The project document as the shared helpers reach it.
class CRVogDocServices : public CRDocServices {
 public:
  CDocument* pGetCurrentDoc() override { return ::pGetCurrentDoc(); }
  CString sGetProjectDir(CDocument* pDoc) override {
    auto* p = dynamic_cast<CVogDoc*>(pDoc);
    return p ? p->sGetProjectDir() : CString();
  }
  CString sGetProjectName(CDocument* pDoc) override {
    auto* p = dynamic_cast<CVogDoc*>(pDoc);
    return p ? p->sGetProjectName() : CString();
  }
  short nGetCommonShort(const CDocument* pDoc, int n) override {
    auto* p = dynamic_cast<const CVogDoc*>(pDoc);
    return p ? p->nGetCommonShort(n) : 0;
  }
  int nGetDesignCode(const CDocument* pDoc) override {
    auto* p = dynamic_cast<const CVogDoc*>(pDoc);
    return p ? p->m_nDesignCode : 0;
  }
  int nGetLoadUnit(CDocument* pDoc) override {
    auto* p = dynamic_cast<CVogDoc*>(pDoc);
    const CRUnit* pUnit = p ? p->pGetUnit() : nullptr;
    return pUnit ? pUnit->nGetUnit(0) : 0;
  }
  // The site lists come with the document's folders and exports.
  CString sGetSiteFile(BOOL) override { return CString(); }
  CString sGetCodeName(int nCode) override {
    const auto pfn = CRDocHooks::Get().pfnCodeName;
    return pfn ? pfn(nCode) : CString();
  }
  void vGetSettingString(int nType, int nNumber, CString& sValue) override {
    ::vGetSettingString(static_cast<short>(nType), static_cast<short>(nNumber), sValue);
  }
  void vSetSettingString(int nType, int nNumber, const CString& sValue) override {
    ::vSetSettingString(static_cast<short>(nType), static_cast<short>(nNumber), sValue);
  }
};

CRDocDrawLink g_drawLink;
CRVogDocServices g_docServices;

}  // namespace

void vInstallDocument() {
  pSetDocumentLink(&g_docLink);
  // A drawing link installed before (a test's) stays.
  if (!TRService<CRDrawLink>::Get()) TRService<CRDrawLink>::Set(&g_drawLink);
  pSetDocServices(&g_docServices);
  // CRUnit has no dynamic creation of its own.
  CRRecordFactory::vRegister("CRUnit", []() -> CObject* { return new CRUnit; });
}
