// Derived-data recalculation: the steps CVogDoc::vRecalc runs for each kind of
// change, and which kinds select each step.
//
// Kinds are the small integers the commands pass: 0 everything, 2 walls,
// 3 dimension lines, 4 roof, 5 loads, 7 spaces, 8 after a project was read,
// 9 group marks, 10 after undo and redo, 11 truss pairs, 13 3-D objects; any
// other kind runs only the steps that always run.
#pragma once

#include "platform/types.h"

// Step numbers of the table, 1-based, in the order they run.
enum ERecalcStep : int {
  kStepCollectDrawObjects = 1,
  kStepWalls = 2,
  kStepRoofSurfaces = 3,
  kStepWallRanges = 4,
  kStepSpaces = 5,
  kStepLoadAreas = 6,
  kStepTrussesAroundOpenings = 7,
  kStepTrussPairs = 8,
  kStepRefitAfterUndo = 9,
  kStepTrussLinks = 10,
  kStepInvalidMLines = 11,
  kStepGroupmarks = 12,
  kStep3DObjects = 13,
  kStepBracesAndStrongbacks = 14,
  kStepHoistLoads = 15,
  kStepModuleLines = 16,
};
inline constexpr int kRecalcStepCount = 16;

// Kind 8 on a file older than this runs as kind 0: such files lack derived data
// that later versions stored, so everything is rebuilt.
inline constexpr int kVerRecalcAfterReadIsPartial = 136;

// The kind that actually runs for a requested kind and the document's file version.
int nEffectiveRecalcKind(int nKind, int nVerToLoad);
// Whether the step runs for the (effective) kind.
bool bRecalcStepRuns(int nStep, int nKind);
