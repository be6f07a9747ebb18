#include "bracing/install.h"

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "bracing/infill.h"
#include "document/doc_hooks.h"
#include "document/doc_new.h"
#include "document/vogdoc.h"
#include "model/meas_obj.h"

void vInstallBracing() {
  // References to cassette corners.
  CRIDCassette::s_pfnGetPnt = [](const CRIDCassette& ref, CGPoint& pnt) {
    const auto* p = static_cast<const CRCassette*>(ref.pGetObj());
    pnt = p->m_aPoints.GetAt(ref.m_nPoint);
  };
  CRIDCassette::s_pfnGetPntCount = [](const CRMeasObj& cassette) {
    return static_cast<const CRCassette&>(cassette).m_aPoints.GetSize();
  };
  CRDocHooks& d = CRDocHooks::Get();
  d.pfnSerializeBraces = [](CVogDoc& doc, CArchive& ar) { vSerializeBraceAr(ar, doc); };
  d.pfnSerializeInfills = [](CVogDoc& doc, CArchive& ar) { vSerializeInfillSections(ar, doc); };
  // A new project's bracing settings, read from its template, checked against its line types.
  CRDocNewHooks::Get().pfnValidateBraceSettings = [](CVogDoc& doc) {
    if (CRBraceSettings* p = doc.pGetBraceSettings()) p->vValidate(&doc, doc.m_nVerToLoad);
  };
  d.pfnBattenDefaults = [](CVogDoc& doc, int nIndex) {
    if (CRBattenData* p = doc.pGetBattenData(nIndex)) p->vSetDefaults(nIndex, &doc);
  };
}
