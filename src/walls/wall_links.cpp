// How walls link: corner joints and T-joints, chains in one direction, the
// update after every edit, splitting and extending.
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/document_link.h"
#include "walls/wall.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

namespace {

// Two height ranges (bottom, top) overlap unless one lies more than 0.9 above the other.
bool bOverlap(double b0, double t0, double b1, double t1) { return !(b1 - 0.9 > t0 || t1 + 0.9 < b0); }

}  // namespace

bool CRWall::bRangesOverlap(int nEnd, const CRWall& other, int nOtherEnd) const {
  return bOverlap(dGetHeight(nEnd, 0), dGetHeight(nEnd, 1), other.dGetHeight(nOtherEnd, 0),
                  other.dGetHeight(nOtherEnd, 1));
}

void CRWall::vLinkTo(int nEnd, CRWall* w, int nLinkType, std::vector<CRWall*>* pChanged) {
  if (!w || w == this || nLinkType == 0) return;
  const auto changed = [pChanged](CRWall* p) {
    if (pChanged) pChanged->push_back(p);
  };
  nEnd &= 1;
  if (bIsLinked(nEnd) || nLinkType == 3) {
    if (m_aAbutting.Find(w) >= 0) return;
    CGPoint x;
    if (!bIntersectDir(PntStart, dGetAngle(), w->PntStart, w->dGetAngle(), x)) return;
    double h[2];
    w->vGetHeightsAt(x, h);
    if (!bOverlap(dGetHeight(nEnd, 0), dGetHeight(nEnd, 1), h[0], h[1])) return;
    vLinkAbut(nEnd, w);
    w->vAddAbutting(this);
    changed(this);
    return;
  }
  if (nRef != w->nRef) return;
  if ((nEnd == 0 && nLinkType == 1) || (nEnd == 1 && nLinkType == 2)) {
    // The walls run against each other: W and its chain beyond turn round.
    const int far = 1 - nEnd;
    if (w->bIsLinked(far) && w->nType[far] == kCorner) {
      CRWall* p = w->pLink[far];
      int nGuard = 0;
      while (p && p != this && p != w && nGuard++ < 100000) {
        // Turned round, the wall's end nEnd leads on away from W.
        p->vReverse();
        changed(p);
        p = (p->bIsLinked(nEnd) && p->nType[nEnd] == kCorner) ? p->pLink[nEnd] : nullptr;
      }
    }
    w->vReverse();
    changed(w);
  }
  if (!bRangesOverlap(nEnd, *w, 1 - nEnd)) return;
  vLinkCorner(nEnd, w);
  w->vLinkCorner(1 - nEnd, this);
  changed(this);
  changed(w);
  // The whole chain takes this wall's side.
  const int nWalk = nEnd == 0 ? 0 : 1;
  CRWall* p = w;
  int nGuard = 0;
  while (p && p != this && p->nDir != nDir && nGuard++ < 100000) {
    p->nDir = nDir;
    changed(p);
    p = p->pLink[nWalk];
  }
}

CRWall* CRWall::pFindFreeEndAt(int nEnd, const CObArray& walls) const {
  const CGPoint p = pntGetEnd(nEnd);
  for (int nPass = 0; nPass < 2; ++nPass) {
    for (CObject* o : walls) {
      auto* w = dynamic_cast<CRWall*>(o);
      if (!w || w == this) continue;
      const int nPreferred = w->nDir == nDir ? 1 - nEnd : nEnd;
      const int e = nPass == 0 ? nPreferred : 1 - nPreferred;
      if (w->pntGetEnd(e).bSame2D(p) && !w->bIsLinked(e)) return w;
    }
  }
  return nullptr;
}

void CRWall::vAutoLink(const CObArray& walls) {
  // Linking one end may turn this wall round, so the second pass looks for
  // the end that now lies at the other point rather than at end 1.
  const CGPoint ends[2] = {PntStart, PntEnd};
  const bool bPointLike = ends[0].bSame2D(ends[1]);
  for (int k = 0; k < 2; ++k) {
    const int i = bPointLike ? k : (PntStart.bSame2D(ends[k]) ? 0 : 1);
    if (bIsLinked(i)) continue;
    CGPoint p = pntGetEnd(i);
    const int nCode = i == 0 ? 1 : 2;
    if (CRWall* w = pFindFreeEndAt(i, walls)) {
      w->vLinkTo(w->PntStart.bSame2D(p) ? 0 : 1, this, nCode);
      continue;
    }
    for (CObject* o : walls) {
      auto* w = dynamic_cast<CRWall*>(o);
      CGPoint q = p;
      if (w && w != this && w->nSnapOnWall(q, -9999.0) == 3) vLinkTo(i, w, 3);
    }
  }
}

void CRWall::vCollectAbutting(const CObArray& walls) {
  for (CObject* o : walls) {
    auto* w = dynamic_cast<CRWall*>(o);
    if (!w || w == this || w == pLink[0] || w == pLink[1]) continue;
    for (int a = 0; a < 2; ++a) {
      if (w->bIsLinked(a)) continue;
      CGPoint q = w->pntGetEnd(a);
      if (nSnapOnWall(q, -9999.0) == 3) {
        w->vLinkAbut(a, this);
        m_aAbutting.Add(w);
      }
    }
  }
}

namespace {
// Closer than this (mm) an end counts as lying at its corner already.
constexpr double kCornerKeep = 1e-6;
}  // namespace

void CRWall::vUpdate() {
  m_bCornersValid = 0;
  for (int e = 0; e < 2; ++e) {
    if (bIsLinked(e) && nType[e] == kCorner) {
      CRWall* w = pLink[e];
      if (w->pLink[0] != this && w->pLink[1] != this) vLinkCorner(e, nullptr);
    }
  }
  for (int e = 0; e < 2; ++e) {
    if (bIsLinked(e) && nType[e] == kAbut && bParallel(dGetAngle(), pLink[e]->dGetAngle(), 0.005)) {
      pLink[e]->vRemoveAbutting(this);
      vClearLink(e);
    }
  }
  for (int e = 0; e < 2; ++e) {
    if (!bIsLinked(e) || bParallel(dGetAngle(), pLink[e]->dGetAngle(), 0.005)) continue;
    CGPoint x;
    if (bIntersectDir(PntStart, dGetAngle(), pLink[e]->PntStart, pLink[e]->dGetAngle(), x)) {
      // An end already at the corner stays: recomputing it from the rounded
      // direction would move it a little on every update (and every load).
      const CGPoint& end = pntGetEnd(e);
      if (std::hypot(x.x - end.x, x.y - end.y) < kCornerKeep) continue;
      x.z = end.z;
      if (e == 0)
        PntStart = x;
      else
        PntEnd = x;
    }
  }
  vRefreshCorners();
  m_bCornersValid = 1;
}

void CRWall::vRefreshCorners() {
  m_bCornersValid = 0;
  CGPoint c[4];
  vGetCorners(kWholeWall, c, -1);
  for (int k = 0; k < nGetLayerCount() && k < 2; ++k) vGetCorners(kLayer, c, k);
}

void vUpdateWalls(CRWallAr& walls) {
  // A damaged file keeps what was read, which may leave empty places.
  for (CObject* o : walls)
    if (o) static_cast<CRWall*>(o)->vInvalidateCorners();
  for (CObject* o : walls)
    if (o) static_cast<CRWall*>(o)->vUpdate();
}

namespace {

// A copy of the wall in the array, on the wall's layer.
CRWall* pAddCopy(CRWall& wall, CObArray& walls) {
  auto* w = static_cast<CRWall*>(wall.pCopy(nullptr, nullptr, nullptr));
  // A piece of a wall keeps the wall's own type.
  delete w->m_pWallTypeCopy;
  w->m_pWallTypeCopy = nullptr;
  w->m_pWallType = wall.m_pWallType;
  walls.Add(w);
  w->vSetLayer(wall.nGetLayer());
  return w;
}

// The former neighbour at end e of the wall, re-linked to the piece that now holds that end.
void vRelinkFormer(CRWall* pOld, CRWall* pPiece, int e, CRWall& wall) {
  if (!pOld) return;
  if (pPiece->nGetLinkType(e) == CRWall::kAbut) {
    pPiece->vLinkAbut(e, pOld);
    pOld->vRemoveAbutting(&wall);
    pOld->vAddAbutting(pPiece);
  } else {
    pOld->vLinkCorner(1 - e, pPiece);
    pPiece->vLinkCorner(e, pOld);
  }
}

}  // namespace

void CRWall::vSplitAt(CObArray& walls, const CGPoint& p, CRWall** ppNew) {
  CGPoint q;
  if (!bPerpFoot(PntStart, PntEnd, p, q)) q = p;
  q.z = 0;
  CRWall* w = pAddCopy(*this, walls);
  CRWall* old = pLink[1];
  const short nOldType = nType[1];
  vLinkCorner(1, w);
  w->vLinkCorner(0, this);
  PntEnd = q;
  w->PntStart = q;
  if (old) {
    w->nType[1] = nOldType;
    w->pLink[1] = old;
    w->bLinked[1] = 1;
    vRelinkFormer(old, w, 1, *this);
  }
  for (int i = m_aAbutting.GetSize() - 1; i >= 0; --i) {
    CRWall* a = m_aAbutting.pGetAt(i);
    const int e = a->pLink[1] == this ? 1 : 0;
    CGPoint foot;
    const bool bHere = bPerpFoot(PntStart, PntEnd, a->pntGetEnd(e), foot) && dDistToSeg(foot, PntStart, PntEnd) < 0.05;
    if (bHere) {
      w->vRemoveAbutting(a);
    } else {
      m_aAbutting.RemoveAt(i);
      a->pLink[e] = w;
    }
  }
  m_bCornersValid = 0;
  w->m_bCornersValid = 0;
  if (ppNew) *ppNew = w;
}

void CRWall::vSplit(CDocument* pDoc, const CGPoint& pnt) {
  if (CRWallAr* pWalls = pGetDocWalls(pDoc)) vSplitAt(*pWalls, pnt, nullptr);
}

void CRWall::vSplitThree(CObArray& walls, const CGPoint& p, const CGPoint& q) {
  CRWall* w1 = pAddCopy(*this, walls);
  CRWall* old1 = pLink[1];
  vLinkCorner(1, w1);
  w1->vLinkCorner(0, this);
  PntEnd = q;
  w1->PntStart = q;
  if (old1) vRelinkFormer(old1, w1, 1, *this);
  CRWall* w0 = pAddCopy(*this, walls);
  CRWall* old0 = pLink[0];
  vLinkCorner(0, w0);
  w0->vLinkCorner(1, this);
  PntStart = p;
  w0->PntEnd = p;
  if (old0) vRelinkFormer(old0, w0, 0, *this);
  for (int i = m_aAbutting.GetSize() - 1; i >= 0; --i) {
    CRWall* a = m_aAbutting.pGetAt(i);
    const int e = a->pLink[1] == this ? 1 : 0;
    const CGPoint end = a->pntGetEnd(e);
    CGPoint foot;
    const auto on = [&](const CRWall& piece) {
      return bPerpFoot(piece.PntStart, piece.PntEnd, end, foot) &&
             dDistToSeg(foot, piece.PntStart, piece.PntEnd) < 0.05;
    };
    if (on(*this)) {
      w0->vRemoveAbutting(a);
      w1->vRemoveAbutting(a);
    } else {
      CRWall* target = on(*w1) ? w1 : w0;
      (target == w1 ? w0 : w1)->vRemoveAbutting(a);
      m_aAbutting.RemoveAt(i);
      a->pLink[e] = target;
    }
  }
}

CRWall* CRWall::pFindExtendTarget(int nEnd, const CObArray& walls) const {
  if (pLink[nEnd & 1]) return nullptr;
  const double dSearch = nEnd == 1 ? dGetAngle() : dGetAngle() - 180.0;
  const CGPoint end = pntGetEnd(nEnd);
  CRWall* pBest = nullptr;
  double dBest = 0.0;
  for (CObject* o : walls) {
    auto* w = dynamic_cast<CRWall*>(o);
    if (!w || w == this) continue;
    CGPoint x;
    if (!bIntersectDir(PntStart, dSearch, w->PntStart, w->dGetAngle(), x)) continue;
    if (dDistToSeg(x, w->PntStart, w->PntEnd) > 0.05) continue;
    if (!bIsOnPositiveSide(end, dSearch - 90.0, x)) continue;
    const double d = end.dDist2D(x);
    if (!pBest || d < dBest) {
      pBest = w;
      dBest = d;
    }
  }
  return pBest;
}

void CRWall::vExtendToWalls(const CObArray& walls) {
  for (int e = 0; e < 2; ++e) {
    if (CRWall* w = pFindExtendTarget(e, walls)) {
      vLinkAbut(e, w);
      w->vAddAbutting(this);
    }
  }
  vUpdate();
  CVogDoc* pDoc = pDocOf(*this);
  if (CRWallTrussServices* pTrusses = TRService<CRWallTrussServices>::Get();
      pDoc && (bIsFireWall() || m_bCutTruss) && pTrusses)
    pTrusses->vSplitTrussesOver(*pDoc, *this);
}
