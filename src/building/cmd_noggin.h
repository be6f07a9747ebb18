// The noggin command (33348): asks for the first, last and spacing distances,
// then fills noggins along every selected hoist load line.
#pragma once

class CObArray;
class CRCommandTable;
class CRMenuRules;
class CVogDoc;

void vAddNogginCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddNogginMenuRules(CRMenuRules& rules);

// The command after its dialog: the distances stored in the project, the
// selected hoist load lines filled; answers the noggins made.
int nMakeNoggins(CVogDoc& doc, double dFirst, double dLast, double dSpacing);
