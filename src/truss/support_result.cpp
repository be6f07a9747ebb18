/*
 * Reads the design program's supports and the loads handed on at them from comma-separated lines,
 * and compares load records. pReadLoadTrans builds one CRLoadData for each filled load line of a
 * support, and bEqual then judges two such records by their keys and by their totals per sign.
 */
#include "truss/support_result.h"

#include <algorithm>
#include <cmath>

#include "platform/ini.h"
#include "truss/member_text.h"
#include "truss/truss.h"

// The height comes before the width in the line, hence z before y. A line that is too short leaves
// the record untouched. A missing sixth field reads as code 0, a missing seventh as filter -1,
// which accepts every truss.
bool CRSupportResult::bParse(const CString& sLine, int nSide) {
  std::vector<std::string_view> f;
  vSplitFields(sLine.str(), ',', f);
  if (f.size() < 5) return false;
  m_nType = nFieldInt(f[0]);
  m_pntPos.x = dFieldReal(f[1]);
  m_pntPos.z = dFieldReal(f[2]);
  m_pntPos.y = dFieldReal(f[3]);
  m_nFlags = nFieldInt(f[4]);
  m_nSide = nSide;
  m_nCode = f.size() >= 6 ? nFieldInt(f[5]) : 0;
  m_nKindFilter = f.size() >= 7 ? nFieldInt(f[6]) : -1;
  return true;
}

// The filter packs main type and sub-type as main * 100 + sub: 203 accepts main type 2 with
// sub-type 3.
bool CRSupportResult::bAcceptsTruss(const CRTruss& truss) const {
  return m_nKindFilter == -1 || (truss.m_nMainType == m_nKindFilter / 100 && truss.m_nSubType == m_nKindFilter % 100);
}

CRLoadData::CRLoadData(const CString& sText) {
  std::vector<std::string_view> f;
  vSplitFields(sText.str(), ',', f);
  for (size_t i = 0; i + 1 < f.size(); i += 2) {
    m_anKeys.push_back(static_cast<unsigned>(nFieldInt(f[i])));
    m_adValues.Add(dFieldReal(f[i + 1]));
  }
}

double CRLoadData::dGetSum() const {
  double d = 0;
  for (const double x : m_adValues) d += x;
  return d;
}

bool CRLoadData::bAllWithin(double dTolerance) const {
  return std::all_of(m_adValues.begin(), m_adValues.end(), [&](double x) { return std::fabs(x) <= dTolerance; });
}

// Zero counts as non-negative. Values are appended, so the caller passes empty arrays to get this
// record's values alone.
void CRLoadData::vSplitSigns(CRDoubleAr& nonNegative, CRDoubleAr& negative) const {
  for (const double x : m_adValues) (x >= 0 ? nonNegative : negative).Add(x);
}

// Records with different numbers of keys are equal only if all their values are negligible.
// Otherwise the totals are compared, not the values per key: 100 and 50 equal 50 and 100. Signs
// are summed apart, so that +100 and -100 do not pass for no load.
bool CRLoadData::bEqual(const CRLoadData& o, double t) const {
  if (m_anKeys.size() != o.m_anKeys.size()) return bAllWithin(t) && o.bAllWithin(t);
  for (const unsigned k : m_anKeys)
    if (std::find(o.m_anKeys.begin(), o.m_anKeys.end(), k) == o.m_anKeys.end()) return false;
  CRDoubleAr aPlus, aMinus, bPlus, bMinus;
  vSplitSigns(aPlus, aMinus);
  o.vSplitSigns(bPlus, bMinus);
  const auto sum = [](const CRDoubleAr& a) {
    double d = 0;
    for (const double x : a) d += x;
    return d;
  };
  return std::fabs(sum(aPlus) - sum(bPlus)) <= t && std::fabs(sum(aMinus) - sum(bMinus)) <= t;
}

// nSupport counts from 0, and the first line has no suffix: support 2 reads "Load_3", then
// "Load_3_2". At least one line is tried even when the count is missing. Empty lines are skipped,
// so a position in the list does not tell the line's number. The list itself is never null.
std::unique_ptr<CRLoadDataList> pReadLoadTrans(const CString& sPath, int nSupport) {
  auto pList = std::make_unique<CRLoadDataList>();
  const int c = std::max(1, nGetIniInt("Load_Trans", "FlyCut_no", 0, sPath));
  for (int j = 1; j <= c; ++j) {
    const CString sKey =
        j == 1 ? CString::Formatted("Load_%d", nSupport + 1) : CString::Formatted("Load_%d_%d", nSupport + 1, j);
    const CString s = sGetIniString("Load_Trans", sKey, "", sPath).Left(255);
    if (!s.IsEmpty()) pList->push_back(std::make_unique<CRLoadData>(s));
  }
  return pList;
}
