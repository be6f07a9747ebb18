// The attic layouts of an infill section: support points from the design's
// support joints, raised joints on a sloped roof, the trusses crossing an
// attic, the binders over the posts and the collars between the raised
// joints, and the outline trimmed and restored around a layout.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bracing/infill.h"
#include "bracing/infill_lines.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "infill_fixture.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

// A section 3000 across: the first truss's line on x = 0 from y 0 to 4000,
// the drawn far edge on x = -3000; members run across in direction 180.
class InfillAttic : public infilltest::InfillFixture {
 protected:
  InfillAttic() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    vMakeRectangleSection();
    m_pFirst->iSetMark("A1");
    m_pFirst->vDesignNameFromMark();
    m_pSection->m_dAtticSpacing = 1000;
    m_pSection->m_bAttic = true;
  }
  // A post of the section across it at y, standing at the height.
  CRTruss* AddPost(double y, double dHeight) {
    auto* t = new CRTruss(&m_doc, CRTrussKind(5, 7));
    t->m_pntEnd[0] = CGPoint(0, y);
    t->m_pntEnd[1] = CGPoint(-3000, y);
    t->m_dHeight[0] = t->m_dHeight[1] = dHeight;
    m_pSection->vAddMember(m_doc, t);
    return t;
  }
  void WriteJoints(const std::vector<std::string>& joints) {
    std::string text = "[Geo_Kbw]\r\nJnt_No=" + std::to_string(joints.size()) + "\r\n";
    for (size_t i = 0; i < joints.size(); ++i) text += "Jnt_" + std::to_string(i + 1) + "=" + joints[i] + "\r\n";
    m_folder.Write("A1.kbi", text);
  }
  double Width(short nSub) {
    const CRFormats* p = m_doc.pGetFormats();
    return p ? p->dGetReal(nSub) : 0.0;
  }

  CTempFolder m_folder;
};

// The support joints (types 2 and 3) of the design carry the section: the
// one nearest each end of the first truss, one joint near both only the end
// it is nearer to.
TEST_F(InfillAttic, ADesignedFirstTrussGivesItsSupportJointsAsSupports) {
  struct Case {
    const char* pszWhat;
    std::vector<std::string> joints;
    bool bLow, bHigh;
    double dLow, dHigh;  // along the truss from the design origin
  } const cases[] = {
      {"two supports", {"2,300,0,1,300,0,1", "1,2000,0,1,2000,0,1", "3,3700,0,1,3700,0,1"}, true, true, 300, 3700},
      {"one support near the low end", {"2,500,0,1,500,0,1"}, true, false, 500, 0},
      {"one support near the high end", {"3,3500,0,1,3500,0,1"}, false, true, 0, 3500},
      {"no support joints", {"1,500,0,1,500,0,1", "4,3500,0,1,3500,0,1"}, false, false, 0, 0},
  };
  const double y0 = m_pFirst->pntGetKbwOrigin(0, -1).y;
  for (const Case& c : cases) {
    WriteJoints(c.joints);
    CRInfillSection& s = *m_pSection;
    s.m_bLowSupport = s.m_bHighSupport = true;
    s.vGetDesignSupports(m_doc);
    EXPECT_EQ(s.m_bLowSupport, c.bLow) << c.pszWhat;
    EXPECT_EQ(s.m_bHighSupport, c.bHigh) << c.pszWhat;
    if (c.bLow) {
      EXPECT_NEAR(s.m_pntLowSupport.y, y0 + c.dLow, 1e-6) << c.pszWhat;
    }
    if (c.bHigh) {
      EXPECT_NEAR(s.m_pntHighSupport.y, y0 + c.dHigh, 1e-6) << c.pszWhat;
    }
  }
}

TEST(InfillRaisedJoints, TheSlopeIsTakenFromTheLoadLineSegmentOverThePoint) {
  CGPointArray ridge;  // up to a ridge at 2000, given from its far end
  ridge.Add(CGPoint(4000, 0, 0));
  ridge.Add(CGPoint(2000, 0, 1000));
  ridge.Add(CGPoint(0, 0, 0));
  CGPointArray flat;
  flat.Add(CGPoint(0, 0, 500));
  flat.Add(CGPoint(4000, 0, 500));
  struct Case {
    const CGPointArray* pLine;
    double x;
    bool bFound;
    double dSlope;
  } const cases[] = {
      {&ridge, 1000, true, 26.5650512}, {&ridge, 3000, true, -26.5650512}, {&ridge, 5000, false, 0},
      {&ridge, -1, false, 0},           {&flat, 1000, false, 0},
  };
  for (const Case& c : cases) {
    double dSlope = 0;
    EXPECT_EQ(bFindSlopeAt(*c.pLine, c.x, dSlope), c.bFound) << c.x;
    if (c.bFound) {
      EXPECT_NEAR(dSlope, c.dSlope, 1e-6) << c.x;
    }
  }
}

// Two hips cross the attic: the one meeting the centre line nearest its low
// end and the one nearest its high end; other kinds and trusses inside the
// section do not count.
TEST_F(InfillAttic, TheCrossingTrussesNearestBothEndsOfTheCentreLine) {
  CRTruss* pLow = Add(CGPoint(500, 800), CGPoint(-3000, 2000), 0, 2);
  CRTruss* pHigh = Add(CGPoint(500, 3300), CGPoint(-3000, 2200), 5, 2);
  Add(CGPoint(500, 100), CGPoint(-3000, 100), 0, 0);     // no hip
  Add(CGPoint(-500, 1000), CGPoint(-2500, 1200), 0, 2);  // crosses neither boundary
  std::vector<CRTruss*> found;
  m_pSection->vFindAtticCrossTrusses(m_doc, found);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(found[0], pLow);
  EXPECT_EQ(found[1], pHigh);
}

TEST_F(InfillAttic, JointPointsRunningIntoACrossingTrussAreDropped) {
  CRTruss* pHip = Add(CGPoint(0, 1000), CGPoint(-3000, 2500), 0, 2);
  struct Case {
    double y;
    bool bKept;
    const char* pszWhat;
  } const cases[] = {
      {1020, true, "meets the hip 45 from its start"},
      {2000, false, "runs into the hip 2236 from its start"},
      {2500, true, "meets the hip at its end"},
      {3000, false, "meets the hip's line beyond its end"},
      {500, true, "meets the hip's line before its start"},
  };
  for (const Case& c : cases) {
    CGPointArray points;
    points.Add(CGPoint(0, c.y));
    m_pSection->vDropBlockedLines({pHip}, 180, points);
    EXPECT_EQ(points.GetSize() == 1, c.bKept) << c.pszWhat;
  }
}

TEST_F(InfillAttic, LinesIntoACrossingTrussAreTakenShortenedToIt) {
  CRTruss* pHip = Add(CGPoint(0, 1000), CGPoint(-3000, 2500), 0, 2);
  CRTruss* pAside = Add(CGPoint(-100, 3800), CGPoint(-200, 3900), 0, 2);
  std::vector<CRTruss*> trusses = {pHip, pAside};
  CGPointArray starts, ends, outStarts, outEnds;
  for (double y : {0.0, 2000.0, 1500.0}) {
    starts.Add(CGPoint(0, y));
    ends.Add(CGPoint(-3000, y));
  }
  std::vector<CRTruss*> outTrusses;
  vTakeCrossings(trusses, starts, ends, outStarts, outEnds, outTrusses);
  ASSERT_EQ(starts.GetSize(), 1);
  EXPECT_NEAR(starts[0].y, 0, 1e-6) << "the line that crosses nothing stays";
  ASSERT_EQ(outStarts.GetSize(), 2);
  EXPECT_NEAR(outStarts[0].y, 1500, 1e-6) << "the last line first";
  EXPECT_NEAR(outEnds[0].x, -1000, 1e-6);
  EXPECT_NEAR(outStarts[1].y, 2000, 1e-6);
  EXPECT_NEAR(outEnds[1].x, -2000, 1e-6);
  EXPECT_EQ(outTrusses, (std::vector<CRTruss*>{pHip, pHip}));
  EXPECT_EQ(trusses, (std::vector<CRTruss*>{pHip})) << "a truss no line crosses leaves the list";
}

TEST_F(InfillAttic, RaftersCrossingAHipKeepThePartAwayFromItsStart) {
  Add(CGPoint(0, 1000), CGPoint(-3000, 2500), 0, 2);
  Add(CGPoint(-3000, 3000), CGPoint(0, 3000), 0, 0);  // not a hip: no cut
  CGPointArray starts, ends, outStarts, outEnds;
  starts.Add(CGPoint(-1000, -500));
  ends.Add(CGPoint(-1000, 4500));
  starts.Add(CGPoint(-2800, -500));  // misses the hip
  ends.Add(CGPoint(-2800, 100));
  vCutLinesAtTrusses(*m_doc.pGetTrussAr(), starts, ends, outStarts, outEnds);
  ASSERT_EQ(outStarts.GetSize(), 1);
  EXPECT_NEAR(outStarts[0].y, 4500, 1e-6) << "from the end farther from where the hip starts";
  EXPECT_NEAR(outEnds[0].x, -1000, 1e-6);
  EXPECT_NEAR(outEnds[0].y, 1500, 1e-6) << "to the crossing";
}

TEST_F(InfillAttic, TrimmingTheOutlineMovesTheFarCornersAlong) {
  CRInfillSection& s = *m_pSection;
  CGPoint saved[4];
  s.vGetCorners(saved);
  s.vTrimCorners(CGPoint(0, 1000), CGPoint(0, 3000), 180);
  EXPECT_NEAR(s.m_pntCorner[0].y, 1000, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[1].y, 3000, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[2].y, 1000, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[2].x, -3000, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[3].y, 3000, 1e-6);
  // A point off the first truss's line leaves its corner alone.
  s.vSetCorners(saved);
  s.vTrimCorners(CGPoint(-500, 1000), CGPoint(0, 3000), 180);
  EXPECT_NEAR(s.m_pntCorner[0].y, 0, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[2].y, 0, 1e-6);
  EXPECT_NEAR(s.m_pntCorner[1].y, 3000, 1e-6);
  s.vSetCorners(saved);
  EXPECT_NEAR(s.m_pntCorner[1].y, 4000, 1e-6);
}

// Binders lie lengthwise over the range of the posts, resting on the posts,
// at the posts' height; none without posts or with an infill opening.
TEST_F(InfillAttic, BindersSpanThePostsAndRestOnThem) {
  CRInfillSection& s = *m_pSection;
  s.m_nMemberLayout = 0;  // the binders rest on the posts
  struct Case {
    const char* pszWhat;
    bool bPosts, bOpeningInfill;
    size_t nBinders;
  } const cases[] = {
      {"posts at 1000 and 3000", true, false, 2},
      {"no posts: no range", false, false, 0},
      {"an infill opening", true, true, 0},
  };
  for (const Case& c : cases) {
    s.vDeleteMembers(m_doc);
    CRTruss* pPosts[2] = {nullptr, nullptr};
    if (c.bPosts) {
      pPosts[0] = AddPost(1000, 2500);
      pPosts[1] = AddPost(3000, 2500);
    }
    s.m_bOpeningInfill = c.bOpeningInfill;
    s.vCreateType8Members(m_doc, 180);
    const std::vector<CRTruss*> binders = Members(8);
    ASSERT_EQ(binders.size(), c.nBinders) << c.pszWhat;
    // Across the 3000 from the first truss at 1000, offset by the mean width.
    const double dOffset = (Width(0) + Width(8)) / 2;
    for (size_t i = 0; i < binders.size(); ++i) {
      const CRTruss& t = *binders[i];
      EXPECT_NEAR(t.m_pntEnd[0].x, -1000.0 * static_cast<double>(i + 1) - dOffset, 1e-6) << c.pszWhat;
      EXPECT_NEAR(std::min(t.m_pntEnd[0].y, t.m_pntEnd[1].y), 1000, 1e-6) << c.pszWhat;
      EXPECT_NEAR(std::max(t.m_pntEnd[0].y, t.m_pntEnd[1].y), 3000, 1e-6) << c.pszWhat;
      EXPECT_EQ(t.pGetLink(0), pPosts[0]) << c.pszWhat;
      EXPECT_EQ(t.pGetLink(1), pPosts[1]) << c.pszWhat;
      EXPECT_DOUBLE_EQ(t.m_dHeight[0], 2500) << "at the height of the post it rests on";
      EXPECT_DOUBLE_EQ(t.dGetCC(), 1000);
    }
  }
  s.m_bOpeningInfill = false;
}

// Collars copy the stretch between the two lower attic joints across the
// section; a collar whose ends touch no member is not made.
TEST_F(InfillAttic, CollarsRunBetweenTheTwoAtticJointsAndNeedSomethingAtBothEnds) {
  WriteJoints({"4,1000,2400,1,1000,2400,1", "4,3000,2400,1,3000,2400,1"});
  const double y0 = m_pFirst->pntGetKbwOrigin(0, -1).y;
  CRInfillSection& s = *m_pSection;
  struct Case {
    const char* pszWhat;
    bool bPosts;
    size_t nCollars;
  } const cases[] = {{"posts under both ends", true, 4}, {"nothing at the ends", false, 0}};
  for (const Case& c : cases) {
    s.vDeleteMembers(m_doc);
    CRTruss* pPosts[2] = {nullptr, nullptr};
    if (c.bPosts) {
      pPosts[0] = AddPost(y0 + 1000, 0);
      pPosts[1] = AddPost(y0 + 3000, 0);
    }
    s.vCreateType9Members(m_doc, 180);
    const std::vector<CRTruss*> collars = Members(9);
    ASSERT_EQ(collars.size(), c.nCollars) << c.pszWhat;
    const double dOffset = (Width(8) + Width(9)) / 2;
    for (size_t i = 0; i < collars.size(); ++i) {
      const CRTruss& t = *collars[i];
      EXPECT_NEAR(t.m_pntEnd[0].x, -600.0 * static_cast<double>(i + 1) - dOffset, 1e-6) << c.pszWhat;
      EXPECT_NEAR(t.m_pntEnd[0].y, y0 + 1000, 1e-6);
      EXPECT_NEAR(t.m_pntEnd[1].y, y0 + 3000, 1e-6);
      EXPECT_EQ(t.pGetLink(0), pPosts[0]);
      EXPECT_EQ(t.pGetLink(1), pPosts[1]);
      EXPECT_EQ(t.m_sMark, collars[0]->m_sMark) << "equal lengths share a mark";
    }
  }
}

// Beside a side-B opening between two posts, lengthwise lines run from post
// to post: the first half a member width from the opening's edge, then every
// spacing on towards the boundary's face, on both sides of the opening.
TEST_F(InfillAttic, LinesBesideAnOpeningRunBetweenThePostsAroundIt) {
  CRInfillSection& s = *m_pSection;
  auto* o = new CROpening(&m_doc, CGPoint(-1500, 2000), 0.0);
  o->vSetSide(1);
  o->vSetWidth(400);
  o->vSetLength(400);
  o->vBuildOutline();
  m_doc.pGetOpeningAr()->Add(o);
  for (double y : {1600.0, 2400.0, 3500.0, 3700.0}) s.m_aOpeningsB.Add(CGPoint(0, y));
  AddPost(1000, 0);
  AddPost(3000, 0);
  AddPost(3900, 0);  // beyond the nearer post after the opening
  CGPointArray starts, ends;
  s.vGetType1LinesAtOpenings(m_doc, starts, ends);

  CGPointArray corners;
  o->vGetOutline(corners);
  const double dHalf = Width(1) / 2;
  std::vector<double> expected;  // the lines' distances from the opening's nearest corner, per side
  for (const CGLine& face : {s.lnGetFirstFace(), s.lnGetSecondFace()}) {
    double dGap = 1e9;
    for (int k = 0; k < corners.GetSize(); ++k) dGap = std::min(dGap, face.dDistToLine(corners[k]));
    ASSERT_GT(dGap, 100);
    size_t nBefore = expected.size();
    expected.push_back(dHalf);
    vSpacingRule(dGap - dHalf, 600, [&](double u) { expected.push_back(dHalf + u); });
    ASSERT_GE(expected.size(), nBefore + 2) << "a gap wide enough for more than the line at the edge";
  }
  ASSERT_EQ(static_cast<size_t>(starts.GetSize()), expected.size());
  for (int i = 0; i < starts.GetSize(); ++i) {
    EXPECT_NEAR(std::min(starts[i].y, ends[i].y), 1000, 1e-6) << "from the post before the opening";
    EXPECT_NEAR(std::max(starts[i].y, ends[i].y), 3000, 1e-6) << "to the nearest post after it";
    EXPECT_NEAR(starts[i].x, ends[i].x, 1e-6) << "lengthwise";
  }

  // With one opening interval only, or without posts on both sides, none.
  s.m_aOpeningsB.RemoveAt(3);
  s.m_aOpeningsB.RemoveAt(2);
  starts.RemoveAll();
  ends.RemoveAll();
  s.vGetType1LinesAtOpenings(m_doc, starts, ends);
  EXPECT_EQ(starts.GetSize(), 0);
  m_doc.pGetOpeningAr()->RemoveAll();
  delete o;
}

// Joists of an attic lie in the zones beyond its posts: with a post layout
// across at the supports and between them towards the posts, otherwise
// lengthwise, each zone laid as a section of its own.
TEST_F(InfillAttic, AtticJoistsLieInTheZonesBeyondThePosts) {
  CRInfillSection& s = *m_pSection;
  AddPost(1000, 0);
  AddPost(3000, 0);
  s.m_bLowSupport = s.m_bHighSupport = true;
  s.m_pntLowSupport = CGPoint(0, 200);
  s.m_pntHighSupport = CGPoint(0, 3800);
  struct Case {
    const char* pszWhat;
    bool bSupportMembers, bHighSupport;
    std::vector<double> ys;  // the lines across, where they start on the first truss
  } const cases[] = {
      // From each support to the posts 800 away: no full spacing fits, one in the middle.
      {"across at the supports and between", false, true, {200, 600, 3800, 3400}},
      {"support members stand at the supports", true, true, {600, 3400}},
      {"without both supports", false, false, {}},
  };
  s.m_nPostLayout = 1;
  for (const Case& c : cases) {
    s.m_bSupportMembers = c.bSupportMembers;
    s.m_bHighSupport = c.bHighSupport;
    CGPointArray starts, ends;
    s.vGetType1Lines(m_doc, 180, starts, ends);
    ASSERT_EQ(static_cast<size_t>(starts.GetSize()), c.ys.size()) << c.pszWhat;
    for (size_t i = 0; i < c.ys.size(); ++i) {
      EXPECT_NEAR(starts[static_cast<int>(i)].y, c.ys[i], 1e-6) << c.pszWhat;
      EXPECT_NEAR(ends[static_cast<int>(i)].x, -3000, 1e-6) << c.pszWhat;
    }
  }

  // Post layout 0: lengthwise in each zone, 600 apart across the 3000.
  s.m_nPostLayout = 0;
  s.m_bSupportMembers = false;
  s.m_bLowSupport = s.m_bHighSupport = false;
  CGPointArray starts, ends;
  s.vGetType1Lines(m_doc, 180, starts, ends);
  ASSERT_EQ(starts.GetSize(), 8);
  for (int i = 0; i < starts.GetSize(); ++i) {
    const double lo = std::min(starts[i].y, ends[i].y), hi = std::max(starts[i].y, ends[i].y);
    EXPECT_NEAR(hi - lo, 1000, 1e-6) << "a zone beyond the posts";
    EXPECT_TRUE(hi <= 1000 + 1e-6 || lo >= 3000 - 1e-6) << "nothing between the posts";
  }
  EXPECT_NEAR(s.m_pntCorner[1].y, 4000, 1e-6) << "the outline is whole again";
}

}  // namespace
