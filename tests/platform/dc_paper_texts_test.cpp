// Texts on paper are laid out once per font and kept beyond the page: a
// printout whose context lives one page lays its repeated texts out once,
// draws them exactly where a fresh layout would, keeps a bounded number of
// layouts, and screens and pictures keep their own layouts.
#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>
#include <QtGui/QStaticText>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/qt/painter_side.h"
#include "platform/qt/qpainter_dc.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"

namespace {

struct CPaperText {
  int x;
  int y;
  UINT nAlign;
  int nEscapement;  // tenths of a degree
  bool bOpaque;
  const char* pszText;
};

// Upright texts of every alignment, one on a box and one turned.
constexpr CPaperText kPaperTexts[] = {
    {100, 100, TA_LEFT | TA_TOP, 0, false, "Truss T1"},
    {1200, 300, TA_CENTER | TA_BASELINE, 0, false, "All trusses"},
    {2300, 500, TA_RIGHT | TA_BOTTOM, 0, false, "Configuration: Standard"},
    {100, 800, TA_LEFT | TA_TOP, 0, true, "On a box"},
    {1800, 1500, TA_LEFT | TA_BASELINE, 900, false, "Turned"},
};

CFont Arial(int nHeight) {
  CFont font;
  font.m_nHeight = nHeight;
  font.m_sFaceName = "Arial";
  return font;
}

void vDrawPaperTexts(CDC& dc) {
  CFont font = Arial(60);
  for (const CPaperText& t : kPaperTexts) {
    font.m_nEscapement = t.nEscapement;
    dc.SelectObject(font);
    dc.SetTextAlign(t.nAlign);
    dc.SetBkMode(t.bOpaque ? OPAQUE : TRANSPARENT);
    dc.SetBkColor(RGB(255, 200, 200));
    dc.TextOut(t.x, t.y, t.pszText);
  }
}

// The pages of a PDF file rendered by poppler, one picture each.
std::vector<QImage> RenderedPages(const CTempFolder& folder, const std::string& pdf, int nPages) {
  pdftest::RunForOutput("pdftoppm -r 100 -png '" + pdf + "' '" + (folder / "page") + "' 2>/dev/null");
  std::vector<QImage> pages;
  for (int i = 1; i <= nPages; ++i)
    pages.emplace_back(QString::fromStdString(folder / ("page-" + std::to_string(i) + ".png")));
  return pages;
}

TEST(PaperTexts, RepeatedTextsAreLaidOutOnceAndDrawnAsOnTheFirstPage) {
  TestQtApp();
  CTempFolder folder;
  const std::string path = folder / "texts.pdf";
  CTextLayoutCache& cache = CTextLayoutCache::ForThisThread();
  cache.vClear();
  // Each page through a context of its own, as a printout draws it; the
  // layouts made for each page.
  std::vector<unsigned long long> made;
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    QPainter painter(&writer);
    for (int nPage = 0; nPage < 3; ++nPage) {
      if (nPage > 0) writer.newPage();
      const unsigned long long nBefore = cache.nMade();
      {
        CQPainterDC dc(painter);
        vDrawPaperTexts(dc);
      }
      made.push_back(cache.nMade() - nBefore);
    }
    // Another size is another font: drawn for the first time.
    writer.newPage();
    const unsigned long long nBefore = cache.nMade();
    {
      CQPainterDC dc(painter);
      dc.SelectObject(Arial(90));
      dc.TextOut(100, 100, "Truss T1");
    }
    made.push_back(cache.nMade() - nBefore);
  }
  // Drawn once, the texts are only remembered; drawn again, each is laid
  // out once and then drawn from its layout.
  const std::vector<unsigned long long> expected = {0, std::size(kPaperTexts), 0, 0};
  EXPECT_EQ(made, expected);
  ASSERT_EQ(pdftest::PageCount(path), 4);
  for (int nPage : {1, 2, 3}) {
    const std::string text = pdftest::PageText(path, nPage);
    for (const char* psz : {"Truss T1", "All trusses", "Standard", "On a box"})
      EXPECT_NE(text.find(psz), std::string::npos) << nPage << ": " << psz << "\n" << text;
  }
  // Drawn straight, from a new layout and from the kept one: one picture.
  const std::vector<QImage> pages = RenderedPages(folder, path, 3);
  ASSERT_FALSE(pages[0].isNull());
  ASSERT_EQ(pages[0].size(), pages[1].size());
  EXPECT_TRUE(pages[0] == pages[1]);
  EXPECT_TRUE(pages[0] == pages[2]);
  // The box is there: pink pixels on the first page.
  int nPink = 0;
  for (int y = 0; y < pages[0].height(); ++y)
    for (int x = 0; x < pages[0].width(); ++x) nPink += pages[0].pixel(x, y) == qRgb(255, 200, 200);
  EXPECT_GT(nPink, 0);
}

// Only one line of plain ASCII is drawn without a layout; every other text
// takes its layout from its first drawing on.
TEST(PaperTexts, WhichTextsDrawWithoutALayout) {
  const struct {
    const char* pszText;
    bool bWithout;
  } cases[] = {
      {"Truss T1 (T1a)", true},
      {"12 / 1000", true},
      {"", false},
      {"Two\nlines", false},
      {"Tab\there", false},
      {"Gr\xc3\xb6\xc3\x9f"
       "e",
       false},
      {"Return\r", false},
      {"Delete\x7f", false},
  };
  for (const auto& c : cases) EXPECT_EQ(bDrawsWithoutLayout(c.pszText), c.bWithout) << c.pszText;
}

// A text that is no plain line is laid out at its first drawing, as before;
// so is every text on a painter writing from the right.
TEST(PaperTexts, ATextOfOtherCharactersIsLaidOutAtOnce) {
  TestQtApp();
  CTempFolder folder;
  CTextLayoutCache& cache = CTextLayoutCache::ForThisThread();
  cache.vClear();
  QPdfWriter writer(QString::fromStdString(folder / "other.pdf"));
  QPainter painter(&writer);
  {
    painter.setLayoutDirection(Qt::RightToLeft);
    CQPainterDC dc(painter);
    dc.SelectObject(Arial(20));
    const unsigned long long nMade = cache.nMade();
    dc.TextOut(10, 10, "(12 / 1000)");
    dc.GetPainter();  // everything drawn
    EXPECT_EQ(cache.nMade(), nMade + 1);
    painter.setLayoutDirection(Qt::LeftToRight);
  }
  CQPainterDC dc(painter);
  dc.SelectObject(Arial(20));
  const unsigned long long nMade = cache.nMade();
  dc.TextOut(10, 10,
             "Gr\xc3\xb6\xc3\x9f"
             "e");
  dc.GetPainter();  // everything drawn
  EXPECT_EQ(cache.nMade(), nMade + 1);
}

// The painter's own static text in the label's frame, the way paper drew
// labels before their layouts were kept: the same picture.
TEST(PaperTexts, AKeptLayoutStandsWhereThePaintersStaticTextStood) {
  TestQtApp();
  CTempFolder folder;
  const std::string path = folder / "same.pdf";
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    QPainter painter(&writer);
    {
      CQPainterDC dc(painter);
      dc.SelectObject(Arial(60));
      dc.TextOut(100, 100, "Truss T1 (Configuration)");
    }
    writer.newPage();
    QFont font("Arial");
    font.setPixelSize(60);
    painter.setFont(font);
    painter.setTransform(QTransform::fromTranslate(100, 100));
    QStaticText text("Truss T1 (Configuration)");
    text.setTextFormat(Qt::PlainText);
    painter.drawStaticText(QPointF(0, 0), text);
  }
  const std::vector<QImage> pages = RenderedPages(folder, path, 2);
  ASSERT_FALSE(pages[0].isNull());
  EXPECT_TRUE(pages[0] == pages[1]);
}

// The drawing commands of a PDF file written by Qt: its compressed streams
// inflated and put one after the other.
std::string PdfDrawingCommands(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray bytes = file.readAll();
  std::string commands;
  // Past each "endstream" before looking for the next stream.
  for (qsizetype at = bytes.indexOf("stream\n"); at >= 0; at = bytes.indexOf("stream\n", at + 10)) {
    const qsizetype start = at + 7;
    const qsizetype end = bytes.indexOf("endstream", start);
    if (end < 0) break;
    // Only the compressed ones: the font's own tables are stored as they are.
    const qsizetype dict = bytes.lastIndexOf("obj", at);
    if (dict < 0 || bytes.mid(dict, at - dict).indexOf("/FlateDecode") < 0) {
      at = end;
      continue;
    }
    // qUncompress takes the expected size first, big-endian; it grows its
    // buffer when the stream is larger.
    QByteArray packed(4, '\0');
    const qsizetype n = (end - start) * 4;
    for (int i = 0; i < 4; ++i) packed[i] = static_cast<char>((n >> (24 - 8 * i)) & 0xff);
    packed += bytes.mid(start, end - start);
    const QByteArray plain = qUncompress(packed);
    commands.append(plain.constData(), static_cast<size_t>(plain.size()));
    at = end;
  }
  return commands;
}

size_t nPenRecords(const std::string& commands) {
  size_t n = 0;
  for (size_t at = commands.find(" SCN\n"); at != std::string::npos; at = commands.find(" SCN\n", at + 1)) ++n;
  return n;
}

// Labels drawn after a stroke of another pen record their black once, not
// the stroke's pen and their own again for every label.
TEST(PaperTexts, LabelsAfterAStrokeRecordTheirPenOnce) {
  TestQtApp();
  CTempFolder folder;
  const std::string path = folder / "pens.pdf";
  {
    QPdfWriter writer(QString::fromStdString(path));
    writer.setResolution(600);
    QPainter painter(&writer);
    CQPainterDC dc(painter);
    CPen pen;
    pen.m_color = RGB(200, 0, 0);
    dc.SelectObject(pen);
    const CPoint corners[] = {{100, 1000}, {900, 1000}, {500, 1400}};
    dc.Polygon(corners, 3);
    dc.SelectObject(Arial(60));
    dc.SetBkMode(TRANSPARENT);
    for (int i = 0; i < 6; ++i) dc.TextOut(100, 100 + 100 * i, CString::Formatted("Label %d", i + 1));
    dc.Polygon(corners, 3);
  }
  const std::string commands = PdfDrawingCommands(path);
  ASSERT_NE(commands.find(" Tj"), std::string::npos) << "no text found: the streams were not read";
  // The stroke's pen, the labels' black, the stroke's pen again and the
  // painter's own given back when the context ends.
  EXPECT_LE(nPenRecords(commands), 4u) << commands;
  EXPECT_EQ(pdftest::PageText(path, 1).find("Label 6") != std::string::npos, true);
}

TEST(PaperTexts, TheKeptLayoutsAreBounded) {
  TestQtApp();
  CTempFolder folder;
  CTextLayoutCache& cache = CTextLayoutCache::ForThisThread();
  cache.vClear();
  QPdfWriter writer(QString::fromStdString(folder / "many.pdf"));
  QPainter painter(&writer);
  CQPainterDC dc(painter);
  CFont font;
  font.m_nHeight = 20;
  dc.SelectObject(font);
  // Each text twice: laid out at its second drawing.
  for (size_t i = 0; i < CTextLayoutCache::kCapacity + 20; ++i)
    for (int nTimes = 0; nTimes < 2; ++nTimes) dc.TextOut(10, 10, CString::Formatted("%zu / 9999", i + 1));
  dc.GetPainter();  // everything drawn
  EXPECT_EQ(cache.nKept(), CTextLayoutCache::kCapacity);
  // The first text went first: drawn again, it is only remembered, and laid
  // out again at the drawing after; the last stays.
  const unsigned long long nMade = cache.nMade();
  dc.TextOut(10, 10, CString::Formatted("%zu / 9999", CTextLayoutCache::kCapacity + 20));
  dc.GetPainter();
  EXPECT_EQ(cache.nMade(), nMade);
  dc.TextOut(10, 10, "1 / 9999");
  dc.GetPainter();
  EXPECT_EQ(cache.nMade(), nMade);
  dc.TextOut(10, 10, "1 / 9999");
  dc.GetPainter();
  EXPECT_EQ(cache.nMade(), nMade + 1);
  // Texts drawn once are remembered within the same bound: the oldest of
  // many is forgotten and drawn once more without a layout.
  for (size_t i = 0; i < CTextLayoutCache::kCapacity + 20; ++i)
    dc.TextOut(10, 10, CString::Formatted("once %zu", i + 1));
  dc.TextOut(10, 10, "once 1");
  dc.TextOut(10, 10, CString::Formatted("once %zu", CTextLayoutCache::kCapacity + 20));
  dc.GetPainter();
  EXPECT_EQ(cache.nMade(), nMade + 2);
}

// A font measured by one page's context is measured again on a device of
// another resolution: the sizes are each device's own.
TEST(PaperTexts, EachResolutionMeasuresItsOwnFont) {
  TestQtApp();
  CTempFolder folder;
  QPdfWriter fine(QString::fromStdString(folder / "fine.pdf"));
  fine.setResolution(1200);
  QImage coarse(400, 200, QImage::Format_RGB32);
  coarse.setDotsPerMeterX(3780);  // 96 dpi
  coarse.setDotsPerMeterY(3780);
  const struct {
    QPaintDevice* pDevice;
    int nPixels;  // the device's default font: 12 points
  } devices[] = {{&fine, 200}, {&coarse, 16}, {&fine, 200}, {&coarse, 16}};
  for (const auto& d : devices) {
    QPainter painter(d.pDevice);
    CQPainterDC dc(painter);
    CFont font = Arial(0);
    dc.SelectObject(font);
    const CSize size = dc.GetTextExtent("Truss T1");
    QFont qfont("Arial");
    qfont.setPixelSize(d.nPixels);
    const QFontMetrics metrics(qfont, d.pDevice);
    EXPECT_EQ(size.cy, metrics.height()) << d.pDevice->logicalDpiY();
    EXPECT_EQ(size.cx, metrics.horizontalAdvance("Truss T1")) << d.pDevice->logicalDpiY();
  }
}

TEST(PaperTexts, PicturesKeepTheirOwnLayouts) {
  TestQtApp();
  CTextLayoutCache& cache = CTextLayoutCache::ForThisThread();
  const unsigned long long nMade = cache.nMade();
  QImage image(400, 200, QImage::Format_RGB32);
  image.fill(Qt::white);
  {
    QPainter painter(&image);
    CQPainterDC dc(painter);
    vDrawPaperTexts(dc);
  }
  EXPECT_EQ(cache.nMade(), nMade);
}

}  // namespace
