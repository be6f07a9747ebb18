// Where an infill section lies: its roof surface, outline, supports and the
// openings and joints along its first truss; its regeneration, deletion and
// the commands it allows.
#include <algorithm>
#include <cmath>

#include "bracing/infill.h"
#include "bracing/sa_geometry.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/kbw_joint.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "marks/design_files.h"
#include "marks/mark_lookup.h"
#include "model/command_ids.h"
#include "model/draw_context.h"
#include "platform/service.h"
#include "roof/roof_measure.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_joints.h"
#include "walls/opening.h"
#include "walls/wall.h"

namespace {

constexpr double kSampleIn = 100;          // roof samples: this far in from each end
constexpr double kSampleSide = 10;         // and this far to each side
constexpr double kInfillOnSegment = 0.05;  // a point on a segment, or inside the outline
constexpr double kInfillSamePoint = 0.5;   // plan points coincide
constexpr double kSetBack = 50;            // the support edge reaches beyond each support point
constexpr double kParallel = 0.005;        // degrees
// The formats' member widths of the infill sub-types taken at openings (side B, side A).
constexpr short kWidthSideB = 7;
constexpr short kWidthSideA = 6;

using sa::pntMoved;

// Four points near each end of a line: 100 in, then 10 to each side.
void vSamples(const CGPoint& a, const CGPoint& b, std::vector<CGPoint>& out) {
  const double d = dGetDirection(a, b);
  for (const auto& [p, dIn] : {std::pair{a, d}, std::pair{b, d + 180}}) {
    const CGPoint in = pntMoved(p, kSampleIn, dIn);
    out.push_back(pntMoved(in, kSampleSide, dIn + 90));
    out.push_back(pntMoved(in, kSampleSide, dIn - 90));
  }
}

// Crossing of the line through p at the angle with the line a-b (extended).
bool bCrossAt(const CGPoint& p, double dAngle, const CGPoint& a, const CGPoint& b, CGPoint& out) {
  double x = 0, y = 0;
  const CGPoint q = pntMoved(p, 1000, dAngle);
  if (!bIntersectLinesXY(p.x, p.y, q.x, q.y, a.x, a.y, b.x, b.y, x, y)) return false;
  out = CGPoint(x, y, p.z);
  return true;
}

}  // namespace

CRRoofSurface* CRInfillSection::pGetRoofSurface() const {
  if (!m_pTruss) return nullptr;
  std::vector<CGPoint> first, second;
  vSamples(m_pTruss->m_pntEnd[0], m_pTruss->m_pntEnd[1], first);
  if (m_pTruss2)
    vSamples(m_pTruss2->m_pntEnd[0], m_pTruss2->m_pntEnd[1], second);
  else
    vSamples(m_pntEdge1, m_pntEdge2, second);
  for (const CGPoint& p : first) {
    CRRoofSurface* s = pFindSurfaceAt(pGetProject(), p, false, nullptr);
    if (!s) continue;
    for (const CGPoint& q : second)
      if (pFindSurfaceAt(pGetProject(), q, false, nullptr) == s) return s;
  }
  return nullptr;
}

bool CRInfillSection::bMakeOutline(double dBaseDir) {
  CGPoint* P = m_pntCorner;
  P[0] = m_pntLine1[0];
  P[1] = m_pntLine1[1];
  const CGPoint& a = m_pntLine2[0];
  const CGPoint& b = m_pntLine2[1];
  if (bParallel(dGetDirection(a, b), dBaseDir, kParallel)) return false;
  if (!bCrossAt(P[0], dBaseDir, a, b, P[2]) || !bCrossAt(P[1], dBaseDir, a, b, P[3])) return false;
  // A shorter second boundary pulls the outline in to its ends.
  for (int i = 0; i < 2 && !m_bNoTrim; ++i) {
    CGPoint& far = P[2 + i];
    if (bPntOnSeg(a, b, far, kInfillOnSegment)) continue;
    far = far.dDist2D(a) <= far.dDist2D(b) ? a : b;
    bCrossAt(far, dBaseDir, m_pntLine1[0], m_pntLine1[1], P[i]);
  }
  return true;
}

void CRInfillSection::vFindWallSupports(CVogDoc& doc) {
  m_bLowSupport = m_bHighSupport = false;
  const CRWall* pLowWall = nullptr;
  const CRWall* pHighWall = nullptr;
  double dLow = 0, dHigh = 0;
  if (CRWallAr* pWalls = doc.pGetWallAr())
    for (int i = 0; i < pWalls->GetSize(); ++i) {
      CRWall* w = pWalls->pGetAt(i);
      if (!w || w->bIsFireWall()) continue;
      CGPointArray cuts;
      if (!w->nCutLine(m_pntLine1[0], m_pntLine1[1], cuts, true, false)) continue;
      for (int k = 0; k < cuts.GetSize(); ++k) {
        const double d0 = cuts[k].dDist2D(m_pntCorner[0]);
        const double d1 = cuts[k].dDist2D(m_pntCorner[1]);
        if (!m_bLowSupport || d0 < dLow) m_bLowSupport = true, dLow = d0, m_pntLowSupport = cuts[k], pLowWall = w;
        if (!m_bHighSupport || d1 < dHigh) m_bHighSupport = true, dHigh = d1, m_pntHighSupport = cuts[k], pHighWall = w;
      }
    }
  // One wall nearest to both ends supports only the end it is nearer to.
  if (m_bLowSupport && m_bHighSupport && pLowWall == pHighWall) {
    if (dHigh > dLow)
      m_bHighSupport = false;
    else
      m_bLowSupport = false;
  }
}

void CRInfillSection::vGetDesignSupports(CVogDoc& doc) {
  m_bLowSupport = m_bHighSupport = false;
  if (!m_pTruss) return;
  vGetEndSupportJoints(*m_pTruss, &doc, m_pntLowSupport, m_bLowSupport, m_pntHighSupport, m_bHighSupport);
}

void CRInfillSection::vGetOpeningSegments(CVogDoc& doc, double dDir, int nSide, CGPointArray& out) {
  CGPointArray cuts;
  CGPointArray outline;
  outline.Add(m_pntCorner[0]);
  outline.Add(m_pntCorner[1]);
  outline.Add(m_pntCorner[3]);
  outline.Add(m_pntCorner[2]);
  if (CROpeningTypedAr* pOpenings = doc.pGetOpeningAr())
    for (int i = 0; i < pOpenings->GetSize(); ++i) {
      CROpening* o = pOpenings->GetAt(i);
      if (!o || !o->bVariantApplies()) continue;
      if (!(nSide == 0 ? o->bUsesSideB() : o->bUsesSideA())) continue;
      CGPointArray corners;
      o->vGetOutline(corners);
      if (corners.GetSize() != 4) continue;
      const CGPoint centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0);
      if (nPntInPoly(centre, outline, kInfillOnSegment) < 0) continue;
      // The corners projected along the direction onto the first truss's line, each place once.
      CGPointArray feet;
      for (int k = 0; k < 4; ++k) {
        CGPoint foot;
        if (!bCrossAt(corners[k], dDir, m_pntLine1[0], m_pntLine1[1], foot)) continue;
        bool bKnown = false;
        for (int j = 0; j < feet.GetSize(); ++j) bKnown = bKnown || feet[j].dDist2D(foot) <= kInfillSamePoint;
        if (!bKnown) feet.Add(foot);
      }
      // Two places make one stretch, four make two; the extreme ones are kept in pairs.
      std::vector<CGPoint> sorted(feet.begin(), feet.end());
      std::sort(sorted.begin(), sorted.end(), [&](const CGPoint& p, const CGPoint& q) {
        return p.dDist2D(m_pntCorner[0]) < q.dDist2D(m_pntCorner[0]);
      });
      for (size_t k = 0; k + 1 < sorted.size(); k += 2) {
        cuts.Add(sorted[k]);
        cuts.Add(sorted[k + 1]);
      }
      if (o->nGetMethod() == 2) m_bOpeningInfill = true;
    }
  CRFormats* pFormats = doc.pGetFormats();
  const double w = pFormats ? pFormats->dGetReal(nSide == 0 ? kWidthSideB : kWidthSideA) / 2 : 0.0;
  std::vector<std::pair<CGPoint, CGPoint>> pairs;
  for (int k = 0; k + 1 < cuts.GetSize(); k += 2) {
    CGPoint s = cuts[k], e = cuts[k + 1];
    const double d = dGetDirection(s, e);
    s = pntMoved(s, w, d + 180);
    e = pntMoved(e, w, d);
    if (e.dDist2D(m_pntCorner[0]) < s.dDist2D(m_pntCorner[0])) std::swap(s, e);
    pairs.emplace_back(s, e);
  }
  std::stable_sort(pairs.begin(), pairs.end(), [&](const auto& p, const auto& q) {
    return p.first.dDist2D(m_pntCorner[0]) < q.first.dDist2D(m_pntCorner[0]);
  });
  for (const auto& [s, e] : pairs) {
    out.Add(s);
    out.Add(e);
  }
}

void CRInfillSection::vUpdateReferences(CVogDoc& doc, double dDir) {
  m_aJoints.RemoveAll();
  if (m_pTruss) {
    CRKbwJointAr joints;
    vReadKbwJoints(m_pTruss->sGetKbiPath(&doc), joints);
    const CGPoint base = m_pTruss->pntGetSideEnd(-1, 0, 0);
    const double dTruss = m_pTruss->dGetAngle();
    for (const auto& j : joints)
      if (j) m_aJoints.Add(j->pntGetPoint(base, dTruss));
  }
  m_aOpeningsB.RemoveAll();
  m_aOpeningsA.RemoveAll();
  m_bOpeningInfill = false;
  vGetOpeningSegments(doc, dDir, 0, m_aOpeningsB);
  vGetOpeningSegments(doc, dDir, 2, m_aOpeningsA);
}

void CRInfillSection::vGetSupportEdge(CGPoint& a, CGPoint& b) const {
  const CGPoint* P = m_pntCorner;
  const double d = dGetDirection(P[0], P[1]);
  const double o = m_bSupportMembers ? 0.0 : kSetBack;
  a = m_bLowSupport ? pntMoved(m_pntLowSupport, o, d + 180) : P[0];
  b = m_bHighSupport ? pntMoved(m_pntHighSupport, o, d) : P[1];
  if (!bParallel(dGetDirection(P[0], P[1]), dGetDirection(P[2], P[3]), kParallel) &&
      P[1].dDist2D(P[3]) > P[0].dDist2D(P[2]))
    std::swap(a, b);
}

void CRInfillSection::vGetExtremeCorners(double dAngle, CGPoint& a, CGPoint& b) const {
  const CGPoint* P = m_pntCorner;
  const auto pos = [&](const CGPoint& p) { return dProjectOnDir(P[0], dAngle, p); };
  a = pos(P[0]) < pos(P[1]) ? P[0] : P[1];
  b = pos(P[3]) > pos(P[2]) ? P[3] : P[2];
}

void CRInfillSection::vGetCorners(CGPoint out[4]) const { std::copy(m_pntCorner, m_pntCorner + 4, out); }

void CRInfillSection::vSetCorners(const CGPoint in[4]) { std::copy(in, in + 4, m_pntCorner); }

void CRInfillSection::vTrimCorners(const CGPoint& a, const CGPoint& b, double dAngle) {
  CGPoint* P = m_pntCorner;
  const CGPoint far0 = P[2], far1 = P[3];
  for (const auto& [pnt, n] : {std::pair{a, 0}, std::pair{b, 1}}) {
    if (!bPntOnSeg(P[0], P[1], pnt, kInfillOnSegment)) continue;
    CGPoint x;
    if (!bCrossAt(pnt, dAngle, far0, far1, x)) continue;
    P[n] = pnt;
    P[2 + n] = x;
  }
}

namespace {

// A truss's outer line moved towards the point by half the difference of its
// plan width and thickness: the face of its members that looks at the point.
CGLine lnInfillFaceTowards(const CRTruss& t, const CGPoint& towards) {
  const CGLine l = t.lnGetOuterLineOrAxis();
  return l.vShift((t.dGetPlanWidth() - t.dGetThickness()) / 2, l.dNormalTowards(towards));
}

}  // namespace

CGLine CRInfillSection::lnGetFirstFace() const {
  if (!m_pTruss) return CGLine(m_pntLine1[0], m_pntLine1[1]);
  return lnInfillFaceTowards(*m_pTruss, m_pntLine2[0]);
}

CGLine CRInfillSection::lnGetSecondFace() const {
  if (!m_pTruss2) return CGLine(m_pntEdge1, m_pntEdge2);
  return lnInfillFaceTowards(*m_pTruss2, m_pntLine1[0]);
}

void CRInfillSection::vGetOpeningsOfSide(CVogDoc& doc, int nFilter, std::vector<CROpening*>& out) const {
  CGPointArray outline;
  vGetOutline(outline);
  const double dAlong = dGetDirection(m_pntLine1[0], m_pntLine1[1]);
  std::vector<std::pair<double, CROpening*>> found;
  if (CROpeningTypedAr* pOpenings = doc.pGetOpeningAr())
    for (int i = 0; i < pOpenings->GetSize(); ++i) {
      CROpening* o = pOpenings->GetAt(i);
      if (!o || !o->bVariantApplies()) continue;
      if ((nFilter == 1 && !o->bUsesSideB()) || (nFilter == 2 && !o->bUsesSideA())) continue;
      CGPointArray corners;
      o->vGetOutline(corners);
      if (corners.GetSize() != 4) continue;
      const CGPoint centre((corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2, 0);
      if (nPntInPoly(centre, outline, kInfillOnSegment) < 0) continue;
      // Its place: the smallest position of its corners along the first truss's line.
      double dPos = 1e6;
      for (int k = 0; k < 4; ++k)
        dPos = std::min(dPos, std::max(0.0, dProjectOnDir(m_pntLine1[0], dAlong, corners[k])));
      found.emplace_back(dPos, o);
    }
  std::stable_sort(found.begin(), found.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
  for (const auto& [d, o] : found) out.push_back(o);
}

bool CRInfillSection::bLocate(CVogDoc& doc, double& dDir, bool& bSwapped) {
  bSwapped = false;
  if (!m_pTruss) return false;
  m_pntLine1[0] = m_pTruss->pntGetCentreEnd(0);
  m_pntLine1[1] = m_pTruss->pntGetCentreEnd(1);
  if (m_pTruss2) {
    m_pntLine2[0] = m_pTruss2->pntGetCentreEnd(0);
    m_pntLine2[1] = m_pTruss2->pntGetCentreEnd(1);
  } else {
    m_pntLine2[0] = m_pntEdge1;
    m_pntLine2[1] = m_pntEdge2;
  }
  // Crossing boundaries give no section.
  CGPoint x;
  if (bSegIntersect(m_pntLine1[0], m_pntLine1[1], m_pntLine2[0], m_pntLine2[1], x)) {
    bool bAtEnd = false;
    for (const CGPoint& p : {m_pntLine1[0], m_pntLine1[1], m_pntLine2[0], m_pntLine2[1]})
      bAtEnd = bAtEnd || p.dDist2D(x) <= kInfillSamePoint;
    if (!bAtEnd) return false;
  }
  CRRoofSurface* s = pGetRoofSurface();
  if (!s) return false;
  CGPoint base0, base1;
  s->vGetBaseStart(base0);
  if (!s->bGetBaseEnd(base1)) return false;
  if (!bMakeOutline(dGetDirection(base0, base1))) return false;
  CGPoint h0 = m_pntCorner[0], h1 = m_pntCorner[1];
  s->vSetPointHeight(h0);
  s->vSetPointHeight(h1);
  if (h1.z < h0.z) {
    std::swap(m_pntCorner[0], m_pntCorner[1]);
    std::swap(m_pntCorner[2], m_pntCorner[3]);
    bSwapped = true;
  }
  const CGPoint* P = m_pntCorner;
  dDir = P[0].dDist2D(P[2]) <= kInfillSamePoint ? dGetDirection(P[1], P[3]) : dGetDirection(P[0], P[2]);
  (void)doc;
  return true;
}

void CRInfillSection::vGetPreviewLines(CVogDoc& doc, CGPointArray& starts, CGPointArray& ends) {
  // Drawing leaves the section as it was: the lines and corners come back afterwards.
  struct CKeep {
    CRInfillSection& s;
    CGPoint line1[2], line2[2], corner[4];
    explicit CKeep(CRInfillSection& r) : s(r) {
      std::copy(s.m_pntLine1, s.m_pntLine1 + 2, line1);
      std::copy(s.m_pntLine2, s.m_pntLine2 + 2, line2);
      std::copy(s.m_pntCorner, s.m_pntCorner + 4, corner);
    }
    ~CKeep() {
      std::copy(line1, line1 + 2, s.m_pntLine1);
      std::copy(line2, line2 + 2, s.m_pntLine2);
      std::copy(corner, corner + 4, s.m_pntCorner);
    }
  } keep(*this);
  double dDir = 0;
  bool bSwapped = false;
  if (!bLocate(doc, dDir, bSwapped)) return;
  // Where the joists and the rafters will lie, then the section in fifths.
  vGetType1Lines(doc, dDir, starts, ends);
  vGetType0LinesRegular(doc, dDir, {}, starts, ends);
  const CGPoint* P = m_pntCorner;
  const double dAlong = dGetDirection(m_pntLine1[0], m_pntLine1[1]);
  double dMin = 0, dMax = 0;
  for (int i = 0; i < 4; ++i) {
    const double d = dProjectOnDir(m_pntLine1[0], dAlong, P[i]);
    if (i == 0 || d < dMin) dMin = d;
    if (i == 0 || d > dMax) dMax = d;
  }
  const CGPoint q = pntMoved(m_pntLine1[0], dMin, dAlong);
  const double L = dMax - dMin;
  for (int k = 1; k <= 4; ++k) {
    const CGPoint at = pntMoved(q, L * k / 5, dAlong);
    CGPoint s, e;
    if (!bCrossAt(at, dDir, P[0], P[1], s) || !bCrossAt(at, dDir, P[2], P[3], e)) continue;
    starts.Add(s);
    ends.Add(e);
  }
}

void CRInfillSection::vDrawPreview(CVogDoc& doc, CDC*, CRDrawContext& ctx) {
  CGPointArray starts, ends;
  vGetPreviewLines(doc, starts, ends);
  if (starts.IsEmpty()) return;
  const short nOldRecord = ctx.nSetRecord(0);
  ctx.vUseLineType(0);
  for (int i = 0; i < starts.GetSize() && i < ends.GetSize(); ++i) ctx.bDrawLine(starts[i], ends[i]);
  ctx.nSetRecord(nOldRecord);
}

// ---------------------------------------------------------------- regeneration

void CRInfillSection::vRegenerate(CVogDoc& doc) {
  if (!m_pTruss || bHasDesignedMembers()) return;
  m_bAttic = m_pTruss->bIsAtticTruss();
  if (!m_pTruss->bHasDesignStatus()) {
    vDeleteMembers(doc);
    return;
  }
  double dDir = 0;
  bool bSwapped = false;
  if (!bLocate(doc, dDir, bSwapped)) return;
  m_bLowSupport = m_bHighSupport = false;
  // A designed first truss is carried where its design puts the support
  // joints; a design that lists no support joint at all leaves the walls to
  // say where it rests, rather than losing the supports.
  if (m_pTruss->m_nDesignStatus > 0) vGetDesignSupports(doc);
  if (!m_bLowSupport && !m_bHighSupport) vFindWallSupports(doc);
  if (bSwapped) {
    std::swap(m_pntLowSupport, m_pntHighSupport);
    std::swap(m_bLowSupport, m_bHighSupport);
  }
  vUpdateReferences(doc, dDir);
  if (!m_aMembers.IsEmpty() && !bNeedsRegeneration()) return;
  vDeleteMembers(doc);
  // Posts, support members, binders and joists first: the rafters link to
  // them and are cut where they cross the joists.
  std::vector<CRTruss*> type5;
  if (m_bAttic) {
    vCreateType7Members(doc, dDir);
    vCreateType8Members(doc, dDir);
    vCreateType3Members(doc, dDir);
    vCreateType1Members(doc, dDir);
    if (m_nMemberLayout == 1 && m_nPostLayout != 1) vMoveType7ToEnd(doc);
    vCreateType5Members(doc, dDir, type5);
    vCreateType6Members(doc, dDir);
    vCreateType9Members(doc, dDir);
  } else {
    if (m_nMemberLayout == 0 && m_nPostLayout == 0) vCreateType7Members(doc, dDir);
    vCreateType3Members(doc, dDir);
    vCreateType1Members(doc, dDir);
    vCreateType5Members(doc, dDir, type5);
    if (m_nMemberLayout == 1 && m_nPostLayout == 0) vCreateType7Members(doc, dDir);
    vCreateType6Members(doc, dDir);
  }
  vCreateType0Members(doc, dDir, type5);
  vJoinMembers();
  // Members of one mark are one design: trusses of the mark anywhere in the
  // project that an opening governs decide its spacing.
  std::vector<CString> marks;
  for (CObject* p : m_aMembers) {
    const CString& sMark = static_cast<CRTruss*>(p)->m_sMark;
    if (std::none_of(marks.begin(), marks.end(), [&](const CString& m) { return m.CompareNoCase(sMark) == 0; }))
      marks.push_back(sMark);
  }
  if (const CObArray* pAll = doc.pGetAllTrusses())
    for (const CString& sMark : marks) {
      CObArray same;
      vGetTrussesByMark(*pAll, sMark, same);
      vEqualiseSpacing(doc, same);
    }
  vTakeSnapshot();
  vSetMembersLayer();
}

void CRInfillSection::vEqualiseSpacing(CVogDoc& doc, const CObArray& trusses) {
  bool bOffered = false;
  double dLargest = 0;
  for (CObject* p : trusses) {
    double d = 0;
    if (static_cast<const CRTruss*>(p)->bGetOpeningSpacing(&doc, d) && (!bOffered || d > dLargest)) {
      dLargest = d;
      bOffered = true;
    }
  }
  if (!bOffered) return;
  for (CObject* p : trusses) static_cast<CRTruss*>(p)->m_dCC = dLargest;
}

void CRInfillSection::vDeleteMembers(CVogDoc& doc) {
  CObArray members;
  members.Append(m_aMembers);
  for (CObject* p : members) {
    vDetach(static_cast<CRTruss*>(p));
    doc.vRemoveFromLists(p);
  }
  m_aMembers.RemoveAll();
  doc.vDeleteObjects(members);
}

void CRInfillSection::vDeleteWithMembers(CVogDoc& doc) {
  CObArray members;
  members.Append(m_aMembers);
  vReleaseAll(&doc);
  CObArray withFiles;
  for (CObject* p : members) {
    doc.vRemoveFromLists(p);
    if (static_cast<CRTruss*>(p)->bHasKbiFile(&doc)) withFiles.Add(p);
  }
  if (!withFiles.IsEmpty()) vDeleteTrussFiles(doc, withFiles);
  m_aMembers.RemoveAll();
  doc.vDeleteObjects(members);
}

void CRInfillSection::vRemoveMembers(CVogDoc& doc) {
  CObArray members;
  members.Append(m_aMembers);
  CObArray withFiles;
  for (CObject* p : members) {
    vDetach(static_cast<CRTruss*>(p));
    doc.vRemoveFromLists(p);
    if (static_cast<CRTruss*>(p)->bHasKbiFile(&doc)) withFiles.Add(p);
  }
  if (!withFiles.IsEmpty()) vDeleteTrussFiles(doc, withFiles);
  m_aMembers.RemoveAll();
  doc.vDeleteObjects(members);
}

void CRInfillSection::vSetMembersLayer() {
  if (!m_pTruss) return;
  for (CObject* p : m_aMembers) static_cast<CRTruss*>(p)->vSetLayer(m_pTruss->nGetLayer());
}

bool CRInfillSection::bAllowCommand(UINT nCmd, const CRTruss& asking, const CVogDoc* pDoc) const {
  switch (nCmd) {
    case ID_DELETE_INFILL_SECTIONS:
      return true;
    case ID_REMOVE_INFILL_TRUSSES:
      return bHasDesignedMembers();
    case ID_REMOVE_INFILL_SECTIONS:
      return m_pTruss && m_pTruss->bHasKbiFile(pDoc);
    default:
      return bHasTruss(&asking) || bHasDesignedMembers();
  }
}

bool bAllSectionsEqual(int nWhich, const std::vector<CRInfillSection*>& sections) {
  if (sections.empty()) return true;
  const CRInfillSection& f = *sections[0];
  const auto near = [](double a, double b) { return std::fabs(a - b) <= 0.5; };
  for (const CRInfillSection* s : sections) {
    bool bSame = true;
    switch (nWhich) {
      case 0:
        bSame = near(s->dGetSpacing(), f.dGetSpacing());
        break;
      case 1:
        bSame = s->bGetFromMiddle() == f.bGetFromMiddle();
        break;
      case 2:
        bSame = near(s->dGetAtticSpacing(), f.dGetAtticSpacing());
        break;
      case 3:
        bSame = s->nGetAtticLayout() == f.nGetAtticLayout();
        break;
      case 4:
        bSame = s->nGetMemberLayout() == f.nGetMemberLayout();
        break;
      case 5:
        bSame = s->nGetPostLayout() == f.nGetPostLayout();
        break;
      case 6:
        bSame = s->bGetSupportMembers() == f.bGetSupportMembers();
        break;
      default:
        break;
    }
    if (!bSame) return false;
  }
  return true;
}

void vRegenerateInfillOf(CVogDoc& doc, const CObArray& trusses) {
  const int nBefore = doc.pGetTrussAr() ? doc.pGetTrussAr()->GetSize() : 0;
  // Deleting a section's members may delete other sections with them (a
  // member that bounds another section takes it along), so the sections are
  // collected again after every regeneration, each regenerated once.
  std::vector<CRInfillSection*> done;
  for (;;) {
    std::vector<CRInfillSection*> sections;
    vGetInfillSections(trusses, sections);
    auto it = std::find_if(sections.begin(), sections.end(),
                           [&](CRInfillSection* s) { return std::find(done.begin(), done.end(), s) == done.end(); });
    if (it == sections.end()) break;
    done.push_back(*it);
    (*it)->vRegenerate(doc);
  }
  // Members that a regeneration adds or drops are listed before a later step
  // gives them their quantities: the lists are built again afterwards.
  if (doc.pGetTrussAr() && doc.pGetTrussAr()->GetSize() != nBefore)
    if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vRefreshListCounts(doc);
}

void vRegenerateInfill(CVogDoc& doc) {
  if (const CObArray* pTrusses = doc.pGetTrussAr()) vRegenerateInfillOf(doc, *pTrusses);
}
