// Whether the selected trusses agree on one property of the truss property
// sheet: reals within the property's tolerance, 16-bit values by their low 16
// bits, other values and texts exactly.
#include <cmath>
#include <cstdint>
#include <functional>
#include <variant>

#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_small_ops.h"

namespace {

// One property's value of a truss, as it is compared.
struct RealValue {
  // On the reference truss the size of this value also sets the slack used in bAgree.
  double d;
  // Largest accepted difference, in the property's own unit.
  double dTol;
  bool bStrictlyBelow;  // "less than" the tolerance instead of "no more than"
  // Reals agree by their tolerance (bAgree), never by this.
  bool operator==(const RealValue&) const { return false; }
};
using Value = std::variant<std::monostate, RealValue, std::int64_t, CString>;

Value Real(double d, double dTol) { return RealValue{d, dTol, false}; }
// Keeps the low 16 bits without their sign: -1 and 65535 both become 65535 and agree, and 65536
// agrees with 0.
Value Short(int n) { return static_cast<std::int64_t>(static_cast<std::uint16_t>(n)); }
// Cuts nothing off, unlike Short, so 65536 and 0 differ here; a bool arrives as 1 or 0.
Value Long(std::int64_t n) { return n; }

// Both values must come from ValueOf with the same code, which gives them the same alternative:
// std::get throws std::bad_variant_access when a is a real and b is not. The first argument is the
// reference, as its tolerance and size decide.
bool bAgree(const Value& a, const Value& b) {
  if (const auto* ra = std::get_if<RealValue>(&a)) {
    const auto& rb = std::get<RealValue>(b);
    const double d = std::fabs(ra->d - rb.d);
    // A hair above the tolerance in the last bits of the difference is within it.
    const double dSlack = ra->dTol > 0 ? 1e-9 * std::max(1.0, std::fabs(ra->d)) : 0.0;
    // With a tolerance of 0.1 and a reference of 12000 the slack is 0.000012, so a difference of
    // 0.100005 still agrees. At tolerance 0 the slack is 0 too.
    return ra->bStrictlyBelow ? d < ra->dTol : d <= ra->dTol + dSlack;
  }
  // std::variant's operator== needs one from every alternative, which is why RealValue has its own
  // although reals have already returned above.
  return a == b;
}

// The value a property code compares; monostate when the code names none.
Value ValueOf(const CRTruss& t, int nCode) {
  const auto r01 = [](double d) { return Real(d, 0.1); };
  const auto r001 = [](double d) { return Real(d, 0.01); };
  const auto r05 = [](double d) { return Real(d, 0.5); };
  // The cases are grouped by tolerance and conversion, not by code. Each code must give the same
  // alternative for every truss, because bAgree relies on it.
  switch (nCode) {
    case 1:
      return r01(t.m_pntEnd[0].x);
    case 2:
      return r01(t.m_pntEnd[0].y);
    case 3:
      return r01(t.m_pntEnd[1].x);
    case 4:
      return r01(t.m_pntEnd[1].y);
    case 32:
      return r01(t.m_dDepth);
    case 112:
      return r01(t.m_dPanelHeight);
    case 116:
      return r01(t.m_dPanelSpacing);
    case 120:
      return r01(t.m_dHorSpacing[0]);
    case 121:
      return r01(t.m_dHorSpacing[1]);
    case 122:
      return r01(t.m_dPanelTolerance[0]);
    case 123:
      return r01(t.m_dPanelTolerance[1]);
    case 146:
      return r01(t.m_dPanelCorner[0]);
    case 147:
      return r01(t.m_dPanelCorner[1]);
    case 156:
      return r01(t.m_dStudsOverlap);
    case 157:
      return r01(t.m_dStudsOverlapSlopingTC);
    case 7:
      return r001(t.dGetThickness());
    case 14:
      return r001(t.m_dMarkTextHeight);
    case 24:
      return r001(t.dGetCC());
    // Here the lower code reads index 1 and the higher one index 0, as with 46 and 47, 50 and 51,
    // 99 and 100; codes 64 and 65 run the other way. Check the index before copying a pair.
    case 25:
      return r001(t.m_dHeight[1]);
    case 26:
      return r001(t.m_dHeight[0]);
    case 30:
      return r001(t.m_dRefOffset);
    case 48:
      return r001(t.m_dCeilHeight);
    case 64:
      return r001(t.m_dInsideWind[0]);
    case 65:
      return r001(t.m_dInsideWind[1]);
    case 77:
      return r001(t.m_dPlasterBoardLoad);
    case 79:
      return r001(t.dGetTilt());
    case 80:
      return r001(t.m_dTiltAxisHeight);
    case 84:
      return r001(t.m_dCeilPitch);
    case 99:
      return r001(t.m_dOvhCut[1]);
    case 100:
      return r001(t.m_dOvhCut[0]);
    case 113:
      return r001(t.m_dTankLoad);
    // Only the first entry is compared, so lists that differ further on still agree.
    case 151:
      // A truss without the list compares as 0.
      return r001(t.m_adInsideWind.GetSize() > 0 ? t.m_adInsideWind[0] : 0.0);
    case 158:
      return r001(t.m_dEndSupportA[0]);
    case 159:
      return r001(t.m_dEndSupportA[1]);
    case 160:
      return r001(t.m_dEndSupportB[0]);
    case 161:
      return r001(t.m_dEndSupportB[1]);
    case 45:
      return r05(t.dGetLadderWidth());
    case 58:
      return r05(t.m_dRoomSize[0]);
    case 59:
      return r05(t.m_dRoomSize[1]);
    case 96:
      return r05(t.m_dRoomSize3);
    // Strict limit without slack: values 0.04 apart agree, and a difference that comes out as
    // exactly 0.05 does not.
    case 86:
      return RealValue{t.m_dIntJoist, 0.05, true};
    // A tolerance of 0 turns the test into d <= 0, so only equal values agree; with bStrictlyBelow
    // set, not even those would.
    case 107:
      return RealValue{t.m_dRedPress, 0, false};
    case 5:
      return Short(t.nGetTypeIndex(nullptr));
    case 6:
      return Short(t.m_nRefLine);
    case 8:
      return Short(t.m_nPlies);
    case 12:
      return Short(t.m_nMarkAnchor);
    case 13:
      return Short(t.m_nMarkSide);
    case 36:
      return Short(t.m_nSupportOption);
    case 42:
      return Short(t.m_nLadderCount);
    case 50:
      return Short(t.m_nOvh[1]);
    case 51:
      return Short(t.m_nOvh[0]);
    case 53:
      return Short(t.m_nStubSup[0]);
    case 54:
      return Short(t.m_nStubSup[1]);
    case 61:
      return Short(t.m_nAttic);
    case 66:
      return Short(t.m_nUpliftMode);
    case 67:
      return Short(t.m_nExtraOption);
    case 74:
      return Short(t.nGetQuantity());
    case 78:
      return Short(t.m_nTreat);
    case 83:
      return Short(t.m_nSplice);
    case 93:
      return Short(t.m_nBuildingType);
    case 94:
      return Short(t.m_nSplicePin);
    case 102:
      return Short(t.m_nJoistHeight);
    case 103:
      return Short(t.m_nDormerCheek[0]);
    case 104:
      return Short(t.m_nDormerCheek[1]);
    case 105:
      return Short(t.m_nDormerType[0]);
    case 106:
      return Short(t.m_nDormerType[1]);
    case 109:
      return Short(t.m_nJoistEnd[0]);
    case 110:
      return Short(t.m_nJoistEnd[1]);
    case 111:
      return Short(t.m_nGroup);
    case 114:
      return Short(t.m_nNumTC);
    case 117:
      return Short(t.m_nRotTopLayer);
    case 118:
      return Short(t.m_nLintelLayer);
    case 124:
      return Short(t.m_nPanelLinkType[0]);
    case 125:
      return Short(t.m_nPanelLinkType[1]);
    case 127:
      return Short(t.m_nAutoWeb);
    case 135:
      return Short(t.m_nRafterEnd[0]);
    case 136:
      return Short(t.m_nRafterEnd[1]);
    case 143:
      return Short(t.m_nWedgeGrade);
    case 144:
      return Short(t.m_nPanelCorner[0]);
    case 145:
      return Short(t.m_nPanelCorner[1]);
    case 153:
      return Short(t.m_nNumBC);
    case 133:
      return Short(t.m_nGableWind);
    case 46:
      return Short(t.m_nEndSupport[1]);
    case 47:
      return Short(t.m_nEndSupport[0]);
    case 10:
      return Long(t.nGetLinkUsed(0));
    case 11:
      return Long(t.nGetLinkUsed(1));
    case 22:
      return Long(t.m_bProdFlag);
    case 23:
      return Long(t.m_nLoadCase);
    case 27:
      return Long(t.m_bHeightSet[0]);
    case 28:
      return Long(t.m_bHeightSet[1]);
    case 29:
      return Long(t.m_nSheetValue);
    case 31:
      return Long(t.m_nQuantityLock);
    case 37:
      return Long(t.m_bActLTReceiver);
    case 52:
      return Long(t.m_bSmallBuilding);
    case 62:
      return Long(t.m_nPanelOption);
    case 76:
      return Long(t.m_bPlasterBoard);
    case 85:
      return Long(t.m_nListRef);
    case 63:
      return Long(t.m_nLoadValue);
    case 108:
      return Long(t.m_nRedPress);
    // Codes 35, 41 and 43 compare the answer of a method, so trusses agree when the answers do,
    // whatever fields lie behind them.
    case 35:
      return Long(t.bIsGirder());
    case 38:
      return Long(t.m_bStub[0]);
    case 39:
      return Long(t.m_bStub[1]);
    case 40:
      return Long(t.m_bChamfer);
    case 41:
      return Long(t.bHasLadder());
    case 43:
      return Long(t.bExtendsEnds());
    case 44:
      return Long(t.m_bOvhActive);
    case 55:
      return Long(t.m_bCeilRelative);
    case 56:
      return Long(t.pGetLoads()->m_bEndSupported[0]);
    case 57:
      return Long(t.pGetLoads()->m_bEndSupported[1]);
    case 75:
      return Long(t.pGetLoads()->m_nBraceFlag);
    case 60:
      return Long(t.m_bRoom);
    case 88:
      return Long(t.m_bSameContext);
    case 95:
      return Long(t.m_bRoomOption);
    case 98:
      return Long(t.m_bCutAtRoofLines);
    case 115:
      return Long(t.m_bRotTC);
    case 119:
      return Long(t.m_bHorSpacing);
    case 126:
      return Long(t.m_bHoistLoads);
    case 152:
      return Long(t.m_bRedTC);
    case 154:
      return Long(t.m_bTreatBC);
    case 155:
      return Long(t.m_bOvlTC);
    case 9:
      return t.m_sMark;
    // Codes 15 to 21 share this call; sGetProdText receives the code to tell them apart.
    case 15:
    case 16:
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return sGetProdText(t, nCode);
    // The sort key is also what CRTruss::sGetGroup returns, so this code tells whether the
    // selection shares one group name.
    case 33:
      return t.m_sSortKey;
    case 150:
      return t.m_sProdDate;
    // Codes within the accepted range but without a case, such as 34 and 49, end here, and
    // bIdentical then returns true.
    default:
      return std::monostate{};
  }
}

}  // namespace

// Compares each truss that counts with the first one that counts, not with all others. At
// tolerance 0.1 the values 10.0, 9.92 and 10.08 in that order give true; with 9.92 first the
// result is false, as 10.08 is 0.16 away. The truss the method is called on takes part only if the
// selection holds it. True also covers having nothing to compare, as with an empty selection or a
// single truss.
bool CRTruss::bIdentical(int nCode, const CObArray& selection) const {
  // 161 is the highest code ValueOf handles; a new code above it must raise this limit too, or its
  // values are never read.
  if (nCode < 1 || nCode > 161) return true;
  // The end supports count only on common trusses other than sub-type 4.
  const bool bEndSupportCode = nCode == 46 || nCode == 47;
  bool bHaveReference = false;
  Value reference;
  for (CObject* pObj : selection) {
    const auto* t = dynamic_cast<const CRTruss*>(pObj);
    // Objects of other classes and null entries both give a null pointer from dynamic_cast and
    // leave the result alone.
    if (!t) continue;
    // A skipped truss neither becomes the reference nor can disagree, so a selection without a
    // matching truss gives true.
    if (bEndSupportCode && !(t->m_nMainType == kMainTypeCommon && t->m_nSubType != 4)) continue;
    Value v = ValueOf(*t, nCode);
    // This depends on the code and not on the truss, so the first truss that counts settles it.
    if (std::holds_alternative<std::monostate>(v)) return true;
    // The reference stays fixed once set; moving it on to each new value would let small
    // differences add up along the selection.
    if (!bHaveReference) {
      reference = std::move(v);
      bHaveReference = true;
    } else if (!bAgree(reference, v)) {
      return false;
    }
  }
  return true;
}
