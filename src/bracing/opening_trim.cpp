#include "bracing/opening_trim.h"

#include <cmath>
#include <vector>

#include "bracing/brace.h"
#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "marks/split_marks.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

constexpr double kPi = 3.14159265359;
// Trimmers are trusses of main type 5: this sub-type across the top chords,
// the next across the bottom chords.
constexpr short kMainTrimmer = 5;
constexpr short kSubTopTrimmer = 6;
constexpr short kSubBottomTrimmer = 7;
// A bottom-chord truss of this kind counts as a side truss of no side.
constexpr short kMainBottomChord = 2;
constexpr short kSubBottomChord = 2;
// Floor trusses, and the floor headers among the trimmers.
constexpr short kMainFloorTruss = 8;
constexpr short kSubFloorHeader = 15;
// The link state of a truss end resting on another truss.
constexpr short kLinkOnTruss = 2;
// The project's switch that lets the two trimmers of a side share one mark.
constexpr int kCommonSharedTrimmerMark = 100;
// Truss end heights over the wall when no wall is crossed (common real).
constexpr int kCommonWallHeight = 2;

CRTruss* TrussOf(CObject* p) { return static_cast<CRTruss*>(p); }

bool bIsKind(const CRTruss& t, short nMain, short nSub) { return t.m_nMainType == nMain && t.m_nSubType == nSub; }

CGPoint pntAt(const CGPoint& origin, double dAlong, double dAcross, double dAngle) {
  const double a = dAngle * kPi / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  return CGPoint(origin.x + dAlong * c - dAcross * s, origin.y + dAlong * s + dAcross * c, origin.z);
}

// The segment of a long face of the truss (0 or 2).
void vGetFace(const CRTruss& t, int nFace, CGPoint& a, CGPoint& b) {
  a = t.pntGetSideEnd(-1, 0, nFace);
  b = t.pntGetSideEnd(-1, 1, nFace);
}

// Every truss of the list whose plan length lies within 1 of the first one's
// gets one new mark, group after group, until the list is empty.
void vGiveNewMarksByLength(CVogDoc& doc, CObArray& list) {
  while (list.GetSize() > 0) {
    CRTruss* pFirst = TrussOf(list[0]);
    const double d = pFirst->dGetLength2D();
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (int i = list.GetSize() - 1; i >= 0; --i) {
      CRTruss* t = TrussOf(list[i]);
      if (std::fabs(t->dGetLength2D() - d) >= 1.0) continue;
      t->iSetMark(sMark);
      list.RemoveAt(i);
    }
  }
}

bool bSameMark(const CRTruss& a, const CRTruss& b) { return a.m_sMark.CompareNoCase(b.m_sMark) == 0; }

// Group by group of equal marks: a group that is not the whole of its mark in
// the project gets a new mark of its own.
void vGiveNewMarks(CVogDoc& doc, CObArray list) {
  CRTrussAr* pAll = doc.pGetAllTrusses();
  while (list.GetSize() > 0) {
    CRTruss* pFirst = TrussOf(list[0]);
    CObArray group;
    for (int i = list.GetSize() - 1; i >= 0; --i)
      if (bSameMark(*TrussOf(list[i]), *pFirst)) {
        group.InsertAt(0, list[i]);
        list.RemoveAt(i);
      }
    int nInProject = 0;
    for (int i = 0; pAll && i < pAll->GetSize(); ++i)
      if (const CRTruss* t = TrussOf(pAll->GetAt(i)); t && bSameMark(*t, *pFirst)) ++nInProject;
    if (nInProject == group.GetSize()) continue;
    const CString sMark = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CObject* o : group) TrussOf(o)->iSetMark(sMark);
  }
}

// The cut trusses need marks of their own unless every other truss of their
// mark in the row through the opening is cut alike by another opening of the
// same chord side and method.
bool bNeedsNewMarks(CVogDoc& doc, const CROpening& opening, const CGPoint& centre, double a) {
  if (!opening.bGetNewMarks()) return false;
  CObArray row;
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    CGPoint x;
    if (t && opening.m_aCutTrusses.Find(t) < 0 && bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], centre, a, x))
      row.Add(t);
  }
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  for (CObject* oc : opening.m_aCutTrusses) {
    const CRTruss* T = TrussOf(oc);
    double dNear = 0;
    double dFar = 0;
    const bool bThis = opening.bGetCutRange(T->lnGetLine(), dNear, dFar);
    for (CObject* ou : row) {
      const CRTruss* U = TrussOf(ou);
      if (!bSameMark(*T, *U)) continue;
      bool bAlike = false;
      for (int i = 0; bThis && pOpenings && i < pOpenings->GetSize() && !bAlike; ++i) {
        const CROpening* O = pOpenings->GetAt(i);
        if (!O || O == &opening || O->nGetSide() != opening.nGetSide() || O->nGetMethod() != opening.nGetMethod())
          continue;
        double dNear2 = 0;
        double dFar2 = 0;
        bAlike = O->bGetCutRange(U->lnGetLine(), dNear2, dFar2) && std::fabs(dNear - dNear2) <= 1.0 &&
                 std::fabs(dFar - dFar2) <= 1.0;
      }
      if (!bAlike) return true;
    }
  }
  return false;
}

bool bHasTrimmer(CVogDoc& doc, short nSub, const CGPoint& p, const CGPoint& q) {
  for (CObject* o : *doc.pGetTrussAr()) {
    const CRTruss* t = TrussOf(o);
    if (!t || !bIsKind(*t, kMainTrimmer, nSub)) continue;
    if (std::fabs(t->m_pntEnd[0].x - p.x) <= 0.5 && std::fabs(t->m_pntEnd[0].y - p.y) <= 0.5 &&
        std::fabs(t->m_pntEnd[1].x - q.x) <= 0.5 && std::fabs(t->m_pntEnd[1].y - q.y) <= 0.5)
      return true;
  }
  return false;
}

// The trimmer from L to R along the line through a (on L's side) and b (on
// R's side) in direction e; none when it stands there already or a side
// truss does not reach the line.
CRTruss* pAddTrimmer(CVogDoc& doc, CRTruss& L, CRTruss& R, const CGPoint& a, const CGPoint& b, double e, short nSub,
                     short nRefLine, const CString& sMark) {
  CGPoint p;
  CGPoint q;
  if (!bCutSegByDir(L.m_pntEnd[0], L.m_pntEnd[1], a, e, p)) return nullptr;
  if (!bCutSegByDir(R.m_pntEnd[0], R.m_pntEnd[1], b, e, q)) return nullptr;
  if (bHasTrimmer(doc, nSub, p, q)) return nullptr;
  auto* t = new CRTruss(&doc, CRTrussKind(kMainTrimmer, nSub));
  t->m_pntEnd[0] = p;
  t->m_pntEnd[1] = q;
  t->m_nRefLine = nRefLine;
  t->iLink(0, &L, kLinkOnTruss);
  t->iLink(1, &R, kLinkOnTruss);
  t->iSetMark(sMark);
  t->vAdd(&doc);
  return t;
}

// The two trimmers of one chord side across the opening, into C.
void vAddTrimmers(CVogDoc& doc, const CGPointArray& rect, CRTruss& L, CRTruss& R, short nSub, CObArray& C) {
  CRFormats* pFormats = doc.pGetFormats();
  const int nType = pFormats ? pFormats->nGetTypeIndex(kMainTrimmer, nSub) : 0;
  const CString sFirst = sMakeMarkInDoc(doc, nType);
  const double e = dGetDirection(rect[0], rect[1]);
  std::vector<CRTruss*> made;
  if (CRTruss* t = pAddTrimmer(doc, L, R, rect[0], rect[1], e, nSub, 2, sFirst)) made.push_back(t);
  const CString sSecond = doc.nGetCommonShort(kCommonSharedTrimmerMark) == 0 ? sMakeMarkInDoc(doc, nType) : sFirst;
  if (CRTruss* t = pAddTrimmer(doc, L, R, rect[3], rect[2], e, nSub, 0, sSecond)) made.push_back(t);
  for (CRTruss* t : made) {
    if (nSub == kSubBottomTrimmer) {
      // The ceiling trimmers lie at the side truss's own height over its wall.
      const double h = doc.dGetCommonDouble(kCommonWallHeight) + L.m_dHeight[0];
      for (int n = 0; n < 2; ++n) {
        t->m_dHeight[n] = h;
        t->m_bHeightSet[n] = 0;
      }
    }
    C.Add(t);
  }
}

// The ends of the trusses that stop at the opening rest on the trimmer there.
void vLinkToTrimmers(const CObArray& trusses, const CObArray& C) {
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    for (int n = 0; n < 2; ++n) {
      if (t->m_pLink[n]) continue;
      for (CObject* c : C) {
        const CRTruss* pTrimmer = TrussOf(c);
        if (dDistToSeg(t->m_pntEnd[n], pTrimmer->m_pntEnd[0], pTrimmer->m_pntEnd[1]) > 1.0) continue;
        t->iLink(n, TrussOf(c), kLinkOnTruss);
        break;
      }
    }
  }
}

// The trim method: through both chords the trusses are cut at the rectangle
// (their pieces beyond it new trusses); with trimmers the nearest side
// trusses carry trimmers across the opening on each chord side it passes.
void vTrimMethod(CVogDoc& doc, CROpening& opening, const CGPointArray& rect, double dAngle) {
  CRChangedLittra guard(&doc, opening.m_aCutTrusses);
  CObArray B;
  if (opening.nGetSide() == 2) {
    CObArray A;
    for (CObject* o : opening.m_aCutTrusses) {
      CRTruss* t = TrussOf(o);
      CGPoint p;
      CGPoint q;
      if (!t->bGetOpeningSpan(rect, p, q)) continue;
      CRTruss* pNew = t->pSplitAt(&doc, p, q);
      A.Add(t);
      if (pNew) {
        B.Add(pNew);
        guard.vAddTruss(pNew);
      }
    }
    A.Append(B);
    while (A.GetSize() > 0) {
      const CRTruss* pFirst = TrussOf(A[0]);
      CObArray group;
      for (int i = A.GetSize() - 1; i >= 0; --i)
        if (bIsKind(*TrussOf(A[i]), pFirst->m_nMainType, pFirst->m_nSubType)) {
          group.InsertAt(0, A[i]);
          A.RemoveAt(i);
        }
      vGiveNewMarksByLength(doc, group);
    }
  } else if (bNeedsNewMarks(doc, opening, CGPoint((rect[0].x + rect[2].x) / 2, (rect[0].y + rect[2].y) / 2), dAngle)) {
    vGiveNewMarks(doc, opening.m_aCutTrusses);
  }
  if (!opening.bGetTrimmers()) return;
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindSideTrusses(opening.m_aSideTrusses, rect, L, R);
  if (!L || !R) return;
  CObArray C;
  if (opening.bUsesSideB()) vAddTrimmers(doc, rect, *L, *R, kSubBottomTrimmer, C);
  if (opening.bUsesSideA()) vAddTrimmers(doc, rect, *L, *R, kSubTopTrimmer, C);
  if (C.GetSize() == 0) return;
  vLinkToTrimmers(B, C);
  vLinkToTrimmers(opening.m_aCutTrusses, C);
  for (CObject* c : C) TrussOf(c)->vSetLayer(opening.nGetLayer());
}

// Some infill section on L also lies on R and one of its trusses is designed.
bool bAlreadyInfilled(const CRTruss& L, const CRTruss& R) {
  for (CObject* o : L.m_aInfill) {
    const auto* pSection = dynamic_cast<const CRInfillSection*>(o);
    if (!pSection || !pSection->bHasTruss(&R)) continue;
    if ((pSection->m_pTruss && pSection->m_pTruss->bHasDesignStatus()) ||
        (pSection->m_pTruss2 && pSection->m_pTruss2->bHasDesignStatus()))
      return true;
  }
  return false;
}

// A new infill section between L and R, unless they share one already.
void vAddInfill(CRTruss& L, CRTruss& R) {
  for (CObject* o : L.m_aInfill)
    if (const auto* pSection = dynamic_cast<const CRInfillSection*>(o); pSection && pSection->bHasTruss(&R)) return;
  new CRInfillSection(&L, &R, false);
}

// The truss's ends projected onto the line through the point in direction h.
void vProjectOnto(CRTruss& t, const CGPoint& p, double h) {
  for (short n = 0; n < 2; ++n) {
    CGPoint x;
    if (bIntersectDir(t.m_pntEnd[n], h + 90, p, h, x)) {
      x.z = t.m_pntEnd[n].z;
      t.vSetEnd(n, x);
    }
  }
}

// The edge trusses along the left (c0-c3) and right (c1-c2) edges, their
// bodies outside the rectangle.
void vMoveToEdges(const CGPointArray& rect, CRTruss* L, CRTruss* R) {
  if (L) {
    const double h = dGetDirection(rect[0], rect[3]);
    vProjectOnto(*L, rect[0], h);
    L->m_nRefLine = bSameAngle(L->dGetAngle(), h, 0.005) ? 0 : 2;
  }
  if (R) {
    const double h = dGetDirection(rect[1], rect[2]);
    vProjectOnto(*R, rect[1], h);
    R->m_nRefLine = bSameAngle(R->dGetAngle(), h, 0.005) ? 2 : 0;
  }
}

CRTruss* pCopyInto(CVogDoc& doc, const CRTruss& model) {
  auto* pNew = static_cast<CRTruss*>(model.pCopy(nullptr, nullptr, nullptr));
  pNew->vAdd(&doc);
  return pNew;
}

// The trusses that become the opening's doubled edges: the side trusses at
// the corners, or copies of the first and last truss through the opening.
void vFindEdgeTrusses(CVogDoc& doc, CROpening& opening, const CGPointArray& rect, CRTruss*& L, CRTruss*& R) {
  L = R = nullptr;
  CObArray cut;
  for (CObject* o : opening.m_aCutTrusses)
    if (!bIsKind(*TrussOf(o), kMainBottomChord, kSubBottomChord)) cut.Add(o);
  const CRTruss* pFirst = nullptr;
  const CRTruss* pSecond = nullptr;
  if (cut.GetSize() == 0 || opening.nGetMethod() == 2 || opening.m_pAdjacent) {
    CObArray sides;
    for (CObject* o : opening.m_aSideTrusses)
      if (!bIsKind(*TrussOf(o), kMainBottomChord, kSubBottomChord)) sides.Add(o);
    CRTruss* L0 = nullptr;
    CRTruss* R0 = nullptr;
    vFindSideTrusses(sides, rect, L0, R0);
    // A truss moved onto an edge by an earlier trimming is that edge's truss.
    CGPointArray left;
    left.Add(rect[0]);
    left.Add(rect[3]);
    CGPointArray right;
    right.Add(rect[1]);
    right.Add(rect[2]);
    if (L0 && (bPntOnTruss(*L0, rect[0]) || bLiesAlongEdge(*L0, left))) L = L0;
    if (R0 && (bPntOnTruss(*R0, rect[1]) || bLiesAlongEdge(*R0, right))) R = R0;
    if (opening.m_pAdjacent && (L != nullptr) != (R != nullptr)) {
      if (L)
        R = pCopyInto(doc, *L);
      else
        L = pCopyInto(doc, *R);
    }
    pFirst = L0;
    pSecond = R0;
  } else {
    pFirst = TrussOf(cut[0]);
    pSecond = TrussOf(cut[cut.GetSize() - 1]);
  }
  if (!pFirst || !pSecond) return;
  if (!L) L = pCopyInto(doc, *pFirst);
  if (!R) R = pCopyInto(doc, *pSecond);
}

// Doubles the trusses at the opening's edges: the edge trusses take two plies
// and move onto the edges with an infill between them; the double method
// takes the trusses through the opening away.
void vDoubleAtEdges(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  vFindEdgeTrusses(doc, opening, rect, L, R);
  if (!L || !R || bAlreadyInfilled(*L, *R)) return;
  if (opening.nGetMethod() == 1) {
    if (opening.m_pAdjacent)
      for (CObject* o : opening.m_aCutTrusses) TrussOf(o)->vDeleteInfills();
    CObArray gone;
    for (CObject* o : opening.m_aCutTrusses)
      if (o != L && o != R) gone.Add(o);
    opening.m_aCutTrusses.RemoveAll();
    doc.vDeleteObjects(gone);
  }
  L->vSetPlies(2, false);
  R->vSetPlies(2, false);
  vMoveToEdges(rect, L, R);
  vAddInfill(*L, *R);
}

// Doubles the nearest trusses outside the opening where they stand; the
// double method takes the trusses between them away.
void vDoubleOutside(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  const double dLeft = dGetDirection(rect[3], rect[0]);
  const double dRight = dGetDirection(rect[1], rect[2]);
  CRTruss* L = nullptr;
  CRTruss* R = nullptr;
  double dBestL = 0;
  double dBestR = 0;
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    if (!t || bIsKind(*t, kMainBottomChord, kSubBottomChord) || t->m_nMainType == kMainTrimmer) continue;
    const double a = t->dGetAngle();
    CGPoint f;
    if (bParallel(a, dLeft, 0.005) && !bIsOnPositiveSide(rect[3], dLeft, t->m_pntEnd[0]) &&
        bPerpFoot(t->m_pntEnd[0], t->m_pntEnd[1], rect[3], f) && bPntOnSeg(t->m_pntEnd[0], t->m_pntEnd[1], f, 0.05)) {
      const double d = dDistToLine(rect[3], rect[0], t->m_pntEnd[0]);
      if (!L || d < dBestL) L = t, dBestL = d;
    }
    if (bParallel(a, dRight, 0.005) && !bIsOnPositiveSide(rect[1], dRight, t->m_pntEnd[0]) &&
        bPerpFoot(t->m_pntEnd[0], t->m_pntEnd[1], rect[1], f) && bPntOnSeg(t->m_pntEnd[0], t->m_pntEnd[1], f, 0.05)) {
      const double d = dDistToLine(rect[1], rect[2], t->m_pntEnd[0]);
      if (!R || d < dBestR) R = t, dBestR = d;
    }
  }
  if (!L || !R || L == R || L->bIsGirder() || R->bIsGirder() || bAlreadyInfilled(*L, *R)) return;
  if (opening.nGetMethod() == 1) {
    // The trusses between the two, crossing the line joining their middles.
    const CGPoint mL = (L->m_pntEnd[0] + L->m_pntEnd[1]) * 0.5;
    const CGPoint mR = (R->m_pntEnd[0] + R->m_pntEnd[1]) * 0.5;
    CObArray between;
    for (CObject* o : *doc.pGetTrussAr()) {
      CRTruss* t = TrussOf(o);
      CGPoint x;
      if (t && t != L && t != R && t->m_nMainType != kMainTrimmer &&
          bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], mL, mR, x))
        between.Add(t);
    }
    for (CObject* o : between) {
      const int i = opening.m_aCutTrusses.Find(o);
      if (i >= 0) opening.m_aCutTrusses.RemoveAt(i);
      const int j = opening.m_aSideTrusses.Find(o);
      if (j >= 0) opening.m_aSideTrusses.RemoveAt(j);
    }
    doc.vDeleteObjects(between);
  }
  L->vSetPlies(2, false);
  R->vSetPlies(2, false);
  vAddInfill(*L, *R);
}

// The double and infill methods by variant; variant 2 of the double method does nothing.
void vDoubleMethod(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  switch (opening.nGetVariant()) {
    case 0:
      if (opening.bGetMoveToEdges())
        vDoubleAtEdges(doc, opening, rect);
      else
        vDoubleOutside(doc, opening, rect);
      return;
    case 1:
      vDoubleAtEdges(doc, opening, rect);
      return;
    default:
      if (opening.nGetMethod() != 2) return;
      {
        CRTruss* L = nullptr;
        CRTruss* R = nullptr;
        vFindSideTrusses(opening.m_aSideTrusses, rect, L, R);
        if (!L || !R || bAlreadyInfilled(*L, *R)) return;
        vAddInfill(*L, *R);
      }
      return;
  }
}

}  // namespace

bool bSharesEdge(const CGPointArray& a, const CGPointArray& b) {
  const int na = a.GetSize();
  const int nb = b.GetSize();
  for (int i = 0; i < na; ++i) {
    const CGPoint& a1 = a[i];
    const CGPoint& a2 = a[(i + 1) % na];
    if (a1.bSame2D(a2)) continue;
    for (int j = 0; j < nb; ++j) {
      const CGPoint& b1 = b[j];
      const CGPoint& b2 = b[(j + 1) % nb];
      if (b1.bSame2D(b2)) continue;
      if (dDistToLine(a1, a2, b1) > 0.1 || dDistToLine(a1, a2, b2) > 0.1) continue;
      CGPoint o1;
      CGPoint o2;
      if (bCollinearOverlap(a1, a2, b1, b2, o1, o2) && o1.dDist2D(o2) > 0.1) return true;
    }
  }
  return false;
}

bool bGetEavesDirection(CVogDoc& doc, const CGPoint& pnt, double& dAngle) {
  const CRCurrentDocScope scope(&doc);
  const CRRoofSurface* pSurface = pGetLowestSurfaceAt(pnt);
  if (!pSurface) return false;
  dAngle = dGetDirection(pSurface->m_pntBase1, pSurface->m_pntBase2);
  return true;
}

void vMakeTrimRect(const CROpening& opening, double dAngle, CGPointArray& out) {
  out.RemoveAll();
  CGPointArray outline;
  opening.vGetOutline(outline);
  if (outline.GetSize() == 0) return;
  const CGPoint& origin = opening.m_PntInsert;
  const double a = dAngle * kPi / 180.0;
  double dMinAlong = 0;
  double dMaxAlong = 0;
  double dMinAcross = 0;
  double dMaxAcross = 0;
  for (int i = 0; i < outline.GetSize(); ++i) {
    const double dx = outline[i].x - origin.x;
    const double dy = outline[i].y - origin.y;
    const double dAlong = dx * std::cos(a) + dy * std::sin(a);
    const double dAcross = -dx * std::sin(a) + dy * std::cos(a);
    // On equal values the first corner offered stays.
    if (i == 0 || dAlong < dMinAlong) dMinAlong = dAlong;
    if (i == 0 || dAlong > dMaxAlong) dMaxAlong = dAlong;
    if (i == 0 || dAcross < dMinAcross) dMinAcross = dAcross;
    if (i == 0 || dAcross > dMaxAcross) dMaxAcross = dAcross;
  }
  out.Add(pntAt(origin, dMinAlong, dMinAcross, dAngle));
  out.Add(pntAt(origin, dMaxAlong, dMinAcross, dAngle));
  out.Add(pntAt(origin, dMaxAlong, dMaxAcross, dAngle));
  out.Add(pntAt(origin, dMinAlong, dMaxAcross, dAngle));
}

bool bPntOnTruss(const CRTruss& truss, const CGPoint& pnt) {
  const CGLine line = truss.lnGetOuterLineOrAxis();
  const double d = line.dDistToLine(pnt);
  const double dHalf = truss.dGetPlanWidth() / 2.0;
  return d < dHalf || std::fabs(d - dHalf) <= 0.05;
}

bool bEdgeCrossesTruss(const CGPoint& p, const CGPoint& q, const CRTruss& truss) {
  bool bCross[2] = {false, false};
  bool bAway[2] = {false, false};
  for (int k = 0; k < 2; ++k) {
    CGPoint a;
    CGPoint b;
    vGetFace(truss, k * 2, a, b);
    CGPoint x;
    bCross[k] = bSegIntersect(p, q, a, b, x);
    bAway[k] = dDistToSeg(p, a, b) >= 1.0 && dDistToSeg(q, a, b) >= 1.0;
  }
  return (bCross[0] && bAway[0]) || (bCross[1] && bAway[1]) || (bCross[0] && bCross[1]);
}

void vCollectTrusses(CVogDoc& doc, CROpening& opening, const CGPointArray& rect) {
  opening.m_aCutTrusses.RemoveAll();
  opening.m_aSideTrusses.RemoveAll();
  if (rect.GetSize() < 4) return;
  const CGPoint& c0 = rect[0];
  const CGPoint& c1 = rect[1];
  const CGPoint& c2 = rect[2];
  const CGPoint& c3 = rect[3];
  const double d = dGetDirection(c0, c3);
  for (CObject* o : *doc.pGetTrussAr()) {
    CRTruss* t = TrussOf(o);
    if (!t || !opening.bAcceptsTrussKind(t->m_nMainType, t->m_nSubType, opening.bUsesSideB())) continue;
    CGPoint x;
    if (!bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c0, d + 90, x) &&
        !bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c3, d + 90, x))
      continue;
    if ((bEdgeCrossesTruss(c0, c1, *t) && !bPntOnTruss(*t, c0) && !bPntOnTruss(*t, c1)) ||
        (bEdgeCrossesTruss(c3, c2, *t) && !bPntOnTruss(*t, c3) && !bPntOnTruss(*t, c2)))
      opening.m_aCutTrusses.Add(t);
    else
      opening.m_aSideTrusses.Add(t);
  }
}

void vFindSideTrusses(const CObArray& trusses, const CGPointArray& rect, CRTruss*& pLeft, CRTruss*& pRight) {
  CRTruss* pLeaveLeft = pLeft;
  CRTruss* pLeaveRight = pRight;
  pLeft = pRight = nullptr;
  if (rect.GetSize() < 4) return;
  const CGPoint& c0 = rect[0];
  const CGPoint& c1 = rect[1];
  const CGPoint& c2 = rect[2];
  const CGPoint& c3 = rect[3];
  double d = dGetDirection(c0, c3);
  if (bIsOnPositiveSide(c0, d, c1)) d -= 180.0;
  double dLeft = 0;
  double dRight = 0;
  for (CObject* o : trusses) {
    CRTruss* t = TrussOf(o);
    if (!t || bIsKind(*t, kMainBottomChord, kSubBottomChord)) continue;
    CGPoint r;
    if (!bCutSegByDir(t->m_pntEnd[0], t->m_pntEnd[1], c0, d + 90, r)) continue;
    if (!bIsOnPositiveSide(c0, d, r) && dDistToSeg(r, c0, c3) >= 1.0) {
      // Past the left edge: beyond the right edge too means through the opening.
      if (bIsOnPositiveSide(c1, d, r) && dDistToSeg(r, c1, c2) >= 1.0) continue;
      if (t == pLeaveRight) continue;
      const double dist = c1.dDist2D(r);
      if (!pRight || dist < dRight) {
        pRight = t;
        dRight = dist;
      }
    } else {
      if (t == pLeaveLeft) continue;
      const double dist = c0.dDist2D(r);
      if (!pLeft || dist < dLeft) {
        pLeft = t;
        dLeft = dist;
      }
    }
  }
}

void CROpeningTrim::vTrimTrusses(CVogDoc& doc, CROpening& opening) {
  // A floor opening trims its joists its own way, not yet treated here.
  if (opening.bIsFloorOpening()) return;
  CROpeningTypedAr* pOpenings = doc.pGetOpeningAr();
  const int nAt = pOpenings ? pOpenings->Find(&opening) : -1;
  CGPointArray outline;
  opening.vGetOutline(outline);
  opening.m_pAdjacent = nullptr;
  if (pOpenings && nAt >= 0) {
    // A later neighbour sharing an edge treats the trusses of both.
    for (int i = nAt + 1; i < pOpenings->GetSize(); ++i) {
      CGPointArray other;
      pOpenings->GetAt(i)->vGetOutline(other);
      if (bSharesEdge(outline, other)) return;
    }
    for (int i = 0; i < nAt && !opening.m_pAdjacent; ++i) {
      CGPointArray other;
      pOpenings->GetAt(i)->vGetOutline(other);
      if (bSharesEdge(outline, other)) opening.m_pAdjacent = pOpenings->GetAt(i);
    }
  }
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses || pTrusses->GetSize() == 0 || !opening.bTrimsTrusses()) return;
  double a = 0;
  if (!bGetEavesDirection(doc, opening.m_PntInsert, a)) return;
  CGPointArray rect;
  vMakeTrimRect(opening, a, rect);
  if (rect.GetSize() != 4) return;
  vCollectTrusses(doc, opening, rect);
  // A girder through the opening is left alone, and so is everything else.
  for (CObject* o : opening.m_aCutTrusses)
    if (TrussOf(o)->bIsGirder()) return;
  if (opening.nGetMethod() == 0)
    vTrimMethod(doc, opening, rect, a);
  else
    vDoubleMethod(doc, opening, rect);
  // The members read back from the design program no longer fit the cut trusses.
  for (CObject* o : opening.m_aCutTrusses) TrussOf(o)->vDeleteMembers();
}

bool bLiesAlongEdge(const CRTruss& truss, const CGPointArray& polygon) {
  const int n = polygon.GetSize();
  const double dAngle = truss.dGetAngle();
  const double dNear = 2.0 * truss.dGetPlanWidth();
  for (int i = 0; i < n; ++i) {
    const CGPoint& a = polygon[i];
    const CGPoint& b = polygon[(i + 1) % n];
    if (a.bSame2D(b) || !bParallel(dGetDirection(a, b), dAngle, 0.005)) continue;
    if (dDistToLine(a, b, truss.m_pntEnd[0]) > dNear || dDistToLine(a, b, truss.m_pntEnd[1]) > dNear) continue;
    CGPoint o1;
    CGPoint o2;
    if (bCollinearOverlap(a, b, truss.m_pntEnd[0], truss.m_pntEnd[1], o1, o2) && o1.dDist2D(o2) > 0.5) return true;
  }
  return false;
}

CObject* CROpeningTrim::pGetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) {
  int i0 = 0;
  int i1 = 0;
  int i2 = 0;
  int i3 = 0;
  if (!opening.bGetInfillLoad() || !opening.bGetCorners(opening.m_nLoadCorner, i0, i1, i2, i3)) return nullptr;
  CGPointArray side;
  side.Add(opening.pntGetCorner(i0));
  side.Add(opening.pntGetCorner(i1));
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  for (int i = pTrusses ? pTrusses->GetSize() - 1 : -1; i >= 0; --i) {
    CRTruss* t = TrussOf(pTrusses->GetAt(i));
    if (!t || !(t->m_nMainType == kMainFloorTruss || bIsKind(*t, kMainTrimmer, kSubFloorHeader))) continue;
    if (bLiesAlongEdge(*t, side)) return t;
  }
  return nullptr;
}

void CROpeningTrim::vResetLoadTruss(CVogDoc& doc, const CRFloorOpening& opening) {
  if (CObject* p = pGetLoadTruss(doc, opening)) TrussOf(p)->vResetDesignStatus();
}

void CROpeningTrim::vMatchSideTrusses(CVogDoc&, CROpening&) {
  // The doubled edge trusses of the double method take their neighbours'
  // spacing; nothing to match while that method leaves the trusses alone.
}
