/*
 * Draws one wall from its plan corners and the bottom and top heights looked up at each of them.
 * Depending on the view settings this gives only the raised top faces of a support wall, or side,
 * bottom, top and end faces for each index in the layer range. The scene type can override the
 * caller's texture and outline flags before any face is drawn. The extent function uses the whole
 * wall's corners and its end heights instead of going through the layers.
 */
#include "opengl/wall_3d.h"

#include <GL/gl.h>

#include <utility>

#include "geometry/point_array.h"
#include "model/display_items.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

constexpr COLORREF kCapGrey = RGB(192, 192, 192);

CGPoint At(const CGPoint& p, double z) { return {p.x, p.y, z}; }

// The point order is kept, and the normal of a side face is taken from it.
CGPointArray Quad(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d) {
  CGPointArray q;
  q.Add(a);
  q.Add(b);
  q.Add(c);
  q.Add(d);
  return q;
}

// One face: filled (textured when asked) or as its outline.
void vFace(const CGPointArray& q, bool bOutline, bool bTexture, double dScale) {
  if (bOutline) {
    vGlOutlineLines(q);
    return;
  }
  nGlPolygon(q);
  if (bTexture)
    vGlOutline(q, kDrawFilled, dScale);
  else
    vGlOutline(q, kDrawFilled, 1.0);
}

}  // namespace

void vDrawWall3D(CRWall& wall, CRRenderer& renderer, bool bTextured, bool bOutline, int nType) {
  if (wall.bIsOpen()) return;
  const CRWallType* pType = wall.pGetWallType();
  const bool bDump = nType == kSceneDump;
  if (bDump) {
    vGlDumpString("$Wall ");
    vGlDumpString(pType ? pType->sGetName().c_str() : "");
    vGlDumpString("\n");
  }
  if (nType == kSceneFast) {
    bTextured = false;
    bOutline = true;
  }
  // With outlines off, vFace sends every face through nGlPolygon instead of drawing lines.
  if (bDump) bOutline = false;
  CRGlState state;
  state.vEnable(GL_POLYGON_OFFSET_FILL);
  // Negative values pull filled faces towards the viewer in the depth test; lines are not
  // affected.
  glPolygonOffset(-1.0f, -1.0f);
  if (renderer.bShows(SHOW_3D_WALL_STYLE_C)) {
    // Only support walls, as their top faces.
    if (wall.bIsSupport()) {
      CRGlState flat;
      flat.vDisable(GL_TEXTURE_2D);
      flat.vDisable(GL_LIGHTING);
      vGlColor(kCapGrey);
      for (int k = 0; k < wall.nGetLayerCount(); ++k) {
        CGPoint c[4];
        wall.vGetCorners(CRWall::kLayer, c, k);
        // Only layer 1 gets the cavity difference: at a top height of 2400 and a difference of 50
        // its face lies at 2453, that of layer 0 at 2403.
        const double x = k == 1 ? wall.dGetCavityZdif() : 0.0;
        CGPointArray top;
        for (int i : {0, 3, 2, 1}) top.Add(At(c[i], wall.dGetHeightAt(1, c[i]) + 3.0 + x));
        vFace(top, false, false, 1.0);
      }
    }
  } else {
    const int nMode = renderer.bShows(SHOW_WALL_OUTSIDE) ? CRWall::kWholeWall : CRWall::kLayer;
    int nFrom = 0, nTo = 0;
    wall.vGetLayerRange(nMode, nFrom, nTo);
    CRGlState body;
    if (!bTextured) {
      body.vDisable(GL_LIGHTING);
      body.vDisable(GL_TEXTURE_2D);
    }
    // White leaves the colours of a texture untinted when GL multiplies the two.
    vGlColor(bTextured ? RGB(255, 255, 255) : bOutline ? RGB(0, 0, 0) : kCapGrey);
    double dScale = 400.0;
    if (bTextured) dScale = renderer.vBindWallTexture(wall, true);
    for (int idx = nFrom; idx < nTo; ++idx) {
      CGPoint c[4];
      wall.vGetCorners(nMode, c, idx);
      const double x = idx == 1 ? wall.dGetCavityZdif() : 0.0;
      auto bottom = [&](const CGPoint& p) { return At(p, wall.dGetHeightAt(0, p)); };
      auto top = [&](const CGPoint& p) { return At(p, wall.dGetHeightAt(1, p) + x); };
      // The two side faces.
      for (const auto& [a, b] : {std::pair{c[1], c[2]}, std::pair{c[3], c[0]}}) {
        // Corners 0 and 1 form one end of the wall, 2 and 3 the other, so the sides run 1-2 and
        // 3-0. Heights are asked for at each corner, which lets the top and bottom slope.
        const CGPointArray q = Quad(bottom(a), bottom(b), top(b), top(a));
        if (!bOutline) {
          // Passing the points in reverse flips the normal for walls of direction 1.
          if (wall.nGetDir() == 1)
            vGlNormal3(q[2], q[1], q[0]);
          else
            vGlNormal3(q[0], q[1], q[2]);
        }
        vFace(q, bOutline, bTextured, dScale);
      }
      // The binding made before the loop serves the sides of the first layer only; those of later
      // layers use this one.
      if (bTextured) dScale = renderer.vBindWallTexture(wall, false);
      {
        // The inner scope keeps texture and lighting off for the caps alone, as the sides of the
        // next layer need them again.
        CRGlState caps;
        caps.vDisable(GL_TEXTURE_2D);
        caps.vDisable(GL_LIGHTING);
        if (!bOutline) vGlColor(kCapGrey);
        CGPointArray b, t;
        for (int i : {0, 3, 2, 1}) {
          b.Add(bottom(c[i]));
          t.Add(top(c[i]));
        }
        vFace(b, bOutline, false, 1.0);
        vFace(t, bOutline, false, 1.0);
        for (int e = 0; e < 2; ++e) {
          CRWall* pLink = wall.pGetLink(e);
          // An end is left out only where a linked wall is really drawn against it. An open
          // neighbour returns early from this function, so the end facing it is still closed.
          if (wall.bIsLinked(e) && pLink && !pLink->bIsOpen()) continue;
          const CGPoint& p = e == 0 ? c[0] : c[2];
          const CGPoint& q = e == 0 ? c[1] : c[3];
          vFace(Quad(bottom(p), bottom(q), top(q), top(p)), bOutline, false, 1.0);
        }
      }
      // The caps left the colour grey, which would tint the next layer's textured sides.
      if (bTextured) vGlColor(RGB(255, 255, 255));
    }
  }
  if (bDump) vGlDumpString("\n");
}

void vGetWallExtent3D(CRWall& wall, CRExtent3D& ext) {
  CGPoint c[4];
  wall.vGetCorners(CRWall::kWholeWall, c, -1);
  for (const CGPoint& p : c) {
    ext.vOffer(0, p.x);
    ext.vOffer(1, p.y);
  }
  // Axis 2 takes the bottom and top height at both ends, so a sloping wall counts with its lowest
  // and highest end.
  for (int e = 0; e < 2; ++e) {
    ext.vOffer(2, wall.dGetEndHeight(e, 0));
    ext.vOffer(2, wall.dGetEndHeight(e, 1));
  }
}
