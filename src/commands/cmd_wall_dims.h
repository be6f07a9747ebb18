// Command 33014 dimensions walls automatically: the selected walls, or
// without any the outer walls the active plan view shows, split into chains
// of joined walls; each chain's dimension lines go into the project on the
// view's current layer, as one undo step, and the selection is cleared.
#pragma once

#include "platform/types.h"

class CRCommandTable;
class CVogDoc;

enum : UINT {
  ID_WALL_DIMENSIONS = 33014,
};

// The lines made (0 when there were no walls or no line could be made).
int nDimensionWalls(CVogDoc& doc);

void vAddWallDimCommand(CRCommandTable& table);
