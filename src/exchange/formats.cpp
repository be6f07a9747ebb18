/*
 * Keeps the project's truss types in twelve groups, each a set of parallel arrays (name, mark
 * pattern, start, flags, colour), and makes new truss marks from them. A type is addressed by
 * group and entry or by one flat index that counts through the groups in order. Group 5 has two
 * further arrays, states and reals, with one value per type. Loading runs in two steps: Serialize
 * reads the stored groups and inserts the types the file's version lacked, then vAfterRead must
 * fill the group 5 values and apply the active flags from the ini file.
 */
#include "exchange/formats.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <set>
#include <string>

#include "document/vogdoc.h"
#include "exchange/exchange_gates.h"
#include "model/colors.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/version_gates.h"
#include "platform/archive.h"
#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/resources.h"
#include "platform/string_ids.h"
#include "truss/record_errors.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

// The document's typed accessor of the project's truss-mark formats.
IMPLEMENT_DOC_RECORD(CRFormats, pGetFormats, m_pData->m_Formats)

IMPLEMENT_SERIAL(CRFormats, CObject, 1)

bool CRFormats::s_bStavmerin = false;

namespace {

// These sizes match the name lists below and are also the least a group may hold after loading.
// Raising one needs a row in kInserted as well, or older files fail the size check at the end of
// Serialize.
constexpr int kDefaultSizes[CRFormats::kGroups] = {9, 1, 3, 1, 3, 19, 1, 2, 2, 2, 1, 1};

// Catalogue texts of the default type names, per group.
const std::vector<UINT> kNameIds[CRFormats::kGroups] = {
    {IDS_FORMAT_COMMON_TRUSS, IDS_FORMAT_ATTIC_TRUSS, IDS_FORMAT_SPANDREL_TRUSS, IDS_FORMAT_SCISSOR_TRUSS,
     IDS_FORMAT_STUB_TRUSS, IDS_FORMAT_ROOM_IN_ROOF_TRUSS, IDS_FORMAT_RAISED_TIE_TRUSS, IDS_FORMAT_MONO_TRUSS,
     IDS_FORMAT_SCISSOR_ATTIC_TRUSS},
    {IDS_FORMAT_PURLIN},
    {IDS_FORMAT_BEAM, IDS_FORMAT_TILTED_BEAM, IDS_FORMAT_MAIN_BEAM},
    {IDS_FORMAT_PLATE_BEAM},
    {IDS_FORMAT_WIND_BRACE, IDS_FORMAT_WIND_BRACE_LYING, IDS_FORMAT_WIND_BRACE_STANDING},
    {IDS_FORMAT_INFILL_RAFTER, IDS_FORMAT_INFILL_JACK, IDS_FORMAT_INFILL_CEILING_JOIST, IDS_FORMAT_INFILL_POST,
     IDS_FORMAT_INFILL_VALLEY_JACK, IDS_FORMAT_INFILL_HIP_JACK, IDS_FORMAT_INFILL_PURLIN, IDS_FORMAT_INFILL_STRUT,
     IDS_FORMAT_INFILL_TRIMMER, IDS_FORMAT_INFILL_COLLAR, IDS_FORMAT_INFILL_HEADER, IDS_FORMAT_INFILL_SOLE_PLATE,
     IDS_FORMAT_INFILL_WALL_PLATE, IDS_FORMAT_INFILL_EDGE_RAFTER, IDS_FORMAT_INFILL_EDGE_JOIST,
     IDS_FORMAT_INFILL_FLOOR_JOIST, IDS_FORMAT_INFILL_FLOOR_HEADER, IDS_FORMAT_INFILL_FLOOR_TRIMMER,
     IDS_FORMAT_INFILL_RIDGE_BOARD},
    {IDS_FORMAT_GABLE_LADDER},
    {IDS_FORMAT_GABLE_TRUSS, IDS_FORMAT_GABLE_TRUSS_SECOND},
    {IDS_FORMAT_METAL_WEB_JOIST, IDS_FORMAT_METAL_WEB_GIRDER_JOIST},
    {IDS_FORMAT_WALL_PANEL, IDS_FORMAT_GABLE_WALL_PANEL},
    {IDS_FORMAT_FLOOR_TRUSS},
    {IDS_FORMAT_RIM_JOIST},
};

// Groups written below this version: the first seven.
constexpr int kGroupsBeforeWide = 7;
// Group 6 of files up to 221 held something else: it is read and dropped.
constexpr int kVerLastOldGroup6 = 221;
// Start texts: none before 157, whole numbers from 157 to 170, texts from 171.
constexpr int kVerStartNumbers = 157;
constexpr int kVerStartTexts = 171;
constexpr int kColourIndex = 8;

COLORREF nDefaultColour() { return nGetColor(kColourIndex, false, -1); }

bool bInFormatCodes(int n, std::initializer_list<int> values) {
  return std::find(values.begin(), values.end(), n) != values.end();
}

// One row of the types later versions added, in the order a reader inserts them.
struct CRInsertedType {
  // The entry is the position at which the type is inserted, counted after the earlier rows have
  // been applied. Rows of one group therefore stand in ascending order.
  int nGroup;
  int nEntry;
  // True when files of version v were written without this type.
  bool (*pfnApplies)(int v);
};

// The types a reader of version v inserts, in insertion order. Whether (9, 1)
// is inserted also depends on the group (see Serialize).
const CRInsertedType kInserted[] = {
    {0, 4, [](int v) { return v < kVerTrussDepth; }},
    {5, 1, [](int v) { return v < 169; }},
    {5, 2, [](int v) { return v < 169; }},
    {5, 3, [](int v) { return v < 169; }},
    {0, 5, [](int v) { return v < 182; }},
    {5, 4, [](int v) { return v < kVerDesignCodeFirst; }},
    {5, 5, [](int v) { return v < kVerDimension12; }},
    {5, 6, [](int v) { return v < kVerDimensions13And14; }},
    {5, 7, [](int v) { return v < kVerDimensions13And14; }},
    {5, 8, [](int v) { return v < kVerDimension15; }},
    {5, 9, [](int v) { return v < kVerDimension16; }},
    {5, 10, [](int v) { return v < 217; }},
    {5, 11, [](int v) { return v < 230; }},
    {5, 12, [](int v) { return v < 230; }},
    {0, 6, [](int v) { return v < kVerDimensions21To24; }},
    {5, 13, [](int v) { return v < kVerDimensions21To24; }},
    {5, 14, [](int v) { return v < kVerDimensions21To24; }},
    {2, 1, [](int v) { return v < 285; }},
    {2, 2, [](int v) { return v < kVerJoistSpacing; }},
    {7, 1, [](int v) { return v >= kVerJoistHeight && v < 349; }},
    {5, 15, [](int v) { return v < kVerFormatTypes5x15To17; }},
    {5, 16, [](int v) { return v < kVerFormatTypes5x15To17; }},
    {5, 17, [](int v) { return v < kVerFormatTypes5x15To17; }},
    {9, 1, [](int v) { return v <= 380; }},
    {0, 7, [](int v) { return v <= 392; }},
    {0, 8, [](int v) { return v <= 392; }},
    {5, 18, [](int v) { return v < kVerDimension38; }},
    {4, 1, [](int v) { return v < kVerTiltedWindBraces; }},
    {4, 2, [](int v) { return v < kVerDimensions43To46; }},
};

template <class T>
void vWriteArray(CArchive& ar, const CArray<T, T>& a) {
  ar.WriteCount(static_cast<ULONGLONG>(a.GetSize()));
  for (const T& x : a) ar << x;
}

// The count is checked against the element size before the array is sized, so a damaged count is
// caught before memory is requested for it.
template <class T>
void vReadArray(CArchive& ar, CArray<T, T>& a) {
  const ULONGLONG n = ar.ReadCount();
  ar.CheckCount(n, sizeof(T));
  a.SetSize(static_cast<int>(n));
  for (T& x : a) ar >> x;
}

void vReadStrings(CArchive& ar, CStringArray& a) {
  a.RemoveAll();
  a.Serialize(ar);
}

// Without a document the code is -1, which is in none of the lists of sDefaultPattern, so the
// general patterns apply.
int nFormatCodeOf(const CVogDoc* pDoc) { return pDoc ? pDoc->m_nDesignCode : -1; }

}  // namespace

// ---------------------------------------------------------------- defaults

int CRFormats::nDefaultGroupSize(int nGroup) { return nGroup >= 0 && nGroup < kGroups ? kDefaultSizes[nGroup] : 0; }

// An empty name is a normal answer: for a group or entry outside the defaults, for a missing
// catalogue text, and for joists while s_bStavmerin is set. Callers store it as it is.
CString CRFormats::sDefaultName(int nGroup, int nEntry) {
  if (nGroup < 0 || nGroup >= kGroups || nEntry < 0) return CString();
  const std::vector<UINT>& ids = kNameIds[nGroup];
  if (nEntry >= static_cast<int>(ids.size())) return CString();
  if (nGroup == kMainTypeJoist && s_bStavmerin) return CString();
  const char* psz = pszGetCatalogueText(ids[static_cast<size_t>(nEntry)]);
  return psz ? CString(psz) : CString();
}

// In a pattern % marks the place of the number. Some groups depend on the design code: for
// spandrels code 13 gives GiBi% and code 3, being in none of the lists, falls through to SP%.
// Entries past the listed ones still get the group's general pattern, so a type added by hand has
// one to start from.
CString CRFormats::sDefaultPattern(int nGroup, int nEntry, int nCode) {
  switch (nGroup) {
    case kMainTypeCommon: {
      static const char* const k[] = {"T%", "V%", "SPR%", "S%", "SB%", "T%", "T%", "T%", "T%"};
      return nEntry >= 0 && nEntry < 9 ? CString(k[nEntry]) : CString("T%");
    }
    case kMainTypeRafter:
      return "P%";
    case kMainTypeBeam:
      return nEntry == 2 ? "MB%" : "B%";
    case kMainTypeRoofCutBeam:
      return "PL%";
    case kMainTypeWindBrace:
      return nEntry == 1 ? "L_VB%" : nEntry == 2 ? "K_VB%" : "VB%";
    case kMainTypeInfill:
      return "U%";
    case kMainTypeLadder:
      return "G%";
    case kMainTypeSpandrel:
      if (bInFormatCodes(nCode, {1, 2, 7, 101, 104})) return "GT%";
      if (bInFormatCodes(nCode, {4, 13})) return "GiBi%";
      if (bInFormatCodes(nCode, {5, 14, 105})) return "GavlS%";
      if (bInFormatCodes(nCode, {6, 8, 103})) return "PK%";
      if (bInFormatCodes(nCode, {11, 12, 17, 106})) return "PSZ%";
      return "SP%";
    case kMainTypeJoist:
      return s_bStavmerin ? "SM%" : "KR%";
    case kMainTypeWallPanel: {
      // The code picks the language of the letters and the entry picks the g: entry 1 becomes VEg%
      // under code 5 and WPg% under code 3.
      const bool bVe = bInFormatCodes(nCode, {1, 2, 5, 7, 14, 101, 104, 105});
      if (nEntry == 1) return bVe ? "VEg%" : "WPg%";
      return bVe ? "VE%" : "WP%";
    }
    case kMainTypeFloorTruss:
      return "F%";
    case kMainTypeRimJoist:
      return "RJ%";
    default:
      return CString();
  }
}

// This decides the initial active flag and forbids nothing: a type refused here can still be
// switched on by vSetActive or by the ini file.
bool CRFormats::bIsTypeAllowed(int nCode, int nGroup, int nEntry) {
  if (nGroup == kMainTypeSpandrel && nEntry == 1) return false;
  if (nGroup == kMainTypeCommon && nEntry == 8) return false;
  if (nGroup == kMainTypeFloorTruss) return false;
  if (bIsUkCode(nCode) && nGroup == kMainTypeBeam && (nEntry == 0 || nEntry == 2)) return false;
  if (nCode == 15 && nGroup == kMainTypeInfill && !bInFormatCodes(nEntry, {0, 2, 4, 6, 7})) return false;
  return true;
}

CRFormats::CRFormats() { vReset(-1); }

// Brings the whole object to the defaults for a design code. Each default type adds one entry to
// all seven arrays of its group; the rest of the class indexes them with the same entry and
// depends on their equal length.
void CRFormats::vReset(int nCode) {
  const COLORREF colour = nDefaultColour();
  for (int g = 0; g < kGroups; ++g) {
    CGroup& grp = m_aGroups[g];
    // Starting from an empty group drops types added earlier, which the loop below would otherwise
    // append to.
    grp = CGroup();
    for (int e = 0; e < kDefaultSizes[g]; ++e) {
      grp.names.Add(sDefaultName(g, e));
      grp.patterns.Add(sDefaultPattern(g, e, nCode));
      grp.starts.Add("1");
      grp.showMark.Add(TRUE);
      grp.active.Add(bIsTypeAllowed(nCode, g, e) ? TRUE : FALSE);
      grp.ownColor.Add(FALSE);
      grp.color.Add(colour);
    }
  }
  m_anStates.RemoveAll();
  m_adReals.RemoveAll();
  // The 19 is the default size of group 5: states and reals run parallel to its types.
  for (int i = 0; i < 19; ++i) {
    m_anStates.Add(0);
    m_adReals.Add(35.0);
  }
  m_anStates[0] = 2;
  m_anStates[2] = 2;
  for (int& n : m_nLastType) n = 0;
}

// ---------------------------------------------------------------- index and entries

int CRFormats::nCheckGroup(int nGroup) {
  // Returns the group it was given so that the check can stand inside an index expression.
  if (nGroup < 0 || nGroup >= kGroups) throw CInvalidArgException(CString::Formatted("type group %d", nGroup));
  return nGroup;
}

void CRFormats::vCheckEntry(short nGroup, short nEntry) const {
  const int n = m_aGroups[nCheckGroup(nGroup)].names.GetSize();
  if (nEntry < 0 || nEntry >= n)
    throw CInvalidArgException(CString::Formatted("type %d of group %d, which holds %d", nEntry, nGroup, n));
}

// Lets a setter grow its group by one type: an entry equal to the size appends a default row to
// all seven arrays, and a larger one throws. In a group of one type, entry 1 creates the second
// type while entry 2 is refused.
int CRFormats::nSetterEntry(short nGroup, short nEntry) {
  CGroup& g = m_aGroups[nCheckGroup(nGroup)];
  const int n = g.names.GetSize();
  if (nEntry < 0 || nEntry > n)
    throw CInvalidArgException(CString::Formatted("type %d of group %d, which holds %d", nEntry, nGroup, n));
  if (nEntry == n) {
    g.names.Add(CString());
    g.patterns.Add(CString());
    g.starts.Add("1");
    g.showMark.Add(TRUE);
    g.active.Add(TRUE);
    g.ownColor.Add(FALSE);
    g.color.Add(nDefaultColour());
  }
  return nEntry;
}

// Adds up the sizes of the groups before nGroup. With the default sizes, group 2 entry 1 gives 9 +
// 1 + 1 = 11. The entry is not checked, and adding a type to a group shifts the indices of the
// groups after it, so a flat index holds only while the sizes stay the same.
int CRFormats::nGetTypeIndex(short nGroup, short nEntry) const {
  int n = 0;
  for (int g = 0; g < nGroup && g < kGroups; ++g) n += m_aGroups[g].names.GetSize();
  return n + nEntry;
}

// Reverses nGetTypeIndex: 11 loses 9 and then 1, leaving entry 1 of group 2. An index that is too
// large ends in the last group with an entry past its size, and a negative one stays negative in
// group 0; neither is reported here, but the checked getters throw for them.
void CRFormats::nSplitTypeIndex(int nIndex, short& nGroup, short& nEntry) const {
  int g = 0;
  while (g < kGroups - 1 && nIndex >= m_aGroups[g].names.GetSize()) {
    nIndex -= m_aGroups[g].names.GetSize();
    ++g;
  }
  nGroup = static_cast<short>(g);
  nEntry = static_cast<short>(nIndex);
}

int CRFormats::nGetGroupSize(short nGroup) const { return m_aGroups[nCheckGroup(nGroup)].names.GetSize(); }

CString CRFormats::sGetName(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].names[nEntry];
}
void CRFormats::vSetName(short nGroup, short nEntry, const CString& s) {
  // nSetterEntry runs before the array is indexed, so an entry one past the end exists by the time
  // it is assigned. The other type setters work the same way.
  m_aGroups[nGroup].names[nSetterEntry(nGroup, nEntry)] = s;
}
CString CRFormats::sGetPattern(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].patterns[nEntry];
}
void CRFormats::vSetPattern(short nGroup, short nEntry, const CString& s) {
  m_aGroups[nGroup].patterns[nSetterEntry(nGroup, nEntry)] = s;
}
CString CRFormats::sGetStart(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].starts[nEntry];
}
void CRFormats::vSetStart(short nGroup, short nEntry, const CString& s) {
  m_aGroups[nGroup].starts[nSetterEntry(nGroup, nEntry)] = s;
}
bool CRFormats::bShowMark(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].showMark[nEntry] != 0;
}
void CRFormats::vSetShowMark(short nGroup, short nEntry, bool b) {
  m_aGroups[nGroup].showMark[nSetterEntry(nGroup, nEntry)] = b ? TRUE : FALSE;
}
// A type switched off still counts as active while a truss of the project uses it, so that
// existing trusses keep their type. With a null list the stored flag decides alone.
bool CRFormats::bIsActive(short nGroup, short nEntry, const CRTrussAr* pTrusses) const {
  vCheckEntry(nGroup, nEntry);
  if (m_aGroups[nGroup].active[nEntry]) return true;
  if (pTrusses)
    for (CObject* p : *pTrusses) {
      const auto* pTruss = static_cast<const CRTruss*>(p);
      if (pTruss && pTruss->m_nMainType == nGroup && pTruss->m_nSubType == nEntry) return true;
    }
  return false;
}
void CRFormats::vSetActive(short nGroup, short nEntry, bool b) {
  m_aGroups[nGroup].active[nSetterEntry(nGroup, nEntry)] = b ? TRUE : FALSE;
}
// Floor mode is tested first and leaves joists, floor trusses and rim joists. Wind braces then
// ignore their active flag: entries 1 and 2 are held back and the others offered.
bool CRFormats::bIsTypeOffered(short nGroup, short nEntry, const CRTrussAr* pTrusses, bool bFloorMode) const {
  if (bFloorMode && nGroup != kMainTypeJoist && nGroup != kMainTypeFloorTruss && nGroup != kMainTypeRimJoist)
    return false;
  if (nGroup == kMainTypeWindBrace) return nEntry != 1 && nEntry != 2;
  return bIsActive(nGroup, nEntry, pTrusses);
}
bool CRFormats::bHasOwnColor(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].ownColor[nEntry] != 0;
}
void CRFormats::vSetOwnColor(short nGroup, short nEntry, bool b) {
  m_aGroups[nGroup].ownColor[nSetterEntry(nGroup, nEntry)] = b ? TRUE : FALSE;
}
COLORREF CRFormats::nGetColor(short nGroup, short nEntry) const {
  vCheckEntry(nGroup, nEntry);
  return m_aGroups[nGroup].color[nEntry];
}
void CRFormats::vSetColor(short nGroup, short nEntry, COLORREF c) {
  m_aGroups[nGroup].color[nSetterEntry(nGroup, nEntry)] = c;
}

// ---------------------------------------------------------------- group 5 values, last types

short CRFormats::nGetState(short nIndex) const { return m_anStates.GetAt(nIndex); }
// States and reals are indexed by group 5 entry but do not pass through nSetterEntry, so these
// setters add no type. New values come from vAddGroup5Values.
void CRFormats::vSetState(short nIndex, short nValue) { m_anStates.SetAt(nIndex, nValue); }
double CRFormats::dGetReal(short nIndex) const { return m_adReals.GetAt(nIndex); }
void CRFormats::vSetReal(short nIndex, double d) { m_adReals.SetAt(nIndex, d); }

// Adds the values for a type just appended to group 5. It acts only when nIndex is the next free
// position, so a second call with the same index changes nothing and no gap can arise.
void CRFormats::vAddGroup5Values(short nIndex, const CVogDoc* pDoc) {
  if (nIndex != m_anStates.GetSize()) return;
  m_anStates.InsertAt(nIndex, 0);
  m_adReals.InsertAt(nIndex, pDoc ? pDoc->dGetCommonDouble(kCommonRealInfillWidth) : 0.0);
}

// Gives the number of the common real that holds a main type's thickness, with one table value per
// group. 0 means no setting, which dGetDefaultPlyThickness turns into its fixed value.
int CRFormats::nGetRealSetting(int nMainType) {
  static const int k[] = {10, 11, 12, 19, 26, 28, 69, 75, 76, 87, 95, 144};
  return nMainType >= 0 && nMainType < kGroups ? k[nMainType] : 0;
}

namespace {
// Three slots serve all commands: floor trusses and wall panels have their own and any other
// command shares slot 0.
int nLastTypeSlot(UINT nCommand) {
  return nCommand == ID_PLACE_FLOOR_TRUSS ? 1 : nCommand == ID_PLACE_WALL_PANEL ? 2 : 0;
}
}  // namespace

int CRFormats::nGetLastType(UINT nCommand) const { return m_nLastType[nLastTypeSlot(nCommand)]; }
void CRFormats::vSetLastType(UINT nCommand, int nIndex) { m_nLastType[nLastTypeSlot(nCommand)] = nIndex; }

// ---------------------------------------------------------------- marks

int nFindPlaceholder(const CString& sPattern, int* pPosition) {
  // The first % or & decides, and a later one is ordinary text. The result is 1 for a number and 2
  // for letters: GT% gives 1 at position 2. Without a placeholder it is 0 at position -1.
  const std::string& s = sPattern.str();
  for (size_t i = 0; i < s.size(); ++i)
    if (s[i] == '%' || s[i] == '&') {
      if (pPosition) *pPosition = static_cast<int>(i);
      return s[i] == '%' ? 1 : 2;
    }
  if (pPosition) *pPosition = -1;
  return 0;
}

// An empty text passes for both kinds, so a mark that is just the prefix still matches its
// pattern.
bool bIsAllOfKind(int nKind, const CString& s) {
  for (const char c : s.str()) {
    // The character tests are undefined for negative values, which a plain char can have for
    // accented letters.
    const auto u = static_cast<unsigned char>(c);
    if (nKind == 1 && !std::isdigit(u)) return false;
    if (nKind == 2 && !std::isalpha(u)) return false;
  }
  return true;
}

// Counts up in letters from the right and carries past z: az becomes ba, and zz becomes aaa. Each
// position keeps its case, so Z becomes AA.
CString sNextLetters(const CString& sLetters) {
  std::string s = sLetters.str();
  if (s.empty()) return "a";
  for (size_t i = s.size(); i-- > 0;) {
    if (s[i] == 'z') {
      s[i] = 'a';
    } else if (s[i] == 'Z') {
      s[i] = 'A';
    } else {
      ++s[i];
      return CString(s);
    }
  }
  // The carry passed the first letter: one more in front, of its case.
  s.insert(s.begin(), s[0] == 'A' ? 'A' : 'a');
  return CString(s);
}

namespace {

bool bStartsWithNoCase(const std::string& s, const std::string& prefix) {
  if (s.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != std::tolower(static_cast<unsigned char>(prefix[i])))
      return false;
  return true;
}

// The # signs only set the width of a number. They are removed before matching, so T##% recognises
// T7 as well as T007.
std::string sWithoutHashes(const CString& s) {
  std::string r = s.str();
  r.erase(std::remove(r.begin(), r.end(), '#'), r.end());
  return r;
}

}  // namespace

// Cuts prefix and suffix off a mark and returns the kind of what is left, or 0 with sPart
// untouched if the mark does not fit. The prefix is compared without regard to case, but the
// suffix must match exactly and stand at the end.
int nMatchPattern(const CString& sMark, const CString& sPattern, CString& sPart, int nCode) {
  const std::string p = sWithoutHashes(sPattern);
  int nPos = -1;
  const int nKind = nFindPlaceholder(CString(p), &nPos);
  if (nKind == 0) return 0;
  const std::string prefix = p.substr(0, static_cast<size_t>(nPos));
  const std::string suffix = p.substr(static_cast<size_t>(nPos) + 1);
  const std::string& m = sMark.str();
  if (!prefix.empty() && !bStartsWithNoCase(m, prefix)) return 0;
  if (m.size() < prefix.size()) return 0;
  std::string rest = m.substr(prefix.size());
  if (!suffix.empty()) {
    const size_t at = rest.find(suffix);
    if (at == std::string::npos || at + suffix.size() != rest.size()) return 0;
    rest.erase(at);
  }
  // UK marks may carry a trailing b.
  if (rest.size() != 1 && nCode == 3 && !rest.empty() && rest.back() == 'b') rest.pop_back();
  // The kind is tested after the trailing b has gone: under code 3 the mark T12b fits T% with the
  // part 12. A lone b is kept, since it can be the whole part of a letter pattern.
  if (!bIsAllOfKind(nKind, CString(rest))) return 0;
  sPart = CString(rest);
  return nKind;
}

// Makes the next free mark of a type: it collects the numbers or letters that existing marks
// already use under the same pattern, then counts up from the type's start until one is free. The
// pattern is read through the checked getter, so a type index outside the groups throws.
void CRFormats::sMakeMark(int nTypeIndex, const CRTrussAr& trusses, CString& sMark, const CVogDoc* pDoc) const {
  short g = 0;
  short e = 0;
  nSplitTypeIndex(nTypeIndex, g, e);
  const CString sPattern = sGetPattern(g, e);
  const int nCode = nFormatCodeOf(pDoc);
  std::set<long long> numbers;
  std::vector<std::string> letters;
  for (CObject* p : trusses) {
    const auto* pTruss = static_cast<const CRTruss*>(p);
    if (!pTruss) continue;
    CString sPart;
    const int nKind = nMatchPattern(pTruss->m_sMark, sPattern, sPart, nCode);
    // Parts are compared as numbers, so T007 and T7 both occupy 7. A mark that is only the prefix
    // counts as 0, which cannot clash because counting starts at 1 or above.
    if (nKind == 1)
      numbers.insert(std::atoll(sPart.c_str()));
    else if (nKind == 2)
      letters.push_back(sPart.str());
  }
  const std::string& raw = sPattern.str();
  // Counts the # signs directly before the %. Two of them give a width of three digits, so T##%
  // with 7 becomes T007; longer numbers are not cut.
  int w = 0;
  const size_t nPercent = raw.find('%');
  if (nPercent != std::string::npos)
    for (size_t i = nPercent; i > 0 && raw[i - 1] == '#'; --i) ++w;
  const std::string p = sWithoutHashes(sPattern);
  int nPos = -1;
  const int nKind = nFindPlaceholder(CString(p), &nPos);
  // A pattern without a placeholder has nothing to count, so every truss of the type gets the same
  // mark.
  if (nKind == 0) {
    sMark = CString(p);
    return;
  }
  const std::string prefix = p.substr(0, static_cast<size_t>(nPos));
  const std::string suffix = p.substr(static_cast<size_t>(nPos) + 1);
  if (nKind == 1) {
    // A start that is no number or lies below 1 becomes 1. With start 5 and marks 5 and 6 in use,
    // the loop stops at 7, so gaps left by deleted trusses are filled again.
    long long v = std::max(1LL, std::atoll(sGetStart(g, e).c_str()));
    while (numbers.count(v)) ++v;
    const CString sNumber = w == 0 ? CString::Formatted("%lld", v) : CString::Formatted("%0*lld", w + 1, v);
    sMark = CString(prefix) + sNumber + CString(suffix);
    return;
  }
  // The project setting decides the case of the letters, even against the case of the stored
  // start. Without a document they are small.
  const bool bUpper = pDoc && pDoc->nGetCommonShort(kCommonShortCapitalSuffixes) != 0;
  std::string s = sGetStart(g, e).str();
  if (s.empty()) {
    s = bUpper ? "A" : "a";
  } else {
    for (char& c : s)
      c = static_cast<char>(bUpper ? std::toupper(static_cast<unsigned char>(c))
                                   : std::tolower(static_cast<unsigned char>(c)));
  }
  // With equal lengths the prefix test is a comparison of the whole text that ignores case, so A
  // counts as taken when a is in use.
  const auto taken = [&](const std::string& x) {
    for (const std::string& l : letters)
      if (l.size() == x.size() && bStartsWithNoCase(l, x)) return true;
    return false;
  };
  for (int i = 0; i < 100 && taken(s); ++i) s = sNextLetters(CString(s)).str();
  sMark = CString(prefix + s + suffix);
}

// ---------------------------------------------------------------- storage

void CRFormats::vRemoveType(CGroup& g, int nEntry) const {
  // Removes one type from all arrays of a group. An entry past the names is ignored, and the
  // arrays after the patterns are tested one by one because they may be shorter. The storing code
  // passes copies, so the object itself keeps the type.
  if (nEntry >= g.names.GetSize()) return;
  g.names.RemoveAt(nEntry);
  g.patterns.RemoveAt(nEntry);
  if (nEntry < g.starts.GetSize()) g.starts.RemoveAt(nEntry);
  if (nEntry < g.showMark.GetSize()) g.showMark.RemoveAt(nEntry);
  if (nEntry < g.active.GetSize()) g.active.RemoveAt(nEntry);
  if (nEntry < g.ownColor.GetSize()) g.ownColor.RemoveAt(nEntry);
  if (nEntry < g.color.GetSize()) g.color.RemoveAt(nEntry);
}

// Puts a default type at a position and moves the later ones up. The caller must have checked that
// the entry is not past the end, and it corrects the pattern and the active flag afterwards where
// the defaults do not suit.
void CRFormats::vInsertType(int nCode, int nGroup, int nEntry) {
  CGroup& g = m_aGroups[nGroup];
  g.names.InsertAt(nEntry, sDefaultName(nGroup, nEntry));
  g.patterns.InsertAt(nEntry, sDefaultPattern(nGroup, nEntry, nCode));
  g.starts.InsertAt(nEntry, "1");
  g.showMark.InsertAt(nEntry, TRUE);
  g.active.InsertAt(nEntry, TRUE);
  g.ownColor.InsertAt(nEntry, FALSE);
  g.color.InsertAt(nEntry, nDefaultColour());
}

// Both directions follow the version of the archive, and the order of the fields in the storing
// part must mirror the reading part exactly. The active flags are not stored: reading sets them
// from the design code, and vAfterRead may replace them from the ini file.
void CRFormats::Serialize(CArchive& ar) {
  vReadNamed(ar, "CRFormats", [&] {
    const int v = ar.nGetVersion();
    const auto* pDoc = dynamic_cast<const CVogDoc*>(ar.m_pDocument);
    const int nCode = nFormatCodeOf(pDoc);
    if (ar.IsStoring()) {
      // What the version being written held: the types its reader inserts again
      // are left out, so that the version's own round trip keeps the lists.
      CGroup groups[kGroups];
      // Types are taken out of copies, so saving in an older version leaves the open project
      // unchanged.
      for (int j = 0; j < kGroups; ++j) groups[j] = m_aGroups[j];
      CArray<short, short> states = m_anStates;
      CArray<double, double> reals = m_adReals;
      // Runs backwards through the table because each position was counted after the earlier rows.
      // For version 392 the rows for entries 8 and 7 of group 0 apply, and taking 8 out first
      // leaves 7 where the reader will insert it.
      for (int i = static_cast<int>(std::size(kInserted)) - 1; i >= 0; --i) {
        const CRInsertedType& t = kInserted[i];
        if (!t.pfnApplies(v)) continue;
        // (9, 1) is inserted only into a group of one; a group the version does not store keeps its own.
        if (t.nGroup == kMainTypeWallPanel && v < kVerDimensionsWide) continue;
        vRemoveType(groups[t.nGroup], t.nEntry);
      }
      // The group 5 values are cut to the number of types written, or the reader would find values
      // for types that it has yet to insert.
      const int nGroup5 = groups[5].names.GetSize();
      if (states.GetSize() > nGroup5) states.SetSize(nGroup5);
      if (reals.GetSize() > nGroup5) reals.SetSize(nGroup5);
      const int nGroups = v < kVerDimensionsWide ? kGroupsBeforeWide : kGroups;
      ar << static_cast<WORD>(nGroups);
      for (int j = 0; j < nGroups; ++j) {
        CGroup& g = groups[j];
        g.patterns.Serialize(ar);
        g.names.Serialize(ar);
        // Older layouts, written as their readers read them.
        if (v >= kVerStartTexts) {
          g.starts.Serialize(ar);
        } else if (v >= kVerStartNumbers) {
          // Versions that stored starts as whole numbers lose any text: a start of A is written as
          // 0.
          CArray<int, int> numbers;
          for (const CString& sStart : g.starts) numbers.Add(std::atoi(sStart.c_str()));
          vWriteArray(ar, numbers);
        }
        if (v >= kVerDimensionExtras) vWriteArray(ar, g.showMark);
        if (v >= kVerFormatColours) {
          vWriteArray(ar, g.ownColor);
          vWriteArray(ar, g.color);
        }
      }
      if (v >= kVerDimensionExtras) {
        // The reals come before the states, and the reader takes them in that order.
        vWriteArray(ar, reals);
        vWriteArray(ar, states);
      }
      return;
    }

    WORD nStored = 0;
    ar >> nStored;
    ar.CheckCount(nStored, 6);
    const COLORREF colour = nDefaultColour();
    for (int j = 0; j < nStored; ++j) {
      // A group is read in full before it is decided whether to keep it. One that is dropped must
      // still be consumed, or the next group would start at the wrong place.
      CGroup read;
      vReadStrings(ar, read.patterns);
      vReadStrings(ar, read.names);
      if (v >= kVerStartTexts) {
        vReadStrings(ar, read.starts);
      } else if (v >= kVerStartNumbers) {
        CArray<int, int> numbers;
        vReadArray(ar, numbers);
        for (int n : numbers) read.starts.Add(CString::Formatted("%d", n));
      }
      // Stored starts may be fewer than the patterns and are filled up with 1. Files from before
      // starts were stored get 1 for each pattern.
      if (v >= kVerStartNumbers)
        while (read.starts.GetSize() < read.patterns.GetSize()) read.starts.Add("1");
      else
        for (int i = 0; i < read.patterns.GetSize(); ++i) read.starts.Add("1");
      // The number of names is the measure for the group: missing colours and flags are filled up
      // to it, and any array that still differs in length makes the read fail.
      const int nNames = read.names.GetSize();
      if (v >= kVerDimensionExtras) {
        vReadArray(ar, read.showMark);
      } else {
        for (int i = 0; i < nNames; ++i) read.showMark.Add(TRUE);
      }
      if (v >= kVerFormatColours) {
        vReadArray(ar, read.ownColor);
        vReadArray(ar, read.color);
      } else {
        for (int i = 0; i < nNames; ++i) {
          read.ownColor.Add(FALSE);
          read.color.Add(colour);
        }
      }
      while (read.color.GetSize() < nNames) read.color.Add(colour);
      while (read.showMark.GetSize() < nNames) read.showMark.Add(TRUE);
      while (read.ownColor.GetSize() < nNames) read.ownColor.Add(FALSE);
      for (int i = 0; i < nNames; ++i) read.active.Add(bIsTypeAllowed(nCode, j, i) ? TRUE : FALSE);
      // Every per-type array of a group has one entry per name: a damaged group
      // would otherwise answer for types it does not hold.
      if (read.patterns.GetSize() != nNames || read.starts.GetSize() != nNames || read.showMark.GetSize() != nNames ||
          read.ownColor.GetSize() != nNames || read.color.GetSize() != nNames)
        ar.Fail(CArchiveException::badIndex,
                CString::Formatted("type group %d of the truss-mark formats holds arrays of different lengths", j));
      // The group's bytes are already consumed here, so skipping leaves the object's own group in
      // place and the stream in step. Groups past the known ones are dropped in the same way.
      if ((j == 6 && v <= kVerLastOldGroup6) || j >= kGroups) continue;
      m_aGroups[j] = read;
    }
    // Groups the file did not hold keep their names, but their patterns are made again because the
    // constructor built them for code -1. Under code 13 the spandrel pattern thus changes from SP%
    // to GiBi%.
    for (int j = nStored; j < kGroups; ++j) {
      CGroup& g = m_aGroups[j];
      g.patterns.RemoveAll();
      for (int i = 0; i < g.names.GetSize(); ++i) g.patterns.Add(sDefaultPattern(j, i, nCode));
    }
    // Emptied even when the file has no values, so that vAfterRead finds them missing and fills
    // them for the design code.
    m_adReals.RemoveAll();
    m_anStates.RemoveAll();
    if (v >= kVerDimensionExtras) {
      vReadArray(ar, m_adReals);
      vReadArray(ar, m_anStates);
    }
    // The table order matters: a later row's position counts the types that earlier rows have just
    // inserted.
    for (const CRInsertedType& t : kInserted) {
      if (!t.pfnApplies(v)) continue;
      // A wall panel group that already has its second type, from the file or from the defaults,
      // must not receive it twice.
      if (t.nGroup == kMainTypeWallPanel && m_aGroups[kMainTypeWallPanel].names.GetSize() != 1) continue;
      // Inserting past the end would leave a gap of empty types, so a group that is too short is
      // treated as damage.
      if (t.nEntry > m_aGroups[t.nGroup].names.GetSize())
        ar.Fail(CArchiveException::badIndex,
                CString::Formatted("type group %d of the truss-mark formats is too short", t.nGroup));
      vInsertType(nCode, t.nGroup, t.nEntry);
      // Some inserted types take over the pattern of a related type as read from the file, so that
      // a pattern changed by the user carries over. The second spandrel follows the first, and
      // common types 7 and 8 follow 0 and 3. The second spandrel and common type 8 also start
      // inactive.
      if (t.nGroup == kMainTypeSpandrel && t.nEntry == 1) {
        m_aGroups[7].active[1] = FALSE;
        m_aGroups[7].patterns[1] = m_aGroups[7].patterns[0];
      } else if (t.nGroup == kMainTypeCommon && t.nEntry == 7) {
        m_aGroups[0].patterns[7] = m_aGroups[0].patterns[0];
      } else if (t.nGroup == kMainTypeCommon && t.nEntry == 8) {
        m_aGroups[0].patterns[8] = m_aGroups[0].patterns[3];
        m_aGroups[0].active[8] = FALSE;
      } else if (t.nGroup == kMainTypeWindBrace && t.nEntry == 1) {
        m_aGroups[4].patterns[1] = "L_VB%";
      }
    }
    for (int j = 0; j < kGroups; ++j) {
      CGroup& g = m_aGroups[j];
      // Later code uses fixed entries, for instance up to 18 in group 5 in vAfterRead, so a group
      // below its default size is refused. Longer groups are accepted.
      if (g.names.GetSize() < kDefaultSizes[j])
        ar.Fail(CArchiveException::badIndex,
                CString::Formatted("type group %d of the truss-mark formats holds %d types, fewer than %d", j,
                                   g.names.GetSize(), kDefaultSizes[j]));
      // Group 8 keeps the names read from the file; the others are named afresh from the
      // catalogue, so they follow its present texts.
      if (j == 8) continue;
      for (int i = 0; i < g.names.GetSize(); ++i) g.names[i] = sDefaultName(j, i);
    }
  });
}

// Completes a read and needs the file's version, because the values depend on which types the file
// lacked. It must follow Serialize, whose size check guarantees the 19 types of group 5 that the
// fixed positions below rely on. The arrays are filled to full length first and single entries are
// corrected after that.
void CRFormats::vAfterRead(int v, const CVogDoc* pDoc, const CString& sIniPath) {
  const int nCode = nFormatCodeOf(pDoc);
  const bool bUk = bIsUkCode(nCode);
  const double dCommon28 = pDoc ? pDoc->dGetCommonDouble(kCommonRealInfillWidth) : 0.0;
  const int nGroup5 = m_aGroups[5].names.GetSize();
  while (m_adReals.GetSize() < nGroup5) m_adReals.Add(bUk ? 35.0 : dCommon28);
  while (m_anStates.GetSize() < nGroup5) {
    const int i = m_anStates.GetSize();
    // The same preset as in vReset: state 2 for entries 0 and 2, but here for UK codes alone.
    m_anStates.Add(static_cast<short>(bUk && (i == 0 || i == 2) ? 2 : 0));
  }
  // Types added later inherit from related ones: entry 6 takes the real of 0, and entry 7 that of
  // 1. This must come before the step for entry 15, which copies 7: in a file older than both
  // gates, a real of 45 at entry 1 reaches 7 and then 15.
  if (v < kVerDimensions13And14) {
    m_adReals.SetAt(6, m_adReals.GetAt(0));
    m_adReals.SetAt(7, m_adReals.GetAt(1));
  }
  if (v < kVerDimension17) m_adReals.SetAt(10, dCommon28);
  if (v <= kVerLastOldGroup6 && nGroup5 > 9) {
    CGroup& g = m_aGroups[5];
    // Runs from the back so that a removal does not move the entries still to be visited. States
    // and reals lose the same positions and stay parallel to the types.
    for (int i = g.names.GetSize() - 1; i >= 19; --i) {
      vRemoveType(g, i);
      if (i < m_anStates.GetSize()) m_anStates.RemoveAt(i);
      if (i < m_adReals.GetSize()) m_adReals.RemoveAt(i);
    }
  }
  if (v < kVerFormatTypes5x15To17) {
    m_adReals.SetAt(15, m_adReals.GetAt(7));
    m_adReals.SetAt(16, 72.0);
  }
  if (v < kVerDimension38) m_adReals.SetAt(18, 47.0);
  // The ini flags come last: they replace the ones set from the design code, and group 5 has its
  // final length by now. An empty path keeps the flags from reading.
  if (!sIniPath.IsEmpty()) vReadActive(sIniPath);
}

// A missing or empty key leaves the flag as it is. Otherwise any number but 0 switches the type
// on, and text without a number counts as 0. The keys name a type by position, so Active_5_3 is
// entry 3 of group 5.
void CRFormats::vReadActive(const CString& sIniPath) {
  for (int g = 0; g < kGroups; ++g)
    for (int e = 0; e < m_aGroups[g].active.GetSize(); ++e) {
      const CString s = sGetIniString("TrussTypes", CString::Formatted("Active_%d_%d", g, e), "", sIniPath).Left(127);
      if (!s.IsEmpty()) m_aGroups[g].active[e] = std::atoi(s.c_str()) != 0 ? TRUE : FALSE;
    }
}

// Writes the stored flag and not the answer of bIsActive, so a type that counts as active only
// because a truss uses it is saved as 0.
void CRFormats::vWriteActive(const CString& sIniPath) const {
  for (int g = 0; g < kGroups; ++g)
    for (int e = 0; e < m_aGroups[g].active.GetSize(); ++e)
      bWriteIniString("TrussTypes", CString::Formatted("Active_%d_%d", g, e), m_aGroups[g].active[e] ? "1" : "0",
                      sIniPath);
  bWriteIniInt("TrussTypes", "Version", 1, sIniPath);
}
