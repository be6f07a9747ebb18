#include "commands/surface_mode.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"

namespace {

// Common setting 208: the roof-surface mode, 0 or 1.
constexpr int kSurfaceModeSettingSurfaceMode = 208;

void vSetMode(const CRInputEvent& ev) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  int nMode = ev.nID == ID_SURFACE_MODE_ON ? 1 : 0;
  if (ev.nID == ID_SURFACE_MODE_SWITCH) nMode = pDoc->nGetCommonShort(kSurfaceModeSettingSurfaceMode) == 1 ? 0 : 1;
  pDoc->vSetCommonShort(kSurfaceModeSettingSurfaceMode, nMode);
}

bool bModeIs(int nMode) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->nGetCommonShort(kSurfaceModeSettingSurfaceMode) == nMode;
}

}  // namespace

void vAddSurfaceModeCommands(CRCommandTable& table) {
  table.vAdd(ID_SURFACE_MODE_OFF, &vSetMode, &bNotFloorMode, [](UINT) { return bModeIs(0); });
  table.vAdd(ID_SURFACE_MODE_ON, &vSetMode, &bNotFloorMode, [](UINT) { return bModeIs(1); });
  table.vAdd(ID_SURFACE_MODE_SWITCH, &vSetMode, {}, [](UINT) { return bModeIs(1); });
}
