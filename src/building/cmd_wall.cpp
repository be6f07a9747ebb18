/*
 * Runs a small state machine that turns clicked points into a chain of walls owned by the command,
 * and hands the chain to the project in one go. vDo asks for a point and leaves; when the point
 * arrives, it asks the point input to expand it into one or more wall ends, which vAddWalls turns
 * into joined walls. A point that meets a wall sends the chain to vFinishChain. Until then each
 * chain wall exists in three places that must stay in step: m_Chain, one axis in the view's point
 * buffer, and one XOR line on the screen.
 */
#include "building/cmd_wall.h"

#include <cmath>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "dialogs/wall_dialogs.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/circle.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/point_buffer.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "walls/wall_services.h"
#include "walls/wall_type.h"

IMPLEMENT_DYNAMIC(CRCmdWall, CRCommand)

int CRCmdWall::s_bEditNewWalls = 1;

namespace {

// The primitive kind under which the chain's axes are recorded.
constexpr short kKindChainAxis = 5;
// "No direction" for the wall's hit test.
constexpr double kNoDirection = -9999.0;
constexpr double kChordTolerance = 1e-6;
// A longest segment far too short for the arc makes no more walls than this.
constexpr int kMaxArcWalls = 1000;

// The angle is in degrees, counter-clockwise from the x axis, and the height is taken from the
// centre.
CGPoint pntPolar(const CGPoint& c, double dAngle, double r) {
  const double a = dAngle * dPI / 180.0;
  return CGPoint(c.x + r * std::cos(a), c.y + r * std::sin(a), c.z);
}

// The acute angle between two directions, 0 to 90 degrees.
double dAcute(double a, double b) {
  // Directions that differ by a half turn are the same line, hence the remainder by 180. For 350
  // and 10 the difference 340 leaves 160, which folds to 20.
  double d = std::fmod(std::fabs(a - b), 180.0);
  if (d > 90.0) d = 180.0 - d;
  return d;
}

// A wall shorter than 0.0001 along both axes has no usable direction and counts as 0 degrees.
double dWallDirection(const CRWall& w) {
  if (std::fabs(w.PntEnd.x - w.PntStart.x) < 0.0001 && std::fabs(w.PntEnd.y - w.PntStart.y) < 0.0001) return 0;
  return dGetDirection(w.PntStart, w.PntEnd);
}

}  // namespace

// Kind 5 is kKindChainAxis, so walls of the chain being drawn are found as well as those of the
// project; closing a loop depends on this. The kind filter is cleared before and after the search
// so that neither an earlier filter nor this one affects another lookup.
CRWall* pFindWallAt(const CGPoint& pnt) {
  CRPntBuffer* p = pActivePntBuffer();
  if (!p) return nullptr;
  p->vClearKinds();
  for (WORD n : {1, 2, 5}) p->vAddKind(n);
  CRObject* pObj = nullptr;
  short nCode = 0;
  const bool bFound = p->bFindObjAt(pnt, pObj, nCode);
  p->vClearKinds();
  return bFound && nCode == kClassWall ? dynamic_cast<CRWall*>(pObj) : nullptr;
}

// Twice the radius times the sine of half the sweep; dividing by 360 instead of 180 does the
// halving. A radius of 1000 and a sweep of 60 degrees give 1000. The sign of the sweep does not
// matter.
double dChordLength(double r, double dSweep) {
  const double a = std::fmod(dSweep, 360.0);
  return 2.0 * r * std::fabs(std::sin(a * dPI / 360.0));
}

// ---------------------------------------------------------------- the point input

CRInpWallPnt::CRInpWallPnt(UINT nPromptId, short nKind, CRWall* pStartWall, const CGPoint& pntStart, CRWallCmdDlg* pDlg)
    : CRInpPnt(nPromptId, nKind), m_pntStart(pntStart), m_pStartWall(pStartWall), m_pDlg(pDlg) {
  GetCommandHost().vShowFunctionButton(true);
}

// The function button is on for exactly as long as an input of this type exists.
CRInpWallPnt::~CRInpWallPnt() { GetCommandHost().vShowFunctionButton(false); }

bool CRInpWallPnt::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  m_bClicked = 1;
  CGPoint snapped;
  const bool bSnapped = bSnap(m_pnt, snapped);
  if (bSnapped) m_pnt = snapped;
  CGPoint ortho;
  // The ortho snap comes last and works on the already snapped point, so the final point may
  // differ from the one snapped to. The event still reports whether the first snap succeeded.
  vOrthoSnap(pGetCommandDoc(), m_pntStart, m_pnt, ortho);
  m_pnt = ortho;
  CRInputEvent ev = MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kSnappedPoint);
  ev.bSnapped = bSnapped;
  ev.bClicked = true;
  vHandOn(ev);
  return true;
}

// The mouse capture and the rubber band are released before the modal dialog opens, and the band
// is started again afterwards. Modes 1 and 2 only set m_bShaped, and the next entered point is
// then expanded by vGetPoints. The remaining mode needs no click: the crossing found is handed on
// as the entered point, and if there is none the input goes on waiting.
void CRInpWallPnt::vOnFunction() {
  CVogView* pView = pActivePlanView();
  if (pView && pPlanLink()) pPlanLink()->vCaptureMouse(pView, false);
  CRCommand* pCommand = GetCommandHost().pGetCommand();
  if (pCommand) pCommand->vStopBand();
  if (m_pDlg) {
    m_pDlg->m_pDoc = pGetCommandDoc();
    if (m_pDlg->DoModal() != IDOK) {
      // Cancel returns this input to plain straight walls.
      m_bShaped = false;
    } else if (m_pDlg->m_nMode == 1 || m_pDlg->m_nMode == 2) {
      m_bShaped = true;
    } else {
      CGPoint pnt;
      if (bFindWallInDirection(pnt)) {
        m_pnt = pnt;
        vHandOn(MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kSnappedPoint));
      }
    }
  }
  if (pCommand) pCommand->vStartBand(m_pntStart);
}

// Leaves the output untouched when it returns false. Walls of the chain being drawn are not
// considered, as they are not yet in the project's array.
bool CRInpWallPnt::bFindWallInDirection(CGPoint& out) const {
  CVogDoc* pDoc = pGetCommandDoc();
  CRWallAr* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  if (!pWalls || !m_pDlg) return false;
  const double dAngle = m_pDlg->m_dAngle;
  bool bFound = false;
  double dBest = 0;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    const CRWall* w = pWalls->pGetAt(i);
    if (!w || w == m_pStartWall) continue;
    CGPoint x;
    // The crossing is computed for endless lines, so the test below keeps it only if it lies on
    // the wall within 0.05, ahead of the start point and not on the start point itself.
    if (!bIntersectDir(m_pntStart, dAngle, w->PntStart, dWallDirection(*w), x)) continue;
    if (!bPntOnSeg(w->PntStart, w->PntEnd, x, 0.05) || !bIsOnPositiveSide(m_pntStart, dAngle, x) ||
        x.bSame2D(m_pntStart))
      continue;
    const double d = x.dDist2D(m_pntStart);
    // dBest means nothing until bFound is set. At equal distances the earlier wall stays.
    if (!bFound || d < dBest) {
      bFound = true;
      dBest = d;
      out = x;
    }
  }
  return bFound;
}

// Appends the wall ends in drawing order with the entered point, possibly moved onto a wall, as
// the last. vDo relies on that, since it reads and replaces the last element.
void CRInpWallPnt::vGetPoints(const CGPoint& pntEntered, CGPointArray& out) {
  CGPoint b = pntEntered;
  if (m_bShaped && m_pDlg && m_pDlg->m_nMode != 0) {
    // The end is moved onto the wall before the shape is computed, so that the arc or polygon is
    // fitted to the final end point.
    if (CRWall* w = pFindWallAt(b)) w->nSnapOnWall(b, kNoDirection);
    if (m_pDlg->m_nMode == 1)
      vGetShapePnts(m_pntStart, b, out);
    else
      vGetPolygonPnts(m_pntStart, b, out);
    return;
  }
  out.Add(b);
}

// The sign of the radius and the other-side option together choose the order in which the ends go
// to bArcCentre, and so which centre is used. The sweep is then measured from a to b around that
// centre and divided into equal steps, each giving one wall.
void CRInpWallPnt::vGetShapePnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const {
  const double dRadius = m_pDlg->m_dRadius;
  const bool bOther = m_pDlg->m_bOtherSide != 0;
  const double r = std::fabs(dRadius);
  CGPoint c;
  const bool bForward = (!bOther && dRadius < 0) || (bOther && dRadius >= 0);
  const bool bCentre = bForward ? bArcCentre(a, b, r, c) : bArcCentre(b, a, r, c);
  // With no centre, a half circle of radius r is placed around the middle of the chord. For a at
  // 0, b at 1000 and r of 300 on a horizontal line, it runs from 200 to 800, and straight walls
  // fill the gaps at both ends.
  if (!bCentre) c = CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, a.z);
  const double e = dGetDirection(c, a);
  double f = dGetDirection(c, b);
  while (f < e) f += 360.0;
  double s = f - e;
  // At a half turn both arcs are equally long, so the sweep cannot tell them apart and the sign of
  // the radius decides. The margin of 0.1 degrees absorbs rounding.
  const bool bHalf = std::fabs(s - 180.0) < 0.1;
  // Taking off a full turn keeps both ends but goes round the other way: a sweep of 270 becomes
  // -90, the short arc.
  if ((bHalf && dRadius < 0) || (!bOther && s > 180.1 && bCentre)) s -= 360.0;
  // Either a fixed number of walls or the smallest number whose chords fit the longest segment.
  // With r of 1000, a sweep of 90 and a longest segment of 500, three walls give chords of about
  // 518 and four give about 390, so n ends at 4.
  int n = 1;
  if (m_pDlg->m_nArcDivision == 1) {
    n = std::max<int>(1, m_pDlg->m_nSegments);
  } else if (m_pDlg->m_dMaxSegment > 0) {
    // A chord equal to the longest (up to rounding of the sweep) is one wall.
    while (n < kMaxArcWalls && dChordLength(r, s / n) > m_pDlg->m_dMaxSegment + kChordTolerance) ++n;
  }
  const double t = s / n;
  if (bCentre) {
    // Step 0 would be a itself and step n would be b, so both are left out; b is added below with
    // its exact coordinates instead of computed ones.
    for (int i = 1; i < n; ++i) out.Add(pntPolar(c, e + i * t, r));
  } else {
    // Here the arc does not touch a or b, so its own first and last points are needed too.
    for (int i = 0; i <= n; ++i) out.Add(pntPolar(c, e + i * t, r));
  }
  out.Add(b);
}

// Lays k sides of a regular polygon with nCount sides between a and b, always turning
// counter-clockwise from a. An invalid pair of numbers gives one straight wall.
void CRInpWallPnt::vGetPolygonPnts(const CGPoint& a, const CGPoint& b, CGPointArray& out) const {
  const int k = m_pDlg->m_nPolySides;
  const int nCount = m_pDlg->m_nPolyCount;
  if (!CRWallCmdDlg::bPolygonValid(k, nCount)) {
    out.Add(b);
    return;
  }
  const double dAngle = k * 360.0 / nCount;
  CGPoint p = a;
  CGPoint q = b;
  double dWork = dAngle;
  // Beyond a half turn the centre lies on the other side of the chord, so the remaining angle is
  // used with the ends swapped. Four sides of a hexagon span 240 degrees and are solved as 120.
  if (dAngle > 180.0) {
    dWork = 360.0 - dAngle;
    std::swap(p, q);
  }
  // The chord formula solved for the radius. Two sides of a hexagon span 120 degrees, and with a
  // chord of 1732 the radius is about 1000, the hexagon's side.
  const double dR = a.dDist2D(b) / (2.0 * std::sin(dWork * dPI / 360.0));
  CGPoint c;
  // At exactly a half turn the radius is half the chord and the centre is its middle, so the
  // fallback is also right if rounding makes bArcCentre fail.
  if (!bArcCentre(q, p, dR, c)) c = CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, a.z);
  const double t = dAngle / k;
  const double e = dGetDirection(c, a);
  for (int i = 1; i < k; ++i) out.Add(pntPolar(c, e + i * t, dR));
  out.Add(b);
}

// ---------------------------------------------------------------- the command

CRCmdWall::CRCmdWall(UINT nID) : m_pDlg(std::make_unique<CRWallCmdDlg>()) {
  m_nID = nID;
  m_pToggle = &s_bEditNewWalls;
  CVogDoc* p = pDoc();
  // Without a document or a wall type the command ends before it asks for anything.
  if (!p || !p->bEnsureWallType()) {
    vEnd();
    return;
  }
  vShowTitle(nID);
  vRunStep(EStep::kRestart);
}

CRCmdWall::~CRCmdWall() {
  // Only walls of an unfinished chain are left here. vFinishChain empties the array without
  // deleting once the project has taken the walls over.
  for (CObject* o : m_Chain) delete o;
  m_Chain.RemoveAll();
}

CVogDoc* CRCmdWall::pDoc() const { return pGetCommandDoc(); }

bool CRCmdWall::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep != static_cast<short>(EStep::kStart);
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_TOGGLE || nID == ID_CMD_RETURN;
}

CGPoint CRCmdWall::pntSegmentStart() const {
  return m_Chain.GetSize() > 0 ? m_Chain.pGetAt(m_Chain.GetSize() - 1)->PntEnd : m_pntChainStart;
}

// A step that asks for input names the following step with vGoTo and returns; that step then reads
// the answer from LastEvent. Steps that need no answer are entered with vRunStep.
void CRCmdWall::vDo() {
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kRestart:
      m_nLinkStart = m_nLinkEnd = 0;
      m_pLinkStart = nullptr;
      if (pView) {
        m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
        pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_WALL_PROMPT_START, kKindLength), true);
      }
      vGoTo(EStep::kStart);
      return;
    case EStep::kStart:
      GetCommandHost().m_nNoMenuKind = 2;
      m_pntChainStart = LastEvent().pnt;
      vPutActiveInsertPnt(m_pntChainStart);
      m_pLinkStart = pFindWallAt(m_pntChainStart);
      // The code tells where the wall is met: 0 not at all, 1 at its start, 2 at its end, 3 along
      // it. The call also moves the point onto the wall.
      if (m_pLinkStart) m_nLinkStart = m_pLinkStart->nSnapOnWall(m_pntChainStart, kNoDirection);
      [[fallthrough]];
    case EStep::kAskNext:
      vAskInput<CRInpWallPnt>(IDS_WALL_PROMPT_NEXT, kKindLength, m_pLinkStart, pntSegmentStart(), m_pDlg.get());
      // Undo stays blocked while the chain is outside the project. Finishing, escaping or stepping
      // back past the first point allows it again.
      vSetUndoAllowed(false);
      vStartBand(pntSegmentStart());
      vGoTo(EStep::kNext);
      return;
    case EStep::kNext: {
      CGPointArray points;
      auto* pInput = pView ? dynamic_cast<CRInpWallPnt*>(pPlanLink()->pGetInput(pView)) : nullptr;
      if (pInput)
        pInput->vGetPoints(LastEvent().pnt, points);
      else
        points.Add(LastEvent().pnt);
      vStopBand();
      // The start and the last wall are fetched before vAddWalls extends the chain, because both
      // are read from its last element.
      const CGPoint s = pntSegmentStart();
      CRWall* w = m_Chain.GetSize() > 0 ? m_Chain.pGetAt(m_Chain.GetSize() - 1) : nullptr;
      CGPoint p = points[points.GetSize() - 1];
      vPutActiveInsertPnt(p);
      m_pLinkEnd = pFindWallAt(p);
      m_nLinkEnd = m_pLinkEnd ? m_pLinkEnd->nSnapOnWall(p, kNoDirection) : 0;
      // The snapped end goes back into the list so that the last wall ends exactly on the wall it
      // meets.
      points[points.GetSize() - 1] = p;
      // Entering the segment's start again adds no wall of zero length. With an empty chain the
      // command starts over; otherwise the lookup above can meet the chain's own last wall, and
      // its nonzero code finishes the chain.
      if (!p.bSame2D(s)) {
        vAddWalls(s, w, points);
      } else if (m_Chain.GetSize() == 0) {
        vRunStep(EStep::kRestart);
        return;
      }
      if (m_nLinkEnd != 0) {
        vFinishChain();
        GetCommandHost().m_nNoMenuKind = 0;
        return;
      }
      vRunStep(EStep::kAskNext);
      return;
    }
  }
}

// Makes one wall per point, each starting where the one before ended, and joins its start to that
// wall. pPrev is null for the first wall of a chain.
void CRCmdWall::vAddWalls(const CGPoint& s, CRWall* pPrev, const CGPointArray& points) {
  CVogDoc* p = pDoc();
  CGPoint from = s;
  for (int i = 0; i < points.GetSize(); ++i) {
    auto* w = new CRWall;
    w->vSetDefaults(p);
    if (p && p->m_pWallType) w->vSetWallType(static_cast<CRWallType*>(p->m_pWallType));
    w->vSetEnd(0, from);
    w->vSetEnd(1, points[i]);
    m_Chain.Add(w);
    // Exactly one axis per wall, in chain order: vStepBack and vDiscardChain take them off again
    // from the back, one per wall.
    if (CRPntBuffer* b = pActivePntBuffer()) b->vAddSeg(kKindChainAxis, w, w->PntStart, w->PntEnd);
    vDrawXorLine(w->PntStart, w->PntEnd);
    if (pPrev) w->vJoinEnds(0, pPrev);
    pPrev = w;
    from = points[i];
  }
}

// Being XOR, the same call draws the chain when it is absent and erases it when it is shown.
void CRCmdWall::vDrawChain() const {
  for (CObject* o : m_Chain) {
    const auto* w = static_cast<const CRWall*>(o);
    vDrawXorLine(w->PntStart, w->PntEnd);
  }
}

// The lines are erased first, as that needs the walls' end points.
void CRCmdWall::vDiscardChain() {
  vDrawChain();
  CRPntBuffer* b = pActivePntBuffer();
  for (int i = m_Chain.GetSize() - 1; i >= 0; --i) {
    if (b) b->bRemoveLast();
    delete m_Chain.GetAt(i);
  }
  m_Chain.RemoveAll();
}

void CRCmdWall::vFinishChain() {
  CVogDoc* p = pDoc();
  if (!p || m_Chain.GetSize() == 0) return;
  // Taken before the linking below, which already changes walls of the project.
  vAddUndo();
  CRWall* pFirst = m_Chain.pGetAt(0);
  CRWall* pLast = m_Chain.pGetAt(m_Chain.GetSize() - 1);
  const CGPoint a = pFirst->PntStart;
  const CGPoint b = pLast->PntEnd;
  // If the chain closes on its own first wall, the links found while drawing are kept; the search
  // below covers only the project's walls and would lose that joint.
  if (m_pLinkEnd != pFirst) {
    // The joints again, against the project's walls only, with the chain's direction.
    const double d = dGetDirection(a, b);
    m_nLinkStart = m_nLinkEnd = 0;
    m_pLinkStart = m_pLinkEnd = nullptr;
    CRWallAr* pWalls = p->pGetWallAr();
    for (int i = 0; pWalls && i < pWalls->GetSize(); ++i) {
      CRWall* x = pWalls->pGetAt(i);
      CGPoint q = a;
      short k = x->nSnapOnWall(q, d);
      short* pKind = &m_nLinkStart;
      CRWall** ppWall = &m_pLinkStart;
      // The chain's end is tried only if the wall does not meet its start, so one wall never
      // serves as both links here.
      if (k == 0) {
        q = b;
        k = x->nSnapOnWall(q, d);
        pKind = &m_nLinkEnd;
        ppWall = &m_pLinkEnd;
      }
      if (k == 0) continue;
      // Two butting candidates: the more perpendicular one wins, the later on ties.
      if (*pKind == 3 && k == 3 && *ppWall && dAcute(dWallDirection(*x), d) < dAcute(dWallDirection(**ppWall), d))
        continue;
      *pKind = k;
      *ppWall = x;
    }
  }
  // A chain that continues from a wall's start or end takes over its reference side and direction,
  // so that the faces line up. Butting against a wall along its length does not count, and the
  // start link goes before the end link.
  const CRWall* pSides = (m_nLinkStart == 1 || m_nLinkStart == 2) ? m_pLinkStart
                         : (m_nLinkEnd == 1 || m_nLinkEnd == 2)   ? m_pLinkEnd
                                                                  : nullptr;
  if (pSides)
    for (CObject* o : m_Chain) {
      static_cast<CRWall*>(o)->vSetRef(pSides->nGetRef());
      static_cast<CRWall*>(o)->vSetDir(pSides->nGetDir());
    }
  // With code 1 or 2 the existing wall's own end 0 or 1 is linked to the first wall. Otherwise the
  // first wall's start is linked to a place along the existing wall.
  if (m_pLinkStart) {
    if (m_nLinkStart == 1)
      m_pLinkStart->vLinkTo(0, pFirst, 1);
    else if (m_nLinkStart == 2)
      m_pLinkStart->vLinkTo(1, pFirst, 1);
    else
      pFirst->vLinkTo(0, m_pLinkStart, m_nLinkStart);
  }
  if (m_pLinkEnd) {
    const short e = m_nLinkEnd;
    if (m_nLinkStart == 1 && e != 0)
      pLast->vLinkTo(0, m_pLinkEnd, e);
    else if (m_nLinkStart == 0 && e == 1)
      m_pLinkEnd->vLinkTo(0, pLast, 2);
    else if (m_nLinkStart == 0 && e == 2)
      m_pLinkEnd->vLinkTo(1, pLast, 2);
    else
      pLast->vLinkTo(1, m_pLinkEnd, e);
  }
  if (s_bEditNewWalls && pFirst->nProperties(&m_Chain) == 0) {
    // Cancelled: the chain goes and the project is as it was.
    p->vDropUndo();
    // Walls of the project may be linked to the chain by now, so vRemove runs for the whole chain
    // before vDiscardChain deletes any of it.
    for (CObject* o : m_Chain) static_cast<CRWall*>(o)->vRemove(p);
    vDiscardChain();
    m_nLinkStart = m_nLinkEnd = 0;
    m_pLinkStart = m_pLinkEnd = nullptr;
    vSetUndoAllowed(true);
    vRunStep(EStep::kRestart);
    return;
  }
  CRWallAr* pWalls = p->pGetWallAr();
  const int nLayer = nGetDocFrameLayer(*p);
  for (CObject* o : m_Chain) {
    auto* w = static_cast<CRWall*>(o);
    // Collected before the wall is added, so it does not find itself in the array, while the
    // chain's earlier walls are already there.
    w->vCollectAbutting(*pWalls);
    pWalls->Add(w);
    w->vSetLayer(nLayer);
  }
  // A type chosen in the property sheet thus becomes the one vAddWalls gives to the next chain.
  p->m_pWallType = pLast->pGetWallType();
  // Runs after all the chain's walls are in the project, and only for fire walls and walls that
  // cut trusses. Without the service the trusses are left as they are.
  if (auto* pTrusses = TRService<CRWallTrussServices>::Get())
    for (CObject* o : m_Chain) {
      auto* w = static_cast<CRWall*>(o);
      if (w->bIsFireWall() || w->bIsCutTruss()) pTrusses->vSplitTrussesOver(*p, *w);
    }
  // The project owns the walls now. The array must be emptied without deleting, or the destructor
  // or a later discard would free them.
  m_Chain.RemoveAll();
  p->vRecalc(kRecalcWalls);
  p->vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
  p->vSetChanged();
  vSetUndoAllowed(true);
  m_nLinkStart = m_nLinkEnd = 0;
  m_pLinkStart = m_pLinkEnd = nullptr;
  vRunStep(EStep::kRestart);
}

void CRCmdWall::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (m_nStep != static_cast<short>(EStep::kStart) && pActivePlanView()) {
    const CRPaintDCScope paint(pDC);
    vDrawChain();
    // The repaint cleared the point buffer: the chain's axes go in again.
    if (CRPntBuffer* b = pActivePntBuffer())
      for (CObject* o : m_Chain) {
        auto* w = static_cast<CRWall*>(o);
        b->vAddSeg(kKindChainAxis, w, w->PntStart, w->PntEnd);
      }
  }
  CRCommand::vDraw(pDC, pCtx);
}

// While a chain is being drawn, Escape throws it away and asks for a new start point. At the start
// point it ends the command.
void CRCmdWall::vOnEscape() {
  if (eGetStep<EStep>() == EStep::kStart) {
    vEnd();
    return;
  }
  vStopBand();
  vDiscardChain();
  vPutActiveInsertPnt(m_pntSavedInsert);
  vSetUndoAllowed(true);
  GetCommandHost().m_nNoMenuKind = 0;
  vRunStep(EStep::kRestart);
}

// Takes back one wall at a time, so an arc made of four walls needs four steps. With no wall left,
// it goes back to asking for the start point.
void CRCmdWall::vStepBack() {
  if (eGetStep<EStep>() == EStep::kStart) return;
  vStopBand();
  if (m_Chain.GetSize() == 0) {
    vPutActiveInsertPnt(m_pntSavedInsert);
    vSetUndoAllowed(true);
    vGoToQueued(EStep::kRestart);
    return;
  }
  CRWall* w = m_Chain.pGetAt(m_Chain.GetSize() - 1);
  if (CRPntBuffer* b = pActivePntBuffer()) b->bRemoveLast();
  vDrawXorLine(w->PntStart, w->PntEnd);
  m_Chain.RemoveAt(m_Chain.GetSize() - 1);
  // The previous wall was joined to the one about to be deleted, so its link at end 1 is cleared
  // first to avoid a dangling pointer.
  if (m_Chain.GetSize() > 0) m_Chain.pGetAt(m_Chain.GetSize() - 1)->vClearLink(1);
  delete w;
  vPutActiveInsertPnt(pntSegmentStart());
  // The next point is asked from the new segment start.
  vRunStep(EStep::kAskNext);
}

void CRCmdWall::vTerminate() {
  // Without a document or plan view there is nothing to restore or erase, and the destructor frees
  // the chain's walls.
  if (pDoc() && pActivePlanView()) {
    vSetUndoAllowed(true);
    pPlanLink()->InsertPnt(pActivePlanView()) = m_pntSavedInsert;
    GetCommandHost().m_nNoMenuKind = 0;
    if (eGetStep<EStep>() == EStep::kStart) GetCommandHost().vSetPrompt(CString());
    vDiscardChain();
  }
  vStopBand();
  m_nStep = 0;
}

void vAddWallCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdWall>(table, ID_CMD_WALL); }
