/*
 * Answers plan-view questions about the roof: the height over a point, the pieces of a segment
 * lying under surfaces, surfaces by type, texture names, and the link between a surface and its
 * place in a plane. The document-wide queries walk the plane list and then each plane's surfaces
 * by index. For heights and pieces, a surface's outline first decides in plan whether it applies,
 * and only then does the surface supply z. No state is kept between calls, so results follow the
 * outlines as they stand at that moment.
 */
#include "roof/roof_provides.h"

#include <algorithm>
#include <cmath>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"
#include "walls/wall_type.h"

namespace {

// Lifts the point onto the highest (or lowest) roof surface of the document over it.
bool bRoofHeight(CDocument* pDoc, CGPoint& p, bool bHighest) {
  const CRRoofPlaneAr* pPlanes = pGetDocRoofPlanes(pDoc);
  if (!pPlanes) return false;
  bool bFound = false;
  double dBest = 0.0;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      const CRRoofSurface* s = pPlane->pGetSurface(i);
      // The 0.05 tolerance lets a point on an edge shared by two surfaces count for both, so the
      // comparison below decides between them.
      if (s->rGetPolygon().GetSize() < 3 || nPntInPoly(p, s->rGetPolygon(), 0.05) < 0) continue;
      CGPoint q = p;
      s->vSetPointHeight(q);
      // The first hit is taken unconditionally, so the initial 0.0 never competes: heights -50 and
      // -20 give -20 as the highest, not 0.
      if (!bFound || (bHighest ? q.z > dBest : q.z < dBest)) dBest = q.z;
      bFound = true;
    }
  }
  // Without a hit the caller's z stays as it was.
  if (bFound) p.z = dBest;
  return bFound;
}

}  // namespace

void CRRoofForModel::vGetSurfacePoint(const CRIDRoofSurface& ref, CGPoint& pnt) {
  const auto* s = static_cast<const CRRoofSurface*>(ref.pGetObj());
  const CRRoofSurfaceLine* l = s->pGetLine(ref.m_nLine);
  pnt = l ? l->pntGetStart() : CGPoint();
}

CObject* CRRoofForModel::pGetPlaneOfSurface(const CRMeasObj& surface, int& nIndex) {
  const auto& s = static_cast<const CRRoofSurface&>(surface);
  CRRoofPlane* p = s.pGetParent();
  // A surface without a parent plane gives index -1 and a null result.
  nIndex = p ? p->nIndexOfSurface(&s) : -1;
  return p;
}

CRMeasObj* CRRoofForModel::pGetSurfaceOfPlane(CObject& plane, int nIndex) {
  return static_cast<CRRoofPlane&>(plane).pGetSurface(nIndex);
}

bool CRRoofForWalls::bHighestRoofHeight(CDocument* pDoc, CGPoint& p) { return bRoofHeight(pDoc, p, true); }

bool CRRoofForWalls::bLowestRoofHeight(CDocument* pDoc, CGPoint& p) { return bRoofHeight(pDoc, p, false); }

void vClipSegmentToPolygon(const CGPoint& a, const CGPoint& b, const CGPointArray& polygon, std::vector<CGLine>& out) {
  const int n = polygon.GetSize();
  const double dx = b.x - a.x;
  const double dy = b.y - a.y;
  if (n < 3 || (dx == 0 && dy == 0)) return;
  // Where the segment crosses the outline's sides, as fractions of it.
  std::vector<double> cuts{0.0, 1.0};
  // Solves a + t*(b-a) = p + u*(q-p) for each side. With a square from 0 to 10 and a segment from
  // (-5,5) to (15,5), the cuts are 0, 0.25, 0.75 and 1, leaving the piece (0,5)-(10,5).
  for (int i = 0; i < n; ++i) {
    const CGPoint& p = polygon[i];
    const CGPoint& q = polygon.vGetNext(i);
    const double ex = q.x - p.x;
    const double ey = q.y - p.y;
    const double den = dx * ey - dy * ex;
    // A parallel side has no single crossing; where the segment runs along it, the neighbouring
    // sides supply the cuts at its corners.
    if (std::fabs(den) < 1e-12) continue;
    const double t = ((p.x - a.x) * ey - (p.y - a.y) * ex) / den;
    const double u = ((p.x - a.x) * dy - (p.y - a.y) * dx) / den;
    if (t > 0 && t < 1 && u >= -1e-9 && u <= 1 + 1e-9) cuts.push_back(t);
  }
  std::sort(cuts.begin(), cuts.end());
  const auto at = [&](double t) { return CGPoint(a.x + dx * t, a.y + dy * t, 0); };
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    // Passing through a corner yields the same cut from both sides; the empty interval between
    // them is dropped.
    if (cuts[i + 1] - cuts[i] < 1e-9) continue;
    // No side is crossed between neighbouring cuts, so the midpoint speaks for the whole interval.
    if (nPntInPoly(at((cuts[i] + cuts[i + 1]) / 2), polygon, 0.05) < 0) continue;
    // Pieces that touch join into one.
    if (!out.empty() && out.back().m_pntEnd.bSame2D(at(cuts[i])))
      out.back().m_pntEnd = at(cuts[i + 1]);
    else
      out.emplace_back(at(cuts[i]), at(cuts[i + 1]));
  }
}

void CRRoofForWalls::vGetRoofPieces(CVogDoc& doc, int nLayer, bool bAllLayers, const CGPoint& a, const CGPoint& b,
                                    std::vector<CGLine>& out) {
  out.clear();
  const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = static_cast<CRRoofPlane*>(o);
    if (!bAllLayers && pPlane->nGetLayer() != nLayer) continue;
    for (int i = 0; i < pPlane->nGetSurfaceCount(); ++i) {
      const CRRoofSurface* s = pPlane->pGetSurface(i);
      if (!s) continue;
      // A fresh list per surface matters: clipping extends the last piece when ends meet in plan,
      // which would fuse neighbouring surfaces across a ridge and lose its height.
      std::vector<CGLine> pieces;
      vClipSegmentToPolygon(a, b, s->rGetPolygon(), pieces);
      for (CGLine& l : pieces) {
        s->vSetPointHeight(l.m_pntStart);
        s->vSetPointHeight(l.m_pntEnd);
        out.push_back(l);
      }
    }
  }
}

// Existing entries of the list are kept, and the added pointers still belong to their planes.
void vCollectSurfacesOfType(CVogDoc& doc, int nType, CObArray& out) {
  const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr();
  if (!pPlanes) return;
  for (CObject* o : *pPlanes) {
    const auto* pPlane = dynamic_cast<CRRoofPlane*>(o);
    for (int i = 0; pPlane && i < pPlane->nGetSurfaceCount(); ++i)
      if (CRRoofSurface* s = pPlane->pGetSurface(i); s && s->nGetSurfaceType() == nType) out.Add(s);
  }
}

void vCollectRoofAndWallTextures(CVogDoc& doc, CStringArray& out) {
  // The first spelling met is the one kept, and names already in the caller's list count as
  // duplicates too.
  const auto add = [&out](const CString& s) {
    if (s.IsEmpty()) return;
    for (const CString& n : out)
      if (n.CompareNoCase(s) == 0) return;
    out.Add(s);
  };
  if (const CObArray* pTypes = doc.pGetWallTypeAr())
    for (CObject* o : *pTypes)
      if (const auto* t = dynamic_cast<const CRWallType*>(o)) add(t->sGetTexture());
  if (const CRRoofPlaneAr* pPlanes = doc.pGetRoofPlaneAr())
    for (CObject* o : *pPlanes) {
      const auto* pPlane = dynamic_cast<CRRoofPlane*>(o);
      for (int i = 0; pPlane && i < pPlane->nGetSurfaceCount(); ++i)
        if (const CRRoofSurface* s = pPlane->pGetSurface(i); s && s->m_bTexture) add(s->m_sTexture);
    }
}
