// A wall's macro text, the agreement test of the property sheet and the
// commands a wall allows.
#include <cmath>

#include "model/command_ids.h"
#include "model/document_link.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

// Writes the settings first and the two end lines last. Lengths are rounded to two decimals, so
// 1234.567 is written as 1234.57.
CString CRWall::sGetMacroText() const {
  // Every setting the reader gives a wall is written, so that the wall reads
  // back as it is whatever the project's defaults: the direction as 1 (right)
  // or 2 (left), the offset and the cavity for this wall, and the flags after
  // the end's heights.
  CString s;
  // A wall without a type still gets this line, with an empty name between the quotes.
  s += CString::Formatted("SetWallType \"%s\"\n", m_pWallType ? m_pWallType->sGetName().c_str() : "");
  s += CString::Formatted("SetWallRef %d\n", nRef);
  // Any direction value other than 1 is written as 2.
  s += CString::Formatted("SetWallDir %d\n", nDir == 1 ? 1 : 2);
  s += CString::Formatted("SetWallRefOffset %.2f\n", m_dRefOffset);
  s += CString::Formatted("SetWallCavityZdif %.2f\n", m_dCavityZdif);
  s +=
      CString::Formatted("StartWall %.2f,%.2f,%.2f,%.2f\n", PntStart.x, PntStart.y, dGetHeight(0, 0), dGetHeight(0, 1));
  // Flags are normalised to 1 or 0, while m_nHeightFromRoof goes out as the number it holds. The
  // values are positional, so their order must match what the reader expects.
  s += CString::Formatted("EndWall %.2f,%.2f,%.2f,%.2f,%d,%d,%.2f,%d,%d\n", PntEnd.x, PntEnd.y, dGetHeight(1, 0),
                          dGetHeight(1, 1), m_bSupport ? 1 : 0, m_nHeightFromRoof, m_dRoofTolerance, bOpen ? 1 : 0,
                          m_bCutTruss ? 1 : 0);
  return s;
}

// Tells whether all the given walls agree in one property, chosen by number. It can be called on
// any wall that is in a document; the wall itself is not compared unless it is in the list.
bool CRWall::bIdentical(int nProp, const CObArray& walls) const {
  if (!pGetDoc()) return false;
  // An empty list or a single wall has nothing to disagree with.
  if (walls.GetSize() <= 1) return true;
  // Brings flags, counts and measures to one numeric form so that a single tolerance test serves
  // them all. The wall type has no number and is compared separately as property 1.
  const auto value = [nProp](const CRWall& w) -> double {
    switch (nProp) {
      case 2:
        return w.nRef;
      case 3:
        return w.nDir;
      case 4:
        return w.bOpen ? 1 : 0;
      case 5:
        return w.bIsLinked(0);
      case 6:
        return w.bIsLinked(1);
      case 7:
        return w.m_nEndOption[0];
      case 8:
        return w.m_nEndOption[1];
      case 9:
        return w.m_dEndAngle[0];
      case 10:
        return w.m_dEndAngle[1];
      case 11:
        return w.m_dLayerSetback[0];
      case 12:
        return w.m_dLayerSetback[1];
      case 13:
        return w.m_bAbsEndAngle[0] ? 1 : 0;
      case 14:
        return w.m_bAbsEndAngle[1] ? 1 : 0;
      case 15:
        return w.PntStart.x;
      case 16:
        return w.PntStart.y;
      case 17:
        return w.dGetEndHeight(0, 1);
      case 18:
        return w.dGetEndHeight(0, 0);
      case 19:
        return w.PntEnd.x;
      case 20:
        return w.PntEnd.y;
      case 21:
        return w.dGetEndHeight(1, 1);
      case 22:
        return w.dGetEndHeight(1, 0);
      case 23:
        return w.m_dRefOffset;
      case 25:
        return w.m_bCutTruss ? 1 : 0;
      case 26:
        return w.bHeightFromRoof() ? 1 : 0;
      case 27:
        return w.m_dRoofTolerance;
      case 28:
        return w.m_bSupport ? 1 : 0;
      case 29:
        return w.m_bStrapSet[0] ? 1 : 0;
      case 30:
        return w.m_nStraps[0];
      case 31:
        return w.m_bStrapSet[1] ? 1 : 0;
      case 32:
        return w.m_nStraps[1];
      case 33:
        return w.m_bStrapSet[2] ? 1 : 0;
      case 34:
        return w.m_nStraps[2];
      // A number without a case, such as 24, gives 0 for each wall and therefore reports
      // agreement.
      default:
        return 0.0;
    }
  };
  const auto* first = static_cast<const CRWall*>(walls.GetAt(0));
  for (int i = 1; i < walls.GetSize(); ++i) {
    // Comparing with the first wall rather than the previous one keeps small differences from
    // adding up: 0, 0.008 and 0.016 fail at the third. The cast is unchecked, so the list must
    // hold walls only.
    const auto* w = static_cast<const CRWall*>(walls.GetAt(i));
    if (nProp == 1) {
      if (w->m_pWallType != first->m_pWallType) return false;
    } else if (std::fabs(value(*w) - value(*first)) > 0.01) {
      return false;
    }
  }
  return true;
}

// Extending is the one command answered here; it is allowed as soon as either end finds a target
// among the document's walls.
bool CRWall::bAllowCommand(UINT nCmd) const {
  if (nCmd != ID_EXTEND_WALLS) return false;
  const CRWallAr* pWalls = pGetDocWalls(pGetDoc());
  return pWalls && (pFindExtendTarget(0, *pWalls) || pFindExtendTarget(1, *pWalls));
}
