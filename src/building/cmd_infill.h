// The commands on infill sections: delete the sections of the selected
// trusses with their members (33018), remove their members so that the next
// recalculation lays them out anew (33021), and dissolve the sections of one
// truss, its members staying as ordinary trusses (33022).
#pragma once

class CRCommandTable;
class CRMenuRules;
class CVogDoc;

void vAddInfillCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddInfillMenuRules(CRMenuRules& rules);

// The commands without their question; each answers the sections it touched.
int nDeleteInfillSections(CVogDoc& doc);
int nRemoveInfillTrusses(CVogDoc& doc);
int nDissolveInfillSections(CVogDoc& doc);
