// Module lines: the label generators, the labels new lines get, the project's
// relabelling in order of position, the bubble ends and the bubble drawing.
#include <cmath>

#include "annotation/module_line.h"
#include "annotation_support.h"

namespace annotest {
namespace {

std::vector<std::string> Draws(CRStringGenerator& gen, int n) {
  std::vector<std::string> out;
  for (int i = 0; i < n; ++i) out.push_back(gen.sNext().str());
  return out;
}

TEST(ModuleLineLabels, GeneratorsCountLikeSpreadsheetColumnsAndNumbers) {
  struct Case {
    const char* first;
    std::vector<std::string> expected;
  };
  for (const Case& c :
       {Case{"Z", {"Z", "AA", "AB"}}, Case{"AZ", {"AZ", "BA", "BB"}}, Case{"", {"A", "B"}}, Case{"ZZ", {"ZZ", "AAA"}},
        Case{"X", {"X", "Y", "Z", "AA"}},
        // A damaged file's over-long label counts from its first six letters,
        // and the count stops at the last six-letter label.
        Case{"ABCDEFGHIJKLMNOP", {"ABCDEF", "ABCDEG"}}, Case{"ZZZZZZZZ", {"ZZZZZZ", "ZZZZZZ"}},
        // Small letters count as capitals; any other byte counts as A, so
        // six high bytes cannot carry the count past its limit.
        Case{"az", {"AZ", "BA"}}, Case{"\xff\xff\xff\xff\xff\xff", {"AAAAAA", "AAAAAB"}}, Case{"1", {"A", "B"}}}) {
    CRGenSpreadCols gen(c.first);
    EXPECT_EQ(Draws(gen, static_cast<int>(c.expected.size())), c.expected) << "from " << c.first;
  }
  CRGenNumbers numbers("7");
  EXPECT_EQ(Draws(numbers, 3), (std::vector<std::string>{"7", "8", "9"}));
  CRGenNumbers none("x");
  EXPECT_EQ(none.sNext(), "0") << "a first number that is no number counts from 0";
}

TEST(ModuleLineLabels, AFreeLabelSkipsUsedOnesAndGivesUpAfterAHundredDraws) {
  CRGenSpreadCols letters("A");
  CStringArray used;
  used.Add("A");
  used.Add("B");
  EXPECT_EQ(sNextFreeLabel(letters, used), "C");
  CRGenNumbers numbers("1");
  CStringArray all;
  for (int i = 1; i <= 100; ++i) all.Add(CString::Formatted("%d", i));
  EXPECT_EQ(sNextFreeLabel(numbers, all), "100") << "the hundredth draw is taken even though it is used";
}

class ModuleLineDoc : public ::testing::Test {
 protected:
  CRModuleLine* Add(const CGPoint& a, const CGPoint& b) {
    auto* p = new CRModuleLine(&m_scope.m_doc, a, b);
    vAssignModuleLineLabel(*p, m_scope.m_doc);
    m_scope.m_doc.vAddToDrawList(p, 2);
    return p;
  }
  CRModuleLineSettings& Settings() { return *m_scope.m_doc.pGetModuleLineSettings(); }
  CProject m_scope;
};

TEST_F(ModuleLineDoc, NewLinesTakeTheNextFreeLabelOfTheirFamily) {
  CRModuleLine* a = Add(CGPoint(0, 0), CGPoint(10000, 0));
  CRModuleLine* b = Add(CGPoint(0, 5000), CGPoint(10000, 5000));
  CRModuleLine* c = Add(CGPoint(0, 0), CGPoint(0, 8000));
  EXPECT_EQ(a->m_sLabel, "A");
  EXPECT_EQ(b->m_sLabel, "B");
  EXPECT_EQ(c->m_sLabel, "1") << "cross lines count with numbers while the main ones take letters";
  EXPECT_TRUE(a->m_bAutoLabel);
}

TEST_F(ModuleLineDoc, RelabellingFollowsThePositionAndKeepsManualLabelsReserved) {
  CRModuleLine* manual = Add(CGPoint(0, 9000), CGPoint(10000, 9000));
  manual->m_sLabel = "A";
  manual->m_bAutoLabel = FALSE;
  CRModuleLine* upper = Add(CGPoint(0, 6000), CGPoint(10000, 6000));
  CRModuleLine* lower = Add(CGPoint(0, 1000), CGPoint(10000, 1000));
  CRModuleLine* right = Add(CGPoint(8000, 0), CGPoint(8000, 9000));
  CRModuleLine* left = Add(CGPoint(2000, 0), CGPoint(2000, 9000));
  vRenumberModuleLines(m_scope.m_doc);
  EXPECT_EQ(lower->m_sLabel, "B") << "ascending y, A reserved by the manual line";
  EXPECT_EQ(upper->m_sLabel, "C");
  EXPECT_EQ(manual->m_sLabel, "A");
  EXPECT_EQ(left->m_sLabel, "1");
  EXPECT_EQ(right->m_sLabel, "2");

  Settings().bMainAscending = FALSE;
  Settings().bCrossAscending = FALSE;
  vRenumberModuleLines(m_scope.m_doc);
  EXPECT_EQ(upper->m_sLabel, "B");
  EXPECT_EQ(lower->m_sLabel, "C");
  EXPECT_EQ(right->m_sLabel, "1");

  Settings().bAutoLabel = FALSE;
  upper->m_sLabel = "Q";
  vRenumberModuleLines(m_scope.m_doc);
  EXPECT_EQ(upper->m_sLabel, "Q") << "automatic labelling off changes nothing";
}

TEST_F(ModuleLineDoc, DirectionFamiliesAndBubbleEnds) {
  struct Case {
    CGPoint a, b;
    bool bMain;
    BOOL bStart, bEnd;
  };
  const double d45 = 1000.0;
  const double d46 = 1000.0 * std::tan(46.0 * M_PI / 180.0);
  for (const Case& c : {
           // Main lines, bubble at the left end (label ends 1).
           Case{CGPoint(10000, 0), CGPoint(0, 0), true, FALSE, TRUE},
           Case{CGPoint(0, 0), CGPoint(10000, 0), true, TRUE, FALSE},
           Case{CGPoint(0, 0), CGPoint(1000, d45), true, TRUE, FALSE},
           // Cross lines, bubble at the upper end.
           Case{CGPoint(0, 0), CGPoint(1000, d46), false, FALSE, TRUE},
           Case{CGPoint(0, 5000), CGPoint(0, 0), false, TRUE, FALSE},
       }) {
    CRModuleLine line(&m_scope.m_doc, c.a, c.b);
    EXPECT_EQ(line.bInMainDirection(Settings()), c.bMain) << c.b.x << "," << c.b.y;
    EXPECT_EQ(line.m_bLabelStart, c.bStart) << c.b.x << "," << c.b.y;
    EXPECT_EQ(line.m_bLabelEnd, c.bEnd) << c.b.x << "," << c.b.y;
  }
  // A damaged file's main angle, however large or not a number, still sorts a
  // line into a family instead of never ending.
  for (const double dAngle : {540.0, -900.0, std::nan(""), 1e300, -1e300}) {
    Settings().dMainAngle = dAngle;
    CRModuleLine line(&m_scope.m_doc, CGPoint(0, 0), CGPoint(10000, 0));
    if (std::fabs(dAngle) < 1e6 || std::isnan(dAngle)) EXPECT_TRUE(line.bInMainDirection(Settings())) << dAngle;
  }
  Settings().dMainAngle = 0;
  Settings().nMainLabelEnds = 3;
  CRModuleLine both(&m_scope.m_doc, CGPoint(0, 0), CGPoint(100, 0));
  EXPECT_TRUE(both.m_bLabelStart && both.m_bLabelEnd);
}

// The radius of the first circle the pass recorded; 0 without one.
double BubbleRadius(const CDrawPass& pass, CGPoint& centre) {
  for (int i = 0; i < pass.m_buffer.nGetCount(); ++i)
    if (const CRPntBufItem& e = pass.m_buffer.GetItem(i); e.nShape == CRPntBufItem::kCircle) {
      centre = e.centre;
      return e.radius;
    }
  return 0;
}

TEST_F(ModuleLineDoc, ABubbleIsACircleBeyondTheEndWithTheLabelInIt) {
  CRModuleLine line(&m_scope.m_doc, CGPoint(0, 0), CGPoint(10000, 0));
  line.m_sLabel = "A";
  CDrawPass pass;
  line.vDraw(&pass.m_dc, &pass.ctx(), 0, 0);
  EXPECT_EQ(pass.Texts(), (std::vector<std::string>{"A"}));
  CGPoint centre;
  const double r = BubbleRadius(pass, centre);
  // 2.5 mm text at 1:100: H = 375 model units, the smallest radius 0.75 H.
  EXPECT_NEAR(r, 0.75 * 375, 1.0);
  EXPECT_NEAR(centre.x, -r, 1.0) << "beyond the start, on the line's extension";
  EXPECT_NEAR(centre.y, 0, 1e-6);
  // A long label makes the bubble larger than its smallest radius.
  line.m_sLabel = "WWWWWW";
  CDrawPass wide;
  line.vDraw(&wide.m_dc, &wide.ctx(), 0, 0);
  EXPECT_GT(BubbleRadius(wide, centre), r + 1.0);
}

}  // namespace
}  // namespace annotest
