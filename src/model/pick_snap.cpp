/*
 * Keeps the pick and snap settings and stores them in an archive. The pick mode turns a percentage
 * of the view's height into a square box; vSet does not recompute it, so vUpdatePickBox has to run
 * before bGetPickBox is relied on. The snap mode keeps its switches as bits of one word, which
 * commands reach through nBitFor.
 */
#include "model/pick_snap.h"

#include <cmath>

#include "geometry/rect.h"
#include "model/command_ids.h"
#include "model/draw_link.h"
#include "platform/archive.h"

IMPLEMENT_SERIAL(CRPickMode, CObject, 1)
IMPLEMENT_SERIAL(CRSnapMode, CObject, 1)

void CRPickMode::vGet(short& nMode, short& nPercent, int& nNoBox) const {
  nMode = m_nMode;
  nPercent = m_nPercent;
  nNoBox = m_nNoBox;
}

void CRPickMode::vSet(short nMode, short nPercent, int nNoBox) {
  m_nMode = nMode;
  m_nPercent = nPercent;
  m_nNoBox = nNoBox;
}

void CRPickMode::vUpdatePickBox() {
  CGRect rect;
  if (!bGetActiveViewRect(rect)) return;
  const float h = std::fabs(static_cast<float>(rect.top) - static_cast<float>(rect.bottom));
  // At 5 percent a view 2050 high gives trunc(102.5) = 102 for both sides.
  m_nBoxWidth = m_nBoxHeight = static_cast<int>(std::trunc(h * m_nPercent / 100.0f));
}

bool CRPickMode::bGetPickBox(int& nWidth, int& nHeight) const {
  // Only the value 1 switches the box off; the outputs are then left untouched.
  if (m_nNoBox == 1) return false;
  nWidth = m_nBoxWidth;
  nHeight = m_nBoxHeight;
  return true;
}

void CRPickMode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nMode << m_nPercent << static_cast<BYTE>(m_nNoBox);
  } else {
    BYTE nFlag = 0;
    ar >> m_nMode >> m_nPercent >> nFlag;
    m_nNoBox = nFlag;
  }
}

void CRSnapMode::vToggle(WORD nBits) {
  // Partly set counts as not set: with 1 set, toggling 3 gives 3, and toggling 3 again gives 0.
  if ((m_nFlags & nBits) == nBits) {
    m_nFlags = static_cast<WORD>(m_nFlags & ~nBits);
  } else {
    m_nFlags = static_cast<WORD>(m_nFlags | nBits);
  }
}

WORD CRSnapMode::nBitFor(UINT nCommand) {
  switch (nCommand) {
    case ID_SNAP_INTERSECTIONS:
      return SNAP_INTERSECTION;
    case ID_SNAP_END_POINTS:
      return SNAP_END;
    case ID_SNAP_MIDPOINTS:
      return SNAP_MID;
    case ID_SNAP_ORTHOGONAL:
      return SNAP_ORTHO;
    default:
      return 0;
  }
}

void CRSnapMode::vOnCommand(UINT nCommand) {
  const WORD nBit = nBitFor(nCommand);
  if (nBit != 0) vToggle(nBit);
}

int CRSnapMode::nCommandState(UINT nCommand) const {
  const WORD nBit = nBitFor(nCommand);
  return nBit != 0 && (m_nFlags & nBit) != 0 ? 1 : 0;
}

void CRSnapMode::Serialize(CArchive& ar) {
  if (ar.IsStoring()) {
    ar << m_nFlags;
  } else {
    ar >> m_nFlags;
    if (m_nFlags & SNAP_PERPENDICULAR) vToggle(SNAP_PERPENDICULAR);
  }
}
