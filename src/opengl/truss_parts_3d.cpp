/*
 * Draws the pieces that go with a truss but are not its members: rafters and noggins next to the
 * chords that qualify, and a plate along the chord edges of a beam. Each piece is a flat outline
 * that CRFlatSolid thickens, so most of the work here is finding the shifts and rotations to put
 * on the current matrix. Pushes and pops are paired, which leaves the caller's matrix as it was.
 */
#include "opengl/truss_parts_3d.h"

#include <GL/gl.h>

#include <cmath>
#include <vector>

#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/point_array.h"
#include "geometry/space.h"
#include "opengl/gl_draw.h"
#include "opengl/solids.h"
#include "truss/chord.h"
#include "truss/ladder.h"
#include "truss/steel_beam_plate.h"
#include "truss/truss.h"

namespace {

// The dump's type code of a noggin.
constexpr int kNogginDumpType = 90;

// Two design points are the minimum because vDrawLadder3D takes the noggin line from the first and
// the last of them.
bool bCarriesLadder(const CRLadder& ladder, const CRChord& c) {
  if (c.m_polyDesign.nGetCount() < 2 || c.bIsOffset(0)) return false;
  return c.m_nType == 1 || c.m_nType == 2 || (c.m_nType == 3 && ladder.m_bHorTC);
}

// A copy of the chord as a rafter, shifted across the truss.
void vDrawRafter(const CRChord& c, double dShift, double dWidth, bool bFaces, bool bEdges, int nMode) {
  if (nMode == 2) vGlDumpTimber(c.m_nType);
  glPushMatrix();
  glTranslated(0, dShift, 0);
  vDrawAlongAxis(c, dWidth, nMode, bFaces, bEdges);
  glPopMatrix();
  if (nMode == 2) vGlDumpString("\n");
}

}  // namespace

void vDrawAlongAxis(const CRChord& chord, double dThickness, int nMode, bool bFaces, bool bEdges) {
  const auto& pnts = chord.m_polyShape.Points();
  if (pnts.size() < 4) return;
  CGPointArray outline;
  for (const CGPoint& p : pnts) outline.Add(p);
  // Its texture runs along the member, from its last point towards its first.
  const double dAxis = dAngleXZ(pnts.back(), pnts.front());
  CRFlatSolid solid(&outline, nullptr);
  // Mode 1 overrides both flags: with bFaces true and bEdges false it still gives edges and no
  // faces.
  solid.vDrawFilled(dThickness, dAxis, bFaces && nMode != 1, bEdges || nMode == 1);
}

void vDrawLadder3D(const CRLadder& ladder, const CRTruss& truss, bool bSide, bool bFaces, bool bEdges, int nMode) {
  if (!ladder.m_bFollow) return;
  const double w = ladder.m_dWidth;
  const double dClear = ladder.dGetClearWidth();
  for (const auto& pChord : truss.m_aChords) {
    if (!pChord || !bCarriesLadder(ladder, *pChord)) continue;
    const CRChord& c = *pChord;
    // With w 40 and m_dReach 300 the two rafters are shifted by 40 and 300 on the +y side, but by
    // 0 and -260 on the other.
    if (ladder.m_nRafters == 2) vDrawRafter(c, bSide ? w : 0, w, bFaces, bEdges, nMode);
    vDrawRafter(c, bSide ? ladder.m_dReach : -(ladder.m_dReach - w), w, bFaces, bEdges, nMode);
    // The rafters above are drawn without this test; it guards the noggins alone and comes before
    // the division by m_dNoggCtrs.
    if (!ladder.bValid()) continue;
    // Noggins along the chord in its elevation plane, centred as a group.
    const CGPoint& a = c.m_polyDesign.Points().front();
    const CGPoint& b = c.m_polyDesign.Points().back();
    const double L = std::hypot(b.x - a.x, b.z - a.z);
    const double dCtrs = ladder.m_dNoggCtrs;
    const int n = static_cast<int>(std::floor(L / dCtrs));
    // For L 5000, centres 600 and w 40, n is 8 and the first noggin starts at (5000 - 4800 - 40) /
    // 2 = 80. The ninth ends at 4920, which leaves 80 at the far end too.
    const double dFirst = (L - n * dCtrs - w) / 2;
    const double dElevation = std::atan2(b.z - a.z, b.x - a.x) * 180.0 / dPI;
    double dAcross = 0;
    if (ladder.m_nRafters == 2)
      dAcross = bSide ? w : -(w + dClear);
    else if (!bSide)
      dAcross = -dClear;
    CGPointArray shape;
    ladder.vGetNogginShape(c.dGetDepthAcross(), shape);
    glPushMatrix();
    glTranslated(a.x, a.y, a.z);
    // After these two turns local x points across the truss and local -y runs from a towards b, so
    // the noggin steps below are negative. They add up on this one pushed matrix.
    glRotated(90, 0, 0, 1);
    glRotated(-dElevation, 1, 0, 0);
    glTranslated(dAcross, -dFirst, 0);
    for (int k = 0; k <= n; ++k) {
      if (nMode == 2) vGlDumpTimber(kNogginDumpType);
      CRFlatSolid solid(&shape, nullptr);
      solid.vDrawFilled(w, 0, bFaces, bEdges);
      if (nMode == 2) vGlDumpString("\n");
      glTranslated(0, -dCtrs, 0);
    }
    glPopMatrix();
  }
}

void vDrawSteelBeamPlate3D(const CRSteelBeamPlate& plate, const CRTruss& beam, bool bFaces, bool bEdges) {
  if (!plate.m_bUsed) return;
  std::vector<CGLine> edges;
  CRSteelBeamPlate::vGetChordEdges(beam, edges);
  const double W = beam.dGetPlanWidth();
  const double h = plate.m_dHeight;
  for (const CGLine& e : edges) {
    const CGPoint& p0 = e.m_pntStart;
    const CGPoint& p1 = e.m_pntEnd;
    const double dx = p1.x - p0.x;
    // Edges less than 0.1 long in x count as vertical, whichever way they run, and their plate
    // goes towards -x. Otherwise the plate lies to the left of the direction from start to end: an
    // edge running level towards +x raises it by h in z.
    const double s = std::fabs(dx) < 0.1 ? dPI / 2 : std::atan2(p1.z - p0.z, dx);
    // Raised by the plate's height square to the edge.
    const double ux = -std::sin(s) * h;
    const double uz = std::cos(s) * h;
    CGPointArray outline;
    outline.Add(p0);
    outline.Add(p1);
    outline.Add(CGPoint(p1.x + ux, p1.y, p1.z + uz));
    outline.Add(CGPoint(p0.x + ux, p0.y, p0.z + uz));
    glPushMatrix();
    // For a beam 90 wide and a plate 60 wide, position 0 shifts by -30 and position 1 by -15;
    // other positions get the plate's own offset alone.
    if (plate.m_nPosition == 0) glTranslated(0, plate.m_dWidth - W, 0);
    if (plate.m_nPosition == 1) glTranslated(0, plate.m_dWidth / 2 - W / 2, 0);
    glTranslated(0, plate.dGetOffset(), 0);
    CRFlatSolid solid(&outline, nullptr);
    solid.vDrawFilled(plate.m_dWidth, 0, bFaces, bEdges);
    glPopMatrix();
  }
}
