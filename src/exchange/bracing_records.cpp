#include "exchange/bracing_records.h"

#include <cstdlib>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/exchange_gates.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "truss/record_errors.h"
#include "util/stringlist.h"

// The document's typed accessor of the project's bracing records.
IMPLEMENT_DOC_RECORD(CRBracing, pGetBracing, m_pData->m_Bracing)

IMPLEMENT_SERIAL(CRBracData, CObject, 1)
IMPLEMENT_SERIAL(CRBracing, CObject, 1)

namespace {

// The record after the third default one that files before 170 lack, and the
// sixth that files before 376 lack.
const CRBracData kKind3(3, 4, 1, 3, 0.0, 0);
const CRBracData kKind5(5, 6, 1, 2, 500.0, 0);
constexpr int kVerBracingKind3 = 170;
constexpr ULONGLONG kMinRecordBytes = 16;

}  // namespace

void CRBracData::Serialize(CArchive& ar) {
  vSerializeIntAs<WORD>(ar, m_nKind);
  vSerializeIntAs<WORD>(ar, m_nSecond);
  vSerializeIntAs<WORD>(ar, m_nThird);
  vSerializeIntAs<WORD>(ar, m_nFourth);
  const bool bFifth = ar.nGetVersion() >= kVerBracingFifth;
  if (ar.IsStoring()) {
    ar << m_dReal;
    if (bFifth) ar << m_nFifth;
  } else {
    ar >> m_dReal;
    if (bFifth)
      ar >> m_nFifth;
    else
      m_nFifth = 0;
  }
}

CRBracing::CRBracing() { vSetDefaults(); }

void CRBracing::vSetDefaults() {
  m_aRecords.clear();
  m_aRecords.reserve(6);
  m_aRecords.emplace_back(0, 1, 1, 2, 400.0, 0);
  m_aRecords.emplace_back(1, 2, 1, 0, 0.0, 0);
  m_aRecords.emplace_back(2, 3, 2, 1, 0.0, 0);
  m_aRecords.emplace_back(3, 4, 1, 3, 0.0, 0);
  m_aRecords.emplace_back(4, 5, 1, 2, 500.0, 0);
  m_bActive = 1;
  m_bDefaultForm = 1;
}

void CRBracing::vAssign(const CRBracing& other) {
  if (&other == this) return;
  m_aRecords = other.m_aRecords;
  m_bActive = other.m_bActive;
}

void CRBracing::vAddRecord(int nKind, int nSecond, int nThird, int nFourth, double dReal, int nFifth) {
  m_aRecords.emplace_back(nKind, nSecond, nThird, nFourth, dReal, nFifth);
}

int CRBracing::nGetFourthOfKind(int nKind) const { return FieldOfKind(nKind, &CRBracData::m_nFourth); }

void CRBracing::vSetReal(int nKind, double dReal) { vSetFieldOfKind(nKind, &CRBracData::m_dReal, dReal); }

void CRBracing::vSetValue(int nKind, int nValue) { vSetFieldOfKind(nKind, &CRBracData::m_nFourth, nValue); }

double CRBracing::dGetRealOfSecond(int nKey) const {
  for (const CRBracData& r : m_aRecords)
    if (r.m_nSecond == nKey) return r.m_dReal;
  return 0.0;
}

int CRBracing::nMapKind(int nKind) const {
  bool bAfterKind0 = false;
  for (const CRBracData& r : m_aRecords) {
    if (r.m_nKind == nKind) return bAfterKind0 ? nKind : r.m_nSecond;
    if (r.m_nKind == 0) bAfterKind0 = true;
  }
  return 0;
}

void CRBracing::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRBracing", [&] {
    const int v = ar.nGetVersion();
    if (v < kVerDesignRecords) return;
    if (ar.IsStoring()) {
      std::vector<CRBracData*> written;
      for (CRBracData& r : m_aRecords) written.push_back(&r);
      if (v < kVerBracingSixth && bIsDefaultForm() && !written.empty()) written.pop_back();
      // Below 170 the reader appends a kind 3 record of its own: the default
      // form leaves its last one out, so that the version's files keep their list.
      if (v < kVerBracingKind3 && bIsDefaultForm())
        for (size_t i = written.size(); i-- > 0;)
          if (written[i]->m_nKind == 3) {
            written.erase(written.begin() + static_cast<std::ptrdiff_t>(i));
            break;
          }
      if (written.size() > 0xFFFF)
        ar.Fail(CArchiveException::genericException, "more bracing records than a list can store");
      ar << static_cast<WORD>(written.size());
      for (CRBracData* r : written) r->Serialize(ar);
      if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_bActive);
      return;
    }
    WORD nCount = 0;
    ar >> nCount;
    vReadRecords(ar, nCount, kMinRecordBytes);
    if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_bActive);
    if (v < kVerBracingKind3) m_aRecords.push_back(kKind3);
    if (v < kVerBracingSixth) m_aRecords.push_back(kKind5);
  });
}

// ---------------------------------------------------------------- exchange

void CRBracing::vExchange(CRKbiSession* pWrite, const CString& sPath) {
  const CString sSection = sKbiName(IDS_KBI_DIMENSION_SECTION);
  const CString sCountKey = sKbiName(IDS_KBI_BRACING_COUNT_KEY);
  const CString sItemKey = sKbiName(IDS_KBI_BRACING_ITEM_KEY);
  if (!pWrite) {
    // The default form has no records in the file: the list stays as it is.
    if (bIsDefaultForm()) return;
    vRemoveAll();
    for (const CString& sItem : aReadKbiItems(sSection, sCountKey, sItemKey, sPath)) {
      CStringArray pieces;
      vTokenize(sItem, ',', pieces, TRUE);
      if (pieces.GetSize() <= 4) continue;
      const auto nAt = [&](int k) { return std::atoi(pieces[k].c_str()); };
      m_aRecords.emplace_back(nAt(0), nAt(1), nAt(2), nAt(3), std::atof(pieces[4].c_str()),
                              pieces.GetSize() == 6 ? nAt(5) : 0);
    }
    return;
  }
  if (!bIsActive()) return;
  CRKbiSession& w = *pWrite;
  if (!bIsDefaultForm()) {
    w.vSet(sSection, sCountKey, CString::Formatted("%d", nGetCount()));
    for (int i = 0; i < nGetCount(); ++i) {
      const CRBracData& r = GetAt(i);
      CString sValue = CString::Formatted("%d,%d,%d,%d,%d", r.m_nKind, r.m_nSecond, r.m_nThird, r.m_nFourth,
                                          static_cast<int>(r.m_dReal));
      if (r.m_nSecond == 1 || r.m_nSecond == 2) sValue += CString::Formatted(",%d", r.m_nFifth);
      w.vSet(sSection, CString::Formatted(sItemKey.c_str(), i + 1), sValue);
    }
    return;
  }
  for (int i = 0; i < nGetCount(); ++i) {
    const CRBracData& r = GetAt(i);
    CString sValue = CString::Formatted("%d,%d", r.m_nFourth, static_cast<int>(r.m_dReal));
    if (i == 0) sValue += CString::Formatted(",%d", r.m_nFifth);
    w.vSet(sSection, sKbiName(IDS_KBI_BRACING_DEFAULT_KEY + static_cast<UINT>(i)), sValue);
  }
}
