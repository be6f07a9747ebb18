// What walls ask of the libraries above them (roof surfaces, trusses), through
// hooks that those libraries install. An empty hook means that subsystem is
// not part of the program; the caller then does without it.
#pragma once

#include "geometry/point.h"

class CVogDoc;
class CRWall;
class CObArray;

struct CRWallHooks {
  // Lifts the point onto the highest roof surface over it; false when no surface is there.
  bool (*pfnHighestRoofHeight)(CGPoint& p) = nullptr;
  // Lifts the point onto the lowest roof surface over it; false when no surface is there.
  bool (*pfnLowestRoofHeight)(CGPoint& p) = nullptr;
  // The trusses of the document are split over the wall (a fire wall or a cutting wall).
  void (*pfnSplitTrussesOver)(CVogDoc& doc, CRWall& wall) = nullptr;
  // The wall property sheet (the dialogs) on the walls: 0 cancelled, 1 OK,
  // 2 OK and a wall's bearing-wall flag changed.
  int (*pfnEditProperties)(CObArray& walls) = nullptr;

  static CRWallHooks& Get();
};
