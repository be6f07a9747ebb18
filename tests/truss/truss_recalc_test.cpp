// The recalculation of a document's trusses: the order of its steps and
// stages, chamfers and ladder counts kept alike within a mark, the design
// origin's shift on girders; and where a truss bears.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "support/temp_folder.h"
#include "truss/chord.h"
#include "truss/plate.h"
#include "truss_fixture.h"

namespace trusstest {
namespace {

// Records what the recalculation asks of the load transfer.
class CRecordingTransfer : public CRTrussTransferServices {
 public:
  // Every call is logged in order as text, a stage digit or word and then the design name, so one
  // comparison checks both which calls were made and their order.
  std::vector<std::string> calls;
  bool bDiffer = false;
  std::string Name(const CRTruss& t) { return t.m_sDesignName.str(); }
  void vSetLockedQuantities(CVogDoc&, const CObArray&) override { calls.push_back("quantities"); }
  void vComputeOuterSupports(CVogDoc&, const CObArray&) override { calls.push_back("outer"); }
  bool bGetOuterEndOnAxis(const CRTruss& t, int nEnd, CGPoint& out) override {
    out = t.m_pntEnd[nEnd & 1];
    return true;
  }
  void vTakeLoadLine(CVogDoc&, CRTruss& t) override { calls.push_back("0 " + Name(t)); }
  void vAssignSupports(CVogDoc&, CRTruss& t) override { calls.push_back("1 " + Name(t)); }
  void vCollectTransfers(CVogDoc&, CRTruss& t) override { calls.push_back("2 " + Name(t)); }
  bool bTransfersDiffer(CVogDoc&, const CRTruss&) override { return bDiffer; }
  void vClearTransfer(CRTruss& t) override { calls.push_back("clear " + Name(t)); }
};

class TrussRecalcTest : public TrussTest {
 protected:
  // m_transfer is declared before the scope, so it is built first and destroyed last, and the
  // address handed to the scope stays valid as long as the scope lives. The folder member is ready
  // by the time the body runs.
  TrussRecalcTest() : m_transferScope(&m_transfer) {
    Doc().m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
  }
  // The design name is set apart from the mark: the log and the exchange file go by the design
  // name, while grouping goes by the mark. Trusses of one mark can so be told apart.
  CRTruss* Named(const char* pszMark, const char* pszDesign, CGPoint a = {0, 0}, CGPoint b = {6000, 0}) {
    CRTruss* t = Add(0, 0, pszMark, a, b);
    t->m_sDesignName = pszDesign;
    return t;
  }
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before a truss reads it.
  void vWriteKbi(const char* pszDesign, const std::string& text) {
    std::ofstream(m_folder.Path() / (std::string(pszDesign) + ".kbi")) << text;
  }
  CRecordingTransfer m_transfer;
  TRServiceScope<CRTrussTransferServices> m_transferScope;
  CTempFolder m_folder;
};

TEST_F(TrussRecalcTest, StagesRunForEveryTrussBeforeTheNextStage) {
  Named("A", "a");
  Named("B", "b")->m_nDesignStatus = 2;
  Doc().vSetCommonShort(72, 1);
  Doc().vSetCommonShort(151, 1);
  CRTruss::vRecalcTrusses(Doc(), Trusses(), 0);
  // Only b has a stage 1 entry, because only b was given design status 2. Both trusses finish
  // stage 0 before stage 1 starts, and stage 2 again runs over both.
  const std::vector<std::string> want = {"quantities", "outer", "0 a", "0 b", "1 b", "2 a", "2 b"};
  EXPECT_EQ(m_transfer.calls, want);
  // Kind 10 computes no outer supports; without setting 72 the loads go.
  m_transfer.calls.clear();
  Doc().vSetCommonShort(72, 0);
  CRTruss::vRecalcTrusses(Doc(), Trusses(), 10);
  const std::vector<std::string> want10 = {"quantities", "clear a", "clear b"};
  EXPECT_EQ(m_transfer.calls, want10);
}

TEST_F(TrussRecalcTest, TheLoadLineStartsBeforeEndZeroByTheOriginShift) {
  CRTruss* t = Named("A", "a", {1000, 0}, {7000, 0});
  // The truss runs along +x, so the shift of 250 moves the start from 1000 back to 750; end 1
  // stays at 7000.
  t->m_dExtraLength = 250;
  t->vLoadTransferStage(-1, &Doc());
  EXPECT_NEAR(t->m_pntLoadLine[0].x, 750, 1e-9);
  EXPECT_NEAR(t->m_pntLoadLine[0].y, 0, 1e-9);
  EXPECT_NEAR(t->m_pntLoadLine[1].x, 7000, 1e-9);
}

TEST_F(TrussRecalcTest, ChangedTransfersInvalidateTheMarkOnlyOfADesignedTruss) {
  struct Case {
    short nStatus;
    bool bDiffer;
    short nOthers;  // the status the same-marked truss ends with
  };
  // Status 1 is not yet designed, so even a differing transfer leaves the others at 3. From status
  // 2 on, a difference sets the trusses of the same mark back to 1, and without one they keep
  // their 3.
  for (const Case c : {Case{1, true, 3}, Case{2, false, 3}, Case{2, true, 1}, Case{3, true, 1}}) {
    Trusses().RemoveAll();
    CRTruss* t = Named("A", "a");
    // The mark differs from the first truss's only in case, and still counts as the same mark.
    CRTruss* same = Named("a", "a2");
    CRTruss* other = Named("B", "b");
    t->m_nDesignStatus = c.nStatus;
    same->m_nDesignStatus = 3;
    other->m_nDesignStatus = 3;
    m_transfer.bDiffer = c.bDiffer;
    t->vLoadTransferStage(3, &Doc());
    EXPECT_EQ(same->m_nDesignStatus, c.nOthers) << c.nStatus << " " << c.bDiffer;
    EXPECT_EQ(other->m_nDesignStatus, 3);
    for (CRTruss* p : {t, same, other}) delete p;
  }
  // The trusses of the last round are deleted but still listed, so the list is emptied before
  // anything else can walk it.
  Trusses().RemoveAll();
}

// One bevel on a member: 10 degrees at the front, 20 at the back.
double dFrontAfter(int nFrom, int nTo, bool bChange) {
  // The front angle alone shows what happened: 20 means the angles were swapped once, 10 means not
  // at all or twice.
  CRTruss t;
  t.m_aChords.push_back(std::make_unique<CRChord>());
  auto bevel = std::make_unique<CRAvfInfo>();
  bevel->dFrontAngle = 10;
  bevel->dBackAngle = 20;
  t.m_aChords[0]->m_polyDesign.vAddPnt(CGPoint(0, 0));
  t.m_aChords[0]->m_polyDesign.vSetBevel(0, std::move(bevel));
  t.m_nChamfer = nFrom;
  // Both ways of setting the side must turn the bevels alike; they differ only in whether the
  // change is marked as the user's.
  if (bChange)
    t.vChangeChamferSide(nTo);
  else
    t.vSetChamferSide(nTo);
  EXPECT_EQ(t.m_nChamfer, nTo);
  return t.m_aChords[0]->m_polyDesign.pGetBevel(0)->dFrontAngle;
}

TEST(TrussChamferTest, AChangeOfSideMirrorsTheBevelsOnce) {
  struct Case {
    int nFrom, nTo;
    double dFront;
  };
  // An unset side (-1) counts as side 0 when a side is chosen: -1 to 0 keeps the front at 10, -1
  // to 1 swaps it to 20. Going back to -1 never mirrors, not even from side 1.
  const Case cases[] = {{-1, 0, 10}, {-1, 1, 20}, {0, 1, 20}, {1, 0, 20}, {1, 1, 10}, {0, -1, 10}, {1, -1, 10}};
  for (const Case& c : cases) {
    EXPECT_EQ(dFrontAfter(c.nFrom, c.nTo, false), c.dFront) << c.nFrom << " to " << c.nTo;
    EXPECT_EQ(dFrontAfter(c.nFrom, c.nTo, true), c.dFront) << c.nFrom << " to " << c.nTo;
  }
}

TEST(TrussChamferTest, TheUsersChangeIsMarkedOnlyBetweenSidesWithoutTheChamferFlag) {
  struct Case {
    int nFrom, nTo;
    bool bChamfer;
    bool bMarked;
  };
  // The mark needs a real change between sides 0 and 1 with the chamfer flag off. Setting a side
  // for the first time, clearing it or choosing the same one again leaves no mark.
  const Case cases[] = {{0, 1, false, true},   {1, 0, false, true},   {0, 1, true, false},
                        {-1, 1, false, false}, {1, -1, false, false}, {1, 1, false, false}};
  for (const Case& c : cases) {
    CRTruss t;
    t.m_abFlags.SetSize(1);
    t.m_abFlags[0] = 0;
    t.m_nChamfer = c.nFrom;
    t.m_bChamfer = c.bChamfer;
    t.vChangeChamferSide(c.nTo);
    EXPECT_EQ(t.bChamferChanged(), c.bMarked) << c.nFrom << " to " << c.nTo << " flag " << c.bChamfer;
  }
  CRTruss bare;
  // The mark is kept in the flag array, so with no entry there both reading and writing it throw
  // instead of answering false or growing the array.
  bare.m_abFlags.RemoveAll();
  EXPECT_THROW(bare.bChamferChanged(), CInvalidArgException);
  EXPECT_THROW(bare.vSetChamferChanged(true), CInvalidArgException);
}

TEST_F(TrussRecalcTest, TheLastTrussesOfAMarkChamferOnTheOtherSide) {
  struct Case {
    const char* pszCount;
    std::vector<int> sides;
  };
  // The count in the file says how many trusses at the end of the list go on side 1. With 4
  // trusses, a count of 1 turns only the last, and 5 exceeds the list and turns them all. A count
  // of -1 leaves the sides unset.
  const Case cases[] = {{"1", {0, 0, 0, 1}}, {"0", {0, 0, 0, 0}}, {"5", {1, 1, 1, 1}}, {"-1", {-1, -1, -1, -1}}};
  for (const Case& c : cases) {
    // The same file is rewritten for each count, and each round makes new trusses to read it.
    vWriteKbi("m", std::string("[Chamfer]\nEqual_No_Kbw=") + c.pszCount + "\n");
    std::vector<CRTruss*> trusses;
    for (int i = 0; i < 4; ++i) {
      trusses.push_back(Named("M", "m"));
      trusses.back()->m_bChamfer = false;
      trusses.back()->m_nChamfer = -1;
    }
    CRTruss::vEqualizeChamfers(trusses, &Doc());
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(trusses[i]->m_nChamfer, c.sides[i]) << c.pszCount << " truss " << i;
    // The user's own chamfer on the first, or its chamfer flag, keeps them all.
    for (CRTruss* t : trusses) t->m_nChamfer = -1;
    // One truss is enough to hold back the whole mark, even though the other three have no chamfer
    // of their own.
    trusses[0]->vSetChamferChanged(true);
    CRTruss::vEqualizeChamfers(trusses, &Doc());
    for (CRTruss* t : trusses) EXPECT_EQ(t->m_nChamfer, -1) << c.pszCount;
    // The mark is taken off before the flag is set, so that each of the two reasons is seen to
    // work alone.
    trusses[0]->vSetChamferChanged(false);
    trusses[0]->m_bChamfer = true;
    CRTruss::vEqualizeChamfers(trusses, &Doc());
    for (CRTruss* t : trusses) EXPECT_EQ(t->m_nChamfer, -1) << c.pszCount;
  }
}

TEST_F(TrussRecalcTest, TheUsersChamferMarkSpreadsOverItsMarkAndTheListIsEmptied) {
  CRTruss* a = Named("A", "a");
  CRTruss* b = Named("a", "a");
  CRTruss* c = Named("A", "a");
  CRTruss* d = Named("D", "d");
  // The list below names only X, so c can get its mark only from the flags of a and b, which share
  // its mark apart from case.
  a->vSetChamferChanged(true);
  b->vSetChamferChanged(true);
  Trusses().vAddChamferMark("X");
  // The list ignores case, so x adds no second entry.
  Trusses().vAddChamferMark("x");
  EXPECT_EQ(Trusses().m_asChamferMarks.GetSize(), 1);
  // Kind 10 has to run first: the full recalculation after it spreads the flags and empties the
  // list, and would leave nothing for this check to see.
  CRTruss::vRecalcTrusses(Doc(), Trusses(), 10);
  EXPECT_FALSE(c->bChamferChanged()) << "kind 10 leaves the flags";
  EXPECT_EQ(Trusses().m_asChamferMarks.GetSize(), 1);
  CRTruss::vRecalcTrusses(Doc(), Trusses(), 0);
  EXPECT_TRUE(c->bChamferChanged());
  EXPECT_FALSE(d->bChamferChanged());
  EXPECT_EQ(Trusses().m_asChamferMarks.GetSize(), 0);
}

TEST_F(TrussRecalcTest, LadderCountsAreTheLaddersOfTheMarkWhenItsFirstTakesThem) {
  CRTruss* a1 = Named("A", "a");
  CRTruss* a2 = Named("A", "a");
  CRTruss* a3 = Named("A", "a");
  CRTruss* b1 = Named("B", "b");
  CRTruss* b2 = Named("B", "b");
  // Only the first truss of a mark decides whether the count is taken. a1 is no ladder itself, so
  // the count for A is 2 (a2 and a3), yet a1 receives it as well.
  a1->m_bLadderInput = true;
  a2->m_bLadder = true;
  a3->m_bLadder = true;
  b1->m_bLadderInput = false;
  b2->m_bLadder = true;
  // No mark here has seven trusses, so a 7 left afterwards can only mean that the count was not
  // written.
  for (CRTruss* t : {a1, a2, a3, b1, b2}) t->m_nLadderCount = 7;
  CRTruss::vRecalcTrusses(Doc(), Trusses(), 10);
  for (CRTruss* t : {a1, a2, a3}) EXPECT_EQ(t->m_nLadderCount, 2);
  for (CRTruss* t : {b1, b2}) EXPECT_EQ(t->m_nLadderCount, 7);
}

// A girder along the y axis; trusses of one mark rest on it with end 0.
TEST_F(TrussRecalcTest, TrussesOfAMarkOnAGirderShiftToTheLongest) {
  CRTruss* g = Named("G", "g", {0, -1000}, {0, 9000});
  g->vSetGirder(true);
  // The lengths differ so that each truss gets its own shift, and the longest stands in the middle
  // so that the result can't depend on the order.
  const double lengths[] = {3000, 3200, 3100};
  std::vector<CRTruss*> trusses;
  for (int i = 0; i < 3; ++i) {
    trusses.push_back(Named("M", "m", {0, 1000.0 * i}, {lengths[i], 1000.0 * i}));
    trusses.back()->iLink(0, g, 2);
  }
  // Linked at its other end: no shift.
  CRTruss* loose = Named("M", "m", {4000, 4000}, {0, 4000});
  // Resting with end 1 gives this truss no shift of its own, but its 4000 still counts when the
  // longest of the mark is sought.
  loose->iLink(1, g, 2);
  // The shift is the longest length of the mark less the truss's own, for instance 4000 - 3200 =
  // 800 for the second.
  for (CRTruss* t : trusses) t->vSetExtraLength(Trusses());
  loose->vSetExtraLength(Trusses());
  EXPECT_NEAR(trusses[0]->m_dExtraLength, 1000, 1e-9) << "the loose one is longest: 4000";
  EXPECT_NEAR(trusses[1]->m_dExtraLength, 800, 1e-9);
  EXPECT_NEAR(trusses[2]->m_dExtraLength, 900, 1e-9);
  EXPECT_EQ(loose->m_dExtraLength, 0);
  // The link and the list entry go before the object does, so the next pass meets no deleted
  // truss. It was added last and is therefore the last entry. The longest is now 3200, which
  // leaves shifts of 200, 0 and 100.
  loose->vUnlinkEnd(1);
  loose->vClearLink(1);
  Trusses().RemoveAt(Trusses().GetSize() - 1);
  delete loose;
  for (CRTruss* t : trusses) t->vSetExtraLength(Trusses());
  EXPECT_NEAR(trusses[0]->m_dExtraLength, 200, 1e-9);
  EXPECT_NEAR(trusses[1]->m_dExtraLength, 0, 1e-9);
  EXPECT_NEAR(trusses[2]->m_dExtraLength, 100, 1e-9);
  // Not a girder: nothing rests on one.
  g->vSetGirder(false);
  // The shift is worked out afresh on each call: the 200 from before falls back to 0 and is not
  // kept.
  trusses[0]->vSetExtraLength(Trusses());
  EXPECT_EQ(trusses[0]->m_dExtraLength, 0);
}

TEST_F(TrussRecalcTest, AValleyTrussIsMeasuredToTheFirstGirderItPasses) {
  struct Case {
    double dNear;  // x of a girder near the start
    double dEnd;   // where the cut line ends
  };
  // A girder nearer than 100 to the start is passed over: at 99 the line runs on to the one at
  // 4000, while at exactly 100 it already stops.
  for (const Case c : {Case{99, 4000}, Case{100, 100}, Case{101, 101}}) {
    Trusses().RemoveAll();
    CRTruss* t = Add(0, 3, "V", {0, 0}, {6000, 0});
    CRTruss* near = Named("G", "g", {c.dNear, -1000}, {c.dNear, 1000});
    CRTruss* far = Named("G", "g", {4000, -1000}, {4000, 1000});
    near->vSetGirder(true);
    far->vSetGirder(true);
    EXPECT_NEAR(CRTruss::lnGetCutLine(*t, Trusses()).m_pntEnd.x, c.dEnd, 1e-9) << c.dNear;
    // A kind other than sub-type 3 or 8 keeps its whole line.
    t->m_nSubType = 1;
    EXPECT_NEAR(CRTruss::lnGetCutLine(*t, Trusses()).m_pntEnd.x, 6000, 1e-9);
    for (CRTruss* p : {t, near, far}) delete p;
  }
  Trusses().RemoveAll();
}

// ---------------------------------------------------------------- bearings

class CFixedSupports : public CRTrussSupportServices {
 public:
  // What the last service was given is copied here, so the test can look at it after the call has
  // returned.
  std::vector<CGPoint> seenLine;
  std::vector<CGPoint> seenBearings;
  int nLoadLineAsked = 0;
  // Two neighbouring values make one pair, the start and the end of a bearing or of a stretch of
  // line, all at y = 0.
  static void vPairs(CGPointArray& out, std::initializer_list<double> xs) {
    for (double x : xs) out.Add(CGPoint(x, 0));
  }
  void vGetWallCrossingsEx(CVogDoc&, const CRTruss&, CGPointArray& out, int) override {
    // The far pair comes first on purpose, so that a result in order must have been sorted by the
    // truss.
    vPairs(out, {5000, 5100, 1000, 1100});
  }
  void vGetEndSupports(CVogDoc&, const CRTruss&, const CGPointArray& walls, CGPointArray& out) override {
    // The four wall points must already be gathered when the end supports are asked for.
    EXPECT_EQ(walls.GetSize(), 4);
    vPairs(out, {0, 100});
  }
  void vGetLoadLine(CVogDoc&, const CRTruss&, CGPointArray& out, int nSide) override {
    EXPECT_EQ(nSide, 0);
    ++nLoadLineAsked;
    vPairs(out, {3000, 6000, 0, 3000});
  }
  void vGetLineSupports(CVogDoc&, const CRTruss&, const CGPointArray& line, const CGPointArray& bearings,
                        CGPointArray& out) override {
    seenLine.assign(line.begin(), line.end());
    seenBearings.assign(bearings.begin(), bearings.end());
    vPairs(out, {3000, 3100});
  }
};

std::vector<double> Xs(const std::vector<CGPoint>& pnts) {
  std::vector<double> xs;
  for (const CGPoint& p : pnts) xs.push_back(p.x);
  return xs;
}

TEST_F(TrussRecalcTest, BearingsAreGatheredInOrderAlongTheTruss) {
  CFixedSupports supports;
  TRServiceScope<CRTrussSupportServices> scope(&supports);
  CRTruss* t = Named("A", "a");
  CGPointArray out;
  t->vGetSupportPoints(&Doc(), nullptr, out);
  // Walls, end supports and line supports each add their pairs, and the whole is sorted by x at
  // the end without breaking a pair.
  EXPECT_EQ(Xs({out.begin(), out.end()}), (std::vector<double>{0, 100, 1000, 1100, 3000, 3100, 5000, 5100}));
  EXPECT_EQ(supports.nLoadLineAsked, 1);
  EXPECT_EQ(Xs(supports.seenLine), (std::vector<double>{0, 3000, 3000, 6000})) << "the load line sorted by x";
  // The line supports see the bearings found so far in the order of gathering, walls before ends,
  // so the sorting comes only after this call.
  EXPECT_EQ(Xs(supports.seenBearings), (std::vector<double>{5000, 5100, 1000, 1100, 0, 100}));
  // A given line goes as it is; the load line is not asked for.
  CGPointArray line;
  // The pairs are out of order here too, and must arrive that way, unlike those of the load line.
  CFixedSupports::vPairs(line, {4000, 4500, 500, 900});
  CGPointArray out2;
  t->vGetSupportPoints(&Doc(), &line, out2);
  EXPECT_EQ(supports.nLoadLineAsked, 1);
  EXPECT_EQ(Xs(supports.seenLine), (std::vector<double>{4000, 4500, 500, 900}));
}

class CReceivers : public CTestTrussLoads {
 public:
  // The same receivers are answered for whichever truss asks; the list only points to them and
  // doesn't own them.
  std::vector<CRTruss*> receivers;
  void vGetReceivers(const CRTruss&, CObArray& out) override {
    for (CRTruss* t : receivers) out.Add(t);
  }
};

TEST_F(TrussRecalcTest, AMetalSupportKeeps200FromATrussTakingLoad) {
  CReceivers loads;
  TRServiceScope<CRTrussLoadServices> scope(&loads);
  CRTruss* t = Named("A", "a", {0, 0}, {6000, 0});
  CRTruss* r = Named("R", "r", {3000, -3000}, {3000, 3000});
  t->m_pntLoadLine[0] = CGPoint(0, 0);
  r->m_pntLoadLine[0] = CGPoint(3000, -3000);
  EXPECT_TRUE(t->bNoTransferNear(CGPoint(3000, 0))) << "nothing takes load from it";
  loads.receivers = {r};
  struct Case {
    CGPoint p;
    bool bFree;
  };
  // The two trusses cross at (3000, 0), and the distance is measured from that point along either
  // axis: 199 away is too near, 201 away is free.
  const Case cases[] = {{{3199, 0}, false}, {{3201, 0}, true},    {{2801, 0}, false},
                        {{2799, 0}, true},  {{3000, 199}, false}, {{3000, -201}, true}};
  for (const Case& c : cases) EXPECT_EQ(t->bNoTransferNear(c.p), c.bFree) << c.p.x << ", " << c.p.y;
  // A receiver parallel to it crosses nowhere.
  r->m_pntEnd[0] = CGPoint(0, 100);
  r->m_pntEnd[1] = CGPoint(6000, 100);
  r->m_pntLoadLine[0] = CGPoint(0, 100);
  // The point lies only 100 from the receiver's line, yet it is free, because the distance counts
  // from a crossing and there is none.
  EXPECT_TRUE(t->bNoTransferNear(CGPoint(3000, 0)));
}

}  // namespace
}  // namespace trusstest

namespace trusstest {
namespace {

TEST_F(TrussRecalcTest, ThePdfDrawingIsTheDesignNamesElseTheMarks) {
  CRTruss* t = Named("M1", "D1");
  const std::string dir = m_folder.Path().string() + "/";
  EXPECT_EQ(t->sGetPdfPath(&Doc()), "") << "neither file";
  EXPECT_FALSE(t->bHasPdf(&Doc()));
  m_folder.Write("M1.pdf", "%PDF");
  EXPECT_EQ(t->sGetPdfPath(&Doc()).str(), dir + "M1.pdf");
  // The files are looked up on each call, so the design name's drawing takes over from the mark's
  // as soon as it exists.
  m_folder.Write("D1.pdf", "%PDF");
  EXPECT_EQ(t->sGetPdfPath(&Doc()).str(), dir + "D1.pdf");
  EXPECT_TRUE(t->bHasPdf(&Doc()));
  // A project folder given with its closing separator keeps only that one.
  Doc().m_pData->m_sProjectDir = CString(dir.c_str());
  EXPECT_EQ(t->sGetPdfPath(&Doc()).str(), dir + "D1.pdf");
  // A name reaching out of the folder names no drawing.
  m_folder.Write("x.pdf", "%PDF");
  // A file x.pdf does lie in the folder, so the empty answer shows that neither name is cut down
  // to its last part to find it.
  t->m_sDesignName = "../x";
  t->m_sMark = "sub/x";
  EXPECT_EQ(t->sGetPdfPath(&Doc()), "");
}

TEST_F(TrussRecalcTest, PlatesOfChosenTypesAreReadOnFirstUse) {
  // The ninth value of each plate line is its type, here 1, 2 and 3 in turn.
  m_folder.Write("P1.kbi",
                 "[Geo_Kbw]\nPlate_no=3\nPlate_1=100,200,0,45,30,200,100,0,1\nPlate_2=300,200,0,45,0,200,100,0,2,1,P2\n"
                 "Plate_3=500,200,0,45,0,161,100,0,3\n");
  CRTruss* t = Named("P1", "P1");
  std::vector<const CRPlate*> plates;
  const std::vector<int> types = {2, 3};
  EXPECT_TRUE(t->bGetPlates(&types, plates, true));
  ASSERT_EQ(plates.size(), 2u);
  EXPECT_EQ(plates[0]->m_nType, 2);
  EXPECT_EQ(plates[1]->m_nType, 3);
  // No type list means all types, and false keeps what the vector already holds: 2 from before and
  // 3 now make 5.
  EXPECT_TRUE(t->bGetPlates(nullptr, plates, false));
  EXPECT_EQ(plates.size(), 5u) << "appended without clearing";
  const std::vector<int> none = {4};
  // The vector is cleared even when no plate matches, so a false answer leaves no plates of an
  // earlier call behind.
  EXPECT_FALSE(t->bGetPlates(&none, plates, true));
  EXPECT_TRUE(plates.empty());
  CRTruss* bare = Named("Q", "Q");
  // No exchange file was written for Q, so there are no plates to find even when every type is
  // asked for.
  EXPECT_FALSE(bare->bGetPlates(nullptr, plates, true));
}

}  // namespace
}  // namespace trusstest
