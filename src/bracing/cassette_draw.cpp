// A cassette's deck outline and its plan drawing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "bracing/brace_factory.h"
#include "bracing/cassette.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "geometry/polygon.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/text_font.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

constexpr WORD kCassetteColorIndex = 25;
constexpr int kCassetteDefaultColour = 34;
constexpr double kLabelMillimetres = 7.5;
constexpr double kCassetteDash = 100;

// Points that coincide within 0.0001 in both axes have no direction and give 0. Otherwise the
// angle is in degrees, so straight down is 270 and not -90.
double dDirection(const CGPoint& a, const CGPoint& b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  if (std::fabs(dx) < 0.0001 && std::fabs(dy) < 0.0001) return 0;
  return dNormAngle360(std::atan2(dy, dx) * 180 / 3.14159265359);
}

}  // namespace

// One more than the greatest first height, so heights 220 and 300 give 301; without trusses it is
// 0. The flag lets the first truss count whatever its height.
double dGetCassetteHeight(const CObArray& trusses) {
  bool bAny = false;
  double dMax = 0;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<const CRTruss*>(o)) {
      if (!bAny || t->m_dHeight[0] > dMax) dMax = t->m_dHeight[0];
      bAny = true;
    }
  return bAny ? dMax + 1 : 0;
}

// Builds the enclosing rectangle in the first truss's direction A and the direction B across it.
// Only the start of each truss is measured across, which suffices while the trusses run parallel.
// Trusses from (0, 0) to (4000, 0) and from (500, 600) to (5000, 600) give a rectangle of 5000 by
// 600. Without trusses the result is empty.
void vRectFromTrusses(const CObArray& trusses, CGPointArray& out) {
  out.RemoveAll();
  std::vector<const CRTruss*> list;
  for (CObject* o : trusses)
    if (auto* t = dynamic_cast<const CRTruss*>(o)) list.push_back(t);
  if (list.empty()) return;
  const double A = list.front()->dGetAngle(), B = A + 90;
  const CGPoint O = list.front()->pntGetEnd(0);
  double minA = 0, maxA = 0, minB = 0, maxB = 0;
  bool bFirst = true;
  for (const CRTruss* t : list) {
    const double b = dProjectOnDir(O, B, t->pntGetEnd(0));
    const double a0 = dProjectOnDir(O, A, t->pntGetEnd(0)), a1 = dProjectOnDir(O, A, t->pntGetEnd(1));
    if (bFirst) {
      minB = maxB = b;
      minA = maxA = a0;
      bFirst = false;
    }
    minB = std::min(minB, b), maxB = std::max(maxB, b);
    minA = std::min({minA, a0, a1}), maxA = std::max({maxA, a0, a1});
  }
  const CGPoint c1 = pntPolarAtHeight(pntPolarAtHeight(O, minB, B), minA, A);
  const CGPoint c2 = pntPolarAtHeight(c1, maxB - minB, B);
  const CGPoint c3 = pntPolarAtHeight(c2, maxA - minA, A);
  const CGPoint c4 = pntPolarAtHeight(c3, -(maxB - minB), B);
  for (const CGPoint& c : {c1, c2, c3, c4}) out.Add(c);
  // Walking B before A gives a clockwise order, so the corners are reversed here to run
  // counter-clockwise.
  if (!bIsCounterClockwise(out)) {
    CGPointArray rev;
    for (int i = out.GetSize() - 1; i >= 0; --i) rev.Add(out[i]);
    out.RemoveAll();
    for (int i = 0; i < rev.GetSize(); ++i) out.Add(rev[i]);
  }
}

// The most frequent joist direction, or 0 without joists. Angles are folded into 0 to 90, so
// parallel and perpendicular joists vote together: 180 and 270 both count as 0, and -30 becomes
// 150 and then 60. Only a higher count replaces the best, so a tie keeps the earlier entry.
double CRCassette::dGetMainAngle() const {
  std::vector<double> values;
  std::vector<int> counts;
  for (int i = 0; i < m_aTrusses.GetSize(); ++i)
    if (auto* t = dynamic_cast<const CRTruss*>(m_aTrusses.GetAt(i)); t && t->m_nMainType == kMainTypeJoist) {
      double a = std::fmod(t->dGetAngle(), 180.0);
      if (a < 0) a += 180;
      if (a >= 90) a -= 90;
      vTallyValue(a, values, counts);
    }
  if (values.empty()) return 0;
  size_t nBest = 0;
  for (size_t i = 1; i < values.size(); ++i)
    if (counts[i] > counts[nBest]) nBest = i;
  return dUprightAngle(values[nBest]);
}

void CRCassette::vGetDeckOutline(CGPointArray& out) const {
  out.RemoveAll();
  const int n = m_aPoints.GetSize();
  if (n == 0) return;
  CObArray trusses;
  for (int i = 0; i < m_aTrusses.GetSize(); ++i) trusses.Add(m_aTrusses.GetAt(i));
  const double h = dGetCassetteHeight(trusses);
  // The turn from an edge's direction to its outer side. On a counter-clockwise outline, an edge
  // running at 0 degrees has the outside at -90.
  const double d = bIsCounterClockwise(m_aPoints) ? -90 : 90;
  int s = 0;
  // Picks the starting corner from the main angle, so the offsets stay with the same sides
  // wherever the stored outline begins. Offset 0 belongs to the edge leaving corner s: with s = 2
  // that is the edge from corner 2 to 3, and the edge from 1 to 2 has offset 3.
  if (n == 4) {
    const double A = dGetMainAngle();
    const CGPoint P((m_aPoints[0].x + m_aPoints[2].x) / 2, (m_aPoints[0].y + m_aPoints[2].y) / 2);
    bool bAny = false;
    double dMin = 0;
    for (int i = 0; i < n; ++i) {
      if (bIsOnPositiveSide(P, A, m_aPoints[i])) continue;
      const double v = dProjectOnDir(P, A, m_aPoints[i]);
      if (!bAny || v < dMin) dMin = v, s = i, bAny = true;
    }
  }
  auto offset = [&](int k) { return k < m_aOffsets.GetSize() ? m_aOffsets[k] : 0.0; };
  CGPoint prev = m_aPoints[(s + n - 1) % n];
  for (int i = 0; i < n; ++i) {
    const int m = (i + s) % n;
    CGPoint cur = m_aPoints[m];
    if (cur.bSame2D(prev)) continue;
    if (n == 4) {
      const double F = dDirection(m_aPoints[m], m_aPoints[(m + 1) % n]);
      const double L = dDirection(m_aPoints[(m + n - 1) % n], m_aPoints[m]);
      // Shifts both edges that meet at the corner outwards and takes their intersection. At corner
      // (0, 0) of a counter-clockwise rectangle, with 50 on the bottom edge and 30 on the left
      // one, the result is (-30, -50). If the lines do not intersect, the corner keeps its place.
      const CGPoint q1 = pntPolarAtHeight(cur, offset(i), F + d);
      const CGPoint q2 = pntPolarAtHeight(cur, offset((n + i - 1) % n), L + d);
      CGPoint x;
      if (bIntersectDir(q1, F, q2, L, x)) cur = x;
    }
    cur.z = h;
    out.Add(cur);
    prev = cur;
  }
}

void CRCassette::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx) return;
  CRDrawContext& ctx = *pCtx;
  const int nWidth = nGetPenWidth(m_nThickness, nMode);
  const COLORREF colour = m_PrintColor.nGetDrawColor(ctx.nColorFor(kCassetteDefaultColour, nMode));
  const CPen pen(PS_SOLID, nWidth, colour);
  const CPen white(PS_SOLID, nWidth, RGB(255, 255, 255));
  // Mode 3 draws even when the layer is hidden; it also leaves out the name further down.
  if (nMode != 3 && !ctx.bLayerVisible(nGetLayer())) return;
  ctx.nSetRecord(1);
  ctx.nSetColor(kCassetteColorIndex);
  ctx.pSetObject(this, nMode);
  ctx.vSelectBrush(CBrush::Null());
  // The stored outline is drawn in solid white before the dashed deck outline. Where the offsets
  // are 0 the two coincide, and the white shows in the gaps between the dashes.
  if (nMode == 1) {
    ctx.nSetRecord(0);
    ctx.vSelectPen(white);
    ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
    ctx.vDrawPolygonAr(m_aPoints);
    ctx.nSetRecord(1);
    ctx.vSetLineType(LINETYPE_DASHED, kCassetteDash, kCassetteDash, 0);
  } else {
    ctx.vUseLineType(m_nLineType);
  }
  ctx.vSelectPen(pen);
  if (nMode == 3) ctx.nSetRecord(0);
  CGPointArray deck;
  vGetDeckOutline(deck);
  ctx.vDrawPolygonAr(deck);
  // The label sits midway between corners 0 and 2, so at least three points are needed.
  if (nMode != 3 && !m_sName.IsEmpty() && m_aPoints.GetSize() > 2) {
    CDC& dc = pDC ? *pDC : ctx.GetDC();
    const CGViewTransform& t = ctx.GetTransform();
    const double H = dMillimetresToModel(kLabelMillimetres, t);
    const double dAngle = dGetMainAngle();
    const CFont font = vCreateTypeFont(dc, t, H, dAngle, 0, 0, 2);
    CFont oldFont = dc.SelectObject(font);
    const UINT nOldAlign = dc.SetTextAlign(TA_BASELINE | TA_CENTER);
    const int nOldBk = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColour = dc.SetTextColor(RGB(192, 192, 192));
    const CGPoint mid((m_aPoints[0].x + m_aPoints[2].x) / 2, (m_aPoints[0].y + m_aPoints[2].y) / 2);
    ctx.vDrawText(mid, H, dAngle, m_sName);
    // The device context may be the caller's, so its state is put back. The old font must be
    // selected again before the local font is destroyed.
    dc.SetTextColor(oldColour);
    dc.SetBkMode(nOldBk);
    dc.SetTextAlign(nOldAlign);
    dc.SelectObject(oldFont);
  }
  ctx.vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
}
