/*
 * Defines the plane macros, value sets with a short and a long layout, and reads and writes them
 * as one project record. A macro copies its set from the document when built, is edited through
 * that copy and its switch states, and writes them back in vSaveValues. Defaults, slope changes
 * and Serialize work on the document's set directly and leave the copy alone. vConvertValues moves
 * values between the two layouts by the first letters of their names. The macros are built on
 * demand as lists, and the order in vCreateMacros is the order of the stored sets.
 */
#include "roof/plane_macro.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "util/log.h"
#include "walls/wall_macro.h"

IMPLEMENT_SERIAL(CRPlaneMacroBas, CObject, 1)
IMPLEMENT_SERIAL(CRPlaneMDummy, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro1, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro1A, CRPlaneMacro1, 1)
IMPLEMENT_SERIAL(CRPlaneMacro1B, CRPlaneMacro1, 1)
IMPLEMENT_SERIAL(CRPlaneMacro1C, CRPlaneMacro1B, 1)
IMPLEMENT_SERIAL(CRPlaneMacro2, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro2A, CRPlaneMacro2, 1)
IMPLEMENT_SERIAL(CRPlaneMacro2B, CRPlaneMacro2, 1)
IMPLEMENT_SERIAL(CRPlaneMacro2C, CRPlaneMacro2B, 1)
IMPLEMENT_SERIAL(CRPlaneMacro3, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro3A, CRPlaneMacro3, 1)
IMPLEMENT_SERIAL(CRPlaneMacro3B, CRPlaneMacro3, 1)
IMPLEMENT_SERIAL(CRPlaneMacro3C, CRPlaneMacro3B, 1)
IMPLEMENT_SERIAL(CRPlaneMacro5, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro5A, CRPlaneMacro5, 1)
IMPLEMENT_SERIAL(CRPlaneMacro5B, CRPlaneMacro5, 1)
IMPLEMENT_SERIAL(CRPlaneMacro5C, CRPlaneMacro5B, 1)
IMPLEMENT_SERIAL(CRPlaneMacro6A, CRPlaneMacroBas, 1)
IMPLEMENT_SERIAL(CRPlaneMacro6B, CRPlaneMacro6A, 1)
IMPLEMENT_SERIAL(CRPlaneMacro6C, CRPlaneMacro6A, 1)

// The plane macros keep their value sets in the document's second list of
// real-number lists.
CRDoubleAr* CVogDoc::pGetPlaneMacroValues(int n) { return pGetDblList2(n); }

namespace {

// Value-set numbers of the macros.
enum : int {
  // These numbers pick the sets in the document, and 0 to 13 are also the positions in
  // vCreateMacros. Renumbering one would hand a macro the values of another.
  kNum1A = 0,
  kNum1B = 1,
  kNum2A = 2,
  kNum2B = 3,
  kNum3A = 4,
  kNum3B = 5,
  kNum5A = 6,
  kNum5B = 7,
  kNum1C = 8,
  kNum2C = 9,
  kNum3C = 10,
  kNum5C = 11,
  kNum6A = 12,
  kNum6B = 13,
  kNum6C = 14,
};

// Class codes of the wall macros the families fit.
constexpr short kWallMacro1 = 39;
constexpr short kWallMacro2 = 40;
constexpr short kWallMacro3 = 41;
constexpr short kWallMacro4 = 42;
constexpr short kOpeningWallMacro = 79;
constexpr short kDormerWallMacro = 82;

// Common shorts of the switch states and variants.
constexpr int kCommonOption3 = 30;
constexpr int kCommon6Switch0 = 225;
constexpr int kCommon6Switch1 = 226;

// The stored list holds this many macros (6C is never stored).
constexpr int kStoredMacros = 14;
// Files up to kVerPlaneMacroOldSets hold these many sets read into macros,
// and these many unused ones.
constexpr int kOldReadSets = 4;
constexpr int kOldDroppedSets = 3;

// Slopes of 6B and 6C (positions of the long layout).
constexpr int k6BSlopes[3] = {3, 6, 7};
// The slope range given to vSetFixed would not do here. For 6C it covers positions 3 to 5, which
// takes in the width at 3 and misses the slope at 1; for 6B it covers 5 to 7, takes in the width
// at 5 and misses the slope at 3.
constexpr int k6CSlopes[3] = {1, 4, 5};

// The first character of name n of a "|"-separated list: reading stops at
// an empty entry, a number beyond the last entry gives the last one, a name
// is at most 99 characters. 0 when the list has no name.
char cNameInitial(const CString& sList, int n) {
  // The extra bar ends the last name too, so Find fails only once the list is used up. For "A|B|G"
  // number 1 gives B, and number 5 gives G.
  const CString sAll = sList + "|";
  CString sLast;
  int nStart = 0;
  for (int i = 0;; ++i) {
    const int nBar = sAll.Find('|', nStart);
    if (nBar < 0) break;
    const CString sName = sAll.Mid(nStart, std::min(nBar - nStart, 99));
    if (sName.IsEmpty()) break;
    sLast = sName;
    if (i == n) break;
    nStart = nBar + 1;
  }
  return sLast.IsEmpty() ? '\0' : sLast[0];
}

// The size test comes first because it also makes the three positions valid indices. The first
// slope may be 0, the other two may not; -90 and 90 themselves pass.
bool bValidSlopes(const CRDoubleAr& v, int nLong, const int (&slopes)[3]) {
  if (v.GetSize() != nLong) return false;
  for (int i = 0; i < 3; ++i) {
    const double d = v[slopes[i]];
    if (d < -90.0 || d > 90.0) return false;
    if (i > 0 && d == 0.0) return false;
  }
  return true;
}

// The position of the first entry with that value, -1 when none.
int nFindUInt(const CArray<UINT, UINT>& a, UINT n) {
  for (int i = 0; i < a.GetSize(); ++i)
    if (a[i] == n) return i;
  return -1;
}

// The macros of a list are the caller's until handed over; the guard deletes
// those still held when the scope ends.
class CRMacroListGuard {
 public:
  // The guard keeps a reference, so the list has to be declared before it: locals go in reverse
  // order, and the list must still exist when the guard empties it.
  explicit CRMacroListGuard(CObArray& list) : m_list(list) {}
  ~CRMacroListGuard() {
    for (CObject* p : m_list) delete p;
    m_list.RemoveAll();
  }
  CRMacroListGuard(const CRMacroListGuard&) = delete;
  CRMacroListGuard& operator=(const CRMacroListGuard&) = delete;

 private:
  CObArray& m_list;
};

}  // namespace

// ---------------------------------------------------------------- base

CRPlaneMacroBas::CRPlaneMacroBas(CVogDoc* pDoc, int nIndex) : m_nIndex(nIndex), m_pDoc(pDoc) {
  if (const CRDoubleAr* pSet = pGetDocValues()) m_aValues.Append(*pSet);
}

// Writing through the result changes the document's set; the copy in m_aValues does not follow.
// Null without a document or with a negative number.
CRDoubleAr* CRPlaneMacroBas::pGetDocValues() const {
  return m_pDoc && m_nIndex >= 0 ? m_pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
}

int CRPlaneMacroBas::nCommonShort(int n) const { return m_pDoc ? m_pDoc->nGetCommonShort(n) : 0; }

void CRPlaneMacroBas::vSetCommonShort(int n, int nValue) const {
  if (m_pDoc) m_pDoc->vSetCommonShort(n, nValue);
}

void CRPlaneMacroBas::vSetFixed(const Fixed& f) {
  m_nShortCount = f.nShort;
  m_nLongCount = f.nLong;
  m_nPointCount = f.nPoints;
  m_nFirstAngle = f.nFirstAngle;
  m_nAngleCount = f.nAngleCount;
  // An id of 0 selects the literal, as in family 6. An id without catalogue text gives an empty
  // list of names, and a short set is then merely padded with zeros on its way to the long layout.
  const auto sText = [](UINT nId, const char* pszLiteral) {
    if (nId == 0) return CString(pszLiteral);
    const char* psz = pszGetCatalogueText(nId);
    return psz ? CString(psz) : CString();
  };
  m_sShortNames = sText(f.nShortNamesId, f.pszShortNames);
  m_sLongNames = sText(f.nLongNamesId, f.pszLongNames);
  m_nPictureID = f.nPicture;
  m_nGuidePictureID = f.nGuidePicture;
  m_nStepCount = f.nSteps;
  m_bSkipHeightMatch = f.bSkipHeightMatch;
  m_aFitCodes = f.fitCodes;
}

bool CRPlaneMacroBas::bFitsWallMacro(CRWallMacroBas* pWallMacro) const {
  const short nCode = nGetClassCode(pWallMacro);
  return nCode != 0 && std::find(m_aFitCodes.begin(), m_aFitCodes.end(), nCode) != m_aFitCodes.end();
}

void CRPlaneMacroBas::vGetValues(CRDoubleAr& out) const {
  out.RemoveAll();
  out.Append(m_aValues);
}

// An empty set is ignored, so the values taken from the document at construction survive.
void CRPlaneMacroBas::vSetValues(const CRDoubleAr& values) {
  if (values.GetSize() > 0) m_aValues.Copy(values);
}

void CRPlaneMacroBas::vSaveValues() {
  if (CRDoubleAr* pSet = pGetDocValues()) pSet->Copy(m_aValues);
}

// The count must be the long one, so short values have to go through vConvertValues first. Slopes
// may be -90 or 90 but not 0; values outside the slope range are not looked at.
bool CRPlaneMacroBas::bValidValues(const CRDoubleAr& values) const {
  if (values.GetSize() != m_nLongCount) return false;
  for (int i = m_nFirstAngle; i < m_nFirstAngle + m_nAngleCount && i < values.GetSize(); ++i)
    if (values[i] < -90.0 || values[i] > 90.0 || values[i] == 0.0) return false;
  return true;
}

// Fills the set of the document passed in, so a macro that already exists keeps its old copy. A
// layout of 14 values with slopes at 4 to 7, as in 1C, gets four times 500, four times 27 and six
// times 2000.
void CRPlaneMacroBas::vSetDefaults(CVogDoc* pDoc) {
  CRDoubleAr* pSet = pDoc && m_nIndex >= 0 ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
  if (!pSet) return;
  pSet->RemoveAll();
  for (int i = 0; i < m_nLongCount; ++i) {
    if (i < m_nFirstAngle)
      pSet->Add(500.0);
    else if (i < m_nFirstAngle + m_nAngleCount)
      pSet->Add(27.0);
    else
      pSet->Add(2000.0);
  }
}

// Rows count from 1 while values count from 0, so row 7 belongs to position 6. The switch lists
// run in parallel: entry k of rows, partners and states describes one switch.
bool CRPlaneMacroBas::bIsSwitchRow(int nRow, bool bLong) const {
  return nFindUInt(bLong ? m_aSwitchRowsLong : m_aSwitchRowsShort, static_cast<UINT>(nRow)) >= 0;
}

// In the short layout several entries can share a row, and the first one answers for it: short row
// 4 of 1C is entries 0 and 1, and entry 0 decides. A row without a switch gives 0.
int CRPlaneMacroBas::nGetSwitch(int nRow, bool bLong) const {
  const int i = nFindUInt(bLong ? m_aSwitchRowsLong : m_aSwitchRowsShort, static_cast<UINT>(nRow));
  return i >= 0 && i < m_aSwitchStates.GetSize() ? static_cast<int>(m_aSwitchStates[i]) : 0;
}

void CRPlaneMacroBas::vSetSwitch(int nRow, bool bLong, int nState) {
  const CArray<UINT, UINT>& rows = bLong ? m_aSwitchRowsLong : m_aSwitchRowsShort;
  for (int i = 0; i < rows.GetSize() && i < m_aSwitchStates.GetSize(); ++i)
    if (rows[i] == static_cast<UINT>(nRow)) m_aSwitchStates[i] = static_cast<UINT>(nState);
}

// Works on the caller's states and leaves the macro's own untouched. The index differs by layout:
// long states have one place per entry, short states one per distinct short row. A click on a row
// already at 1 changes nothing; a switch goes off when its partner is clicked.
void CRPlaneMacroBas::vOnSwitch(int nRow, bool bLong, CArray<UINT, UINT>& states) const {
  const auto vSet = [&states](int i, UINT n) {
    if (i >= 0 && i < states.GetSize()) states[i] = n;
  };
  if (bLong) {
    for (int k = 0; k < m_aSwitchRowsLong.GetSize(); ++k) {
      if (m_aSwitchRowsLong[k] != static_cast<UINT>(nRow) || k >= states.GetSize() || states[k] != 0) continue;
      // With the 2C entries, states 0 0 1 1 and a click on long row 13 give 1 0 0 1: entry 0 goes
      // on, and its partner, row 15 at entry 2, goes off.
      states[k] = 1;
      const UINT nPartner = k < m_aSwitchPartners.GetSize() ? m_aSwitchPartners[k] : 0;
      vSet(std::max(0, nFindUInt(m_aSwitchRowsLong, nPartner)), 0);
    }
    return;
  }
  // The distinct short rows in entry order give the positions of the states.
  CArray<UINT, UINT> distinct;
  for (int k = 0; k < m_aSwitchRowsShort.GetSize(); ++k)
    if (nFindUInt(distinct, m_aSwitchRowsShort[k]) < 0) distinct.Add(m_aSwitchRowsShort[k]);
  const int k = nFindUInt(m_aSwitchRowsShort, static_cast<UINT>(nRow));
  if (k < 0) return;
  const int r = nFindUInt(distinct, static_cast<UINT>(nRow));
  if (r < 0 || r >= states.GetSize() || states[r] != 0) return;
  states[r] = 1;
  // Partners are kept as long rows, so the partner's short row is found through its long entry. In
  // 2C short row 5 leads to long partner 15, that to entry 2 and short row 6, so states 0 1 become
  // 1 0.
  const UINT nPartner = k < m_aSwitchPartners.GetSize() ? m_aSwitchPartners[k] : 0;
  const int nPartnerEntry = nFindUInt(m_aSwitchRowsLong, nPartner);
  const UINT nPartnerShort = nPartnerEntry >= 0 ? m_aSwitchRowsShort[nPartnerEntry] : 0;
  vSet(nFindUInt(distinct, nPartnerShort), 0);
}

// Finds out by trial: the row alone is marked 1, the marks go through the same conversion as real
// values, and the row is a slope if a mark lands in the slope range. With the 6A names, short row
// 3 gives 0 0 1, which becomes 0 0 0 1, and position 3 is the slope.
bool CRPlaneMacroBas::bIsAngleParam(int nRow, bool bLong) const {
  CRDoubleAr marks;
  const int nCount = bLong ? m_nLongCount : m_nShortCount;
  for (int i = 0; i < nCount; ++i) marks.Add(i == nRow - 1 ? 1.0 : 0.0);
  if (!bLong) vConvertValues(marks, m_nShortCount);
  for (int i = m_nFirstAngle; i < m_nFirstAngle + m_nAngleCount && i < marks.GetSize(); ++i)
    if (marks[i] == 1.0) return true;
  return false;
}

// Converts in place, with the direction chosen by nFromCount; a count matching neither layout
// leaves the values alone. An empty set becomes zeros in the long layout, whatever the count says.
void CRPlaneMacroBas::vConvertValues(CRDoubleAr& values, int nFromCount) const {
  if (values.GetSize() == 0) {
    for (int i = 0; i < m_nLongCount; ++i) values.Add(0.0);
    return;
  }
  if (nFromCount == m_nShortCount) {
    while (values.GetSize() < m_nLongCount) values.Add(0.0);
    // Runs from the last name to the first because source and target share the array: going
    // forward would overwrite short values not yet read. With names A|B|G and A1|A2|B|G, the
    // values 500 2000 27 grow to 500 2000 27 0 and end as 500 500 2000 27.
    int l = m_nLongCount - 1;
    for (int s = m_nShortCount - 1; s >= 0; --s) {
      const char c = cNameInitial(m_sShortNames, s);
      // A short name takes the whole run of neighbouring long names with its initial, so
      // neighbouring short names need different initials. One that does not match at l takes
      // nothing, and l waits for the next name.
      while (l >= 0 && c != '\0' && cNameInitial(m_sLongNames, l) == c) {
        values[l] = values[s];
        --l;
      }
    }
  } else if (nFromCount == m_nLongCount) {
    // Forward is right here, since s does not overtake l. The first value of a run counts: 500 600
    // 2000 27 gives 500 2000 27 for A|B|G. The array is not shortened, so what lies beyond
    // m_nShortCount is left over.
    int s = 0;
    int l = 0;
    while (l < m_nLongCount && s < values.GetSize() && l < values.GetSize()) {
      values[s] = values[l];
      const char c = cNameInitial(m_sShortNames, s);
      const int nBefore = l;
      while (l < m_nLongCount && c != '\0' && cNameInitial(m_sLongNames, l) == c) ++l;
      // A short name with no long counterpart still moves on, one position.
      if (l == nBefore) ++l;
      ++s;
    }
  }
}

// Looks at the macro's copy. An angle of 0 passes; a negative one does not, nor does one within
// 0.1 of 90, such as 89.95.
bool CRPlaneMacroBas::bIsSlope(int n) const {
  if (n < 0 || n >= m_aValues.GetSize()) return false;
  const double d = m_aValues[n];
  return std::abs(d - 90.0) >= 0.1 && d >= 0.0;
}

// Changes the document's set, not the copy. If the set is too short for a slope position, vSet
// throws, and the slopes set before that keep the new angle.
void CRPlaneMacroBas::vSetAllSlopes(double dAngle) {
  CRDoubleAr* pSet = pGetDocValues();
  if (!pSet) return;
  const auto vSet = [&](int i) {
    if (i < 0 || i >= pSet->GetSize())
      throw CInvalidArgException(CString::Formatted("plane macro %d has no value %d", m_nIndex, i));
    (*pSet)[i] = dAngle;
  };
  // 6B and 6C keep their widths: only their own slopes take the angle.
  if (dynamic_cast<const CRPlaneMacro6B*>(this)) {
    for (int i : k6BSlopes) vSet(i);
  } else if (dynamic_cast<const CRPlaneMacro6C*>(this)) {
    for (int i : k6CSlopes) vSet(i);
  } else {
    for (int i = m_nFirstAngle; i < m_nFirstAngle + m_nAngleCount; ++i) vSet(i);
  }
}

// Records the rows only. Partners and states come from vPairSwitches, which sizes both lists on
// its first call, so the vAddSwitch calls have to be finished by then.
void CRPlaneMacroBas::vAddSwitch(UINT nLongRow, UINT nShortRow) {
  m_aSwitchRowsLong.Add(nLongRow);
  m_aSwitchRowsShort.Add(nShortRow);
}

// Row A takes the stored state and row B its opposite, so one of the two is on. With common short
// 225 at 1, 6B starts with row 5 at 1 and row 7 at 0. Without a document the state counts as 0.
void CRPlaneMacroBas::vPairSwitches(UINT nRowA, UINT nRowB, int nCommon) {
  const UINT t = static_cast<UINT>(nCommonShort(nCommon) != 0 ? 1 : 0);
  if (m_aSwitchPartners.IsEmpty() && m_aSwitchStates.IsEmpty()) {
    for (int i = 0; i < m_aSwitchRowsLong.GetSize(); ++i) {
      m_aSwitchPartners.Add(0);
      m_aSwitchStates.Add(0);
    }
  }
  for (int i = 0; i < m_aSwitchRowsLong.GetSize(); ++i) {
    if (m_aSwitchRowsLong[i] == nRowA) {
      m_aSwitchPartners[i] = nRowB;
      m_aSwitchStates[i] = t;
    } else if (m_aSwitchRowsLong[i] == nRowB) {
      m_aSwitchPartners[i] = nRowA;
      m_aSwitchStates[i] = 1 - t;
    }
  }
}

// Storing writes the set as it is. Loading drops the values past nKeep; a shorter set stays short,
// and the caller has to deal with it.
void CRPlaneMacroBas::vSerializeSet(CArchive& ar, CRDoubleAr& set, int nKeep) {
  set.Serialize(ar);
  if (ar.IsLoading() && set.GetSize() > nKeep) set.RemoveAt(nKeep, set.GetSize() - nKeep);
}

// The last line relies on Fail not returning, as pSet is null there. Loading fills the document's
// set, and a macro built earlier, this one included, keeps its old copy.
void CRPlaneMacroBas::Serialize(CArchive& ar) {
  CRDoubleAr* pSet = pGetDocValues();
  if (!pSet)
    ar.Fail(CArchiveException::genericException,
            CString::Formatted("%s: no value set of number %d", GetRuntimeClass()->m_lpszClassName, m_nIndex));
  vSerializeSet(ar, *pSet, m_nLongCount);
}

// ---------------------------------------------------------------- dummy

CRPlaneMDummy::CRPlaneMDummy(CVogDoc* pDoc) : CRPlaneMacroBas(pDoc, -1) {
  vSetFixed({0,
             0,
             0,
             0,
             0,
             IDS_PLANE_MACRO_1A_SHORT_NAMES,
             IDS_PLANE_MACRO_1A_LONG_NAMES,
             nullptr,
             nullptr,
             131,
             0,
             0,
             false,
             {}});
}

// Keeps the archive in step where a record has a set that no macro claims: loading reads it and
// lets it go. The base version would fail, as number -1 has no set in the document.
void CRPlaneMDummy::Serialize(CArchive& ar) {
  CRDoubleAr dropped;
  if (ar.IsStoring()) {
    dropped.Serialize(ar);  // an empty set
    return;
  }
  dropped.Serialize(ar);
}

// ---------------------------------------------------------------- family 1

CRPlaneMacro1A::CRPlaneMacro1A(CVogDoc* pDoc) : CRPlaneMacro1(pDoc, kNum1A) {
  // Three short values stand for six long ones, with slopes at 4 and 5. The slope range has to
  // stay inside the long count, because vSetAllSlopes throws on a position the set lacks.
  vSetFixed({3,
             6,
             3,
             4,
             2,
             IDS_PLANE_MACRO_1A_SHORT_NAMES,
             IDS_PLANE_MACRO_1A_LONG_NAMES,
             nullptr,
             nullptr,
             136,
             177,
             3,
             false,
             {kWallMacro1, kWallMacro4}});
}

CRPlaneMacro1B::CRPlaneMacro1B(CVogDoc* pDoc) : CRPlaneMacro1(pDoc, kNum1B) {
  vSetFixed({4,
             8,
             3,
             4,
             4,
             IDS_PLANE_MACRO_1B_SHORT_NAMES,
             IDS_PLANE_MACRO_1B_LONG_NAMES,
             nullptr,
             nullptr,
             137,
             177,
             5,
             false,
             {kWallMacro1, kWallMacro4}});
}

namespace {
// The 1C set before its two end heights (positions 8 and 9) came.
constexpr int k1COldCount = 12;
constexpr int k1CEndHeights = 8;
constexpr double k1CEndHeightDefault = 1200.0;
// The switch entries of 1C: long row, partner, short row.
constexpr UINT k1CSwitches[8][3] = {{7, 9, 4},   {8, 10, 4},  {9, 7, 5},   {10, 8, 5},
                                    {11, 13, 6}, {12, 14, 6}, {13, 11, 7}, {14, 12, 7}};
constexpr int kCommon1CVariant = 81;
constexpr int kCommon1CStates[4] = {135, 136, 45, 46};  // entries 0, 1, 4, 5
}  // namespace

CRPlaneMacro1C::CRPlaneMacro1C(CVogDoc* pDoc) : CRPlaneMacro1B(pDoc, kNum1C) {
  vSetFixed({7,
             14,
             3,
             4,
             4,
             IDS_PLANE_MACRO_1C_SHORT_NAMES,
             IDS_PLANE_MACRO_1C_LONG_NAMES,
             nullptr,
             nullptr,
             352,
             177,
             5,
             false,
             {kWallMacro1, kWallMacro4}});
  m_nVariant = nCommonShort(kCommon1CVariant);
  // A set of exactly 12 values lacks the end heights: two of 1200 go in at 8, and the old
  // positions 8 to 11 move to 10 to 13. This changes the document's set, so a 12-value set read
  // from a file is brought up to date when the next 1C macro is built. The copy was taken before
  // this point and needs the same insertion.
  if (CRDoubleAr* pSet = pGetDocValues(); pSet && pSet->GetSize() == k1COldCount) {
    pSet->InsertAt(k1CEndHeights, k1CEndHeightDefault, 2);
    if (m_aValues.GetSize() >= k1CEndHeights) m_aValues.InsertAt(k1CEndHeights, k1CEndHeightDefault, 2);
  }
  const UINT s0 = nCommonShort(kCommon1CStates[0]) != 0 ? 1 : 0;
  const UINT s1 = nCommonShort(kCommon1CStates[1]) != 0 ? 1 : 0;
  const UINT s4 = nCommonShort(kCommon1CStates[2]) != 0 ? 1 : 0;
  const UINT s5 = nCommonShort(kCommon1CStates[3]) != 0 ? 1 : 0;
  // Partners sit two places apart within each block of four, so entries 2, 3, 6 and 7 are the
  // opposites of 0, 1, 4 and 5. vFillSwitches does not suit this order, as it puts the opposites
  // in the second half.
  const UINT states[8] = {s0, s1, 1 - s0, 1 - s1, s4, s5, 1 - s4, 1 - s5};
  for (int k = 0; k < 8; ++k) {
    m_aSwitchRowsLong.Add(k1CSwitches[k][0]);
    m_aSwitchPartners.Add(k1CSwitches[k][1]);
    m_aSwitchRowsShort.Add(k1CSwitches[k][2]);
    m_aSwitchStates.Add(states[k]);
  }
}

// Four of the eight states are enough, since the constructor derives the others as opposites.
void CRPlaneMacro1C::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  vSetCommonShort(kCommonShortPlaneMacroSwitch4, static_cast<int>(m_aSwitchStates[4]));
  vSetCommonShort(kCommonShortPlaneMacroSwitch5, static_cast<int>(m_aSwitchStates[5]));
  vSetCommonShort(kCommonShortPlaneMacroSwitch0, static_cast<int>(m_aSwitchStates[0]));
  vSetCommonShort(kCommonShortPlaneMacroSwitch1, static_cast<int>(m_aSwitchStates[1]));
  vSetCommonShort(kCommon1CVariant, m_nVariant);
}

// Replaces the base rule because two pairs depend on each other. Clicking long row 9 puts 7 off,
// 11 on and 13 off; clicking 13 puts 11 off, 7 on and 9 off. So a click cannot leave 9 and 13 on
// together, while a click on 7 does not touch 11 and 13. Rows 8, 10, 12 and 14 work the same way.
void CRPlaneMacro1C::vOnSwitch(int nRow, bool bLong, CArray<UINT, UINT>& states) const {
  // Each clicked row sets fixed states: {index, state} pairs, -1 ends.
  struct Rule {
    int nRow;
    int sets[4][2];
  };
  static const Rule kLong[] = {
      {7, {{0, 1}, {2, 0}, {-1, 0}, {-1, 0}}},  {8, {{1, 1}, {3, 0}, {-1, 0}, {-1, 0}}},
      {9, {{0, 0}, {2, 1}, {4, 1}, {6, 0}}},    {10, {{1, 0}, {3, 1}, {5, 1}, {7, 0}}},
      {11, {{4, 1}, {6, 0}, {-1, 0}, {-1, 0}}}, {12, {{5, 1}, {7, 0}, {-1, 0}, {-1, 0}}},
      {13, {{0, 1}, {2, 0}, {4, 0}, {6, 1}}},   {14, {{1, 1}, {3, 0}, {5, 0}, {7, 1}}},
  };
  // The index here counts distinct short rows, so 0 to 3 stand for rows 4 to 7. Row 5 gives the
  // states 0 1 1 0, row 7 gives 1 0 0 1.
  static const Rule kShort[] = {
      {4, {{0, 1}, {1, 0}, {-1, 0}, {-1, 0}}},
      {5, {{0, 0}, {1, 1}, {2, 1}, {3, 0}}},
      {6, {{2, 1}, {3, 0}, {-1, 0}, {-1, 0}}},
      {7, {{0, 1}, {1, 0}, {2, 0}, {3, 1}}},
  };
  // The tables have eight and four rules and so different array types; as spans they share one,
  // and the conditional can choose. A row without a rule leaves the states alone.
  for (const Rule& r : bLong ? std::span<const Rule>(kLong) : std::span<const Rule>(kShort)) {
    if (r.nRow != nRow) continue;
    for (const auto& set : r.sets)
      if (set[0] >= 0 && set[0] < states.GetSize()) states[set[0]] = static_cast<UINT>(set[1]);
  }
}

// ---------------------------------------------------------------- family 2

bool CRPlaneMacro2::bFitsWallMacro(CRWallMacroBas* pWallMacro) const {
  // Null is turned away before the base asks for a class code.
  return pWallMacro && CRPlaneMacroBas::bFitsWallMacro(pWallMacro);
}

CRPlaneMacro2A::CRPlaneMacro2A(CVogDoc* pDoc) : CRPlaneMacro2(pDoc, kNum2A) {
  vSetFixed({3,
             10,
             4,
             6,
             4,
             IDS_PLANE_MACRO_2A_SHORT_NAMES,
             IDS_PLANE_MACRO_2A_LONG_NAMES,
             nullptr,
             nullptr,
             138,
             178,
             5,
             false,
             {kWallMacro2}});
}

CRPlaneMacro2B::CRPlaneMacro2B(CVogDoc* pDoc) : CRPlaneMacro2(pDoc, kNum2B) {
  vSetFixed({4,
             12,
             4,
             6,
             6,
             IDS_PLANE_MACRO_2B_SHORT_NAMES,
             IDS_PLANE_MACRO_2B_LONG_NAMES,
             nullptr,
             nullptr,
             139,
             178,
             7,
             false,
             {kWallMacro2}});
}

namespace {
// The C variants' switch entries (long row, partner, short row) and the
// common shorts of their states and variant.
constexpr UINT k2CSwitches[4][3] = {{13, 15, 5}, {14, 16, 5}, {15, 13, 6}, {16, 14, 6}};
constexpr int k2CStates[2] = {47, 48};
constexpr int kCommon2CVariant = 82;
constexpr UINT k3CSwitches[6][3] = {{15, 18, 5}, {16, 19, 5}, {17, 20, 5}, {18, 15, 6}, {19, 16, 6}, {20, 17, 6}};
constexpr int k3CStates[3] = {49, 50, 51};
constexpr int kCommon3CVariant = 83;
constexpr UINT k5CSwitches[2][3] = {{7, 8, 5}, {8, 7, 6}};
constexpr int k5CStates[1] = {52};
constexpr int kCommon5CVariant = 84;

// Fills the four switch lists: the first half of the entries take the states
// of their common shorts, the second half the opposite of their partner.
template <size_t N, size_t M>
void vFillSwitches(CRPlaneMacroBas& macro, const UINT (&entries)[N][3], const int (&commons)[M], CVogDoc* pDoc) {
  // Expects empty lists, N twice M, and entries ordered so that entry k + M is the partner of k.
  // For 2C, common shorts 47 at 1 and 48 at 0 give the states 1 0 0 1: entries 2 and 3 read back
  // what entries 0 and 1 have just added.
  for (size_t k = 0; k < N; ++k) {
    macro.m_aSwitchRowsLong.Add(entries[k][0]);
    macro.m_aSwitchPartners.Add(entries[k][1]);
    macro.m_aSwitchRowsShort.Add(entries[k][2]);
    const UINT s =
        k < M ? (pDoc && pDoc->nGetCommonShort(commons[k]) != 0 ? 1u : 0u) : 1u - macro.m_aSwitchStates[k - M];
    macro.m_aSwitchStates.Add(s);
  }
}
}  // namespace

CRPlaneMacro2C::CRPlaneMacro2C(CVogDoc* pDoc) : CRPlaneMacro2B(pDoc, kNum2C) {
  vSetFixed({6,
             16,
             4,
             6,
             6,
             IDS_PLANE_MACRO_2C_SHORT_NAMES,
             IDS_PLANE_MACRO_2C_LONG_NAMES,
             nullptr,
             nullptr,
             357,
             178,
             7,
             false,
             {kWallMacro2}});
  m_nVariant = nCommonShort(kCommon2CVariant);
  vFillSwitches(*this, k2CSwitches, k2CStates, m_pDoc);
}

// Saves the first half of the states, which is what vFillSwitches reads; the second half follows
// from it.
void CRPlaneMacro2C::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  for (int k = 0; k < 2; ++k) vSetCommonShort(k2CStates[k], static_cast<int>(m_aSwitchStates[k]));
  vSetCommonShort(kCommon2CVariant, m_nVariant);
}

// ---------------------------------------------------------------- family 3

CRPlaneMacro3::CRPlaneMacro3(CVogDoc* pDoc, int nIndex) : CRPlaneMacroBas(pDoc, nIndex) {
  m_bShowOption = 1;
  m_bOption = nCommonShort(kCommonOption3) != 0 ? 1 : 0;
}

CRPlaneMacro3A::CRPlaneMacro3A(CVogDoc* pDoc) : CRPlaneMacro3(pDoc, kNum3A) {
  vSetFixed({4,
             11,
             4,
             7,
             4,
             IDS_PLANE_MACRO_3A_SHORT_NAMES,
             IDS_PLANE_MACRO_3A_LONG_NAMES,
             nullptr,
             nullptr,
             140,
             179,
             5,
             false,
             {kWallMacro3}});
}

CRPlaneMacro3B::CRPlaneMacro3B(CVogDoc* pDoc) : CRPlaneMacro3(pDoc, kNum3B) {
  vSetFixed({4,
             14,
             4,
             7,
             7,
             IDS_PLANE_MACRO_3B_SHORT_NAMES,
             IDS_PLANE_MACRO_3B_LONG_NAMES,
             nullptr,
             nullptr,
             141,
             179,
             8,
             false,
             {kWallMacro3}});
}

CRPlaneMacro3C::CRPlaneMacro3C(CVogDoc* pDoc) : CRPlaneMacro3B(pDoc, kNum3C) {
  vSetFixed({6,
             20,
             4,
             7,
             7,
             IDS_PLANE_MACRO_3C_SHORT_NAMES,
             IDS_PLANE_MACRO_3C_LONG_NAMES,
             nullptr,
             nullptr,
             358,
             179,
             8,
             false,
             {kWallMacro3}});
  m_nVariant = nCommonShort(kCommon3CVariant);
  vFillSwitches(*this, k3CSwitches, k3CStates, m_pDoc);
}

// Here the halves are three entries long, so entries 0 to 2 are saved and 3 to 5 follow from them.
void CRPlaneMacro3C::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  for (int k = 0; k < 3; ++k) vSetCommonShort(k3CStates[k], static_cast<int>(m_aSwitchStates[k]));
  vSetCommonShort(kCommon3CVariant, m_nVariant);
}

// ---------------------------------------------------------------- family 5

CRPlaneMacro5A::CRPlaneMacro5A(CVogDoc* pDoc) : CRPlaneMacro5(pDoc, kNum5A) {
  // The slopes at 3 and 4 end the long layout, so no value comes after them. Families 5 and 6 set
  // bSkipHeightMatch; families 1 to 3 leave it false.
  vSetFixed({3,
             5,
             2,
             3,
             2,
             IDS_PLANE_MACRO_5A_SHORT_NAMES,
             IDS_PLANE_MACRO_5A_LONG_NAMES,
             nullptr,
             nullptr,
             203,
             205,
             4,
             true,
             {kWallMacro4, kOpeningWallMacro, kDormerWallMacro}});
}

CRPlaneMacro5B::CRPlaneMacro5B(CVogDoc* pDoc) : CRPlaneMacro5(pDoc, kNum5B) {
  vSetFixed({4,
             6,
             2,
             3,
             3,
             IDS_PLANE_MACRO_5B_SHORT_NAMES,
             IDS_PLANE_MACRO_5B_LONG_NAMES,
             nullptr,
             nullptr,
             204,
             205,
             5,
             true,
             {kWallMacro4, kOpeningWallMacro, kDormerWallMacro}});
}

CRPlaneMacro5C::CRPlaneMacro5C(CVogDoc* pDoc) : CRPlaneMacro5B(pDoc, kNum5C) {
  vSetFixed({6,
             8,
             2,
             3,
             3,
             IDS_PLANE_MACRO_5C_SHORT_NAMES,
             IDS_PLANE_MACRO_5C_LONG_NAMES,
             nullptr,
             nullptr,
             359,
             205,
             5,
             true,
             {kWallMacro4, kOpeningWallMacro, kDormerWallMacro}});
  m_nVariant = nCommonShort(kCommon5CVariant);
  vFillSwitches(*this, k5CSwitches, k5CStates, m_pDoc);
}

void CRPlaneMacro5C::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  vSetCommonShort(k5CStates[0], static_cast<int>(m_aSwitchStates[0]));
  vSetCommonShort(kCommon5CVariant, m_nVariant);
}

// ---------------------------------------------------------------- family 6

CRPlaneMacro6A::CRPlaneMacro6A(CVogDoc* pDoc) : CRPlaneMacroBas(pDoc, kNum6A) {
  // Three short values stand for four long ones: A serves A1 and A2, and the one slope is at
  // position 3.
  vSetFixed({3, 4, 2, 3, 1, 0, 0, "A|B|G", "A1|A2|B|G", 608, 205, 0, true, {kDormerWallMacro}});
}

CRPlaneMacro6B::CRPlaneMacro6B(CVogDoc* pDoc) : CRPlaneMacro6A(pDoc, kNum6B) {
  vSetFixed({5, 8, 2, 5, 3, 0, 0, "A|B|G|C|H", "A1|A2|B|G|C1|C2|H1|H2", 609, 205, 3, true, {kDormerWallMacro}});
  // Long rows 5 to 8 are C1, C2, H1 and H2; short rows 4 and 5 are C and H. C1 pairs with H1 and
  // C2 with H2, so entries 0 and 1 hold the states to save and 2 and 3 their opposites.
  vAddSwitch(5, 4);
  vAddSwitch(6, 4);
  vAddSwitch(7, 5);
  vAddSwitch(8, 5);
  vPairSwitches(5, 7, kCommon6Switch0);
  vPairSwitches(6, 8, kCommon6Switch1);
}

void CRPlaneMacro6B::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  vSetCommonShort(kCommon6Switch0, static_cast<int>(m_aSwitchStates[0]));
  vSetCommonShort(kCommon6Switch1, static_cast<int>(m_aSwitchStates[1]));
}

bool CRPlaneMacro6B::bValidValues(const CRDoubleAr& values) const {
  return bValidSlopes(values, m_nLongCount, k6BSlopes);
}

// The base pass comes first to size the set; positions 3 to 7 are then replaced, as its slope
// range does not suit this layout. The result is 500 500 500 27 600 600 60 60.
void CRPlaneMacro6B::vSetDefaults(CVogDoc* pDoc) {
  CRPlaneMacroBas::vSetDefaults(pDoc);
  CRDoubleAr* pSet = pDoc ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
  if (!pSet || pSet->GetSize() <= 5) return;
  (*pSet)[4] = (*pSet)[5] = 600.0;
  (*pSet)[3] = 27.0;
  (*pSet)[6] = (*pSet)[7] = 60.0;
}

// Marks the row as the base does but tests k6BSlopes. Short row 5, H, marks positions 6 and 7 and
// is an angle; row 4, C, marks 4 and 5 and is not.
bool CRPlaneMacro6B::bIsAngleParam(int nRow, bool bLong) const {
  CRDoubleAr marks;
  const int nCount = bLong ? m_nLongCount : m_nShortCount;
  for (int i = 0; i < nCount; ++i) marks.Add(i == nRow - 1 ? 1.0 : 0.0);
  if (!bLong) vConvertValues(marks, m_nShortCount);
  for (int i : k6BSlopes)
    if (i < marks.GetSize() && marks[i] == 1.0) return true;
  return false;
}

void CRPlaneMacro6B::Serialize(CArchive& ar) {
  const int v = ar.nGetVersion();
  CRDoubleAr* pSet = pGetDocValues();
  if (!pSet) ar.Fail(CArchiveException::genericException, "CRPlaneMacro6B: no value set");
  if (ar.IsStoring()) {
    if (v >= kVerPlaneMacro6BWidths) {
      vSerializeSet(ar, *pSet, m_nLongCount);
      return;
    }
    // The older six values: what reading puts at positions 3 and 5 of the
    // eight goes out again, so that a set read from such a file is written
    // as it was read.
    CRDoubleAr older;
    // The removal is done on a copy, so storing in the older form leaves the document's set whole.
    // Once position 3 is gone, the old position 5 is at 4, hence the indices 3 and 4: a b c d e f
    // g h becomes a b c e g h.
    older.Copy(*pSet);
    for (int i : {3, 4})
      if (i < older.GetSize()) older.RemoveAt(i);
    vSerializeSet(ar, older, m_nLongCount);
    return;
  }
  vSerializeSet(ar, *pSet, m_nLongCount);
  if (v < kVerPlaneMacro6BWidths && pSet->GetSize() >= 4) pSet->InsertAt(4, 600.0, 2);
  if (v < kVerPlaneMacro6BSlopeFirst && pSet->GetSize() >= 6) {
    // Moves one value from 5 to 3: a b c d e f g h becomes a b c f d e g h. The insertion above
    // has to come first, since these positions are counted in the eight-value layout.
    const double d = (*pSet)[5];
    pSet->RemoveAt(5);
    pSet->InsertAt(3, d);
  }
}

CRPlaneMacro6C::CRPlaneMacro6C(CVogDoc* pDoc) : CRPlaneMacro6A(pDoc, kNum6C) {
  vSetFixed({4, 6, 2, 3, 3, 0, 0, "A|G|B|H", "A|G|B1|B2|H1|H2", 990, 995, 3, true, {kDormerWallMacro}});
  // Long rows 3 to 6 are B1, B2, H1 and H2; short rows 3 and 4 are B and H. B1 pairs with H1 and
  // B2 with H2.
  vAddSwitch(3, 3);
  vAddSwitch(4, 3);
  vAddSwitch(5, 4);
  vAddSwitch(6, 4);
  vPairSwitches(3, 5, kCommon6Switch0);
  vPairSwitches(4, 6, kCommon6Switch1);
}

// Writes the same two common shorts as 6B, so whichever of the two is saved last decides how both
// start.
void CRPlaneMacro6C::vSaveValues() {
  CRPlaneMacroBas::vSaveValues();
  vSetCommonShort(kCommon6Switch0, static_cast<int>(m_aSwitchStates[0]));
  vSetCommonShort(kCommon6Switch1, static_cast<int>(m_aSwitchStates[1]));
}

bool CRPlaneMacro6C::bValidValues(const CRDoubleAr& values) const {
  return bValidSlopes(values, m_nLongCount, k6CSlopes);
}

// The base range covers 3 to 5 and leaves 500 at the slope position 1, so positions 1 to 5 are set
// again. The result is 500 27 600 600 60 60.
void CRPlaneMacro6C::vSetDefaults(CVogDoc* pDoc) {
  CRPlaneMacroBas::vSetDefaults(pDoc);
  CRDoubleAr* pSet = pDoc ? pDoc->pGetPlaneMacroValues(m_nIndex) : nullptr;
  if (!pSet || pSet->GetSize() <= 5) return;
  (*pSet)[2] = (*pSet)[3] = 600.0;
  (*pSet)[1] = 27.0;
  (*pSet)[4] = (*pSet)[5] = 60.0;
}

// Short row 2, G, marks position 1 and is an angle; row 3, B, marks the widths at 2 and 3 and is
// not.
bool CRPlaneMacro6C::bIsAngleParam(int nRow, bool bLong) const {
  CRDoubleAr marks;
  const int nCount = bLong ? m_nLongCount : m_nShortCount;
  for (int i = 0; i < nCount; ++i) marks.Add(i == nRow - 1 ? 1.0 : 0.0);
  if (!bLong) vConvertValues(marks, m_nShortCount);
  for (int i : k6CSlopes)
    if (i < marks.GetSize() && marks[i] == 1.0) return true;
  return false;
}

// ---------------------------------------------------------------- lists

void vCreatePlaneMacroList(CVogDoc* pDoc, CObArray& out, bool bGuideOrder) {
  // Builds fifteen macros that belong to the caller. Guide order turns the three groups round but
  // keeps the order within a group.
  const auto vGroup1 = [&] {
    out.Add(new CRPlaneMacro1A(pDoc));
    out.Add(new CRPlaneMacro1B(pDoc));
    out.Add(new CRPlaneMacro1C(pDoc));
  };
  const auto vGroup2 = [&] {
    out.Add(new CRPlaneMacro2A(pDoc));
    out.Add(new CRPlaneMacro2B(pDoc));
    out.Add(new CRPlaneMacro2C(pDoc));
    out.Add(new CRPlaneMacro3A(pDoc));
    out.Add(new CRPlaneMacro3B(pDoc));
    out.Add(new CRPlaneMacro3C(pDoc));
  };
  const auto vGroup3 = [&] {
    out.Add(new CRPlaneMacro5A(pDoc));
    out.Add(new CRPlaneMacro5B(pDoc));
    out.Add(new CRPlaneMacro5C(pDoc));
    out.Add(new CRPlaneMacro6A(pDoc));
    out.Add(new CRPlaneMacro6B(pDoc));
    out.Add(new CRPlaneMacro6C(pDoc));
  };
  if (bGuideOrder) {
    vGroup3();
    vGroup2();
    vGroup1();
  } else {
    vGroup1();
    vGroup2();
    vGroup3();
  }
}

// The order is part of the file format: a set is known by its place alone, and shorter records
// hold a leading part of this list. A new stored macro therefore has to go at the end.
void CRPlaneMacroValues::vCreateMacros(CVogDoc* pDoc, CObArray& out) {
  vWriteLog(1, "CRPlaneMacroDlg::vCreateMacros");
  out.Add(new CRPlaneMacro1A(pDoc));
  out.Add(new CRPlaneMacro1B(pDoc));
  out.Add(new CRPlaneMacro2A(pDoc));
  out.Add(new CRPlaneMacro2B(pDoc));
  out.Add(new CRPlaneMacro3A(pDoc));
  out.Add(new CRPlaneMacro3B(pDoc));
  out.Add(new CRPlaneMacro5A(pDoc));
  out.Add(new CRPlaneMacro5B(pDoc));
  out.Add(new CRPlaneMacro1C(pDoc));
  out.Add(new CRPlaneMacro2C(pDoc));
  out.Add(new CRPlaneMacro3C(pDoc));
  out.Add(new CRPlaneMacro5C(pDoc));
  out.Add(new CRPlaneMacro6A(pDoc));
  out.Add(new CRPlaneMacro6B(pDoc));
  vWriteLog(1, "CRPlaneMacroDlg::vCreateMacros,exit");
}

// Uses the full list, so 6C gets its defaults too. Sets that already hold values are overwritten.
void CRPlaneMacroValues::vResetMacroDefaults(CVogDoc* pDoc) {
  CObArray list;
  const CRMacroListGuard guard(list);
  vCreatePlaneMacroList(pDoc, list, false);
  for (CObject* p : list) static_cast<CRPlaneMacroBas*>(p)->vSetDefaults(pDoc);
}

// Skipping empty sets also keeps the loop going: vSetAllSlopes throws when a slope position is
// missing, and the macros before it would already be changed.
void CRPlaneMacroValues::vSetPitchOfAll(CVogDoc* pDoc, double dPitch) {
  CObArray list;
  const CRMacroListGuard guard(list);
  vCreatePlaneMacroList(pDoc, list, false);
  // A project that holds no values for a macro yet has no slopes of it to change.
  for (CObject* p : list)
    if (auto* pMacro = static_cast<CRPlaneMacroBas*>(p); pMacro->nGetDocSetSize() > 0) pMacro->vSetAllSlopes(dPitch);
}

int CRPlaneMacroValues::nStoredSets(int nVersion) {
  // The oldest form has 4 + 3 = 7 sets. Later ones leave sets off the end of the list, and the
  // cuts add up: a version that meets both conditions stores 14 - 2 - 1 = 11 sets, 1A to 3C,
  // without 5C, 6A and 6B.
  if (nVersion <= kVerPlaneMacroOldSets) return kOldReadSets + kOldDroppedSets;
  int n = kStoredMacros;
  if (nVersion <= kVerPlaneMacroNo5C6A) n -= 2;
  if (nVersion < kVerPlaneMacro6B) n -= 1;
  return n;
}

void CRPlaneMacroValues::Serialize(CArchive& ar) {
  // A failure names the record.
  vSerializeNamed("CRPlaneMacroDlg", [&] { vSerializeSets(ar); });
}

void CRPlaneMacroValues::vSerializeSets(CArchive& ar) {
  auto* pDoc = dynamic_cast<CVogDoc*>(ar.m_pDocument);
  if (!pDoc) ar.Fail(CArchiveException::genericException, "the plane-macro values need a project");
  const int v = ar.nGetVersion();
  CObArray list;
  const CRMacroListGuard guard(list);
  // The list can be built before values are read or defaults filled in, because the macros
  // serialize the document's sets and not their copies.
  vCreateMacros(pDoc, list);
  const auto pMacro = [&list](int i) { return static_cast<CRPlaneMacroBas*>(list.GetAt(i)); };

  if (ar.IsStoring()) {
    // A project never cleared has no sets yet: it stores the defaults.
    bool bAnySet = false;
    // One set with values is enough to skip the defaults, which would otherwise overwrite it.
    for (CObject* p : list) bAnySet = bAnySet || static_cast<CRPlaneMacroBas*>(p)->nGetDocSetSize() > 0;
    if (!bAnySet) vResetMacroDefaults(pDoc);
    const int n = nStoredSets(v);
    ar << static_cast<WORD>(n);
    if (v <= kVerPlaneMacroOldSets) {
      // Four sets, then three unused (empty) ones.
      for (int i = 0; i < kOldReadSets; ++i) pMacro(i)->Serialize(ar);
      for (int i = 0; i < kOldDroppedSets; ++i) CRPlaneMDummy(pDoc).Serialize(ar);
      return;
    }
    for (int i = 0; i < n; ++i) pMacro(i)->Serialize(ar);
    return;
  }
  WORD n = 0;
  // The count has to be read in the old form too, to move the archive on, although the fixed 4 and
  // 3 are used there instead of n.
  ar >> n;
  if (v <= kVerPlaneMacroOldSets) {
    for (int i = 0; i < kOldReadSets; ++i) pMacro(i)->Serialize(ar);
    for (int i = 0; i < kOldDroppedSets; ++i) CRPlaneMDummy(pDoc).Serialize(ar);
  } else if (list.GetSize() < n) {
    // The record has more sets than there are macros: the surplus goes into dummies, so that the
    // archive stands at the end of the record for whatever follows.
    for (int i = 0; i < list.GetSize(); ++i) pMacro(i)->Serialize(ar);
    for (int i = list.GetSize(); i < n; ++i) CRPlaneMDummy(pDoc).Serialize(ar);
  } else {
    // A record with 11 sets fills positions 0 to 10, and 5C, 6A and 6B get their defaults. Without
    // the second loop they would keep whatever the document held before.
    for (int i = 0; i < n; ++i) pMacro(i)->Serialize(ar);
    for (int i = n; i < list.GetSize(); ++i) pMacro(i)->vSetDefaults(pDoc);
  }
}
