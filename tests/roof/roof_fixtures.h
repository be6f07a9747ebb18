// Small roofs for the cutting and measuring tests, each in a document of its
// own: one closed plane per outline, surfaces on chosen sides.
#pragma once

#include <initializer_list>
#include <vector>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "roof/roof_plane.h"
#include "roof/roof_surface.h"

namespace rooftest {

// A closed chain of limit lines through the points, counter-clockwise.
inline CRRoofPlane* AddPolyPlane(CVogDoc& doc, std::initializer_list<CGPoint> pts) {
  const std::vector<CGPoint> c(pts);
  auto* p = new CRRoofPlane;
  for (size_t i = 0; i < c.size(); ++i) p->nAddSegment(c[i], c[(i + 1) % c.size()], nullptr);
  p->vAdd(&doc);
  return p;
}

// A surface on limit line k (its base the whole line) rising at the slope from height h.
inline CRRoofSurface* AddSurface(CRRoofPlane* p, int k, double dSlope, double h = 0.0) {
  CRRoofSurface* s = p->pAddSurface(p->pGetLineAt(k), dSlope);
  s->vSetBaseHeight(0, h);
  s->vSetBaseHeight(1, h);
  return s;
}

inline void AddSurfaces(CRRoofPlane* p, std::initializer_list<int> lines, double dSlope, double h = 0.0) {
  for (int k : lines) AddSurface(p, k, dSlope, h);
}

// The roofs the cutting is checked on; all sloped faces at 45 degrees from
// eaves at height 0, so a point's height is its plan distance from the eaves.
enum class Roof { kSingle, kGable, kHip, kL, kFlatTop, kSeparate };

// A 10 x 8 m rectangle.
inline CRRoofPlane* AddRect(CVogDoc& doc, double x0 = 0, double y0 = 0, double x1 = 10000, double y1 = 8000) {
  return AddPolyPlane(doc, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}});
}

// A house in the shape of an L: a gable over 12 x 6 m (ridge at y 3000,
// height 3000) and a wing, a second plane, running north from the main ridge
// with its two side eaves crossing the main north eaves. The wing's faces are
// joined at the top and follow the outline, as wing roofs are built; both
// main faces keep the crossing path (and so lose what lies under the wing)
// when asked to.
struct Wing {
  std::vector<CGPoint> outline;  // counter-clockwise, sides 0 and 2 carry the faces
  double dEaves = 0.0;
  bool bKeepCrossingPath = true;
  bool bJoinAtTop = true;
};

// The wing 4 m wide (x 4000 to 8000), from the main ridge to y 12000; its
// ridge at x 6000, height 2000.
inline const std::vector<CGPoint> kSquareWing = {{4000, 12000}, {4000, 3000}, {8000, 3000}, {8000, 12000}};

inline void BuildL(CVogDoc& d, const Wing& w) {
  CRRoofPlane* pMain = AddRect(d, 0, 0, 12000, 6000);
  AddSurface(pMain, 0, 45.0)->m_bKeepCrossingPath = w.bKeepCrossingPath;
  AddSurface(pMain, 2, 45.0)->m_bKeepCrossingPath = w.bKeepCrossingPath;
  auto* pWing = new CRRoofPlane;
  for (size_t i = 0; i < w.outline.size(); ++i)
    pWing->nAddSegment(w.outline[i], w.outline[(i + 1) % w.outline.size()], nullptr);
  pWing->vAdd(&d);
  for (int k : {0, 2}) {
    CRRoofSurface* s = AddSurface(pWing, k, 45.0, w.dEaves);
    s->m_bJoinAtTop = w.bJoinAtTop;
    s->m_bFollowOutline = w.bJoinAtTop;
  }
}

inline void BuildRoof(CVogDoc& doc, Roof r) {
  switch (r) {
    case Roof::kSingle:
      AddSurface(AddRect(doc), 0, 45.0);
      break;
    case Roof::kGable:
      AddSurfaces(AddRect(doc), {0, 2}, 45.0);
      break;
    case Roof::kHip:
      AddSurfaces(AddRect(doc), {0, 1, 2, 3}, 45.0);
      break;
    case Roof::kL:
      // Two 6 m wide wings meeting at the inner corner (6, 6).
      AddSurfaces(AddPolyPlane(doc, {{0, 0}, {12000, 0}, {12000, 6000}, {6000, 6000}, {6000, 12000}, {0, 12000}}),
                  {0, 1, 2, 3, 4, 5}, 45.0);
      break;
    case Roof::kFlatTop: {
      // A sloped face against a flat top at 2 m raised by 1 m: they meet 3 m from the eaves.
      CRRoofPlane* p = AddRect(doc);
      AddSurface(p, 0, 45.0);
      AddSurface(p, 2, 0.0, 2000.0)->m_dTopOffset = 1000.0;
      break;
    }
    case Roof::kSeparate: {
      AddSurfaces(AddRect(doc), {0, 1, 2, 3}, 45.0);
      // A gable over the hip's eaves, cut on its own.
      CRRoofPlane* g = AddRect(doc, 3000, -2000, 7000, 4000);
      AddSurfaces(g, {1, 3}, 45.0);
      for (int i = 0; i < g->nGetSurfaceCount(); ++i) g->pGetSurface(i)->vSetCutSeparately(true);
      break;
    }
  }
}

// A surface that is only an outline (its lines follow it), and a base line
// when one is given.
struct COutlineFace {
  explicit COutlineFace(const std::vector<CGPoint>& corners) {
    for (const CGPoint& p : corners) surface.m_aPolygon.Add(p);
    surface.vRebuildLines();
  }
  COutlineFace(const std::vector<CGPoint>& corners, const CGPoint& base1, const CGPoint& base2)
      : COutlineFace(corners) {
    surface.m_pntBase1 = base1;
    surface.m_pntBase2 = base2;
    surface.m_nBase2 = 1;
  }
  CRRoofSurface surface;
};

}  // namespace rooftest
