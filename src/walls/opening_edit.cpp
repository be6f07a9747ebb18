// Openings moved, turned, mirrored, copied and drawn, their cut range along a
// truss line, and the agreement of a selection's settings.
#include <algorithm>
#include <cmath>

#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/colors.h"
#include "model/draw_context.h"
#include "model/edited_objects.h"
#include "platform/service.h"
#include "walls/opening.h"
#include "walls/wall_services.h"

namespace {

// Corners closer than this (x and y) count as a corner of the crossing line.
constexpr double kCornerTol = 0.5;
// Lengths of a selection agree within this.
constexpr double kAgreeTol = 0.5;
// Dashes of the outline while dragged and in the white rubber band.
constexpr double kDash = 200.0;
// Colour number of the outline.
constexpr int kOpeningColor = 16;
// The drawing context's colour index of openings.
constexpr WORD kOpeningColorIndex = 14;

// Both pCopy methods go through here, field by field, so a new opening setting has to be added
// here or copies lose it. The corners are copied as they stand, which is why a copy needs no
// rebuilt outline.
void vCopySettings(const CROpening& from, CROpening& to) {
  to.m_PntInsert = from.m_PntInsert;
  to.m_dAngle = from.m_dAngle;
  to.m_nSide = from.m_nSide;
  to.m_dWidth = from.m_dWidth;
  to.m_dLength = from.m_dLength;
  to.m_bInfillLoad = from.m_bInfillLoad;
  to.m_nMethod = from.m_nMethod;
  to.m_bTrimmers = from.m_bTrimmers;
  to.m_nVariant = from.m_nVariant;
  to.m_bMoveToEdges = from.m_bMoveToEdges;
  to.m_bNewMarks = from.m_bNewMarks;
  to.m_aOutline = from.m_aOutline;
}

}  // namespace

// TRUE comes back only after the dialog accepted the edit. A declined dialog returns before the
// recalculation, so the document is then left alone.
int CROpening::nProperties(CObArray* pSel) {
  // Without the dialog (a headless program) there is nothing to edit with.
  auto* pDialogs = TRService<CROpeningDialogServices>::Get();
  if (!pDialogs) return FALSE;
  CObArray openings;
  vGetEditedObjects(this, pSel, openings);
  if (!pDialogs->bEditOpenings(openings)) return FALSE;
  if (CVogDoc* pDoc = pDocOf(*this)) pDoc->vRecalc(kRecalcLoads);
  return TRUE;
}

int CRFloorOpening::nProperties(CObArray* pSel) {
  auto* pDialogs = TRService<CRFloorOpeningDialogServices>::Get();
  if (!pDialogs) return FALSE;
  CObArray openings;
  vGetEditedObjects(this, pSel, openings);
  if (!pDialogs->bEditFloorOpenings(openings)) return FALSE;
  // The outline is rebuilt first, so that whatever the recalculation reads of this opening's
  // corners is already current.
  vBuildOutline();
  if (CVogDoc* pDoc = pDocOf(*this)) pDoc->vRecalc(kRecalcLoads);
  return TRUE;
}

void CRFloorOpening::vResetLoadTruss() {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  CVogDoc* pDoc = pDocOf(*this);
  if (pTrusses && pDoc) pTrusses->vResetLoadTruss(*pDoc, *this);
}

// Without the truss service the answer is false, the same as for loads that agree.
bool CRFloorOpening::bLoadsDiffer(CVogDoc& doc, const CRFloorOpening* pOther) const {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  return pTrusses && pTrusses->bLoadsDiffer(doc, *this, pOther);
}

// Corners and insertion point must shift by the same offset, or a later rebuild from the insertion
// point would not land on the moved outline. Heights (z) stay as they are.
void CROpening::vMove(double dx, double dy) {
  for (int i = 0; i < m_aOutline.GetSize(); ++i) {
    m_aOutline[i].x += dx;
    m_aOutline[i].y += dy;
  }
  m_PntInsert.x += dx;
  m_PntInsert.y += dy;
}

// Each point is turned into a separate q, of which only x and y are taken back, so z is kept.
void CROpening::vRotate(const CGPoint& centre, double dAngle) {
  const auto turn = [&](CGPoint& p) {
    CGPoint q;
    vRotateAbout(centre, p, dAngle, q);
    p.x = q.x;
    p.y = q.y;
  };
  for (int i = 0; i < m_aOutline.GetSize(); ++i) turn(m_aOutline[i]);
  turn(m_PntInsert);
  // The angle is read back from the first edge instead of adding dAngle, which ties it to the
  // turned corners. The loop above must therefore run first. With fewer than two corners there is
  // no edge and the angle becomes 0.
  m_dAngle = m_aOutline.GetSize() >= 2 ? dGetDirection(m_aOutline[0], m_aOutline[1]) : 0.0;
}

// Mirrors across the line through pnt in direction dAngle by turning each point about pnt. A point
// seen from pnt in direction d has to end at 2 * dAngle - d, so it turns by 2 * (dAngle - d). In
// degrees, with the axis at 90 and a point at 30, the turn is 120 and the point lands at 150.
void CROpening::vMirror(const CGPoint& pnt, double dAngle) {
  const auto mirror = [&](CGPoint& p) {
    CGPoint q;
    vRotateAbout(pnt, p, 2.0 * (dAngle - dGetDirection(pnt, p)), q);
    p.x = q.x;
    p.y = q.y;
  };
  for (int i = 0; i < m_aOutline.GetSize(); ++i) mirror(m_aOutline[i]);
  mirror(m_PntInsert);
  // A reflection reverses the way round of the corners, which a turned angle alone cannot express.
  // The changed sign of the length carries it, so a negative length is a valid state, and
  // mirroring twice restores the sign.
  m_dLength = -m_dLength;
  m_dAngle = 2.0 * dAngle - m_dAngle;
}

CRObject* CROpening::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* p = new CROpening;
  vCopySettings(*this, *p);
  return p;
}

// Overridden so that the copy stays a floor opening. The shared settings come from vCopySettings,
// and the header mode and load values, which only this class has, are added here.
CRObject* CRFloorOpening::pCopy(CObArray*, CObArray*, CObArray*) const {
  auto* p = new CRFloorOpening;
  vCopySettings(*this, *p);
  p->m_nHeaderMode = m_nHeaderMode;
  p->m_nLoadCorner = m_nLoadCorner;
  for (int i = 0; i < 2; ++i) {
    p->m_dLoadOffset[i] = m_dLoadOffset[i];
    p->m_dLoad1[i] = m_dLoad1[i];
    p->m_dLoad2[i] = m_dLoad2[i];
    p->m_dSpan[i] = m_dSpan[i];
  }
  p->m_dSideLength = m_dSideLength;
  p->m_dAreaLoad1 = m_dAreaLoad1;
  p->m_dAreaLoad2 = m_dAreaLoad2;
  return p;
}

bool CROpening::bAcceptsType(int nMode, short) const { return nMode == 0; }

// Mode 3 is drawn even on a hidden layer; other modes need the layer visible. Only modes 0 and 1
// are recorded in the context, and the previous recording state is put back at the end, so an
// early return added in between would leave it changed.
void CROpening::vDraw(CDC*, CRDrawContext* pCtx, short nMode, int) {
  if (!pCtx || (nMode != 3 && !pCtx->bLayerVisible(nGetLayer()))) return;
  const CPen colored(PS_SOLID, 1, nGetColor(kOpeningColor, false, -1));
  const CPen white(PS_SOLID, 1, RGB(255, 255, 255));
  const short nWasRecording = pCtx->nSetRecord(nMode == 0 || nMode == 1 ? 1 : 0);
  pCtx->pSetObject(this, nMode);
  pCtx->nSetColor(kOpeningColorIndex);
  pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  const int n = m_aOutline.GetSize();
  const auto figure = [&] {
    // The remainder closes the figure: with four corners, i = 3 joins corner 3 to corner 0. An
    // opening using both sides shows both diagonals, a cross.
    for (int i = 0; i < n; ++i) pCtx->bDrawLine(m_aOutline[i], m_aOutline[(i + 1) % n]);
    if (n >= 4 && bUsesSideA()) pCtx->bDrawLine(m_aOutline[0], m_aOutline[2]);
    if (n >= 4 && bUsesSideB()) pCtx->bDrawLine(m_aOutline[1], m_aOutline[3]);
  };
  if (nMode == 1) {
    // Mode 1 draws the figure twice: a solid white pass with recording off, then the coloured
    // dashes with recording on. Only the dashes are recorded, so the two switches must stay around
    // their own pass.
    pCtx->nSetRecord(0);
    pCtx->vSelectPen(white);
    figure();
    pCtx->nSetRecord(1);
    pCtx->vSelectPen(colored);
    pCtx->vSetLineType(LINETYPE_DASHED, kDash, kDash, 0);
    figure();
  } else if (nMode == 3) {
    pCtx->vSelectPen(white);
    pCtx->vSetLineType(LINETYPE_DASHED, kDash, kDash, 0);
    figure();
  } else {
    pCtx->vSelectPen(colored);
    figure();
  }
  pCtx->vSetLineType(LINETYPE_CONTINUOUS, 0, 0, 0);
  pCtx->nSetRecord(nWasRecording);
}

// Takes the middle of the diagonal from corner 0 to corner 2, which is the centre as long as the
// outline is a parallelogram. Corners (0, 0) and (4000, 2000) give (2000, 1000). The height is
// that of corner 0, and out is untouched on false.
bool CROpening::bGetCentre(CGPoint& out) const {
  if (m_aOutline.GetSize() < 4) return false;
  out = CGPoint((m_aOutline[0].x + m_aOutline[2].x) / 2.0, (m_aOutline[0].y + m_aOutline[2].y) / 2.0, m_aOutline[0].z);
  return true;
}

// Intersects the line with each edge and succeeds only on exactly two crossings away from the
// corners. The results are distances from the line's start, sorted, since edges are met in outline
// order: crossings found at 3000 and then 1200 give dNear 1200 and dFar 3000. On false neither
// output is written.
bool CROpening::bGetCutRange(const CGLine& line, double& dNear, double& dFar) const {
  const int n = m_aOutline.GetSize();
  double d[2] = {0, 0};
  int nFound = 0;
  for (int i = 0; i < n; ++i) {
    const CGLine edge(m_aOutline[i], m_aOutline[(i + 1) % n]);
    CGPoint x;
    if (!line.bCrossing(edge, x)) continue;
    const auto atEnd = [&](const CGPoint& e) {
      return std::fabs(e.x - x.x) <= kCornerTol && std::fabs(e.y - x.y) <= kCornerTol;
    };
    // A corner belongs to two edges, so a line through it could be found twice and fill both
    // places with one point. Such hits are dropped, and a line that meets the outline at one
    // corner and one edge therefore gives false.
    if (atEnd(edge.m_pntStart) || atEnd(edge.m_pntEnd)) continue;
    // A third crossing means the cut is not a single range; leaving here also keeps the write
    // below inside the two places of d.
    if (nFound == 2) return false;
    d[nFound++] = std::hypot(x.x - line.m_pntStart.x, x.y - line.m_pntStart.y);
  }
  if (nFound != 2) return false;
  dNear = std::min(d[0], d[1]);
  dFar = std::max(d[0], d[1]);
  return true;
}

// The output is emptied before any check, so an empty array tells the callers that there is no
// rectangle. The eaves direction at the insertion point is preferred, and the first edge is the
// fallback, hence the two corners required.
void CROpening::vGetTrimRect(CVogDoc* pDoc, CGPointArray& out) const {
  out.RemoveAll();
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  if (!pDoc || !pTrusses || m_aOutline.GetSize() < 2) return;
  double a = 0;
  if (!pTrusses->bGetEavesDirectionAt(*pDoc, m_PntInsert, a)) a = dGetDirection(m_aOutline[0], m_aOutline[1]);
  pTrusses->vMakeTrimRectFor(*pDoc, *this, a, out);
}

bool CROpening::bTrussAlongEdge(CVogDoc* pDoc, const CObject* pTruss) const {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  if (!pTruss || !pTrusses) return false;
  CGPointArray rect;
  vGetTrimRect(pDoc, rect);
  return rect.GetSize() > 0 && pTrusses->bTrussLiesAlongEdge(*pTruss, rect);
}

bool CROpening::bGetTrimHalfLength(CVogDoc* pDoc, const CObject* pTruss, double& dHalf) const {
  auto* pTrusses = TRService<CROpeningTrussServices>::Get();
  if (!pTruss || !pTrusses) return false;
  CGPointArray rect;
  vGetTrimRect(pDoc, rect);
  // Points 1 and 2 are read below, so at least three are needed. A side of 2400 between them gives
  // a half length of 1200.
  if (rect.GetSize() <= 2 || !pTrusses->bTrussLiesAlongEdge(*pTruss, rect)) return false;
  dHalf = rect[1].dDist2D(rect[2]) / 2;
  return true;
}

// Every corner must have a foot on both lines and lie between those feet, within 0.05. Between
// lines at y = 0 and y = 1000 a corner at y = 400 passes and one at y = 1200 fails. The first
// failure leaves the flag as it was; this method never clears it.
void CROpening::vSetNoTrimIfBetween(const CGLine& a, const CGLine& b) {
  // An opening without corners lies between nothing.
  if (m_aOutline.GetSize() == 0) return;
  for (const CGPoint& p : m_aOutline) {
    CGPoint fa;
    CGPoint fb;
    if (!bPerpFoot(a.m_pntStart, a.m_pntEnd, p, fa) || !bPerpFoot(b.m_pntStart, b.m_pntEnd, p, fb) ||
        !bPntOnSeg(fa, fb, p, 0.05))
      return;
  }
  m_bNoTrim = true;
}

// Compares every opening with the first, not with each other: widths 1000, 1000.4 and 999.6 agree
// although the last two are 0.8 apart. An empty selection and an item number without a case count
// as agreeing. nCol picks the load column for items 11 to 13 only.
bool bAllAgree(int nItem, const CObArray& openings, int nCol) {
  if (openings.GetSize() == 0) return true;
  const auto* f = dynamic_cast<const CROpening*>(openings[0]);
  if (!f) return true;
  const int k = nCol == 1 ? 1 : 0;
  for (int i = 1; i < openings.GetSize(); ++i) {
    const auto* o = dynamic_cast<const CROpening*>(openings[i]);
    if (!o) continue;
    const auto* ff = dynamic_cast<const CRFloorOpening*>(f);
    const auto* of = dynamic_cast<const CRFloorOpening*>(o);
    bool bSame = true;
    switch (nItem) {
      case 0:
        bSame = o->m_nSide == f->m_nSide;
        break;
      case 1:
        bSame = std::fabs(o->m_dWidth - f->m_dWidth) <= kAgreeTol;
        break;
      case 2:
        bSame = std::fabs(o->m_dLength - f->m_dLength) <= kAgreeTol;
        break;
      case 3:
        bSame = o->m_bInfillLoad == f->m_bInfillLoad;
        break;
      case 4:
        bSame = o->m_nVariant == f->m_nVariant;
        break;
      case 5:
        bSame = o->m_bMoveToEdges == f->m_bMoveToEdges;
        break;
      case 6:
        bSame = o->m_bTrimmers == f->m_bTrimmers;
        break;
      case 7:
        bSame = o->m_nMethod == f->m_nMethod;
        break;
      case 8:
        bSame = o->m_bNewMarks == f->m_bNewMarks;
        break;
      case 10:
        bSame = o->bTrimsTrusses() == f->bTrimsTrusses();
        break;
      case 11:
        // Load items exist on floor openings only, so a pair in which either is a plain opening
        // counts as agreeing.
        bSame = !ff || !of || std::fabs(of->m_dLoadOffset[k] - ff->m_dLoadOffset[k]) <= kAgreeTol;
        break;
      case 12:
        bSame = !ff || !of || std::fabs(of->m_dLoad1[k] - ff->m_dLoad1[k]) <= kAgreeTol;
        break;
      case 13:
        bSame = !ff || !of || std::fabs(of->m_dLoad2[k] - ff->m_dLoad2[k]) <= kAgreeTol;
        break;
      case 14:
        bSame = !ff || !of || of->m_nLoadCorner == ff->m_nLoadCorner;
        break;
      default:
        break;
    }
    if (!bSame) return false;
  }
  return true;
}

// Takes out one place of b for each entry of a. The two must be different arrays, because b
// shrinks while a is being walked.
void vRemoveFromArray(const CObArray& a, CObArray& b) {
  for (CObject* p : a) {
    const int i = b.Find(p);
    if (i >= 0) b.RemoveAt(i);
  }
}

// Adds a circle at each load point whose radius is the square root of the two loads there, so the
// circle's area grows in step with the load: 600 + 300 gives radius 30, and four times that load
// gives 60. The visibility test is repeated because the base method returns nothing to tell that
// it stopped early.
void CRFloorOpening::vDraw(CDC* pDC, CRDrawContext* pCtx, short nMode, int nPass) {
  CROpening::vDraw(pDC, pCtx, nMode, nPass);
  if (!pCtx || (nMode != 3 && !pCtx->bLayerVisible(nGetLayer()))) return;
  CGPoint s1;
  CGPoint s2;
  if (!bGetLoadPoints(s1, s2)) return;
  // Loads that add up to less than nothing are not drawn.
  const double r1 = std::sqrt(std::max(0.0, m_dLoad1[0] + m_dLoad2[0]));
  const double r2 = std::sqrt(std::max(0.0, m_dLoad1[1] + m_dLoad2[1]));
  if (r1 < 1 && r2 < 1) return;
  bool bCarried = false;
  if (auto* pTrusses = TRService<CROpeningTrussServices>::Get())
    if (CVogDoc* pDoc = pDocOf(*this)) bCarried = pTrusses->pGetLoadTruss(*pDoc, *this) != nullptr;
  // Green marks a load for which a load truss was found; red also covers a missing service or
  // document. The circles are kept out of the recording.
  const short nWasRecording = pCtx->nSetRecord(0);
  pCtx->vSelectPen(CPen(PS_SOLID, 1, bCarried ? RGB(0, 255, 0) : RGB(255, 0, 0)));
  if (r1 > 1) pCtx->vDrawCircle(s1, r1, false);
  if (r2 > 1) pCtx->vDrawCircle(s2, r2, false);
  pCtx->nSetRecord(nWasRecording);
}
