// Noggins along a line between parallel trusses: where they stand, what they
// link to, and the lines that get none.
#include <gtest/gtest.h>

#include <vector>

#include "bracing/noggin.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

class Noggins : public ::testing::Test {
 protected:
  Noggins() : m_scope(&m_doc) {
    for (double x : {0.0, 600.0, 1200.0}) m_trusses.push_back(Add(CGPoint(x, 0), CGPoint(x, 4000)));
    m_maker.vInit(m_doc);
  }
  ~Noggins() override {
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  CRTruss* Add(CGPoint a, CGPoint b) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(0, 0));
    t->m_pntEnd[0] = a;
    t->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(t);
    return t;
  }
  double Width(int nSub) { return m_doc.pGetFormats()->dGetReal(static_cast<short>(nSub)); }

  CVogDoc m_doc;
  CRCurrentDocScope m_scope;
  std::vector<CRTruss*> m_trusses;
  CRNogginMaker m_maker;
};

TEST_F(Noggins, ALineAlongABaySpansNogginsBetweenItsTwoTrusses) {
  m_maker.vFillLine(CGLine(CGPoint(300, 500), CGPoint(300, 3500)), 0, 600, 0, 0);
  const CObArray& made = m_maker.GetMade();
  // The first and last stand half a noggin width in from the ends, the rest
  // at 600 from the first while a further 600 fits behind; the rest beyond
  // (more than 600.6) gets one in its middle.
  const double w = Width(7);
  const double first = 500 + w / 2, last = 3500 - w / 2;
  ASSERT_GT(last - first, 2400.6);
  ASSERT_LT(last - first, 3000 - 1);
  const std::vector<double> expected = {first, first + 600, first + 1200, first + 1800, (first + 1800 + last) / 2,
                                        last};
  ASSERT_EQ(made.GetSize(), static_cast<int>(expected.size()));
  for (int i = 0; i < made.GetSize(); ++i) {
    const auto* t = static_cast<const CRTruss*>(made[i]);
    EXPECT_EQ(t->m_nMainType, 5);
    EXPECT_EQ(t->m_nSubType, 7);
    EXPECT_NEAR(t->m_pntEnd[0].y, expected[static_cast<size_t>(i)], 1e-6);
    EXPECT_NEAR(t->m_pntEnd[0].x, 0, 1e-6);
    EXPECT_NEAR(t->m_pntEnd[1].x, 600, 1e-6);
    EXPECT_EQ(t->pGetLink(0), m_trusses[0]);
    EXPECT_EQ(t->pGetLink(1), m_trusses[1]);
    EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
}

TEST_F(Noggins, LinesAcrossOrOnATrussGetNone) {
  struct Case {
    const char* pszWhat;
    CGLine line;
  } const cases[] = {
      {"at right angles across the trusses", CGLine(CGPoint(-300, 2000), CGPoint(1500, 2000))},
      {"on a truss", CGLine(CGPoint(600, 500), CGPoint(600, 3500))},
      {"beside all trusses", CGLine(CGPoint(2000, 500), CGPoint(2000, 3500))},
  };
  for (const Case& c : cases) {
    m_maker.vFillLine(c.line, 0, 600, 0, 0);
    EXPECT_EQ(m_maker.GetMade().GetSize(), 0) << c.pszWhat;
  }
}

TEST_F(Noggins, TheSubTypeFollowsTheLineSideAndFloorJoists) {
  CRTruss joist(&m_doc, CRTrussKind(8, 0));
  EXPECT_EQ(nNogginSubType(1, *m_trusses[0]), 6);
  EXPECT_EQ(nNogginSubType(2, *m_trusses[0]), 9);
  EXPECT_EQ(nNogginSubType(0, *m_trusses[0]), 7);
  EXPECT_EQ(nNogginSubType(1, joist), 16);
}

TEST_F(Noggins, APieceTooShortForTheDistancesGetsNone) {
  std::vector<CGPoint> points;
  m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000)), 7, 90, 600, 600, 600, points);
  EXPECT_TRUE(points.empty());
  m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000)), 7, 90, 0, 0, 0, points);
  EXPECT_EQ(points.size(), 2u) << "without a spacing only the first and the last";
}

// Between the first and the last noggin they stand every spacing, and a rest
// longer than a spacing gets one in its middle; a tiny spacing from a
// damaged setting gives no endless row.
TEST_F(Noggins, NogginsBetweenTheFirstAndTheLastFollowTheSpacingRule) {
  const double w = Width(7);
  struct Case {
    double dSpacing;
    std::vector<double> between;  // after the first noggin
  } const cases[] = {{400, {400, 700}}, {500, {500}}, {0.001, {}}};
  for (const Case& c : cases) {
    std::vector<CGPoint> points;
    // The first and the last noggin 1000 apart.
    m_maker.vPlaceAlong(CGLine(CGPoint(300, 0), CGPoint(300, 1000 + w)), 7, 90, c.dSpacing, 0, 0, points);
    ASSERT_EQ(points.size(), c.between.size() + 2) << c.dSpacing;
    EXPECT_NEAR(points.back().y - points.front().y, 1000, 1e-6);
    for (size_t i = 0; i < c.between.size(); ++i)
      EXPECT_NEAR(points[i + 1].y - points.front().y, c.between[i], 1e-6) << c.dSpacing;
  }
}

}  // namespace
