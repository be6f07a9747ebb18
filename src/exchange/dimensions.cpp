/*
 * Builds the default dimension records, reads and changes them by kind or group, and carries the
 * list across file versions. vSetDefaults puts kind k at position k, and both its own patches by
 * index and the default exchange form depend on that order. On loading, Serialize reads the stored
 * records and then lets vComplete append the kinds an older version lacked, where later kinds copy
 * earlier ones. Design code and timber thickness come from the document; without one, the code is
 * -1 and the thickness 0.
 */
#include "exchange/dimensions.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "document/record_slot.h"
#include "document/vogdoc.h"
#include "exchange/exchange_gates.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "truss/record_errors.h"
#include "truss/truss_kind.h"

// The document's typed accessor of the project's dimension records.
IMPLEMENT_DOC_RECORD(CRDimensions, pGetDimensions, m_pData->m_Dimensions)

IMPLEMENT_SERIAL(CRDimData, CObject, 1)
IMPLEMENT_SERIAL(CRDimensions, CObject, 1)

namespace {

// Kind, group, value and an empty text 1.
constexpr ULONGLONG kMinDimRecordBytes = 7;

// The value of a kind in the default set.
int nDefaultValue(int nKind) {
  switch (nKind) {
    case 11:
    case 30:
    case 31:
    case 32:
    case 39:
    case 40:
      return 0;
    case 26:
    case 27:
    case 28:
    case 29:
    case 38:
      return 47;
    case 33:
      return 48;
    case 34:
      return 36;
    case 35:
      return 45;
    case 43:
    case 45:
      return 140;
    case 44:
      return 120;
    case 46:
      return 100;
    case 47:
      return 72;
    default:
      return 145;
  }
}

bool bInCodes(int n, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

// The design code's values of kinds 30, 31 and 32 (0 for a code not listed).
int nCodeValue(int nKind, int nCode) {
  // These values are used by vComplete for older files; a fresh default set keeps 0 for all three
  // kinds. Any kind other than 30 and 31 falls through to the values of 32, so code 9 gives 97,
  // 225 and 147 for the three.
  if (nKind == 30) {
    if (bInCodes(nCode, {4, 13})) return 80;
    if (nCode == 9) return 97;
    return 0;
  }
  if (nKind == 31) {
    if (bInCodes(nCode, {1, 7, 14, 101, 105, 107, 108})) return 170;
    if (bInCodes(nCode, {2, 6, 8, 103, 104})) return 98;
    if (bInCodes(nCode, {3, 102})) return 97;
    if (bInCodes(nCode, {4, 13})) return 200;
    if (nCode == 9) return 225;
    if (bInCodes(nCode, {11, 12, 17, 106})) return 180;
    return 0;
  }
  if (bInCodes(nCode, {1, 4, 7, 13, 14, 101, 105, 107, 108})) return 120;
  if (bInCodes(nCode, {2, 104})) return 148;
  if (bInCodes(nCode, {3, 102})) return 97;
  if (bInCodes(nCode, {6, 8, 103})) return 98;
  if (nCode == 9) return 147;
  if (bInCodes(nCode, {11, 12, 17, 106})) return 100;
  return 0;
}

// Without a document the code is -1, which none of the code lists here contains, so nGetCodeWidth
// answers 45.
int nDimCodeOf(const CVogDoc* pDoc) { return pDoc ? pDoc->m_nDesignCode : -1; }

// A real held inside the integer range (a damaged file may give any value),
// truncated toward zero.
int nTruncInRange(double d) {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int>::max());
  constexpr double kMin = static_cast<double>(std::numeric_limits<int>::min());
  // Not-a-number has to be caught first: it would pass through clamp, and converting it to an
  // integer is undefined. An oversized value such as 1e12 becomes 2147483647.
  if (std::isnan(d)) return 0;
  return static_cast<int>(std::clamp(d, kMin, kMax));
}

// Common real 10 (the default timber thickness) to the nearest integer, half up.
int nRoundedTimber(const CVogDoc* pDoc) {
  return pDoc ? nTruncInRange(
                    std::floor(const_cast<CVogDoc*>(pDoc)->dGetCommonDouble(kCommonRealTrussMacroHeight10) + 0.5))
              : 0;
}

int nTruncatedTimber(const CVogDoc* pDoc) {
  // Unlike nRoundedTimber this drops the fraction: 47.9 gives 47 here and 48 there. vComplete uses
  // it for kinds 26 to 29.
  return pDoc ? nTruncInRange(const_cast<CVogDoc*>(pDoc)->dGetCommonDouble(kCommonRealTrussMacroHeight10)) : 0;
}

}  // namespace

int nGetCodeWidth(int nCode) {
  if (nCode == 2 || nCode == 104) return 48;
  if (nCode == 3 || nCode == 102) return 47;
  return 45;
}

// ---------------------------------------------------------------- record

void CRDimData::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  vSerializeIntAs<WORD>(ar, m_nKind);
  vSerializeIntAs<WORD>(ar, m_nGroup);
  vSerializeIntAs<WORD>(ar, m_nValue);
  if (ar.IsStoring()) {
    ar << m_sText1;
    // The fields follow one another in the file without names, so the loading half below must test
    // the same versions in the same order.
    if (v >= kVerDimensionText2) ar << m_sText2;
    if (v >= kVerDimensionExtras) ar << m_nExtraA << m_nExtraB;
    if (v >= kVerDimensionText3) ar << m_sText3;
    return;
  }
  ar >> m_sText1;
  if (v >= kVerDimensionText2) ar >> m_sText2;
  if (v >= kVerDimensionExtras) {
    ar >> m_nExtraA >> m_nExtraB;
  } else {
    // Older files carry no extras, so these are put back to the values of a new record, whatever
    // the object held before.
    m_nExtraA = -1;
    m_nExtraB = 0;
  }
  if (v >= kVerDimensionText3)
    ar >> m_sText3;
  else
    m_sText3.Empty();
}

// ---------------------------------------------------------------- list

CRDimensions::CRDimensions() { vSetDefaults(nullptr); }

void CRDimensions::vSetDefaults(const CVogDoc* pDoc) {
  m_aRecords.clear();
  m_aRecords.reserve(kKinds);
  // Position, kind and group minus one are the same number here. The index accesses below need
  // this order and all 48 records.
  for (int k = 0; k < kKinds; ++k) m_aRecords.emplace_back(k, k + 1, nDefaultValue(k));
  if (pDoc) {
    const int nCode = nDimCodeOf(pDoc);
    if (bIsUkCode(nCode)) {
      m_aRecords[10].m_nValue = 72;
      m_aRecords[20].m_nValue = 72;
      m_aRecords[11].m_nValue = 60;
    }
    // Codes 2 and 104 keep the fixed values of nDefaultValue, 48, 36, 0 and 0. Other codes take
    // the rounded timber thickness for all four kinds.
    if (nCode != 2 && nCode != 104)
      for (int k : {33, 34, 39, 40}) m_aRecords[static_cast<size_t>(k)].m_nValue = nRoundedTimber(pDoc);
    m_aRecords[35].m_nValue = nGetCodeWidth(nCode);
  }
  m_bActive = 1;
  m_bDefaultForm = 1;
  m_bTextFlag = m_bExtraAFlag = m_bExtraBFlag = 0;
}

void CRDimensions::vAssign(const CRDimensions& other) {
  // Without this return, assigning a list to itself would clear its own text 3 in the loop below.
  if (&other == this) return;
  m_aRecords = other.m_aRecords;
  for (CRDimData& r : m_aRecords) r.m_sText3.Empty();
  m_bActive = other.m_bActive;
  m_bTextFlag = other.m_bTextFlag;
  m_bExtraAFlag = other.m_bExtraAFlag;
  m_bExtraBFlag = other.m_bExtraBFlag;
}

void CRDimensions::vAddRecord(int nKind, int nGroup, int nValue, const CString& sText2, int nExtraA, int nExtraB,
                              const CString& sText3) {
  CRDimData& r = m_aRecords.emplace_back(nKind, nGroup, nValue);
  r.m_sText2 = sText2;
  r.m_nExtraA = nExtraA;
  r.m_nExtraB = nExtraB;
  r.m_sText3 = sText3;
}

void CRDimensions::vAddCopy(int nFromKind, int nNewKind) {
  // The value is taken before the list grows. A missing source kind gives 0, and texts and extras
  // of the new record stay at their defaults.
  const int nValue = nGetValue(nFromKind);
  m_aRecords.emplace_back(nNewKind, nNewKind + 1, nValue);
}

void CRDimensions::vAdjustForCode(const CVogDoc* pDoc) {
  if (!bHasKind(0)) return;
  const bool bUk = bIsUkCode(nDimCodeOf(pDoc));
  // Both cases are written out, so changing from a UK code to another one brings back 145, 145 and
  // 0. Kinds missing from the list are not added.
  vSetValue(10, bUk ? 72 : 145);
  vSetValue(20, bUk ? 72 : 145);
  vSetValue(11, bUk ? 60 : 0);
}

int CRDimensions::nGetValue(int nKind) const { return FieldOfKind(nKind, &CRDimData::m_nValue); }

int CRDimensions::nGetMaxValue(int nGroup) const {
  int nMax = 0;
  bool bAny = false;
  for (const CRDimData& r : m_aRecords)
    if (r.m_nGroup == nGroup && (!bAny || r.m_nValue > nMax)) {
      nMax = r.m_nValue;
      bAny = true;
    }
  return nMax;
}

void CRDimensions::vSetValue(int nKind, int nValue) { vSetFieldOfKind(nKind, &CRDimData::m_nValue, nValue); }

int CRDimensions::nGetValuesOfGroup(int nGroup, CUIntArray& out, bool bClear) const {
  if (bClear) out.RemoveAll();
  int n = 0;
  for (const CRDimData& r : m_aRecords)
    if (r.m_nGroup == nGroup) {
      // The cast wraps a negative value to a large unsigned number, so a caller has to convert it
      // back to int.
      out.Add(static_cast<UINT>(r.m_nValue));
      ++n;
    }
  return n;
}

void CRDimensions::vGetAllKinds(CUIntArray& out) const {
  // Appends without emptying out first, with one entry per record, so a kind that occurs twice is
  // listed twice.
  for (const CRDimData& r : m_aRecords) out.Add(static_cast<UINT>(r.m_nKind));
}

int CRDimensions::nGetExtraA(int nKind) const { return FieldOfKind(nKind, &CRDimData::m_nExtraA); }

void CRDimensions::vSetExtraA(int nKind, int nValue) { vSetFieldOfKind(nKind, &CRDimData::m_nExtraA, nValue); }

void CRDimensions::vSetExtraB(int nKind, int nValue) { vSetFieldOfKind(nKind, &CRDimData::m_nExtraB, nValue); }

CString CRDimensions::sGetText2(int nKind) const { return FieldOfKind(nKind, &CRDimData::m_sText2); }

void CRDimensions::vSetText2(int nKind, const CString& sText) { vSetFieldOfKind(nKind, &CRDimData::m_sText2, sText); }

CString CRDimensions::sGetText3(int nKind) const { return FieldOfKind(nKind, &CRDimData::m_sText3); }

int CRDimensions::nGetDimCountForVersion(int v) {
  // The tests rise by version and the first match wins. The counts include kind 0, so 26 stands
  // for kinds 0 to 25.
  if (v < kVerDimensionsWide) return 26;
  if (v < kVerBuildingType) return 30;
  if (v < kVerDimensions33And34) return 33;
  if (v < kVerDimension35) return 35;
  if (v < kVerBracingSixth) return 36;
  if (v < kVerDimension38) return 38;
  if (v < kVerBattens) return 39;
  if (v < kVerDimensions43To46) return 43;
  if (v < kVerRimJoists) return 47;
  return 48;
}

// The steps must stay in ascending order, because nGetValue returns 0 for a kind not yet added.
// The list tests on n() also keep a list that is already long enough from getting the same kinds
// twice.
void CRDimensions::vComplete(int v, const CVogDoc* pDoc) {
  if (!bHasKind(0)) return;
  const int nCode = nDimCodeOf(pDoc);
  const bool bUk = bIsUkCode(nCode);
  const auto add = [this](int nKind, int nValue) { m_aRecords.emplace_back(nKind, nKind + 1, nValue); };
  const auto n = [this] { return nGetCount(); };
  // Reads by position, not by kind; the steps for kinds 13 and 14 check the count first and fall
  // back to 145.
  const auto at = [this](int i) { return m_aRecords[static_cast<size_t>(i)].m_nValue; };
  if (v < kVerDesignCodeFirst) {
    add(9, 145);
    add(10, bUk ? 72 : 145);
    add(11, bUk ? 60 : -1);
  }
  if (v < kVerDimension12) add(12, 145);
  if (v < kVerDimensions13And14) {
    add(13, n() > 5 ? at(5) : 145);
    add(14, n() > 6 ? at(6) : 145);
  }
  if (v < kVerDimension15) add(15, 145);
  if (v < kVerDimension16) add(16, 145);
  if (v < kVerDimension17) add(17, bUk ? 147 : nGetValue(5));
  if (v < 236) {
    add(18, bUk ? 120 : nGetValue(5));
    add(19, bUk ? 120 : nGetValue(6));
  }
  // For a file old enough, kind 10 was itself added above, so a UK list gets 72 here as well.
  if (v < 262) add(20, nGetValue(10));
  if (v < kVerDimensions21To24) {
    // Kinds 23 and 24 copy the two records added just before them. With a UK code, a kind 18 added
    // above as 120 is passed on to 21 and then to 23.
    add(21, nGetValue(bUk ? 18 : 0));
    add(22, nGetValue(bUk ? 19 : 20));
    add(23, nGetValue(21));
    add(24, nGetValue(22));
  }
  if (v < kVerSystemTruss) add(25, nGetValue(0));
  if (v < kVerDimensionsWide && n() < 30)
    for (int k = 26; k <= 29; ++k) add(k, bUk ? 47 : nTruncatedTimber(pDoc));
  if (v < kVerBuildingType && n() < 33)
    for (int k = 30; k <= 32; ++k) add(k, nCodeValue(k, nCode));
  if (v < kVerDimensions33And34 && n() < 35) {
    const bool bWide = nCode == 2 || nCode == 104;
    add(33, bWide ? 48 : nRoundedTimber(pDoc));
    add(34, bWide ? 36 : nRoundedTimber(pDoc));
  }
  if (v < kVerDimension35 && n() < 36) add(35, nGetCodeWidth(nCode));
  if (v < kVerBracingSixth && n() < 38) {
    add(36, nGetValue(0));
    add(37, nGetValue(3));
  }
  if (v < kVerDimension38 && n() < 39) add(38, 219);
  // A list entering here with 39 records gets 39 and 40 and has 41, so the next step adds 41 and
  // 42. The last two steps then bring it from 43 to 47 and to 48.
  if (v < kVerBattens && n() < 43) {
    add(39, nGetValue(33));
    add(40, nGetValue(33));
  }
  // This step has no version test: any list with kind 0 and no more than 41 records gets both
  // joist kinds as copies of kind 26.
  if (n() <= 41) {
    vAddCopy(26, 41);
    vAddCopy(26, 42);
  }
  if (v < kVerDimensions43To46 && n() < 47) {
    add(43, 140);
    add(44, 120);
    add(45, 140);
    add(46, 100);
  }
  if (v <= 459 && n() < 48) vAddCopy(26, 47);
}

void CRDimensions::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRDimensions", [&] {
    const int v = ar.nGetVersion();
    if (v < kVerDesignRecords) return;
    // The same exclusive-or hides the count when storing and restores it when loading; versions
    // before the key use 0, which changes nothing.
    const WORD nKey = v >= kVerDimensionCountKey ? kDimensionCountKey : 0;
    if (ar.IsStoring()) {
      size_t nCount = m_aRecords.size();
      // Below that version the count is always cut to 26, so an older reader does not meet kinds
      // it has no place for.
      if (v < kVerDimensionsWide) nCount = std::min(nCount, static_cast<size_t>(nGetDimCountForVersion(v)));
      // Checked before the cast to WORD, which would otherwise cut the count and leave it out of
      // step with the records that follow.
      if (nCount > 0xFFFF) ar.Fail(CArchiveException::genericException, "more dimension records than a list can store");
      ar << static_cast<WORD>(static_cast<WORD>(nCount) ^ nKey);
      for (size_t i = 0; i < nCount; ++i) m_aRecords[i].Serialize(ar);
    } else {
      WORD nStored = 0;
      ar >> nStored;
      const WORD nCount = nStored ^ nKey;
      // The minimum size is three 16-bit numbers plus at least one byte for an empty text, 7 bytes
      // in all.
      vReadRecords(ar, nCount, kMinDimRecordBytes);
      // The first programs kept fewer hip-end measures.
      if (bHasKind(0) && nCount < 5) m_aRecords.emplace_back(4, 5, 145);
      // Tests the count from the file, not the current size. A file with 4 records gets kind 4 and
      // then 5 to 8, which makes the 9 records that vComplete continues from with kind 9.
      if (bHasKind(0) && nCount < 6)
        for (int k = 5; k <= 8; ++k) m_aRecords.emplace_back(k, k + 1, 145);
      // When the archive belongs to no CVogDoc the cast gives null, and vComplete works with code
      // -1 and timber 0.
      vComplete(v, dynamic_cast<const CVogDoc*>(ar.m_pDocument));
    }
    // The flags follow the records in both directions. A flag newer than the file's version is not
    // touched and keeps the value the list already had.
    if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_bActive);
    if (v >= kVerDimensionText2) vSerializeFlagByte(ar, m_bTextFlag);
    if (v >= kVerDimensionExtras) {
      vSerializeFlagByte(ar, m_bExtraAFlag);
      vSerializeFlagByte(ar, m_bExtraBFlag);
    }
  });
}
