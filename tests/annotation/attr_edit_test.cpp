// The values the property dialogs of drawing objects show and write back.
#include <gtest/gtest.h>

#include "annotation/arc.h"
#include "annotation/attr_edit.h"
#include "annotation/line.h"
#include "annotation/polygon.h"
#include "annotation/rectangle.h"

namespace {

// Puts drawing objects into a CRDrawAttrEdit, checks which values it shows as shared, then changes
// some and calls vApply to see them arrive in the objects. A value stays empty when the objects
// disagree or one of them lacks it, and vApply passes over empty values. The array holds addresses
// of objects on the stack, so vApply changes the test's own variables.
TEST(DrawAttrEditTest, ShowsOnlySharedValuesAndWritesOnlyDeterminedOnes) {
  CRLine line(CGPoint(0, 0), CGPoint(1, 0));
  line.m_nLineType = 2;
  line.m_nThickness = 4;
  CRCircle circle(CGPoint(0, 0), 5);
  circle.m_nLineType = 2;
  circle.m_nThickness = 1;
  circle.m_bFilled = TRUE;
  CObArray objects;
  objects.Add(&line);
  objects.Add(&circle);

  CRDrawAttrEdit edit(objects);
  EXPECT_EQ(edit.m_nLineType, std::optional<short>(2));
  EXPECT_FALSE(edit.m_nThickness) << "the thicknesses differ";
  EXPECT_FALSE(edit.m_bFilled) << "a line has no fill: indeterminate";

  edit.m_nLineType = 5;
  edit.vApply();
  EXPECT_EQ(line.m_nLineType, 5);
  EXPECT_EQ(circle.m_nLineType, 5);
  EXPECT_EQ(line.m_nThickness, 4) << "an undetermined value stays";
  EXPECT_EQ(circle.m_nThickness, 1);
  EXPECT_TRUE(circle.m_bFilled);
}

TEST(DrawAttrEditTest, FillFlagsOfCirclesAndRectanglesAreThreeState) {
  CRCircle circle(CGPoint(0, 0), 5);
  CRRectangle rect(CGPoint(0, 0), CGPoint(1, 1));
  rect.m_bFilled = TRUE;
  CObArray objects;
  objects.Add(&circle);
  objects.Add(&rect);
  CRDrawAttrEdit edit(objects);
  EXPECT_FALSE(edit.m_bFilled);
  // Each value is judged by itself: the flags differ and give none, while the colour, set on
  // neither object, comes out as white.
  EXPECT_EQ(edit.m_fillColor, std::optional<COLORREF>(RGB(255, 255, 255)));
  edit.m_bFilled = TRUE;
  edit.m_fillColor = RGB(1, 2, 3);
  edit.vApply();
  EXPECT_TRUE(circle.m_bFilled);
  EXPECT_EQ(rect.m_fillColor, RGB(1, 2, 3));
}

TEST(DrawAttrEditTest, PolygonSpacingAgreesWithinATenthAndSmallValuesAreIgnored) {
  CRPolygon a;
  CRPolygon b;
  a.m_dSpacing = 300;
  b.m_dSpacing = 300.05;
  a.m_nPattern = 9;
  b.m_nPattern = 12;
  CObArray objects;
  objects.Add(&a);
  objects.Add(&b);
  CRDrawAttrEdit edit(objects);
  // The two differ by 0.05, and the value of the object added first is shown.
  EXPECT_EQ(edit.m_dSpacing, std::optional<double>(300));
  EXPECT_FALSE(edit.m_nPattern);
  edit.m_dSpacing = 0.5;
  edit.vApply();
  EXPECT_DOUBLE_EQ(a.m_dSpacing, 300) << "below 0.9 the spacing stays";
  EXPECT_EQ(b.m_nPattern, 12);
}

}  // namespace
