// The member rectangles and supports a truss keeps between paints are those
// it would make afresh after any change of what they are made from.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/service.h"
#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

const char* const kDesign =
    "[Result]\nStatus=2\n[Geo_Kbw]\nMember_no=3\n"
    "Member_1=45,4,0,0,3000,2100,3000,1920,253,0,0,1,0\n"
    "Member_2=45,4,3000,2100,6000,0,5747,0,3000,1920,0,2,0\n"
    "Member_3=45,4,0,0,6000,0,6000,120,0,120,0,3,0\n"
    "[Load_Trans]\nSup_No=2\nSup_1=2,75,0,150,2\nSup_2=2,5925,0,150,2\n";

class PlanCacheTest : public TrussTest {
 protected:
  PlanCacheTest() { Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  CRTruss* Designed() {
    m_folder.Write("D1.kbi", kDesign);
    CRTruss* t = Add(0, 0, "D1", {1000, 1000}, {7000, 1000});
    t->m_dPlyThickness = 45;
    t->m_nPlies = 1;
    t->iReadDesignStatus(&Doc());
    return t;
  }
  CTempFolder m_folder;
};

void ExpectSame(const std::vector<CGPointArray>& got, const std::vector<CGPointArray>& want, const char* pszWhat) {
  ASSERT_EQ(got.size(), want.size()) << pszWhat;
  for (size_t i = 0; i < got.size(); ++i) {
    ASSERT_EQ(got[i].GetSize(), want[i].GetSize()) << pszWhat;
    for (int k = 0; k < got[i].GetSize(); ++k) {
      EXPECT_NEAR(got[i][k].x, want[i][k].x, 1e-9) << pszWhat << " rect " << i << " point " << k;
      EXPECT_NEAR(got[i][k].y, want[i][k].y, 1e-9) << pszWhat << " rect " << i << " point " << k;
    }
  }
}

TEST_F(PlanCacheTest, KeptShapesFollowEveryChange) {
  CRTruss* t = Designed();
  CRTruss* girder = Add(0, 0, "G", {1000, 0}, {1000, 6000});
  girder->vSetGirder(true);
  struct Change {
    const char* pszWhat;
    std::function<void(CRTruss&)> apply;
  };
  const Change changes[] = {
      {"moved", [](CRTruss& u) { u.vMove(250, -40); }},
      {"rotated", [](CRTruss& u) { u.vRotate(CGPoint(0, 0), 30); }},
      // The same values in other places: a key blind to their order keeps the old shapes.
      {"ends swapped", [](CRTruss& u) { std::swap(u.m_pntEnd[0], u.m_pntEnd[1]); }},
      // Only the signs of two values changed: a key that loses a double's top bits keeps the old shapes.
      {"mirrored",
       [](CRTruss& u) {
         u.m_pntEnd[0].x = -u.m_pntEnd[0].x;
         u.m_pntEnd[1].x = -u.m_pntEnd[1].x;
       }},
      {"an end set", [](CRTruss& u) { u.vSetEnd(1, CGPoint(9000, 2000)); }},
      {"two plies", [](CRTruss& u) { u.vSetPlies(2, false); }},
      {"thicker plies", [](CRTruss& u) { u.vSetPlyThickness(70, false); }},
      {"offset from its line", [](CRTruss& u) { u.m_dRefOffset = 33; }},
      {"other reference side", [](CRTruss& u) { u.m_nRefLine = 0; }},
      {"origin shifted", [](CRTruss& u) { u.m_dExtraLength = 120; }},
      {"a user cut", [](CRTruss& u) { u.vAddCut(CGPoint(1500, 1000), 60); }},
      {"members read again",
       [this](CRTruss& u) {
         m_folder.Write("D1.kbi", std::string(kDesign).replace(std::string(kDesign).find("6000,0,6000,120"), 15,
                                                               "4000,0,4000,120"));
         u.vDeleteMembers();
       }},
      {"a member changed in place",
       [](CRTruss& u) {
         CGPointArray pnts;
         for (const CGPoint& p : {CGPoint(500, 0), CGPoint(800, 0), CGPoint(800, 120), CGPoint(500, 120)}) pnts.Add(p);
         u.m_aChords[2]->m_polyShape.vRemoveAll();
         u.m_aChords[2]->m_polyShape.vSetPoints(pnts);
         u.m_aChords[2]->m_polyDesign.vRemoveAll();
         u.m_aChords[2]->m_polyDesign.vSetPoints(pnts);
       }},
  };
  for (const Change& c : changes) {
    for (int nSide : {0, 1, 2}) {
      std::vector<CGPointArray> fresh;
      t->vGetChordRects(&Doc(), nSide, fresh);
      ExpectSame(t->PlanRects(&Doc(), nSide), fresh, "before");
    }
    t->PlanSupports(&Doc(), 0);
    c.apply(*t);
    for (int nSide : {0, 1, 2}) {
      // Asked first, so that a stale shape would be handed out.
      const std::vector<CGPointArray> kept = t->PlanRects(&Doc(), nSide);
      std::vector<CGPointArray> fresh;
      t->vGetChordRects(&Doc(), nSide, fresh);
      ExpectSame(kept, fresh, c.pszWhat);
      const std::vector<CRSupportPos> keptSups = t->PlanSupports(&Doc(), nSide);
      std::vector<CRSupportPos> freshSups;
      t->vGetSupportPositions(&Doc(), nSide, freshSups);
      ASSERT_EQ(keptSups.size(), freshSups.size()) << c.pszWhat;
      for (size_t i = 0; i < keptSups.size(); ++i) {
        EXPECT_NEAR(keptSups[i].pnt.x, freshSups[i].pnt.x, 1e-9) << c.pszWhat;
        EXPECT_NEAR(keptSups[i].pnt.y, freshSups[i].pnt.y, 1e-9) << c.pszWhat;
      }
    }
  }
  // The end linked to the girder: its outline, and so its origin, changes.
  const std::vector<CGPointArray> before = t->PlanRects(&Doc(), 0);
  t->vSetEnd(0, CGPoint(1000, 1000));
  t->iLink(0, girder, 2);
  std::vector<CGPointArray> fresh;
  t->vGetChordRects(&Doc(), 0, fresh);
  ExpectSame(t->PlanRects(&Doc(), 0), fresh, "linked");
  t->vUnlinkEnd(0);
  t->vClearLink(0);
}

// What is kept is handed out again while nothing it is made from changed,
// in a later paint and outside one alike: a key that never found itself the
// same would make every shape afresh at every look, right but slow. Each
// kept list is tagged after the first look; a look that made it again would
// lose the tag.
TEST_F(PlanCacheTest, UnchangedShapesAreKeptFromPaintToPaint) {
  CRTruss* t = Designed();
  ASSERT_TRUE(t->bLoadMembers(&Doc()));
  ASSERT_GE(t->m_aChords.size(), 3u);
  ASSERT_EQ(t->GetSupportResults(&Doc()).size(), 2u);
  CGPointArray tag;
  tag.Add(CGPoint(-1, -1));
  const auto vLookAndTag = [&] {
    for (int nSide : {0, 1, 2}) {
      t->PlanRects(&Doc(), nSide);
      t->PlanSupports(&Doc(), nSide);
      t->PlanOutlines(&Doc(), nSide);
      t->m_PlanCache.sides[nSide].rects.push_back(tag);
      t->m_PlanCache.sides[nSide].supports.push_back(CRSupportPos{CGPoint(-1, -1), 99, 0});
      t->m_PlanCache.sides[nSide].memberOutlines.push_back(tag);
    }
  };
  const auto vExpectTagged = [&](const char* pszWhat) {
    for (int nSide : {0, 1, 2}) {
      EXPECT_EQ(t->PlanRects(&Doc(), nSide).back().GetSize(), 1) << pszWhat << " side " << nSide;
      EXPECT_EQ(t->PlanSupports(&Doc(), nSide).back().nIndex, 99) << pszWhat << " side " << nSide;
      EXPECT_EQ(t->PlanOutlines(&Doc(), nSide).back().GetSize(), 1) << pszWhat << " side " << nSide;
    }
  };
  t->m_nPaintSerial = 7;
  vLookAndTag();
  t->m_nPaintSerial = 8;
  vExpectTagged("the next paint");
  t->m_nPaintSerial = 0;
  vExpectTagged("outside a paint");
  // The same value written again is no change either.
  t->m_dRefOffset = t->m_dRefOffset + 0.0;
  t->m_nPaintSerial = 9;
  vExpectTagged("a value set to itself");
  // A change makes them afresh: the tags are gone.
  t->m_dRefOffset += 5;
  t->m_nPaintSerial = 10;
  for (int nSide : {0, 1, 2}) {
    const std::vector<CGPointArray>& rects = t->PlanRects(&Doc(), nSide);
    EXPECT_TRUE(rects.empty() || rects.back().GetSize() != 1) << "changed, side " << nSide;
    const std::vector<CRSupportPos>& supports = t->PlanSupports(&Doc(), nSide);
    EXPECT_TRUE(supports.empty() || supports.back().nIndex != 99) << "changed, side " << nSide;
  }
  EXPECT_FALSE(t->PlanRects(&Doc(), 0).empty());
}

// Supports of kinds 4 and 5 of a common truss stand where the hips beside it
// put them, which the truss does not hold: a hip moved moves them at the
// next asking, nothing kept.
TEST_F(PlanCacheTest, SupportsPlacedByTheHipsBesideATrussFollowTheHips) {
  class CMovingHips : public CTestTrussExchange {
   public:
    double dGetHipSupportPos(CVogDoc&, const CRTruss&, int nKind, double dPos) override {
      return nKind == 4 || nKind == 5 ? dPos + m_dShift : dPos;
    }
    double m_dShift = 0;
  } hips;
  TRServiceScope<CRTrussExchangeServices> scope(&hips);
  std::string sDesign = kDesign;
  sDesign.replace(sDesign.find("Sup_1=2"), 7, "Sup_1=4");
  m_folder.Write("D1.kbi", sDesign);
  CRTruss* t = Add(0, 0, "D1", {1000, 1000}, {7000, 1000});
  t->m_dPlyThickness = 45;
  t->m_nPlies = 1;
  t->iReadDesignStatus(&Doc());
  const std::vector<CRSupportPos> before = t->PlanSupports(&Doc(), 0);
  ASSERT_EQ(before.size(), 2u);
  hips.m_dShift = 400;
  const std::vector<CRSupportPos> after = t->PlanSupports(&Doc(), 0);
  std::vector<CRSupportPos> fresh;
  t->vGetSupportPositions(&Doc(), 0, fresh);
  ASSERT_EQ(after.size(), fresh.size());
  for (size_t i = 0; i < fresh.size(); ++i) {
    EXPECT_NEAR(after[i].pnt.x, fresh[i].pnt.x, 1e-9) << i;
    EXPECT_NEAR(after[i].pnt.y, fresh[i].pnt.y, 1e-9) << i;
  }
  EXPECT_NEAR(after[0].pnt.dDist2D(before[0].pnt), 400, 1e-6) << "the support on the hip moved with it";
  EXPECT_NEAR(after[1].pnt.dDist2D(before[1].pnt), 0, 1e-9) << "the one on a wall stayed";
}

// Within one paint the full key is made once; a drag drawn through the same
// context still moves the shapes, and the next paint sees every other change.
// The offset members' outlines are kept the same way.
TEST_F(PlanCacheTest, APaintChecksOnceYetSeesADragAndTheNextPaintSeesAll) {
  CRTruss* t = Designed();
  // A fourth member lying 90 towards the far face: an offset member.
  std::string design = kDesign;
  design.replace(design.find("Member_no=3"), 11, "Member_no=4");
  design.replace(design.find("[Load_Trans]"), 0, "Member_4=45,4,100,200,500,200,500,300,100,300,90,4,1\n");
  m_folder.Write("D1.kbi", design);
  t->vDeleteMembers();
  std::vector<CGPointArray> offsetOutlines;
  t->vGetChordOutlines(&Doc(), 0, offsetOutlines);
  ASSERT_EQ(offsetOutlines.size(), 1u);
  const auto vExpectFresh = [&](const char* pszWhat) {
    for (int nSide : {0, 1, 2}) {
      const std::vector<CGPointArray> kept = t->PlanRects(&Doc(), nSide);
      std::vector<CGPointArray> fresh;
      t->vGetChordRects(&Doc(), nSide, fresh);
      ExpectSame(kept, fresh, pszWhat);
      const std::vector<CGPointArray> keptOutlines = t->PlanOutlines(&Doc(), nSide);
      std::vector<CGPointArray> freshOutlines;
      t->vGetChordOutlines(&Doc(), nSide, freshOutlines);
      ExpectSame(keptOutlines, freshOutlines, pszWhat);
    }
  };
  t->m_nPaintSerial = 41;
  vExpectFresh("first look of a paint");
  t->vMove(300, 200);
  vExpectFresh("dragged within the paint");
  t->vRotate(CGPoint(0, 0), 45);
  vExpectFresh("rotated within the paint");
  t->m_nPaintSerial = 42;
  t->vSetPlies(2, false);
  vExpectFresh("two plies, next paint");
  t->m_dRefOffset = 20;
  t->m_nPaintSerial = 0;
  vExpectFresh("offset, outside a paint");
}

// A member outline changed through any of its own operations, between two
// looks at the kept shapes, is seen; a change of another truss's outlines
// leaves this truss's shapes kept.
TEST_F(PlanCacheTest, OutlineOperationsDropTheKeptShapes) {
  CRTruss* t = Designed();
  struct Change {
    const char* pszWhat;
    std::function<void(CRChordPolygon&)> apply;
  };
  const Change changes[] = {
      {"a point inserted", [](CRChordPolygon& p) { p.vInsertPnt(1, CGPoint(-400, 0, 60)); }},
      {"a point removed", [](CRChordPolygon& p) { p.vRemovePnt(0); }},
      {"y and z swapped", [](CRChordPolygon& p) { p.vSwapYZ(); }},
      {"clipped", [](CRChordPolygon& p) { p.vClipPolygon(CGPoint(3000, -10), CGPoint(3000, 10), 180); }},
      {"reversed and cut short",
       [](CRChordPolygon& p) {
         p.vReverse();
         p.vRemovePnt(p.nGetCount() - 1);
       }},
      {"moved in from another",
       [](CRChordPolygon& p) {
         CRChordPolygon other;
         for (const CGPoint& q : {CGPoint(100, 0), CGPoint(900, 0), CGPoint(900, 90), CGPoint(100, 90)})
           other.vAddPnt(q);
         p = std::move(other);
       }},
      {"copied from another",
       [](CRChordPolygon& p) {
         CRChordPolygon other;
         for (const CGPoint& q : {CGPoint(200, 0), CGPoint(700, 0), CGPoint(700, 90), CGPoint(200, 90)})
           other.vAddPnt(q);
         p = other;
       }},
  };
  for (const Change& c : changes) {
    t->vDeleteMembers();
    ASSERT_TRUE(t->bLoadMembers(&Doc())) << c.pszWhat;
    for (int nSide : {0, 1, 2}) t->PlanRects(&Doc(), nSide);
    for (auto& chord : t->m_aChords) {
      c.apply(chord->m_polyDesign);
      c.apply(chord->m_polyShape);
    }
    for (int nSide : {0, 1, 2}) {
      const std::vector<CGPointArray> kept = t->PlanRects(&Doc(), nSide);
      std::vector<CGPointArray> fresh;
      t->vGetChordRects(&Doc(), nSide, fresh);
      ExpectSame(kept, fresh, c.pszWhat);
    }
  }
  // Another truss's members reshaped: what this one keeps stays.
  t->vDeleteMembers();
  t->PlanRects(&Doc(), 0);
  ASSERT_TRUE(t->m_PlanCache.sides[0].bRects);
  CRChordPolygon other;
  other.vAddPnt(CGPoint(0, 0));
  other.vReverse();
  std::vector<CGPointArray> fresh;
  t->vGetChordRects(&Doc(), 0, fresh);
  ExpectSame(t->PlanRects(&Doc(), 0), fresh, "another's outline");
  EXPECT_TRUE(t->m_PlanCache.sides[0].bRects);
}

}  // namespace
}  // namespace trusstest
