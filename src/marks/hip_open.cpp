/*
 * Answers whether a hip opens for a jack by asking its sources in a fixed order. A number in the
 * jack's own file ends the search; without one, a project setting picks either the geometric test
 * or the web definition, and neither falls back on the other. Nothing is stored, so each call
 * reads the settings and files again.
 */
#include "marks/hip_open.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include "document/vogdoc.h"
#include "exchange/support_rules.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "marks/design_data_files.h"
#include "marks/roof_queries.h"
#include "model/common_settings.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "util/kbwenv.h"

namespace {

// Common reals: the allowance taken off the rise, the extent that chooses
// between the two clearances, and those two clearances.
constexpr int kRealExtentLimit = 43;
constexpr int kRealClearanceShort = 44;
constexpr int kRealClearanceLong = 45;
// The web type that makes the opening.
constexpr int kWebTypeOpen = 3;

// An integer value as the file gives it; the default for a missing or no number.
int nIniInt(const CString& sSection, const CString& sKey, int nDefault, const CString& sFile) {
  const CString s = sGetIniString(sSection.c_str(), sKey.c_str(), "", sFile.c_str());
  if (s.IsEmpty()) return nDefault;
  // strtol reports overflow only through errno, so an old value must be cleared first. Digits
  // followed by other text still count: "12abc" gives 12, while "abc" gives the default.
  errno = 0;
  char* pEnd = nullptr;
  const long n = std::strtol(s.c_str(), &pEnd, 10);
  if (pEnd == s.c_str() || errno == ERANGE || n < -2147483647L || n > 2147483647L) return nDefault;
  return static_cast<int>(n);
}

int nHipOpenFromGeometry(const CRTruss& hip, CVogDoc& doc, const CRTruss& jack) {
  if (doc.nGetCommonShort(kCommonShortHipOpenOn) == 0) return 0;
  CGLine a, b;
  // The origin stays as the lookup point when an outer line is missing or the two do not cross.
  CGPoint x(0, 0);
  if (hip.bGetOuterLine(a) && jack.bGetOuterLine(b)) {
    CGPoint c;
    if (a.bCrossing(b, c)) x = c;
  }
  const CRRoofSurface* pSurface = pGetFirstSurfaceAt(doc, x);
  const double p = pSurface ? pSurface->dGetPlaneAngle() : 0;
  CGPointArray line, supports;
  if (auto* pSupports = TRService<CRTrussSupportServices>::Get()) pSupports->vGetLoadLine(doc, jack, line, 0);
  jack.vGetSupportPoints(&doc, nullptr, supports);
  double g = dGetBearingRise(line, supports);
  const double r = p * dPI / 180;
  // Near 90 degrees the cosine goes to zero and the quotient would grow without bound, so the hip
  // height is left out there. At 60 degrees a height of 100 takes 200 off the rise.
  if (std::fabs(p - 90) >= 0.005) g -= dGetHipHeight(hip, doc) / std::cos(r);
  const short nSide = doc.nGetCommonShort(kCommonShortHipReference);
  // The reference setting shifts the rise by half the jack's width along the slope: at 45 degrees
  // a width of 90 takes off 45 for setting 0 and adds 45 for setting 2. Other values leave it
  // unshifted.
  if (nSide == 0) g -= std::tan(r) * jack.dGetPlanWidth() / 2;
  if (nSide == 2) g += std::tan(r) * jack.dGetPlanWidth() / 2;
  g -= doc.dGetCommonDouble(kCommonRealHipRiseAllowance);
  const double e = dGetPointsExtentX(supports);
  // An extent equal to the limit still takes the short clearance.
  const double t = doc.dGetCommonDouble(kRealExtentLimit) < e ? doc.dGetCommonDouble(kRealClearanceLong)
                                                              : doc.dGetCommonDouble(kRealClearanceShort);
  // The opening is needed only when the clearance exceeds the rise that is left: 25 against 20
  // gives 1, equal values give 0.
  return t > g ? 1 : 0;
}

int nHipOpenFromDefinition(CVogDoc& doc, const CRTruss& jack) {
  const CString sDefinition = doc.sGetCommonString(kCommonTextHipDefinition);
  const int nItem = nGetHipDefinitionItemCount(sDefinition, jack.nGetRowIndex());
  if (nItem <= 0) return 0;
  const CString sWeb = sGetHipDefinitionItem(sDefinition, nItem);
  if (sWeb.IsEmpty()) return 0;
  int nType = nIniInt(sWeb, "Type", -1, sFindInKbwEnv("ENV", "KBW2", "webdef02.dat"));
  // The second file is read only when the first gives no usable type; -1 stands for that, so a
  // stored -1 counts as missing too.
  if (nType == -1) nType = nIniInt(sWeb, "Type", -1, sFindInKbwEnv("ENV", "KBW2", "webdef01.dat"));
  return nType == kWebTypeOpen ? 1 : 0;
}

}  // namespace

int nGetHipOpen(const CRTruss& hip, CVogDoc& doc, const CRTruss& jack) {
  if (jack.nGetTypeIndex(&doc) != 1) return 0;
  const CString sKbi = jack.sGetKbiPath(&doc);
  if (!sKbi.IsEmpty()) {
    // The file's number is returned unchanged and overrides every project setting; only -1, or no
    // number, lets the search go on.
    const int v = nIniInt("Geo_KBW", "HipOpen", -1, sKbi);
    if (v != -1) return v;
  }
  if (doc.nGetCommonShort(kCommonShortHipOpenByGeometry) != 0) return nHipOpenFromGeometry(hip, doc, jack);
  return nHipOpenFromDefinition(doc, jack);
}
