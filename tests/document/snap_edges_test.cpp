// The orthogonal snap of a document in every direction, including the four
// straight ones and the diagonals that divide the quadrants.
#include <gtest/gtest.h>

#include <cmath>

#include "document/vogdoc.h"
#include "model/document_link.h"
#include "model/draw_link.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"

namespace {

TEST(OrthoSnap, EveryQuadrantAndTheStraightDirections) {
  CVogDoc doc;
  CRSnapMode* pSnap = pGetDocSnapMode(&doc);
  ASSERT_NE(pSnap, nullptr);
  pSnap->vSetFlags(SNAP_ORTHO);
  const CGPoint a(1000, 2000);
  struct Case {
    double dDegrees;
    bool bKeepsX;  // snapped onto the vertical through a, else the horizontal
  };
  const Case cases[] = {
      {0, false},    {30, false},    {44.9, false}, {45.1, true},   {60, true},     {90, true},    {120, true},
      {134.9, true}, {135.1, false}, {180, false},  {200, false},   {224.9, false}, {225.1, true}, {250, true},
      {270, true},   {300, true},    {314.9, true}, {315.1, false}, {340, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dDegrees);
    const double r = c.dDegrees * 3.14159265359 / 180.0;
    const CGPoint q(a.x + 500 * std::cos(r), a.y + 500 * std::sin(r), 7);
    CGPoint out;
    vOrthoSnap(&doc, a, q, out);
    if (c.bKeepsX) {
      EXPECT_DOUBLE_EQ(out.x, a.x);
      EXPECT_DOUBLE_EQ(out.y, q.y);
    } else {
      EXPECT_DOUBLE_EQ(out.y, a.y);
      EXPECT_DOUBLE_EQ(out.x, q.x);
    }
    EXPECT_EQ(out.z, q.z);
  }
  // Straight down, given exactly.
  CGPoint out;
  vOrthoSnap(&doc, a, CGPoint(a.x + 0.0001, a.y - 300), out);
  EXPECT_DOUBLE_EQ(out.x, a.x);
  EXPECT_DOUBLE_EQ(out.y, a.y - 300);
  // Without the bit nothing moves.
  pSnap->vSetFlags(0);
  vOrthoSnap(&doc, a, CGPoint(1100, 2600), out);
  EXPECT_DOUBLE_EQ(out.x, 1100);
  EXPECT_DOUBLE_EQ(out.y, 2600);
}

}  // namespace
