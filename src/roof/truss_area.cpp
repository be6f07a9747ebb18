/*
 * Offers the truss macros that suit one roof area, lets the user pick one in a dialog, and
 * supplies the line helpers for placing trusses beside walls. Choosing starts from an empty list,
 * filters what the macro manager creates, and remembers the pick for the document. The area owns
 * its candidates and the chosen macro is one of them, so a pointer handed out lasts only until the
 * list is cleared.
 */
#include "roof/truss_area.h"

#include <cmath>
#include <stdexcept>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/common_settings.h"
#include "platform/object.h"
#include "roof/roof_services.h"
#include "walls/macro_manager.h"
#include "walls/wall.h"

namespace {

// The clearance setting and what is added to it.
constexpr double kClearanceExtra = 110;
constexpr double kParallelTolerance = 0.1;

// The foot of p on the infinite line a-b, with p's height; false when the
// line has no direction.
bool bFoot(const CGLine& line, const CGPoint& p, CGPoint& out) {
  const double dx = line.m_pntEnd.x - line.m_pntStart.x;
  const double dy = line.m_pntEnd.y - line.m_pntStart.y;
  const double d2 = dx * dx + dy * dy;
  if (d2 <= 0) return false;
  const double t = ((p.x - line.m_pntStart.x) * dx + (p.y - line.m_pntStart.y) * dy) / d2;
  out = CGPoint(line.m_pntStart.x + t * dx, line.m_pntStart.y + t * dy, p.z);
  return true;
}

}  // namespace

// The outline is copied, the surface is only pointed to. A null surface is allowed: nChoose then
// filters by area type alone.
CRTrussArea::CRTrussArea(int nAreaType, CRRoofSurface* pSurface, const CGPointArray& outline, CVogDoc* pDoc)
    : m_pSurface(pSurface), m_nAreaType(nAreaType), m_pDoc(pDoc) {
  for (int i = 0; i < outline.GetSize(); ++i) m_outline.Add(CGPoint(outline[i].x, outline[i].y, outline[i].z));
}

CRTrussArea::~CRTrussArea() { vClear(); }

// m_pChosen points into the deleted candidates, so it must be reset with them.
void CRTrussArea::vClear() {
  for (int i = 0; i < m_candidates.GetSize(); ++i) delete m_candidates[i];
  m_candidates.RemoveAll();
  m_pChosen = nullptr;
}

void CRTrussArea::vAppendChosen(CObArray& out) const {
  if (m_pChosen) out.Add(m_pChosen);
}

int CRTrussArea::nChoose(int nMode) {
  vClear();
  if (CRMacroManager* pManager = pGetMacroManager()) {
    CObArray offered;
    pManager->vCreateMacros(m_pDoc, offered, nullptr, 0);
    // Each macro offered is either adopted as a candidate or deleted here, so none is left without
    // an owner.
    for (CObject* o : offered) {
      auto* pMacro = static_cast<CRTrussMacroBas*>(o);
      if (pMacro->nGetAreaType() == m_nAreaType && (!m_pSurface || pMacro->bAcceptsSurface(*m_pSurface)))
        m_candidates.Add(pMacro);
      else
        delete pMacro;
    }
  }
  if (m_candidates.GetSize() == 0) return kDropArea;
  CRTrussAreaDialogServices* pDialog = TRService<CRTrussAreaDialogServices>::Get();
  if (!pDialog) {
    vClear();
    return kDropArea;
  }
  std::vector<const CRTrussMacroBas*> list;
  for (CObject* o : m_candidates) list.push_back(static_cast<const CRTrussMacroBas*>(o));
  int nSelect = nGetChosenIndex(m_pDoc, nullptr, list);
  // A remembered index outside the present list falls back to the first candidate.
  if (nSelect < 0 || nSelect >= m_candidates.GetSize()) nSelect = 0;
  int nChosen = -1;
  const int nResult = pDialog->nRunForArea(m_pDoc, *this, nSelect, nMode == kFinish, nChosen);
  if (nResult == kBack) {
    vClear();
  } else if (nResult == kNext || nResult == kFinish) {
    // A choice that names no candidate makes nothing: the area is skipped
    // rather than shown again without end.
    if (nChosen < 0 || nChosen >= m_candidates.GetSize()) {
      vClear();
      return kSkip;
    }
    m_pChosen = static_cast<CRTrussMacroBas*>(m_candidates[nChosen]);
    vRememberChoice(m_pDoc, *m_pChosen);
  }
  // Any result other than back, next or finish is passed on with the candidates kept and none
  // chosen.
  return nResult;
}

CRTrussMacroBas* CRTrussArea::pGetCandidate(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_candidates.GetSize()) throw std::invalid_argument("truss area candidate index");
  return static_cast<CRTrussMacroBas*>(m_candidates[nIndex]);
}

void CRTrussArea::vTellCandidates(bool bUndone) const {
  for (CObject* o : m_candidates) {
    auto* pMacro = static_cast<CRTrussMacroBas*>(o);
    if (bUndone)
      pMacro->vOnStepUndone();
    else
      pMacro->vOnRunCompleted();
  }
}

bool bParallelAngles(double a, double b) {
  // Lines running opposite ways count as parallel too: folded angles of 0.05 and 179.98 differ by
  // 179.93, within 0.1 of 180.
  const double d = std::fabs(dAngle180(a) - dAngle180(b));
  return d < kParallelTolerance || std::fabs(d - 180) < kParallelTolerance;
}

CGLine lnGetWallLine(const CRWall& wall) { return CGLine(wall.pntGetEnd(0), wall.pntGetEnd(1)); }

// Gives line the extent of other along its own direction: (0,0)-(10,0) against (3,5)-(8,5) becomes
// (3,0)-(8,0), with the heights of other. If line has no direction, other is changed instead; if
// neither has one, both stay.
void vProjectLineOnto(CGLine& line, CGLine& other) {
  CGPoint p;
  CGPoint q;
  if (bFoot(line, other.m_pntStart, p) && bFoot(line, other.m_pntEnd, q)) {
    line = CGLine(p, q);
    return;
  }
  if (bFoot(other, line.m_pntStart, p) && bFoot(other, line.m_pntEnd, q)) other = CGLine(p, q);
}

// Only the start of other is measured, so the answer speaks for the whole line only when the two
// are parallel. A setting of 500 asks for at least 610.
bool bBeyondClearance(CVogDoc& doc, const CGLine& line, const CGLine& other) {
  return line.dDistToLine(other.m_pntStart) >= doc.dGetCommonDouble(kCommonRealTrussSpacing) + kClearanceExtra;
}
