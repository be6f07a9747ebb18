#include "wiring/install_model.h"

#include "annotation/line_type.h"
#include "document/doc_hooks.h"
#include "document/doc_links.h"
#include "document/doc_seams.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "wiring/model_services.h"
#include "wiring/records_plan.h"
#include "wiring/records_truss.h"

namespace {

// What a new document gets from the libraries above it: the nine default
// line types, so that its drawing objects and line-type pickers have the
// table that every project older than version 240 also gets; the design,
// load, bracing and pricing records their defaults.
void vNewDocumentDefaults(CVogDoc& doc) {
  if (CRLineTypeAr* pTypes = doc.pGetLineTypeAr()) pTypes->vSetDefaults();
  vNewDocumentRecordsTruss(doc);
  vNewDocumentRecordsPlan(doc);
}

// What the document's own rules read of a truss. The special-handling flag
// is the truss's value stored from version 429.
bool bTrussFacts(CObject* pObject, CRTrussFacts& facts) {
  const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
  if (!pTruss) return false;
  facts.sMark = pTruss->m_sMark;
  facts.sDesignName = pTruss->m_sDesignName;
  facts.nMainType = pTruss->m_nMainType;
  facts.nSubType = pTruss->m_nSubType;
  facts.nGroup = pTruss->m_nGroup;
  facts.bSpecialFlag = pTruss->m_bPageFlag != 0;
  facts.pGroupmark = pTruss->pGetGroupmark();
  return true;
}

void vInstallDocTrussSeams() {
  CRDocSeams& s = CRDocSeams::Get();
  s.pfnGetTrussFacts = &bTrussFacts;
  s.pfnClearSpecialFlag = [](CObject* pObject) {
    if (auto* pTruss = dynamic_cast<CRTruss*>(pObject)) pTruss->m_bPageFlag = 0;
  };
  s.pfnTrussHasKbiFile = [](CVogDoc& doc, CObject* pObject) {
    const auto* pTruss = dynamic_cast<const CRTruss*>(pObject);
    return pTruss && pTruss->bHasKbiFile(&doc);
  };
  s.pfnReadDesignStatuses = [](CVogDoc& doc) {
    if (const CObArray* pAll = doc.pRefillAllTrusses())
      for (CObject* p : *pAll)
        if (auto* pTruss = dynamic_cast<CRTruss*>(p)) pTruss->iReadDesignStatus(&doc);
  };
}

}  // namespace

void vInstallModel() {
  vInstallDocument();
  vInstallModelServices();
  vInstallDocTrussSeams();
  CRDocHooks::Get().pfnNewDocumentDefaults = &vNewDocumentDefaults;
  vInstallRecordsPlan();
}
