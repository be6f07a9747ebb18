// Enhanced metafiles: the bytes the writer gives for a drawing, checked
// against a picture written out by hand; playing into another device fits
// the frame to the target; damaged and hostile pictures are refused.
#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "fuzz/fuzz_emf.h"
#include "platform/dc_record.h"
#include "platform/emf.h"
#include "support/fuzz_corpus.h"
#include "support/stored_bytes.h"

namespace {

using EmfBytes = std::vector<BYTE>;
using stored::Words;
using stored::operator+;

DWORD Word(const EmfBytes& b, size_t at) {
  return b.at(at) | b.at(at + 1) << 8 | b.at(at + 2) << 16 | static_cast<DWORD>(b.at(at + 3)) << 24;
}

void vPutWord(EmfBytes& b, size_t at, DWORD n) {
  for (int i = 0; i < 4; ++i) b.at(at + i) = static_cast<BYTE>(n >> (8 * i));
}

// One line from (10, 20) to (110, 70) in the default black hairline pen.
const EmfBytes& LineFixture() {
  static const EmfBytes bytes =
      // Header: type, size, bounds, frame (0.01 mm), " EMF", version 1.0, 180 bytes, 6 records,
      // 7 handles, no description, no palette, a device of 2,000,000 pixels on 200,000 mm.
      Words({1,       88,  10, 20, 110, 70, 100, 200,     1100,    700,    0x464D4520,
             0x10000, 180, 6,  7,  0,   0,  0,   2000000, 2000000, 200000, 200000}) +
      Words({38, 28, 1, 0, 0, 0, 0x000000}) +  // pen 1: solid, hairline, black
      Words({37, 12, 1}) +                     // select pen 1
      Words({27, 16, 10, 20}) +                // move to
      Words({54, 16, 110, 70}) +               // line to
      Words({14, 20, 0, 16, 20});              // end
  return bytes;
}

TEST(Emf, OneLineIsWrittenAsTheHandWrittenPicture) {
  CEnhMetaFileDC dc;
  EXPECT_TRUE(dc.bIsEmpty());
  EXPECT_TRUE(dc.Close().empty()) << "nothing drawn, no picture";
  dc.MoveTo(10, 20);
  dc.LineTo(110, 70);
  EXPECT_EQ(dc.Close(), LineFixture());
}

TEST(Emf, PensTakeTurnsInTwoSlotsAndAnOldOneIsDeletedBeforeReuse) {
  CEnhMetaFileDC dc;
  const COLORREF colours[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
  for (COLORREF c : colours) {
    dc.SelectObject(CPen(PS_SOLID, 1, c));
    dc.MoveTo(0, 0);
    dc.LineTo(5, 5);
  }
  const EmfBytes b = dc.Close();
  // After the header: create 1, select 1, move, line; create 2, select 2, move, line;
  // delete 1, create 1, select 1, move, line.
  size_t at = 88;
  std::vector<std::pair<DWORD, DWORD>> seen;  // type and first field
  while (at < b.size()) {
    seen.emplace_back(Word(b, at), Word(b, at + 8));
    at += Word(b, at + 4);
  }
  const std::vector<std::pair<DWORD, DWORD>> expected{{38, 1}, {37, 1}, {27, 0}, {54, 5}, {38, 2}, {37, 2}, {27, 0},
                                                      {54, 5}, {40, 1}, {38, 1}, {37, 1}, {27, 0}, {54, 5}, {14, 0}};
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(Word(b, 88 + 28 - 4), colours[0]);
}

TEST(Emf, PlayingFitsTheFrameToTheTarget) {
  CEnhMetaFile picture;
  std::string reason;
  ASSERT_TRUE(picture.bRead(LineFixture(), &reason)) << reason;
  EXPECT_DOUBLE_EQ(picture.dAspect(), 2.0);
  CRecordingDC target;
  picture.vPlay(target, CRect(0, 0, 200, 100));
  const auto lines = target.RecordsOf(CDCRecord::kLine);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].m_points, (std::vector<CPoint>{CPoint(0, 0), CPoint(200, 100)}));
  EXPECT_EQ(lines[0].m_pen.m_color, RGB(0, 0, 0));
  // Into another place and size: (10, 20) and (110, 70) go to the corners.
  target.Clear();
  picture.vPlay(target, CRect(300, 40, 350, 65));
  ASSERT_EQ(target.RecordsOf(CDCRecord::kLine).size(), 1u);
  EXPECT_EQ(target.RecordsOf(CDCRecord::kLine)[0].m_points, (std::vector<CPoint>{CPoint(300, 40), CPoint(350, 65)}));
}

TEST(Emf, ShapesTextsAndColoursComeBackAsDrawn) {
  CEnhMetaFileDC dc;
  dc.SelectObject(CPen(PS_DASH, 1, RGB(1, 2, 3)));
  dc.SelectObject(CBrush(RGB(9, 8, 7)));
  const CPoint triangle[3] = {CPoint(0, 0), CPoint(100, 0), CPoint(0, 50)};
  dc.Polygon(triangle, 3);
  dc.SelectObject(CBrush::Null());
  dc.Ellipse(10, 10, 30, 20);
  CFont font;
  font.m_nHeight = -10;
  font.m_sFaceName = "Arial";
  dc.SelectObject(font);
  dc.SetTextColor(RGB(200, 0, 0));
  dc.TextOut(40, 30, "Dach Ü");
  dc.FillSolidRect(CRect(60, 40, 70, 45), RGB(0, 0, 255));

  CEnhMetaFile picture;
  std::string reason;
  ASSERT_TRUE(picture.bRead(dc.Close(), &reason)) << reason;
  // Played at the size drawn, everything lands where it was drawn.
  const CRect frame = picture.GetFrame();
  CRecordingDC target;
  picture.vPlay(target, CRect(frame.left / 10, frame.top / 10, frame.right / 10, frame.bottom / 10));
  const auto polygons = target.RecordsOf(CDCRecord::kPolygon);
  ASSERT_EQ(polygons.size(), 2u) << "the triangle and the filled rectangle";
  EXPECT_EQ(polygons[0].m_points, (std::vector<CPoint>(triangle, triangle + 3)));
  EXPECT_EQ(polygons[0].m_pen, CPen(PS_DASH, 0, RGB(1, 2, 3)));
  EXPECT_EQ(polygons[0].m_brush, CBrush(RGB(9, 8, 7)));
  EXPECT_EQ(polygons[1].m_pen.m_nStyle, PS_NULL);
  EXPECT_EQ(polygons[1].m_brush, CBrush(RGB(0, 0, 255)));
  const auto ellipses = target.RecordsOf(CDCRecord::kEllipse);
  ASSERT_EQ(ellipses.size(), 1u);
  EXPECT_EQ(ellipses[0].m_points, (std::vector<CPoint>{CPoint(10, 10), CPoint(30, 20)}));
  EXPECT_EQ(ellipses[0].m_brush.m_nStyle, BS_NULL);
  const auto texts = target.RecordsOf(CDCRecord::kText);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].m_sText, "Dach Ü");
  EXPECT_EQ(texts[0].m_points[0], CPoint(40, 30));
  EXPECT_EQ(texts[0].m_textColor, RGB(200, 0, 0));
  EXPECT_EQ(texts[0].m_font.m_sFaceName, "Arial");
  EXPECT_EQ(texts[0].m_font.m_nHeight, -10);
}

TEST(Emf, DamagedAndHostilePicturesAreRefused) {
  struct Case {
    const char* pszWhat;
    size_t nAt;  // where the fixture is changed (a word), or its new length with bCut
    DWORD nValue;
    bool bCut;
  };
  const Case cases[] = {
      {"cut inside the header", 40, 0, true},
      {"cut before the end record", 160, 0, true},
      {"no header record", 0, 2, false},
      {"no signature", 40, 0x12345678, false},
      {"header larger than the bytes", 4, 4096, false},
      {"length beyond the bytes", 48, 184, false},
      {"no object table", 56, 0, false},
      {"a reference device of no size", 72, 0, false},
      {"a frame inside out", 24, 5000, false},
      {"a record of size 0", 88 + 4, 0, false},
      {"a record of an odd size", 88 + 4, 30, false},
      {"a record beyond the picture", 88 + 4, 4000, false},
      {"a pen outside the object table", 88 + 8, 7, false},
      {"a pen in slot 0", 88 + 8, 0, false},
      {"a selection outside the table", 88 + 28 + 8, 0x7FFFFFFF, false},
      {"no end record", 160, 13, false},
  };
  for (const Case& c : cases) {
    EmfBytes b = LineFixture();
    if (c.bCut)
      b.resize(c.nAt);
    else
      vPutWord(b, c.nAt, c.nValue);
    CEnhMetaFile picture;
    std::string reason;
    EXPECT_FALSE(picture.bRead(b, &reason)) << c.pszWhat;
    EXPECT_FALSE(reason.empty()) << c.pszWhat;
    EXPECT_TRUE(picture.bIsEmpty()) << c.pszWhat;
  }
}

TEST(Emf, CountsLargerThanTheirRecordsAreRefused) {
  // A polyline that claims a billion points, and a text whose characters run past its record.
  const EmfBytes head =
      Words({1, 88, 0, 0, 10, 10, 0, 0, 100, 100, 0x464D4520, 0x10000, 0, 0, 7, 0, 0, 0, 100, 100, 10, 10});
  const EmfBytes polyline = Words({4, 36, 0, 0, 10, 10, 1000000000, 1, 2});
  const EmfBytes text = Words({84, 80, 0, 0, 0, 0, 1, 0, 0, 5, 5, 40, 76, 0, 0, 0, 0, 0, 0, 0x410041});
  const EmfBytes end = Words({14, 20, 0, 16, 20});
  for (const EmfBytes& record : {polyline, text}) {
    EmfBytes b = head + record + end;
    vPutWord(b, 48, static_cast<DWORD>(b.size()));
    CEnhMetaFile picture;
    std::string reason;
    EXPECT_FALSE(picture.bRead(b, &reason));
    EXPECT_FALSE(reason.empty());
  }
  // The same text with its two characters is played.
  EmfBytes sound = head + Words({84, 80, 0, 0, 0, 0, 1, 0, 0, 5, 5, 2, 76, 0, 0, 0, 0, 0, 0, 0x420041}) + end;
  vPutWord(sound, 48, static_cast<DWORD>(sound.size()));
  CEnhMetaFile picture;
  std::string reason;
  ASSERT_TRUE(picture.bRead(sound, &reason)) << reason;
  CRecordingDC target;
  picture.vPlay(target, CRect(0, 0, 100, 100));
  ASSERT_EQ(target.RecordsOf(CDCRecord::kText).size(), 1u);
  EXPECT_EQ(target.RecordsOf(CDCRecord::kText)[0].m_sText, "AB");
  EXPECT_EQ(target.RecordsOf(CDCRecord::kText)[0].m_points[0], CPoint(50, 50));
}

}  // namespace

namespace {

TEST(Emf, FuzzCorpusReadsOrIsRefused) { vReplayFuzzCorpus("emf", &nFuzzEmf); }

}  // namespace
