// Where an infill section lies: its outline between the two boundaries, the
// edge its members are counted along, the settings the section page compares,
// the commands a section lets its trusses run, and regeneration of a section
// whose first truss has no design.
#include <gtest/gtest.h>

#include <vector>

#include "bracing/infill.h"
#include "document/vogdoc.h"
#include "infill_fixture.h"
#include "model/command_ids.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/opening.h"

namespace {

// Checks how an infill section beside a truss gets its geometry, answers commands and survives
// regeneration, one step at a time. Most tests place trusses with the fixture's Add, build a
// section against them and set by hand the lines, corners, supports or openings that earlier steps
// would normally supply, then call a single step. That order matters: boundary lines come before
// the outline, and the outline before opening intervals are asked for. Trusses and openings sit in
// the fixture's m_doc, which the section steps search, while sections are either locals or heap
// objects linked to their trusses.
class InfillPlace : public infilltest::InfillFixture {};

// Compares x and y only, to a millionth; a test that cares about z has to check it separately.
void ExpectNear(const CGPoint& p, double x, double y, const char* pszWhat) {
  EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
  EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}

TEST_F(InfillPlace, TheOutlineIsTrimmedToTheShorterBoundary) {
  // The edges are the second boundary, and p0y to p3y are the expected y values of the four
  // corners, the x values being the same in each case.
  struct Case {
    const char* pszWhat;
    CGPoint edge1, edge2;
    double p0y, p1y, p2y, p3y;
  } const cases[] = {
      {"as long", CGPoint(3000, 0), CGPoint(3000, 8000), 0, 8000, 0, 8000},
      {"longer: the first truss's ends stay", CGPoint(3000, -1000), CGPoint(3000, 9000), 0, 8000, 0, 8000},
      {"shorter: pulled in", CGPoint(3000, 2000), CGPoint(3000, 6000), 2000, 6000, 2000, 6000},
      {"shorter, reversed", CGPoint(3000, 6000), CGPoint(3000, 2000), 2000, 6000, 2000, 6000},
  };
  CRTruss* t = Add(CGPoint(0, 0), CGPoint(0, 8000));
  for (const Case& c : cases) {
    CRInfillSection s(t, c.edge1, c.edge2);
    // Both boundary lines are filled in before bMakeOutline, which trims them against each other.
    // With a second boundary from y 2000 to 6000, the first line's 0 to 8000 shrinks to 2000 to
    // 6000 as well.
    s.m_pntLine1[0] = CGPoint(0, 0);
    s.m_pntLine1[1] = CGPoint(0, 8000);
    s.m_pntLine2[0] = c.edge1;
    s.m_pntLine2[1] = c.edge2;
    ASSERT_TRUE(s.bMakeOutline(0)) << c.pszWhat;
    // Corners 0 and 1 lie on the first boundary, 2 and 3 on the second, and both pairs run in the
    // first boundary's direction. So a second boundary drawn from 6000 down to 2000 still gives
    // corner 2 at 2000 and corner 3 at 6000.
    ExpectNear(s.m_pntCorner[0], 0, c.p0y, c.pszWhat);
    ExpectNear(s.m_pntCorner[1], 0, c.p1y, c.pszWhat);
    ExpectNear(s.m_pntCorner[2], 3000, c.p2y, c.pszWhat);
    ExpectNear(s.m_pntCorner[3], 3000, c.p3y, c.pszWhat);
  }
  // A second boundary along the roof's base line gives no outline.
  CRInfillSection s(t, CGPoint(1000, 9000), CGPoint(4000, 9000));
  // This second boundary runs along x at y 9000, at right angles to the first, and the refusal
  // shows only in the return value.
  s.m_pntLine1[0] = CGPoint(0, 0);
  s.m_pntLine1[1] = CGPoint(0, 8000);
  s.m_pntLine2[0] = s.m_pntEdge1;
  s.m_pntLine2[1] = s.m_pntEdge2;
  EXPECT_FALSE(s.bMakeOutline(0));
}

// Only an opening whose centre lies in the section gives an interval on the
// first truss's line; one beside the section gives none.
TEST_F(InfillPlace, OnlyOpeningsInTheSectionGiveIntervals) {
  CRTruss* t = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRInfillSection s(t, CGPoint(3000, 0), CGPoint(3000, 8000));
  s.m_pntLine1[0] = CGPoint(0, 0);
  s.m_pntLine1[1] = CGPoint(0, 8000);
  s.m_pntLine2[0] = s.m_pntEdge1;
  s.m_pntLine2[1] = s.m_pntEdge2;
  ASSERT_TRUE(s.bMakeOutline(0));
  std::vector<CROpening*> openings;
  // The section covers x 0 to 3000 and y 0 to 8000, so the centre at (1500, 4000) is inside and
  // the one at x 6000 is beyond the second boundary.
  for (const CGPoint& centre : {CGPoint(1500, 4000), CGPoint(6000, 2000)}) {
    auto* o = new CROpening(&m_doc, centre, 0.0);
    o->m_nSide = 1;
    o->m_dWidth = 700;
    o->m_dLength = 1000;
    // The outline is built after the width and length are set, so that it can take up these sizes.
    o->vBuildOutline();
    m_doc.pGetOpeningAr()->Add(o);
    openings.push_back(o);
  }
  CGPointArray intervals;
  s.vGetOpeningSegments(m_doc, 0, 0, intervals);
  // An interval is stored as two consecutive points, its ends, so a size of 2 means one interval.
  EXPECT_EQ(intervals.GetSize(), 2) << "one interval, from the opening inside";
  for (int i = 0; i < intervals.GetSize(); ++i) {
    EXPECT_NEAR(intervals[i].x, 0, 1e-6);
    EXPECT_GT(intervals[i].y, 3000) << "at the inner opening, not the one beside the section at y 2000";
    EXPECT_LT(intervals[i].y, 5600);
  }
  // The array is emptied first, so the document holds no pointers to the openings once they are
  // deleted.
  m_doc.pGetOpeningAr()->RemoveAll();
  for (CROpening* o : openings) delete o;
}

TEST_F(InfillPlace, TheSupportEdgeReachesBeyondTheSupportPoints) {
  CRTruss* t = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRInfillSection s(t, CGPoint(3000, 0), CGPoint(3000, 8000));
  // The corners are set directly, so this test does not depend on bMakeOutline.
  s.m_pntCorner[0] = CGPoint(0, 0);
  s.m_pntCorner[1] = CGPoint(0, 8000);
  s.m_pntCorner[2] = CGPoint(3000, 0);
  s.m_pntCorner[3] = CGPoint(3000, 8000);
  CGPoint a, b;
  s.vGetSupportEdge(a, b);
  ExpectNear(a, 0, 0, "no supports: the corners");
  ExpectNear(b, 0, 8000, "no supports: the corners");
  // Each support point counts only with its flag set. The edge then runs past the points by 50 at
  // both ends: 500 becomes 450 and 7500 becomes 7550.
  s.m_bLowSupport = s.m_bHighSupport = true;
  s.m_pntLowSupport = CGPoint(0, 500);
  s.m_pntHighSupport = CGPoint(0, 7500);
  s.vGetSupportEdge(a, b);
  ExpectNear(a, 0, 450, "50 beyond the low support");
  ExpectNear(b, 0, 7550, "50 beyond the high support");
  // With members standing at the supports the extra 50 is dropped, and the edge ends exactly on
  // the support points.
  s.vSetSupportMembers(true);
  s.vGetSupportEdge(a, b);
  ExpectNear(a, 0, 500, "members at the supports");
  ExpectNear(b, 0, 7500, "members at the supports");
}

TEST_F(InfillPlace, SectionsAgreeOnRealsWithinHalfAMillimetre) {
  CRTruss* t = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRInfillSection a(t, CGPoint(3000, 0), CGPoint(3000, 8000));
  CRInfillSection b(t, CGPoint(-3000, 0), CGPoint(-3000, 8000));
  a.vSetSpacing(600);
  struct Case {
    double dOther;
    bool bEqual;
  } const cases[] = {{600.4, true}, {600.6, false}, {599.5, true}};
  // Against 600, a difference of 0.4 is equal and 0.6 is not; 599.5 shows that exactly half a
  // millimetre still counts as equal.
  for (const Case& c : cases) {
    b.vSetSpacing(c.dOther);
    EXPECT_EQ(bAllSectionsEqual(0, {&a, &b}), c.bEqual) << c.dOther;
  }
  // The first argument picks the setting to compare: 0 reads the spacing and 5 the post layout.
  // Setting 4 still agrees, so a change in one setting does not spill into another.
  b.vSetPostLayout(1);
  EXPECT_FALSE(bAllSectionsEqual(5, {&a, &b}));
  EXPECT_TRUE(bAllSectionsEqual(4, {&a, &b}));
  // An empty list counts as agreeing.
  EXPECT_TRUE(bAllSectionsEqual(0, {}));
}

TEST_F(InfillPlace, OnlyBoundariesOrDesignedSectionsLetTrussesBeEdited) {
  CRTruss* first = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRTruss* member = Add(CGPoint(0, 100), CGPoint(3000, 100), 5, 0);
  auto* s = new CRInfillSection(first, CGPoint(3000, 0), CGPoint(3000, 8000));
  // The link is made from both sides: the section lists its member, and the member lists the
  // section.
  s->m_aMembers.Add(member);
  member->vAddInfill(s);
  const UINT kEdit = 32773;
  EXPECT_TRUE(s->bAllowCommand(kEdit, *first, &m_doc)) << "a boundary may be edited";
  EXPECT_FALSE(s->bAllowCommand(kEdit, *member, &m_doc)) << "an undesigned member may not";
  EXPECT_TRUE(s->bAllowCommand(ID_DELETE_INFILL_SECTIONS, *member, &m_doc));
  EXPECT_FALSE(s->bAllowCommand(ID_REMOVE_INFILL_TRUSSES, *member, &m_doc)) << "nothing designed to remove";
  // Only the design status changes here, and it alone turns both refusals above into permissions.
  // Deleting the section was allowed even without a design.
  member->m_nDesignStatus = 1;
  EXPECT_TRUE(s->bAllowCommand(kEdit, *member, &m_doc));
  EXPECT_TRUE(s->bAllowCommand(ID_REMOVE_INFILL_TRUSSES, *member, &m_doc));
}

TEST_F(InfillPlace, AFirstTrussWithoutDesignLosesTheMembers) {
  CRTruss* first = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRTruss* member = Add(CGPoint(0, 100), CGPoint(3000, 100), 5, 0);
  auto* s = new CRInfillSection(first, CGPoint(3000, 0), CGPoint(3000, 8000));
  s->m_aMembers.Add(member);
  member->vAddInfill(s);
  vRegenerateInfill(m_doc);
  EXPECT_EQ(s->m_aMembers.GetSize(), 0);
  // From here the member serves only as a value to look up; none of its fields are read after
  // regeneration has dropped it.
  EXPECT_EQ(m_doc.pGetTrussAr()->Find(member), -1) << "the member left the project";
  ASSERT_EQ(first->m_aInfill.GetSize(), 1) << "the section stays with its truss";
}

TEST_F(InfillPlace, WithoutARoofThereIsNoPreviewAndTheSectionIsUntouched) {
  CRTruss* first = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRTruss* second = Add(CGPoint(3000, 0), CGPoint(3000, 8000));
  auto* s = new CRInfillSection(first, second, false);
  // An arbitrary marker: if the preview stored a computed outline in the section, this corner
  // would no longer be (7, 7).
  s->m_pntCorner[2] = CGPoint(7, 7);
  CGPointArray starts, ends;
  s->vGetPreviewLines(m_doc, starts, ends);
  EXPECT_TRUE(starts.IsEmpty());
  EXPECT_TRUE(ends.IsEmpty());
  ExpectNear(s->m_pntCorner[2], 7, 7, "drawing changes nothing");
}

}  // namespace

namespace {

// Trusses of one mark share the spacing the governing opening offers: the
// largest half width among them, none changed when no opening governs.
TEST_F(InfillPlace, TrussesOfAMarkTakeTheLargestOpeningSpacing) {
  auto* pOpening = new CROpening;
  pOpening->m_PntInsert = CGPoint(2000, -300);
  pOpening->vSetWidth(1000);
  pOpening->vSetLength(600);
  pOpening->vBuildOutline();
  pOpening->vSetSide(0);  // side A
  m_doc.pGetOpeningAr()->Add(pOpening);
  CGPointArray o;
  pOpening->vGetOutline(o);
  ASSERT_GE(o.GetSize(), 3);
  // The expected spacing is measured from the opening's own outline, as half the side between
  // points 1 and 2, which is why at least three points are required first.
  const double dHalf = o[1].dDist2D(o[2]) / 2;

  CRTruss* governed = Add(CGPoint(0, 0), CGPoint(6000, 0));
  CRTruss* away = Add(CGPoint(0, 5000), CGPoint(6000, 5000));
  // Both start at 900, so an untouched spacing can be told from one that was taken over.
  governed->m_dCC = away->m_dCC = 900;
  CObArray group;
  group.Add(governed);
  group.Add(away);

  CRInfillSection::vEqualiseSpacing(m_doc, group);
  EXPECT_EQ(governed->m_dCC, 900) << "no opening side: nothing offered";
  EXPECT_EQ(away->m_dCC, 900);

  // Without an opening side the first call left both at 900; the side is what lets a truss be
  // offered a spacing.
  governed->vSetOpeningSide(2);
  away->vSetOpeningSide(2);  // the opening does not meet it: it offers nothing
  CRInfillSection::vEqualiseSpacing(m_doc, group);
  EXPECT_NEAR(governed->m_dCC, dHalf, 1e-9);
  EXPECT_NEAR(away->m_dCC, dHalf, 1e-9) << "the whole mark takes the offered spacing";
}

}  // namespace

namespace {

// In an attic section, a line starting on a side-A opening interval runs
// square across to the far edge; other lines are left as they are.
TEST_F(InfillPlace, LinesAtSideAOpeningsRunSquareAcross) {
  CRTruss* t = Add(CGPoint(0, 0), CGPoint(0, 8000));
  CRInfillSection s(t, CGPoint(3000, 0), CGPoint(3000, 8000));
  s.m_pntLine1[0] = CGPoint(0, 0);
  s.m_pntLine1[1] = CGPoint(0, 8000);
  s.m_pntCorner[0] = CGPoint(0, 0);
  s.m_pntCorner[1] = CGPoint(0, 8000);
  s.m_pntCorner[2] = CGPoint(3000, 0);
  s.m_pntCorner[3] = CGPoint(3000, 8000);
  // The two points form one interval on the first boundary, from y 2000 to 3000, with both ends
  // belonging to it.
  s.m_aOpeningsA.Add(CGPoint(0, 2000));
  s.m_aOpeningsA.Add(CGPoint(0, 3000));
  struct Case {
    const char* pszWhat;
    CGPoint start, end;
    bool bMoved;
    CGPoint wantEnd;
  } const cases[] = {
      {"on the interval: square across", CGPoint(0, 2500, 700), CGPoint(2000, 2600, 700), true,
       CGPoint(3000, 2500, 700)},
      {"at the interval's end", CGPoint(0, 3000, 700), CGPoint(3000, 3400, 700), true, CGPoint(3000, 3000, 700)},
      {"beside it: untouched", CGPoint(0, 3500, 700), CGPoint(3000, 3900, 700), false, CGPoint(3000, 3900, 700)},
  };
  // A start at y 2500 lies within 2000 to 3000, so an end at (2000, 2600) moves to (3000, 2500):
  // it takes the start's y and is carried on to the far edge. A start at 3500 is outside, and its
  // end stays at y 3900.
  for (const Case& c : cases) {
    // The call may change the points it is given, so it works on copies and the case keeps the
    // originals for comparison.
    CGPoint start = c.start, end = c.end;
    EXPECT_EQ(s.bProjectOnOpeningsA(start, end), c.bMoved) << c.pszWhat;
    ExpectNear(start, c.start.x, c.start.y, c.pszWhat);
    ExpectNear(end, c.wantEnd.x, c.wantEnd.y, c.pszWhat);
    EXPECT_EQ(end.z, 700) << c.pszWhat;
  }
}

}  // namespace
