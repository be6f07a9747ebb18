/*
 * Turns the model's wall and opening references into plan points by passing them to the corner
 * lookups of the walls library.
 */
#include "walls/wall_provides.h"

#include "model/meas_obj.h"
#include "walls/opening.h"
#include "walls/wall.h"

void CRWallsForModel::vGetWallPoint(const CRIDWall& ref, CGPoint& pnt) {
  pnt = static_cast<CRWall*>(ref.pGetObj())->vGetCornerPnt(ref.m_nSide, ref.m_nCorner, ref.m_nLayer);
}

void CROpeningsForModel::vGetOpeningPoint(const CRIDOpening& ref, CGPoint& pnt) { vGetOpeningCorner(ref, pnt); }
