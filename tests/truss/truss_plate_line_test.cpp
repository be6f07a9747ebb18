// The steel beam plate's line for the design data of crossing trusses, the
// member edge it rests on, and the list entries' own answers.
#include <gtest/gtest.h>

#include <vector>

#include "model/command_ids.h"
#include "platform/collections.h"
#include "truss/basic_truss.h"
#include "truss/steel_beam_plate.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

std::vector<CGLine> g_edges;

// The design program's frame of a beam: its members' top edges and its origin
// at end 0; a test takes the origin away, or adds support joints.
class CFrameExchange : public CTestTrussExchange {
 public:
  void vGetChordTopEdges(const CRTruss&, std::vector<CGLine>& out) override { out = g_edges; }
  bool bGetKbwOrigin(const CRTruss& t, int, int, CGPoint& out) override {
    if (!m_bOrigin) return false;
    out = t.m_pntEnd[0];
    return true;
  }
  bool bGetSupportJointAt(const CRTruss&, CVogDoc*, int nEnd, CGPoint& out) override {
    if (!m_bJoints) return false;
    out = CGPoint(nEnd == 0 ? -150 : 5900, 0, 0);
    return true;
  }

  bool m_bOrigin = true;
  bool m_bJoints = false;
};

class PlateLineTest : public TrussTest {
 protected:
  PlateLineTest() : m_scope(&m_exchange) { g_edges.clear(); }

  // A centred plate 100 wide and 50 high on a 6 m beam along x at height 2400.
  CRTruss* Beam() {
    CRTruss* b = Add(2, 1, "B1", {0, 0}, {6000, 0});
    b->vSetPlyThickness(45, false);
    b->m_dHeight[0] = 2400;
    CRSteelBeamPlate& plate = *b->pGetSteelBeamPlate();
    plate.m_bUsed = true;
    plate.m_dWidth = 100;
    plate.m_dHeight = 50;
    plate.m_nPosition = 1;
    return b;
  }
  CString Line(const CRTruss& beam, const CGLine& section) {
    CStringArray lines;
    beam.pGetSteelBeamPlate()->vWriteLine(beam, section, lines);
    return lines.GetSize() == 1 ? lines[0] : CString(lines.GetSize() == 0 ? "none" : "several");
  }

  CFrameExchange m_exchange;
  TRServiceScope<CRTrussExchangeServices> m_scope;
};

TEST_F(PlateLineTest, ACrossingSectionGetsThePlatesLine) {
  CRTruss* b = Beam();
  const CGLine section(CGPoint(3000, -1000, 2000), CGPoint(3000, 1000, 2000));
  const CString sTail = CString::Formatted(",%d,201,0,B1", b->m_nId);
  // Without members the plate rests on the beam's own line at height 0.
  EXPECT_EQ(Line(*b, section), "0,1000.00,425.00,100.00,50.00" + sTail);
  // On the member whose edge spans the crossing: 300 + 1000 / 4000 x 400 above the beam.
  g_edges = {CGLine(CGPoint(0, 0, 100), CGPoint(2000, 0, 100)), CGLine(CGPoint(6000, 0, 700), CGPoint(2000, 0, 300))};
  EXPECT_EQ(Line(*b, section), "0,1000.00,825.00,100.00,50.00" + sTail);
  // A section the band does not reach, or a beam without a plate: no line.
  EXPECT_EQ(Line(*b, CGLine(CGPoint(3000, -1000, 2000), CGPoint(3000, -200, 2000))), "none");
  b->pGetSteelBeamPlate()->m_bUsed = false;
  EXPECT_EQ(Line(*b, section), "none");
  // Without the beam's design frame nothing is written.
  b->pGetSteelBeamPlate()->m_bUsed = true;
  m_exchange.m_bOrigin = false;
  EXPECT_EQ(Line(*b, section), "none");
}

TEST_F(PlateLineTest, ThePlateRestsOnTheEdgeAtItsEndsElseTheNearest) {
  const std::vector<CGLine> edges = {CGLine(CGPoint(0, 0, 1), CGPoint(1000, 0, 1)),
                                     CGLine(CGPoint(1500, 0, 2), CGPoint(3000, 0, 2)),
                                     CGLine(CGPoint(3000, 0, 3), CGPoint(4000, 0, 3))};
  struct Case {
    double a, b;
    double z;  // which edge: its height
  };
  const Case cases[] = {
      {500, 600, 1},    // within the first
      {1200, 1600, 2},  // b within the second
      {3000, 3000, 2},  // on the shared end: the first in member order
      {1200, 1300, 1},  // between: nearest end is 1000 (200 away) before 1500 (200 away): the earlier edge
      {5000, 5200, 3},  // beyond the last
  };
  for (const Case& c : cases)
    EXPECT_EQ(CRSteelBeamPlate::lnFindChordEdge(edges, c.a, c.b, 9000).m_pntStart.z, c.z) << c.a << ", " << c.b;
  const CGLine none = CRSteelBeamPlate::lnFindChordEdge({}, 1, 2, 9000);
  EXPECT_EQ(none.m_pntEnd.x, 9000);
  EXPECT_TRUE(bInRange(1, 2, 1));
  EXPECT_TRUE(bInRange(1, 2, 2));
  EXPECT_FALSE(bInRange(1, 2, 2.001));
}

TEST_F(PlateLineTest, AxialLimitsAlongTheDesignFrame) {
  CRTruss* t = Add(0, 0, "AX", {0, 0}, {6000, 0});
  t->vSetPlyThickness(45, false);
  // The frame's origin is end 0: the outline runs from 0 to 6000 along it.
  EXPECT_NEAR(t->dGetAxialLimit(false), 0, 1e-6);
  EXPECT_NEAR(t->dGetAxialLimit(true), 6000, 1e-6);
  // A support joint beyond the outline widens the limit at its end.
  m_exchange.m_bJoints = true;
  EXPECT_NEAR(t->dGetAxialLimit(false), -150, 1e-6);
  EXPECT_NEAR(t->dGetAxialLimit(true), 6000, 1e-6) << "a joint inside does not shorten it";
  // No frame, or no outline point: 500.
  {
    // A cut that took the whole strip leaves an empty outline in the cache.
    t->m_aOutlinePnts.RemoveAll();
    t->m_bOutlineValid = 1;
    EXPECT_NEAR(t->dGetAxialLimit(false), 500, 1e-6);
    EXPECT_NEAR(t->dGetAxialLimit(true), 500, 1e-6);
    t->m_bOutlineValid = 0;
  }
  m_exchange.m_bOrigin = false;
  EXPECT_NEAR(t->dGetAxialLimit(true), 500, 1e-6);
}

TEST_F(PlateLineTest, RovingLoadLinesFromTheMembersOfSide1) {
  static int s_nSide = -1;
  // Two member rectangles on every side, the ends as the outer ends.
  class CMembers : public CFrameExchange {
   public:
    void vGetChordRects(const CRTruss&, CVogDoc*, int nSide, std::vector<CGPointArray>& out) override {
      s_nSide = nSide;
      out.resize(2);
    }
    bool bGetOuterEnd(const CRTruss& t, int n, CGPoint& out) override {
      out = t.m_pntEnd[n];
      return true;
    }
  } exchange;
  // Roving loads on main type 0.
  class CRovingLoads : public CTestTrussLoads {
   public:
    bool bTakesRovingLoads(const CRTruss& t) override { return t.m_nMainType == kMainTypeCommon; }
    CObject* pNewRovingLoadLine(CRTruss&, const CGPointArray&, const CGLine&) override {
      return new CObArray;  // stands for a roving load line
    }
  } loads;
  const TRServiceScope<CRTrussExchangeServices> exchangeScope(&exchange);
  const TRServiceScope<CRTrussLoadServices> loadsScope(&loads);
  CRTruss* t = Add(0, 0, "R");
  CRTruss* other = Add(5, 3, "S");
  CObArray out;
  t->vCreateRovingLoadLines(&Doc(), &out);
  EXPECT_EQ(out.GetSize(), 0) << "without time cases";
  t->vSetUseTimeCases(true);
  other->vSetUseTimeCases(true);
  t->vCreateRovingLoadLines(&Doc(), &out);
  other->vCreateRovingLoadLines(&Doc(), &out);
  EXPECT_EQ(out.GetSize(), 2) << "one line per member rectangle of a kind that takes roving loads";
  EXPECT_EQ(s_nSide, 1);
  for (CObject* p : out) delete p;
}

TEST_F(TrussTest, ListEntriesAnswerForThemselves) {
  CRBasicTruss entry(&Doc(), CRTrussKind(0, 0));
  entry.vAdd(&Doc());
  EXPECT_FALSE(entry.bAllowCommand(ID_DRAW_TO_FRONT));
  EXPECT_FALSE(entry.bAllowCommand(ID_DRAW_TO_BACK));
  Doc().vSetCommonShort(254, 0);
  EXPECT_TRUE(entry.bCountInPlan());
  Doc().vSetCommonShort(254, 1);
  EXPECT_FALSE(entry.bCountInPlan());
  EXPECT_EQ(entry.dGetSpacing(), 0);
  EXPECT_EQ(entry.dGetFacingDistance(), 0);
  // Leaving the list unlinks nothing else: a placed truss linked to one of
  // the same mark keeps its link.
  CRTruss* a = Add(0, 0, "A");
  CRTruss* b = Add(0, 0, "A");
  a->vLinkEnd(0, b, 2);
  entry.vRemove(&Doc());
  EXPECT_EQ(Doc().pGetBasicTrussAr()->Find(&entry), -1);
  EXPECT_EQ(a->m_pLink[0], b);
}

// The folder and the file are joined by one separator, whichever the folder ends in.
TEST_F(TrussTest, TheExchangeFileJoinsTheFolderOnce) {
  const struct {
    const char* pszFolder;
    const char* pszPath;
  } cases[] = {
      {"/projects/house", "/projects/house/T1-2.kbi"},
      {"/projects/house/", "/projects/house/T1-2.kbi"},
      {"C:\\projects\\", "C:\\projects\\T1-2.kbi"},
      {"/H\xc3\xa4user", "/H\xc3\xa4user/T1-2.kbi"},
  };
  CRTruss* t = Add(0, 0, "T1");
  t->vSetDesignName("T1-2");
  for (const auto& c : cases) {
    Doc().m_pData->m_sProjectDir = c.pszFolder;
    EXPECT_EQ(t->sGetKbiPath(&Doc()), c.pszPath) << c.pszFolder;
  }
}

TEST_F(TrussTest, TheMarksExchangeFileStaysInTheProjectFolder) {
  Doc().m_pData->m_sProjectDir = "/projects/house";
  CRTruss* t = Add(0, 0, "T1");
  t->vSetDesignName("T1-2");
  EXPECT_EQ(t->sGetKbiPath(&Doc()), "/projects/house/T1-2.kbi");
  EXPECT_EQ(t->sGetKbiPathOfMark(&Doc()), "/projects/house/T1.kbi");
  for (const char* mark : {"../T1", "a/b", "a\\b"}) {
    t->m_sMark = mark;
    EXPECT_TRUE(t->sGetKbiPathOfMark(&Doc()).IsEmpty()) << mark;
  }
}

TEST_F(TrussTest, TheExtentHoldsTheEndPoints) {
  CRTruss* t = Add(0, 0, "X", {100, 200}, {6100, 200});
  t->vSetPlyThickness(45, false);
  t->vSetPlies(3, false);
  CGExtent extent;
  t->vGetExtent(extent);
  EXPECT_EQ(extent.m_X.m_Min.m_Value, 100);
  EXPECT_EQ(extent.m_X.m_Max.m_Value, 6100);
  EXPECT_EQ(extent.m_Y.m_Min.m_Value, 200);
  EXPECT_EQ(extent.m_Y.m_Max.m_Value, 200) << "the width across does not count";
}

}  // namespace
}  // namespace trusstest
