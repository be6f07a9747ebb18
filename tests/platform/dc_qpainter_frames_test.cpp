// A picture painted frame after frame through the QPainter context with a
// frame check: a frame whose calls are those of the frame before leaves the
// picture as it is, and a frame that differs in any one call (a point, a pen,
// a brush, a clip, a text, a font, a raster operation, a bitmap's pixel, the
// order of two calls, the picture's size) is painted whole, to the pixels a
// picture painted once from nothing gets. Both ways of painting are run:
// holding the calls back (one thread) and painting them beside the drawing
// into a second picture (the paint thread).
#include <gtest/gtest.h>
#include <QtGui/QImage>
#include <QtGui/QPainter>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/qt/paint_thread.h"
#include "platform/qt/qpainter_dc.h"
#include "support/qt_app.h"

namespace {

constexpr int kFrameWidth = 200;
constexpr int kFrameHeight = 150;

// What a frame draws, with the values the cases change.
struct CFrameDrawing {
  int nWidth = kFrameWidth;
  int nHeight = kFrameHeight;
  bool bFillFirst = true;
  COLORREF background = RGB(255, 255, 255);
  int nLines = 40;  // a few make one chunk; thousands make several
  int nMovedLine = -1;
  int nRedLine = -1;
  COLORREF lineColour = RGB(0, 0, 0);
  int nPenWidth = 1;
  COLORREF brushColour = RGB(200, 40, 40);
  int nHatch = -1;  // solid
  CRect clip{0, 0, kFrameWidth, kFrameHeight};
  std::string sLabel = "T12";
  int nFontHeight = -14;
  int nCrossRop = R2_XORPEN;
  DWORD bitmapPixel = 0x00336699;
  bool bSwapLastTwo = false;
};

void vDrawFrame(CDC& dc, const CFrameDrawing& d) {
  if (d.bFillFirst)
    dc.FillSolidRect(CRect(0, 0, d.nWidth, d.nHeight), d.background);
  else
    dc.FillSolidRect(CRect(10, 10, 60, 60), RGB(255, 255, 255));
  dc.SelectObject(CPen(PS_SOLID, d.nPenWidth, d.lineColour));
  for (int i = 0; i < d.nLines; ++i) {
    const int dx = i == d.nMovedLine ? 1 : 0;
    if (i == d.nRedLine) dc.SelectObject(CPen(PS_SOLID, d.nPenWidth, RGB(255, 0, 0)));
    dc.MoveTo(5 + (i * 7) % 180 + dx, 5 + (i * 11) % 130);
    dc.LineTo(15 + (i * 13) % 170 + dx, 20 + (i * 5) % 120);
  }
  dc.SelectObject(d.nHatch < 0 ? CBrush(d.brushColour) : CBrush(d.nHatch, d.brushColour));
  dc.SaveDC();
  dc.IntersectClipRect(d.clip);
  const CPoint poly[] = {CPoint(20, 100), CPoint(90, 70), CPoint(120, 140), CPoint(30, 145)};
  dc.Polygon(poly, 4);
  dc.RestoreDC(-1);
  CFont font;
  font.m_nHeight = d.nFontHeight;
  dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(130, 20, CString(d.sLabel.c_str()));
  CBitmapImage bitmap;
  bitmap.m_nWidth = bitmap.m_nHeight = 2;
  bitmap.m_pixels = {0x00FF0000, 0x0000FF00, 0x000000FF, d.bitmapPixel};
  dc.StretchBlt(150, 100, 20, 20, bitmap);
  const auto vCross = [&] {
    dc.SetROP2(d.nCrossRop);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 128, 255)));
    // Half over the box drawn beside it.
    dc.MoveTo(100, 10);
    dc.LineTo(120, 40);
    dc.SetROP2(R2_COPYPEN);
  };
  const auto vBox = [&] {
    dc.SelectObject(CBrush(RGB(40, 200, 40)));
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.Rectangle(95, 15, 115, 35);
  };
  if (d.bSwapLastTwo) {
    vBox();
    vCross();
  } else {
    vCross();
    vBox();
  }
}

// A frame painted from nothing into a picture of its own.
QImage FreshFrame(const CFrameDrawing& d) {
  QImage image(d.nWidth, d.nHeight, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    vDrawFrame(dc, d);
  }
  return image;
}

// A picture painted frame after frame as the plan view paints its own: held
// (one thread), or painted beside the drawing into the second picture, the
// two changing places when the frame differs.
class CFramedPicture {
 public:
  explicit CFramedPicture(bool bSpeculate) : m_bSpeculate(bSpeculate) {}
  // Whether the frame kept the picture.
  bool bPaint(const CFrameDrawing& d) {
    const bool bSpeculating = m_bSpeculate && m_check.bHasLast();
    m_check.vSetSpeculating(bSpeculating);
    QImage& target = bSpeculating ? m_next : m_picture;
    if (target.size() != QSize(d.nWidth, d.nHeight)) target = QImage(d.nWidth, d.nHeight, QImage::Format_RGB32);
    bool bSame = false;
    {
      QPainter painter(&target);
      CQPainterDC dc(painter, &m_check);
      vDrawFrame(dc, d);
      bSame = dc.bEndFrame();
    }
    if (bSpeculating && !bSame) std::swap(m_picture, m_next);
    return bSame;
  }
  QImage& Picture() { return m_picture; }
  CPaintFrameCheck& Check() { return m_check; }

 private:
  bool m_bSpeculate;
  CPaintFrameCheck m_check;
  QImage m_picture;
  QImage m_next;
};

// A pixel no frame paints, set behind the context's back: it stays only
// while no frame paints the picture.
constexpr QRgb kPlanted = 0xFF010203;
void vPlant(QImage& picture) { picture.setPixel(199, 149, kPlanted); }
bool bPlantedStays(const QImage& picture) { return picture.pixel(199, 149) == kPlanted; }

struct CFrameChange {
  const char* pszWhat;
  std::function<void(CFrameDrawing&)> change;
};

const CFrameChange kFrameChanges[] = {
    {"a line's end one pixel over", [](CFrameDrawing& d) { d.nMovedLine = 17; }},
    {"the line colour", [](CFrameDrawing& d) { d.lineColour = RGB(0, 0, 1); }},
    {"the pen width", [](CFrameDrawing& d) { d.nPenWidth = 3; }},
    {"the brush colour", [](CFrameDrawing& d) { d.brushColour = RGB(200, 40, 41); }},
    {"the brush hatched", [](CFrameDrawing& d) { d.nHatch = HS_CROSS; }},
    {"the clip", [](CFrameDrawing& d) { d.clip = CRect(0, 0, 100, 120); }},
    {"the label", [](CFrameDrawing& d) { d.sLabel = "T13"; }},
    {"the font", [](CFrameDrawing& d) { d.nFontHeight = -15; }},
    {"the raster operation", [](CFrameDrawing& d) { d.nCrossRop = R2_NOTXORPEN; }},
    {"a pixel of the bitmap", [](CFrameDrawing& d) { d.bitmapPixel = 0x00336698; }},
    {"two calls in the other order", [](CFrameDrawing& d) { d.bSwapLastTwo = true; }},
    {"the picture's size", [](CFrameDrawing& d) { d.nWidth = 201; }},
    // Thousands of lines make many chunks: the difference in the first, in
    // the last, and one chunk fewer.
    {"many lines, the background", [](CFrameDrawing& d) { d.background = RGB(255, 255, 254); }},
    {"many lines, the last red", [](CFrameDrawing& d) { d.nRedLine = 8999; }},
    {"many lines, fewer of them", [](CFrameDrawing& d) { d.nLines = 4000; }},
};

class QPainterFramesTest : public testing::TestWithParam<bool> {
 protected:
  void SetUp() override {
    TestQtApp();
    CPaintThread::vSetEnabled(GetParam());
  }
  void TearDown() override { CPaintThread::vSetEnabled(true); }
};

TEST_P(QPainterFramesTest, AFrameRepeatingTheLastKeepsThePicture) {
  for (const int nLines : {40, 9000}) {
    SCOPED_TRACE(nLines);
    CFrameDrawing d;
    d.nLines = nLines;
    CFramedPicture framed(GetParam());
    EXPECT_FALSE(framed.bPaint(d)) << "the first frame has none to repeat";
    const QImage fresh = FreshFrame(d);
    EXPECT_EQ(framed.Picture(), fresh);
    for (int nFrame = 0; nFrame < 3; ++nFrame) {
      vPlant(framed.Picture());
      EXPECT_TRUE(framed.bPaint(d));
      EXPECT_TRUE(bPlantedStays(framed.Picture())) << "nothing was painted";
    }
  }
}

TEST_P(QPainterFramesTest, AFrameDifferingInAnyCallIsPaintedWhole) {
  for (const CFrameChange& c : kFrameChanges) {
    SCOPED_TRACE(c.pszWhat);
    CFrameDrawing base;
    if (std::string(c.pszWhat).rfind("many", 0) == 0) base.nLines = 9000;
    CFrameDrawing changed = base;
    c.change(changed);
    CFramedPicture framed(GetParam());
    framed.bPaint(base);
    ASSERT_TRUE(framed.bPaint(base));
    vPlant(framed.Picture());
    EXPECT_FALSE(framed.bPaint(changed));
    EXPECT_EQ(framed.Picture(), FreshFrame(changed));
    EXPECT_NE(framed.Picture(), FreshFrame(base)) << "the change shows";
    // And back: the picture of the first frame again, painted.
    EXPECT_FALSE(framed.bPaint(base));
    EXPECT_EQ(framed.Picture(), FreshFrame(base));
  }
}

// A frame that does not start by filling the whole picture leaves pixels of
// what was there before: its calls do not make its picture, and it is painted
// every time.
TEST_P(QPainterFramesTest, AFrameNotFillingThePictureFirstIsAlwaysPainted) {
  CFrameDrawing d;
  d.bFillFirst = false;
  CFramedPicture framed(false);
  framed.Picture() = QImage(kFrameWidth, kFrameHeight, QImage::Format_RGB32);
  framed.Picture().fill(Qt::white);
  framed.bPaint(d);
  // Inside the frame's own fill, and in a corner it leaves.
  framed.Picture().setPixel(20, 20, kPlanted);
  vPlant(framed.Picture());
  EXPECT_FALSE(framed.bPaint(d));
  EXPECT_FALSE(framed.Check().bHasLast());
  EXPECT_NE(framed.Picture().pixel(20, 20), kPlanted) << "the frame was painted";
  EXPECT_TRUE(bPlantedStays(framed.Picture())) << "the frame does not cover that corner";
}

// Whoever takes the painter from the context draws what no call shows; a
// picture drawn on apart from a frame is forgotten the same way: the next
// frame is painted whole.
TEST_P(QPainterFramesTest, APainterTakenOrAPictureDrawnOnIsPaintedAgain) {
  CFrameDrawing d;
  CFramedPicture framed(GetParam());
  framed.bPaint(d);
  {
    QImage& target = framed.Picture();
    QPainter painter(&target);
    CQPainterDC dc(painter, &framed.Check());
    vDrawFrame(dc, d);
    dc.GetPainter().fillRect(QRect(0, 0, 5, 5), Qt::red);
    EXPECT_FALSE(dc.bEndFrame());
  }
  EXPECT_FALSE(framed.Check().bHasLast());
  EXPECT_FALSE(framed.bPaint(d));
  EXPECT_EQ(framed.Picture(), FreshFrame(d));
  ASSERT_TRUE(framed.bPaint(d));
  framed.Check().vForget();
  vPlant(framed.Picture());
  EXPECT_FALSE(framed.bPaint(d));
  EXPECT_FALSE(bPlantedStays(framed.Picture()));
}

// With the checks switched off every frame is painted.
TEST_P(QPainterFramesTest, FramesAreNotComparedWhenSwitchedOff) {
  CFrameDrawing d;
  CFramedPicture framed(GetParam());
  framed.bPaint(d);
  CPaintFrameCheck::vSetEnabled(false);
  vPlant(framed.Picture());
  const bool bSame = framed.bPaint(d);
  CPaintFrameCheck::vSetEnabled(true);
  EXPECT_FALSE(bSame);
  EXPECT_FALSE(bPlantedStays(framed.Picture()));
}

INSTANTIATE_TEST_SUITE_P(Painting, QPainterFramesTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                           return info.param ? "BesideTheDrawing" : "HeldOnOneThread";
                         });

}  // namespace
