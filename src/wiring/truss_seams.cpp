// What the lower libraries ask of trusses and of the plan views about
// trusses: the active view's layers and display items, the faces measure
// points lie on, the design status, outer lines and members of the 3-D
// drawing objects, and the cross-section profiles of members.
#include "wiring/truss_seams.h"

#include <cmath>
#include <memory>
#include <vector>

#include "annotation/annotation_services.h"
#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "marks/rename_marks.h"
#include "marks/roof_queries.h"
#include "model/draw_view.h"
#include "model/layers.h"
#include "opengl/profile.h"
#include "opengl/scene_services.h"
#include "platform/service.h"
#include "truss/chord.h"
#include "truss/truss.h"
#include "truss/truss_services.h"
#include "walls/truss_macro_bas.h"

namespace {

// ------------------------------------------------------------ plan views

// The active plan view, when it shows this document.
bool bActiveViewOf(CVogDoc& doc, CRDocFrameLink*& pFrames) {
  // pFrames is set even when the answer is false and may then be null, so callers use it only
  // after a true answer.
  pFrames = TRService<CRDocFrameLink>::Get();
  return pFrames && pFrames->pGetActivePlanDocument() == &doc;
}

class CRTrussLayersFromViews final : public CRTrussViewServices {
 public:
  bool bLayerHiddenInActiveView(CVogDoc& doc, int nLayer) override {
    CRDocFrameLink* pFrames = nullptr;
    CRDrawView view;
    // Without an active view of this document no layer counts as hidden, so bTrussStacking keeps
    // the truss among the visible ones.
    if (!bActiveViewOf(doc, pFrames) || !pFrames->bGetActiveDrawView(view)) return false;
    const CRLayers* pLayers = doc.pGetLayers();
    return pLayers && !pLayers->bIsVisible(nLayer, view.m_nFrameLayer);
  }
  bool bShowItemInActiveView(CVogDoc& doc, int nItem) override {
    CRDocFrameLink* pFrames = nullptr;
    return bActiveViewOf(doc, pFrames) && pFrames->nGetActiveViewItem(nItem) > 0;
  }
};

// ------------------------------------------------------------ annotation

class CRTrussFacesForAnnotation final : public CRAnnotationTrussServices {
 public:
  bool bTrussFacePoint(CRMeasObj& object, int nFace, CGPoint& pnt, double& dAngle) override {
    const auto* t = dynamic_cast<const CRTruss*>(&object);
    // A refused object or face leaves pnt and dAngle as they were.
    if (!t || nFace < 0 || nFace > 2) return false;
    pnt = t->pntGetSideEnd(-1, 0, nFace);
    dAngle = t->dGetAngle();
    return true;
  }
};

// ------------------------------------------------------------ 3-D drawing objects

CGPoint vSub(const CGPoint& a, const CGPoint& b) { return CGPoint(a.x - b.x, a.y - b.y, a.z - b.z); }
// The order of the arguments sets the direction, on which the sign tests below depend: (1,0,0)
// with (0,1,0) gives (0,0,1).
CGPoint vCross(const CGPoint& a, const CGPoint& b) {
  return CGPoint(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
double dDot(const CGPoint& a, const CGPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

// Finds where the segment passes through the triangle's plane, then tests that point against the
// three edges. The normal needs no unit length, since only signs and a ratio of dp and dq are
// used. A segment that just touches the plane with one end still counts. A triangle without area
// has a zero normal, which makes dp and dq equal and the answer false.
bool bSegmentMeetsTriangle(const CGPoint& p, const CGPoint& q, const CGPoint& a, const CGPoint& b, const CGPoint& c) {
  const CGPoint n = vCross(vSub(b, a), vSub(c, a));
  const double dp = dDot(n, vSub(p, a));
  const double dq = dDot(n, vSub(q, a));
  // Both ends on one side, or a segment lying in the triangle's plane: no crossing.
  if ((dp > 0 && dq > 0) || (dp < 0 && dq < 0) || dp == dq) return false;
  // Here dp and dq differ and do not share a sign, so the divisor is not 0 and t lies from 0 to 1:
  // dp = 3 and dq = -1 give t = 0.75.
  const double t = dp / (dp - dq);
  const CGPoint x(p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.z + (q.z - p.z) * t);
  // Inside when x lies on the inner side of all three edges.
  const CGPoint e[3][2] = {{a, b}, {b, c}, {c, a}};
  // The normal comes from the same corner order as the edges, so the test holds for either
  // winding. A point on an edge gives 0 and counts as inside.
  for (const auto& edge : e)
    if (dDot(n, vCross(vSub(edge[1], edge[0]), vSub(x, edge[0]))) < 0) return false;
  return true;
}

// Tests the three edges of each triangle against the other, because two triangles that cross have
// an edge of one passing through the other. Triangles lying in one plane answer false, even when
// they overlap.
bool bTrianglesMeet(const CGPoint* s, const CGPoint* t) {
  for (int i = 0; i < 3; ++i) {
    if (bSegmentMeetsTriangle(s[i], s[(i + 1) % 3], t[0], t[1], t[2])) return true;
    if (bSegmentMeetsTriangle(t[i], t[(i + 1) % 3], s[0], s[1], s[2])) return true;
  }
  return false;
}

void vGetUprightMemberOutlines(const CRTruss& truss, std::vector<CGPointArray>& out) {
  out.clear();
  // The mapping below knows no tilt, so a truss tilted by more than 0.1 either way gives an empty
  // list, as does one whose members do not load; bIntersectsFaces then answers false.
  if (std::fabs(truss.m_dTilt) > 0.1 || !truss.bLoadMembers(nullptr)) return;
  // The members stand in the truss's vertical plane: x along the truss from
  // its design origin, z up from the origin's height.
  const CGPoint origin = truss.pntGetKbwOrigin(2, -1);
  const double a = truss.dGetAngle() * M_PI / 180.0;
  const double c = std::cos(a);
  const double s = std::sin(a);
  for (const auto& pChord : truss.m_aChords) {
    const CRChordPolygon& poly = pChord->m_polyDesign;
    if (poly.nGetCount() < 3) continue;
    CGPointArray world;
    for (int i = 0; i < poly.nGetCount(); ++i) {
      // Turns the point by the plan angle and shifts it to the origin: at 90 degrees (1000, 0,
      // 200) lands 1000 along y and 200 above the origin.
      const CGPoint p = poly.pntGetAt(i);
      world.Add(CGPoint(origin.x + p.x * c - p.y * s, origin.y + p.x * s + p.y * c, origin.z + p.z));
    }
    out.push_back(world);
  }
}

namespace {

class CRTrussesFor3DObjects final : public CR3DObjectTrussServices {
 public:
  bool bHasDesignStatus(const CRTruss& truss) override { return truss.bHasDesignStatus(); }
  CGLine lnOuterLine(const CRTruss& truss) override { return truss.lnGetOuterLineOrAxis(); }
  bool bIntersectsFaces(const CRTruss& truss, const CRTriangleList& triangles) override {
    std::vector<CGPointArray> members;
    vGetUprightMemberOutlines(truss, members);
    for (const CGPointArray& m : members)
      for (int i = 1; i + 1 < m.GetSize(); ++i) {
        // The outline is cut into triangles that share point 0: five points give 0-1-2, 0-2-3 and
        // 0-3-4.
        const CGPoint fan[3] = {m[0], m[i], m[i + 1]};
        for (const CGPointArray& tri : triangles) {
          if (tri.GetSize() < 3) continue;
          // Only the first three points of a face are used; a face with fewer is skipped above.
          const CGPoint t[3] = {tri[0], tri[1], tri[2]};
          if (bTrianglesMeet(fan, t)) return true;
        }
      }
    return false;
  }
};

// ------------------------------------------------------------ member profiles

class CRGlMemberProfile final : public CRMemberProfile {
 public:
  bool bRead(const CString& sText) override { return m_profile.bReadProfile(sText); }
  CRProfile m_profile;
};

class CRProfilesFor3D final : public CRTrussProfileServices {
 public:
  // The caller owns the new object, whose profile is filled by bRead.
  std::unique_ptr<CRMemberProfile> pNewProfile() override { return std::make_unique<CRGlMemberProfile>(); }
};

// ------------------------------------------------------------ truss macros

class CRRoofsForTrussMacros final : public CRTrussMacroPlaceServices {
 public:
  CRRoofSurface* pHighestSurfaceAt(CVogDoc& doc, const CGPoint& pnt) override { return pGetHighestSurfaceAt(doc, pnt); }
  void vFitAndMatch(CVogDoc& doc, const CObArray& trusses) override {
    // Fitting comes first, so that the matching works on trusses already fitted to their links.
    // The matching gets a copy of the document's array, or an empty one when there is none.
    for (CObject* p : trusses)
      if (auto* t = dynamic_cast<CRTruss*>(p)) t->vFitToLinks(&doc);
    CObArray all;
    if (CObArray* pAll = doc.pGetTrussAr()) all.Append(*pAll);
    vApplyTrussMatching(doc, trusses, all);
  }
};

}  // namespace

// vInstallTrussMemberServices calls this last. Until the view service is provided, bTrussStacking
// takes every truss as visible.
void vInstallTrussSeams() {
  ProvideService<CRTrussMacroPlaceServices, CRRoofsForTrussMacros>();
  ProvideService<CRTrussViewServices, CRTrussLayersFromViews>();
  ProvideService<CRAnnotationTrussServices, CRTrussFacesForAnnotation>();
  ProvideService<CR3DObjectTrussServices, CRTrussesFor3DObjects>();
  ProvideService<CRTrussProfileServices, CRProfilesFor3D>();
}
