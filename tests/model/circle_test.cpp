/*
 * Checks a circle's extent, its mirror, move and rotate operations, its copy and its stored form.
 * The geometry tests compare bare circles with centres worked out by hand. The storage test writes
 * through a CTestProject at several versions and reads the bytes back into a new circle.
 */
#include "model/circle.h"

#include <gtest/gtest.h>

#include <memory>

#include "object_test_helpers.h"

namespace {

using objtest::CTestProject;

TEST(Circle, ExtentIsTheBoundingSquare) {
  const CGCircle circle(CGPoint(10, 20, 5), 3);
  CGExtent extent;
  circle.vGetExtent(extent);
  EXPECT_EQ(extent.m_X.m_Min.m_Value, 7);
  EXPECT_EQ(extent.m_X.m_Max.m_Value, 13);
  EXPECT_EQ(extent.m_Y.m_Min.m_Value, 17);
  EXPECT_EQ(extent.m_Y.m_Max.m_Value, 23);
}

TEST(Circle, MirrorReflectsTheCentreAndKeepsItsHeight) {
  CGCircle circle(CGPoint(10, 0, 4), 1);
  circle.vMirror(CGPoint(0, 0, 0), 90);
  EXPECT_NEAR(circle.m_pntCentre.x, -10, 1e-9);
  EXPECT_NEAR(circle.m_pntCentre.y, 0, 1e-9);
  EXPECT_EQ(circle.m_pntCentre.z, 4);

  CGCircle onLine(CGPoint(5, 5, 0), 1);
  onLine.vMirror(CGPoint(5, 5, 0), 33);
  EXPECT_TRUE(onLine.m_pntCentre.bEqual(CGPoint(5, 5, 0)));

  // The 45 degree line through the origin swaps x and y, so (2, 0) lands on (0, 2).
  CGCircle diagonal(CGPoint(2, 0, 0), 1);
  diagonal.vMirror(CGPoint(0, 0, 0), 45);
  EXPECT_NEAR(diagonal.m_pntCentre.x, 0, 1e-9);
  EXPECT_NEAR(diagonal.m_pntCentre.y, 2, 1e-9);
}

TEST(Circle, MovesRotatesAndMovesAlongADirection) {
  CGCircle circle(CGPoint(1, 1, 2), 1);
  circle.m_aMarkedPnts.Add(CGPoint(100, 100, 0));  // plays no part
  circle.vMove(2, 3);
  EXPECT_TRUE(circle.m_pntCentre.bEqual(CGPoint(3, 4, 2)));
  circle.vMoveDir(90, 10);
  EXPECT_TRUE(circle.m_pntCentre.bEqual(CGPoint(3, 14, 2)));
  // The centre is 10 above the pivot and -90 degrees turns clockwise, so the offset (0, 10)
  // becomes (10, 0) and the centre (13, 4). Its height stays 2 although the pivot's is 0.
  circle.vRotate(CGPoint(3, 4, 0), -90);
  EXPECT_TRUE(circle.m_pntCentre.bEqual(CGPoint(13, 4, 2)));
  EXPECT_EQ(circle.m_dRadius, 1);
}

TEST(Circle, CopyTakesCentreAndRadiusOnly) {
  CGCircle circle(CGPoint(1, 2, 3), 4);
  circle.vSetLayer(9);
  CRIDCircle ref(&circle);
  const CGCircle copy(circle);
  EXPECT_TRUE(copy.m_pntCentre.bEqual(CGPoint(1, 2, 3)));
  EXPECT_EQ(copy.m_dRadius, 4);
  EXPECT_EQ(copy.nGetLayer(), 0);
  EXPECT_TRUE(copy.m_aRefs.IsEmpty());
}

TEST(Circle, StoredFormRoundTripsAtEveryVersion) {
  CTestProject project;
  CGCircle circle(CGPoint(1234.5, -6.25, 7), 99.5);
  circle.vSetLayer(12);
  for (const short nVersion : {short(116), short(463), short(464), short(466)}) {
    const auto bytes = project.StoreAt(nVersion, [&](CArchive& ar) { circle.Serialize(ar); });
    // Four doubles fill bytes 0 to 31 and the layer takes two more, 34 at each version. The
    // layer's low byte, 12, is therefore at offset 32.
    ASSERT_EQ(bytes.size(), 3u * 8 + 8 + 2) << nVersion;
    EXPECT_EQ(bytes[32], 12);
    CGCircle read;
    project.LoadAt(nVersion, bytes, [&](CArchive& ar) { read.Serialize(ar); });
    EXPECT_TRUE(read.m_pntCentre.bEqual(circle.m_pntCentre)) << nVersion;
    EXPECT_EQ(read.m_dRadius, 99.5);
    EXPECT_EQ(read.nGetLayer(), 12);
  }
}

}  // namespace
