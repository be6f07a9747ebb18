// CRTrussKind: the kind of a truss (main type and sub-type) and the one place
// where the questions about kinds are answered. Callers build one from a truss
// or from two numbers, ask it and throw it away.
//
// Main types 0..11 are the type groups of the project's truss-mark formats;
// the floor kinds are 8 (metal-web joists), 10 (floor trusses) and 11 (rim
// joists). Every predicate is defined for every pair of numbers, the unset
// kind (-1, -1) included.
#pragma once

#include "model/truss_main_types.h"

class CRTruss;
class CRCommon;

class CRTrussKind {
 public:
  CRTrussKind() = default;
  CRTrussKind(short nMain, short nSub) : m_nMain(nMain), m_nSub(nSub) {}
  explicit CRTrussKind(const CRTruss* pTruss) { vSet(pTruss); }

  void vSet(const CRTruss* pTruss);
  bool operator==(const CRTrussKind& o) const { return m_nMain == o.m_nMain && m_nSub == o.m_nSub; }

  short nGetMain() const { return m_nMain; }
  short nGetSub() const { return m_nSub; }

  bool bIs0Sub0() const;
  bool bIs0Sub1() const;
  bool bIs0Sub2() const;
  bool bIs0Sub3() const;
  bool bIs0Sub4() const;
  bool bIs0Sub5() const;
  bool bIs0Sub6() const;
  bool bIs0Sub8() const;
  bool bIs0Sub238() const;
  bool bIs2Sub1() const;
  bool bIs2Sub2() const;
  bool bIs5Sub0() const;
  bool bIs5Sub2() const;
  bool bIs5Sub3() const;
  bool bIs5Sub4() const;
  bool bIs5Sub8() const;
  bool bIs5Sub9() const;
  bool bIs5Sub13() const;
  bool bIs5Sub14() const;
  bool bIs5Sub15() const;
  bool bIs5Sub17() const;
  bool bIs5Sub18() const;
  bool bIs9Sub0() const;
  // An infill post: main type 5, sub-type 10.
  bool bIsInfillPost() const;
  // The kinds a manual cut is made in: not rafters, not main type 4, not
  // infill posts.
  bool bTakesManualCut() const;
  // The kinds fitted to the roof: sub-type 2 of main types 0 and 5.
  bool bFitsToRoof() const;
  // The tilted sub-types 1 and 2 of main type 4.
  bool bIsTiltedType4() const;
  bool bIs0Sub0or4() const;
  bool bIs0Sub1or5() const;
  bool bIs0Sub3or8() const;
  bool bIs0Sub015() const;
  bool bIs0Sub067() const;
  bool bIs0Sub1358() const;
  bool bIs0Sub1358Alt() const;
  bool bIs0Sub01238() const;
  bool bIs0Sub12358() const;
  bool bIs0Sub13458() const;
  bool bIs0To8or3or9() const;
  bool bIs0Not246or7() const;
  bool bIs0Not23468or7() const;
  bool bIs0Not4or7or5() const;
  bool bIs0Not246or8or10or11() const;
  bool bIs0Sub1358or5() const;
  bool bIs0Sub0157or8() const;
  bool bIs0Sub12358or8() const;
  bool bIs0or5Sub0to2or13or14() const;
  bool bIsSub2Of0or5() const;
  bool bIs0Sub2or5Sub2or4() const;
  bool bIs0Sub238or5Sub2() const;
  bool bIs0Sub238or5Sub0213() const;
  bool bIs0Sub4or5Sub10to12or18or11() const;
  bool bIsNot0Sub4or5Sub10to12or18or11() const;
  bool bIs5Sub1or10or14() const;
  bool bIs5Sub6or7or15or16() const;
  // The two sides of main type 5 that the drawing treats differently; sub-type 10 is in neither.
  bool bIs5Side1() const;
  bool bIs5Side0() const;
  bool bIs2or5or8() const;
  bool bIs1to9Not4() const;
  bool bIsNot0Sub1or5() const;
  bool bIsNot3Nor0Sub4() const;
  bool bIsNot3or9Nor0Sub4() const;
  bool bIsNot1or4Nor5Sub10() const;
  bool bIsNot1or3or4or6or9() const;

  // The share of a joint's width that a crossing segment must cover to count.
  double dGetCoverRatio() const;
  // Whether the kind may be designed under the design code (-2: no project,
  // so no code that rules a kind out).
  bool bIsValidForCode(short nCode) const;
  // Whether the design program designs trusses of this kind.
  bool bCanDesign(const CRCommon& common, bool bCheckSettings) const;

 private:
  bool bIs(short nMain, short nSub) const { return m_nMain == nMain && m_nSub == nSub; }
  bool bIs0In(unsigned nMask) const;
  bool bIs5In(unsigned nMask) const;

  short m_nMain = -1;
  short m_nSub = -1;
};

// Design-code tests the truss uses: the UK codes, and UK or SA.
bool bIsUkCode(int nCode);
bool bIsUkOrSaCode(int nCode);
