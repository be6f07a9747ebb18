#include "wiring/records_truss.h"

#include "bracing/brace_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"

void vNewDocumentRecordsTruss(CVogDoc& doc) {
  if (CRFormats* p = doc.pGetFormats()) p->vReset(doc.m_nDesignCode);
  if (CRDimensions* p = doc.pGetDimensions()) p->vSetDefaults(&doc);
  if (CRDeadLoad* p = doc.pGetDeadLoad()) p->vSetDefaults();
  if (CRLiveLoad* p = doc.pGetLiveLoad()) p->vSetDefaults();
  if (CRBracing* p = doc.pGetBracing()) p->vSetDefaults();
  if (CRBraceSettings* p = doc.pGetBraceSettings()) p->vValidate(&doc, kCurrentFileVersion);
  for (int i = 0; i < 4; ++i)
    if (CRBattenData* p = doc.pGetBattenData(i)) p->vSetDefaults(i, &doc);
}
