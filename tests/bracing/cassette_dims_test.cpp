// Dimension lines of a cassette, kind by kind: the deck edges, the member
// centre-line chains, the overall member size along each edge and the
// diagonal; and the command's choice of cassettes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "annotation/mline.h"
#include "annotation/mpoint.h"
#include "bracing/cassette.h"
#include "bracing/cassette_dims.h"
#include "document/vogdoc.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "wiring/install_model.h"

namespace {

// Lays out a 1000 x 2000 cassette with four counter-clockwise corners, fills it with joists on
// demand and checks the lines that vCreateCassetteDimensions hands back in m_lines. The fixture
// frees those lines and the joists. The document and the cassette hold plain pointers to the same
// joists, so the joists must live until the test body has ended. Tests that measure members call
// Joists first. The last test goes through nDimensionCassettes and the document's own arrays
// instead.
class CassetteDims : public ::testing::Test {
 protected:
  CassetteDims() {
    vInstallModel();
    for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 2000), CGPoint(0, 2000)})
      m_cassette->m_aPoints.Add(p);
    m_cassette->vResetOffsets();
  }
  ~CassetteDims() override {
    for (CRMLine* p : m_lines) delete p;
    // The first pass empties the document's array before its delete, so no freed joist stays
    // listed there.
    for (CRTruss* t : m_trusses) {
      m_doc.pGetTrussAr()->RemoveAll();
      delete t;
    }
  }
  // Joists across the cassette, 100 in from its short edges.
  void Joists(const std::vector<double>& xs) {
    // Each joist is entered in three places, but only m_trusses is used to free it.
    for (double x : xs) {
      auto* t = new CRTruss(&m_doc, CRTrussKind(8, 0));
      t->m_pntEnd[0] = CGPoint(x, 100);
      t->m_pntEnd[1] = CGPoint(x, 1900);
      m_doc.pGetTrussAr()->Add(t);
      m_cassette->m_aTrusses.Add(t);
      m_trusses.push_back(t);
    }
  }
  std::vector<CGPoint> Measured(const CRMLine& line) {
    std::vector<CGPoint> out;
    for (const CRMPoint* p : line.m_arrMPoints) {
      CGPoint q;
      p->vGetPnt(q);
      out.push_back(q);
    }
    return out;
  }

  CVogDoc m_doc;
  std::unique_ptr<CRCassette> m_cassette = std::make_unique<CRCassette>();
  std::vector<CRTruss*> m_trusses;
  std::vector<CRMLine*> m_lines;
};

}  // namespace

TEST_F(CassetteDims, EachOptionItsLines) {
  Joists({200, 800});
  // The option flags stand in the order centre lines, deck edges, overall size, diagonal. The
  // length of points is also the number of lines expected: {4, 4} means two lines, each over 2
  // joists x 2 ends.
  struct CCase {
    const char* pszName;
    CRCassetteDimOptions options;
    std::vector<size_t> points;  // measure points per line made
    std::vector<short> types;
  } const cases[] = {
      {"nothing on", {}, {}, {}},
      {"deck edges", {false, true, false, false}, {2, 2}, {1, 1}},
      {"centre lines: both ends of both joists on each edge", {true, false, false, false}, {4, 4}, {2, 2}},
      {"overall size along each edge", {false, false, true, false}, {2, 2}, {2, 2}},
      {"diagonal over the corners", {false, false, false, true}, {2}, {2}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszName);
    // The lines of the previous case are freed and forgotten, so the destructor does not free them
    // again.
    for (CRMLine* p : m_lines) delete p;
    m_lines.clear();
    vCreateCassetteDimensions(*m_cassette, 500, c.options, m_lines);
    ASSERT_EQ(m_lines.size(), c.points.size());
    for (size_t i = 0; i < m_lines.size(); ++i) {
      EXPECT_EQ(m_lines[i]->m_arrMPoints.size(), c.points[i]) << i;
      EXPECT_EQ(m_lines[i]->m_nType, c.types[i]) << i;
    }
  }
}

TEST_F(CassetteDims, EdgesAndSpansMeasureTheRightPoints) {
  // With joists along y the deck outline starts at corner (1000, 0): edge 0
  // runs up the east side, edge 1 back along the north side.
  Joists({200, 800});
  vCreateCassetteDimensions(*m_cassette, 500, {false, true, true, false}, m_lines);
  // Edge lines come first, at 0 and 1, then the overall sizes, at 2 and 3.
  ASSERT_EQ(m_lines.size(), 4u);
  const std::vector<CGPoint> edge0 = Measured(*m_lines[0]);
  ASSERT_EQ(edge0.size(), 2u);
  EXPECT_NEAR(edge0[0].x, 1000, 1e-6);
  // A sum and a distance of 2000 together allow only y 0 and 2000, in either order.
  EXPECT_NEAR(edge0[0].y + edge0[1].y, 2000, 1e-6);
  EXPECT_NEAR(std::fabs(edge0[0].y - edge0[1].y), 2000, 1e-6);
  // Overall size along edge 1: from the first joist's outer face to the
  // last joist's, not the deck.
  const std::vector<CGPoint> size1 = Measured(*m_lines[3]);
  ASSERT_EQ(size1.size(), 2u);
  const double w = m_trusses[0]->dGetPlanWidth();
  // With a plan width of 40, say, the ends would be 180 and 820; the deck would give 0 and 1000.
  EXPECT_NEAR(std::min(size1[0].x, size1[1].x), 200 - w / 2, 1e-6);
  EXPECT_NEAR(std::max(size1[0].x, size1[1].x), 800 + w / 2, 1e-6);
}

TEST_F(CassetteDims, CornersOnlyNeedFourOfThem) {
  CGPointArray five;
  for (const CGPoint& p : {CGPoint(0, 0), CGPoint(1000, 0), CGPoint(1000, 2000), CGPoint(0, 2000), CGPoint(-300, 1000)})
    five.Add(p);
  m_cassette->m_aPoints.RemoveAll();
  m_cassette->m_aPoints.vAppend(five);
  m_cassette->vResetOffsets();
  vCreateCassetteDimensions(*m_cassette, 500, {true, true, true, true}, m_lines);
  EXPECT_TRUE(m_lines.empty());
  EXPECT_EQ(m_cassette->pGetID(CGPoint(3, 3)), nullptr) << "no corner within 0.5";
  // The point is 0.4 off the corner on each axis, about 0.57 in a straight line, and is still
  // accepted. The ID then yields the corner itself, not the point asked for.
  std::unique_ptr<CRID> id(m_cassette->pGetID(CGPoint(1000.4, 1999.6)));
  ASSERT_NE(id, nullptr);
  CGPoint p;
  id->vGetPnt(p);
  EXPECT_DOUBLE_EQ(p.x, 1000);
  EXPECT_DOUBLE_EQ(p.y, 2000);
}

TEST_F(CassetteDims, TheCommandTakesTheGivenOrSelectedCassettes) {
  m_doc.pGetCassetteAr()->Add(m_cassette.get());
  std::vector<CRMLine*> out;
  CObArray none;
  // The list is given but empty, so the cassette in the project is not taken in its place.
  EXPECT_EQ(nDimensionCassettes(m_doc, &none, out, true), 0) << "no cassette given";
  EXPECT_EQ(m_doc.pGetMLineAr()->GetSize(), 0);
  // The array must let go of the cassette, which m_cassette owns.
  m_doc.pGetCassetteAr()->RemoveAll();
}
