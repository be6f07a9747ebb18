// The records a truss writes for the trusses that bear on it or cross it,
// worked by hand on a plan without walls or roof: a girder along x from 0 to
// 6000 and trusses across it.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "document/vogdoc.h"
#include "exchange/truss_frame.h"
#include "loads/support_records.h"
#include "marks/kind_tests.h"
#include "marks/support_search.h"
#include "truss/truss.h"
#include "wiring/install_model.h"

namespace {

class SupportRecordsTest : public ::testing::Test {
 protected:
  void SetUp() override { vInstallModel(); }

  CRTruss* Add(short nMain, short nSub, CGPoint a, CGPoint b) {
    auto* p = new CRTruss;
    p->m_nMainType = nMain;
    p->m_nSubType = nSub;
    p->m_nPlies = 1;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }

  static std::vector<double> Fields(const CString& s) {
    std::vector<double> out;
    const char* p = s.c_str();
    while (*p) {
      char* end = nullptr;
      out.push_back(std::strtod(p, &end));
      p = *end == ',' ? end + 1 : end;
      if (end == p && *p != ',') break;
    }
    return out;
  }

  CVogDoc m_doc;
};

TEST_F(SupportRecordsTest, ACrossingTrussIsWrittenWithItsDistanceAngleAndPlace) {
  CRTruss* g = Add(2, 0, CGPoint(0, 0), CGPoint(6000, 0));
  g->vSetGirder(true);
  CRTruss* c = Add(0, 0, CGPoint(2500, -3000), CGPoint(2500, 3000));
  CStringArray records;
  vGetSupportRecords(m_doc, *g, records);
  ASSERT_EQ(records.GetSize(), 1);
  const std::vector<double> f = Fields(records[0]);
  ASSERT_EQ(f.size(), 11u) << records[0].c_str();
  const CGPoint o = pntGetOuterEndOnSide(*g, 0, -1);
  EXPECT_EQ(f[0], 0);
  EXPECT_EQ(f[1], 0);
  EXPECT_NEAR(f[2], CGPoint(2500, 0).dDist2D(o), 1e-3) << "from the girder's outer end 0";
  EXPECT_EQ(f[4], 1) << "placed after the girder";
  EXPECT_NEAR(f[5], 90, 1e-6);
  EXPECT_EQ(f[6], 0) << "no roof over it: level";
  EXPECT_NEAR(f[8], c->dGetPlanWidth(), 1e-3);
  EXPECT_EQ(f[9], 0);
  EXPECT_EQ(f[10], -1);
  // Seen from the crossing truss the girder comes first, and is one.
  records.RemoveAll();
  vGetSupportRecords(m_doc, *c, records);
  ASSERT_EQ(records.GetSize(), 1);
  const std::vector<double> h = Fields(records[0]);
  EXPECT_EQ(h[0], 2);
  EXPECT_EQ(h[4], 0);
  EXPECT_NEAR(h[5], 270, 1e-6);
  EXPECT_EQ(h[9], 1);
}

TEST_F(SupportRecordsTest, PostsAreWrittenOnlyBesideTheTrussAndTrussesBeyondItNotAtAll) {
  CRTruss* g = Add(2, 0, CGPoint(0, 0), CGPoint(6000, 0));
  Add(0, 0, CGPoint(8000, -3000), CGPoint(8000, 3000));   // beyond the girder's end
  Add(5, 10, CGPoint(3000, -1000), CGPoint(3000, 1000));  // a post across it
  CRTruss* beside = Add(5, 10, CGPoint(2000, 40), CGPoint(2600, 40));
  CStringArray records;
  vGetSupportRecords(m_doc, *g, records);
  ASSERT_EQ(records.GetSize(), 1);
  const std::vector<double> f = Fields(records[0]);
  EXPECT_EQ(f[0], 5);
  EXPECT_EQ(f[1], 10);
  EXPECT_EQ(f[4], 0);
  EXPECT_NEAR(f[5], 90, 1e-6) << "a post is written as standing across";
  (void)beside;
}

TEST_F(SupportRecordsTest, AFiveEightTrussFarBelowAFiveSevenIsRaisedAbove) {
  CRTruss s;
  s.m_nMainType = 5;
  s.m_nSubType = 8;
  CRTruss t;
  t.m_nMainType = 5;
  t.m_nSubType = 7;
  // The (5, 8) truss's top: its height, its dimension (4, 2) and 300; not
  // below the (5, 7) truss when level with it, the comparison being strict.
  const double dTop = s.m_dHeight[0] + nGetDimValue(s, 4, 2) + 300;
  t.m_dHeight[0] = dTop;
  EXPECT_FALSE(bRaisedAbove(s, t));
  t.m_dHeight[0] = dTop + 0.5;
  EXPECT_TRUE(bRaisedAbove(s, t));
  t.m_nSubType = 8;
  EXPECT_FALSE(bRaisedAbove(s, t));
}

}  // namespace

namespace {

// The end type of an attic truss that a dormer truss or a valley jack meets:
// that of its end nearer the crossing (end 1 on a tie).
TEST_F(SupportRecordsTest, TheEndTypeNearADormerIsThatOfTheAtticTrussesNearerEnd) {
  struct Case {
    const char* pszName;
    short nMain, nSub;  // of S
    short nAtticSub;    // T is (0, this)
    int nAttic;         // T's attic setting
    CGPoint a, b;       // S's ends
    int nExpected;
  } cases[] = {
      {"dormer near end 0", 0, 6, 0, 1, {1000, -2000}, {1000, 2000}, 3},
      {"dormer near end 1", 0, 6, 0, 1, {5000, -2000}, {5000, 2000}, 7},
      {"tie: end 1", 0, 6, 0, 1, {3000, -2000}, {3000, 2000}, 7},
      {"valley jack", 5, 2, 0, 1, {1000, -2000}, {1000, 2000}, 3},
      {"stops short of T", 0, 6, 0, 1, {1000, 500}, {1000, 2000}, 3},
      {"parallel", 0, 6, 0, 1, {0, 500}, {6000, 500}, -1},
      {"S of another kind", 0, 1, 0, 1, {1000, -2000}, {1000, 2000}, -1},
      {"T no attic truss", 0, 6, 0, 0, {1000, -2000}, {1000, 2000}, -1},
      {"T an attic hip", 0, 6, 1, 1, {1000, -2000}, {1000, 2000}, -1},
  };
  for (const Case& c : cases) {
    CRTruss* t = Add(0, c.nAtticSub, CGPoint(0, 0), CGPoint(6000, 0));
    t->m_nAttic = c.nAttic;
    t->m_nDormerType[0] = 3;
    t->m_nDormerType[1] = 7;
    CRTruss* s = Add(c.nMain, c.nSub, c.a, c.b);
    EXPECT_EQ(nGetEndTypeNear(*s, *t), c.nExpected) << c.pszName;
  }
}

// The records through the plan grid of a support search are those of the
// walk over every truss: random plans of every kind that writes or is
// written (hips, valleys, girders, posts, links both ways), posts beside a
// truss just within and just beyond their reach, on one layer and on two
// with and without the all-layers setting.
TEST_F(SupportRecordsTest, TheSearchScopeWritesTheWalksRecords) {
  static const short kinds[][2] = {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 5}, {0, 8}, {2, 0}, {5, 2}, {5, 10}, {1, 0}};
  const auto AllRecords = [this] {
    std::vector<std::string> out;
    for (CObject* o : *m_doc.pGetTrussAr()) {
      CStringArray records;
      vGetSupportRecords(m_doc, *static_cast<CRTruss*>(o), records);
      std::string s;
      for (const CString& r : records) s += std::string(r.c_str()) + ";";
      out.push_back(s);
    }
    return out;
  };
  for (const unsigned seed : {1u, 2u, 3u}) {
    for (CObject* p : *m_doc.pGetTrussAr()) delete p;
    m_doc.pGetTrussAr()->RemoveAll();
    std::mt19937 rng(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    const double dExtent = seed == 3 ? 60000 : 15000;
    for (int i = 0; i < 100; ++i) {
      const auto& k = kinds[std::uniform_int_distribution<int>(0, std::size(kinds) - 1)(rng)];
      const CGPoint a(dExtent * unit(rng), dExtent * unit(rng));
      const double r = unit(rng) < 0.5 ? 6.283185307179586 * unit(rng) : 1.5707963267948966 * (i % 4);
      const double l = 300 + 11000 * unit(rng);
      CRTruss* t = Add(k[0], k[1], a, CGPoint(a.x + l * std::cos(r), a.y + l * std::sin(r)));
      t->vSetGirder(unit(rng) < 0.3);
      t->vSetLayer(unit(rng) < 0.25 ? 1 : 0);
      // A thickness read from a damaged file: a width below nothing.
      if (unit(rng) < 0.1) t->m_dPlyThickness = -200;
    }
    // Posts parallel to the first truss, their middles just within and just
    // beyond their thickness and its width of its line.
    CRTruss& first = *m_doc.pGetTrussAr()->pGetTruss(0);
    first.m_nMainType = 0;
    first.m_nSubType = 0;
    first.vSetLayer(0);
    const double dReach = first.dGetPlanWidth() + 47;
    const double dA = first.dGetAngle() * 3.141592653589793 / 180;
    for (const double d : {dReach - 0.5, dReach + 0.5}) {
      const CGPoint m = first.pntGetEnd(0).vGetMid(first.pntGetEnd(1));
      const CGPoint c(m.x - d * std::sin(dA), m.y + d * std::cos(dA));
      Add(5, 10, CGPoint(c.x - 300 * std::cos(dA), c.y - 300 * std::sin(dA)),
          CGPoint(c.x + 300 * std::cos(dA), c.y + 300 * std::sin(dA)));
    }
    const int n = m_doc.pGetTrussAr()->GetSize();
    for (CObject* o : *m_doc.pGetTrussAr()) {
      auto* t = static_cast<CRTruss*>(o);
      for (int e = 0; e < 2; ++e)
        if (unit(rng) < 0.3) {
          t->m_pLink[e] = m_doc.pGetTrussAr()->pGetTruss(std::uniform_int_distribution<int>(0, n - 1)(rng));
          t->m_nLinkUsed[e] = unit(rng) < 0.8 ? 1 : 0;
        }
    }
    for (const int nAllLayers : {0, 1}) {
      m_doc.vSetCommonShort(164, nAllLayers);
      const std::vector<std::string> walked = AllRecords();
      std::vector<std::string> indexed;
      {
        const CRSupportSearchScope scope(m_doc);
        indexed = AllRecords();
      }
      EXPECT_EQ(indexed, walked) << "seed " << seed << ", all layers " << nAllLayers;
    }
  }
}

}  // namespace
