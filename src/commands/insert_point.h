// The insertion point of the plan view: the reference point of relative and
// polar typed coordinates and the default of point inputs, drawn as a small
// XOR cross (drawing it twice erases it) and shown in status-bar pane 2.
//
// CRInstr, the print-layout instructions, lives with the shared helpers.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "util/instr.h"

class CDC;
class CVogView;

// Moves the view's insertion point: the old cross erased, the point stored,
// pane 2 showing it (catalogue format 62882 with x and y), the new cross drawn.
void vSetInsertPnt(CVogView* pView, const CGPoint& pnt);
// The same on the active plan view; nothing without one.
void vSetActiveInsertPnt(const CGPoint& pnt);
// Stores the active plan view's insertion point as it is, without redrawing
// the cross or the pane (a point put back while nothing is drawn).
void vPutActiveInsertPnt(const CGPoint& pnt);
// Draws the insertion cross at the point in XOR when the view shows its markers.
void vDrawInsertPnt(const CGPoint& pnt, CDC* pDC, CVogView* pView);
