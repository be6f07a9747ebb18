/*
 * Switches on display items of the active view, toggling one only when it reads 0.
 */
#include "building/shown_items.h"

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/common_settings.h"
#include "model/display_items.h"

bool bShowActiveItem(CRDocFrameLink& frames, int nItem) {
  // The order matters: the toggle would switch a shown item off, so it must not run unless the
  // first test holds.
  return frames.nGetActiveViewItem(nItem) == 0 && frames.bToggleActiveViewItem(nItem);
}

bool bShowRoofFaces(CRDocFrameLink& frames, const CVogDoc* pDoc) {
  if (frames.nGetActiveViewItem(SHOW_ROOF_CEILINGS) == 0 && pDoc && pDoc->nGetCommonShort(kCommonShortSurfaceMode) == 1)
    return frames.bToggleActiveViewItem(SHOW_ROOF_CEILINGS);
  return bShowActiveItem(frames, SHOW_ROOF_SURFACES);
}
