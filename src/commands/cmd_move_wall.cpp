/*
 * Moves the selected walls and limit lines, then deals with the trusses that cross the walls in
 * their new place. The constructor must run before anything moves, since it stores each wall's
 * outline; vMoveSelection shifts the items and hands over to vFixTrusses, which compares the new
 * wall positions with those old outlines. The result decides whether the crossing trusses are
 * re-marked at once or the user is involved.
 */
#include "commands/cmd_move_wall.h"

#include <algorithm>

#include "commands/command_host.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polygon.h"
#include "marks/mark_lookup.h"
#include "marks/split_marks.h"
#include "model/class_codes.h"
#include "model/draw_utils.h"
#include "platform/messages.h"
#include "truss/truss.h"
#include "walls/wall.h"

IMPLEMENT_DYNAMIC(CRCmdMoveWallAng, CRCmdMoveAng)

namespace {

// Link kind of two walls joined end to end.
constexpr short kCornerLink = 2;

// Checks the pointer as well as the link type, so callers may dereference pGetLink for that end
// after a true result.
bool bJoinedAt(const CRWall& w, int nEnd) { return w.nGetLinkType(nEnd) == kCornerLink && w.pGetLink(nEnd); }

}  // namespace

CRCmdMoveWallAng::CRCmdMoveWallAng(UINT nID, UINT nPrevID, CRSelAr* pSel) : CRCmdMoveAng(nID, nPrevID, pSel) {
  if (!m_pSel) return;
  CObArray walls;
  m_pSel->vGetByCode(kClassWall, &walls);
  for (CObject* o : walls) {
    auto* w = dynamic_cast<CRWall*>(o);
    if (!w) continue;
    m_aWalls.push_back(w);
    // Both lists grow together: m_aOutlines[k] belongs to m_aWalls[k]. Limit lines get no entry.
    m_aOutlines.emplace_back();
    vGetWallOutline(*w, m_aOutlines.back());
  }
}

// The first walk goes backwards and finds either a closed loop or the first wall of an open chain.
// For walls P0-P1, P1-P2 and P2-P0, starting at the first, it collects P0, P2, P1 and returns P1,
// P2, P0.
void CRCmdMoveWallAng::vGetWallOutline(const CRWall& wall, CGPointArray& out) {
  out.RemoveAll();
  // Backwards over the walls joined at their starts.
  const CRWall* w = &wall;
  std::vector<const CRWall*> seen;
  while (true) {
    out.Add(w->PntStart);
    seen.push_back(w);
    if (!bJoinedAt(*w, 0)) break;
    const CRWall* prev = w->pGetLink(0);
    if (prev == &wall) {
      // Round the loop: the points ran backwards.
      std::reverse(out.begin(), out.end());
      return;
    }
    // A chain that turns back on itself without reaching the wall again ends here.
    if (std::find(seen.begin(), seen.end(), prev) != seen.end()) break;
    w = prev;
  }
  // The chain is open, so the backward points are thrown away and the outline is built forwards
  // from the wall the walk stopped at. Two joined walls give three points.
  out.RemoveAll();
  seen.clear();
  out.Add(w->PntStart);
  while (true) {
    out.Add(w->PntEnd);
    seen.push_back(w);
    if (!bJoinedAt(*w, 1)) break;
    const CRWall* next = w->pGetLink(1);
    if (std::find(seen.begin(), seen.end(), next) != seen.end()) break;
    w = next;
  }
}

void CRCmdMoveWallAng::vGetCrossingTrusses(CVogDoc& doc, const CRWall& wall, CObArray& out) {
  out.RemoveAll();
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  for (int i = 0; pTrusses && i < pTrusses->GetSize(); ++i) {
    auto* t = dynamic_cast<CRTruss*>(pTrusses->GetAt(i));
    CGPoint x;
    if (t && bSegIntersect(t->m_pntEnd[0], t->m_pntEnd[1], wall.PntStart, wall.PntEnd, x)) out.Add(t);
  }
}

void CRCmdMoveWallAng::vRemarkTrusses(CVogDoc& doc, const CObArray& crossing) {
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  CStringArray marks;
  vGetMarks(crossing, marks);
  for (int m = 0; m < marks.GetSize(); ++m) {
    CObArray mine;
    vGetTrussesByMark(crossing, marks[m], mine);
    CObArray all;
    vGetTrussesByMark(*pTrusses, marks[m], all);
    // If every truss with this mark is in the list, the mark can stay. With five trusses of one
    // mark and two of them crossing, those two share one new mark; with all five crossing nothing
    // changes.
    if (mine.GetSize() == 0 || mine.GetSize() >= all.GetSize()) continue;
    auto* pFirst = static_cast<CRTruss*>(mine[0]);
    const CString sNew = sMakeMarkInDoc(doc, pFirst->nGetTypeIndex(&doc));
    for (CObject* o : mine) static_cast<CRTruss*>(o)->iSetMark(sNew);
  }
}

// Uses three separate passes: every item has begun its move before the first is offset, and every
// item is offset before the first one ends its move. Trusses come last because they are tested
// against the final wall positions.
void CRCmdMoveWallAng::vMoveSelection(double dDist) {
  if (!m_pSel) return;
  for (int i = 0; i < m_pSel->GetSize(); ++i)
    if (CRObject* p = m_pSel->pGetItem(i)) p->vBeginMove();
  for (int i = 0; i < m_pSel->GetSize(); ++i)
    if (CRObject* p = m_pSel->pGetItem(i)) p->vOffset(m_dAngle, dDist);
  for (int i = 0; i < m_pSel->GetSize(); ++i)
    if (CRObject* p = m_pSel->pGetItem(i)) p->vEndMove();
  if (CVogDoc* pDoc = pGetCommandDoc()) vFixTrusses(*pDoc);
}

void CRCmdMoveWallAng::vFixTrusses(CVogDoc& doc) {
  // The limit lines moved with the walls.
  std::vector<CRObject*> lines;
  for (int i = 0; i < m_pSel->GetSize(); ++i)
    if (CRObject* p = m_pSel->pGetItem(i); p && nGetClassCode(p) == kClassPlaneLimitLine) lines.push_back(p);
  const auto select = [&](const CObArray& trusses) {
    if (!doc.m_pSelection) return;
    doc.m_pSelection->vRemoveAll();
    for (CObject* o : trusses) doc.m_pSelection->Add(o);
    vRefreshDocViews(&doc);
  };
  const auto anyPlain = [](const CObArray& trusses) {
    return std::any_of(trusses.begin(), trusses.end(),
                       [](CObject* o) { return static_cast<CRTruss*>(o)->m_nMainType == kMainTypeCommon; });
  };
  // Ending the truss ends at the moved walls waits for the truss's end flags;
  // the answer re-marks the trusses meanwhile.
  const auto ask = [] { return nMessageBox(IDS_MOVE_WALL_ADJUST_TRUSSES, MB_YESNO | MB_ICONQUESTION) == IDYES; };
  for (size_t k = 0; k < m_aWalls.size(); ++k) {
    const CRWall& wall = *m_aWalls[k];
    CObArray crossing;
    vGetCrossingTrusses(doc, wall, crossing);
    if (crossing.GetSize() == 0) continue;
    CGPoint mid((wall.PntStart.x + wall.PntEnd.x) / 2, (wall.PntStart.y + wall.PntEnd.y) / 2, 0);
    // The moved wall's middle is tested against the outline from before the move. A single
    // unjoined wall has only two outline points, encloses no area and so never counts as moved
    // outwards.
    if (m_aOutlines[k].GetSize() > 2 && nPntInPoly(mid, m_aOutlines[k], 0.05) == -1) {
      // The wall moved outwards.
      vRemarkTrusses(doc, crossing);
      continue;
    }
    // Looks for a moved limit line parallel to this wall; one is enough.
    const bool bWithLine = std::any_of(lines.begin(), lines.end(), [&](CRObject* p) {
      CGPoint a;
      CGPoint b;
      p->vGetPnt(0, a);
      p->vGetPnt(1, b);
      return bParallelSegs(a, b, wall.PntStart, wall.PntEnd, 0.005);
    });
    if (bWithLine) {
      vRemarkTrusses(doc, crossing);
      select(crossing);
      if (anyPlain(crossing)) ask();
    } else {
      // The trusses are selected first, so they are already highlighted when the question appears.
      // Without a common truss among them no question is asked and the marks stay.
      select(crossing);
      if (anyPlain(crossing) && ask()) vRemarkTrusses(doc, crossing);
    }
  }
  // These outlines describe the positions before this move and are stale from here on.
  m_aOutlines.clear();
  // Runs once after all walls, even when no truss crosses any of them.
  doc.vRecalc(kRecalcLoads);
}
