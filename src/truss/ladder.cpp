/*
 * Keeps the ladder settings of each truss design and draws the ladder in plan as rafters parallel
 * to the truss with noggins between them. CRLadderMap makes a CRLadder on the first request for a
 * design name, fills it from the INI files and sets its reach from the truss on every request.
 * Drawing and shapes work from that reach, so a caller fetches the ladder for its truss first.
 * Distances across the ladder count from the truss side outwards, and those of noggins along it
 * from point a towards b.
 */
#include "truss/ladder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "platform/ini.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/kbwenv.h"

IMPLEMENT_DYNCREATE(CRLadderMap, CObject)

namespace {

using drawutil::pntMoved;

// A rectangle as four lines (numbered setting 3, 39 at small scales) or filled.
void vDrawRect(CRDrawContext& ctx, const CGPoint c[4]) {
  if (ctx.GetTransform().dScale <= 0.2 && nGetSetting(3, 39) != 0) {
    for (int i = 0; i < 4; ++i) ctx.bDrawLine(c[i], c[(i + 1) % 4]);
  } else {
    ctx.vDrawPolygon(c, 4);
  }
}

}  // namespace

void CRLadder::vRead(const CString& sKbiPath, const CString& sKbwIni) {
  // The present values go in as the starting point, so whatever the files lack survives. The order
  // must match the fields of CRLadderValues; the reach is no part of it.
  CRLadderValues values{m_bFollow, m_bHorTC, m_nRafters, m_dWidth, m_dNoggCtrs};
  vReadLadderValues(sKbiPath, sKbwIni, values);
  m_bFollow = values.bFollow;
  m_bHorTC = values.bHorTC;
  m_nRafters = values.nRafters;
  m_dWidth = values.dWidth;
  m_dNoggCtrs = values.dNoggCtrs;
}

void CRLadder::vGetOutline(const CRTruss& truss, CGPoint p[4]) const {
  // The ladder lies on the side 90 degrees counted on from the truss's direction; the corners go
  // out at end 0, along, and back at end 1.
  const double d = truss.dGetAngle() + 90;
  p[0] = truss.m_pntEnd[0];
  p[1] = pntMoved(truss.m_pntEnd[0], m_dReach, d);
  p[2] = pntMoved(truss.m_pntEnd[1], m_dReach, d);
  p[3] = truss.m_pntEnd[1];
}

void CRLadder::vDraw(CRDrawContext& ctx, const CVogDoc* pDoc, const CGPoint& a, const CGPoint& b, double x) const {
  // A ladder with m_bFollow set is drawn with the brush and pen the caller has selected.
  if (!m_bFollow) {
    ctx.vSelectBrush(CBrush(nGetColor(6, false, -1)));
    ctx.vSelectPen(CPen(PS_SOLID, 1, nGetColor(5, false, -1)));
  }
  vDrawRafters(ctx, a, b, x);
  vDrawNoggins(ctx, pDoc, a, b, x);
}

void CRLadder::vDrawRafters(CRDrawContext& ctx, const CGPoint& a, const CGPoint& b, double x) const {
  if (ctx.bIsShown(SHOW_TRUSS_CENTRE)) {
    // With a reach of 600 and a width of 45 the outer rafter fills 555 to 600, so its centre line
    // lies at 577.5; the inner one fills 0 to 45 with its centre at 22.5.
    ctx.bDrawLine(pntMoved(a, m_dReach - m_dWidth / 2, x), pntMoved(b, m_dReach - m_dWidth / 2, x));
    if (m_nRafters == 2) ctx.bDrawLine(pntMoved(a, m_dWidth / 2, x), pntMoved(b, m_dWidth / 2, x));
    return;
  }
  const auto vRafter = [&](double from, double to) {
    const CGPoint c[4] = {pntMoved(a, from, x), pntMoved(b, from, x), pntMoved(b, to, x), pntMoved(a, to, x)};
    vDrawRect(ctx, c);
  };
  vRafter(m_dReach - m_dWidth, m_dReach);
  if (m_nRafters == 2) vRafter(0, m_dWidth);
}

int CRLadder::nNogginStarts(double dLength, double h, double* pStarts, int nMax) const {
  if (h <= 0) return 0;
  // A length that is a whole number of spacings counts as one, though the
  // spacing was computed (a pitch's cosine is rarely exact).
  const int n = static_cast<int>(std::floor((dLength + 1e-6) / h));
  int nCount = 0;
  // The row is centred on the length. For 1300 long, 600 apart and 45 wide, n is 2 and the starts
  // are 27.5, 627.5 and 1227.5, leaving 27.5 free at each end. At exactly 1200 the first start is
  // -22.5, which puts the outer noggins' centres on the ends.
  for (int k = 0; k <= n && nCount < nMax; ++k) pStarts[nCount++] = (dLength - n * h - m_dWidth) / 2 + k * h;
  return nCount;
}

double CRLadder::dGetPlanSpacing(const CVogDoc* pDoc, const CGPoint& at) const {
  const CRRoofSurface* pSurface = pFindSurfaceAt(pDoc, at, true, nullptr);
  // A pitch of 60 degrees halves the spacing: 600 along the roof is 300 in plan.
  return pSurface ? m_dNoggCtrs * std::fabs(std::cos(pSurface->dGetPlaneAngle() * M_PI / 180.0)) : m_dNoggCtrs;
}

void CRLadder::vDrawNoggins(CRDrawContext& ctx, const CVogDoc* pDoc, const CGPoint& a, const CGPoint& b,
                            double x) const {
  if (!bValid()) return;
  // The noggin centres are measured along the roof; without a roof surface at
  // the ladder they are taken in plan.
  const double h = dGetPlanSpacing(pDoc, a.vGetMid(b));
  // A roof standing almost upright would crowd the plan with noggins.
  if (h < 1) return;
  const double dLength = a.dDist2D(b);
  const double dAlong = dGetDirection(a, b);
  // Noggins fill only the clear width: 45 to 555 for two rafters of 45 at a reach of 600, and 0 to
  // 555 for one, where they start at the truss side.
  const double dInner = m_nRafters == 2 ? m_dWidth : 0;
  const double dOuter = m_dReach - m_dWidth;
  // The starts number floor(length / h) + 1, so adding 2 leaves room for rounding; the cap bounds
  // the memory, and nNogginStarts stops at the size it is given.
  std::vector<double> starts(static_cast<size_t>(std::min(100000.0, dLength / h + 2)));
  const int n = nNogginStarts(dLength, h, starts.data(), static_cast<int>(starts.size()));
  for (int k = 0; k < n; ++k) {
    const double s = starts[static_cast<size_t>(k)];
    if (ctx.bIsShown(SHOW_TRUSS_CENTRE)) {
      const CGPoint m = pntMoved(a, s + m_dWidth / 2, dAlong);
      ctx.bDrawLine(pntMoved(m, dInner, x), pntMoved(m, dOuter, x));
      continue;
    }
    const CGPoint p = pntMoved(a, s, dAlong);
    const CGPoint q = pntMoved(a, s + m_dWidth, dAlong);
    const CGPoint c[4] = {pntMoved(p, dInner, x), pntMoved(q, dInner, x), pntMoved(q, dOuter, x),
                          pntMoved(p, dOuter, x)};
    vDrawRect(ctx, c);
  }
}

CRLadder* CVogDoc::pGetLadder(const CRTruss* pTruss) {
  auto* pMap = m_pData->m_Ladders.pAs<CRLadderMap>();
  return pMap ? pMap->pGetLadder(pTruss) : nullptr;
}

CRLadder* CRLadderMap::pGetLadder(const CRTruss* pTruss) {
  if (!pTruss) return nullptr;
  // Trusses of one design name share one ladder. The first of them gives the default width and the
  // exchange file's path; later requests do not read the files again.
  auto& pLadder = m_ladders[pTruss->m_sDesignName.str()];
  if (!pLadder) {
    pLadder = std::make_unique<CRLadder>(pTruss->m_dPlyThickness);
    pLadder->vRead(pTruss->sGetKbiPath(), sGetKbwIniFile(FALSE));
  }
  // Set on each request because the object is shared: the reach is that of the truss last asked
  // for, so use the ladder before asking for another truss of the same design.
  pLadder->m_dReach = pTruss->m_nMainType == kMainTypeLadder ? pTruss->m_dDepth : pTruss->m_dLadderWidth;
  // The map keeps ownership; adding further designs does not move the ladder.
  return pLadder.get();
}

void CRLadder::vGetNogginShape(double dDepth, CGPointArray& shape) const {
  // For a reach of 600 and two rafters of 45 this is 510. It depends on the reach that pGetLadder
  // set last.
  const double w = dGetClearWidth();
  shape.RemoveAll();
  shape.Add(CGPoint(0, 0, 0));
  shape.Add(CGPoint(w, 0, 0));
  shape.Add(CGPoint(w, 0, dDepth));
  shape.Add(CGPoint(0, 0, dDepth));
}
