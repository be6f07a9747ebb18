// Ghosts: objects drawn in XOR in their rubber-band appearance (drawing mode
// 3: whatever their layer, nothing recorded for snapping), optionally shifted
// by a displacement, so that a command shows where its objects would go
// without touching them. Drawing the same ghost twice erases it.
#pragma once

#include "geometry/point.h"

class CDC;
class CObArray;
class CRDrawContext;
class CRSelAr;

// Draws the objects shifted by d on the active plan view: into the paint's
// device context when pPaintCtx is given (a command's vDraw), else into an
// erase context of the view. Nothing without an active plan view.
void vDrawGhost(const CObArray& objects, const CGPoint& d, CDC* pPaintDC = nullptr, CRDrawContext* pPaintCtx = nullptr);
// The objects of a selection (for a point selection: the objects of its picked points, each once).
void vCollectObjects(const CRSelAr& sel, CObArray& out);
