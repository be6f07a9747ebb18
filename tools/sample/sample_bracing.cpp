#include <algorithm>
#include <cmath>

#include "bracing/brace.h"
#include "document/vogdoc.h"
#include "sample.h"

void vSampleBracing(CVogDoc& doc) {
  const double t = std::tan(35.0 * 3.14159265358979 / 180.0);
  // The roof's height over a point across the house (y), on the top chords.
  auto roof = [&](double x, double y) {
    const double d = std::min(y, kHouseWidth - y);
    return CGPoint(x, y, kWallHeight + d * t);
  };
  // Longitudinal binders over the bottom chords at the webs' feet, from the
  // first truss to the last.
  for (const double y : {kHouseWidth / 3, kHouseWidth * 2 / 3}) {
    auto* p = new CRBrace(0, CGPoint(600, y, kWallHeight + 120), CGPoint(kHouseLength - 600, y, kWallHeight + 120));
    p->vSetPlane(0, 2);
    p->vAdd(&doc);
  }
  // A diagonal rafter brace on each slope, from near the eaves up to the
  // ridge at about 45 degrees in plan, over the trusses under the full ridge.
  const double x0 = 3600, x1 = x0 + kHouseWidth / 2 - 600;
  for (const bool bFront : {true, false}) {
    const double yLow = bFront ? 600 : kHouseWidth - 600;
    const double yHigh = kHouseWidth / 2;
    auto* p = new CRBrace(4, roof(x0, yLow), roof(x1, yHigh));
    p->vAdd(&doc);
  }
  // A ceiling tie across the bottom chords.
  auto* pTie = new CRBrace(3, CGPoint(7200, 600, kWallHeight), CGPoint(10200, 3600, kWallHeight));
  pTie->vAdd(&doc);
}
