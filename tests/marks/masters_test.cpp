// Masters: the truss standing for a mark, the attic truss a line follows and
// the main truss a hip-end truss follows; the change set of girders.
#include <gtest/gtest.h>

#include "marks/change_set.h"
#include "marks/masters.h"
#include "marks_fixture.h"

namespace markstest {
namespace {

class MastersTest : public MarksTest {
 protected:
  CRTrussAr Of(std::initializer_list<CRTruss*> ts) {
    CRTrussAr a;
    for (CRTruss* t : ts) a.Add(t);
    return a;
  }
  // Both ends move by dX along x, so for the line at x = 0 the size of dX is the truss's distance
  // from it. The order of a and b sets the direction, and the two fields make it a designed attic
  // truss.
  CRTruss* Attic(double dX, CGPoint a, CGPoint b) {
    CRTruss* t = Add("AT", 0, 0, {a.x + dX, a.y}, {b.x + dX, b.y});
    t->m_nAttic = 1;
    t->m_nDesignStatus = 2;
    return t;
  }
};

TEST_F(MastersTest, TheLongerTrussStandsForTheMarkWhenLengthsDifferByMoreThanOne) {
  // Main type 0 sub-type 0: heights do not decide. Table: second truss's extra length.
  struct Case {
    double dExtra;
    bool bSecond;
  } cases[] = {{1.1, true}, {0.9, false}, {-1.1, false}};
  // The marks differ only in case, yet b can win, so letter case must not matter when trusses are
  // gathered under a mark. With 1.1 extra b is chosen; with 0.9 the lengths count as equal and the
  // first truss stays.
  for (const Case& c : cases) {
    CRTruss a(&Doc(), CRTrussKind(0, 0)), b(&Doc(), CRTrussKind(0, 0));
    a.iSetMark("M");
    b.iSetMark("m");
    a.m_pntEnd[1] = CGPoint(5000, 0);
    b.m_pntEnd[1] = CGPoint(5000 + c.dExtra, 0);
    CRTrussAr both;
    both.Add(&a);
    both.Add(&b);
    EXPECT_EQ(pGetMarkMaster("M", both), c.bSecond ? &b : &a) << c.dExtra;
    // The trusses live on the stack, so the array drops its pointers before they go out of scope.
    both.RemoveAll();
  }
  EXPECT_EQ(pGetMarkMaster("X", Trusses()), nullptr);
}

// The distances are 1000 for the opposite truss and 1000.5 for the one pointing the line's way. A
// gap of 0.5 counts as a tie, so direction decides. At 3000 the far truss is out of the tie, and
// its matching direction no longer helps.
TEST_F(MastersTest, TheAtticTrussPointingTheLineWayWinsANearTie) {
  const CGLine line(CGPoint(0, 0), CGPoint(0, 5000));
  CRTruss* opposite = Attic(1000, {0, 5000}, {0, 0});
  CRTruss* same = Attic(-1000.5, {0, 0}, {0, 5000});
  CRTruss* far = Attic(3000, {0, 0}, {0, 5000});
  EXPECT_EQ(pFindMasterOfLine(Of({opposite, same, far}), line, true), same);
  EXPECT_EQ(pFindMasterOfLine(Of({opposite, far}), line, true), opposite) << "nearest without a tie";
  same->m_nDesignStatus = 0;
  opposite->m_nDesignStatus = 0;
  EXPECT_EQ(pFindMasterOfLine(Of({opposite, same}), line, true), nullptr) << "only designed ones";
  // With the last argument false, undesigned trusses take part and the same tie is decided the
  // same way.
  EXPECT_EQ(pFindMasterOfLine(Of({opposite, same}), line, false), same);
}

// Rank goes before distance. From J at y = 0 the girder is 100 away, M1 500 and M2 1500, yet M2 is
// chosen first because it is designed, unlinked and no girder. Taking the design status from each
// winner in turn uncovers the next rank.
TEST_F(MastersTest, AHipEndTrussFollowsTheNearestUnlinkedDesignedMainTruss) {
  CRTruss* t = Add("J", 0, 0, {0, 0}, {2000, 0});
  CRTruss* nearLinked = Add("M1", 0, 0, {0, 500}, {4000, 500});
  CRTruss* farFree = Add("M2", 0, 0, {0, 1500}, {4000, 1500});
  CRTruss* girder = Add("G", 0, 0, {0, 100}, {4000, 100});
  CRTruss* beam = Add("B", 0, 1, {0, 5000}, {4000, 5000});
  for (CRTruss* c : {nearLinked, farFree, girder}) c->m_nDesignStatus = 2;
  girder->vSetGirder(true);
  // The beam is here only to give M1 a link; it is never marked as designed.
  nearLinked->iLink(0, beam, 0);
  EXPECT_EQ(pGetMaster(&Doc(), t), farFree) << "an unlinked main truss first";
  farFree->m_nDesignStatus = 0;
  EXPECT_EQ(pGetMaster(&Doc(), t), nearLinked);
  nearLinked->m_nDesignStatus = 0;
  EXPECT_EQ(pGetMaster(&Doc(), t), girder) << "girders only as the last resort";
}

TEST_F(MastersTest, TheChangeSetKeepsGirdersOnceAndNothingElse) {
  CRTrussChangeSet set;
  CRTruss* g = Add("G", 0, 0);
  CRTruss* g5 = Add("G5", 5, 0);
  CRTruss* plain = Add("P", 0, 0);
  g->vSetGirder(true);
  g5->vSetGirder(true);
  set.vAddChanged(&Doc(), g);
  set.vAddChanged(&Doc(), g);
  // A girder of main type 5 is not kept, so the one entry expected below is G, although it was
  // added twice.
  set.vAddChanged(&Doc(), g5);
  set.vAddChanged(&Doc(), plain);
  ASSERT_EQ(set.GetChanged().GetSize(), 1);
  CStringArray marks;
  set.vGetCarriedMarks(marks);
  EXPECT_EQ(marks.GetSize(), 0);
  set.vClear();
  EXPECT_TRUE(set.GetChanged().IsEmpty());
}

}  // namespace
}  // namespace markstest
