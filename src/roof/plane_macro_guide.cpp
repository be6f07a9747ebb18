// The guide steps of the plane macros: after a guided roof is built, one
// truss-macro step per code fills a kind of roof area; each code has a row
// text in the guide and a roof-area type it hands to the truss-macro manager.
#include <cmath>
#include <vector>

#include "platform/collections.h"
#include "roof/plane_macro.h"
#include "walls/macro_manager.h"
#include "walls/wall_macro.h"

namespace {

// Roof-area types (the lookers' codes).
enum : int {
  // No area type belongs to the code; vNotifyMacroManager then sends nothing.
  kNone = -1,
  kHipEnd = 2,
  kValley = 3,
  kGableToGable = 104,
  kHipToHip = 105,
  kWingValley = 106,
  kWingHipValley = 107,
  kDutchHip = 108,
  kCorner = 109,
  kCornerHip = 110,
  kGableToTruss = 111,
  kCornerGable = 112,
  kMonoHip = 113,
  kLongValley = 114,
  kDormerA = 116,
  kDormerB = 117,
  kDormerC = 118,
  kCornerValley = 119,
  kDormerRoof = 120,
};

// A class derived from T matches as well, so a branch for a base class takes in its variants, and
// they have to be told apart before it or inside it.
template <class T>
bool bIs(const CRPlaneMacroBas* p) {
  return dynamic_cast<const T*>(p) != nullptr;
}

// The wall macro's first dimensions; false when it gives fewer than n.
bool bWallDims(const CRWallMacroBas* pWall, int n, CRDoubleAr& dims) {
  // Both the returned count and the array size have to reach n, so after true the caller may index
  // dims up to n - 1. A null wall macro gives false.
  return pWall && pWall->nGetValues(dims) >= n && dims.GetSize() >= n;
}

}  // namespace

// Slopes 3 and 4 rise towards each other over the width L1 and meet at height L1 * t3 * t4 / (t3 +
// t4). Divided by t5 this is the run slope 5 needs to climb as high, and the hip is too long when
// that exceeds the depth L2. With L1 = 8000 and all three at 45 degrees the height is 4000 and so
// is the run: a depth of 3500 gives true, 4500 false.
bool CRPlaneMacroBas::bHipTooLong() const {
  CRDoubleAr d;
  if (!bWallDims(m_pWallMacro, 2, d) || !bIsSlope(3) || !bIsSlope(4) || !bIsSlope(5)) return false;
  const double t3 = dTanDeg(m_aValues[3]);
  const double t4 = dTanDeg(m_aValues[4]);
  const double t5 = dTanDeg(m_aValues[5]);
  // Either sum or tangent at zero would be a divisor below; such a roof counts as not too long.
  if (t3 + t4 == 0 || t5 == 0) return false;
  const double L1 = m_aValues[0] + d[1] + m_aValues[1];
  const double L2 = m_aValues[2] + d[0];
  return (L1 * t3 * t4 / (t3 + t4)) / t5 > L2;
}

// The calculation of bHipTooLong for the wing: slopes 10 and 11 meet over the width, slope 9
// climbs along the depth, and the wall macro has to give four dimensions instead of two.
bool CRPlaneMacroBas::bWingHipTooLong() const {
  CRDoubleAr d;
  if (!bWallDims(m_pWallMacro, 4, d) || !bIsSlope(8) || !bIsSlope(10) || !bIsSlope(11)) return false;
  const double t9 = dTanDeg(m_aValues[9]);
  const double t10 = dTanDeg(m_aValues[10]);
  const double t11 = dTanDeg(m_aValues[11]);
  if (t10 + t11 == 0 || t9 == 0) return false;
  const double L1 = m_aValues[2] + d[3] + m_aValues[3];
  const double L2 = m_aValues[6] + d[2];
  return (L1 * t10 * t11 / (t10 + t11)) / t9 > L2;
}

// The order in which codes are added is the order of the steps in out, so moving an add changes
// the sequence. A macro that matches no branch leaves out empty.
void CRPlaneMacroBas::vGetGuideSteps(const std::vector<const CRTrussMacroBas*>& chosen, std::vector<short>& out) const {
  out.clear();
  const auto S = [this](int n) { return bIsSlope(n); };
  const auto add = [&out](int n) { out.push_back(static_cast<short>(n)); };
  if (bIs<CRPlaneMacro1A>(this)) {
    add(0);
  } else if (bIs<CRPlaneMacro1B>(this)) {
    if (!S(4) && !S(5)) return;
    if (S(6)) add(3);
    if (S(7)) add(2);
    // A pyramid roof has no run between its hips.
    bool bPyramid = false;
    // The plan is square when both overall sizes, overhangs included, differ by less than 0.1: 500
    // + 8000 + 500 against 8000 + 500 + 500 drops the run step. An end value of 90 or below zero
    // skips the test, so a square plan with a vertical end keeps its run.
    CRDoubleAr d;
    const auto upright = [this](int n) { return m_aValues[n] != 90.0 && m_aValues[n] >= 0; };
    if (bWallDims(m_pWallMacro, 2, d) && upright(6) && upright(7))
      bPyramid = std::fabs((m_aValues[2] + d[0] + m_aValues[3]) - (d[1] + m_aValues[0] + m_aValues[1])) < 0.1;
    // Codes 0 and 1 lead to the same area type; only the code differs.
    if (!bPyramid) add(S(5) ? 0 : 1);
  } else if (bIs<CRPlaneMacro2>(this)) {
    // s decides which of steps 2 and 3 comes first, and is false without a wall macro. m puts the
    // corner valley step between the two.
    const bool s = m_pWallMacro && m_pWallMacro->bIsValidShape() == bNoMacroWithBothFlags(chosen);
    const bool m = bAnyMacroWithFirstFlag(chosen);
    if (bIs<CRPlaneMacro2A>(this)) {
      if (!S(6) || !S(7)) return;
      // With just one of slopes 8 and 9 neither branch applies and 2A gets no steps.
      if (!S(8) && !S(9)) {
        for (int n : {0, 10, 1}) add(n);
      } else if (S(8) && S(9)) {
        add(0);
        add(s ? 3 : 2);
        if (m) add(11);
        add(s ? 2 : 3);
      }
    } else {
      if (S(10) && (S(6) || S(9))) add(5);
      if (S(11) && (S(7) || S(8))) add(4);
      if (S(6) && S(7)) add(0);
      if (!S(8) && !S(9)) {
        add(10);
        // Here 11 is the partner of 10; the corner valley, which is 11 in 2A, has code 12 in this
        // branch.
        add(11);
      } else {
        add(s ? 3 : 2);
        if (m) add(12);
        add(s ? 2 : 3);
      }
    }
  } else if (bIs<CRPlaneMacro3A>(this)) {
    if (S(7) || S(8)) add(0);
    if (S(8) && S(9) && S(10)) {
      add(2);
      add(3);
    }
  } else if (bIs<CRPlaneMacro3B>(this)) {
    // A wing hip that is too long moves step 6 from before the run to the end and leaves out step
    // 5.
    const bool g = bWingHipTooLong();
    const bool bFront = S(7) || S(8);
    const bool bWingHips = S(8) && S(10) && S(11);
    if (bFront) {
      if (S(12)) add(3);
      if (S(13)) add(2);
    }
    if (!g && (S(10) || S(11)) && S(9)) add(6);
    if (bFront) add(0);
    if (bWingHips) add(4);
    if (g) add(6);
    if (bWingHips && !g) add(5);
  } else if (bIs<CRPlaneMacro5A>(this)) {
    add(0);
    add(1);
  } else if (bIs<CRPlaneMacro5B>(this)) {
    // When the hip is too long, step 0 is dropped and step 1 comes before the hip end instead of
    // after it.
    const bool g = bHipTooLong();
    if (g) {
      add(1);
      if (S(5)) add(2);
    } else {
      if (S(5)) add(2);
      add(1);
      add(0);
    }
  }
}

// Family 5 uses 100 because its code 0 is already a valley step in nGetGuideAreaType.
void CRPlaneMacroBas::vGetDormerSteps(std::vector<short>& out) const {
  out.clear();
  if (bIs<CRPlaneMacro5>(this)) out.push_back(100);
  if (bIs<CRPlaneMacro6B>(this) || bIs<CRPlaneMacro6C>(this)) out.push_back(0);
}

// The texts follow the current slopes, so the same code can give another text once the values
// change. 0 is returned for codes without a text, such as the run codes 0 and 1 of 1B.
int CRPlaneMacroBas::nGetRowTextID(int nCode) const {
  const auto S = [this](int n) { return bIsSlope(n); };
  if (bIs<CRPlaneMacro1B>(this)) return nCode == 3 ? 173 : nCode == 2 ? 174 : 0;
  if (bIs<CRPlaneMacro2A>(this)) {
    switch (nCode) {
      case 0:
      case 11:
        return 365;
      case 1:
      case 2:
        return 367;
      case 3:
      case 10:
        return 366;
      default:
        return 0;
    }
  }
  if (bIs<CRPlaneMacro2B>(this)) {
    switch (nCode) {
      case 0:
      case 12:
        return S(10) ? 368 : 365;
      case 11:
      case 2:
        return S(11) ? 387 : 367;
      case 3:
      case 10:
        return S(10) ? 386 : 366;
      case 4:
        return 176;
      case 5:
        return 175;
      default:
        return 0;
    }
  }
  if (bIs<CRPlaneMacro3A>(this)) return nCode == 0 ? 212 : nCode == 2 ? 207 : nCode == 3 ? 213 : 0;
  if (bIs<CRPlaneMacro3B>(this)) {
    switch (nCode) {
      case 0:
        return 214;
      case 2:
        return 181;
      case 3:
        return 180;
      case 4:
        return 208;
      case 5:
        return 215;
      case 6:
        return 182;
      default:
        return 0;
    }
  }
  return 0;
}

// A code has meaning only together with the macro's class, and the result also depends on the
// slopes at the time of the call.
int CRPlaneMacroBas::nGetGuideAreaType(int nCode) const {
  const auto S = [this](int n) { return bIsSlope(n); };
  // The run between two ends: gables, a gable and a hip, or two hips.
  const auto run = [&](int a, int b) {
    // Only the number of sloped ends counts, not which end: slope 6 without slope 7 gives n = 1
    // and kGableToTruss, as the reverse does.
    const int n = (S(a) ? 1 : 0) + (S(b) ? 1 : 0);
    return n == 0 ? kGableToGable : n == 1 ? kGableToTruss : kHipToHip;
  };
  if (bIs<CRPlaneMacro1A>(this)) return nCode == 0 ? kGableToGable : kNone;
  if (bIs<CRPlaneMacro1B>(this)) {
    if (nCode == 0 || nCode == 1) return run(6, 7);
    if (nCode == 2 || nCode == 3) {
      if (bIs<CRPlaneMacro1C>(this)) return kDutchHip;
      return S(4) && S(5) ? kHipEnd : kMonoHip;
    }
    return kNone;
  }
  if (bIs<CRPlaneMacro2>(this)) {
    const bool bA = bIs<CRPlaneMacro2A>(this);
    const bool bC = bIs<CRPlaneMacro2C>(this);
    switch (nCode) {
      case 0:
        return S(8) || S(9) ? kCorner : kCornerGable;
      case 1:
        return bA ? kGableToTruss : kNone;
      case 2:
        return bA ? kGableToTruss : (S(11) ? kCornerHip : kGableToTruss);
      case 3:
        return bA ? kGableToTruss : (S(10) ? kCornerHip : kGableToTruss);
      case 4:
        return bA ? kNone : bC ? kDutchHip : (S(7) && S(8) ? kHipEnd : kMonoHip);
      case 5:
        return bA ? kNone : bC ? kDutchHip : (S(6) && S(9) ? kHipEnd : kMonoHip);
      case 10:
        return bA ? kGableToTruss : (S(10) ? kCornerHip : kGableToTruss);
      case 11:
        return bA ? kCornerValley : (S(11) ? kCornerHip : kGableToTruss);
      case 12:
        return bA ? kNone : kCornerValley;
      default:
        return kNone;
    }
  }
  if (bIs<CRPlaneMacro3>(this)) {
    if (bIs<CRPlaneMacro3A>(this))
      return nCode == 0 ? kGableToGable : nCode == 2 ? kValley : nCode == 3 ? kWingValley : kNone;
    const bool bC = bIs<CRPlaneMacro3C>(this);
    const auto hipEnd = [&] {
      // Unlike 1C and 2C, 3C needs both slopes 7 and 8 for a Dutch hip.
      if (bC) return S(7) && S(8) ? kDutchHip : kMonoHip;
      return S(7) && S(8) ? kHipEnd : kMonoHip;
    };
    switch (nCode) {
      case 0:
        return run(12, 13);
      case 2:
      case 3:
      case 6:
        return hipEnd();
      case 4:
        // This is the test that orders the steps in vGetGuideSteps, so type and sequence agree as
        // long as the values stay the same in between.
        return bWingHipTooLong() ? kLongValley : kValley;
      case 5:
        return S(9) ? kWingHipValley : kWingValley;
      default:
        return kNone;
    }
  }
  if (bIs<CRPlaneMacro5>(this)) {
    const bool bA = bIs<CRPlaneMacro5A>(this);
    const bool bC = bIs<CRPlaneMacro5C>(this);
    switch (nCode) {
      case 0:
        // 5A numbers its two valleys the other way round from its siblings: 0 is the plain valley
        // and 1 the wing valley.
        return bA ? kValley : (S(5) ? kWingHipValley : kWingValley);
      case 1:
        return bA ? kWingValley : (bHipTooLong() ? kLongValley : kValley);
      case 2:
        return bA ? kNone : bC ? kDutchHip : kHipEnd;
      case 100:
        return bA ? kDormerA : bC ? kDormerC : kDormerB;
      default:
        return kNone;
    }
  }
  if (bIs<CRPlaneMacro6B>(this) || bIs<CRPlaneMacro6C>(this)) return nCode == 0 ? kDormerRoof : kNone;
  return kNone;
}

// The type is worked out anew from the current slopes. A code without a type, or a missing
// manager, ends the call silently.
void CRPlaneMacroBas::vNotifyMacroManager(int nCode, double dValue) const {
  const int nType = nGetGuideAreaType(nCode);
  CRMacroManager* pManager = pGetMacroManager();
  if (nType != kNone && pManager) pManager->vNotifyAreaStep(m_pDoc, nType, 1, dValue);
}
