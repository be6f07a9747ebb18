// Roof sections on the plan: the line in the settings' line type, and an end
// mark of the settings' style with the section's name at each marked end,
// looking to the left of the line.
#include "annotation/roof_section.h"
#include "annotation_support.h"

namespace annotest {
namespace {

class RoofSectionDraw : public ::testing::Test {
 protected:
  CRRoofSectionSettings& Settings() { return *m_scope.m_doc.pGetRoofSectionSettings(); }
  CProject m_scope;
};

TEST_F(RoofSectionDraw, EachMarkStyleDrawsItsStrokesAndTheNameAtEachMarkedEnd) {
  struct Case {
    int nStyle;
    size_t nStrokesPerMark;
  };
  Settings().sName = "B";
  for (const Case& c : {Case{0, 2}, Case{1, 4}, Case{2, 3}}) {
    Settings().nMarkStyle = c.nStyle;
    CRRoofSection section(&m_scope.m_doc, CGPoint(0, 0), CGPoint(10000, 0));
    EXPECT_EQ(section.m_sName, "B");
    CDrawPass both;
    section.vDraw(&both.m_dc, &both.ctx(), 0, 0);
    EXPECT_EQ(both.Texts(), (std::vector<std::string>{"B", "B"})) << "style " << c.nStyle;
    // The point buffer holds the section line and the marks' strokes.
    EXPECT_EQ(static_cast<size_t>(both.m_buffer.nGetCount()), 1 + 2 * c.nStrokesPerMark) << "style " << c.nStyle;
    section.m_bMarkEnd = FALSE;
    CDrawPass one;
    section.vDraw(&one.m_dc, &one.ctx(), 0, 0);
    EXPECT_EQ(one.Texts().size(), 1u);
  }
}

TEST_F(RoofSectionDraw, TheMarkLooksToTheLeftOfTheLine) {
  Settings().nMarkStyle = 1;
  CRRoofSection section(&m_scope.m_doc, CGPoint(0, 0), CGPoint(10000, 0));
  section.m_bMarkEnd = FALSE;
  CDrawPass pass;
  section.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  double dMaxY = 0;
  for (int i = 0; i < pass.m_buffer.nGetCount(); ++i) {
    const CRPntBufItem& e = pass.m_buffer.GetItem(i);
    dMaxY = std::max({dMaxY, e.P1.y, e.P2.y});
  }
  EXPECT_GT(dMaxY, 100.0) << "the stem points to +y, left of a line drawn towards +x";
}

}  // namespace
}  // namespace annotest
