/*
 * Adds four circles to the document's drawing objects, all clear of the house.
 */
#include "document/vogdoc.h"
#include "model/circle.h"
#include "sample.h"

// The house has a corner at (0, 0), so trees past its far sides add its length or width.
void vSampleModel(CVogDoc& doc) {
  // Trees in the garden around the house.
  const double aTrees[][3] = {
      {-3000.0, -2500.0, 1200.0},
      {kHouseLength + 3500.0, -2000.0, 1500.0},
      {kHouseLength + 2500.0, kHouseWidth + 3000.0, 1000.0},
      {-2500.0, kHouseWidth + 2000.0, 900.0},
  };
  for (const auto& tree : aTrees) doc.m_DrawObjs.AddTail(new CGCircle(CGPoint(tree[0], tree[1], 0.0), tree[2]));
}
