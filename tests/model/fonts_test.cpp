#include "model/fonts.h"

#include <gtest/gtest.h>

#include "model/view_transform.h"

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
    EXPECT_EQ(lf.lfHeight, -14);  // a character height
    EXPECT_EQ(lf.lfEscapement, -900);
    EXPECT_EQ(lf.lfWeight, 700);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_FALSE(lf.lfItalic);
  }
}

TEST(Fonts, ModelHeightOnTheDeviceIgnoresTheOrigin) {
  CGViewTransform view;
  view.dScale = 0.5;
  view.pntOrigin = CGPoint(1000, 2000);
  view.nOffsetX = 37;
  EXPECT_EQ(nModelToPixelHeight(100, nullptr, view), 50);
  EXPECT_EQ(nModelToPixelHeight(-100, nullptr, view), 50);
}

}  // namespace
