// Small questions about the walls of a project: whether a wall type is in
// use, and the wall height at a plan point.
#pragma once

#include "geometry/point.h"

class CRWallType;
class CVogDoc;

// False for a null type; true when some wall of the document has this type.
bool bIsWallTypeUsed(CVogDoc& doc, const CRWallType* pType);
// The top height of the wall the plan view finds at the point, at the wall's
// nearer end (the end point on a tie); the project's wall height (common real
// 2) where there is no wall or no plan view.
double dGetWallHeightAt(CVogDoc& doc, const CGPoint& pnt);
