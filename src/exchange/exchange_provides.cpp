/*
 * Routes a truss's generic design records to the concrete load, bracing and dimension lists, and
 * answers questions about truss kinds from the project's mark formats. A record arrives as a
 * CObject and its run-time class picks the branch, so a list of the wrong class is ignored or
 * reported as not found instead of being misread. The two service classes hold no state: the
 * record service forwards to the free functions or casts and calls the list itself, and the format
 * service goes through the document's formats.
 */
#include "exchange/exchange_provides.h"

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/load_records.h"
#include "platform/exceptions.h"
#include "truss/truss_kind.h"

// The destination's class picks the branch and the source must be of that class too. A mismatched
// pair, or a class not tested here, leaves the destination as it was without any report.
void vAssignDesignRecord(CObject& dst, const CObject& src) {
  if (auto* p = dynamic_cast<CRDeadLoad*>(&dst)) {
    if (const auto* q = dynamic_cast<const CRDeadLoad*>(&src)) p->vAssign(*q);
  } else if (auto* p = dynamic_cast<CRLiveLoad*>(&dst)) {
    if (const auto* q = dynamic_cast<const CRLiveLoad*>(&src)) p->vAssign(*q);
  } else if (auto* p = dynamic_cast<CRBracing*>(&dst)) {
    if (const auto* q = dynamic_cast<const CRBracing*>(&src)) p->vAssign(*q);
  } else if (auto* p = dynamic_cast<CRDimensions*>(&dst)) {
    // Assigned whole: the third texts too, which a truss would otherwise lose
    // from its mark's definition with every save.
    if (const auto* q = dynamic_cast<const CRDimensions*>(&src)) {
      p->vAssign(*q);
      // The count is the destination's after the assignment, yet it also indexes the source, so
      // the loop relies on vAssign making both lists equally long.
      for (int i = 0; i < p->nGetCount(); ++i) p->GetAt(i).m_sText3 = q->GetAt(i).m_sText3;
    }
  }
}

// On false dValue is left untouched, so a caller can preset a fallback. False covers a list of
// another class, a kind the list lacks and an unknown field number alike.
bool bGetRecordField(const CObject& records, int nField, int nKind, double& dValue) {
  switch (static_cast<ERTrussRecordField>(nField)) {
    case ERTrussRecordField::kDeadLoadValue:
    case ERTrussRecordField::kDeadLoadFactor: {
      const auto* p = dynamic_cast<const CRDeadLoad*>(&records);
      const CRDead* r = p ? p->pFindKind(nKind) : nullptr;
      if (!r) return false;
      dValue = nField == static_cast<int>(ERTrussRecordField::kDeadLoadValue) ? r->m_dValue : r->m_dFactor;
      return true;
    }
    case ERTrussRecordField::kLiveLoadValue:
    case ERTrussRecordField::kLiveLoadFactor: {
      const auto* p = dynamic_cast<const CRLiveLoad*>(&records);
      // For live loads nKind is matched as a load case, unlike the other lists, which look up a
      // kind.
      const CRLive* r = p ? p->pFindCase(nKind) : nullptr;
      if (!r) return false;
      dValue = nField == static_cast<int>(ERTrussRecordField::kLiveLoadValue) ? r->m_dValue : r->m_dFactor;
      return true;
    }
    case ERTrussRecordField::kBracingValue:
    case ERTrussRecordField::kBracingReal: {
      const auto* p = dynamic_cast<const CRBracing*>(&records);
      const CRBracData* r = p ? p->pFindKind(nKind) : nullptr;
      if (!r) return false;
      dValue = nField == static_cast<int>(ERTrussRecordField::kBracingValue) ? r->m_nFourth : r->m_dReal;
      return true;
    }
    case ERTrussRecordField::kDimensionValue:
    case ERTrussRecordField::kDimensionInt1:
    case ERTrussRecordField::kDimensionInt2: {
      const auto* p = dynamic_cast<const CRDimensions*>(&records);
      const CRDimData* r = p ? p->pFindKind(nKind) : nullptr;
      if (!r) return false;
      const auto field = static_cast<ERTrussRecordField>(nField);
      // Int1 maps to extra B and Int2 to extra A. vSetRecordField uses the same crossed pairing,
      // so the two must change together or a value written through one field would come back
      // through the other.
      dValue = field == ERTrussRecordField::kDimensionValue  ? r->m_nValue
               : field == ERTrussRecordField::kDimensionInt1 ? r->m_nExtraB
                                                             : r->m_nExtraA;
      return true;
    }
  }
  return false;
}

void vSetRecordField(CObject& records, int nField, int nKind, double dValue) {
  // Whole-number fields drop the fraction towards zero: 2.9 is stored as 2 and -2.9 as -2. The
  // conversion runs for real fields too, so dValue has to fit an int whichever field is set.
  const int n = static_cast<int>(dValue);
  switch (static_cast<ERTrussRecordField>(nField)) {
    case ERTrussRecordField::kDeadLoadValue:
      if (auto* p = dynamic_cast<CRDeadLoad*>(&records)) p->vSetValue(nKind, dValue);
      break;
    case ERTrussRecordField::kDeadLoadFactor:
      if (auto* p = dynamic_cast<CRDeadLoad*>(&records)) p->vSetFactor(nKind, dValue);
      break;
    case ERTrussRecordField::kLiveLoadValue:
      if (auto* p = dynamic_cast<CRLiveLoad*>(&records)) p->vSetValue(nKind, dValue);
      break;
    case ERTrussRecordField::kLiveLoadFactor:
      if (auto* p = dynamic_cast<CRLiveLoad*>(&records)) p->vSetFactor(nKind, dValue);
      break;
    case ERTrussRecordField::kBracingValue:
      if (auto* p = dynamic_cast<CRBracing*>(&records)) p->vSetValue(nKind, n);
      break;
    case ERTrussRecordField::kBracingReal:
      if (auto* p = dynamic_cast<CRBracing*>(&records)) p->vSetReal(nKind, dValue);
      break;
    case ERTrussRecordField::kDimensionValue:
      if (auto* p = dynamic_cast<CRDimensions*>(&records)) p->vSetValue(nKind, n);
      break;
    case ERTrussRecordField::kDimensionInt1:
      if (auto* p = dynamic_cast<CRDimensions*>(&records)) p->vSetExtraB(nKind, n);
      break;
    case ERTrussRecordField::kDimensionInt2:
      if (auto* p = dynamic_cast<CRDimensions*>(&records)) p->vSetExtraA(nKind, n);
      break;
  }
}

// For an infill the formats' own real of the sub-type wins. If the formats, the sub-type or its
// real is missing, control falls through to the common setting of the main type, and finally to
// 45. The formats accessor is called through a non-const document pointer, hence the cast, but
// nothing is changed here.
double dGetDefaultPlyThickness(const CVogDoc* pDoc, short nMain, short nSub) {
  CVogDoc* pMutable = const_cast<CVogDoc*>(pDoc);
  const CRFormats* pFormats = pMutable ? pMutable->pGetFormats() : nullptr;
  if (nMain == kMainTypeInfill && pFormats && nSub >= 0 && nSub < pFormats->nGetGroupSize(kMainTypeInfill) &&
      nSub < pFormats->nGetGroupSize(kMainTypeInfill)) {
    // The size test counts type names while the reals are a separate array, so passing it does not
    // prove that a real exists.
    try {
      return pFormats->dGetReal(nSub);
    } catch (const CInvalidArgException&) {
      // A formats table without the sub-type's value: the main type's setting below.
    }
  }
  // A kind that bIs2Sub2 accepts borrows the setting of main type 0, number 10 in the table. A
  // main type outside the table yields setting 0, which means none and leads to the fixed 45.
  const int nSetting = CRFormats::nGetRealSetting(CRTrussKind(nMain, nSub).bIs2Sub2() ? 0 : nMain);
  if (nSetting == 0 || !pDoc) return 45.0;
  return pDoc->dGetCommonDouble(nSetting);
}

// The leading :: selects the free function; without it the method would call itself without end.
void CRDesignRecordsForTrusses::vAssignDesignRecord(CObject& dst, const CObject& src) {
  ::vAssignDesignRecord(dst, src);
}

void CRDesignRecordsForTrusses::vSetDimensionValue(CObject& dims, int nKind, int nValue) {
  if (auto* p = dynamic_cast<CRDimensions*>(&dims)) p->vSetValue(nKind, nValue);
}

// A list of another class reads as 0, which a caller cannot tell from a stored 0.
int CRDesignRecordsForTrusses::nGetDimensionValue(const CObject& dims, int nKind) {
  const auto* p = dynamic_cast<const CRDimensions*>(&dims);
  return p ? p->nGetValue(nKind) : 0;
}

int CRDesignRecordsForTrusses::nGetMaxDimensionValue(const CObject& dims, int nGroup) {
  const auto* p = dynamic_cast<const CRDimensions*>(&dims);
  return p ? p->nGetMaxValue(nGroup) : 0;
}

void CRDesignRecordsForTrusses::vClearDimensionText(CObject& dims, int nKind) {
  if (auto* p = dynamic_cast<CRDimensions*>(&dims)) p->vSetText2(nKind, CString());
}

bool CRDesignRecordsForTrusses::bGetRecordField(const CObject& records, int nField, int nKind, double& dValue) {
  return ::bGetRecordField(records, nField, nKind, dValue);
}

void CRDesignRecordsForTrusses::vSetRecordField(CObject& records, int nField, int nKind, double dValue) {
  ::vSetRecordField(records, nField, nKind, dValue);
}

void CRDesignRecordsForTrusses::vSetDefaultForm(CObject& records, bool bDefault) {
  if (auto* pDead = dynamic_cast<CRDeadLoad*>(&records))
    pDead->vSetDefaultForm(bDefault);
  else if (auto* pLive = dynamic_cast<CRLiveLoad*>(&records))
    pLive->vSetDefaultForm(bDefault);
  else if (auto* pBracing = dynamic_cast<CRBracing*>(&records))
    pBracing->vSetDefaultForm(bDefault);
  else if (auto* pDims = dynamic_cast<CRDimensions*>(&records))
    pDims->vSetDefaultForm(bDefault);
}

// Without a document or formats the two outputs keep their old values, so they may be used only
// after true.
bool CRMarkFormatsForTrusses::bKindOfTypeIndex(CVogDoc* pDoc, int nIndex, short& nMain, short& nSub) {
  const CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr;
  if (!pFormats) return false;
  pFormats->nSplitTypeIndex(nIndex, nMain, nSub);
  return true;
}

// The 0 returned without formats is also the valid index of the first type of group 0.
int CRMarkFormatsForTrusses::nTypeIndexOfKind(CVogDoc* pDoc, short nMain, short nSub) {
  const CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr;
  return pFormats ? pFormats->nGetTypeIndex(nMain, nSub) : 0;
}

double CRMarkFormatsForTrusses::dPlyThickness(CVogDoc* pDoc, short nMain, short nSub) {
  return dGetDefaultPlyThickness(pDoc, nMain, nSub);
}
