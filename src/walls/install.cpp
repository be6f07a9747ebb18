/*
 * Fills the hooks that make wall-macro records and find a wall reference's corner point.
 */
#include "walls/install.h"

#include "document/record_slot.h"
#include "model/meas_obj.h"
#include "walls/wall.h"
#include "walls/wall_macro.h"

void vInstallWalls() {
  CRRecordFactory::vRegister("CRWallMacroDlg", []() -> CObject* { return new CRWallMacroValues; });
  CRIDWall::s_pfnGetPnt = [](const CRIDWall& ref, CGPoint& pnt) {
    // The cast is unchecked, so the reference must point to a CRWall.
    pnt = static_cast<CRWall*>(ref.pGetObj())->vGetCornerPnt(ref.m_nSide, ref.m_nCorner, ref.m_nLayer);
  };
}
