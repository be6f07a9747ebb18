/*
 * Checks the layout grid's snapping arithmetic, its stored form in archive versions 294 and 295,
 * and its drawing into a recording device context. The drawing tests share a fixture whose view
 * points at the fixture's transform, point buffer and painting flag, so a test can change the
 * scale or the flag between two draws without building the view again. A draw has two outputs that
 * are checked apart: snap candidates in the point buffer and records in the device context.
 */
#include "model/grid.h"

#include <gtest/gtest.h>

#include <set>

#include "../geometry/archive_helpers.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

using geotest::LoadAt;
using geotest::StoreAt;

CRLayoutGrid GridOn(double dSpacing) {
  CRLayoutGrid grid;
  grid.vSetOn(true);
  grid.vSetSpacing(dSpacing, dSpacing);
  return grid;
}

TEST(CRLayoutGridTest, SnapsToTheNearestMultiple) {
  const CRLayoutGrid grid = GridOn(600);
  // 299 is nearer to 0 and 301 nearer to 600. Snapping works in the plane, so z becomes 0.
  const CGPoint a = grid.pntSnap(CGPoint(299, 301, 50));
  EXPECT_DOUBLE_EQ(a.x, 0);
  EXPECT_DOUBLE_EQ(a.y, 600);
  EXPECT_DOUBLE_EQ(a.z, 0);
  const CGPoint b = grid.pntSnap(CGPoint(-301, 0));
  EXPECT_DOUBLE_EQ(b.x, -600);
  CRLayoutGrid off = grid;
  off.vSetOn(false);
  // A grid that is off returns the point as it came, z included.
  EXPECT_DOUBLE_EQ(off.pntSnap(CGPoint(299, 301, 50)).z, 50);
}

TEST(CRLayoutGridTest, RotatedAndMovedGrid) {
  CRLayoutGrid grid = GridOn(600);
  grid.vSetAngle(90);
  const CGPoint p = grid.pntGridPoint(1, 0);
  EXPECT_NEAR(p.x, 0, 1e-6);
  EXPECT_NEAR(p.y, 600, 1e-6);
  grid.vSetOrigin(100, 0);
  // Relative to the origin the point is (20, 580); turned back by 90 degrees it is (580, -20) on
  // the grid's own axes, which rounds to (600, 0). Turning and moving that forward again gives
  // (100, 600).
  const CGPoint s = grid.pntSnap(CGPoint(120, 580));
  EXPECT_NEAR(s.x, 100, 1e-6);
  EXPECT_NEAR(s.y, 600, 1e-6);
}

TEST(CRLayoutGridTest, MajorEveryIsAtLeastOne) {
  CRLayoutGrid grid;
  grid.vSetMajorEvery(0, -4);
  int i = 0, j = 0;
  grid.vGetMajorEvery(i, j);
  EXPECT_EQ(i, 1);
  EXPECT_EQ(j, 1);
}

TEST(CRLayoutGridTest, LineStyleIsStoredFrom295On) {
  CRLayoutGrid grid = GridOn(450);
  grid.vSetLineStyle(true);
  grid.vSetMajorEvery(5, 3);
  const std::vector<BYTE> v295 = StoreAt(295, [&](CArchive& ar) { grid.Serialize(ar); });
  const std::vector<BYTE> v294 = StoreAt(294, [&](CArchive& ar) { grid.Serialize(ar); });
  // That is 50 bytes, the last being the line-style flag. A 294 archive has 49, and a grid read
  // from it falls back to no line style.
  EXPECT_EQ(v295.size(), 1u + 4 * 8 + 2 * 4 + 8 + 1);
  EXPECT_EQ(v294.size(), v295.size() - 1);
  CRLayoutGrid loaded;
  LoadAt(295, v295, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_TRUE(loaded.bIsOn());
  EXPECT_TRUE(loaded.bIsLineStyle());
  int i = 0, j = 0;
  loaded.vGetMajorEvery(i, j);
  EXPECT_EQ(i, 5);
  EXPECT_EQ(j, 3);
  CRLayoutGrid old;
  LoadAt(294, v294, [&](CArchive& ar) { old.Serialize(ar); });
  EXPECT_FALSE(old.bIsLineStyle());
  double dx = 0, dy = 0;
  old.vGetSpacing(dx, dy);
  EXPECT_DOUBLE_EQ(dx, 450);
}

class CRLayoutGridDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // One pixel a logical unit; the model shown at 1:100.
    m_dc.SetMapMode(MM_LOMETRIC);
    m_transform.dScale = 0.1;
    m_view.m_pTransform = &m_transform;
    m_view.m_pPntBuffer = &m_buffer;
    m_view.m_pbPainting = &m_bPainting;
  }

  CRecordingDC m_dc{CDeviceInfo{1000, 1000, 254, 254, false}};
  CGViewTransform m_transform;
  CRPntBuffer m_buffer;
  bool m_bPainting = true;
  CRDrawView m_view;
  // MM_LOMETRIC counts y upwards, so the bottom edge is negative. At a scale of 0.1 the 1000 units
  // cover 10000 model units.
  const CRect m_client{0, 0, 1000, -1000};
};

TEST_F(CRLayoutGridDrawTest, LinesAreRecordedAsSnapCandidatesEvenWithoutPainting) {
  CRLayoutGrid grid = GridOn(600);
  grid.vSetLineStyle(true);
  grid.vSetMajorEvery(2, 2);
  m_bPainting = false;
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_TRUE(m_dc.Records().empty());
  ASSERT_GT(m_buffer.nGetCount(), 0);
  for (int i = 0; i < m_buffer.nGetCount(); ++i) {
    EXPECT_EQ(m_buffer.GetItem(i).nKind, 27);
    EXPECT_TRUE(m_buffer.GetItem(i).pObject == nullptr);
  }
  // The count from the draw without painting is kept, so that the painted draw has to record one
  // line for each candidate.
  const int nRecorded = m_buffer.nGetCount();
  m_buffer.vClear();
  m_bPainting = true;
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_EQ(static_cast<int>(m_dc.RecordsOf(CDCRecord::kLine).size()), nRecorded);
  // Major lines in colour 26, minor ones lighter.
  std::set<COLORREF> colours;
  for (const CDCRecord& r : m_dc.Records()) colours.insert(r.m_pen.m_color);
  EXPECT_EQ(colours.size(), 2u);
}

TEST_F(CRLayoutGridDrawTest, TooDenseOrNoViewDrawsNothing) {
  CRLayoutGrid grid = GridOn(600);
  grid.vSetMajorEvery(5, 5);
  grid.vSetLineStyle(true);
  m_transform.dScale = 10.0 / 3000.0;  // 3000 model units are 10 pixels
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  // Back at a scale where the major lines are 300 pixels apart, so that density no longer explains
  // an empty buffer: first the missing view does, then the switched-off grid.
  m_transform.dScale = 0.1;
  grid.vDraw(m_dc, m_client, m_transform, nullptr);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  grid.vSetOn(false);
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
}

TEST_F(CRLayoutGridDrawTest, DotsInvertTheMajorPointsOnly) {
  CRLayoutGrid grid = GridOn(1000);
  grid.vSetMajorEvery(2, 1);
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  const auto dots = m_dc.RecordsOf(CDCRecord::kInvertPixel);
  ASSERT_FALSE(dots.empty());
  // A spacing of 1000 is 100 pixels here and every second column is major, hence multiples of 200.
  for (const CDCRecord& r : dots) EXPECT_EQ(r.m_points[0].x % 200, 0) << r.m_points[0].x;
}

TEST_F(CRLayoutGridDrawTest, TinySpacingUnderAHugeMajorCountStaysBounded) {
  // Major lines 100 000 * 0.01 = 1000 model units apart pass the density test,
  // while the minor ones would be millions: lines are skipped, dots stay few.
  CRLayoutGrid grid = GridOn(0.01);
  grid.vSetMajorEvery(100000, 100000);
  grid.vSetLineStyle(true);
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  EXPECT_EQ(m_buffer.nGetCount(), 0);
  grid.vSetLineStyle(false);
  grid.vDraw(m_dc, m_client, m_transform, &m_view);
  const auto dots = m_dc.RecordsOf(CDCRecord::kInvertPixel);
  EXPECT_FALSE(dots.empty());
  // Major points 100 pixels apart give about 11 by 11 dots in the 1000-pixel client area.
  EXPECT_LT(dots.size(), 1000u);
}

}  // namespace
