/*
 * Answers questions about a truss's main type and sub-type by testing that pair of numbers against
 * fixed sets. Single pairs go through bIs, while sets of sub-types of main types 0 and 5 go
 * through bit masks in which bit n stands for sub-type n. A kind is a snapshot: vSet copies both
 * numbers, so a later change to the truss does not reach a kind built before it. The design code
 * and the project settings are not held here; the caller passes them to the two questions that
 * need them, bIsValidForCode and bCanDesign.
 */
#include "truss/truss_kind.h"

#include "document/common.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "truss/truss.h"

namespace {

// Sets bit s for each sub-type s, so {2, 3, 8} gives 4 + 8 + 256 = 268. Entries must lie from 0 to
// 31, because a wider shift of a 32-bit value is undefined.
constexpr unsigned Bits(std::initializer_list<int> subs) {
  unsigned m = 0;
  for (int s : subs) m |= 1u << s;
  return m;
}

}  // namespace

// Codes 3 and 102 count alike here, but bIsValidForCode has rules for code 3 that 102 does not
// share.
bool bIsUkCode(int nCode) { return nCode == 3 || nCode == 102; }

bool bIsUkOrSaCode(int nCode) { return bIsUkCode(nCode) || nCode == 15; }

// A null truss gives the unset kind (-1, -1). The tests that name a kind answer false for it,
// while those built on "not", and bTakesManualCut, answer true.
void CRTrussKind::vSet(const CRTruss* pTruss) {
  m_nMain = pTruss ? pTruss->m_nMainType : -1;
  m_nSub = pTruss ? pTruss->m_nSubType : -1;
}

// The range test has to come before the shift, which is undefined for -1 or for 32 and up. The
// shift binds tighter than &, so mask 268 with sub-type 3 gives 33 & 1 = 1, a hit.
bool CRTrussKind::bIs0In(unsigned nMask) const {
  return m_nMain == kMainTypeCommon && m_nSub >= 0 && m_nSub < 32 && (nMask >> m_nSub & 1u);
}

bool CRTrussKind::bIs5In(unsigned nMask) const {
  return m_nMain == kMainTypeInfill && m_nSub >= 0 && m_nSub < 32 && (nMask >> m_nSub & 1u);
}

bool CRTrussKind::bIs0Sub0() const { return bIs(kMainTypeCommon, 0); }
bool CRTrussKind::bIs0Sub1() const { return bIs(kMainTypeCommon, 1); }
bool CRTrussKind::bIs0Sub2() const { return bIs(kMainTypeCommon, 2); }
bool CRTrussKind::bTakesManualCut() const {
  return m_nMain != kMainTypeRafter && m_nMain != kMainTypeWindBrace && !bIsInfillPost();
}
bool CRTrussKind::bFitsToRoof() const {
  return (m_nMain == kMainTypeCommon || m_nMain == kMainTypeInfill) && m_nSub == 2;
}
bool CRTrussKind::bIs0Sub3() const { return bIs(kMainTypeCommon, 3); }
bool CRTrussKind::bIs0Sub4() const { return bIs(kMainTypeCommon, 4); }
bool CRTrussKind::bIs0Sub5() const { return bIs(kMainTypeCommon, 5); }
bool CRTrussKind::bIs0Sub6() const { return bIs(kMainTypeCommon, 6); }
bool CRTrussKind::bIs0Sub8() const { return bIs(kMainTypeCommon, 8); }
bool CRTrussKind::bIs0Sub238() const { return bIs0In(Bits({2, 3, 8})); }
bool CRTrussKind::bIs2Sub1() const { return bIs(kMainTypeBeam, 1); }
bool CRTrussKind::bIs2Sub2() const { return bIs(kMainTypeBeam, 2); }
bool CRTrussKind::bIs5Sub0() const { return bIs(kMainTypeInfill, 0); }
bool CRTrussKind::bIs5Sub2() const { return bIs(kMainTypeInfill, 2); }
bool CRTrussKind::bIs5Sub3() const { return bIs(kMainTypeInfill, 3); }
bool CRTrussKind::bIs5Sub4() const { return bIs(kMainTypeInfill, 4); }
bool CRTrussKind::bIs5Sub8() const { return bIs(kMainTypeInfill, 8); }
bool CRTrussKind::bIs5Sub9() const { return bIs(kMainTypeInfill, 9); }
bool CRTrussKind::bIs5Sub13() const { return bIs(kMainTypeInfill, 13); }
bool CRTrussKind::bIs5Sub14() const { return bIs(kMainTypeInfill, 14); }
bool CRTrussKind::bIs5Sub15() const { return bIs(kMainTypeInfill, 15); }
bool CRTrussKind::bIs5Sub17() const { return bIs(kMainTypeInfill, 17); }
bool CRTrussKind::bIs5Sub18() const { return bIs(kMainTypeInfill, 18); }
bool CRTrussKind::bIs9Sub0() const { return bIs(kMainTypeWallPanel, 0); }
bool CRTrussKind::bIsInfillPost() const { return bIs(kMainTypeInfill, 10); }
bool CRTrussKind::bIsTiltedType4() const { return m_nMain == kMainTypeWindBrace && (m_nSub == 1 || m_nSub == 2); }
bool CRTrussKind::bIs0Sub0or4() const { return bIs0In(Bits({0, 4})); }
bool CRTrussKind::bIs0Sub1or5() const { return bIs0In(Bits({1, 5})); }
bool CRTrussKind::bIs0Sub3or8() const { return bIs0In(Bits({3, 8})); }
bool CRTrussKind::bIs0Sub015() const { return bIs0In(Bits({0, 1, 5})); }
bool CRTrussKind::bIs0Sub067() const { return bIs0In(Bits({0, 6, 7})); }
bool CRTrussKind::bIs0Sub1358() const { return bIs0In(Bits({1, 3, 5, 8})); }
bool CRTrussKind::bIs0Sub1358Alt() const { return bIs0Sub1358(); }
bool CRTrussKind::bIs0Sub01238() const { return bIs0In(Bits({0, 1, 2, 3, 8})); }
bool CRTrussKind::bIs0Sub12358() const { return bIs0In(Bits({1, 2, 3, 5, 8})); }
bool CRTrussKind::bIs0Sub13458() const { return bIs0In(Bits({1, 3, 4, 5, 8})); }

// Wider than its name: sub-type 2 of main types 4 and 5 passes as well.
bool CRTrussKind::bIs0To8or3or9() const {
  return (m_nMain == kMainTypeCommon && m_nSub >= 0 && m_nSub <= 8) || m_nMain == kMainTypeRoofCutBeam ||
         bIs(kMainTypeWindBrace, 2) || bIs(kMainTypeInfill, 2) || m_nMain == kMainTypeWallPanel;
}

// The 7 in the name is main type 7, not a sub-type: main type 0 with sub-type 7 passes, and so
// does an unset sub-type.
bool CRTrussKind::bIs0Not246or7() const {
  return (m_nMain == kMainTypeCommon && m_nSub != 2 && m_nSub != 4 && m_nSub != 6) || m_nMain == kMainTypeSpandrel;
}

bool CRTrussKind::bIs0Not23468or7() const {
  return (m_nMain == kMainTypeCommon && !bIs0In(Bits({2, 3, 4, 6, 8}))) || m_nMain == kMainTypeSpandrel;
}

// Here 7 is an excluded sub-type of main type 0, and the closing 5 is a main type accepted whole.
bool CRTrussKind::bIs0Not4or7or5() const {
  return (m_nMain == kMainTypeCommon && m_nSub != 4 && m_nSub != 7) || m_nMain == kMainTypeInfill;
}

// The mask reaches only to sub-type 31, so the separate >= 9 test lets in every higher one. Unlike
// the two tests above that exclude sub-types by comparison, a negative sub-type fails here.
bool CRTrussKind::bIs0Not246or8or10or11() const {
  return bIs0In(Bits({0, 1, 3, 5, 7, 8})) || (m_nMain == kMainTypeCommon && m_nSub >= 9) || bIs(kMainTypeBeam, 2) ||
         bIs(kMainTypeInfill, 15) || m_nMain == kMainTypeJoist || m_nMain == kMainTypeFloorTruss ||
         m_nMain == kMainTypeRimJoist;
}

bool CRTrussKind::bIs0Sub1358or5() const { return bIs0Sub1358() || m_nMain == kMainTypeInfill; }
bool CRTrussKind::bIs0Sub0157or8() const {
  return bIs0In(Bits({0, 1, 5, 7})) || bIs(kMainTypeBeam, 2) || m_nMain == kMainTypeJoist;
}
bool CRTrussKind::bIs0Sub12358or8() const {
  return bIs0Sub12358() || bIs(kMainTypeBeam, 2) || m_nMain == kMainTypeJoist;
}
bool CRTrussKind::bIs0or5Sub0to2or13or14() const {
  return m_nMain == kMainTypeCommon || bIs5In(Bits({0, 1, 2, 13, 14}));
}
bool CRTrussKind::bIsSub2Of0or5() const { return bIs(kMainTypeCommon, 2) || bIs(kMainTypeInfill, 2); }
bool CRTrussKind::bIs0Sub2or5Sub2or4() const { return bIs(kMainTypeCommon, 2) || bIs5In(Bits({2, 4})); }
bool CRTrussKind::bIs0Sub238or5Sub2() const { return bIs0In(Bits({2, 3, 8})) || bIs(kMainTypeInfill, 2); }
bool CRTrussKind::bIs0Sub238or5Sub0213() const { return bIs0In(Bits({2, 3, 8})) || bIs5In(Bits({0, 2, 13})); }

bool CRTrussKind::bIs0Sub4or5Sub10to12or18or11() const {
  return bIs(kMainTypeCommon, 4) || bIs5In(Bits({10, 11, 12, 18})) || m_nMain == kMainTypeRimJoist;
}

bool CRTrussKind::bIsNot0Sub4or5Sub10to12or18or11() const { return !bIs0Sub4or5Sub10to12or18or11(); }
bool CRTrussKind::bIs5Sub1or10or14() const { return bIs5In(Bits({1, 10, 14})); }
bool CRTrussKind::bIs5Sub6or7or15or16() const { return bIs5In(Bits({6, 7, 15, 16})); }
// This list and the one in bIs5Side0 share no number and together cover 0 to 18 except 10. A
// sub-type added to neither gets false from both.
bool CRTrussKind::bIs5Side1() const { return bIs5In(Bits({0, 2, 4, 5, 6, 11, 13, 16, 18})); }
bool CRTrussKind::bIs5Side0() const { return bIs5In(Bits({1, 3, 7, 8, 9, 12, 14, 15, 17})); }

// Of main type 5, sub-types 0, 2, 10, 11 and 13 are left out, and main type 8 passes only with
// sub-type 0.
bool CRTrussKind::bIs2or5or8() const {
  return m_nMain == kMainTypeBeam || bIs5In(Bits({1, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18})) ||
         bIs(kMainTypeJoist, 0);
}

// Not a plain range of main types: sub-types 4 and 6 of main type 0 pass too, and a beam of
// sub-type 2 does not.
bool CRTrussKind::bIs1to9Not4() const {
  switch (m_nMain) {
    case kMainTypeCommon:
      return m_nSub == 4 || m_nSub == 6;
    case kMainTypeBeam:
      return m_nSub != 2;
    case kMainTypeRafter:
    case kMainTypeRoofCutBeam:
    case kMainTypeInfill:
    case kMainTypeLadder:
    case kMainTypeSpandrel:
    case kMainTypeJoist:
    case kMainTypeWallPanel:
      return true;
    default:
      return false;
  }
}

bool CRTrussKind::bIsNot0Sub1or5() const { return !bIs0Sub1or5(); }
bool CRTrussKind::bIsNot3Nor0Sub4() const { return m_nMain != kMainTypeRoofCutBeam && !bIs(kMainTypeCommon, 4); }
bool CRTrussKind::bIsNot3or9Nor0Sub4() const {
  return m_nMain != kMainTypeRoofCutBeam && m_nMain != kMainTypeWallPanel && !bIs(kMainTypeCommon, 4);
}
// Gives the same answer as bTakesManualCut for every kind, so a change to one needs weighing
// against the callers of the other.
bool CRTrussKind::bIsNot1or4Nor5Sub10() const {
  return m_nMain != kMainTypeRafter && m_nMain != kMainTypeWindBrace && !bIs(kMainTypeInfill, 10);
}

// Main type 7 passes only with sub-type 1. Main types without a case, the unset one included,
// pass.
bool CRTrussKind::bIsNot1or3or4or6or9() const {
  switch (m_nMain) {
    case kMainTypeRafter:
    case kMainTypeRoofCutBeam:
    case kMainTypeWindBrace:
    case kMainTypeLadder:
    case kMainTypeWallPanel:
      return false;
    case kMainTypeSpandrel:
      return m_nSub == 1;
    default:
      return true;
  }
}

// On a joint 40 wide, sub-types 0 and 13 of main type 5 need 10 covered and every other kind 30.
double CRTrussKind::dGetCoverRatio() const { return bIs(kMainTypeInfill, 0) || bIs(kMainTypeInfill, 13) ? 0.25 : 0.75; }

// Main types 5 and 11 are settled inside the switch, before the UK test. Code 102 therefore
// refuses only sub-type 18 of main type 5, where code 3 also refuses 4, 10, 11 and 12, and rim
// joists pass under 102 but not under 3.
bool CRTrussKind::bIsValidForCode(short nCode) const {
  switch (m_nMain) {
    case kMainTypeRoofCutBeam:
    case kMainTypeLadder:
    case kMainTypeWallPanel:
      return false;
    case kMainTypeInfill:
      if (nCode == 3) return !bIs5In(Bits({4, 10, 11, 12, 18}));
      return m_nSub != 18;
    case kMainTypeRimJoist:
      return nCode != 3;
    default:
      break;
  }
  // From here both UK codes act alike: a beam of sub-type 1 is refused under 3 and 102 but passes
  // under 15.
  if (!bIsUkCode(nCode)) return true;
  if (m_nMain == kMainTypeCommon) return m_nSub != 4;
  if (m_nMain == kMainTypeBeam) return m_nSub != 1;
  return m_nMain != kMainTypeSpandrel;
}

bool CRTrussKind::bCanDesign(const CRCommon& common, bool bCheckSettings) const {
  switch (m_nMain) {
    case kMainTypeCommon:
      // Without the settings check every sub-type passes, even a negative one, and the settings
      // are not read.
      if (!bCheckSettings) return true;
      if (m_nSub < 0) return false;
      // Sub-types 1 and 5 hang on one setting, and 2, 3 and 8 on another; the remaining ones, such
      // as 0 or 4, need neither.
      if (m_nSub == 1 || m_nSub == 5) return common.nGetShort(kCommonShortMastersSmart) != 0;
      if (m_nSub == 2 || m_nSub == 3 || m_nSub == 8) return common.nGetShort(kCommonShortMastersStrict) != 0;
      return true;
    case kMainTypeBeam:
      // No setting can admit sub-type 2: asking for the check is enough to refuse it.
      return !(bCheckSettings && m_nSub == 2);
    case kMainTypeRoofCutBeam:
    case kMainTypeWindBrace:
    case kMainTypeInfill:
    case kMainTypeLadder:
    case kMainTypeSpandrel:
    case kMainTypeJoist:
    case kMainTypeWallPanel:
    case kMainTypeFloorTruss:
    case kMainTypeRimJoist:
      return true;
    default:
      // Rafters end up here, as does the unset kind.
      return false;
  }
}
