// The cassette commands: make a cassette from the selected trusses and braces
// and open its dialog (33373), make one at once without name or dialog
// (32792), and add the selected trusses and braces to the one selected
// cassette (33381), and dimension the selected or shown cassettes (33061).
// They act on the selection at once.
#pragma once

#include "platform/types.h"

class CRCassette;
class CRCommandTable;
class CRMenuRules;
class CVogDoc;

enum : UINT {
  // Dimension lines for the selected (else every shown) cassette.
  ID_DIMENSION_CASSETTES = 33061,
};

void vAddCassetteCommands(CRCommandTable& table);
// When the object menus offer these commands for the selection.
void vAddCassetteMenuRules(CRMenuRules& rules);

// The commands without their dialog. Making answers the new cassette in the
// project, none without a selected truss; adding answers whether the
// selected cassette took anything.
CRCassette* pMakeCassette(CVogDoc& doc, bool bNamed);
bool bAddToCassette(CVogDoc& doc);
// Exactly one cassette and some trusses or braces are selected.
bool bCanAddToCassette(CVogDoc& doc);
