// Wind bracing (33301): the selected ordinary trusses are split into runs;
// in each run the chosen bays get struts (new trusses) and steel wind braces
// between the struts that line up. A dialog asks for the count of braced
// bays and the bay members; its values are remembered while the program runs.
#pragma once

#include <vector>

class CObArray;
class CRCommandTable;
class CRMenuRules;
class CRTruss;
class CVogDoc;
struct CRWindBraceValues;

void vAddWindBracingCommand(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddWindBracingMenuRules(CRMenuRules& rules);

// The command after its dialog, over the selected ordinary trusses: an undo
// point, the notice (unless the user turned it off), then the bracing.
// Answers the new trusses.
std::vector<CRTruss*> vRunWindBracing(CVogDoc& doc, const CObArray& trusses, const CRWindBraceValues& values);
