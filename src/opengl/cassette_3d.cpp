/*
 * Draws the deck outline of each cassette on a shown layer as a translucent polygon, written to
 * the dump by name first when the scene is being dumped.
 */
#include "opengl/cassette_3d.h"

#include <GL/gl.h>

#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "model/colors.h"
#include "opengl/gl_draw.h"
#include "opengl/pick.h"
#include "opengl/renderer.h"

namespace {

constexpr int kCassetteDefaultColour = 34;
// This is opacity, not transparency: under ordinary blending 0.25 lets three quarters of the
// background through.
constexpr double kAlpha = 0.25;
// The textured polygon mode of the deck and its texture scale.
constexpr int kDeckOutlineMode = 9;
constexpr double kDeckTextureScale = 400;

}  // namespace

void vRenderCassette3D(const CRCassette& c, int nType) {
  // Leaving before the dump line keeps a cassette without points out of the dump as well.
  if (c.m_aPoints.GetSize() == 0) return;
  CGPointArray deck;
  c.vGetDeckOutline(deck);
  if (nType == kSceneDump) vGlDumpString(CString("$Cassette ") + c.m_sName + "\n");
  vGlColor4(c.m_PrintColor.nGetDrawColor(kCassetteDefaultColour), kAlpha);
  vGlOutline(deck, kDeckOutlineMode, kDeckTextureScale);
  nGlPolygon(deck);
}

void vRenderCassettes3D(CRRenderer& r, int nType) {
  CVogDoc* pDoc = r.pGetDoc();
  CRCassetteAr* pCassettes = pDoc ? pDoc->pGetCassetteAr() : nullptr;
  if (!pCassettes) return;
  for (int i = 0; i < pCassettes->GetSize(); ++i)
    if (const CRCassette* c = pCassettes->pGetCassette(i); c && r.bPassesLayer(c->nGetLayer()))
      vRenderCassette3D(*c, nType);
}
