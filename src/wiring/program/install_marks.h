// The commands of the truss marks join the command engine's table: finding
// identical trusses, each group confirmed by the user with its trusses shown
// selected in the plan.
#pragma once

#include "platform/tstring.h"

class CVogDoc;

// The question of one group: its trusses selected on the screen, the
// caption the command's menu text with " %d (%d)", the text naming both
// marks; Yes, Yes to all, No and Cancel.
int nConfirmMatchGroup(CVogDoc& doc, const CString& sFrom, const CString& sTo, int nGroup, int nGroups);

// Idempotent.
void vInstallMarkCommands();
