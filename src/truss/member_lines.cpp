// The member lines a truss writes for the design program of another truss:
// where the section line of that truss cuts each of its members, as a
// rectangle or a polygon in the section plane (distance along the line,
// height above its start).
#include <algorithm>
#include <cmath>
#include <vector>

#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "platform/collections.h"
#include "truss/chord.h"
#include "truss/member_solid.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

CGPoint pntLinesMoved(const CGPoint& p, double dDist, double dAngle) {
  CGPoint out;
  vPolarPnt(p, dDist, dAngle, out);
  return out;
}

// The frame x of a plan point: turned about the origin by minus the truss's angle.
CGPoint pntToFrame(const CGPoint& origin, double dAngle, const CGPoint& p) {
  CGPoint q;
  vRotateAbout(origin, p, -dAngle, q);
  return q;
}

// The lowest and highest z of the member's edges that span the station (0.2).
bool bHeightsAt(const std::vector<const CRChordPolygon*>& pieces, double s, double& zLo, double& zHi) {
  bool bAny = false;
  for (const CRChordPolygon* poly : pieces) {
    const auto& p = poly->Points();
    for (size_t i = 0; i < p.size(); ++i) {
      const CGPoint& a = p[i];
      const CGPoint& b = p[(i + 1) % p.size()];
      if (!bBetween(a.x, b.x, s, 0.2)) continue;
      const double z = std::fabs(b.x - a.x) > 1e-9 ? dYAtX(a.x, a.z, b.x, b.z, s) : std::max(a.z, b.z);
      const double zl = std::fabs(b.x - a.x) > 1e-9 ? z : std::min(a.z, b.z);
      zLo = bAny ? std::min(zLo, zl) : zl;
      zHi = bAny ? std::max(zHi, z) : z;
      bAny = true;
    }
  }
  return bAny;
}

// Drops every vertex lying within 0.05 of the segment between its neighbours.
void vRemoveCollinear(CGPointArray& p) {
  bool bRemoved = true;
  while (bRemoved && p.GetSize() >= 3) {
    bRemoved = false;
    for (int i = 0; i < p.GetSize(); ++i) {
      const int n = p.GetSize();
      if (dDistToSegment3D(p[i], p[(i + n - 1) % n], p[(i + 1) % n]) <= 0.05) {
        p.RemoveAt(i);
        bRemoved = true;
        break;
      }
    }
  }
}

CString sTail(const CRTruss& r, int nType) {
  return CString::Formatted(",%d,%d,%d,%s", r.m_nId, nKindCode(r), nType, r.sGetDesignName().str().c_str());
}

}  // namespace

bool CRChord::bClipFootprint(const CRTruss& r, const CGPoint& origin, const CGLine& section, CGPoint& P,
                             CGPoint& Q) const {
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  bool bAny = false;
  double lo = 0;
  double hi = 0;
  for (const CRChordPolygon* poly : pieces)
    for (const CGPoint& p : poly->Points()) {
      lo = bAny ? std::min(lo, p.x) : p.x;
      hi = bAny ? std::max(hi, p.x) : p.x;
      bAny = true;
    }
  if (!bAny || pGetProfile()) return true;
  const double dAngle = r.dGetAngle();
  lo += origin.x;
  hi += origin.x;
  CGPoint p = pntToFrame(origin, dAngle, P);
  CGPoint q = pntToFrame(origin, dAngle, Q);
  const auto bInside = [&](const CGPoint& a) { return a.x >= lo - 0.2 && a.x <= hi + 0.2; };
  const bool bP = bInside(p);
  const bool bQ = bInside(q);
  if (bP == bQ) return true;
  // The end outside moves back to the member's end on its side.
  CGPoint& in = bP ? p : q;
  CGPoint& off = bP ? q : p;
  const CGPoint& inPlan = bP ? P : Q;
  if (section.dDistToSeg(inPlan) > 0.05) return false;
  const double xEnd = off.x < lo ? lo : hi;
  if (std::fabs(off.x - in.x) < 1e-9) return false;
  const double t = (xEnd - in.x) / (off.x - in.x);
  off = CGPoint(xEnd, in.y + t * (off.y - in.y), in.z + t * (off.z - in.z));
  CGPoint back;
  vRotateAbout(origin, off, dAngle, back);
  (bP ? Q : P) = back;
  return true;
}

void CRChord::vWriteMemberLines(const CGPoint& origin, double dAngle, const CRTruss& r, const CGLine& section,
                                CStringArray& out) const {
  if (!bIsWritable(r.m_nMainType)) return;
  // Tilted beams and girders and the members of plane trusses are cut by
  // their own rules, which wait for the 3-D placing of tilted members.
  if ((r.m_nMainType == kMainTypeRoofCutBeam || r.m_nMainType == kMainTypeBeam) && std::fabs(r.dGetTilt()) > 0.1)
    return;
  if (r.m_nMainType == kMainTypeWindBrace) return;
  if (m_polyShape.nGetCount() == 0) return;
  // 1. The footprint: where the member's two side lines cross the section line.
  const double w = r.dGetPlanWidth() * 0.5;
  const double y0 = m_polyShape.pntGetAt(0).y;
  CGPoint a;
  CGPoint b;
  if (std::fabs(y0) > 1) {
    a = pntLinesMoved(origin, w, dAngle - 90);
    b = pntLinesMoved(origin, w - y0, dAngle - 90);
  } else {
    a = pntLinesMoved(origin, w, dAngle + 90);
    b = pntLinesMoved(origin, w, dAngle - 90);
  }
  CGPoint P;
  CGPoint Q;
  if (!section.bCutByDir(a, dAngle, P) || !section.bCutByDir(b, dAngle, Q)) return;
  // 2. The footprint kept within the member's length.
  if (!bClipFootprint(r, origin, section, P, Q)) return;
  // 3. Both ends of the footprint must meet the member.
  std::vector<const CRChordPolygon*> pieces;
  vGetPieces(pieces);
  double zLo = 0;
  double zHi = 0;
  for (const CGPoint& e : {P, Q}) {
    const double s = pntToFrame(origin, dAngle, e).x - origin.x;
    if (!bHeightsAt(pieces, s, zLo, zHi)) return;
  }
  // 4. A profiled member's section comes from its profile, which the 3-D
  // code's profiles give; without it the member writes nothing.
  if (pGetProfile()) return;
  // 5. The sections of the member's plies, united.
  const int k = bIsOffset(0) ? 1 : std::max<int>(1, r.m_nPlies);
  const double dFace = bIsOffset(0) && !r.m_bOffsetChordSide ? r.dGetPlanWidth() : y0;
  CGPointArray section2;
  for (int i = 0; i < k; ++i) {
    CRPlyRecord ply;
    ply.vSetFace(dFace, m_dThickness);
    ply.vSetPly(k - 1 - i, k, false);
    CRMemberSolid solid;
    solid.vBuild(ply, m_polyDesign, m_aHousings);
    // The face lies at the origin's height: the member's heights are counted
    // from it, so a truss standing on a wall is cut at its own height.
    CGPoint face = pntLinesMoved(origin, r.dGetThickness() * (i + 1) - w, dAngle + 90);
    face.z = origin.z;
    CGPointArray cut;
    if (!solid.bCutSection(r, face, i, section, cut)) continue;
    if (section2.GetSize() == 0)
      section2 = cut;
    else
      bSpliceAtSharedEdge(section2, cut);
  }
  vRemoveCollinear(section2);
  if (section2.GetSize() < 3) return;
  const int nType = k >= 2 ? k * 100 + m_nType : m_nType;
  const CString sTailText = sTail(r, nType);
  if (section2.GetSize() == 4) {
    const CGPoint& p0 = section2[0];
    const CGPoint& p1 = section2[1];
    const CGPoint& p2 = section2[2];
    const CGPoint& p3 = section2[3];
    if (std::fabs(p0.x - p3.x) <= 0.001 && std::fabs(p1.x - p2.x) <= 0.001 && std::fabs(p0.z - p1.z) <= 0.001 &&
        std::fabs(p2.z - p3.z) <= 0.001) {
      out.Add(CString::Formatted("%d,%.2f,%.2f,%.2f,%.2f", nGetSectionCode(), (p0.x + p2.x) / 2, (p0.z + p2.z) / 2,
                                 std::fabs(p0.x - p2.x), std::fabs(p0.z - p2.z)) +
              sTailText);
      return;
    }
  }
  CString s = CString::Formatted("10,%d", section2.GetSize());
  for (int i = 0; i < section2.GetSize(); ++i) s += CString::Formatted(",%.2f,%.2f", section2[i].x, section2[i].z);
  out.Add(s + sTailText);
}

void CRTruss::vWriteMemberLines(CVogDoc* pDoc, const CGLine& section, CStringArray& out) const {
  bLoadMembers(pDoc);
  const CGPoint origin = pntGetKbwOrigin(1, -1);
  const double dAngle = dGetAngle();
  for (const auto& c : m_aChords) c->vWriteMemberLines(origin, dAngle, *this, section, out);
  if (GetKind().bIs2Sub1())
    if (const CRSteelBeamPlate* pPlate = pGetSteelBeamPlate()) pPlate->vWriteLine(*this, section, out);
}
