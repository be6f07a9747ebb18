// What the roof asks of the libraries above it, installed by the composition
// root. Without an interface the caller does without it, as the entry says.
#pragma once

#include "platform/service.h"

class CObject;
class CRRoofSurfaceLine;

// The trusses, which tie their ends to roof-surface lines. Without them a
// line going away only forgets its trusses.
class CRRoofTrussServices {
 public:
  static constexpr const char* kServiceName = "roof <- trusses";
  virtual ~CRRoofTrussServices() = default;
  // A truss lets go of its end tied to the line.
  virtual void vReleaseTrussEnd(CObject& truss, CRRoofSurfaceLine& line) = 0;
};
