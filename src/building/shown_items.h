// What the building commands switch on in the active view before they work,
// so that what they place or pick can be seen.
#pragma once

class CRDocFrameLink;
class CVogDoc;

// The display item is switched on in the active view when it is off; true
// when it was switched.
bool bShowActiveItem(CRDocFrameLink& frames, int nItem);
// The roof's faces are shown: the ceilings when they are off and the project
// shows its surfaces as ceilings (surface mode 1), else the surfaces when
// they are off. True when an item was switched.
bool bShowRoofFaces(CRDocFrameLink& frames, const CVogDoc* pDoc);
