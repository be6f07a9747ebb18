#include <gtest/gtest.h>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtPrintSupport/QPrinter>
#include <algorithm>

#include "platform/qt/qpainter_dc.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

// Fonts need a GUI application (offscreen in tests).
void App() { TestQtApp(); }

int CountNonWhite(const QImage& image) {
  int n = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) n += (image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
  }
  return n;
}

TEST(CQPainterDCTest, XorLineDrawnTwiceErasesItself) {
  App();
  QImage image(100, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  const QImage before = image;
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    EXPECT_FALSE(dc.IsPrinting());
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(10, 10);
    dc.LineTo(90, 60);
    dc.GetPainter().end();
  }
  EXPECT_GT(CountNonWhite(image), 60);  // white XOR white is black
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 255, 255)));
    dc.SetROP2(R2_XORPEN);
    dc.MoveTo(10, 10);
    dc.LineTo(90, 60);
  }
  EXPECT_EQ(image, before);
}

TEST(CQPainterDCTest, CopyPenDrawsThroughTheMappingAndClip) {
  App();
  QImage image(200, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1000, 1000);
    dc.SetViewportExt(100, -100);  // 10 units a pixel, y up
    dc.SetViewportOrg(100, 100);
    dc.IntersectClipRect(0, 0, 1000, -1000);  // the lower right quarter of the image
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(255, 0, 0)));
    dc.MoveTo(-500, 0);
    dc.LineTo(500, 0);  // half of it lies left of the clip
    dc.MoveTo(0, -300);
    dc.LineTo(0, 300);  // vertical line through the origin, half of it above the clip
  }
  EXPECT_EQ(image.pixel(140, 100) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(60, 100) & 0xFFFFFF, 0xFFFFFFu);
  EXPECT_EQ(image.pixel(100, 120) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(image.pixel(100, 80) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(CQPainterDCTest, NotOperationInvertsAndNullPenDrawsNothing) {
  App();
  QImage image(50, 50, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    dc.SelectObject(CPen(PS_NULL, 1, RGB(0, 0, 0)));
    dc.MoveTo(0, 10);
    dc.LineTo(49, 10);
    EXPECT_EQ(CountNonWhite(image), 0);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    dc.SetROP2(R2_NOT);
    dc.MoveTo(0, 20);
    dc.LineTo(49, 20);
    dc.InvertPixel(CPoint(5, 5));
  }
  EXPECT_EQ(image.pixel(25, 20) & 0xFFFFFF, 0u);
  EXPECT_EQ(image.pixel(5, 5) & 0xFFFFFF, 0u);
}

// Lines leave the painter's brush to the fills: each fill after a line
// still fills with its own brush (none, a colour, a colour through another
// raster operation), not with the last fill's.
TEST(CQPainterDCTest, FillsPartedByLinesFillWithTheirOwnBrushes) {
  App();
  QImage image(160, 40, QImage::Format_RGB32);
  image.fill(Qt::white);
  const COLORREF green = RGB(0, 160, 0);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    const auto square = [&](int x) {
      const CPoint p[4] = {{x, 5}, {x + 30, 5}, {x + 30, 35}, {x, 35}};
      dc.Polygon(p, 4);
    };
    const auto line = [&](int x) {
      dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
      dc.MoveTo(x, 0);
      dc.LineTo(x, 39);
    };
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    dc.SelectObject(CBrush(green));
    square(0);
    line(33);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    dc.SelectObject(CBrush::Null());
    square(40);
    line(73);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    dc.SelectObject(CBrush(green));
    square(80);
    line(113);
    dc.SetROP2(R2_BLACK);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    square(120);
  }
  EXPECT_EQ(image.pixel(15, 20) & 0xFFFFFF, 0x00A000u) << "filled";
  EXPECT_EQ(image.pixel(55, 20) & 0xFFFFFF, 0xFFFFFFu) << "hollow after a fill and a line";
  EXPECT_EQ(image.pixel(95, 20) & 0xFFFFFF, 0x00A000u) << "filled after a hollow one and a line";
  EXPECT_EQ(image.pixel(135, 20) & 0xFFFFFF, 0u) << "the same brush through the black operation";
}

TEST(CQPainterDCTest, TextExtentUsesRealFontMetrics) {
  App();
  QImage image(300, 100, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  CQPainterDC dc(painter);
  CFont font;
  font.m_nHeight = -20;
  dc.SelectObject(font);
  const CSize narrow = dc.GetTextExtent("i");
  const CSize wide = dc.GetTextExtent("WWWW");
  EXPECT_GT(wide.cx, narrow.cx);
  EXPECT_GT(wide.cy, 0);
  dc.SetTextAlign(TA_LEFT | TA_TOP);
  dc.SetBkMode(TRANSPARENT);
  dc.TextOut(10, 10, "WWWW");
  dc.GetPainter().end();
  EXPECT_GT(CountNonWhite(image), 0);
}

// One font measured while the mapping changes under it (a zoom between two
// labels): each answer is that of a device made at that mapping, so what is
// kept of the last font's sizes is its size in pixels, not its logical one.
TEST(CQPainterDCTest, OneFontMeasuresAnewAtEachMapping) {
  App();
  QImage image(300, 100, QImage::Format_RGB32);
  const auto vMap = [](CDC& dc, int nViewport) {
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(CSize(100, 100));
    dc.SetViewportExt(CSize(nViewport, nViewport));
  };
  CFont font;
  font.m_nHeight = -40;
  font.m_sFaceName = "Arial";
  QPainter painter(&image);
  CQPainterDC dc(painter);
  dc.SelectObject(font);
  for (const int nViewport : {100, 50, 25, 100, 200}) {
    SCOPED_TRACE(nViewport);
    vMap(dc, nViewport);
    const CSize measured = dc.GetTextExtent("T12 WWWW");
    QImage other(300, 100, QImage::Format_RGB32);
    QPainter otherPainter(&other);
    CQPainterDC fresh(otherPainter);
    vMap(fresh, nViewport);
    fresh.SelectObject(font);
    EXPECT_EQ(measured, fresh.GetTextExtent("T12 WWWW"));
  }
}

// Labels are shaped once per text and font and drawn from their laid-out
// glyphs: the pixels are those of QPainter drawing each text afresh, for
// repeated texts, both alignments, turned labels and a change of font.
TEST(CQPainterDCTest, LaidOutLabelsDrawTheSamePixelsAsPlainText) {
  App();
  struct Label {
    int x, y;
    const char* text;
    int nHeight;      // font height in pixels
    int nEscapement;  // tenths of a degree
    UINT align;
  };
  const Label labels[] = {
      {20, 20, "T1", 14, 0, TA_LEFT | TA_TOP},       {120, 20, "T1", 14, 0, TA_CENTER | TA_BASELINE},
      {220, 40, "T12", 14, 0, TA_RIGHT | TA_BOTTOM}, {60, 120, "T1", 14, 300, TA_LEFT | TA_TOP},
      {200, 150, "T1", 22, 0, TA_LEFT | TA_TOP},     {60, 180, "G 3/4", 22, 900, TA_CENTER | TA_TOP},
  };
  const auto qfont = [](int nHeight) {
    QFont f;
    f.setFamily("Arial");
    f.setPixelSize(nHeight);
    return f;
  };
  QImage viaDc(300, 220, QImage::Format_RGB32);
  viaDc.fill(Qt::white);
  {
    QPainter painter(&viaDc);
    CQPainterDC dc(painter);
    dc.SetBkMode(TRANSPARENT);
    // A line of the labels' colour first: the labels then find its pen set.
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 0)));
    dc.MoveTo(5, 212);
    dc.LineTo(295, 204);
    for (const Label& l : labels) {
      CFont font;
      font.m_nHeight = -l.nHeight;
      font.m_sFaceName = "Arial";
      font.m_nEscapement = l.nEscapement;
      dc.SelectObject(font);
      dc.SetTextAlign(l.align);
      dc.TextOut(l.x, l.y, l.text);
    }
  }
  QImage plain(300, 220, QImage::Format_RGB32);
  plain.fill(Qt::white);
  {
    QPainter painter(&plain);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    QPen linePen(Qt::black, 0);
    linePen.setCapStyle(Qt::RoundCap);
    painter.setPen(linePen);
    painter.drawLine(5, 212, 295, 204);
    for (const Label& l : labels) {
      const QFont f = qfont(l.nHeight);
      const QFontMetrics m(f, painter.device());
      const int w = m.horizontalAdvance(l.text);
      const UINT h = l.align & kTextAlignHorizontalMask, v = l.align & kTextAlignVerticalMask;
      const int x = h == TA_CENTER ? -w / 2 : h == TA_RIGHT ? -w : 0;
      const int y = v == TA_TOP ? m.ascent() : v == TA_BOTTOM ? -m.descent() : 0;
      painter.save();
      painter.translate(l.x, l.y);
      if (l.nEscapement) painter.rotate(-l.nEscapement / 10.0);
      painter.setFont(f);
      painter.setPen(Qt::black);
      painter.drawText(x, y, l.text);
      painter.restore();
    }
  }
  EXPECT_GT(CountNonWhite(viaDc), 0);
  // Upright and slanted labels match pixel for pixel. A label turned upright
  // (90 degrees) may be rasterised a little differently by a laid-out text
  // than by a plain one in some fonts; there the ink must stand in the same
  // place and be as much, so a label moved or cut still fails.
  const QRect upright(50, 125, 45, 95);  // "G 3/4" at 90 degrees
  QImage outsideDc = viaDc, outsidePlain = plain;
  for (QImage* image : {&outsideDc, &outsidePlain}) {
    QPainter blank(image);
    blank.fillRect(upright, Qt::white);
  }
  EXPECT_TRUE(outsideDc == outsidePlain) << "the laid-out labels differ from plain text";
  // The ink and its centre of the band: a label moved by a pixel moves it
  // by most of a pixel.
  struct Ink {
    double sum = 0, x = 0, y = 0;
  };
  const auto ink = [&](const QImage& image) {
    Ink in;
    for (int y = upright.top(); y <= upright.bottom(); ++y)
      for (int x = upright.left(); x <= upright.right(); ++x) {
        const double dark = 255 - qGray(image.pixel(x, y));
        in.sum += dark;
        in.x += dark * x;
        in.y += dark * y;
      }
    if (in.sum > 0) in.x /= in.sum, in.y /= in.sum;
    return in;
  };
  const Ink inkDc = ink(viaDc), inkPlain = ink(plain);
  EXPECT_GT(inkPlain.sum, 0);
  EXPECT_NEAR(inkDc.sum, inkPlain.sum, 0.05 * inkPlain.sum);
  EXPECT_NEAR(inkDc.x, inkPlain.x, 0.4) << "the upright label stands elsewhere";
  EXPECT_NEAR(inkDc.y, inkPlain.y, 0.4) << "the upright label stands elsewhere";
  // A text measured again in another font takes that font's width.
  QImage image(10, 10, QImage::Format_RGB32);
  QPainter painter(&image);
  CQPainterDC dc(painter);
  CFont small, large;
  small.m_nHeight = -10;
  large.m_nHeight = -30;
  dc.SelectObject(small);
  const int nSmall = dc.GetTextExtent("T1").cx;
  dc.SelectObject(large);
  EXPECT_GT(dc.GetTextExtent("T1").cx, nSmall);
  dc.SelectObject(small);
  EXPECT_EQ(dc.GetTextExtent("T1").cx, nSmall);
}

// Texts too small to read show on the screen as one line where they stand;
// from the readable size up they are the glyphs plain QPainter draws.
TEST(CQPainterDCTest, TextsBelowReadableSizeShowAsALine) {
  App();
  const struct {
    int nHeight;  // font height in pixels
    bool bGlyphs;
  } cases[] = {
      {1, false}, {CQPainterDC::kReadableTextPixels - 1, false}, {CQPainterDC::kReadableTextPixels, true}, {12, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nHeight);
    QImage viaDc(200, 60, QImage::Format_RGB32);
    viaDc.fill(Qt::white);
    int nWidth = 0;
    {
      QPainter painter(&viaDc);
      CQPainterDC dc(painter);
      CFont font;
      font.m_nHeight = -c.nHeight;
      font.m_sFaceName = "Arial";
      dc.SelectObject(font);
      dc.SetBkMode(TRANSPARENT);
      dc.SetTextAlign(TA_LEFT | TA_TOP);
      nWidth = dc.GetTextExtent("T12 WWWW").cx;
      dc.TextOut(20, 20, "T12 WWWW");
    }
    if (c.bGlyphs) {
      QImage plain(200, 60, QImage::Format_RGB32);
      plain.fill(Qt::white);
      {
        QPainter painter(&plain);
        QFont f;
        f.setFamily("Arial");
        f.setPixelSize(c.nHeight);
        const QFontMetrics m(f, painter.device());
        painter.setFont(f);
        painter.setPen(Qt::black);
        painter.drawText(20, 20 + m.ascent(), "T12 WWWW");
      }
      EXPECT_GT(CountNonWhite(viaDc), 0);
      EXPECT_TRUE(viaDc == plain) << "a readable text must be drawn as its glyphs";
      continue;
    }
    // One row of the text's width at most, in the text's colour.
    int nRows = 0;
    for (int y = 0; y < viaDc.height(); ++y) {
      int nInRow = 0;
      for (int x = 0; x < viaDc.width(); ++x) {
        const QRgb px = viaDc.pixel(x, y) & 0xFFFFFF;
        if (px == 0xFFFFFF) continue;
        EXPECT_EQ(px, 0u);
        EXPECT_GE(x, 20);
        EXPECT_LT(x, 20 + std::max(1, nWidth));
        ++nInRow;
      }
      nRows += nInRow > 0;
    }
    EXPECT_EQ(nRows, 1);
    EXPECT_GT(CountNonWhite(viaDc), 0);
  }
}

// A small text turned by its font stands where the turned text would: a
// label running up the page is one column from its point upwards, and the
// lines drawn around it keep their own pen.
TEST(CQPainterDCTest, ASmallTurnedTextIsAColumnAmongTheLines) {
  App();
  QImage image(120, 120, QImage::Format_RGB32);
  image.fill(Qt::white);
  int nWidth = 0;
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    dc.SelectObject(CPen(PS_SOLID, 1, RGB(0, 0, 255)));
    dc.MoveTo(10, 100);
    dc.LineTo(110, 100);
    CFont font;
    font.m_nHeight = -2;
    font.m_nEscapement = 900;
    font.m_sFaceName = "Arial";
    dc.SelectObject(font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    dc.SetTextColor(RGB(255, 0, 0));
    nWidth = dc.GetTextExtent("T12 WWWW").cx;
    dc.TextOut(60, 90, "T12 WWWW");
    dc.MoveTo(10, 20);
    dc.LineTo(110, 20);
  }
  ASSERT_GT(nWidth, 4);
  int nTop = 120, nBottom = -1, nColumn = -1;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QRgb px = image.pixel(x, y) & 0xFFFFFF;
      if (px != 0xFF0000) continue;
      if (nColumn < 0) nColumn = x;
      EXPECT_EQ(x, nColumn) << "one column";
      nTop = std::min(nTop, y), nBottom = std::max(nBottom, y);
    }
  // The glyphs' middle lies right of the point; the text runs upwards from it.
  EXPECT_GE(nColumn, 60);
  EXPECT_LE(nColumn, 62);
  EXPECT_LE(nBottom, 90);
  EXPECT_NEAR(nBottom - nTop + 1, nWidth, 1);
  EXPECT_EQ(image.pixel(30, 100) & 0xFFFFFF, 0x0000FFu);
  EXPECT_EQ(image.pixel(30, 20) & 0xFFFFFF, 0x0000FFu);
}

// A printer draws inside its printable area: the drawing surface is that
// area, and the sheet's size and the area's corner on it are what a page
// frame needs to place itself on the sheet.
TEST(CQPainterDCTest, APrintersBorderIsTheOffsetOfItsPrintableArea) {
  App();
  CTempFolder folder;
  struct Case {
    const char* pszName;
    double dLeftMm, dTopMm;
    bool bFullPage;
    int nOffsetX, nOffsetY;  // pixels at 300 dpi
  };
  const Case cases[] = {
      {"no border", 0, 0, false, 0, 0},
      {"a border of 10 and 15 mm", 10, 15, false, 118, 177},
      {"drawing on the whole sheet", 10, 15, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(folder / "page.pdf"));
    printer.setResolution(300);
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageMargins(QMarginsF(c.dLeftMm, c.dTopMm, c.dLeftMm, c.dTopMm), QPageLayout::Millimeter);
    printer.setFullPage(c.bFullPage);
    QPainter painter(&printer);
    CQPainterDC dc(painter);
    // Qt keeps page geometry in whole points: a pixel or two either way.
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETX), c.nOffsetX, 3);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALOFFSETY), c.nOffsetY, 3);
    EXPECT_EQ(dc.GetDeviceCaps(HORZRES), printer.width());
    EXPECT_EQ(dc.GetDeviceCaps(VERTRES), printer.height());
    // The sheet is A4 (2480 x 3508 at 300 dpi) whatever the border.
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALWIDTH), 2480, 3);
    EXPECT_NEAR(dc.GetDeviceCaps(PHYSICALHEIGHT), 3508, 3);
  }
  // A picture is all sheet.
  QImage image(300, 200, QImage::Format_RGB32);
  QPainter painter(&image);
  CQPainterDC dc(painter);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALOFFSETX), 0);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALWIDTH), 300);
  EXPECT_EQ(dc.GetDeviceCaps(PHYSICALHEIGHT), 200);
}

TEST(CQPainterDCTest, PdfPagesArePrintingDevices) {
  App();
  CTempFolder folder;
  const std::string path = folder / "page.pdf";
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(300);
    QPainter painter(&writer);
    CQPainterDC dc(painter);
    EXPECT_TRUE(dc.IsPrinting());
    EXPECT_EQ(dc.GetDeviceCaps(LOGPIXELSX), 300);
    dc.SetMapMode(MM_LOMETRIC);
    dc.SetROP2(R2_XORPEN);  // drawn as a plain copy on paper
    dc.MoveTo(100, -100);
    dc.LineTo(1000, -1000);
    dc.TextOut(100, -200, "Truss T1");
  }
  const std::string pdf = CTempFolder::Read(path);
  EXPECT_TRUE(pdf.starts_with("%PDF"));
}

}  // namespace
