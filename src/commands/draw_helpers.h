// What the drawing commands share about the active plan view: switching a
// display item on before they draw objects of its kind, the layer new
// objects go on, the steps that ask for an object's points, and showing the
// objects once they are in the project.
#pragma once

#include "geometry/point.h"
#include "platform/string_ids.h"
#include "platform/types.h"

// The drawing commands' prompts.
enum : UINT {
  IDS_DRAW_PROMPT_FIRST = IDS_PROMPT_START_POINT,  // the first point
  IDS_DRAW_PROMPT_NEXT = IDS_PROMPT_NEXT_POINT,    // the next point
};

class CVogDoc;

// New objects are in the project: its views are drawn anew, its extents
// widened to them and the project marked changed.
void vShowAddedObjects(CVogDoc* pDoc);
// The display item is switched on (and the view drawn anew) when it is off.
void vShowItemOn(int nItem);
// The current layer of the active plan view's window (0 without a view).
int nActiveLayer();
// The first point of a new object is asked for (typed lengths relative to the
// insertion point); pntInsert takes the view's insertion point, the place a
// cancelled object puts it back to. Without an active view nothing changes.
void vAskFirstPoint(CGPoint& pntInsert);
// The next point is asked for; with pFrom the view's insertion point moves
// there first, so typed lengths count from it. Without an active view nothing changes.
void vAskNextPoint(const CGPoint* pFrom = nullptr);
