/*
 * Checks the fonts built from model heights, angles, faces and type codes, mostly with tables
 * whose rows are traced so that a failure names its case. The first test compares the two routes
 * to a font: the filled LOGFONT, and the created CFont, which must equal the converted LOGFONT.
 * The table of the repeated asks depends on its row order, since each row is asked right after the
 * one above it.
 */
#include "model/fonts.h"

#include <gtest/gtest.h>

#include "model/text_font.h"
#include "model/view_transform.h"
#include "platform/dc_record.h"

namespace {

TEST(Fonts, TextFontsFromModelHeights) {
  CGViewTransform view;  // 0.1 logical units per millimetre
  struct Case {
    const char* name;
    double height, angle;
    int underline, weightKind;
    bool italic;
    const char* face;
    int lfHeight, escapement, weight;
    const char* lfFace;
  };
  // Height is the model height times 0.1, so 250 gives 25, and 2 would give 0.2 but is held at 1.
  // The escapement is in tenths of a degree with the sign turned: 90 gives -900. Weight kinds 0, 1
  // and 2 give 400, 700 and 100. Leading blanks of a face are dropped, a blank face becomes Arial,
  // and a long one is cut to 31 characters, which leaves room for the terminator in the 32 of a
  // LOGFONT face.
  const Case cases[] = {
      {"plain", 250, 0, 0, 0, false, "Times New Roman", 25, 0, 400, "Times New Roman"},
      {"empty face, bold", 100, 90, 1, 1, false, "", 10, -900, 700, "Arial"},
      {"blank face, thin", 100, -45, 0, 2, true, "   ", 10, 450, 100, "Arial"},
      {"below half a pixel", 2, 0, 0, 0, false, "  Courier", 1, 0, 400, "Courier"},
      {"long face", 100, 0, 2, 0, false, "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789", 10, 0, 400,
       "ABCDEFGHIJKLMNOPQRSTUVWXYZ01234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const LOGFONT lf = lfTextFont(nullptr, view, c.height, c.angle, c.underline, c.weightKind, c.italic, c.face);
    EXPECT_EQ(lf.lfHeight, c.lfHeight);
    EXPECT_EQ(lf.lfEscapement, c.escapement);
    EXPECT_EQ(lf.lfOrientation, c.escapement);
    EXPECT_EQ(lf.lfWeight, c.weight);
    EXPECT_EQ(lf.lfItalic, c.italic);
    // Only code 1 underlines; the long-face row passes 2 and expects none.
    EXPECT_EQ(lf.lfUnderline, c.underline == 1);
    EXPECT_STREQ(lf.lfFaceName.c_str(), c.lfFace);
    EXPECT_EQ(lf.lfClipPrecision, 0x10);
    EXPECT_EQ(lf.lfPitchAndFamily, 0x12);
    CFont font;
    vCreateTextFont(nullptr, view, c.height, c.angle, c.underline, c.weightKind, c.italic, c.face, font);
    EXPECT_EQ(font, fontFromLogFont(lf));
  }
}

TEST(Fonts, FacesByType) {
  CGViewTransform view;
  struct Case {
    int type;
    const char* typeFont;  // vCreateTypeFont
    const char* byType;    // vCreateFontByType with the face "Verdana"
    int pitchAndFamily;
  };
  // The two functions differ by type: 0 takes the caller's face only in the second, and 4 gives
  // Courier New only there. For 7, the first falls back to Arial while the second leaves the face
  // empty.
  const Case cases[] = {
      {0, "Arial", "Verdana", 0x12},     {1, "Times New Roman", "Times New Roman", 0x12},
      {2, "Arial", "Arial", 0x12},       {3, "Symbol", "Symbol", 0x12},
      {4, "Arial", "Courier New", 0x32}, {7, "Arial", "", 0x02},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    CFont font;
    vCreateTypeFont(nullptr, view, 100, 0, 0, 0, c.type, font);
    EXPECT_STREQ(font.m_sFaceName.c_str(), c.typeFont);
    EXPECT_FALSE(font.m_bItalic);
    const LOGFONT lf = lfFontByType(14, 90, 1, 1, c.type, "Verdana");
    EXPECT_STREQ(lf.lfFaceName.c_str(), c.byType);
    EXPECT_EQ(lf.lfPitchAndFamily, c.pitchAndFamily);
    // No view is passed, so the height of 14 is not scaled; the minus sign makes Windows match it
    // to the character height rather than the cell height.
    EXPECT_EQ(lf.lfHeight, -14);  // a character height
    EXPECT_EQ(lf.lfEscapement, -900);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfItalic);
  }
}

// A plan's labels ask for the same font thousands of times, and the last one
// made is kept: whatever changes between two asks (the scale, the origin's
// truncation, the angle, the face, the weight) gives the font made afresh.
TEST(Fonts, EachAskOfATextFontAnswersItsOwnView) {
  CNullDC dc;
  struct Case {
    double dScale, dOriginX, dHeight, dAngle;
    int nWeightKind;
    const char* face;
    int nHeight, nEscapement, nWeight;
    const char* lfFace;
  };
  // Row two repeats row one. Row four returns to the first scale after 0.2 gave 50, so a font kept
  // from row three would show up as a wrong height. At origin 0 a height of 25 gives 2.5, cut to
  // 2. The angle keeps its sign here, 30 giving 300, unlike in the calls above that pass a null
  // device. The blank face follows Arial and must resolve to it again.
  const Case cases[] = {
      {0.1, 0, 250, 30, 0, "Arial", 25, 300, FW_NORMAL, "Arial"},
      {0.1, 0, 250, 30, 0, "Arial", 25, 300, FW_NORMAL, "Arial"},
      {0.2, 0, 250, 30, 0, "Arial", 50, 300, FW_NORMAL, "Arial"},
      {0.1, 0, 250, 30, 0, "Arial", 25, 300, FW_NORMAL, "Arial"},
      {0.1, 0, 25, 30, 0, "Arial", 2, 300, FW_NORMAL, "Arial"},
      // The origin moves where the truncation falls: 0.5 .. 3.0 is 3 units.
      {0.1, -5, 25, 30, 0, "Arial", 3, 300, FW_NORMAL, "Arial"},
      {0.1, -5, 25, -90, 0, "Arial", 3, -900, FW_NORMAL, "Arial"},
      {0.1, -5, 25, -90, 1, "Arial", 3, -900, FW_BOLD, "Arial"},
      {0.1, -5, 25, -90, 1, " ", 3, -900, FW_BOLD, "Arial"},
      {0.1, -5, 25, -90, 1, "Times New Roman", 3, -900, FW_BOLD, "Times New Roman"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dScale << " " << c.dOriginX << " " << c.dHeight << " " << c.face);
    CGViewTransform view;
    view.dScale = c.dScale;
    view.pntOrigin = CGPoint(c.dOriginX, 0);
    const CFont font = vCreateTextFont(dc, view, c.dHeight, c.dAngle, 0, c.nWeightKind, false, c.face);
    EXPECT_EQ(font.m_nHeight, c.nHeight);
    EXPECT_EQ(font.m_nEscapement, c.nEscapement);
    EXPECT_EQ(font.m_nOrientation, c.nEscapement);
    EXPECT_EQ(font.m_nWeight, c.nWeight);
    EXPECT_EQ(font.m_sFaceName, c.lfFace);
  }
}

TEST(Fonts, ModelHeightOnTheDeviceIgnoresTheOrigin) {
  CGViewTransform view;
  view.dScale = 0.5;
  view.pntOrigin = CGPoint(1000, 2000);
  view.nOffsetX = 37;
  // A height is a difference, so origin and offset drop out: 100 * 0.5 = 50, and a negative height
  // gives the same size.
  EXPECT_EQ(nModelToPixelHeight(100, nullptr, view), 50);
  EXPECT_EQ(nModelToPixelHeight(-100, nullptr, view), 50);
}

}  // namespace
