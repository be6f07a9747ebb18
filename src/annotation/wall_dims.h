// Automatic dimension lines of walls: the walls of a chain are taken one
// after the other; with runs on, a wall first gathers the walls of the chain
// that continue it on its straight line, and each run gets one aligned
// dimension line over every end of its walls, placed at the project's
// distance on the right of the run. A line measuring the same chain as one
// made before in the same call is dropped.
#pragma once

#include <vector>

#include "geometry/point.h"
#include "model/common_settings.h"

class CObArray;
class CRWall;
class CVogDoc;

// Builds the dimension lines (CRMLine, new) of one chain of walls into out;
// walls is emptied.
void vCreateWallDimLines(CVogDoc& doc, CObArray& walls, CObArray& out);
// Moves the walls of walls that continue w on its line, end to start, into run.
void vCollectWallRun(CVogDoc& doc, CRWall* pWall, CObArray& walls, CObArray& run);
// At most one line for the run, appended to made unless a line there measures the same chain.
void vCreateWallDimLine(CVogDoc& doc, CObArray& run, CObArray& made);
// The end of the run's walls farthest to the right of the first wall's direction.
CGPoint pntOuterWallEnd(const CObArray& run);
// The end point of a wall at a measuring reference: 0 the middle between the
// faces, 1 and 4 one face, 2 and 3 the other; others give the end itself.
CGPoint pntWallEndAt(const CRWall& wall, int nEnd, int nReference);
// The walls split into chains of walls joined at their corners, each chain in
// the order of its joins.
void vSplitWallChains(const CObArray& walls, std::vector<CObArray*>& chains);
