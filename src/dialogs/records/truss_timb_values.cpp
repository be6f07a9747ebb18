/*
 * Gathers bracing and dimension records from several trusses into one CRTimberValues and writes
 * such a set back. Reading merges the kinds of the lists into rows and fills a cell only where the
 * lists agree. Writing skips each cell left empty, so a value the user never settled changes no
 * truss. The two apply functions differ in their target: trusses, reached partly through their own
 * setters, or bare lists. The remaining functions translate between list entries and stored
 * bracing values and decide which dimension rows are shown.
 */
#include "dialogs/records/truss_timb_values.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>

#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "marks/layout_policies.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// The code under which the trusses are tested for agreement on m_nWedgeGrade.
constexpr int kWedgeGradeCode = 143;

// A list still holding the program's default set uses the standard kinds.
template <class LIST>
bool bStandardKinds(const LIST& list) {
  return list.bIsDefaultForm();
}

// The kinds of the lists in row order: none when standard and own kinds mix;
// sorted unless the first list uses the standard kinds; each kind once.
template <class LIST>
std::vector<int> KindsOf(const std::vector<LIST*>& lists) {
  // Own lists with kinds 5, 2 and 2, 7 give 2, 5, 7. With standard lists the order of the first
  // list stands, and kinds found only in later lists follow at the end.
  std::vector<int> kinds;
  if (lists.empty()) return kinds;
  const bool bFirstStd = bStandardKinds(*lists.front());
  // One list of the other sort is enough to return no kinds, which leaves the page without rows
  // for this record type.
  for (const LIST* p : lists)
    if (bStandardKinds(*p) != bFirstStd) return kinds;
  for (const LIST* p : lists)
    for (const auto& r : p->Records()) kinds.push_back(r.m_nKind);
  if (!bFirstStd) std::stable_sort(kinds.begin(), kinds.end());
  std::vector<int> unique;
  for (int k : kinds)
    if (std::find(unique.begin(), unique.end(), k) == unique.end()) unique.push_back(k);
  return unique;
}

// The field of the kind's first record in every list that has the kind, when
// all agree (within the tolerance); none when they differ or none has it.
template <class LIST, class Get>
std::optional<double> AgreedField(const std::vector<LIST*>& lists, int nKind, double dTol, Get get) {
  // Each list is compared with the first value found, not with its neighbours: with a tolerance of
  // 1 the values 10, 11 and 9 agree and give 10, although 11 and 9 lie 2 apart. Lists without the
  // kind have no say.
  std::optional<double> first;
  for (const LIST* p : lists) {
    const auto* r = p->pFindKind(nKind);
    if (!r) continue;
    const double d = get(*r);
    if (!first)
      first = d;
    else if (std::fabs(d - *first) > dTol)
      return std::nullopt;
  }
  return first;
}

// The shared state of one switch over all lists, or none when they differ or there is no list. The
// getter receives a list that is not const, because pDimSwitch hands out a writable pointer.
template <class LIST, class Get>
std::optional<bool> AgreedSwitch(const std::vector<LIST*>& lists, Get get) {
  if (lists.empty()) return std::nullopt;
  const bool b = get(*lists.front());
  for (LIST* p : lists)
    if (get(*p) != b) return std::nullopt;
  return b;
}

// The one mapping from column switch to list member. Reading and both apply functions go through
// it, so they cannot drift apart; the default branch serves kDimSwitchMax.
int* pDimSwitch(CRDimensions& d, int n) {
  switch (n) {
    case kDimSwitchValue:
      return &d.m_bActive;
    case kDimSwitchText:
      return &d.m_bTextFlag;
    case kDimSwitchChoice:
      return &d.m_bExtraAFlag;
    default:
      return &d.m_bExtraBFlag;
  }
}

}  // namespace

// Null when the truss holds no such object or one of another class, so callers must test the
// result before use.
CRBracing* pBracingOf(const CRTruss& truss) { return dynamic_cast<CRBracing*>(truss.m_Bracing.pGet()); }
CRDimensions* pDimensionsOf(const CRTruss& truss) { return dynamic_cast<CRDimensions*>(truss.m_Dimensions.pGet()); }

CRTrussList FilterDesigned(const CRTrussList& trusses, const std::function<bool(const CRTruss&)>& bHasFile) {
  CRTrussList designed;
  for (CRTruss* t : trusses)
    if (bHasFile(*t)) designed.push_back(t);
  // When no truss has a file the full list comes back instead of an empty one: of three trusses
  // with one file, one stays; with no file, all three stay.
  return designed.empty() || designed.size() == trusses.size() ? trusses : designed;
}

// The two lists play different parts: the records come from the shown trusses, the wedge grade
// from the edited ones. Trusses without a bracing or dimension list are left out of the
// comparison.
CRTimberValues TimberValuesOf(const CRTrussList& shown, const CRTrussList& edited) {
  std::vector<CRBracing*> bracings;
  std::vector<CRDimensions*> dims;
  for (const CRTruss* t : shown) {
    if (CRBracing* p = pBracingOf(*t)) bracings.push_back(p);
    if (CRDimensions* p = pDimensionsOf(*t)) dims.push_back(p);
  }
  CRTimberValues v = TimberValuesOfLists(bracings, dims, false);
  const std::optional<int> nWedge =
      SharedTrussValue<int>(edited, kWedgeGradeCode, [](const CRTruss& t) { return t.m_nWedgeGrade; });
  // Only a grade that can be shown as on or off gets through: 0 becomes false, 1 becomes true.
  if (nWedge && *nWedge != -1 && *nWedge != 2) v.bWedgeGrade = *nWedge != 0;
  return v;
}

CRTimberValues TimberValuesOfLists(const std::vector<CRBracing*>& bracings, const std::vector<CRDimensions*>& dims,
                                   bool bOptionOfKindZero) {
  CRTimberValues v;
  v.bBracingActive = AgreedSwitch(bracings, [](const CRBracing& b) { return b.m_bActive != 0; });
  for (int n = 0; n < kDimSwitches; ++n)
    v.dimSwitches[static_cast<size_t>(n)] = AgreedSwitch(dims, [n](CRDimensions& d) { return *pDimSwitch(d, n) != 0; });
  // A single list with kinds of its own sets the flag for all.
  for (const CRDimensions* p : dims) v.bMixedDims = v.bMixedDims || !bStandardKinds(*p);

  for (int k : KindsOf(bracings)) {
    CRBracRow row;
    row.nKind = k;
    const CRBracing* pSource = nullptr;
    // The first list with the kind supplies the row's type and option rule. The kinds were
    // collected from these same lists, so one is found and pSource may be dereferenced below.
    for (const CRBracing* p : bracings)
      if (p->bHasKind(k)) {
        pSource = p;
        break;
      }
    const CRBracData& src = *pSource->pFindKind(k);
    row.nType = src.m_nThird;
    // The integer fields pass through double to share AgreedField; an int survives that unchanged,
    // so tolerance 0 means equality.
    if (const auto d = AgreedField(bracings, k, 0, [](const CRBracData& r) { return r.m_nFourth; }))
      row.nValue = static_cast<int>(*d);
    row.dReal = AgreedField(bracings, k, 1, [](const CRBracData& r) { return r.m_dReal; });
    // The conditional binds looser than ||, so this reads (flag or list has kind 0) ? k == 0 :
    // second field is 1 or 2. A list with a kind 0 therefore offers the option on that row alone,
    // whatever the second fields hold.
    row.bOffersOption = bOptionOfKindZero || pSource->bHasKind(0) ? k == 0 : src.m_nSecond == 1 || src.m_nSecond == 2;
    if (row.bOffersOption)
      if (const auto d = AgreedField(bracings, k, 0, [](const CRBracData& r) { return r.m_nFifth; }))
        row.nOption = static_cast<int>(*d);
    v.bracing.push_back(row);
    // Set again for each row, with the same result, since KindsOf returns no kinds for a mix of
    // standard and own lists. Without rows the default true stays.
    v.bStdKinds = bStandardKinds(*pSource);
  }

  for (int k : KindsOf(dims)) {
    CRDimRow row;
    row.nKind = k;
    if (const auto d = AgreedField(dims, k, 0, [](const CRDimData& r) { return r.m_nValue; }))
      row.nValue = static_cast<int>(*d);
    if (const auto d = AgreedField(dims, k, 0, [](const CRDimData& r) { return r.m_nExtraA; }))
      row.nChoice = static_cast<int>(*d);
    if (const auto d = AgreedField(dims, k, 0, [](const CRDimData& r) { return r.m_nExtraB; }))
      row.nMax = static_cast<int>(*d);
    // Texts are compared here by hand because AgreedField handles numbers only. If no list has the
    // kind, sText stays empty and the cell undetermined.
    std::optional<CString> sText;
    bool bAgree = true;
    for (const CRDimensions* p : dims)
      if (const CRDimData* r = p->pFindKind(k)) {
        if (!sText)
          sText = r->m_sText2;
        else if (*sText != r->m_sText2)
          bAgree = false;
      }
    if (bAgree) row.sText = sText;
    v.dims.push_back(row);
  }
  return v;
}

// The wedge grade needs no list, while the switches, option, text and choice are written only if
// the truss has the list concerned.
void vApplyTimberValues(const CRTimberValues& v, const CRTrussList& loadTrusses) {
  for (CRTruss* t : loadTrusses) {
    if (v.bWedgeGrade) t->m_nWedgeGrade = *v.bWedgeGrade ? 1 : 0;
    CRBracing* pBrac = pBracingOf(*t);
    CRDimensions* pDims = pDimensionsOf(*t);
    if (pBrac && v.bBracingActive) pBrac->vSetActive(*v.bBracingActive);
    if (pDims)
      for (int n = 0; n < kDimSwitches; ++n)
        if (const auto& b = v.dimSwitches[static_cast<size_t>(n)]) *pDimSwitch(*pDims, n) = *b ? 1 : 0;
    for (const CRBracRow& row : v.bracing) {
      if (row.nValue) t->vSetBracingValue(row.nKind, *row.nValue);
      if (row.dReal) t->vSetBracingReal(row.nKind, *row.dReal);
      // Goes over all records so that each one of the kind gets the option, not just the first.
      if (row.nOption && pBrac)
        for (int i = 0; i < pBrac->nGetCount(); ++i)
          if (pBrac->GetAt(i).m_nKind == row.nKind) pBrac->GetAt(i).m_nFifth = *row.nOption;
    }
    for (const CRDimRow& row : v.dims) {
      if (row.nValue) t->vSetDimension(row.nKind, std::max(0, *row.nValue));
      if (row.sText && pDims) pDims->vSetText2(row.nKind, *row.sText);
      if (row.nChoice && pDims) pDims->vSetExtraA(row.nKind, *row.nChoice);
      if (row.nMax) t->vSetDimensionInt1(row.nKind, std::max(0, *row.nMax));
    }
  }
}

// Either list may be null and is then skipped. Bracing fields are written straight into every
// record of the row's kind.
void vApplyTimberValuesToLists(const CRTimberValues& v, CRBracing* pBrac, CRDimensions* pDims) {
  if (pBrac) {
    if (v.bBracingActive) pBrac->vSetActive(*v.bBracingActive);
    for (const CRBracRow& row : v.bracing)
      for (int i = 0; i < pBrac->nGetCount(); ++i) {
        CRBracData& r = pBrac->GetAt(i);
        if (r.m_nKind != row.nKind) continue;
        if (row.nValue) r.m_nFourth = *row.nValue;
        if (row.dReal) r.m_dReal = *row.dReal;
        if (row.nOption) r.m_nFifth = *row.nOption;
      }
  }
  if (pDims) {
    for (int n = 0; n < kDimSwitches; ++n)
      if (const auto& b = v.dimSwitches[static_cast<size_t>(n)]) *pDimSwitch(*pDims, n) = *b ? 1 : 0;
    for (const CRDimRow& row : v.dims) {
      if (row.nValue) pDims->vSetValue(row.nKind, std::max(0, *row.nValue));
      if (row.sText) pDims->vSetText2(row.nKind, *row.sText);
      if (row.nChoice) pDims->vSetExtraA(row.nKind, *row.nChoice);
      if (row.nMax) pDims->vSetExtraB(row.nKind, std::max(0, *row.nMax));
    }
  }
}

// Type 1 has no value 1, so entries 0, 1, 2 stand for 0, 2, 3; type 2 has no value 0, so entries
// 0, 1 stand for 1, 2. An entry of -1 stays -1 for type 1 but becomes 0 for type 2.
int nBracValueOfEntry(int nType, int nEntry) {
  if (nType == 1) return nEntry <= 0 ? nEntry : nEntry + 1;
  if (nType == 2) return nEntry + 1;
  return nEntry;
}

// Undoes nBracValueOfEntry: for type 1 the value 3 gives entry 2, for type 2 the value 1 gives
// entry 0 and the value 0 gives -1.
int nBracEntryOfValue(int nType, int nValue) {
  if (nType == 1) return nValue <= 0 ? nValue : nValue - 1;
  if (nType == 2) return nValue - 1;
  return nValue;
}

// With four texts, type 1 gets 0, 2, 3 and type 2 gets 1, 2, 3. The position in this result is the
// entry number of the two functions above, so all three must leave out the same values.
std::vector<int> BracValueTexts(int nType, int nTexts) {
  std::vector<int> texts;
  for (int i = 0; i < nTexts; ++i)
    if (!(nType == 1 && i == 1) && !(nType == 2 && i == 0)) texts.push_back(i);
  return texts;
}

// Each edited truss casts one vote, and only the mix of votes counts, not their number. Without
// trusses nobody votes and g is returned as it came.
int nTimberGirderChoice(CVogDoc* pDoc, const CRTrussList& edited, int g) {
  bool bFor = false;
  bool bAgainst = false;
  auto vote = [&](bool bGirder) { (bGirder ? bFor : bAgainst) = true; };
  for (CRTruss* t : edited) {
    const bool bHipSub = CRTrussKind(t).bIs0Sub1or5();
    const bool bNamedApart = t->m_sMark.CompareNoCase(t->sGetDesignName().c_str()) != 0 || t->bIsGirder();
    if (g == -1 && !bHipSub) {
      vote(t->bIsGirder());
      continue;
    }
    // With a girder choice made, a truss that is neither of the common main type nor of sub-type 1
    // or 5 simply follows that choice.
    if (g != -1 && t->m_nMainType != kMainTypeCommon && !(t->m_nSubType == 1 || t->m_nSubType == 5)) {
      vote(g == 1);
      continue;
    }
    // The remaining trusses are decided by their layout policy. Set 0 follows the choice g if
    // there is one, set 1 asks whether the truss is a girder or its mark differs from its design
    // name, and all else, including no policy, votes against.
    const std::unique_ptr<CRPolicy> pPolicy = pCreatePolicy(pDoc, t->m_nSupportOption);
    const int nSet = pPolicy ? pPolicy->nGetSetIndex(t) : -1;
    if (nSet == 0 && g != -1)
      vote(g == 1);
    else if (nSet == 1)
      vote(bNamedApart);
    else
      vote(false);
  }
  if (bFor) return bAgainst ? -1 : 1;
  return bAgainst ? 0 : g;
}

// The result runs parallel to kinds. A row is shown as soon as one of the types needs it; with
// type index -1 and no edited truss there is no type, so no row is shown. Attic settings other
// than 1, including the undetermined -1, count as no attic.
std::vector<bool> DimRowsShown(CVogDoc* pDoc, const std::vector<int>& kinds, const CRTrussList& edited, int nTypeIndex,
                               int nGirder, int nAttic) {
  const int d = nTimberGirderChoice(pDoc, edited, nGirder);
  std::set<int> types;
  if (nTypeIndex == -1)
    for (const CRTruss* t : edited) types.insert(t->nGetTypeIndex(pDoc));
  else
    types.insert(nTypeIndex);
  std::vector<bool> shown;
  for (int k : kinds) {
    bool b = false;
    for (int ti : types) b = b || bKindAppliesToType(pDoc, k, ti, d, nAttic == 1);
    shown.push_back(b);
  }
  return shown;
}
