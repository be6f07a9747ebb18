// What the dimension-line dialog shows and writes back.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "annotation/line.h"
#include "annotation/mline_edit.h"
#include "annotation/mpoint.h"

namespace {

// Checks the dialog's logic without opening a window: how buttons map to line kinds, how the
// remembered texts are kept, and how CRMLineEdit reads the selected lines and writes back through
// vApply. An empty height leaves each line's own value alone, while a blank text is a real entry
// that clears the line's text.
TEST(MLineShapeTest, ButtonsAndKindsMapBothWays) {
  for (short nKind : {1, 2, 3, 4, 5, 7, 8, 9, 10}) {
    SCOPED_TRACE(nKind);
    EXPECT_EQ(CRMLineShape::FromKind(nKind).nGetKind(), std::optional<short>(nKind));
  }
  EXPECT_FALSE(CRMLineShape::FromKind(6).nGetKind()) << "the level mark is never set by the dialog";
  CRMLineShape running;
  running.m_eShape = CRMLineShape::running;
  EXPECT_FALSE(running.nGetKind()) << "neither forward nor backward: the kind stays";
  // Both directions at once are as undecided as neither, so again no kind results.
  running.m_bForward = running.m_bBackward = true;
  EXPECT_FALSE(running.nGetKind());
}

TEST(MLineShapeTest, RememberedTextsAreNewestFirstAndAtMostTwenty) {
  CStringArray texts;
  for (int i = 0; i < 20; ++i) texts.Add(CString::Formatted("t%d", i));
  // t4 is already in the list, so it moves to the front and the count stays 20. The order is then
  // t4, t0, t1 and so on to t19, which is why t19 drops out when "new" arrives.
  vRememberText(texts, "t4");
  EXPECT_EQ(texts[0], "t4");
  EXPECT_EQ(texts.GetSize(), 20);
  vRememberText(texts, "new");
  EXPECT_EQ(texts[0], "new");
  EXPECT_EQ(texts.GetSize(), 20);
  EXPECT_EQ(texts[19], "t18") << "the oldest is dropped";
}

class MLineEditTest : public ::testing::Test {
 protected:
  // A horizontal chain of points at the given x (all at y 0).
  CRMLine* pChain(std::initializer_list<double> xs, double dTextHeight) {
    auto* pDim = new CRMLine;
    pDim->m_dTextHeight = dTextHeight;
    for (double x : xs) {
      m_lines.push_back(std::make_unique<CRLine>(CGPoint(x, 0), CGPoint(x, 100)));
      pDim->m_arrMPoints.push_back(new CRMPointEnd(new CRIDLine(m_lines.back().get(), 1)));
    }
    m_dims.emplace_back(pDim);
    return pDim;
  }
  // Declared before m_dims so that it is destroyed after it: the dimension points refer to these
  // lines.
  std::vector<std::unique_ptr<CRLine>> m_lines;
  std::vector<std::unique_ptr<CRMLine>> m_dims;
};

TEST_F(MLineEditTest, ShowsSharedValuesAndKeepsWhatIsLeftEmpty) {
  CRMLine* a = pChain({0, 1000}, 2.5);
  CRMLine* b = pChain({0, 500, 900}, 3.5);
  a->m_sText = "Wall";
  CObArray docLines;
  docLines.Add(a);
  CStringArray remembered;
  remembered.Add("Wall");
  remembered.Add("Eaves");
  CRMLineEdit edit({a, b}, &docLines, remembered, false);
  EXPECT_FALSE(edit.m_dTextHeight) << "the heights differ by more than 0.1";
  EXPECT_FALSE(edit.m_bVerticalAllowed) << "the points share one y";
  EXPECT_FALSE(edit.m_bAngleAllowed);
  EXPECT_FALSE(edit.m_bAlignSwitchEnabled);
  EXPECT_EQ(edit.m_sInitialText, "") << "the texts differ";
  // The document's texts come first, then the separator, then the remembered ones. "Wall" is in
  // both sources but is listed once.
  EXPECT_EQ(edit.m_textChoices, (std::vector<CString>{"Wall", "-----", "Eaves"}));

  CRMLineShape shape = CRMLineShape::FromKind(1);
  // Joining turns kind 1 into kind 2, the m_nType expected below.
  shape.m_bJoin = true;
  const auto leg = edit.vApply(shape, 2, "", "3", "1:50", "  Ridge ", 8, true, remembered);
  EXPECT_EQ(leg, std::optional<double>(3));
  for (const CRMLine* p : {a, b}) {
    EXPECT_EQ(p->m_nType, 2);
    EXPECT_EQ(p->m_nDirection, 2);
    EXPECT_DOUBLE_EQ(p->m_dLegLength, 3);
    EXPECT_EQ(p->m_Scale, CRScaleRatio(1, 50));
    EXPECT_EQ(p->m_sText, "Ridge");
    EXPECT_EQ(p->m_nTextPos, 8);
  }
  EXPECT_DOUBLE_EQ(a->m_dTextHeight, 2.5) << "an empty height keeps each line's";
  EXPECT_DOUBLE_EQ(b->m_dTextHeight, 3.5);
  EXPECT_EQ(remembered[0], "Ridge");
}

TEST_F(MLineEditTest, BlankTextClearsTheLinesText) {
  CRMLine* a = pChain({0, 1000}, 2.5);
  a->m_sText = "Wall";
  CStringArray remembered;
  CRMLineEdit edit({a}, nullptr, remembered, true);
  EXPECT_EQ(edit.m_sInitialText, "Wall");
  // The default shape yields no kind. The text of spaces trims to nothing, so it clears "Wall" and
  // is not remembered.
  edit.vApply(CRMLineShape(), std::nullopt, "", "", "", "   ", std::nullopt, true, remembered);
  EXPECT_EQ(a->m_sText, "");
  EXPECT_EQ(a->m_nType, 1) << "no shape chosen: the kind stays";
  EXPECT_EQ(remembered.GetSize(), 0);
}

}  // namespace
