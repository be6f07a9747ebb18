// The truss preview: the scale that fits supports and roof lines, the pixel
// of a model point, a window with too few points, and an extent of nothing.
#include <QImage>
#include <QPainter>
#include <cmath>

#include "dialogs/dialogs_support.h"
#include "dialogs/truss_sheet/truss_draw_wnd.h"

namespace {

using dlgtest::DialogTest;

using TrussDrawWndTest = DialogTest;

// The grey background differs from the white, blue and yellow looked for afterwards, so such a
// pixel can only come from vDraw.
QImage Drawn(CRDrawWnd& wnd, int w, int h) {
  QImage image(w, h, QImage::Format_RGB32);
  image.fill(Qt::gray);
  QPainter painter(&image);
  wnd.vDraw(painter, w, h);
  return image;
}

// Compares whole QRgb values. This works because an RGB32 image reports full alpha, as qRgb does.
int nCountColour(const QImage& image, QRgb colour) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) == colour) ++n;
  return n;
}

TEST_F(TrussDrawWndTest, SupportsAloneFitTheWidth) {
  CRDrawWnd wnd;
  wnd.m_arSupports.Add(CGPoint(0, 0, 0));
  wnd.m_arSupports.Add(CGPoint(6000, 0, 0));
  ASSERT_TRUE(wnd.bFitScale(320, 200));
  // A margin of 10 pixels is kept on both sides, so 320 leaves 300 for a span of 6000: 0.05 pixel
  // per unit.
  EXPECT_DOUBLE_EQ(wnd.m_dFact, 300.0 / 6000);
  // The points have no height, so they sit at the middle of the window, 200 / 2 = 100. The far
  // support lands at 10 + 6000 * 0.05 = 310, and 1000 up in z moves 50 pixels towards the top.
  EXPECT_EQ(wnd.pntToPixel(CGPoint(0, 0, 0)), QPoint(10, 100));
  EXPECT_EQ(wnd.pntToPixel(CGPoint(6000, 0, 0)), QPoint(310, 100));
  EXPECT_EQ(wnd.pntToPixel(CGPoint(0, 0, 1000)), QPoint(10, 50)) << "z runs up";
}

TEST_F(TrussDrawWndTest, PointsBelowZeroStillFit) {
  CRDrawWnd wnd;
  wnd.m_arOuter.Add(CGPoint(0, 0, -1000));
  wnd.m_arOuter.Add(CGPoint(1000, 0, 1000));
  // Less the margins 200 by 200 pixels remain. The width alone would allow 200 / 1000 = 0.2, so
  // the smaller factor of the two has to win.
  ASSERT_TRUE(wnd.bFitScale(220, 220));
  // The extent is 1000 by 2000: the height limits, 200 / 2000.
  EXPECT_DOUBLE_EQ(wnd.m_dFact, 0.1);
  for (const CGPoint& p : {CGPoint(0, 0, -1000), CGPoint(1000, 0, 1000)}) {
    const QPoint px = wnd.pntToPixel(p);
    EXPECT_GE(px.y(), 10);
    EXPECT_LE(px.y(), 210);
  }
}

TEST_F(TrussDrawWndTest, TooFewPointsDrawOnlyTheFrame) {
  CRDrawWnd wnd;
  wnd.m_sText = "T1";
  wnd.m_arSupports.Add(CGPoint(0, 0, 0));
  const QImage image = Drawn(wnd, 100, 80);
  // One support is not enough for a scale, and the drawing stops after the frame. A one pixel
  // frame leaves 98 by 78 white pixels of 100 by 80; any text drawn would lower that count.
  EXPECT_FALSE(wnd.bFitScale(100, 80));
  // White inside a black frame, no text and no blue lines.
  EXPECT_EQ(nCountColour(image, qRgb(255, 255, 255)), 98 * 78);
  EXPECT_EQ(nCountColour(image, qRgb(0, 0, 255)), 0);
}

TEST_F(TrussDrawWndTest, AnExtentOfNothingDoesNotFault) {
  CRDrawWnd wnd;
  wnd.m_arSupports.Add(CGPoint(0, 0, 0));
  wnd.m_arSupports.Add(CGPoint(0, 0, 0));
  // Both supports coincide, so width and height of the extent are 0. The factor must still come
  // out finite and positive, and the single point lands in the middle of the window.
  const QImage image = Drawn(wnd, 100, 80);
  EXPECT_TRUE(std::isfinite(wnd.m_dFact));
  EXPECT_GT(wnd.m_dFact, 0);
  EXPECT_EQ(wnd.pntToPixel(CGPoint(0, 0, 0)), QPoint(50, 40));
}

TEST_F(TrussDrawWndTest, TheDesignedOutlineIsShiftedByTheOrigin) {
  CRDrawWnd wnd;
  wnd.m_iMode = 2;
  wnd.m_arSupports.Add(CGPoint(0, 0, 0));
  wnd.m_arSupports.Add(CGPoint(1000, 0, 0));
  wnd.m_arOuter.Add(CGPoint(0, 0, 0));
  wnd.m_arOuter.Add(CGPoint(1000, 0, 1000));
  for (const CGPoint& p : {CGPoint(0, 0, 0), CGPoint(500, 0, 0), CGPoint(500, 0, 500), CGPoint(0, 0, 500)})
    wnd.m_arOutline.Add(p);
  // The entry is the index of the polygon's last point: four points, so the polygon ends at 3.
  wnd.m_arOutlineEnds = {3};
  wnd.m_nPolygons = 1;
  // Moves the outline only. Its corners 0 and 500 become 250 and 750, while the roof line stays
  // where it was. The point (600, 400) checked below lies outside the unshifted square, so it is
  // yellow only if the shift was applied.
  wnd.vSetOrigin(250, 250);
  const QImage image = Drawn(wnd, 220, 220);
  // The filled square lies from model (250, 250) to (750, 750).
  const QPoint inside = wnd.pntToPixel(CGPoint(600, 0, 400));  // off the roof line
  const QPoint outside = wnd.pntToPixel(CGPoint(100, 0, 100));
  EXPECT_EQ(image.pixel(inside), qRgb(255, 255, 128));
  EXPECT_NE(image.pixel(outside), qRgb(255, 255, 128));
}

}  // namespace
