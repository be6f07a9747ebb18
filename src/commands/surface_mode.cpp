/*
 * Registers three commands that share one handler, which stores the surface mode as 0 or 1 in the
 * command document; the state predicates read the same setting back.
 */
#include "commands/surface_mode.h"

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/common_settings.h"

namespace {

void vSetMode(const CRInputEvent& ev) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  int nMode = ev.nID == ID_SURFACE_MODE_ON ? 1 : 0;
  // Switching turns 1 into 0 and any other stored value into 1.
  if (ev.nID == ID_SURFACE_MODE_SWITCH) nMode = pDoc->nGetCommonShort(kCommonShortSurfaceMode) == 1 ? 0 : 1;
  pDoc->vSetCommonShort(kCommonShortSurfaceMode, nMode);
}

// Without a document neither mode counts as set.
bool bModeIs(int nMode) {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc && pDoc->nGetCommonShort(kCommonShortSurfaceMode) == nMode;
}

}  // namespace

void vAddSurfaceModeCommands(CRCommandTable& table) {
  table.vAdd(ID_SURFACE_MODE_OFF, &vSetMode, &bNotFloorMode, [](UINT) { return bModeIs(0); });
  table.vAdd(ID_SURFACE_MODE_ON, &vSetMode, &bNotFloorMode, [](UINT) { return bModeIs(1); });
  table.vAdd(ID_SURFACE_MODE_SWITCH, &vSetMode, {}, [](UINT) { return bModeIs(1); });
}
