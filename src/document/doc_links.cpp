/*
 * Answers questions about a project for callers that hold only a CDocument pointer. The answers
 * that need the project cast that pointer to CVogDoc with dynamic_cast, which gives null for a
 * null pointer or another document class; the caller then gets null, an empty string, 0 or false
 * instead of an error. Option flags, numbered settings and code names need no document and go
 * straight to global functions. The classes keep no state of their own here, so calls may come in
 * any order.
 */
#include "document/doc_links.h"

#include "document/doc_services.h"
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

// False covers three cases alike: no project document, no annotation service registered, or a
// service that does not know the entry. In the first two values is left untouched.
bool CRDocDrawLink::bGetLineType(CDocument* pDoc, int nIndex, CRLineTypeValues& values) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  auto* pAnnotation = pDocService<CRDocAnnotationServices>();
  return p && pAnnotation && pAnnotation->bGetLineType(*p, nIndex, values);
}

// The leading :: is needed: without it the name would find this method again and the call would
// recurse without end.
bool CRDocDrawLink::bGetOption(int nOption) { return ::bGetOption(nOption); }

// Hands out the document's own arrays, not copies, so changes made through the pointer change the
// project.
CObArray* CRVogDocLink::pGetArray(CDocument* pDocument, ERDocArray eArray) const {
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

CString CRVogDocServices::sGetProjectDir(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->sGetProjectDir() : CString();
}

CString CRVogDocServices::sGetProjectName(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  return p ? p->sGetProjectName() : CString();
}

// A caller cannot tell a stored 0 from a missing project.
short CRVogDocServices::nGetCommonShort(const CDocument* pDoc, int n) {
  auto* p = dynamic_cast<const CVogDoc*>(pDoc);
  return p ? p->nGetCommonShort(n) : 0;
}

int CRVogDocServices::nGetDesignCode(const CDocument* pDoc) {
  auto* p = dynamic_cast<const CVogDoc*>(pDoc);
  return p ? p->m_nDesignCode : 0;
}

// Reads entry 0 of the project's units; a missing document and a missing unit record both end in
// 0.
int CRVogDocServices::nGetLoadUnit(CDocument* pDoc) {
  auto* p = dynamic_cast<CVogDoc*>(pDoc);
  const CRUnit* pUnit = p ? p->pGetUnit() : nullptr;
  return pUnit ? pUnit->nGetUnit(0) : 0;
}

// The site lists come with the document's folders and exports.
CString CRVogDocServices::sGetSiteFile(BOOL) { return CString(); }

CString CRVogDocServices::sGetCodeName(int nCode) { return sDocCodeName(nCode); }

// Both numbers are narrowed to short, so they must lie within -32768 to 32767; 70000 would arrive
// as 4464.
void CRVogDocServices::vGetSettingString(int nType, int nNumber, CString& sValue) {
  ::vGetSettingString(static_cast<short>(nType), static_cast<short>(nNumber), sValue);
}

void CRVogDocServices::vSetSettingString(int nType, int nNumber, const CString& sValue) {
  ::vSetSettingString(static_cast<short>(nType), static_cast<short>(nNumber), sValue);
}
