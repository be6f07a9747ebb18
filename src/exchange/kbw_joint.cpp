/*
 * Reads the joint records of a truss's exchange file, places them along the truss and draws them
 * in plan. vDrawTrussJoints loads the joints, works out the stretch they may lie on and calls
 * vDraw for the joints within it, per ply and per pass. vDraw needs the whole array as well,
 * because a joint that shares its place with another is drawn in a different shape. Beside the
 * drawing, segments go to the view's point buffer for snapping. vCollectJointPoints uses the same
 * records without drawing and only hands out points.
 */
#include "exchange/kbw_joint.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "document/vogdoc.h"
#include "exchange/kbi_check.h"
#include "geometry/circle.h"
#include "model/colors.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/dc.h"
#include "truss/kbi_file.h"
#include "truss/truss.h"
#include "util/fileexists.h"
#include "util/log.h"

namespace {

constexpr double kDegree = 3.14159265358979323846 / 180.0;

// The point at a distance from a point in a plan direction (degrees), at height z.
CGPoint pntPolar(const CGPoint& from, double dDir, double dDist, double z) {
  return CGPoint(from.x + dDist * std::cos(dDir * kDegree), from.y + dDist * std::sin(dDir * kDegree), z);
}

// The comma fields of a text, leading blanks skipped and trailing blanks trimmed.
std::vector<std::string> KbwJointPieces(const std::string& s) {
  // Empty fields are kept, so positions stay fixed and they count towards the minimum of 7:
  // "4,,120" gives three fields, and an empty text gives one.
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    const size_t comma = s.find(',', start);
    std::string piece = s.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
    const size_t first = piece.find_first_not_of(" \t");
    piece = first == std::string::npos ? std::string() : piece.substr(first);
    while (!piece.empty() && (piece.back() == ' ' || piece.back() == '\t' || piece.back() == '\r')) piece.pop_back();
    out.push_back(piece);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

// The C library's decimal conversions, but a value out of range or not finite counts 0.
int nNumber(const std::string& s) {
  // The value is range-checked as a double first, since the integer conversion would saturate:
  // "3000000000" gives 0, not the largest integer. A fraction is cut off, so "3.7" gives 3.
  const double d = std::strtod(s.c_str(), nullptr);
  if (!std::isfinite(d) || std::fabs(d) > 2147483647.0) return 0;
  return static_cast<int>(std::strtol(s.c_str(), nullptr, 10));
}
double dNumber(const std::string& s) {
  const double d = std::strtod(s.c_str(), nullptr);
  return std::isfinite(d) ? d : 0;
}

// The colour index of the joints' snap segments.
constexpr short kJointSnapColour = 22;

void vRecordSeg(CRDrawContext& ctx, short nColour, const CGPoint& a, const CGPoint& b) {
  // A view may have no buffer, and DXF output records no segments.
  CRPntBuffer* pBuffer = ctx.GetView().m_pPntBuffer;
  if (pBuffer && ctx.nGetOutputMode() != DRAWOUT_DXF) pBuffer->vAddSeg(nColour, ctx.pGetObject(), a, b);
}

}  // namespace

bool CRKbwJoint::bParse(const CString& sText) {
  const std::vector<std::string> f = KbwJointPieces(sText.str());
  // The count is tested before the first assignment, so a rejected text leaves the record as it
  // was.
  if (f.size() < 7) return false;
  m_nType = nNumber(f[0]);
  m_dSecondPos = dNumber(f[1]);
  m_dSecondHeight = dNumber(f[2]);
  m_nSide = nNumber(f[3]);
  m_dPos = dNumber(f[4]);
  m_dHeight = dNumber(f[5]);
  m_nActive = nNumber(f[6]);
  m_nBraceFlag = f.size() >= 8 ? nNumber(f[7]) : 0;
  // The bracing fields count only as a complete group of three. With 8 to 10 fields the flag comes
  // from field 7, but the bracing point falls back to the second point.
  if (f.size() >= 11) {
    m_dBracePos = dNumber(f[8]);
    m_dBraceHeight = dNumber(f[9]);
    m_dBraceValue = dNumber(f[10]);
  } else {
    m_dBracePos = m_dSecondPos;
    m_dBraceHeight = m_dSecondHeight;
    m_dBraceValue = 0;
  }
  return true;
}

bool CRKbwJoint::bIsShownFor(bool b1, bool b2) const {
  switch (m_nSide) {
    case 1:
      return b1;
    case 2:
      return b2;
    case 3:
      return b1 || b2;
    default:
      return true;
  }
}

bool CRKbwJoint::bIsPairedType(const CRKbwJoint& other) const {
  // Two joints of the same type are no pair; it takes one 7 and one 8.
  return (m_nType == 7 && other.m_nType == 8) || (m_nType == 8 && other.m_nType == 7);
}

CGPoint CRKbwJoint::pntGetPoint(const CGPoint& base, double dDir) const {
  return pntPolar(base, dDir, m_dPos, base.z + m_dHeight);
}
CGPoint CRKbwJoint::pntGetSecondPoint(const CGPoint& base, double dDir) const {
  return pntPolar(base, dDir, m_dSecondPos, base.z + m_dSecondHeight);
}
CGPoint CRKbwJoint::pntGetBracePoint(const CGPoint& base, double dDir) const {
  return pntPolar(base, dDir, m_dBracePos, base.z + m_dBraceHeight);
}

CGPoint CRKbwJoint::pntGetDrawPoint(const CGPoint& base, double dDir, const CRKbwJointAr& all) const {
  double d = m_dPos;
  const auto it = std::find_if(all.begin(), all.end(), [&](const std::unique_ptr<CRKbwJoint>& p) {
    return p.get() != this && std::fabs(p->m_dPos - m_dPos) < 0.1;
  });
  // Any other joint of the array within 0.1 counts, whether it stands before or after this one.
  // Only side 2 moves, so a side-1 joint at the same place stays put and the two points differ.
  if (it != all.end() && m_nSide == 2) d += 0.01;
  return pntPolar(base, dDir, d, base.z + m_dHeight);
}

void CRKbwJoint::vDraw(CDC*, CRDrawContext& ctx, int k, const CRKbwJointAr& all, const CGPoint& base, double a,
                       double w) const {
  if (m_nSide < 1 || m_nSide > 3) return;
  // Side 1 is drawn in pass 1 and side 2 in pass 2. Side 3 belongs to both but is drawn in pass 1
  // only, which keeps it from appearing twice.
  if (k != m_nSide && !(m_nSide == 3 && k == 1)) return;
  const CGPoint p = pntPolar(base, a, m_dPos, base.z);
  if (bIsSpecial()) {
    ctx.vSelectPen(CPen(PS_SOLID, 1, nGetDefaultColor(4, false)));
    // The old record state is kept and put back on both ways out of the drawing, here and in the
    // part for plain joints.
    const short nOld = ctx.nSetRecord(0);
    const auto across = [&](double z) {
      const CGPoint c(p.x, p.y, z);
      // The drawn line reaches w to either side, the recorded segment only w / 2, so snapping sees
      // just the ply's thickness: for w = 40 the line is 80 long and the segment 40.
      ctx.bDrawLine(pntPolar(c, a + 90, w, z), pntPolar(c, a - 90, w, z));
      vRecordSeg(ctx, static_cast<short>(ctx.nGetColor()), pntPolar(c, a + 90, w / 2, z),
                 pntPolar(c, a - 90, w / 2, z));
    };
    // A side-3 splice is drawn once: at the base height if rafter splices are shown, otherwise at
    // its own height if ceiling splices are shown.
    if (bOnSide1() && ctx.bIsShown(SHOW_RAFTER_SPLICES))
      across(p.z);
    else if (bOnSide2() && ctx.bIsShown(SHOW_CEILING_SPLICES))
      across(base.z + m_dHeight);
    ctx.nSetRecord(nOld);
    return;
  }
  const bool b1 = ctx.bIsShown(SHOW_RAFTER_JOINTS);
  const bool b2 = ctx.bIsShown(SHOW_CEILING_JOINTS);
  if (!bIsShownFor(b1, b2)) return;
  // Only joints that are themselves shown count as sharing the place; a hidden neighbour leaves
  // this one its full circle.
  const bool bShared = std::any_of(all.begin(), all.end(), [&](const std::unique_ptr<CRKbwJoint>& q) {
    return q.get() != this && q->bIsShownFor(b1, b2) && std::fabs(q->m_dPos - m_dPos) < 0.1;
  });
  // A side-3 joint takes the bright red while rafter joints are shown, and the dark red when only
  // ceiling joints are.
  const COLORREF colour = m_nSide == 1 || (m_nSide == 3 && b1) ? RGB(255, 0, 0) : RGB(128, 0, 0);
  ctx.vSelectBrush(CBrush(colour));
  ctx.vSelectPen(CPen(PS_SOLID, 1, colour));
  const short nOld = ctx.nSetRecord(0);
  if (bShared) {
    // The two passes fill opposite sectors of 150 degrees, pass 2 forward along the truss and pass
    // 1 backward, so both joints at one place remain visible.
    if (k == 2)
      vDrawSector(ctx, p, w, a - 75, a + 75);
    else
      vDrawSector(ctx, p, w, a + 105, a + 255);
  } else {
    ctx.vDrawCircle(p, w / 2, true);
  }
  ctx.nSetRecord(nOld);
  const double z = base.z + m_dHeight;
  const CGPoint c(p.x, p.y, z);
  CGPoint s = pntPolar(c, a - 90, w / 2, z);
  CGPoint e = pntPolar(c, a + 90, w / 2, z);
  // The same 0.01 shift as in pntGetDrawPoint keeps the segments of the two passes from
  // coinciding.
  if (bShared && k == 2) {
    s = pntPolar(s, a, 0.01, z);
    e = pntPolar(e, a, 0.01, z);
  }
  vRecordSeg(ctx, kJointSnapColour, s, e);
}

void vDrawSector(CRDrawContext& ctx, const CGPoint& centre, double r, double dStart, double dEnd) {
  // The sweep is brought into the range above 0 up to 360: from 350 to 20 it becomes 30, and equal
  // directions give a full circle.
  double dSweep = dEnd - dStart;
  while (dSweep <= 0) dSweep += 360;
  while (dSweep > 360) dSweep -= 360;
  const double dLength = dArcLength(dStart, dStart + dSweep, r);
  // The length is capped before the cast, so a huge radius cannot overflow the integer. The
  // minimum of 20 also keeps the divisor n - 1 below from being 0.
  const int n = std::max(20, std::isfinite(dLength) ? static_cast<int>(std::min(dLength / 50, 100000.0)) : 20);
  std::vector<CGPoint> points;
  points.reserve(static_cast<size_t>(n) + 1);
  // Dividing by n - 1 puts the first and last points exactly on the two end directions; the centre
  // then closes the sector.
  for (int i = 0; i < n; ++i) points.push_back(pntPolar(centre, dStart + dSweep * i / (n - 1), r, centre.z));
  points.push_back(centre);
  ctx.vDrawPolygon(points.data(), static_cast<int>(points.size()));
}

void vReadKbwJoints(const CString& sPath, CRKbwJointAr& joints) {
  CRKbiText text;
  CString why;
  // A missing file is normal and ends here without a log entry.
  if (!bFileExists(sPath)) return;
  if (!text.bLoad(sPath, why)) {
    vWriteLog(kLogLevelHigh, CString::Formatted("The joints of %s are not read: %s.", sPath, why));
    return;
  }
  const CString sSection = sKbiTrussSection();
  const std::string_view* pCount = text.pGet(sSection, "Jnt_No");
  if (!pCount) return;
  int n = 0;
  // Unlike the openings, whose count is lowered to the limit, a count out of range rejects the
  // whole list.
  if (!bParseKbiInt(CString(*pCount), n) || n < 0 || n > CRKbiLimits().nMaxItems) {
    vWriteLog(kLogLevelHigh, CString::Formatted("The joints of %s are not read: the count \"%s\" is out of range.",
                                                sPath, CString(*pCount).Left(40)));
    return;
  }
  for (int i = 1; i <= n; ++i) {
    const std::string_view* pValue = text.pGet(sSection, CString::Formatted("Jnt_%d", i));
    if (!pValue || pValue->empty()) continue;
    auto pJoint = std::make_unique<CRKbwJoint>();
    // The design program's values are at most 254 characters.
    if (pJoint->bParse(CString(pValue->substr(0, 254)))) joints.push_back(std::move(pJoint));
  }
}

void vCollectJointPoints(const CRKbwJointAr& joints, int k, const CGPoint& base, double dDir,
                         std::vector<CGPoint>& points, std::vector<CGPoint>& points14) {
  for (const std::unique_ptr<CRKbwJoint>& j : joints) {
    if (!j->bIsActive()) continue;
    const int nSide = j->nGetSide();
    const bool b4 = j->nGetType() == 4;
    // Kind 2 takes side-1 joints other than type 4, kinds 0 and 3 take side-1 joints of type 4,
    // and kind 1 takes sides 2 and 3 of whatever type.
    const bool bQualifies = (nSide == 1 && !b4 && k == 2) || (nSide == 1 && b4 && (k == 0 || k == 3)) ||
                            ((nSide == 2 || nSide == 3) && k == 1);
    if (!bQualifies) continue;
    // A type-4 joint gives its second point, except for kind 3, which takes the joint's own. So
    // one such joint on side 1 serves kinds 0 and 3 with different points.
    const CGPoint p = b4 && k != 3 ? j->pntGetSecondPoint(base, dDir) : j->pntGetPoint(base, dDir);
    (j->nGetType() == 14 ? points14 : points).push_back(p);
  }
}

void vDrawTrussJoints(const CRTruss& truss, CDC* pDC, CRDrawContext& ctx) {
  // The truss's own project: another may be current while this one is drawn.
  const CVogDoc* pDoc = pDocOf(truss);
  if (!pDoc) return;
  // The joints of the design name, else those of the mark's file.
  CRKbwJointAr joints;
  vReadKbwJoints(truss.sGetKbiPath(pDoc), joints);
  if (joints.empty() && truss.sGetDesignName() != truss.m_sMark) vReadKbwJoints(truss.sGetKbiPathOfMark(pDoc), joints);
  if (joints.empty()) return;
  const CGPoint s = truss.pntGetKbwOrigin(0, -1);
  const double dStart0 = s.dDist2D(truss.pntGetSideEnd(-1, 0, 1));
  const double dFrom = truss.bEndAtLink(0) ? dStart0 : truss.m_dExtraLength - dStart0;
  const CGPoint e1 = truss.bEndAtLink(1) ? truss.pntGetSideEndLinked(-1, 1, 1) : truss.pntGetSideEnd(-1, 1, 1);
  const double dTo = s.dDist2D(e1) + truss.m_dExtraLength;
  const double a = truss.dGetAngle();
  const double w = truss.dGetThickness();
  // A ply count of 0 still draws one ply.
  for (int i = 0; i < std::max<int>(1, truss.m_nPlies); ++i) {
    // The base point is the middle of the ply: with w = 40, ply 0 lies 20 and ply 1 lies 60 from
    // the origin, at right angles to the truss.
    const CGPoint p = pntPolar(s, a + 90, w * (i + 0.5), s.z);
    // Pass 1 runs last, so its symbols lie over those of pass 2 on the same ply.
    for (const int k : {2, 1})
      for (const std::unique_ptr<CRKbwJoint>& j : joints)
        if (j->bInRange(dFrom, dTo)) j->vDraw(pDC, ctx, k, joints, p, a, w);
  }
}
