// The dimension records in the truss's exchange file, their key names, and
// which kinds a truss type uses.
#include <cstdlib>
#include <iterator>

#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_special.h"
#include "model/common_settings.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/stringlist.h"

namespace {

// The kinds whose web dimension is record 30: main type 4, (0, 2), (0, 3),
// (0, 5), (0, 6), (0, 8), and (0, 0) and (0, 1) without an attic.
bool bHasWeb30(short nMain, short nSub, bool bAttic) {
  if (nMain == kMainTypeWindBrace) return true;
  if (nMain != kMainTypeCommon) return false;
  if (nSub == 2 || nSub == 3 || nSub == 5 || nSub == 6 || nSub == 8) return true;
  return (nSub == 0 || nSub == 1) && !bAttic;
}

// Returns nValue unchanged when no mark service is registered or there is no document. Both
// callers pass the record's list position as nKind, which equals the kind in a default set.
int nDefaultDimension(int nValue, int nKind, const CRTruss& truss, CVogDoc* pDoc) {
  auto* pMarks = TRService<CRExchangeMarkServices>::Get();
  return pMarks && pDoc ? pMarks->nGetDefaultDimension(nValue, nKind, truss, *pDoc) : nValue;
}

}  // namespace

CString sGetDimKey(int nKind) {
  switch (nKind) {
    case 11:
      return CString();
    case 39:
      return "Dim_WP2T";
    case 40:
      return "Dim_WP2B";
    case 41:
      return "Dim_KREV";
    case 42:
      return "Dim_KRCH";
    default:
      break;
  }
  // Kinds 0 to 25 give the letters A to Z. Kinds 26 to 30 would run past Z, but nMapDimKind never
  // returns them, so vExchange does not ask for such a key.
  if (nKind >= 0 && nKind <= 30)
    return CString::Formatted(sKbiName(IDS_KBI_DIMENSION_KIND_KEY).c_str(), static_cast<char>('A' + nKind));
  if ((nKind >= 31 && nKind <= 38) || (nKind >= 43 && nKind <= 47))
    return CString::Formatted("Dim_A%c", static_cast<char>('A' + (nKind - 31)));
  return CString();
}

// Lets a type-specific record share the key of a general kind. For a spandrel, position 27 maps to
// kind 10, so vExchange sets that key twice, first from position 10 and then from position 27. A
// result of 11 has an empty key and is skipped there; such measures reach the file through
// sGetWebDim.
int nMapDimKind(int k, const CRTruss& t) {
  switch (k) {
    case 23:
      return CRTrussKind(&t).bIs5Sub13() ? 5 : -1;
    case 24:
      return CRTrussKind(&t).bIs5Sub14() ? 6 : -1;
    case 26:
      return t.m_nMainType == kMainTypeJoist ? 1 : -1;
    case 27:
      return t.m_nMainType == kMainTypeSpandrel ? 10 : -1;
    case 28:
      return t.m_nMainType == kMainTypeSpandrel ? 20 : -1;
    case 29:
      return t.m_nMainType == kMainTypeSpandrel ? 11 : -1;
    case 30:
      return 11;
    case 33:
      return t.m_nMainType == kMainTypeWallPanel ? 10 : -1;
    case 34:
      return t.m_nMainType == kMainTypeWallPanel ? 11 : -1;
    default:
      break;
  }
  // Wind braces of sub-types 1 and 2 drop all positions but their own pair, which takes the keys
  // of kinds 1 and 3. Other sub-types take that pair from positions 36 and 37 and keep the
  // remaining positions.
  if (t.m_nMainType != kMainTypeWindBrace) return k;
  if (t.m_nSubType == 2) return k == 43 ? 1 : k == 44 ? 3 : -1;
  if (t.m_nSubType == 1) return k == 45 ? 1 : k == 46 ? 3 : -1;
  return k == 36 ? 1 : k == 37 ? 3 : k;
}

CString CRDimensions::sExchangeText(const CRDimData& r) const {
  const CString s = m_bTextFlag ? r.m_sText2 : CString();
  return s.IsEmpty() ? CString(" ") : s;
}

// Extra A and extra B are given whatever their flags say; sGetWebDim is the one that replaces them
// by -1.
CString CRDimensions::sKindValue(const CRDimData& r, int nValue) const {
  return CString::Formatted("%d,%s,%d,%d", nValue, sExchangeText(r).c_str(), r.m_nExtraA, r.m_nExtraB);
}

CString CRDimensions::sGetWebDim(const CRTruss& t) const {
  int p = -1;
  if (t.m_nMainType == kMainTypeWallPanel)
    p = 34;
  else if (t.m_nMainType == kMainTypeSpandrel)
    p = 29;
  else if (CRTrussKind(&t).bIs0Sub4())
    p = 11;
  else if (bHasWeb30(t.m_nMainType, t.m_nSubType, t.bIsAtticTruss()))
    p = 30;
  // p is a list position, not a looked-up kind, so a short list must be turned away before GetAt.
  if (p < 0 || p >= nGetCount()) return CString();
  const CRDimData& r = GetAt(p);
  // The default set made without a document gives a wall panel "36, ,-1,-1": the value of position
  // 34, a blank because the text flag is off, and -1 for both extras.
  return CString::Formatted("%d,%s,%d,%d", bIsActive() ? r.m_nValue : -1, sExchangeText(r).c_str(),
                            m_bExtraAFlag ? r.m_nExtraA : -1, m_bExtraBFlag ? r.m_nExtraB : -1);
}

void CRDimensions::vExchange(CRKbiSession* pWrite, const CString& sPath, CVogDoc* pDoc, const CRTruss& t) {
  const CString sSection = sKbiName(IDS_KBI_DIMENSION_SECTION);
  const CString sCountKey = sKbiName(IDS_KBI_DIMENSION_COUNT_KEY);
  const CString sItemKey = sKbiName(IDS_KBI_DIMENSION_ITEM_KEY);
  if (!pWrite) {
    // The default form has no records in the file: the list stays as it is.
    if (bIsDefaultForm()) return;
    // The list is emptied before the file is read, so it stays empty when the file yields no
    // items.
    vRemoveAll();
    for (const CString& sValue : aReadKbiItems(sSection, sCountKey, sItemKey, sPath)) {
      CStringArray p;
      vTokenize(sValue, ',', p, TRUE);
      const auto nAt = [&](int k) { return std::atoi(p[k].c_str()); };
      const int nPieces = p.GetSize();
      // The piece counts mirror the explicit form written below: six pieces, or seven with text 3.
      // The shorter forms take the record's own defaults, -1 and 0, for the extras. An item such
      // as "5,6,145," has an empty text and is recognised by its closing comma; other piece counts
      // add no record.
      if (nPieces == 7 || nPieces == 6)
        vAddRecord(nAt(0), nAt(1), nAt(2), p[3], nAt(4), nAt(5), nPieces == 7 ? p[6] : CString());
      else if (nPieces == 4)
        vAddRecord(nAt(0), nAt(1), nAt(2), p[3], -1, 0, CString());
      else if (nPieces == 3 && sValue.GetLength() > 0 && sValue[sValue.GetLength() - 1] == ',')
        vAddRecord(nAt(0), nAt(1), nAt(2), CString(), -1, 0, CString());
    }
    return;
  }
  CRKbiSession& w = *pWrite;
  w.vFlag(sSection, sKbiName(IDS_KBI_DIMENSION_TEXT_FLAG_KEY), m_bTextFlag != 0);
  w.vFlag(sSection, sKbiName(IDS_KBI_DIMENSION_EXTRA_A_FLAG_KEY), m_bExtraAFlag != 0);
  w.vFlag(sSection, sKbiName(IDS_KBI_DIMENSION_EXTRA_B_FLAG_KEY), m_bExtraBFlag != 0);
  // sGetWebDim picks by position, which an explicit list need not keep equal to the kind. Such a
  // list therefore leaves the web dimension to the project's list when there is one.
  const CRDimensions* pWeb = this;
  if (!bIsDefaultForm() && pDoc && pDoc->pGetDimensions()) pWeb = pDoc->pGetDimensions();
  w.vSet(sSection, "Dim_Web", pWeb->sGetWebDim(t));
  if (bIsDefaultForm()) {
    for (int i = 0; i < nGetCount(); ++i) {
      const CRDimData& r = GetAt(i);
      // The second chords of a wall panel exist only with two of them.
      if (r.m_nKind == 39 && !(t.m_nMainType == kMainTypeWallPanel && t.m_nNumTC >= 2)) continue;
      if (r.m_nKind == 40 && !(t.m_nMainType == kMainTypeWallPanel && t.m_nNumBC >= 2)) continue;
      // The mapping takes the position i, while the chord tests above look at the record's own
      // kind; the two agree as long as the default set keeps its order.
      const int k = nMapDimKind(i, t);
      if (k == -1) continue;
      const CString sKey = sGetDimKey(k);
      if (sKey.IsEmpty()) continue;
      w.vSet(sSection, sKey, sKindValue(r, nDefaultDimension(r.m_nValue, i, t, pDoc)));
    }
    return;
  }
  // The explicit form writes stored values as they are, without nDefaultDimension, and numbers its
  // items from 1.
  w.vSet(sSection, sCountKey, CString::Formatted("%d", nGetCount()));
  for (int i = 0; i < nGetCount(); ++i) {
    const CRDimData& r = GetAt(i);
    CString sValue = CString::Formatted("%d,%d,%d,%s,%d,%d", r.m_nKind, r.m_nGroup, r.m_nValue,
                                        sExchangeText(r).c_str(), r.m_nExtraA, r.m_nExtraB);
    // Text 3 is added only when it is not empty, so the reader can tell the two forms apart by six
    // or seven pieces.
    if (!r.m_sText3.IsEmpty()) sValue += "," + r.m_sText3;
    w.vSet(sSection, CString::Formatted(sItemKey.c_str(), i + 1), sValue);
  }
}

void CRDimensions::vWriteJoistDims(CRKbiSession& w, CVogDoc* pDoc, const CRTruss& t) const {
  const CString sSection = sGetJoistSection();
  for (int i = 0; i < nGetCount(); ++i) {
    const CRDimData& r = GetAt(i);
    // Records are chosen by their kind here, so this also works on a list in another order.
    // vExchange can write the same two keys into the dimension section; these go to the joist
    // section.
    if (r.m_nKind != 41 && r.m_nKind != 42) continue;
    w.vSet(sSection, sGetDimKey(r.m_nKind), sKindValue(r, nDefaultDimension(r.m_nValue, i, t, pDoc)));
  }
}

// ---------------------------------------------------------------- kinds of a type

namespace {

// The position of a hip kind among the hip sub-types of main type 5; -1 for other kinds.
int nHipIndex(int k) {
  // The index in this array is the sub-type: kind 5 belongs to sub-type 0, kind 12 to sub-type 5
  // and kind 19 to sub-type 12. Inserting or reordering entries shifts the kinds to other
  // sub-types.
  static constexpr int kHipKinds[] = {5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19};
  for (int i = 0; i < static_cast<int>(std::size(kHipKinds)); ++i)
    if (kHipKinds[i] == k) return i;
  return k == 38 ? 18 : -1;
}

bool bIsHipKind(int k) { return nHipIndex(k) >= 0 || k == 23 || k == 24; }

}  // namespace

// The rules run in order and the first that decides wins. Without a project g and e stay -1, so no
// group rule matches and just the general kinds pass.
bool bKindAppliesToType(CVogDoc* pDoc, int k, int nTypeIndex, int nOption, bool bAttic) {
  short g = -1;
  short e = -1;
  if (CRFormats* pFormats = pDoc ? pDoc->pGetFormats() : nullptr) pFormats->nSplitTypeIndex(nTypeIndex, g, e);
  // 1.
  if (k == 25) return false;
  if (g == 2) return k == 2;
  if (g == 11) return k == 47;
  if (k == 43 || k == 44) return g == 4 && e == 2;
  if (k == 45 || k == 46) return g == 4 && e == 1;
  // 2.
  if (g == 5) {
    if (e > 19) return true;
    if (k == 23) return e == 13;
    if (k == 24) return e == 14;
    // Each hip kind fits the sub-type equal to its index. Kinds 14 and 13 also serve further
    // sub-types: 14 has index 7 and also fits 15, 13 has index 6 and also fits 16 and 17.
    if (nHipIndex(k) >= 0 && nHipIndex(k) == e) return true;
    if (k == 14 && e == 15) return true;
    return k == 13 && (e == 16 || e == 17);
  }
  // 3.
  if (g == 3) return k == 0;
  if (g == 0 && e == 4) return k == 10 || k == 11 || k == 20;
  if (g == 0 && e == 6) return k == 21 || k == 22;
  // 4.
  if (k == 21 || k == 22) return false;
  if (g == 6) return k == 0 || k == 1;
  // 5.
  if (bIsHipKind(k) || k == 10 || k == 11 || k == 20) return false;
  // 6.
  if (k == 2 && nOption == 1) return false;
  if (k == 4 && nOption == 0) return false;
  // This must come before the families: group 4 has web kind 30, but its family row lists 36 and
  // 37 and would refuse it.
  if (k == 30) return bHasWeb30(g, e, bAttic);
  // 7. The families of kinds that belong to one type group each.
  static constexpr struct {
    short nGroup;
    int kinds[4];
  } kFamilies[] = {{8, {26, 41, 42, -1}},
                   {10, {35, -1, -1, -1}},
                   {9, {33, 34, 39, 40}},
                   {7, {27, 28, 29, -1}},
                   {4, {36, 37, -1, -1}}};
  // A matching group decides both ways: group 9 accepts 33 and refuses 0. A kind from another
  // group's family is refused, so group 0 does not get 33. The -1 entries are padding, and the m
  // >= 0 test keeps them from matching a kind of -1.
  for (const auto& f : kFamilies) {
    bool bMember = false;
    for (const int m : f.kinds) bMember = bMember || (m >= 0 && m == k);
    if (g == f.nGroup) return bMember;
    if (bMember) return false;
  }
  // 8.
  if (k == 31 || k == 32) return bAttic && g == 0 && (e == 0 || e == 1);
  // 9.
  return true;
}

bool bKindShown(int k, const CVogDoc* pDoc, bool bFlag) {
  if (k == 25) return pDoc && pDoc->nGetCommonShort(kCommonShortSecondWeb) != 0;
  if (k == 31 || k == 32) return bFlag;
  return !(k >= 43 && k <= 46);
}
