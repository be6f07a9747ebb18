// What the drawing commands share about the active plan view: switching a
// display item on before they draw objects of its kind, and the layer new
// objects go on.
#pragma once

// The display item is switched on (and the view drawn anew) when it is off.
void vShowItemOn(int nItem);
// The current layer of the active plan view's window (0 without a view).
int nActiveLayer();
