/*
 * Draws braces as OpenGL solids. The scene pass collects the braces to draw and hands them one by
 * one to the single-brace renderer, which applies the type and chord filters, binds a texture and
 * extrudes a side outline by the brace thickness. Solids are built along the x axis from the
 * origin and put in place by a chain of matrix calls between a push and a pop, so no placement
 * leaks into the next brace.
 */
#include "opengl/brace_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "bracing/cassette.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/obarray.h"
#include "model/show_mode.h"
#include "opengl/gl_draw.h"
#include "opengl/renderer.h"
#include "opengl/solids.h"

namespace {

// Colour of a brace drawn as its axis alone.
constexpr COLORREF kAxisColour = 128;
constexpr double kStrapEnd = 150;

// OpenGL applies the last call first: the solid is shifted sideways in its own frame, rolled about
// its axis, pitched, turned in plan and then moved to the start point. dUp stands outside the
// rotations and so acts straight up.
void vPlace(const CRBrace& b, double dUp, double dPlan, double dPitch, double dRoll, double dSide) {
  glTranslated(b.m_pntStart.x, b.m_pntStart.y, b.m_pntStart.z + dUp);
  glRotated(dPlan, 0, 0, 1);
  // A positive turn about y would dip +x downwards, so the pitch is negated to make a positive
  // pitch rise.
  glRotated(-dPitch, 0, 1, 0);
  glRotated(dRoll, 1, 0, 0);
  glTranslated(0, dSide, 0);
}

// Draws one solid per pair of neighbouring points, so five points give four legs. The section
// offset depends on thickness and S alone and is shared by the legs.
void vZigzag(const CRBrace& b, bool bFilled, bool bEdges) {
  double S = 0, R = 0, dSide = 0, dUp = 0;
  b.vGetSectionAngles(S, R);
  b.vGetSectionOffset(b.m_dThickness, S, dSide, dUp);
  const double dAxis = b.dGetAngle();
  for (int i = 0; i + 1 < b.m_aZigzag.GetSize(); ++i) {
    const CGPoint& p = b.m_aZigzag[i];
    const CGPoint& q = b.m_aZigzag[i + 1];
    const double h = dGetDirection(p, q);
    const double dPlan = p.dDist2D(q);
    const double dPitch = std::fabs(dPlan) < 0.0001 && std::fabs(q.z - p.z) < 0.0001
                              ? 0
                              : std::atan2(q.z - p.z, dPlan) * 180 / 3.14159265359;
    // The sine tells to which side of the brace axis the leg heads, and the roll is mirrored
    // accordingly. With S = 20, a leg 30 degrees left of the axis rolls 70, one 30 degrees right
    // of it rolls 110.
    const double dRoll = std::sin((h - dAxis) * 3.14159265359 / 180) < 0 ? 90 + S : 90 - S;
    CGPointArray outline;
    CRBrace::vSideOutline(p.dDist3D(q), b.m_dThickness, b.m_dWidth, outline);
    glPushMatrix();
    glTranslated(p.x, p.y, p.z + dUp);
    glRotated(h, 0, 0, 1);
    glRotated(-dPitch, 0, 1, 0);
    glRotated(dRoll, 1, 0, 0);
    glTranslated(0, dSide, 0);
    CRFlatSolid(&outline, nullptr).vDrawFilled(b.m_dThickness, 0, bFilled, bEdges);
    glPopMatrix();
  }
}

}  // namespace

void vRenderBrace3D(CRBrace& b, CRRenderer& r, bool bFilled, bool bEdges, int nMode, bool bAllTypes, int nChordFilter) {
  if (!bAllTypes && !b.bTypeShown()) return;
  if (!b.bPassesChordFilter(nChordFilter)) return;
  vGlColor(static_cast<COLORREF>(-1));
  if (nMode == 1) {
    vGlColor(kAxisColour);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glBegin(GL_LINES);
    glVertex3d(b.m_pntStart.x, b.m_pntStart.y, b.m_pntStart.z);
    glVertex3d(b.m_pntEnd.x, b.m_pntEnd.y, b.m_pntEnd.z);
    glEnd();
    // Both states are switched on whatever they were before, so later drawing finds them enabled.
    glEnable(GL_TEXTURE_2D);
    glEnable(GL_LIGHTING);
    return;
  }
  if (nMode == 2) {
    vGlDumpString("$Brace\n");
    char sz[64];
    // The stored type counts from 0 and the dump from 1: type 9 is written as "Type 10".
    std::snprintf(sz, sizeof sz, "Type %d\n", b.m_nType + 1);
    vGlDumpString(sz);
    if (const CRCassette* c = b.pGetCassette()) vGlDumpString(CString("Cassette ") + c->m_sName + "\n");
  }
  r.vBindBraceTexture(bIsSteelBraceType(b.m_nType) ? 1 : 0);
  // With fewer than two zigzag points there is no leg to draw, so such a brace falls through to
  // the straight solid.
  if (b.m_nType == 15 && b.m_aZigzag.GetSize() > 1) {
    vZigzag(b, bFilled, bEdges);
  } else {
    CGPointArray outline;
    CRBrace::vSideOutline(b.dGetLength(), b.m_dThickness, b.m_dWidth, outline);
    double S = 0, R = 0, dSide = 0, dUp = 0;
    b.vGetSectionAngles(S, R);
    b.vGetSectionOffset(b.m_dThickness, b.m_nType == 13 ? R : S, dSide, dUp);
    // A manual rotation replaces R in the roll alone; the section offset above still follows the
    // computed angles.
    const double dRoll = (b.bGetAutoRotation() ? R : b.m_dRotation) + 90;
    const double dPlan = b.dGetPlanRotation();
    const double dPitch = b.dGetPitch();
    glPushMatrix();
    vPlace(b, dUp, dPlan, dPitch, dRoll, dSide);
    CRFlatSolid(&outline, nullptr).vDrawFilled(b.m_dThickness, 0, bFilled, bEdges);
    glPopMatrix();
    // This type gets a second piece of length kStrapEnd from the same start point, turned 90
    // degrees in plan.
    if (b.m_nType == 9) {
      CGPointArray end;
      CRBrace::vSideOutline(kStrapEnd, b.m_dThickness, b.m_dWidth, end);
      glPushMatrix();
      vPlace(b, dUp, dPlan + 90, dPitch, dRoll, dSide);
      CRFlatSolid(&end, nullptr).vDrawFilled(b.m_dThickness, 0, bFilled, bEdges);
      glPopMatrix();
    }
  }
  if (nMode == 2) vGlDumpString("\n");
}

void vRenderBraces3D(CRRenderer& r, int nType) {
  CVogDoc* pDoc = r.pGetDoc();
  CRBraceTypedAr* pBraces = pDoc ? pDoc->pGetBraceAr() : nullptr;
  if (!pBraces) return;
  const bool bFilled = r.bShows(SHOW_3D_TRUSS_STYLE_B);
  const bool bEdges = r.bShows(SHOW_3D_TRUSS_STYLE_A);
  // With both styles off nothing is dumped either.
  if (!bFilled && !bEdges) return;
  std::vector<CRBrace*> braces;
  if (CRSelAr* pSel = pDoc->m_pSelection)
    for (int i = 0; i < pSel->GetSize(); ++i)
      if (auto* b = dynamic_cast<CRBrace*>(pSel->GetAt(i))) braces.push_back(b);
  // A selection that holds no brace counts as no selection.
  if (braces.empty())
    for (int i = 0; i < pBraces->GetSize(); ++i)
      if (CRBrace* b = pBraces->GetAt(i)) braces.push_back(b);
  const CRShowMode* pShow = r.pGetShowMode();
  const bool bAll = r.bShows(SHOW_BRACING_ALL_TYPES);
  const int nFilter = pShow ? pShow->nGetValue(SHOW_VIEW_LEVEL) : 0;
  const int nMode = nType == kSceneDump ? 2 : 0;
  for (CRBrace* b : braces)
    if (r.bPassesLayer(b->nGetLayer())) vRenderBrace3D(*b, r, bFilled, bEdges, nMode, bAll, nFilter);
}
