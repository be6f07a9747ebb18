/*
 * Supplies the defaults, lookups, archive layouts and display names of the dead and live load
 * lists. The archive version decides which fields and flags exist, so the storing and reading
 * branches have to test the same versions and keep the same field order. Live loads are looked up
 * by a case number, which is computed from kind and sub-kind and never stored. Files of earlier
 * versions are completed after reading, so that the rest of the program finds the later default
 * records in them too.
 */
#include "exchange/load_records.h"

#include <cstdlib>
#include <string>

#include "document/vogdoc.h"
#include "exchange/exchange_gates.h"
#include "platform/ini.h"
#include "platform/string_ids.h"
#include "truss/record_errors.h"
#include "util/format.h"

// The document's typed accessors of the project's load records.
IMPLEMENT_DOC_RECORD(CRDeadLoad, pGetDeadLoad, m_pData->m_DeadLoad)
IMPLEMENT_DOC_RECORD(CRLiveLoad, pGetLiveLoad, m_pData->m_LiveLoad)

IMPLEMENT_SERIAL(CRDead, CObject, 1)
IMPLEMENT_SERIAL(CRDeadLoad, CObject, 1)
IMPLEMENT_SERIAL(CRLive, CObject, 1)
IMPLEMENT_SERIAL(CRLiveLoad, CObject, 1)

namespace {

// The smallest stored records: two 16-bit fields and one real.
constexpr ULONGLONG kMinDeadBytes = 12;
// Two 16-bit fields and two reals, 2 + 2 + 8 + 8. The flag byte is not counted, since records
// below kVerLiveLoadFlags lack it.
constexpr ULONGLONG kMinLiveBytes = 20;

}  // namespace

// ---------------------------------------------------------------- dead loads

void CRDead::Serialize(CArchive& ar) {
  vSerializeIntAs<short>(ar, m_nKind);
  vSerializeIntAs<short>(ar, m_nTextIndex);
  if (ar.IsStoring()) {
    ar << m_dValue;
    if (ar.nGetVersion() >= kVerDeadLoadFactor) ar << m_dFactor;
  } else {
    ar >> m_dValue;
    // Must mirror the storing test: reading a factor that was not written would consume the first
    // bytes of the next record.
    if (ar.nGetVersion() >= kVerDeadLoadFactor)
      ar >> m_dFactor;
    else
      m_dFactor = kDefaultDeadFactor;
  }
}

CRDeadLoad::CRDeadLoad() { vSetDefaults(); }

// In this set the text index is the kind plus one, so kind 0 selects text 1.
void CRDeadLoad::vSetDefaults() {
  m_aRecords.clear();
  m_aRecords.reserve(4);
  m_aRecords.emplace_back(0, 1, 750.0, kDefaultDeadFactor);
  m_aRecords.emplace_back(1, 2, 300.0, kDefaultDeadFactor);
  m_aRecords.emplace_back(2, 3, 300.0, kDefaultDeadFactor);
  m_aRecords.emplace_back(3, 4, 900.0, kDefaultDeadFactor);
  m_bActive = 1;
  m_bDefaultForm = 1;
}

void CRDeadLoad::vAssign(const CRDeadLoad& other) {
  if (&other == this) return;
  m_aRecords = other.m_aRecords;
  m_bActive = other.m_bActive;
}

void CRDeadLoad::vAddRecord(int nKind, int nTextIndex, double dValue, double dFactor) {
  m_aRecords.emplace_back(nKind, nTextIndex, dValue, dFactor);
}

double CRDeadLoad::dGetValue(int nKind) const { return FieldOfKind(nKind, &CRDead::m_dValue); }

double CRDeadLoad::dGetFactor(int nKind) const { return FieldOfKind(nKind, &CRDead::m_dFactor); }

void CRDeadLoad::vSetValue(int nKind, double dValue) { vSetFieldOfKind(nKind, &CRDead::m_dValue, dValue); }

void CRDeadLoad::vSetFactor(int nKind, double dFactor) { vSetFieldOfKind(nKind, &CRDead::m_dFactor, dFactor); }

void CRDeadLoad::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRDeadLoad", [&] {
    const int v = ar.nGetVersion();
    // Leaves the records untouched, so a newly constructed list read from such a file keeps its
    // default set.
    if (v < kVerDesignRecords) return;
    if (ar.IsStoring()) {
      // The count is stored in 16 bits: 65536 records would be written as a count of 0, and a
      // reader would take the records for whatever follows the list.
      if (m_aRecords.size() > 0xFFFF)
        ar.Fail(CArchiveException::genericException, "more dead loads than a list can store");
      ar << static_cast<WORD>(m_aRecords.size());
      for (CRDead& r : m_aRecords) r.Serialize(ar);
      if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_bActive);
      return;
    }
    // Stays in use after the records are read: the count found in the file decides whether the
    // fourth default is added.
    WORD nCount = 0;
    ar >> nCount;
    vReadRecords(ar, nCount, kMinDeadBytes);
    if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_bActive);
    // Lists of older programs stop before the fourth default load.
    if (nCount <= 3 && bHasKind(0)) vAddRecord(3, 4, 900.0, kDefaultDeadFactor);
  });
}

// ---------------------------------------------------------------- live loads

int CRLive::nGetCase() const {
  if (m_nKind < 1 || m_nKind > 3 || m_nSubKind < 0 || m_nSubKind > 2) return 0;
  // Kind 3 with sub-kind 1 gives 2 * 2 + 1 = 5. Sub-kind 0 shares its number with the kind before:
  // kind 2, sub-kind 0 gives 2, as does kind 1, sub-kind 2.
  return 2 * (m_nKind - 1) + m_nSubKind;
}

void CRLive::Serialize(CArchive& ar) {
  vSerializeIntAs<short>(ar, m_nKind);
  vSerializeIntAs<short>(ar, m_nSubKind);
  if (ar.IsStoring()) {
    ar << m_dValue << m_dFactor;
    if (ar.nGetVersion() >= kVerLiveLoadFlags) ar << static_cast<BYTE>(m_bFlag ? 1 : 0);
  } else {
    ar >> m_dValue >> m_dFactor;
    // In older files m_bFlag keeps its value here; CRLiveLoad::Serialize sets it from the list's
    // one flag once all records are read.
    if (ar.nGetVersion() >= kVerLiveLoadFlags) {
      BYTE b = 0;
      ar >> b;
      m_bFlag = b ? 1 : 0;
    }
  }
}

CRLiveLoad::CRLiveLoad() { vSetDefaults(); }

void CRLiveLoad::vSetDefaults() {
  m_aRecords.clear();
  m_aRecords.reserve(6);
  for (int nCase = 1; nCase <= 6; ++nCase) {
    int nKind = 0;
    int nSub = 0;
    vCaseToKind(nCase, nKind, nSub);
    m_aRecords.emplace_back(nKind, nSub, 0.0, 1.0, false);
  }
  m_nOldFlag = 0;
  m_bDefaultForm = 1;
}

void CRLiveLoad::vCaseToKind(int nCase, int& nKind, int& nSubKind) {
  if (nCase < 1 || nCase > 6) {
    nKind = nSubKind = 0;
    return;
  }
  // Inverse of nGetCase for sub-kinds 1 and 2: case 5 gives 6 / 2 = 3 and 2 - 1 = 1, case 6 gives
  // 7 / 2 = 3 (whole-number division) and 2 - 0 = 2.
  nKind = (nCase + 1) / 2;
  nSubKind = 2 - nCase % 2;
}

void CRLiveLoad::vAssign(const CRLiveLoad& other) {
  if (&other == this) return;
  m_aRecords = other.m_aRecords;
  // The flag older files keep for the whole list goes with its records, so
  // that a truss saved in such a version again stores what its mark's had.
  m_nOldFlag = other.m_nOldFlag;
}

void CRLiveLoad::vAddRecord(int nKind, int nSubKind, double dValue, double dFactor, bool bFlag) {
  m_aRecords.emplace_back(nKind, nSubKind, dValue, dFactor, bFlag);
}

// The pointer leads into m_aRecords, so adding or replacing records can invalidate it. Case 0 is
// not refused: it finds the first record whose kind and sub-kind make no case.
const CRLive* CRLiveLoad::pFindCase(int nCase) const {
  for (const CRLive& r : m_aRecords)
    if (r.nGetCase() == nCase) return &r;
  return nullptr;
}

bool CRLiveLoad::bGetFlag(int nCase) const {
  const CRLive* p = pFindCase(nCase);
  return p && p->m_bFlag;
}

double CRLiveLoad::dGetValue(int nCase) const {
  const CRLive* p = pFindCase(nCase);
  return p ? p->m_dValue : 0.0;
}

// A missing case gives 0, not the neutral factor 1 of the default records.
double CRLiveLoad::dGetFactor(int nCase) const {
  const CRLive* p = pFindCase(nCase);
  return p ? p->m_dFactor : 0.0;
}

// Like the two setters below, changes existing records only; a case without a record is not added.
void CRLiveLoad::vSetFlag(int nCase, bool bFlag) {
  for (CRLive& r : m_aRecords)
    if (r.nGetCase() == nCase) r.m_bFlag = bFlag ? 1 : 0;
}

void CRLiveLoad::vSetValue(int nCase, double dValue) {
  for (CRLive& r : m_aRecords)
    if (r.nGetCase() == nCase) r.m_dValue = dValue;
}

void CRLiveLoad::vSetFactor(int nCase, double dFactor) {
  for (CRLive& r : m_aRecords)
    if (r.nGetCase() == nCase) r.m_dFactor = dFactor;
}

// A 0 may also come from a record inside the list that has no case, so it does not prove that i is
// out of range.
int CRLiveLoad::nGetCaseAt(int i) const { return i >= 0 && i < nGetCount() ? GetAt(i).nGetCase() : 0; }

int CRLiveLoad::nGetSubAt(int i) const { return i >= 0 && i < nGetCount() ? GetAt(i).m_nSubKind : 0; }

void CRLiveLoad::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRLiveLoad", [&] {
    const int v = ar.nGetVersion();
    if (v < kVerDesignRecords) return;
    const bool bOldLayout = v < kVerLiveLoadFlags;
    if (ar.IsStoring()) {
      // Counted in a pass of its own because the count precedes the records. Its test must equal
      // that of the writing loop, or the reader would expect a different number of records.
      WORD nCount = 0;
      for (const CRLive& r : m_aRecords)
        if (!bOldLayout || r.m_nKind != 3) ++nCount;
      ar << nCount;
      for (CRLive& r : m_aRecords)
        if (!bOldLayout || r.m_nKind != 3) r.Serialize(ar);
      // This layout has no place for the flags of single records; m_nOldFlag alone is written.
      if (bOldLayout && v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_nOldFlag);
      return;
    }
    WORD nCount = 0;
    ar >> nCount;
    vReadRecords(ar, nCount, kMinLiveBytes);
    if (!bOldLayout) return;
    if (v >= kVerRecordListFlags) vSerializeFlagByte(ar, m_nOldFlag);
    // Runs before the kind 3 cases are added, so these stay unflagged: with an old flag of 1,
    // cases 1 to 4 read from the file are flagged, while added cases 5 and 6 are not.
    for (CRLive& r : m_aRecords) r.m_bFlag = m_nOldFlag != 0 ? 1 : 0;
    // These files held no records of kind 3: its two cases join with no load.
    if (!bHasCase(5)) vAddRecord(3, 1, 0.0, 1.0, false);
    if (!bHasCase(6)) vAddRecord(3, 2, 0.0, 1.0, false);
  });
}

// ---------------------------------------------------------------- name texts

namespace {

// The strings of the names: the default dead loads by kind, the kind 999 of
// a list, the texts a record selects, and the live-load case names of the
// design-code file.
constexpr UINT kIdsDeadKindFirst = IDS_LOAD_KIND_FIRST;
constexpr UINT kIdsDeadKind999 = 62739;
constexpr UINT kIdsRecordTextFirst = IDS_LOAD_OWN_KIND_FIRST;
constexpr UINT kIdsCaseSection = IDS_CODE_LIVE_SECTION;
constexpr UINT kIdsCaseFormatKey = IDS_CODE_LABEL_KEY;
constexpr UINT kIdsCaseWord1Key = IDS_CODE_LIVE_UNIT_KEY;
constexpr UINT kIdsCaseWordKey = IDS_CODE_LIVE_UNIT2_KEY;

// One conversion of a whole number ("%d" or "%i", flags and width allowed)
// and no other; "%%" stands for itself.
bool bIsOneNumberFormat(const std::string& s) {
  int nConversions = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] != '%') continue;
    if (i + 1 < s.size() && s[i + 1] == '%') {
      ++i;
      continue;
    }
    size_t j = i + 1;
    while (j < s.size() && std::string("-+ #0123456789").find(s[j]) != std::string::npos) ++j;
    // Precision, length modifiers and a "%" at the end are refused as well: "%5d" passes, "%.2d",
    // "%ld" and "%*d" do not.
    if (j >= s.size() || (s[j] != 'd' && s[j] != 'i')) return false;
    ++nConversions;
    // Resumes at the conversion letter, which the loop's own step then passes.
    i = j;
  }
  return nConversions == 1;
}

}  // namespace

CString CRDeadLoad::sGetKindText(int nKind) const {
  // The records are not consulted in this form, and the sign is dropped: kind -2 gets the string
  // of kind 2.
  if (bIsDefaultForm()) return sLoadString(kIdsDeadKindFirst + static_cast<UINT>(std::abs(nKind)));
  if (nKind == 999) return sLoadString(kIdsDeadKind999);
  const CRDead* pLast = nullptr;
  for (const CRDead& r : Records())
    if (r.m_nKind == nKind) pLast = &r;
  return pLast ? sLoadString(kIdsRecordTextFirst + static_cast<UINT>(pLast->m_nTextIndex)) : CString();
}

CString CRLiveLoad::sGetCaseText(int nCase, const CString& sCodeFile) {
  int nKind = 0;
  int nSub = 0;
  vCaseToKind(nCase, nKind, nSub);
  const CString sSection = sLoadString(kIdsCaseSection);
  char format[80] = {};
  nGetIniString(sSection, sLoadString(kIdsCaseFormatKey), "", format, sizeof format, sCodeFile);
  // The format comes from a file and receives exactly one int, so a conversion of another type or
  // a second one must not reach Formatted. A text without any conversion also falls back to the
  // plain number.
  const CString sKind =
      bIsOneNumberFormat(format) ? CString::Formatted(format, nKind) : CString::Formatted("%d", nKind);
  // Case 3 (kind 2, sub-kind 1) takes the first word, case 4 (kind 2, sub-kind 2) the other. A
  // number outside 1 to 6 has sub-kind 0 and takes the other word too, after kind 0.
  const CString sWord =
      sGetIniString(sSection, sLoadString(nSub == 1 ? kIdsCaseWord1Key : kIdsCaseWordKey), "", sCodeFile);
  return sKind + " " + sWord;
}
