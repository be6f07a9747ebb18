// The members of an infill section: the spacing rule, lines cut by the
// outline and at openings, and the members the builders make from them with
// their marks and links.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "bracing/infill.h"
#include "bracing/infill_lines.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "infill_fixture.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

TEST(InfillSpacingRule, PlacesLinesBySpacingWithAMiddleLineForALongRest) {
  struct Case {
    double f, s;
    std::vector<double> expected;
  } const cases[] = {
      {1800, 600, {600, 1200}},
      {1900, 600, {600, 1200, 1550}},
      {1199.5, 600, {600}},
      {600, 300, {300}},
      {500, 600, {}},
      {1800, 0, {}},
      {1800, -600, {}},
      // A spacing read from a damaged file: no endless run of members.
      {1e6, 1e-12, {}},
      {1.0 / 0.0, 600, {}},
  };
  for (const Case& c : cases) {
    std::vector<double> got;
    vSpacingRule(c.f, c.s, [&](double u) { got.push_back(u); });
    EXPECT_EQ(got, c.expected) << c.f << " at " << c.s;
  }
}

class InfillMembers : public infilltest::InfillFixture {
 protected:
  InfillMembers() { vMakeRectangleSection(); }
};

TEST_F(InfillMembers, TheOutlineCutsAndClipsLines) {
  const CRInfillSection& s = *m_pSection;
  CGPoint a, b;
  ASSERT_TRUE(s.bCutAcross(CGPoint(-1000, 2000), 90, 0, 0, a, b));
  EXPECT_NEAR(a.x, -1000, 1e-6);
  EXPECT_NEAR(std::min(a.y, b.y), 0, 1e-6);
  EXPECT_NEAR(std::max(a.y, b.y), 4000, 1e-6);
  EXPECT_FALSE(s.bCutAcross(CGPoint(1000, 2000), 90, 0, 0, a, b)) << "a line beside the outline";

  ASSERT_TRUE(s.bClipToOutline(CGPoint(-1000, -500), CGPoint(-1000, 5000), a, b));
  EXPECT_NEAR(a.y, 0, 1e-6);
  EXPECT_NEAR(b.y, 4000, 1e-6);
  ASSERT_TRUE(s.bClipToOutline(CGPoint(-1000, 500), CGPoint(-1000, 3000), a, b)) << "inside: unchanged";
  EXPECT_NEAR(a.y, 500, 1e-6);
  EXPECT_NEAR(b.y, 3000, 1e-6);
  EXPECT_FALSE(s.bClipToOutline(CGPoint(1000, 500), CGPoint(1000, 3000), a, b)) << "wholly outside";
}

TEST_F(InfillMembers, LinesAreCutAtAnOpeningAndShortPartsDropped) {
  CGPointArray openings;  // an interval of the first truss's line from y 1000 to 2000
  openings.Add(CGPoint(0, 1000));
  openings.Add(CGPoint(0, 2000));
  CGPointArray starts, ends;
  starts.Add(CGPoint(-1000, 0));  // crosses the whole opening: two parts
  ends.Add(CGPoint(-1000, 4000));
  starts.Add(CGPoint(-2000, 1500));  // starts inside: loses that part
  ends.Add(CGPoint(-2000, 4000));
  starts.Add(CGPoint(-2500, 0));  // ends just past the opening's start: 1200 kept
  ends.Add(CGPoint(-2500, 1200));
  starts.Add(CGPoint(-2800, 1750));  // wholly inside, 200 long: too short
  ends.Add(CGPoint(-2800, 1950));
  vCutLinesAtSegments(*m_pSection, 180, openings, starts, ends);
  ASSERT_EQ(starts.GetSize(), 4);
  struct Expect {
    double x, y0, y1;
  } const expected[] = {{-1000, 0, 1000}, {-1000, 2000, 4000}, {-2000, 2000, 4000}, {-2500, 0, 1000}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(starts[i].x, expected[i].x, 1e-6) << i;
    EXPECT_NEAR(starts[i].y, expected[i].y0, 1e-6) << i;
    EXPECT_NEAR(ends[i].y, expected[i].y1, 1e-6) << i;
  }
}

TEST_F(InfillMembers, RaftersAndSupportMembersAreMadeAndLinked) {
  CRInfillSection& s = *m_pSection;
  s.m_bSupportMembers = true;
  s.m_bLowSupport = s.m_bHighSupport = true;
  s.m_pntLowSupport = CGPoint(0, 100, 2750);
  s.m_pntHighSupport = CGPoint(0, 3900, 2750);
  // A truss along the drawn edge carries the far ends.
  CRTruss* pEdge = Add(CGPoint(-3000, -500), CGPoint(-3000, 4500));
  s.vCreateType3Members(m_doc, 180);
  s.vCreateType0Members(m_doc, 180, {});

  const std::vector<CRTruss*> supports = Members(3);
  ASSERT_EQ(supports.size(), 2u);
  for (CRTruss* t : supports) {
    EXPECT_EQ(t->m_nMainType, 5);
    EXPECT_EQ(t->pGetLink(0), m_pFirst);
    EXPECT_EQ(t->pGetLink(1), pEdge) << "the far end rests on the truss along the drawn edge";
    EXPECT_DOUBLE_EQ(t->dGetCC(), 600);
    EXPECT_EQ(t->m_nMarkAnchor, 1) << "mark in the middle";
    EXPECT_EQ(t->m_nMarkSide, 0) << "beside the left face";
  }
  EXPECT_EQ(supports[0]->m_sMark, supports[1]->m_sMark) << "equal lengths share a mark";

  // Lengthwise rafters across 3000 at 600: 600, 1200, 1800, 2400.
  const std::vector<CRTruss*> rafters = Members(0);
  ASSERT_EQ(rafters.size(), 4u);
  for (size_t i = 0; i < rafters.size(); ++i) {
    EXPECT_NEAR(rafters[i]->m_pntEnd[0].x, -600.0 * static_cast<double>(i + 1), 1e-6);
    EXPECT_NEAR(rafters[i]->lnGetLine().dLength2D(), 4000, 1e-6);
    EXPECT_EQ(rafters[i]->m_sMark, rafters[0]->m_sMark);
  }
  EXPECT_NE(rafters[0]->m_sMark, supports[0]->m_sMark);
  EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 8);

  s.vDeleteMembers(m_doc);
  EXPECT_EQ(s.m_aMembers.GetSize(), 0);
  EXPECT_EQ(m_doc.pGetTrussAr()->GetSize(), 2) << "the boundaries stay";
}

TEST_F(InfillMembers, MembersOfOneBuilderShareAMarkWithinOneInLength) {
  CRInfillSection& s = *m_pSection;
  CRTruss* a = Add(CGPoint(-500, 0), CGPoint(-500, 2400), 5, 0);
  a->iSetMark("IA");
  const std::vector<CRTruss*> same = {a};
  struct Case {
    double dLength;
    bool bShared;
  } const cases[] = {{2400.0, true}, {2400.9, true}, {2401.5, false}, {2398.0, false}};
  for (const Case& c : cases) {
    CRTruss probe(&m_doc, CRTrussKind(5, 0));
    probe.m_pntEnd[0] = CGPoint(-900, 0);
    probe.m_pntEnd[1] = CGPoint(-900, c.dLength);
    EXPECT_EQ(s.sGetMemberMark(m_doc, probe, same) == "IA", c.bShared) << c.dLength;
  }
}

TEST_F(InfillMembers, FarEndsStayFreeWithoutATrussAlongTheEdge) {
  CRInfillSection& s = *m_pSection;
  s.vCreateType0Members(m_doc, 180, {});
  const std::vector<CRTruss*> rafters = Members(0);
  ASSERT_FALSE(rafters.empty());
  for (CRTruss* t : rafters) {
    EXPECT_EQ(t->pGetLink(0), nullptr) << "lengthwise rafters do not end on the first truss";
    EXPECT_EQ(t->pGetLink(1), nullptr);
  }
}

// Posts stand at the first truss's post joints, across to the truss along
// the drawn edge; a joint within 300 of a side-B opening gives way to the
// posts at both sides of the opening.
TEST_F(InfillMembers, PostsAtTheJointsAndBesideTheOpenings) {
  CTempFolder folder;
  m_doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  m_pFirst->iSetMark("P1");
  m_pFirst->vDesignNameFromMark();
  folder.Write("P1.kbi",
               "[Geo_Kbw]\r\nJnt_No=3\r\nJnt_1=1,1000,0,2,1000,0,1\r\nJnt_2=1,2800,0,2,2800,0,1\r\n"
               "Jnt_3=1,1500,0,1,1500,0,1\r\n");
  CRInfillSection& s = *m_pSection;
  s.m_aOpeningsB.Add(CGPoint(0, 3000));
  s.m_aOpeningsB.Add(CGPoint(0, 3500));
  CRTruss* pEdge = Add(CGPoint(-3000, -500), CGPoint(-3000, 4500));
  s.vCreateType7Members(m_doc, 180);
  const std::vector<CRTruss*> posts = Members(7);
  ASSERT_EQ(posts.size(), 3u) << "the joint at 2800 lies within 300 of the opening";
  const double y0 = m_pFirst->pntGetKbwOrigin(0, -1).y;
  const double expected[] = {y0 + 1000, 3000, 3500};
  for (size_t i = 0; i < posts.size(); ++i) {
    const CRTruss& t = *posts[i];
    EXPECT_NEAR(t.m_pntEnd[0].y, expected[i], 1e-6) << i;
    EXPECT_NEAR(t.m_pntEnd[0].x, 0, 1e-6) << "from the first truss";
    EXPECT_NEAR(t.m_pntEnd[1].x, -3000, 1e-6) << "to the far edge";
    EXPECT_EQ(t.pGetLink(0), m_pFirst);
    EXPECT_EQ(t.pGetLink(1), pEdge);
    EXPECT_EQ(t.m_nOpeningSide, i == 0 ? 0 : 1) << "the posts beside the opening know its side";
    EXPECT_EQ(t.m_nMarkAnchor, 1) << "posts show their mark in the middle";
    EXPECT_EQ(t.m_nMarkSide, 2) << "beside the right face";
  }
  EXPECT_EQ(posts[1]->m_sMark, posts[2]->m_sMark) << "equal lengths share a mark";
  EXPECT_NE(posts[0]->m_sMark, posts[1]->m_sMark) << "laid out by the openings, their posts are marked apart";
}

// With two or more side-A openings along the first truss the rafters stand
// in the stretches the openings leave free, each stretch laid across the
// section from the far edge back (3000 at 600: 600 to 2400 from it), or from
// a line crossing the way in both directions.
TEST_F(InfillMembers, RaftersAroundTwoSideAOpenings) {
  CRInfillSection& s = *m_pSection;
  for (double y : {1000.0, 1400.0, 2600.0, 3000.0}) s.m_aOpeningsA.Add(CGPoint(0, y));
  const std::vector<std::pair<double, double>> stretches = {{0, 1000}, {1400, 2600}, {3000, 4000}};
  struct Case {
    const char* pszWhat;
    std::vector<CGLine> crossing;
    std::vector<double> x;  // across, in laying order
  } const cases[] = {
      {"nothing crosses", {}, {-2400, -1800, -1200, -600}},
      // 1000 to the crossing: one line in its middle; 2000 beyond it: 600,
      // 1200 and the middle of the rest 800.
      {"a line 1000 in", {CGLine(CGPoint(-1000, -1000), CGPoint(-1000, 5000))}, {-500, -1600, -2200, -2600}},
      {"a line beside the section", {CGLine(CGPoint(-4000, -1000), CGPoint(-4000, 5000))}, {-2400, -1800, -1200, -600}},
  };
  for (const Case& c : cases) {
    CGPointArray starts, ends;
    s.vGetType0LinesAtOpenings(180, c.crossing, starts, ends);
    ASSERT_EQ(starts.GetSize(), static_cast<int>(stretches.size() * c.x.size())) << c.pszWhat;
    int i = 0;
    for (const auto& [y0, y1] : stretches)
      for (double x : c.x) {
        EXPECT_NEAR(starts[i].x, x, 1e-6) << c.pszWhat << ", line " << i;
        EXPECT_NEAR(ends[i].x, x, 1e-6) << c.pszWhat << ", line " << i;
        EXPECT_NEAR(std::min(starts[i].y, ends[i].y), y0, 1e-6) << c.pszWhat << ", line " << i;
        EXPECT_NEAR(std::max(starts[i].y, ends[i].y), y1, 1e-6) << c.pszWhat << ", line " << i;
        ++i;
      }
  }
  // Overlapping openings leave no stretch between them; one opening too
  // close to the outline's end leaves none shorter than 200.
  s.m_aOpeningsA.RemoveAll();
  for (double y : {100.0, 1500.0, 1200.0, 4000.0}) s.m_aOpeningsA.Add(CGPoint(0, y));
  CGPointArray starts, ends;
  s.vGetType0LinesAtOpenings(180, {}, starts, ends);
  EXPECT_EQ(starts.GetSize(), 0) << "no free stretch of 200 or more";

  // The builder takes this layout only with two openings or more: one
  // opening leaves the regular rafters, cut at it.
  s.m_aOpeningsA.RemoveAll();
  for (double y : {1000.0, 1400.0, 2600.0, 3000.0}) s.m_aOpeningsA.Add(CGPoint(0, y));
  s.vCreateType0Members(m_doc, 180, {});
  EXPECT_EQ(Members(0).size(), 12u);
  for (CRTruss* t : Members(0)) {
    EXPECT_EQ(t->m_nMarkAnchor, 1);
    EXPECT_EQ(t->m_nMarkSide, 0);
  }
  s.vDeleteMembers(m_doc);
  s.m_aOpeningsA.RemoveAll();
  s.m_aOpeningsA.Add(CGPoint(0, 1000));
  s.m_aOpeningsA.Add(CGPoint(0, 1400));
  s.vCreateType0Members(m_doc, 180, {});
  EXPECT_EQ(Members(0).size(), 8u) << "four regular rafters, each cut in two at the opening";
}

// A section let go of its trusses tells the openings between its boundaries
// to stop trimming: the trusses it leaves stay as it made them. Deleting a
// section with its truss (a closing document) touches no opening.
TEST_F(InfillMembers, ReleasingASectionStopsTheOpeningsBetweenItsBoundaries) {
  const auto opening = [&](double x, double y) {
    auto* p = new CROpening(&m_doc, CGPoint(x, y), 0);
    p->m_dWidth = 900;
    p->m_dLength = 1000;
    p->vBuildOutline();
    p->vAdd(&m_doc);
    return p;
  };
  CROpening* pInside = opening(-2000, 1500);
  CROpening* pAcrossTheEnd = opening(-2000, 3500);
  CROpening* pBeyondTheEdge = opening(-3500, 1500);
  auto* pOther = new CRInfillSection(m_pFirst, CGPoint(-3000, -500), CGPoint(-3000, 4500));
  std::copy(m_pSection->m_pntCorner, m_pSection->m_pntCorner + 4, pOther->m_pntCorner);
  delete pOther;
  EXPECT_TRUE(pInside->bTrimsTrusses()) << "deleted, not released";

  m_pSection->vReleaseAll(&m_doc);
  EXPECT_FALSE(pInside->bTrimsTrusses());
  EXPECT_TRUE(pAcrossTheEnd->bTrimsTrusses()) << "reaches past P1-P3";
  EXPECT_TRUE(pBeyondTheEdge->bTrimsTrusses());
  EXPECT_EQ(m_pSection->m_pTruss, nullptr);
  EXPECT_EQ(m_pFirst->m_aInfill.GetSize(), 0);
}

}  // namespace
