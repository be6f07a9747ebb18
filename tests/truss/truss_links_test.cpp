// End links of trusses: the link state, the linking rules, automatic linking
// and attaching, fitting ends onto what they rest on, the linked-by lists and
// handing links over after a division.
#include <gtest/gtest.h>

#include "truss_fixture.h"

namespace trusstest {
namespace {

void ExpectLinkPlan(const CGPoint& p, double x, double y, const char* what = "") {
  EXPECT_NEAR(p.x, x, 1e-6) << what;
  EXPECT_NEAR(p.y, y, 1e-6) << what;
}

class TrussLinksTest : public TrussTest {
 protected:
  // A one-ply truss 45 thick on its centre line.
  CRTruss* Plain(CGPoint a, CGPoint b, short nMain = 0, short nSub = 0) {
    CRTruss* t = Add(nMain, nSub, "T", a, b);
    t->vSetPlies(1, false);
    t->vSetPlyThickness(45, false);
    t->m_nRefLine = 1;
    t->m_dRefOffset = 0;
    return t;
  }
  std::vector<CRTruss*> LinkedBy(const CRTruss& t) {
    std::vector<CRTruss*> out;
    for (CObject* p : t.m_aLinkedBy) out.push_back(static_cast<CRTruss*>(p));
    return out;
  }
};

TEST_F(TrussLinksTest, LinkedByListsKeepDocumentOrder) {
  CRTruss* target = Plain({0, 0}, {6000, 0});
  CRTruss* a = Plain({1000, -3000}, {1000, 0});
  CRTruss* b = Plain({2000, -3000}, {2000, 0});
  CRTruss* c = Plain({3000, -3000}, {3000, 0});
  CRTruss outside;  // in no document array: appended
  c->iLink(1, target, 3);
  a->iLink(1, target, 3);
  target->vAddLinkedBy(&outside);
  b->iLink(1, target, 3);
  b->iLink(1, target, 3);
  EXPECT_EQ(LinkedBy(*target), (std::vector<CRTruss*>{a, b, c, &outside}));
  target->vRemoveLinkedBy(&outside);
  // Replacing a listed truss keeps its place and re-points its ends.
  CRTruss* d = Plain({4000, -3000}, {4000, 0});
  EXPECT_EQ(target->nReplaceLinkRefs(b, d), 1);
  EXPECT_EQ(LinkedBy(*target), (std::vector<CRTruss*>{a, d, c}));
  EXPECT_EQ(target->nReplaceLinkRefs(b, d), 3) << "absent: the list's size";
  c->vSetLink(0, b);
  c->nReplaceLinkRefs(b, d);
  EXPECT_EQ(c->pGetLink(0), d);
  EXPECT_EQ(c->nGetLinkUsed(0), 1) << "state and type are kept";
}

TEST_F(TrussLinksTest, AProjectReadBackListsItsLinkedTrussesInDocumentOrder) {
  CRTruss* target = Plain({0, 0}, {6000, 0});
  CRTruss* a = Plain({1000, -3000}, {1000, 0});
  CRTruss* b = Plain({2000, -3000}, {2000, 0});
  b->iLink(1, target, 3);
  a->iLink(1, target, 3);
  const auto pLoaded = Load(466, Store(Doc(), 466));
  const CRTrussAr& trusses = *pLoaded->pGetTrussAr();
  ASSERT_EQ(trusses.GetSize(), 3);
  const CRTruss& read = *trusses.pGetTruss(0);
  ASSERT_EQ(read.m_aLinkedBy.GetSize(), 2);
  EXPECT_EQ(read.m_aLinkedBy[0], trusses.pGetTruss(1));
  EXPECT_EQ(read.m_aLinkedBy[1], trusses.pGetTruss(2));
}

TEST_F(TrussLinksTest, AFixedEndLetsGoAndTakesNoLink) {
  CRTruss* target = Plain({0, 0}, {6000, 0});
  CRTruss* s = Plain({3000, -3000}, {3000, 0});
  s->iLink(1, target, 3);
  ASSERT_EQ(LinkedBy(*target), std::vector<CRTruss*>{s});
  s->vSetLinkUsed(1, 2);
  EXPECT_TRUE(LinkedBy(*target).empty());
  EXPECT_EQ(s->pGetLink(1), nullptr);
  EXPECT_EQ(s->nGetLinkType(1), 0);
  s->vSetLink(1, target);
  s->vSetLinkType(1, 3);
  EXPECT_EQ(s->pGetLink(1), nullptr);
  EXPECT_EQ(s->nGetLinkType(1), 0);
  EXPECT_EQ(s->nGetLinkUsed(1), 2);
  s->vClearLink(1);
  EXPECT_EQ(s->nGetLinkUsed(1), 2) << "clearing keeps the end fixed";
  // A rafter's ends are never in use, whatever their state.
  CRTruss* r = Plain({0, 0}, {0, 3000}, 1, 0);
  r->vSetLink(0, target);
  EXPECT_EQ(r->nGetLinkUsed(0), 1);
  EXPECT_FALSE(r->bLinkUsed(0));
}

TEST_F(TrussLinksTest, LinkTypeOfAnEndAtATruss) {
  // The target runs along x; its faces lie 22.5 to either side.
  CRTruss* t = Plain({0, 0}, {6000, 0});
  struct {
    CGPoint p;
    double dDirection;
    int nType;
    CGPoint moved;
  } const cases[] = {
      {{6000, 0}, 0, 0, {6000, 0}},          // parallel: never
      {{6000, 0}, 90, 10, {6000, 0}},        // at its end: end to end
      {{3000, 22.5}, 90, 3, {3000, 0}},      // on its second face: the side, onto the axis
      {{3000, 22.9}, 90, 3, {3000, 0}},      // 0.4 off the face
      {{3000, 23.1}, 90, 0, {3000, 23.1}},   // 0.6 off: nothing
      {{3000, -22.5}, 45, 3, {3022.5, 0}},   // first face, slanting: along its own direction
      {{6000.05, 0}, 90, 10, {6000.05, 0}},  // on the centre line, at the end within 0.5
      {{3000, 0}, 270, 3, {3000, 0}},        // on the axis between the ends
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "at " << c.p.x << ", " << c.p.y << " towards " << c.dDirection);
    CGPoint p = c.p;
    EXPECT_EQ(t->nGetLinkTypeAt(p, c.dDirection), c.nType);
    ExpectLinkPlan(p, c.moved.x, c.moved.y);
  }
  // An end that is fixed, or already meets another end to end, is not available.
  t->vSetLinkUsed(1, 2);
  CGPoint p(6000, 0);
  EXPECT_EQ(t->nGetLinkTypeAt(p, 90), 0);
  t->vSetLinkUsed(1, 0);
  CRTruss* other = Plain({6000, 0}, {6000, 3000});
  t->vSetLink(1, other);
  t->vSetLinkType(1, 10);
  p = CGPoint(6000, 0);
  EXPECT_EQ(t->nGetLinkTypeAt(p, 90), 3) << "an end meeting another end to end is passed over";
  // A beam takes no links.
  CRTruss* beam = Plain({0, 1000}, {6000, 1000}, 3, 0);
  p = CGPoint(3000, 1000);
  EXPECT_EQ(beam->nGetLinkTypeAt(p, 90), 0);
}

TEST_F(TrussLinksTest, WallPanelsMeetingOffTheirEndsRestAgainstTheSide) {
  CRTruss* panel = Plain({0, 0}, {6000, 0}, 9, 0);
  CGPoint p(6000, 22.5);  // on the second face beside end 1
  EXPECT_EQ(panel->nGetLinkTypeAt(p, 90), 3) << "moved onto the end: not where it was";
  p = CGPoint(6000, 0);
  EXPECT_EQ(panel->nGetLinkTypeAt(p, 90), 10) << "right at the end";
}

TEST_F(TrussLinksTest, AutoLinkingAnEnd) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  // End to end with equal plies and reference lines: both ways, type 10.
  CRTruss* s = Plain({6000, 3000}, {6000, 0.3});
  s->vAutoLinkEnd(1);
  EXPECT_EQ(s->pGetLink(1), t);
  EXPECT_EQ(s->nGetLinkType(1), 10);
  ExpectLinkPlan(s->pntGetEnd(1), 6000, 0, "set to the meeting point");
  EXPECT_EQ(t->pGetLink(1), s);
  EXPECT_EQ(t->nGetLinkType(1), 10);
  EXPECT_TRUE(LinkedBy(*t).empty()) << "end to end trusses hold each other at their ends";
  // Different plies: type 2, one way, listed.
  CRTruss* u = Plain({0, 3000}, {0, 0});
  u->vSetPlies(2, false);
  u->vAutoLinkEnd(1);
  EXPECT_EQ(u->pGetLink(1), t);
  EXPECT_EQ(u->nGetLinkType(1), 2);
  EXPECT_EQ(t->pGetLink(0), nullptr);
  EXPECT_EQ(LinkedBy(*t), std::vector<CRTruss*>{u});
  // On the side: type 3, onto the axis.
  CRTruss* v = Plain({3000, -3000}, {3000, -22.5});
  v->vAutoLinkEnd(1);
  EXPECT_EQ(v->nGetLinkType(1), 3);
  ExpectLinkPlan(v->pntGetEnd(1), 3000, 0);
  // Rafters and lean-tos do not link; a linked end is not linked again.
  for (short nMain : {1, 4}) {
    CRTruss* r = Plain({2000, -3000}, {2000, 0}, nMain, 0);
    r->vAutoLinkEnd(1);
    EXPECT_EQ(r->pGetLink(1), nullptr) << "main type " << nMain;
  }
  CRTruss* w = Plain({4000, -3000}, {4000, 0});
  w->vSetLink(1, v);
  w->vSetLinkType(1, 2);
  w->vAutoLinkEnd(1);
  EXPECT_EQ(w->pGetLink(1), v);
}

TEST_F(TrussLinksTest, AttachingFreeEnds) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  CRTruss* a = Plain({1000, -3000}, {1000, -22.5});
  CRTruss* b = Plain({6000, 0}, {6000, 3000});
  b->vSetPlies(2, false);  // would meet end to end with other plies: not made
  CRTruss* c = Plain({2000, -3000}, {2000, 0});
  c->vSetLinkUsed(1, 2);
  CObArray list;
  for (CRTruss* p : {t, a, b, c}) list.Add(p);
  EXPECT_EQ(t->nAttachEnds(list), 1);
  EXPECT_EQ(a->pGetLink(1), t);
  EXPECT_EQ(a->nGetLinkType(1), 3);
  ExpectLinkPlan(a->pntGetEnd(1), 1000, -22.5, "attaching does not move the end");
  EXPECT_EQ(b->pGetLink(0), nullptr);
  EXPECT_EQ(c->pGetLink(1), nullptr) << "fixed";
  EXPECT_EQ(LinkedBy(*t), std::vector<CRTruss*>{a});
}

TEST_F(TrussLinksTest, FittingEndsOntoTheTrussTheyRestOn) {
  CRTruss* t = Plain({0, 0}, {6000, 0});
  CRTruss* s = Plain({3000, -3000}, {3000, 0});
  s->iLink(1, t, 3);
  t->vMove(0, 500);
  s->vFitToLinks(&Doc());
  ExpectLinkPlan(s->pntGetEnd(1), 3000, 500, "follows the moved truss");
  // The crossing 0.4 beyond the target's end 0 still counts; 0.6 does not.
  t->vMove(3000.4, 0);
  s->vFitToLinks(&Doc());
  EXPECT_EQ(s->pGetLink(1), t);
  t->vMove(0.2, 0);
  s->vFitToLinks(&Doc());
  EXPECT_EQ(s->pGetLink(1), nullptr);
  EXPECT_EQ(s->nGetLinkUsed(1), 0);
  EXPECT_TRUE(LinkedBy(*t).empty()) << "the target forgot it";
}

TEST_F(TrussLinksTest, DividingHandsEachLinkedTrussToThePartItMeets) {
  CRTruss* a = Plain({0, 0}, {3000, 0});
  CRTruss* b = Plain({3000, 0}, {6000, 0});  // the other part of the divided truss
  CRTruss* l1 = Plain({1000, -3000}, {1000, 0});
  CRTruss* l2 = Plain({4000, -3000}, {4000, 0});
  CRTruss* l3 = Plain({8000, -3000}, {8000, 0});
  CRTruss* l4 = Plain({-2000, 500}, {-1000, 500});  // parallel: meets neither
  for (CRTruss* l : {l1, l2, l3, l4}) l->iLink(1, a, 3);
  a->vHandOverLinks(b);
  EXPECT_EQ(LinkedBy(*a), std::vector<CRTruss*>{l1});
  EXPECT_EQ(LinkedBy(*b), std::vector<CRTruss*>{l2});
  EXPECT_EQ(l1->pGetLink(1), a);
  EXPECT_EQ(l2->pGetLink(1), b);
  EXPECT_EQ(l3->pGetLink(1), nullptr);
  EXPECT_EQ(l4->pGetLink(1), nullptr);
}

TEST_F(TrussLinksTest, KindsThatMayLink) {
  Doc().vSetCommonShort(164, 0);
  Doc().vSetCommonShort(298, 0);
  struct {
    short tMain, tSub, lMain, lSub;
    bool bSameLayer;
    bool bCan;
  } const cases[] = {
      {0, 0, 0, 0, true, true},    {0, 6, 0, 0, true, false},  {0, 6, 2, 2, true, false},   {0, 6, 0, 1, true, true},
      {9, 1, 9, 1, true, true},    {9, 1, 9, 2, true, false},  {9, 1, 9, 1, false, false},  {9, 1, 0, 0, true, false},
      {11, 0, 11, 3, false, true}, {11, 0, 0, 0, true, false}, {10, 0, 0, 0, false, false}, {10, 0, 0, 0, true, true},
      {5, 18, 8, 0, true, false},  {8, 0, 5, 18, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.tMain << "/" << c.tSub << " taking " << c.lMain << "/" << c.lSub);
    CRTruss* t = Plain({0, 0}, {6000, 0}, c.tMain, c.tSub);
    CRTruss* l = Plain({0, 0}, {0, 6000}, c.lMain, c.lSub);
    l->vSetLayer(c.bSameLayer ? t->nGetLayer() : t->nGetLayer() + 1);
    EXPECT_EQ(t->bCanLinkKinds(*l), c.bCan);
  }
  // Project settings let wall panels (298) and joists (164) link across layers.
  Doc().vSetCommonShort(298, 1);
  Doc().vSetCommonShort(164, 1);
  CRTruss* t = Plain({0, 0}, {6000, 0}, 9, 1);
  CRTruss* l = Plain({0, 0}, {0, 6000}, 9, 1);
  l->vSetLayer(t->nGetLayer() + 1);
  EXPECT_TRUE(t->bCanLinkKinds(*l));
  CRTruss* j = Plain({0, 0}, {6000, 0}, 10, 0);
  CRTruss* k = Plain({0, 0}, {0, 6000});
  k->vSetLayer(j->nGetLayer() + 1);
  EXPECT_TRUE(j->bCanLinkKinds(*k));
}

}  // namespace
}  // namespace trusstest
