// The painter context gives the painter no clip while the device clip is the
// whole device: the pixels must be exactly those a clip that cuts nothing
// gives, and a clip set before must stop cutting once it is lifted.
#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <cmath>
#include <functional>
#include <vector>

#include "platform/qt/qpainter_dc.h"
#include "support/qt_app.h"

namespace {

constexpr int kSize = 240;

// Circles as chords of 3.6 degrees (as screens get them), lines in every
// direction, a filled polygon, an ellipse and XOR strokes over them; nothing
// reaches the outermost four pixels.
void DrawScene(CDC& dc) {
  dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
  for (int k = 0; k < 12; ++k) {
    const double cx = 25 + 15.3 * k;
    const double cy = 40 + 13.1 * (k % 5);
    const double r = 3 + 1.9 * k;
    std::vector<CPoint> chords;
    for (int i = 0; i <= 100; ++i) {
      const double t = i * 3.6 * M_PI / 180.0;
      chords.emplace_back(static_cast<int>(cx + r * std::cos(t)), static_cast<int>(cy + r * std::sin(t)));
    }
    dc.Polyline(chords.data(), static_cast<int>(chords.size()));
  }
  dc.SelectObject(CPen(PS_SOLID, 3, RGB(200, 0, 0)));
  for (int a = 0; a < 360; a += 23) {
    dc.MoveTo(120, 150);
    dc.LineTo(120 + static_cast<int>(80 * std::cos(a * M_PI / 180)),
              150 + static_cast<int>(80 * std::sin(a * M_PI / 180)));
  }
  dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
  dc.SelectObject(CBrush(RGB(0, 160, 0)));
  const CPoint polygon[] = {{20, 200}, {90, 180}, {60, 230}, {30, 226}};
  dc.Polygon(polygon, 4);
  dc.Ellipse(150, 180, 230, 232);
  dc.SetROP2(R2_XORPEN);
  dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
  for (int y = 10; y < 230; y += 9) {
    dc.MoveTo(5, y);
    dc.LineTo(234, 235 - y);
  }
}

QImage Drawn(const std::function<void(CDC&)>& draw) {
  TestQtApp();
  QImage image(kSize, kSize, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  {
    CQPainterDC dc(painter);
    draw(dc);
  }
  painter.end();
  return image;
}

TEST(CQPainterDCClipTest, NoClipDrawsTheSamePixelsAsAClipThatCutsNothing) {
  const QImage unclipped = Drawn([](CDC& dc) { DrawScene(dc); });
  const QImage clipped = Drawn([](CDC& dc) {
    dc.IntersectClipRect(2, 2, kSize - 2, kSize - 2);  // wider than anything drawn
    DrawScene(dc);
  });
  ASSERT_EQ(unclipped.size(), clipped.size());
  EXPECT_TRUE(unclipped == clipped) << "the pixels differ";
  // The scene did draw.
  int nInk = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) nInk += (unclipped.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  EXPECT_GT(nInk, 2000);
}

TEST(CQPainterDCClipTest, AClipLiftedAgainStopsCutting) {
  const QImage image = Drawn([](CDC& dc) {
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    const int nSaved = dc.SaveDC();
    dc.IntersectClipRect(0, 0, kSize / 2, kSize);  // the left half
    dc.MoveTo(10, 50);
    dc.LineTo(230, 50);
    dc.RestoreDC(nSaved);
    dc.MoveTo(10, 100);
    dc.LineTo(230, 100);
    dc.IntersectClipRect(kSize / 2, 0, kSize, kSize);  // the right half
    dc.MoveTo(10, 150);
    dc.LineTo(230, 150);
  });
  const auto ink = [&](int x, int y) { return (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF; };
  EXPECT_TRUE(ink(30, 50));
  EXPECT_FALSE(ink(200, 50));
  EXPECT_TRUE(ink(30, 100));
  EXPECT_TRUE(ink(200, 100));
  EXPECT_FALSE(ink(30, 150));
  EXPECT_TRUE(ink(200, 150));
}

}  // namespace
