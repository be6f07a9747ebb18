/*
 * Answers the document's calls on mark formats, design records and bracing records through three
 * objects that hold no data of their own. The document arrives as an argument, so one object
 * serves any number of open projects. Apart from the two serialize calls, which pass straight on,
 * a method looks its record up in that document and does nothing, or returns zero, when the record
 * is absent. The objects answer only after the install function at the end has registered them.
 */
#include "wiring/records_truss.h"

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/infill.h"
#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/version_table.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "loads/wind_settings.h"
#include "platform/archive.h"

namespace {

// ------------------------------------------------------------ truss-mark formats

class CRMarkFormatsForDocument : public CRDocMarkFormatServices {
 public:
  // The version passed on is the one the archive reports, so the formats are adjusted by the age
  // of the data just read, not by the current file version.
  void vFormatsAfterRead(CVogDoc& doc, CArchive& ar) override {
    if (CRFormats* p = doc.pGetFormats()) p->vAfterRead(ar.nGetVersion(), &doc, sGetProgramIni());
  }
  void vSetFormatText(CVogDoc& doc, int nGroup, int nEntry, const CString& sText) override {
    // Group and entry are narrowed to short, so callers must keep both within that range.
    if (CRFormats* p = doc.pGetFormats()) p->vSetPattern(static_cast<short>(nGroup), static_cast<short>(nEntry), sText);
  }
  void vNewDocumentDefaults(CVogDoc& doc) override {
    if (CRFormats* p = doc.pGetFormats()) p->vReset(doc.m_nDesignCode);
  }
};

// ------------------------------------------------------------ design records

// The dimensions and loads of the exchange library, and the wind-load
// calculator's settings of the loads library, which travel through the
// common settings.
class CRDesignRecordsForDocument : public CRDocDesignRecordServices {
 public:
  // Both wind directions run through the same vExchange; only the flag differs, true towards the
  // common settings and false back from them. Swapping it would overwrite the side meant as the
  // source.
  void vWindToCommon(CVogDoc& doc) override {
    if (CRWindSettings* p = pWindOf(doc)) p->vExchange(*doc.pGetCommon(), true);
  }
  void vCommonToWind(CVogDoc& doc) override {
    if (CRWindSettings* p = pWindOf(doc)) p->vExchange(*doc.pGetCommon(), false);
  }
  // A result of 0 can mean a missing record as well as a stored 0; the caller can't tell the two
  // apart.
  int nGetDimensionValue(CVogDoc& doc, int nKind) override {
    const CRDimensions* p = doc.pGetDimensions();
    return p ? p->nGetValue(nKind) : 0;
  }
  double dGetDeadLoadValue(CVogDoc& doc, int nKind) override {
    const CRDeadLoad* p = doc.pGetDeadLoad();
    return p ? p->dGetValue(nKind) : 0.0;
  }
  void vDimensionsCodeDefaults(CVogDoc& doc) override {
    if (CRDimensions* p = doc.pGetDimensions()) p->vAdjustForCode(&doc);
  }
  void vNewDocumentDefaults(CVogDoc& doc) override {
    if (CRDimensions* p = doc.pGetDimensions()) p->vSetDefaults(&doc);
    if (CRDeadLoad* p = doc.pGetDeadLoad()) p->vSetDefaults();
    if (CRLiveLoad* p = doc.pGetLiveLoad()) p->vSetDefaults();
    if (CRBracing* p = doc.pGetBracing()) p->vSetDefaults();
  }

 private:
  static CRWindSettings* pWindOf(CVogDoc& doc) { return doc.m_WindCalc.pAs<CRWindSettings>(); }
};

// ------------------------------------------------------------ bracing records

class CRBracingRecordsForDocument : public CRDocBracingRecordServices {
 public:
  void vSerializeInfills(CVogDoc& doc, CArchive& ar) override { vSerializeInfillSections(ar, doc); }
  void vSerializeBraces(CVogDoc& doc, CArchive& ar) override { vSerializeBraceAr(ar, doc); }
  void vBattenDefaults(CVogDoc& doc, int nIndex) override {
    if (CRBattenData* p = doc.pGetBattenData(nIndex)) p->vSetDefaults(nIndex, &doc);
  }
  void vValidateBraceSettings(CVogDoc& doc) override {
    // Read from the new project's template: checked as stored in its version.
    if (CRBraceSettings* p = doc.pGetBraceSettings()) p->vValidate(&doc, doc.m_nVerToLoad);
  }
  void vNewDocumentDefaults(CVogDoc& doc) override {
    // A new document's settings are checked as current-version data, unlike
    // vValidateBraceSettings, which uses the version being loaded.
    if (CRBraceSettings* p = doc.pGetBraceSettings()) p->vValidate(&doc, kCurrentFileVersion);
    for (int i = 0; i < 4; ++i) vBattenDefaults(doc, i);
  }
};

// Registration hands out the addresses of these objects, so they need static lifetime; locals of
// the install function would leave dangling pointers.
CRMarkFormatsForDocument g_markFormats;
CRDesignRecordsForDocument g_designRecords;
CRBracingRecordsForDocument g_bracingRecords;

}  // namespace

void vInstallRecordsTruss() {
  TRService<CRDocMarkFormatServices>::Set(&g_markFormats);
  TRService<CRDocDesignRecordServices>::Set(&g_designRecords);
  TRService<CRDocBracingRecordServices>::Set(&g_bracingRecords);
}
