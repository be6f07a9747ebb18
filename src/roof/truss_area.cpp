#include "roof/truss_area.h"

#include <cmath>
#include <stdexcept>

#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "platform/object.h"
#include "walls/wall.h"

namespace {

// The clearance setting and what is added to it.
constexpr int kSettingClearance = 9;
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

CRTrussArea::CRTrussArea(int nAreaType, CRRoofSurface* pSurface, const CGPointArray& outline)
    : m_pSurface(pSurface), m_nAreaType(nAreaType) {
  for (int i = 0; i < outline.GetSize(); ++i) m_outline.Add(CGPoint(outline[i].x, outline[i].y, outline[i].z));
}

CRTrussArea::~CRTrussArea() { vClear(); }

void CRTrussArea::vClear() {
  for (int i = 0; i < m_candidates.GetSize(); ++i) delete m_candidates[i];
  m_candidates.RemoveAll();
  m_pChosen = nullptr;
}

void CRTrussArea::vAppendChosen(CObArray& out) const {
  if (m_pChosen) out.Add(m_pChosen);
}

int CRTrussArea::nChoose(int) {
  vClear();
  // The application's truss-macro lookup offers no entries for any area.
  return m_candidates.GetSize() == 0 ? kDropArea : 0;
}

CObject* CRTrussArea::pGetCandidate(int nIndex) const {
  if (nIndex < 0 || nIndex >= m_candidates.GetSize()) throw std::invalid_argument("truss area candidate index");
  return m_candidates[nIndex];
}

bool bParallelAngles(double a, double b) {
  const double d = std::fabs(dAngle180(a) - dAngle180(b));
  return d < kParallelTolerance || std::fabs(d - 180) < kParallelTolerance;
}

CGLine lnGetWallLine(const CRWall& wall) { return CGLine(wall.pntGetEnd(0), wall.pntGetEnd(1)); }

void vProjectLineOnto(CGLine& line, CGLine& other) {
  CGPoint p;
  CGPoint q;
  if (bFoot(line, other.m_pntStart, p) && bFoot(line, other.m_pntEnd, q)) {
    line = CGLine(p, q);
    return;
  }
  if (bFoot(other, line.m_pntStart, p) && bFoot(other, line.m_pntEnd, q)) other = CGLine(p, q);
}

bool bBeyondClearance(CVogDoc& doc, const CGLine& line, const CGLine& other) {
  return line.dDistToLine(other.m_pntStart) >= doc.dGetCommonDouble(kSettingClearance) + kClearanceExtra;
}
