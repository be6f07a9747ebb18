/*
 * Sorts angles into quarters and tests placement switches, with bAnyPlacementSwitch asking
 * bPlacementSwitch about each setting that matters.
 */
#include "document/angles.h"

#include "document/common.h"
#include "geometry/plane.h"
#include "model/truss_main_types.h"

int nQuadrant(double dAngle) {
  // Brought into one turn first; upper bounds are excluded, so 90 gives 1.
  const double a = dNormAngle360(dAngle);
  if (a < 90) return 0;
  if (a < 180) return 1;
  if (a < 270) return 2;
  return 3;
}

bool bPlacementSwitch(const CRCommon& common, int n) {
  const short value = common.nGetShort(n);
  switch (n) {
    case 31:
    case 39:
    case 145:
    case 153:
      return value == 2 || value == 3;
    case 32:
    case 40:
    case 154:
      return value == 2;
    case 36:
      return value == 3 || value == 4;
    case 37:
      return value == -1;
    case 97:
      return value == 0 || value == 3;
    default:
      return false;
  }
}

bool bAnyPlacementSwitch(const CRCommon& common, int nMainType, int nSubType) {
  for (int n : {39, 40, 31, 32, 153, 154})
    if (bPlacementSwitch(common, n)) return true;
  // Setting 37 counts only for sub-type 2 of these two main types; the settings above count for
  // any truss.
  const bool bSub2Of0or5 = (nMainType == kMainTypeCommon || nMainType == kMainTypeInfill) && nSubType == 2;
  return bSub2Of0or5 && bPlacementSwitch(common, 37);
}
