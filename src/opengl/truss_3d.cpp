/*
 * Draws one designed truss with OpenGL: its chords ply by ply, then its ladder, its plates and,
 * for a geometry dump, its supports. vDrawTruss3D leads: it sifts by view level, loads the members
 * and, for each ply, pushes the matrix, lets vSetPlyTransform place the design frame and calls
 * vDrawChord3D. Plates share one transform and step over the plies themselves. The request's nMode
 * steers all of it: 1 stops after the plies, 2 also writes text to the dump. The CRTrussesIn3D
 * methods turn scene options into such a request and report the truss's extent.
 */
#include "opengl/truss_3d.h"

#include "geometry/plane.h"
#include "opengl/pick.h"

#include <GL/gl.h>

#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"
#include "model/show_mode.h"
#include "opengl/gl_draw.h"
#include "opengl/gl_state.h"
#include "opengl/renderer.h"
#include "opengl/solids.h"
#include "opengl/truss_parts_3d.h"
#include "truss/chord.h"
#include "truss/ladder.h"
#include "truss/plate.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Without a show mode the value is 0, which vDrawTruss3D takes as the unfiltered view.
int nShowValue(const CRRenderer& r, int nItem) {
  const CRShowMode* p = r.pGetShowMode();
  return p ? p->nGetValue(nItem) : 0;
}

bool bSlopingType4(const CRTruss& t) {
  return t.m_nMainType == kMainTypeWindBrace && t.m_nSubType != 1 && t.m_nSubType != 2 &&
         std::fabs(t.m_dHeight[0] - t.m_dHeight[1]) > 10;
}

// The side a ply's origin is taken at.
int nPlyOriginSide(const CRTruss& t) {
  // Tested first, so these braces use side 0 at any tilt. The rest use side 2, unless they lean by
  // more than 0.5 degrees and are of a kind that follows m_nRefLine.
  if (t.m_nMainType == kMainTypeWindBrace && t.m_nSubType != 1 && t.m_nSubType != 2) return 0;
  if (std::fabs(t.m_dTilt) <= 0.5) return 2;
  if (t.m_nMainType == kMainTypeRoofCutBeam || t.m_nMainType == kMainTypeWindBrace) return t.m_nRefLine;
  return 2;
}

void vDump(const std::string& s) { vGlDumpString(s.c_str()); }

// The outline of a piece as points of the drawing frame, the hole outlines beside it.
CGPointArray Outline(const CRChordPolygon& piece) {
  CGPointArray a;
  for (const CGPoint& p : piece.Points()) a.Add(p);
  return a;
}

}  // namespace

// OpenGL applies the call issued last to a point first, so the order of the calls is part of the
// result. The current matrix is changed in place; the caller pushes and pops it.
void vSetPlyTransform(const CRTruss& truss, const CGPoint& origin) {
  glTranslated(origin.x, origin.y, origin.z);
  glRotated(truss.dGetAngle(), 0, 0, 1);
  double r = 0;
  const bool bSloped = truss.m_nMainType == kMainTypeRoofCutBeam ||
                       (truss.m_nMainType == kMainTypeWindBrace && truss.m_nSubType != 1 && truss.m_nSubType != 2);
  if (bSloped) {
    r = truss.dGetHeightAngle();
    glRotated(-r, 0, 1, 0);
  }
  double t = truss.m_dTilt;
  // Origin 4 adds half a turn to the tilt and brings it back into -180 to 180: 30 becomes -150,
  // and -170 becomes 10.
  if (truss.m_nMainType == kMainTypeRoofCutBeam && truss.m_nOrigin == 4) {
    t = std::fmod(t + 180.0, 360.0);
    if (t > 180) t -= 360;
    if (t < -180) t += 360;
  }
  if (std::fabs(t) > 0.1) {
    if (bSlopingType4(truss)) glTranslated(0, 0, -truss.dGetPlanWidth());
    const double h = truss.dGetLowestChordZ() + truss.m_dTiltAxisHeight;
    // Tilts about the horizontal line at height h instead of the ground line: up to h, turn, and
    // back down, so points at that height stay put.
    glTranslated(0, 0, h);
    glRotated(-t, 1, 0, 0);
    glTranslated(0, 0, -h);
    if (truss.m_nMainType == kMainTypeRoofCutBeam) vShiftTiltedType3(truss, t);
  }
  if (CRTrussKind(&truss).bIsTiltedType4()) {
    if (truss.m_nRefLine == 0) glTranslated(0, truss.dGetPlanWidth(), 0);
    if (truss.m_nRefLine == 1) glTranslated(0, truss.dGetPlanWidth() / 2, 0);
  }
  if (truss.m_nMainType == kMainTypeRoofCutBeam) {
    // Takes back the slope turn made before the tilt. Without a tilt the two turns cancel; with
    // one, the lean between them ends up about the sloping axis. Wind braces do not come here and
    // keep the slope turn.
    glRotated(r, 0, 1, 0);
    if (truss.m_nOrigin == 4) glTranslated(0, t > 0 ? -truss.m_dPlyThickness : truss.m_dPlyThickness, 0);
  }
}

void vShiftTiltedType3(const CRTruss& truss, double dTilt) {
  const double T = truss.m_dPlyThickness;
  if (truss.m_nRefLine == 2) {
    glTranslated(0, T, 0);
  } else if (truss.m_nRefLine == 1) {
    glTranslated(0, dTilt < 0 ? T : 0, -truss.nGetMaxDimensionOfGroup(1) / 2.0);
  }
}

void vDrawChord3D(const CRChord& chord, CRRenderer& renderer, const CRTruss& truss, bool bFaces, bool bEdges, int nMode,
                  bool bSkip) {
  const CVogDoc* pDoc = renderer.pGetDoc();
  if (!chord.m_bShown && !(pDoc && pDoc->nGetCommonShort(kCommonShortShow3DPlates) != 0)) return;
  if (chord.m_polyDesign.nGetCount() < 2) return;
  // vDrawTruss3D sets bSkip for every ply but the first it draws, so type 15 and offset chords
  // appear once per truss, not once per ply.
  if (bSkip && (chord.m_nType == 15 || chord.bIsOffset(0))) return;
  std::vector<const CRChordPolygon*> pieces;
  if (pDoc && pDoc->nGetCommonShort(kCommonShortShow3DMembers) != 0)
    chord.vGetPieces(pieces);
  else
    pieces.push_back(&chord.m_polyDesign);
  if (nMode == 1) {
    CRGlState state;
    state.vDisable(GL_LIGHTING);
    state.vDisable(GL_TEXTURE_2D);
    vGlColor(RGB(128, 128, 128));
    for (const CRChordPolygon* p : pieces) vGlOutline(Outline(*p), kDrawEdges, 0);
    return;
  }
  if (nMode == 2) vGlDumpTimber(chord.m_nType);
  const CGPoint& a = chord.m_polyDesign.Points().front();
  const CGPoint& b = chord.m_polyDesign.Points().back();
  const double dAxis = std::atan2(b.z - a.z, b.x - a.x) * 180.0 / dPI;
  // Holes the solid leaves open: 20-sided outlines.
  CRHoleList holes;
  for (const auto& h : chord.m_aHoles) {
    CGPointArray c;
    for (int k = 19; k >= 0; --k) {
      const double ang = k * 18.0 * dPI / 180.0;
      c.Add(CGPoint(h->dX + h->dRadius * std::cos(ang), a.y, h->dZ + h->dRadius * std::sin(ang)));
    }
    holes.push_back(std::move(c));
  }
  glPushMatrix();
  double dShiftY = 0;
  // An offset chord is drawn once, so at a negative y it is moved out by the other plies as well:
  // y of -45 with 3 plies shifts it by -90.
  if (chord.bIsOffset(0) && a.y < 0) dShiftY = a.y * (truss.m_nPlies - 1);
  if (dShiftY != 0) glTranslated(0, dShiftY, 0);
  for (const CRChordPolygon* p : pieces) {
    CGPointArray outline = Outline(*p);
    if (chord.bIsOffset(0) && !truss.m_bOffsetChordSide)
      for (int i = 0; i < outline.GetSize(); ++i)
        outline[i].y = outline[i].y < 0 ? chord.m_dThickness : -truss.m_dPlyThickness;
    if (bFaces) renderer.vBindMemberTexture(chord.m_nSection == 8 ? 2 : chord.m_nSection >= 9 ? 3 : 1);
    CRFlatSolid solid(&outline, holes.empty() ? nullptr : &holes);
    if (bFaces) {
      // Pushes the faces slightly back in depth, so that the edges drawn afterwards in the same
      // place are not partly hidden by them.
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1, 1);
      solid.vDrawFilled(chord.m_dThickness, dAxis, true, false);
      glDisable(GL_POLYGON_OFFSET_FILL);
    }
    if (bEdges) solid.vDrawFilled(chord.m_dThickness, dAxis, false, true);
  }
  glPopMatrix();
  if (nMode == 2) vGlDumpString("\n");
}

int nPlateTexture(int nType) { return nType == 2 ? 1 : nType == 4 ? 3 : 0; }

void vShiftY(CGPointArray& pnts, double d) {
  for (int i = 0; i < pnts.GetSize(); ++i) pnts[i].y += d;
}

// Cuts the plate across its length into an end, a 60-unit strip and the rest. A positive nFold is
// measured from c0, any other back from c1. With x from -100 to 100, nFold 80 cuts at -20 and 40,
// and -80 cuts at 20 and -40. The outputs are emptied first, so corners must not be one of them;
// fewer than four corners leave them empty.
void vSplitFoldedPlate(const CGPointArray& corners, int nFold, CGPointArray& a, CGPointArray& b, CGPointArray& c) {
  a.RemoveAll();
  b.RemoveAll();
  c.RemoveAll();
  if (corners.GetSize() < 4) return;
  // Worked in the plane of the plate (x, z); y goes back unchanged.
  const double y = corners[0].y;
  const auto vStep = [](const CGPoint& p, double d, double dAngle) {
    const double t = dAngle * dPI / 180.0;
    return CGPoint(p.x + d * std::cos(t), p.y, p.z + d * std::sin(t));
  };
  const CGPoint& c0 = corners[0];
  const CGPoint& c1 = corners[1];
  const CGPoint& c2 = corners[2];
  const CGPoint& c3 = corners[3];
  const double dx = c1.x - c0.x;
  const double dz = c1.z - c0.z;
  // An edge without length has no direction, so 0 is used.
  double dDir = std::fabs(dx) < 0.0001 && std::fabs(dz) < 0.0001 ? 0 : std::atan2(dz, dx) * 180.0 / dPI;
  if (dDir < 0) dDir += 360;
  const bool bFromStart = nFold > 0;
  const double s = bFromStart ? 60 : -60;
  const CGPoint P = vStep(bFromStart ? c0 : c1, nFold, dDir);
  // Turns right from the edge c0 to c1, so the corners must run clockwise with x to the right and
  // z up, as vDrawPlate3D builds them.
  const CGPoint Q = vStep(P, std::hypot(c2.x - c1.x, c2.z - c1.z), dDir - 90);
  const CGPoint P2 = vStep(P, s, dDir);
  const CGPoint Q2 = vStep(Q, s, dDir);
  const auto vFill = [y](CGPointArray& out, std::initializer_list<CGPoint> pnts) {
    for (CGPoint p : pnts) {
      p.y = y;
      out.Add(p);
    }
  };
  if (bFromStart) {
    vFill(a, {c0, P, Q, c3});
    vFill(b, {P, P2, Q2, Q});
    vFill(c, {P2, c1, c2, Q2});
  } else {
    vFill(a, {c1, P, Q, c2});
    vFill(b, {P, Q, Q2, P2});
    vFill(c, {P2, c0, c3, Q2});
  }
}

void vDrawPlate3D(const CRPlate& plate, CRRenderer& renderer, const CRTruss& truss, bool bFaces, bool bEdges,
                  int nMode) {
  const int a = plate.m_nLength / 2;
  const int b = plate.m_nWidth / 2;
  // The corners in the truss's design frame decide whether the plate shows.
  {
    // This rectangle is turned and moved into the truss's frame for the bHidden test. The corners
    // that get drawn stay centred on zero, because vPlace does the turning and moving through the
    // matrix.
    const double t = plate.m_dAngle * dPI / 180.0;
    const CGPoint u(a * std::cos(t), 0, a * std::sin(t));
    const CGPoint v(-b * std::sin(t), 0, b * std::cos(t));
    const CGPoint& p = plate.m_pntPos;
    CGPointArray frame;
    frame.Add(p - u + v);
    frame.Add(p + u + v);
    frame.Add(p + u - v);
    frame.Add(p - u - v);
    if (plate.bHidden(renderer.pGetDoc(), &truss, frame)) return;
  }
  CGPointArray corners;
  corners.Add(CGPoint(-a, 0, b));
  corners.Add(CGPoint(a, 0, b));
  corners.Add(CGPoint(a, 0, -b));
  corners.Add(CGPoint(-a, 0, -b));
  const double W = truss.dGetPlanWidth();
  if (!truss.m_bOffsetChordSide && plate.m_nPlacement == 3)
    vShiftY(corners, plate.m_pntPos.y > 0 ? -(W + plate.m_nTimber) : W + plate.m_nTimber);
  // vDrawTruss3D hands the mode over times ten, so 20 means a dump.
  const bool bDump = nMode / 10 == 2;
  if (bDump) {
    vGlDumpString("$Plate\n");
    vDump("Type " + std::to_string(plate.m_nType) + "\n");
  }
  if (bFaces) {
    renderer.vBindPlateTexture(nPlateTexture(plate.m_nType) + 1);
    vGlColor(RGB(255, 255, 255));
  }
  // Type 4 and placement 3 are drawn once for the whole truss; the others repeat on each ply.
  const int n = plate.m_nType == 4 || plate.m_nPlacement == 3 ? 1 : truss.m_nPlies;
  const double T = truss.m_dPlyThickness;
  const double t = plate.m_nTimber;
  // Moves the origin to the plate's spot on side s of ply p. In the plain case the plate stands 2
  // units clear of the ply: thickness 45 and p = 1 give 43 and 92, around ply faces at 45 and 90.
  // Placement 2 is laid flat by the 90 degree turn, half a timber plus 2 above or below, in the
  // middle of the ply's thickness.
  const auto vPlace = [&](int s, int p) {
    glTranslated(plate.m_pntPos.x, -plate.m_pntPos.y, plate.m_pntPos.z);
    glRotated(-plate.m_dAngle, 0, 1, 0);
    if (plate.m_nPlacement == 2) {
      const double c = t * 0.5 + 2;
      glTranslated(0, -T * (p + 0.5), s == 0 ? c : -c);
      glRotated(90, 1, 0, 0);
    } else if (plate.m_nPlacement == 3) {
      double d = s == 1 ? t + 2 : -2;
      if (plate.m_pntPos.y > 0.1) d += W - t;
      glTranslated(0, -d, 0);
    } else {
      double d = T * p - 2;
      if (s == 1)
        d = (std::fabs(plate.m_pntPos.y) > 0.1 ? t : T * (p + 1)) + (plate.m_nType == 4 ? plate.m_nDepth : 0) + 2;
      glTranslated(0, -d, 0);
    }
  };
  // The face: the corners mirrored across the plate's plane.
  CGPointArray face = corners;
  for (int i = 0; i < face.GetSize(); ++i) face[i].y = -face[i].y;
  const auto vFace = [&]() {
    if (plate.m_nType == 4) {
      if (bFaces) vDrawSlab(kDrawFilled, face, nullptr, -plate.m_nDepth, 150, -90);
      if (bEdges) {
        CRGlState state;
        state.vDisable(GL_LIGHTING);
        state.vDisable(GL_TEXTURE_2D);
        vGlColor(RGB(0, 0, 0));
        vDrawSlab(kDrawEdges, face, nullptr, -plate.m_nDepth, 150, -90);
      }
      return;
    }
    if (bFaces) {
      CRGlState state;
      // With a negative fold the three parts do not all turn the same way, so culling by facing
      // would hide some of them.
      state.vDisable(GL_CULL_FACE);
      if (plate.m_nType == 3) {
        // A folded plate: its two ends and the middle strip each with their own picture.
        CGPointArray partA;
        CGPointArray partB;
        CGPointArray partC;
        vSplitFoldedPlate(face, plate.m_nFold, partA, partB, partC);
        renderer.vBindPlateTexture(1);
        vGlOutline(partA, kDrawFilled, 150);
        renderer.vBindPlateTexture(3);
        vGlOutline(partB, kDrawFilled, 150);
        renderer.vBindPlateTexture(2);
        vGlOutline(partC, kDrawFilled, 150);
      } else {
        vGlOutline(face, kDrawFilled, 150);
      }
    }
    if (bEdges) {
      CRGlState state;
      state.vDisable(GL_LIGHTING);
      state.vDisable(GL_TEXTURE_2D);
      vGlColor(RGB(0, 0, 0));
      vGlOutline(face, kDrawEdges, 0);
      vGlColor(RGB(255, 255, 255));
    }
  };
  const int k = plate.m_nPlacement;
  for (int s = 0; s < 2; ++s) {
    // Placements -1 and 1 show on one side only, 0, 2 and 3 on both, and any other value draws
    // nothing.
    const bool bOnSide = s == 0 ? (k == 0 || k == -1 || k == 2 || k == 3) : (k == 0 || k == 1 || k == 2 || k == 3);
    if (!bOnSide) continue;
    for (int p = 0; p < n; ++p) {
      glPushMatrix();
      vPlace(s, p);
      // Taking the corners in reverse order gives the opposite normal, so the two sides are lit as
      // facing away from each other.
      if (s == 0)
        vGlNormal3(corners[0], corners[1], corners[2]);
      else
        vGlNormal3(corners[2], corners[1], corners[0]);
      vFace();
      glPopMatrix();
    }
  }
  if (bDump) vGlDumpString("\n");
}

// Draws a flat rectangle centred on the support, dWidth along the direction and w across it. At
// (1000, 0) with direction 0, dWidth 100 and w 45, it spans x 950 to 1050 and y -22.5 to 22.5.
void vDrawSupportBox(const CRSupportPos& sup, double dDirection, double w) {
  const double a = dDirection * dPI / 180.0;
  const CGPoint u(std::cos(a), std::sin(a), 0);
  const CGPoint v(-std::sin(a), std::cos(a), 0);
  const double b = sup.dWidth;
  const CGPoint s = sup.pnt - u * (b / 2) + v * (w / 2);
  vGlBegin(kGlPolygon);
  vGlVertex(s);
  vGlVertex(s + u * b);
  vGlVertex(s + u * b - v * w);
  vGlVertex(s - v * w);
  vGlEnd();
}

void vDrawTruss3D(const CRTruss& truss, CRRenderer& renderer, const CRTruss3DRequest& request) {
  if (truss.m_nDesignStatus <= 0) return;
  const int v = nShowValue(renderer, SHOW_VIEW_LEVEL);
  const CRTrussKind kind = truss.GetKind();
  if ((v == 2 && kind.bIs5Side0()) || (v == 1 && kind.bIs5Side1())) return;
  // Wind braces have a rule of their own: level 1 leaves out the sloping ones, level 2 leaves out
  // the others, and level 0 shows both.
  if (truss.m_nMainType == kMainTypeWindBrace &&
      ((bSlopingType4(truss) && v == 1) || (!bSlopingType4(truss) && v == 2)))
    return;
  const bool bFilter = v != 0 && truss.m_nMainType != kMainTypeWindBrace && !kind.bIs5Side0() && !kind.bIs5Side1();
  CVogDoc* pDoc = renderer.pGetDoc();
  truss.bLoadMembers(pDoc);
  if (request.nMode == 2) {
    vDump("$Truss " + truss.sGetDesignName().str());
    vGlDumpString("\n");
    vDump("Type " + std::to_string(nKindCode(truss)) + "\n");
    if (truss.bIsGirder()) vGlDumpString("Girder\n");
    if (truss.m_nPlies > 1) vDump("Ply " + std::to_string(truss.m_nPlies) + "\n");
    vGlDumpString("\n");
  }
  vGlColor(RGB(255, 255, 255));
  const int s = nPlyOriginSide(truss);
  const void* pOnly = request.pNames ? request.pNames->m_pFilter : nullptr;
  if (truss.m_nMainType != kMainTypeLadder) {
    // Runs from the last ply down, so the first pass has t = m_nPlies - 1, the one value for which
    // the bSkip argument below is false.
    for (int t = truss.m_nPlies - 1; t >= 0; --t) {
      CGPoint origin = truss.pntGetKbwOrigin(s, t);
      // Cross-marked trusses stand at their top centre.
      if (CRTrussKind(&truss).bIsInfillPost() && !truss.bGetTopCentre(pDoc, origin)) break;
      glPushMatrix();
      vSetPlyTransform(truss, origin);
      for (size_t i = 0; i < truss.m_aChords.size(); ++i) {
        const CRChord& c = *truss.m_aChords[i];
        if (bFilter && !bShowChordType(c.m_nType, v)) continue;
        if (pOnly && pOnly != &c) continue;
        // The name is built from the index in the full chord list, so chords skipped by the
        // filters do not shift the numbers of the others.
        if (request.bFaces && request.pNames)
          glLoadName(static_cast<GLuint>(request.pNames->nEncode(static_cast<int>(i))));
        // The member's triangles are recorded under the member: a pick finds it.
        vSetTriangleKey(&c);
        vDrawChord3D(c, renderer, truss, request.bFaces, request.bEdges, request.nMode, truss.m_nPlies - t - 1 != 0);
      }
      if (CRTrussKind(&truss).bIs2Sub1())
        if (const CRSteelBeamPlate* pPlate = truss.pGetSteelBeamPlate())
          vDrawSteelBeamPlate3D(*pPlate, truss, request.bFaces, request.bEdges);
      glPopMatrix();
    }
  }
  if (request.nMode == 1) return;
  const bool bLadder = truss.bHasLadder() && truss.nGetLadderCount() > 0;
  if (v != 1 && (bLadder || truss.m_nMainType == kMainTypeLadder))
    if (CRLadder* pLadder = pDoc ? pDoc->pGetLadder(&truss) : nullptr) {
      const bool bSide = bLadder ? truss.bLadderSide() : true;
      const CGPoint origin = truss.pntGetKbwOrigin(truss.m_nMainType == kMainTypeLadder ? truss.m_nRefLine : 2, -1);
      glPushMatrix();
      glTranslated(origin.x, origin.y, origin.z);
      glRotated(truss.dGetAngle(), 0, 0, 1);
      if (!bSide) glTranslated(0, -truss.dGetPlanWidth(), 0);
      vDrawLadder3D(*pLadder, truss, bSide, request.bFaces, request.bEdges, request.nMode);
      glPopMatrix();
    }
  // Plates need the unfiltered view and no single member asked for; bEnsurePlates is called only
  // when both hold.
  if (v == 0 && !pOnly && truss.bEnsurePlates(pDoc)) {
    glPushMatrix();
    // One transform serves all plates, since vPlace steps from ply to ply itself.
    vSetPlyTransform(truss, truss.pntGetKbwOrigin(s, -1));
    for (const auto& p : truss.m_aPlates) {
      vSetTriangleKey(p.get());
      vDrawPlate3D(*p, renderer, truss, request.bFaces, request.bEdges, request.nMode * 10);
    }
    glPopMatrix();
  }
  if (request.nMode == 2) {
    std::vector<CRSupportPos> sups;
    truss.vGetSupportPositions(pDoc, v, sups);
    for (const CRSupportPos& sup : sups) {
      vDump("$Support " + std::to_string(sup.nIndex) + "\n");
      vDrawSupportBox(sup, truss.dGetAngle(), truss.dGetPlanWidth());
    }
  }
}

void CRTrussesIn3D::vDrawTruss(CRTruss& truss, CRRenderer& r, bool bItem24, bool bItem21, int nType, CRPickName& name) {
  CRTruss3DRequest request;
  // A dump takes the faces whatever the option says.
  request.bFaces = bItem24 || nType == kSceneDump;
  request.bEdges = bItem21;
  request.nMode = nType == kSceneDump ? 2 : nType == kSceneFast ? 1 : 0;
  request.pNames = &name;
  vDrawTruss3D(truss, r, request);
}

void CRTrussesIn3D::vGetTrussExtent(CRTruss& truss, CRExtent3D& ext) {
  // Offered before the status check, so a truss without a design still counts with its two end
  // points.
  for (int n = 0; n < 2; ++n) {
    CGPoint p = truss.m_pntEnd[n];
    p.z = truss.m_dHeight[n];
    ext.vOffer(p);
  }
  if (truss.m_nDesignStatus <= 0 || !truss.bLoadMembers(nullptr)) return;
  double dTop = 0;
  bool bAny = false;
  for (const auto& c : truss.m_aChords)
    for (const CGPoint& p : c->m_polyDesign.Points()) {
      // The first point is taken as it is, so a truss wholly below zero works too: z of -300 and
      // -50 give -50, not 0.
      dTop = bAny ? std::max(dTop, p.z) : p.z;
      bAny = true;
    }
  if (bAny) ext.vOffer(2, truss.pntGetKbwOrigin(2, -1).z + dTop);
}
