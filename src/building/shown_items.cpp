#include "building/shown_items.h"

#include "document/doc_frames.h"
#include "document/vogdoc.h"
#include "model/display_items.h"

namespace {

// The common setting of the surface colour mode (short 208): 1 shows the
// roof's surfaces as ceilings.
constexpr int kShownSurfaceMode = 208;

}  // namespace

bool bShowActiveItem(CRDocFrameLink& frames, int nItem) {
  return frames.nGetActiveViewItem(nItem) == 0 && frames.bToggleActiveViewItem(nItem);
}

bool bShowRoofFaces(CRDocFrameLink& frames, const CVogDoc* pDoc) {
  if (frames.nGetActiveViewItem(SHOW_ROOF_CEILINGS) == 0 && pDoc && pDoc->nGetCommonShort(kShownSurfaceMode) == 1)
    return frames.bToggleActiveViewItem(SHOW_ROOF_CEILINGS);
  return bShowActiveItem(frames, SHOW_ROOF_SURFACES);
}
