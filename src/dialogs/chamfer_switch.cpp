/*
 * Passes the chamfer warning switch through to CRChamferWarningDlg, keeping no state here.
 */
#include "dialogs/chamfer_switch.h"

#include "widgets/small_dlgs.h"

void vSetChamferWarnings(bool bOn) { CRChamferWarningDlg::vEnable(bOn); }

bool bGetChamferWarnings() { return CRChamferWarningDlg::bIsEnabled(); }
