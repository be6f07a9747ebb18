// Derived-data recalculation: the steps CVogDoc::vRecalc runs for each kind of
// change, and which kinds select each step.
//
// A kind names what changed; any other number (a regression case may give
// one) runs only the steps that always run.
#pragma once

#include "document/doc_state.h"

#include "platform/types.h"

// What changed, as the commands pass it to CVogDoc::vRecalc.
enum ERecalcKind : int {
  kRecalcAll = 0,
  kRecalcHelpLines = 1,
  kRecalcWalls = 2,
  kRecalcDimensionLines = 3,
  kRecalcRoof = 4,
  kRecalcLoads = 5,
  kRecalcSpaces = 7,
  kRecalcAfterRead = 8,  // a project was read
  kRecalcGroupmarks = 9,
  kRecalcAfterUndo = 10,  // undo, redo, and display changes that ask for it
  kRecalcTrussPairs = 11,
  kRecalcBracing = 12,  // braces added, changed or removed
  kRecalc3DObjects = 13,
};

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

// A part of the project document (document/vogdoc.h): the recalculation of derived data. The bodies are in
// document/recalc.cpp.
class CDocRecalc : public virtual CDocState {
 public:
  // Services of other parts of the document that the file format calls.
  void vRecalc(int nKind);

  // ---- Derived-data steps.
  void vUpdateLoadAreas();
  void vUpdateGroupmarks();
  void vDeleteGroupmarks();
  // The time cases built again from the hoist and parallel loads, as the
  // recalculation's hoist-load step does.
  void vUpdateTimeCases();

 protected:
  CDocRecalc() = default;
  ~CDocRecalc() = default;
};
