// The bracing factories of the SA design code over rows of trusses whose
// design files the tests write by hand: runner records cut into aisles and
// pieces, the tie-beam zigzag and its beams, the struts and beams added as
// trusses, the web bracing over three or five trusses, and the rafter
// factory's positions, chains and support plan. Every expected brace is
// worked out by hand from the rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_factory.h"
#include "bracing/brace_settings.h"
#include "bracing/sa_factories.h"
#include "bracing/sa_rules.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "walls/wall.h"
#include "walls/wall_type.h"

namespace {

// A raking web from x 2000 at the bottom to x 2600 at 600 up, on no joints;
// a rafter line along the top.
std::string Design(double dSpanMax) {
  return "[Bracing]\r\nSpanMax=" + std::to_string(dSpanMax) +
         "\r\nNoWebs=1\r\nWeb_1=0,0,2,0,2000,0,2600,600,95\r\nNoChords=1\r\nChord_1=0,0,0,0,0,0,8000,0\r\n";
}

class SaFactories : public ::testing::Test {
 protected:
  SaFactories() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_doc.m_nDesignCode = 15;
    m_doc.vSetCommonDouble(9, 600);  // the usual truss spacing
    SetSpanMax(12000);
  }
  ~SaFactories() override { Clear(); }
  void SetSpanMax(double d) { m_folder.Write("S1.kbi", Design(d)); }
  void Clear() {
    for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
    m_doc.pGetBraceAr()->RemoveAll();
    for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetTrussAr()->GetAt(i);
    m_doc.pGetTrussAr()->RemoveAll();
  }
  // Trusses along x from 0 to 8000 at the given places across (y).
  std::vector<CRTruss*> Row(const std::vector<double>& ys, CRTrussKind kind = CRTrussKind(0, 0), double dBracing = 0) {
    std::vector<CRTruss*> out;
    for (double y : ys) {
      auto* t = new CRTruss(&m_doc, kind);
      t->iSetMark("S1");
      t->vDesignNameFromMark();
      t->m_pntEnd[0] = CGPoint(0, y);
      t->m_pntEnd[1] = CGPoint(8000, y);
      if (dBracing > 0) {
        t->vSetBracingReal(1, dBracing);
        t->vSetBracingReal(2, dBracing);
      }
      m_doc.pGetTrussAr()->Add(t);
      out.push_back(t);
    }
    return out;
  }
  std::vector<double> Spaced(int n, double dStep, double dFirst = 0) {
    std::vector<double> out;
    for (int i = 0; i < n; ++i) out.push_back(dFirst + i * dStep);
    return out;
  }
  // A runner (type 12) across the trusses along y at x.
  void Runner(double x, double y0, double y1) {
    (new CRBrace(&m_doc, 12, CGPoint(x, y0), CGPoint(x, y1)))->vAdd(&m_doc);
  }
  std::vector<CRBrace*> Braces(int nType) {
    std::vector<CRBrace*> out;
    for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i)
      if (m_doc.pGetBraceAr()->GetAt(i)->m_nType == nType) out.push_back(m_doc.pGetBraceAr()->GetAt(i));
    return out;
  }
  std::vector<CRTruss*> TrussesFrom(size_t nFirst) {
    std::vector<CRTruss*> out;
    for (int i = static_cast<int>(nFirst); i < m_doc.pGetTrussAr()->GetSize(); ++i)
      out.push_back(static_cast<CRTruss*>(m_doc.pGetTrussAr()->GetAt(i)));
    return out;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
};

void ExpectPoint(const CGPoint& p, double x, double y, const char* pszWhat) {
  EXPECT_NEAR(p.x, x, 1e-6) << pszWhat;
  EXPECT_NEAR(p.y, y, 1e-6) << pszWhat;
}

// Records of trusses at given places across, each with the points' x.
struct CHandAisle {
  std::vector<CRTruss> trusses;
  std::vector<CRRunnerData> records;
  CRRunAr aisle;
  CHandAisle(const std::vector<double>& ys, double dLength) : trusses(ys.size()), records(ys.size()) {
    for (size_t i = 0; i < ys.size(); ++i) {
      trusses[i].m_pntEnd[0] = CGPoint(0, ys[i]);
      trusses[i].m_pntEnd[1] = CGPoint(60000, ys[i]);
      records[i].pTruss = &trusses[i];
      records[i].arPnts.Add(CGPoint(0, ys[i]));
      records[i].arPnts.Add(CGPoint(dLength, ys[i]));
      aisle.push_back(&records[i]);
    }
  }
};

}  // namespace

TEST_F(SaFactories, RunnerCrossingsFormRecordsSortedAcrossAndCutIntoAisles) {
  // Three trusses at the usual spacing, a gap of 1800, two more; a truss no
  // runner reaches. Runners at x 4000 and 2000 (listed out of order).
  const std::vector<CRTruss*> row = Row({3600, 0, 600, 1200, 3000, 9000});
  Runner(4000, -100, 3700);
  Runner(2000, -100, 3700);
  CRTieBeamFactory f(&m_doc);
  CRTrussGroup group(row.begin(), row.end());
  std::vector<std::unique_ptr<CRRunnerData>> records;
  f.vCollectRunners(group, records);
  ASSERT_EQ(records.size(), 5u) << "the truss at 9000 is crossed by no runner";
  for (const auto& r : records) {
    ASSERT_EQ(r->arPnts.GetSize(), 2) << "no walls: no bearing points";
    ExpectPoint(r->arPnts[0], 2000, r->pTruss->pntGetEnd(0).y, "nearer the outer line's start first");
    ExpectPoint(r->arPnts[1], 4000, r->pTruss->pntGetEnd(0).y, "then the farther crossing");
  }
  std::vector<CRRunAr> aisles;
  f.vMakeAisles(records, aisles);
  ASSERT_EQ(aisles.size(), 2u) << "a gap above spacing + 100 starts a new aisle";
  ASSERT_EQ(aisles[0].size(), 3u);
  ASSERT_EQ(aisles[1].size(), 2u);
  const std::vector<double> expected = {0, 600, 1200, 3000, 3600};
  size_t k = 0;
  for (const CRRunAr& a : aisles)
    for (const CRRunnerData* r : a) EXPECT_DOUBLE_EQ(r->pTruss->pntGetEnd(0).y, expected[k++]) << "sorted across";
  EXPECT_NEAR(aisles[0].dGetWidth(), 1200, 1e-6);
  EXPECT_DOUBLE_EQ(aisles[0].dGetLimit(), 14500) << "16500 - 0.3 x 2000 capped";

  // A fire wall between 600 and 1200 cuts there too.
  CRWallType fire("Fire", 200.0, 200.0, 0.0, CRWallType::kFire);
  auto* pWall = new CRWall;
  pWall->vSetEnd(0, CGPoint(-1000, 900));
  pWall->vSetEnd(1, CGPoint(10000, 900));
  pWall->vSetWallType(&fire);
  m_doc.pGetWallAr()->Add(pWall);
  aisles.clear();
  f.vMakeAisles(records, aisles);
  m_doc.pGetWallAr()->RemoveAll();
  pWall->vSetWallType(nullptr);
  delete pWall;
  ASSERT_EQ(aisles.size(), 3u);
  EXPECT_EQ(aisles[0].size(), 2u);
  EXPECT_EQ(aisles[1].size(), 1u);
}

TEST(RunAisle, PiecesNoWiderThanTheLimit) {
  // Records 50000 long give a limit of 16500 - 15000 = 1500.
  struct CCase {
    const char* pszName;
    std::vector<double> ys;
    std::vector<size_t> pieces;
  } const cases[] = {
      {"narrower than the limit: one piece", {0, 600, 1200}, {3}},
      {"exactly the limit: one piece through the even split", {0, 600, 1500}, {3}},
      {"twice the limit: two pieces of 1500", {0, 600, 1200, 1800, 2400, 3000}, {3, 3}},
      {"the next record already too far: nothing", {0, 2000}, {}},
      {"a piece of three, then the last record alone forms none", {0, 700, 1400, 2900}, {3}},
      {"pieces take what lies within the even step", {0, 600, 1200, 1800, 2400}, {3, 2}},
  };
  for (const CCase& c : cases) {
    CHandAisle h(c.ys, 50000);
    std::vector<CRRunAr> pieces;
    h.aisle.vSplitPieces(pieces);
    std::vector<size_t> sizes;
    for (const CRRunAr& p : pieces) sizes.push_back(p.size());
    EXPECT_EQ(sizes, c.pieces) << c.pszName;
  }
}

TEST_F(SaFactories, TieBeamsOrBracesBySpanAndBracingValue) {
  struct CCase {
    double dSpanMax, dBracing;
    bool bBeams;
  } const cases[] = {{14000, 500, false}, {14000, 400, true},  {15000, 500, true},
                     {15000, 300, true},  {13500, 300, false}, {13500.5, 449, true}};
  CRTieBeamFactory f(&m_doc);
  for (const CCase& c : cases) {
    f.dSpanMax = c.dSpanMax;
    EXPECT_EQ(f.bUseBeams(c.dBracing), c.bBeams) << c.dSpanMax << " " << c.dBracing;
  }
}

TEST_F(SaFactories, TheZigzagCrossesBetweenTwoRecordsOfEqualLength) {
  CRTieBeamFactory f(&m_doc);
  CHandAisle three({0, 1800}, 0);
  three.records[0].arPnts.RemoveAll();
  three.records[1].arPnts.RemoveAll();
  for (double x : {1000, 2000, 3000}) {
    three.records[0].arPnts.Add(CGPoint(x, 0));
    three.records[1].arPnts.Add(CGPoint(x, 1800));
  }
  f.vAddZigzag(three.records[0], three.records[1]);
  const std::vector<CRBrace*> braces = Braces(3);
  ASSERT_EQ(braces.size(), 2u);
  ExpectPoint(braces[0]->m_pntStart, 1000, 0, "T0");
  ExpectPoint(braces[0]->m_pntEnd, 2000, 1800, "P1");
  ExpectPoint(braces[1]->m_pntStart, 2000, 1800, "P1");
  ExpectPoint(braces[1]->m_pntEnd, 3000, 0, "T2");
  EXPECT_DOUBLE_EQ(braces[0]->m_dWidth, 114);
  EXPECT_DOUBLE_EQ(braces[0]->m_dThickness, 38);
  EXPECT_FALSE(braces[0]->bIsManual());

  three.records[1].arPnts.Add(CGPoint(4000, 1800));
  f.vAddZigzag(three.records[0], three.records[1]);
  EXPECT_EQ(Braces(3).size(), 2u) << "3 against 4 points: no brace";

  // A piece of one record reports its truss, once.
  CObArray unbraced;
  CRRunAr single;
  single.push_back(&three.records[0]);
  f.vBracePiece(single, unbraced);
  f.vBracePiece(single, unbraced);
  ASSERT_EQ(unbraced.GetSize(), 1);
  EXPECT_EQ(unbraced[0], &three.trusses[0]);
}

TEST_F(SaFactories, TieBeamFactoryBracesTheMiddleOfAnAisle) {
  // Six trusses 600 apart, runners at x 2000 and 4000. Partners lie three on
  // (skew 48 degrees, nearest 45); the record whose pair sits nearest the
  // aisle's middle is the second: one brace from (2000, 600) to (4000, 2400).
  Row(Spaced(6, 600), CRTrussKind(0, 0), 500);
  Runner(2000, -100, 3100);
  Runner(4000, -100, 3100);
  m_doc.pGetBraceSettings()->vSetEnabled(3, true);
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  CRTieBeamFactory f(&m_doc);
  CRTrussGroup group;
  for (CObject* o : trusses) group.push_back(static_cast<CRTruss*>(o));
  CObArray unbraced;
  f.vGenerate(group, unbraced);
  EXPECT_TRUE(unbraced.IsEmpty());
  const std::vector<CRBrace*> braces = Braces(3);
  ASSERT_EQ(braces.size(), 1u);
  ExpectPoint(braces[0]->m_pntStart, 2000, 600, "start");
  ExpectPoint(braces[0]->m_pntEnd, 4000, 2400, "end");
}

TEST_F(SaFactories, TieBeamFactoryAddsBeamsForLargeSpans) {
  // SpanMax 14000 with bracing 400: beams. Six counts, 14 per position: one
  // position at count 3, in bay (1, 2); its second bay would be 3, but the
  // first bay index equals the number of planned beams, so it is left out.
  SetSpanMax(14000);
  const std::vector<CRTruss*> row = Row(Spaced(6, 600), CRTrussKind(0, 0), 400);
  Runner(2000, -100, 3100);
  Runner(4000, -100, 3100);
  CRTieBeamFactory f(&m_doc);
  CRTrussGroup group(row.begin(), row.end());
  CObArray unbraced;
  f.vGenerate(group, unbraced);
  EXPECT_TRUE(Braces(3).empty());
  const std::vector<CRTruss*> beams = TrussesFrom(row.size());
  ASSERT_EQ(beams.size(), 1u);
  const CRTruss& b = *beams[0];
  EXPECT_EQ(b.m_nMainType, 4);
  EXPECT_EQ(b.m_nSubType, 0);
  const double w = row[1]->dGetPlanWidth();
  ExpectPoint(b.pntGetEnd(0), 2000, 600 + w / 2, "on the face of the second truss towards the third");
  ExpectPoint(b.pntGetEnd(1), 4000, 600 + w / 2, "end");
  EXPECT_NEAR(b.m_dDepth, 600 - w, 1e-6) << "fills the clear gap";
  EXPECT_FALSE(b.m_sMark.IsEmpty()) << "the finished generation gives it a mark";

  // A second run finds the beam's line taken and adds nothing.
  f.vGenerate(group, unbraced);
  EXPECT_EQ(TrussesFrom(row.size()).size(), 1u);
}

TEST_F(SaFactories, AddedStrutsAndBeams) {
  const std::vector<CRTruss*> row = Row({0, 600});
  CRAddedTrusses added(&m_doc);
  // No roof: the clearance is 0 less the project's wall height.
  struct CCase {
    double dWallHeight;
    short nMainType;
  } const cases[] = {{-225.9, 2}, {-226, 0}};
  for (const CCase& c : cases) {
    m_doc.vSetCommonDouble(2, c.dWallHeight);
    std::unique_ptr<CRTruss> strut(added.pMakeStrut(*row[0], *row[1], CGPoint(3000, 300, 0)));
    EXPECT_EQ(strut->m_nMainType, c.nMainType) << "clearance " << -c.dWallHeight;
    ExpectPoint(strut->pntGetEnd(0), 3000, 0, "from the foot on A");
    ExpectPoint(strut->pntGetEnd(1), 3000, 600, "to the foot on B");
    strut->vUnlinkEnd(0);
    strut->vUnlinkEnd(1);
  }
  const CGLine line(CGPoint(1000, 20, 0), CGPoint(5000, 20, 0));
  EXPECT_EQ(added.nAddStrutAndBeam(line, *row[0], *row[1]), 2);
  EXPECT_EQ(added.nAddStrutAndBeam(line, *row[0], *row[1]), 0) << "the beam now lies on the line";
  added.vAddBeamIfFree(line, *row[0], *row[1]);
  EXPECT_EQ(TrussesFrom(2).size(), 2u);
  added.vAddBeamIfFree(line.vGetReversed(), *row[0], *row[1]);
  EXPECT_EQ(TrussesFrom(2).size(), 3u) << "a reversed duplicate is not recognised";
  added.vFinish();
  for (CRTruss* t : TrussesFrom(2)) EXPECT_FALSE(t->m_sMark.IsEmpty());
  const size_t nBefore = TrussesFrom(0).size();
  added.vFinish();
  EXPECT_EQ(TrussesFrom(0).size(), nBefore) << "nothing left to finish";
}

TEST(WebBracing, ThreeOrFivePairsAroundThePosition) {
  // Webs rising 600 over 600 along trusses along x; with 600 between the
  // trusses the narrow diagonal lies nearer 45 degrees (63.4 against 76),
  // with 200 the wide one does (53.1 against 33.7).
  struct CCase {
    double dSpacing;
    double dPosY;
    std::vector<int> picked;
  } const cases[] = {
      {600, 1800, {2, 3, 4}}, {200, 600, {1, 2, 3, 4, 5}}, {200, 200, {0, 1, 2}}, {200, 1200, {5, 6}}, {600, 0, {0, 1}},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "spacing " << c.dSpacing << " position " << c.dPosY);
    std::vector<CRTruss> trusses(7);
    CRBraceRun run;
    for (size_t i = 0; i < trusses.size(); ++i) {
      const double y = static_cast<double>(i) * c.dSpacing;
      trusses[i].m_pntEnd[0] = CGPoint(0, y);
      trusses[i].m_pntEnd[1] = CGPoint(8000, y);
      CRBracePair p;
      p.m_pTruss = &trusses[i];
      p.m_pnt0 = CGPoint(2000, y, 0);
      p.m_pnt1 = CGPoint(2600, y, 600);
      run.push_back(p);
    }
    CRWebBracingFactory f(nullptr);
    std::vector<CRBraceRun> subs;
    f.nPickPairs(run, CGPoint(0, c.dPosY), subs);
    ASSERT_EQ(subs.size(), 1u);
    std::vector<int> picked;
    for (const CRBracePair& p : subs[0]) picked.push_back(static_cast<int>(p.m_pTruss - trusses.data()));
    EXPECT_EQ(picked, c.picked);
  }
  EXPECT_NEAR(CRWebBracingFactory::dGetDiagonalAngle(CRBracePair{CGPoint(0, 0, 0), CGPoint(600, 0, 600)},
                                                     CRBracePair{CGPoint(), CGPoint(600, 600, 600)}),
              45, 1e-9);
}

TEST_F(SaFactories, WebBracesOverThePickedPairs) {
  const std::vector<CRTruss*> row = Row(Spaced(3, 600));
  CRWebBracingFactory f(&m_doc);
  CRBraceRun sub;
  for (CRTruss* t : row) {
    CRBracePair p;
    p.m_pTruss = t;
    p.m_pnt0 = CGPoint(2000, t->pntGetEnd(0).y, 0);
    p.m_pnt1 = CGPoint(2600, t->pntGetEnd(0).y, 600);
    p.m_dDepth = 95;
    sub.push_back(p);
  }
  // No restraint brace near and the flag clear: one straight brace.
  f.vCreateBraces(sub);
  std::vector<CRBrace*> braces = Braces(2);
  ASSERT_EQ(braces.size(), 1u);
  ExpectPoint(braces[0]->m_pntStart, 2000, 0, "the first pair's first point");
  ExpectPoint(braces[0]->m_pntEnd, 2600, 1200, "the last pair's second point");
  EXPECT_DOUBLE_EQ(braces[0]->m_dWidth, 76);
  EXPECT_DOUBLE_EQ(braces[0]->m_dDepth, 95);
  delete braces[0];
  m_doc.pGetBraceAr()->RemoveAll();

  // A restraint brace along the trusses at y 300 crosses the line at 2150;
  // with the joint flag set the zigzag runs from the first truss to the
  // second through that crossing and back to the first truss.
  (new CRBrace(&m_doc, 5, CGPoint(0, 300), CGPoint(8000, 300)))->vAdd(&m_doc);
  sub[0].m_bJointFlag = true;
  f.vCreateBraces(sub);
  braces = Braces(2);
  ASSERT_EQ(braces.size(), 2u);
  ExpectPoint(braces[0]->m_pntStart, 2000, 0, "first truss");
  ExpectPoint(braces[0]->m_pntEnd, 2150, 600, "second truss at the crossing");
  ExpectPoint(braces[1]->m_pntStart, 2150, 600, "second truss");
  ExpectPoint(braces[1]->m_pntEnd, 2600, 0, "back on the first truss");
  EXPECT_TRUE(braces[0]->m_bFlip);
  EXPECT_FALSE(braces[1]->m_bFlip);

  // Two pairs: one brace per pair along its web, wider on a truss of 4 plies.
  for (CRBrace* b : Braces(2)) b->vRemove(&m_doc), delete b;
  row[1]->m_nPlies = 4;
  f.vCreateBraces(CRBraceRun(sub.begin(), sub.begin() + 2));
  braces = Braces(2);
  ASSERT_EQ(braces.size(), 2u);
  EXPECT_DOUBLE_EQ(braces[0]->m_dWidth, 114);
  EXPECT_DOUBLE_EQ(braces[1]->m_dWidth, 152);
  ExpectPoint(braces[1]->m_pntStart, 2000, 600, "along the pair's own web");
  ExpectPoint(braces[1]->m_pntEnd, 2600, 600, "along the pair's own web");
}

TEST_F(SaFactories, RafterPositionsSpreadAlongTheRun) {
  const std::vector<CRTruss*> row = Row({0, 600});
  CRRafterSAFactory f(&m_doc);
  CRBraceRun run;
  for (CRTruss* t : row) {
    CRBracePair p;
    p.m_pTruss = t;
    p.m_pnt0 = CGPoint(0, t->pntGetEnd(0).y);
    run.push_back(p);
  }
  // No chain at either end: n = 2 positions at L / 4 and 3 L / 4.
  CGPointArray positions;
  EXPECT_EQ(f.nPlaceRafterPositions(run, 20000, 13800, positions), 2);
  ASSERT_EQ(positions.GetSize(), 2);
  ExpectPoint(positions[0], 0, 5000, "L / 4");
  ExpectPoint(positions[1], 0, 15000, "3 L / 4");
  // A chain before the run that reaches 1200 further: L 21200, margin 6900,
  // n = 2, s = 2 x 21200 / 5 = 8480; the first position lies s after the
  // chain's far truss (at -1200), the last s / 2 before the run's end.
  auto far = Row({-1200}, CRTrussKind(0, 1));
  f.arChainBefore = far;
  positions.RemoveAll();
  EXPECT_EQ(f.nPlaceRafterPositions(run, 20000, 13800, positions), 2);
  ASSERT_EQ(positions.GetSize(), 2);
  ExpectPoint(positions[0], 0, -1200 + 8480, "s after the chain's far truss");
  ExpectPoint(positions[1], 0, -1200 + 2 * 8480, "then s further");
  EXPECT_EQ(f.nPlaceRafterPositions(CRBraceRun(run.begin(), run.begin() + 1), 20000, 13800, positions), 0);
}

TEST_F(SaFactories, RafterChainsFollowParallelNeighbours) {
  // The run's trusses at 0 and 600; sub-type 1 trusses beyond both ends.
  // 3000 lies 1300 past 1700 (more than twice the spacing): the chain ends.
  const std::vector<CRTruss*> run = Row({0, 600});
  const std::vector<CRTruss*> beyond = Row({1200, 1700, 3000, -600}, CRTrussKind(0, 1));
  auto* pSkew = new CRTruss(&m_doc, CRTrussKind(0, 1));
  pSkew->m_pntEnd[0] = CGPoint(0, -900);
  pSkew->m_pntEnd[1] = CGPoint(8000, -1500);
  m_doc.pGetTrussAr()->Add(pSkew);
  CRRafterSAFactory f(&m_doc);
  CRBraceRun pairs;
  for (CRTruss* t : run) {
    CRBracePair p;
    p.m_pTruss = t;
    p.m_pnt0 = CGPoint(0, t->pntGetEnd(0).y);
    pairs.push_back(p);
  }
  f.vPrepareRun(pairs);
  EXPECT_EQ(f.arChainAfter, (std::vector<CRTruss*>{beyond[0], beyond[1]}));
  EXPECT_EQ(f.arChainBefore, (std::vector<CRTruss*>{beyond[3]})) << "the skew truss is never taken";
}

TEST_F(SaFactories, RafterSupportPlanByPositionCounts) {
  // 24 single-ply trusses, SpanMax 9000 (22 counts per position): n = 2,
  // f = 12, targets 6 and 18, in bays (4, 5) and (16, 17), second bays ahead.
  const std::vector<CRTruss*> row = Row(Spaced(24, 600));
  CRRafterSAFactory f(&m_doc);
  f.dSpanMax = 9000;
  CRBraceRun run;
  for (CRTruss* t : row) {
    CRBracePair p;
    p.m_pTruss = t;
    p.m_pnt0 = CGPoint(0, t->pntGetEnd(0).y);
    run.push_back(p);
  }
  std::vector<std::pair<int, int>> plan;
  f.vDistributeSupports(run, plan);
  EXPECT_EQ(plan, (std::vector<std::pair<int, int>>{{4, 6}, {16, 18}}));
  plan.clear();
  f.dSpanMax = 0;
  f.vDistributeSupports(run, plan);
  EXPECT_TRUE(plan.empty()) << "no SpanMax: no support";
}

TEST_F(SaFactories, RafterFactoryByBracingValueAndSpan) {
  // Rafter lines along the top of six trusses 600 apart: a run of six.
  struct CCase {
    double dSpanMax, dBracing;
    bool bRafterBraces;
    bool bStruts;
  } const cases[] = {
      {8000, 300, true, false},   // low bracing value, small span: rafter braces only
      {16000, 500, false, true},  // span class 2 with a high bracing value: struts and beams only
      {8000, 500, false, false},  // class 1 (battens) finds no roof to lay braces on
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "SpanMax " << c.dSpanMax << " bracing " << c.dBracing);
    Clear();
    SetSpanMax(c.dSpanMax);
    const std::vector<CRTruss*> row = Row(Spaced(6, 600), CRTrussKind(0, 0), c.dBracing);
    CRTrussGroup group(row.begin(), row.end());
    CObArray unbraced;
    CRRafterSAFactory f(&m_doc);
    f.vGenerate(group, unbraced);
    EXPECT_EQ(!Braces(4).empty(), c.bRafterBraces);
    const std::vector<CRTruss*> added = TrussesFrom(row.size());
    EXPECT_EQ(!added.empty(), c.bStruts);
    for (CRBrace* b : Braces(4)) EXPECT_DOUBLE_EQ(b->m_dWidth, c.dSpanMax <= 6600 ? 76 : 114);
    for (CRTruss* t : added) EXPECT_FALSE(t->m_sMark.IsEmpty());
  }
  // Only trusses of sub-types 2, 3 and 8: nothing at all.
  Clear();
  SetSpanMax(8000);
  std::vector<CRTruss*> row = Row(Spaced(3, 600), CRTrussKind(0, 3), 300);
  for (CRTruss* t : Row(Spaced(3, 600, 1800), CRTrussKind(0, 8), 300)) row.push_back(t);
  CRTrussGroup group(row.begin(), row.end());
  CObArray unbraced;
  CRRafterSAFactory f(&m_doc);
  f.vGenerate(group, unbraced);
  EXPECT_TRUE(Braces(4).empty());
}

TEST_F(SaFactories, TheDriverRunsTheSaFactoriesInTheirOrder) {
  CRBraceSettings& s = *m_doc.pGetBraceSettings();
  for (int t = 0; t < kBraceTypes; ++t) s.vSetEnabled(t, true);
  std::vector<std::unique_ptr<CRBraceFactory>> factories;
  vCreateBraceFactories(&m_doc, factories);
  std::vector<std::string> names;
  for (const auto& f : factories) {
    if (dynamic_cast<CRTieBeamFactory*>(f.get()))
      names.push_back("tie beam");
    else if (dynamic_cast<CRRafterSAFactory*>(f.get()))
      names.push_back("SA rafter");
    else if (dynamic_cast<CRWebBracingFactory*>(f.get()))
      names.push_back("web");
    else if (dynamic_cast<CRRunnerFactory*>(f.get()))
      names.push_back("runner");
    else if (dynamic_cast<CRDesignFactory*>(f.get()))
      names.push_back("design");
    else
      names.push_back("other");
  }
  EXPECT_EQ(names, (std::vector<std::string>{"runner", "tie beam", "SA rafter", "design", "web"}));

  // A whole run over a row: the web factory lays its straight brace over
  // the three trusses at the middle of the run of seven; nothing reported.
  for (int t = 0; t < kBraceTypes; ++t) s.vSetEnabled(t, t == 2);
  Row(Spaced(7, 600));
  CObArray trusses;
  for (CObject* o : *m_doc.pGetTrussAr()) trusses.Add(o);
  vGenerateBracing(&m_doc, trusses);
  EXPECT_TRUE(trusses.IsEmpty());
  const std::vector<CRBrace*> braces = Braces(2);
  ASSERT_EQ(braces.size(), 1u);
  EXPECT_NEAR(braces[0]->m_pntStart.x, 2000, 1e-6);
  EXPECT_NEAR(braces[0]->m_pntEnd.x, 2600, 1e-6);
  EXPECT_NEAR(braces[0]->m_pntEnd.y - braces[0]->m_pntStart.y, 1200, 1e-6) << "from the truss at 1200 to 2400";
  EXPECT_NEAR(braces[0]->m_pntEnd.z - braces[0]->m_pntStart.z, 600, 1e-6);
}

// The partner of each record, looked for in a window, is the one the walk
// over every later record finds: on rows stepping either way along the run,
// with records at equal places, trusses turned a little or not at all,
// records without a truss, far outliers and random places.
TEST(RafterPartners, TheWindowFindsWhatTheWalkFinds) {
  std::mt19937 rng(4511);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  std::vector<std::unique_ptr<CRTruss>> trusses;
  bool bFar = false;
  for (int nCase = 0; nCase < 300; ++nCase) {
    const int n = 2 + static_cast<int>(rng() % 60);
    const int nKind = nCase % 6;
    const double dRowTurn = nKind == 5 ? uniform(0, 360) : 30.0 * (nCase % 4);
    const double dStep = (nCase % 2 ? -1 : 1) * (nKind == 1 ? 0 : uniform(100, 1200));
    CRBraceRun run;
    for (int i = 0; i < n; ++i) {
      // Across the run (u) and along the trusses (w) in the row's own frame.
      double u = i * dStep, w0 = 2000, w1 = 2600;
      if (nKind == 2) u = std::round(u / 1200) * 1200;  // pairs at equal places
      if (nKind == 3) w1 = uniform(-8000, 8000), w0 = uniform(-8000, 8000);
      if (nKind == 4 && i == n / 2) u += 50000, w1 += 30000, bFar = true;
      if (nKind == 5) u = uniform(-20000, 20000), w0 = uniform(-9000, 9000), w1 = uniform(-9000, 9000);
      const double dTurn = dRowTurn + (nKind == 3 ? uniform(-0.5, 0.5) : 0);
      const double r = dRowTurn * dPI / 180;
      const auto place = [r](double along, double across) {
        return CGPoint(along * std::cos(r) - across * std::sin(r), along * std::sin(r) + across * std::cos(r));
      };
      CRBracePair pr;
      pr.m_pnt0 = place(w0, u);
      pr.m_pnt1 = place(w1, u);
      if (rng() % 10 != 0) {
        trusses.push_back(std::make_unique<CRTruss>());
        CRTruss& t = *trusses.back();
        t.m_pntEnd[0] = place(0, u);
        CGPoint e;
        vPolarPnt(t.m_pntEnd[0], 8000, dTurn, e);
        t.m_pntEnd[1] = e;
        pr.m_pTruss = &t;
      }
      run.push_back(pr);
    }
    std::vector<size_t> windowed, walked;
    CRRafterSAFactory::vFindPartners(run, windowed, true);
    CRRafterSAFactory::vFindPartners(run, walked, false);
    ASSERT_EQ(windowed, walked) << "case " << nCase << " kind " << nKind;
  }
  EXPECT_TRUE(bFar);
  // A straight row: the brace from each record goes to the one 1 000 along
  // the trusses' 600 further on (the web from 2000 to 2600).
  CRBraceRun row;
  for (int i = 0; i < 40; ++i) {
    trusses.push_back(std::make_unique<CRTruss>());
    CRTruss& t = *trusses.back();
    t.m_pntEnd[0] = CGPoint(0, i * 600.0);
    t.m_pntEnd[1] = CGPoint(8000, i * 600.0);
    CRBracePair pr;
    pr.m_pTruss = &t;
    pr.m_pnt0 = CGPoint(2000, i * 600.0);
    pr.m_pnt1 = CGPoint(2600, i * 600.0);
    row.push_back(pr);
  }
  std::vector<size_t> partners;
  CRRafterSAFactory::vFindPartners(row, partners);
  ASSERT_EQ(partners.size(), 39u);
  EXPECT_EQ(partners[0], 1u) << "600 across and 600 along: exactly 45 degrees";
  EXPECT_EQ(partners[38], 39u);
}

// The brace chosen from the candidates near a position is the one chosen
// from them all: an earlier candidate stays unless a later one is nearer by
// more than 0.01, so near-equal costs in steps smaller and larger than that
// decide; with candidates at equal places, trusses turned a little,
// candidates without a truss and positions far off.
TEST(RafterBraceChoice, TheWindowChoosesAsTheWholeList) {
  std::mt19937 rng(1218);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  std::vector<std::unique_ptr<CRTruss>> trusses;
  int nChosen = 0;
  for (int nCase = 0; nCase < 300; ++nCase) {
    const int nKind = nCase % 5;
    const int n = 1 + static_cast<int>(rng() % 50);
    const double dRow = nKind == 4 ? uniform(0, 360) : 30.0 * (nCase % 3);
    const double r = dRow * dPI / 180;
    const auto place = [r](double along, double across) {
      return CGPoint(along * std::cos(r) - across * std::sin(r), along * std::sin(r) + across * std::cos(r));
    };
    std::vector<CRRafterSAFactory::CRResTrippel> candidates;
    for (int i = 0; i < n; ++i) {
      // Places across: a row, a row stepping back, a cluster within the
      // tolerance's reach, and random.
      double across = i * 600.0;
      if (nKind == 1) across = (n - i) * 300.0 + (i % 3) * 0.004;
      if (nKind == 2) across = 3000 + uniform(-0.03, 0.03);
      if (nKind == 3) across = std::round(uniform(0, 6)) * 600;
      if (nKind == 4) across = uniform(-5000, 5000);
      const double along = uniform(-4000, 4000);
      CRRafterSAFactory::CRResTrippel c;
      c.line = CGLine(place(along - 500, across - 300), place(along + 500, across + 300));
      if (rng() % 8 != 0) {
        trusses.push_back(std::make_unique<CRTruss>());
        CRTruss& t = *trusses.back();
        t.m_pntEnd[0] = place(0, across);
        CGPoint e;
        vPolarPnt(t.m_pntEnd[0], 8000, dRow + (nKind == 4 ? uniform(-1, 1) : 0), e);
        t.m_pntEnd[1] = e;
        c.first.m_pTruss = &t;
      }
      candidates.push_back(c);
    }
    const CRRafterSAFactory::CRBraceChoice choice(candidates);
    for (int q = 0; q < 40; ++q) {
      const double dFar = q % 10 == 0 ? 1e6 : 8000;
      const CGPoint pos = q % 4 == 0 ? candidates[rng() % candidates.size()].line.vGetMidPnt()
                                     : place(uniform(-dFar, dFar), uniform(-dFar, dFar));
      const CRRafterSAFactory::CRResTrippel* pAll = nullptr;
      const CRRafterSAFactory::CRResTrippel* pNear = nullptr;
      const bool bAll = CRRafterSAFactory::bChooseBrace(candidates, pos, pAll);
      EXPECT_EQ(choice.bChoose(pos, pNear), bAll);
      ASSERT_EQ(pNear, pAll) << "case " << nCase << " kind " << nKind << " position " << pos.x << ", " << pos.y;
      nChosen += pAll != nullptr && pAll != &candidates.front();
    }
  }
  EXPECT_GT(nChosen, 0) << "some choices fall on later candidates";
  // By hand: the second is nearer by 0.005 only and the first stays; the
  // third is nearer by 0.02 and wins.
  CRTruss t;
  t.m_pntEnd[1] = CGPoint(8000, 0);
  std::vector<CRRafterSAFactory::CRResTrippel> three(3);
  const double across[] = {100, 100.005 - 0.01, 99.98};
  for (int i = 0; i < 3; ++i) {
    three[i].first.m_pTruss = &t;
    three[i].line = CGLine(CGPoint(0, across[i]), CGPoint(1000, across[i]));
  }
  const CRRafterSAFactory::CRResTrippel* pBest = nullptr;
  ASSERT_TRUE(CRRafterSAFactory::CRBraceChoice(three).bChoose(CGPoint(500, 0), pBest));
  EXPECT_EQ(pBest, &three[2]);
  three.pop_back();
  ASSERT_TRUE(CRRafterSAFactory::CRBraceChoice(three).bChoose(CGPoint(500, 0), pBest));
  EXPECT_EQ(pBest, &three[0]);
}

// The chains found among the candidates near each truss are those the walk
// over every candidate finds: rows of kind (0, 1) trusses with gaps near
// twice the spacing, trusses at equal places, turned a hair or more, and
// runs taken from anywhere in them; also with trusses appended between runs.
TEST_F(SaFactories, RafterChainsFromNearCandidatesAreTheWalksChains) {
  std::mt19937 rng(606);
  const auto uniform = [&rng](double lo, double hi) {
    return lo + (hi - lo) * static_cast<double>(rng() % 1000000) / 1000000.0;
  };
  size_t nLinked = 0;
  for (int nCase = 0; nCase < 12; ++nCase) {
    SCOPED_TRACE(testing::Message() << "layout " << nCase);
    Clear();
    std::vector<CRTruss*> all;
    double y = 0;
    for (int i = 0; i < 120; ++i) {
      const int nGap = static_cast<int>(rng() % 10);
      y += nGap == 0 ? 0 : (nGap < 7 ? 600 : (nGap < 9 ? uniform(1150, 1250) : 2500));
      auto* t = new CRTruss(&m_doc, CRTrussKind(0, rng() % 6 == 0 ? 0 : 1));
      const double x = (nCase % 3 == 0) ? 0 : std::round(uniform(-2, 2)) * 3000;
      const double dTurn = nCase % 4 == 1 ? uniform(-0.01, 0.01) : (rng() % 15 == 0 ? 30 : 0);
      t->m_pntEnd[0] = CGPoint(x, y);
      CGPoint e;
      vPolarPnt(t->m_pntEnd[0], 8000, dTurn, e);
      t->m_pntEnd[1] = e;
      m_doc.pGetTrussAr()->Add(t);
      all.push_back(t);
    }
    CRRafterSAFactory near(&m_doc), walk(&m_doc);
    walk.vSetChainIndexed(false);
    for (int q = 0; q < 30; ++q) {
      if (q == 15) {
        // Appended between runs: the near candidates take them in.
        auto* t = new CRTruss(&m_doc, CRTrussKind(0, 1));
        t->m_pntEnd[0] = CGPoint(0, y + 600);
        t->m_pntEnd[1] = CGPoint(8000, y + 600);
        m_doc.pGetTrussAr()->Add(t);
        all.push_back(t);
      }
      CRBraceRun run;
      const size_t a = rng() % all.size();
      for (size_t k = a; k < std::min(all.size(), a + 1 + rng() % 4); ++k) {
        CRBracePair p;
        p.m_pTruss = all[k];
        p.m_pnt0 = all[k]->pntGetEnd(0);
        run.push_back(p);
      }
      near.vPrepareRun(run);
      walk.vPrepareRun(run);
      ASSERT_EQ(near.arChainBefore, walk.arChainBefore) << "run from " << a;
      ASSERT_EQ(near.arChainAfter, walk.arChainAfter) << "run from " << a;
      nLinked += walk.arChainBefore.size() + walk.arChainAfter.size();
    }
  }
  EXPECT_GT(nLinked, 0u);
}

// A web factory asked again and again sees the restraint braces appended
// meanwhile and forgets those taken away, as a factory reading the whole
// list afresh does.
TEST_F(SaFactories, WebCrossingsFollowTheRestraintsAddedAndTakenAway) {
  const std::vector<CRTruss*> row = Row(Spaced(5, 600));
  CRBraceRun sub;
  for (CRTruss* t : row) {
    CRBracePair p;
    p.m_pTruss = t;
    p.m_pnt0 = CGPoint(2000, t->pntGetEnd(0).y, 0);
    p.m_pnt1 = CGPoint(2600, t->pntGetEnd(0).y, 600);
    p.m_dDepth = 95;
    sub.push_back(p);
  }
  const auto restraint = [&](double x) {
    auto* b = new CRBrace(&m_doc, 5, CGPoint(x, -500, 300), CGPoint(x + 100, 3000, 300));
    b->vAdd(&m_doc);
    return b;
  };
  const auto crossings = [&](const CRWebBracingFactory& f) {
    CGPointArray out;
    f.vCollectWebCrossings(sub, out);
    std::vector<std::pair<double, double>> xy;
    for (int i = 0; i < out.GetSize(); ++i) xy.emplace_back(out[i].x, out[i].y);
    return xy;
  };
  CRWebBracingFactory kept(&m_doc);
  CRBrace* pFirst = restraint(2100);
  (new CRBrace(&m_doc, 2, CGPoint(0, 0), CGPoint(10, 10)))->vAdd(&m_doc);  // not a restraint
  EXPECT_EQ(crossings(kept).size(), 1u);
  CRBrace* pSecond = restraint(2300);
  EXPECT_EQ(crossings(kept), crossings(CRWebBracingFactory(&m_doc)));
  EXPECT_EQ(crossings(kept).size(), 2u) << "the one appended since";
  m_doc.pGetBraceAr()->RemoveAt(m_doc.pGetBraceAr()->GetSize() - 1);
  restraint(2500);
  EXPECT_EQ(crossings(kept), crossings(CRWebBracingFactory(&m_doc)));
  delete pSecond;
  m_doc.pGetBraceAr()->RemoveAt(0);
  delete pFirst;
  EXPECT_EQ(crossings(kept), crossings(CRWebBracingFactory(&m_doc)));
  EXPECT_EQ(crossings(kept).size(), 1u) << "only the last one is left";
}

// The SA rafter factory makes the same braces and members with its grid of
// trusses and its near chain candidates as with the walks they replace: rows
// with uneven spacing, a truss at the same place twice, a skew truss, kind
// (0, 1) trusses continuing the row, wide and narrow spans.
TEST_F(SaFactories, RafterFactoryMakesTheSameBracingWithItsIndexes) {
  std::mt19937 rng(88);
  for (int nCase = 0; nCase < 6; ++nCase) {
    SCOPED_TRACE(testing::Message() << "case " << nCase);
    Clear();
    // Wide rafter braces with wall struts, struts and beams, narrow rafter braces.
    const double dSpans[3] = {12000, 16000, 8000}, dBracing[3] = {300, 500, 300};
    SetSpanMax(dSpans[nCase % 3]);
    std::vector<double> ys;
    double y = 0;
    for (int i = 0; i < 40; ++i) ys.push_back(y += (i == 20 ? 0 : 450 + static_cast<double>(rng() % 300)));
    const std::vector<CRTruss*> row = Row(ys, CRTrussKind(0, 0), dBracing[nCase % 3]);
    Row({-600, -1200, y + 600, y + 1100}, CRTrussKind(0, 1));
    auto* pSkew = new CRTruss(&m_doc, CRTrussKind(0, 0));
    pSkew->m_pntEnd[0] = CGPoint(0, y / 2 + 100);
    pSkew->m_pntEnd[1] = CGPoint(8000, y / 2 + 900);
    m_doc.pGetTrussAr()->Add(pSkew);
    const size_t nTrusses = static_cast<size_t>(m_doc.pGetTrussAr()->GetSize());
    const auto made = [&](bool bIndexed) {
      CRRafterSAFactory f(&m_doc);
      f.vSetAheadIndexed(bIndexed);
      f.vSetChainIndexed(bIndexed);
      CRTrussGroup group(row.begin(), row.end());
      CObArray unbraced;
      f.vGenerate(group, unbraced);
      std::vector<std::vector<double>> out;
      for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) {
        const CRBrace* b = m_doc.pGetBraceAr()->GetAt(i);
        out.push_back({static_cast<double>(b->m_nType), b->m_pntStart.x, b->m_pntStart.y, b->m_pntStart.z,
                       b->m_pntEnd.x, b->m_pntEnd.y, b->m_pntEnd.z});
      }
      for (const CRTruss* t : TrussesFrom(nTrusses))
        out.push_back(
            {-1.0 * t->m_nMainType, t->pntGetEnd(0).x, t->pntGetEnd(0).y, t->pntGetEnd(1).x, t->pntGetEnd(1).y});
      for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
      m_doc.pGetBraceAr()->RemoveAll();
      for (int i = m_doc.pGetTrussAr()->GetSize() - 1; i >= static_cast<int>(nTrusses); --i) {
        CObject* o = m_doc.pGetTrussAr()->GetAt(i);
        static_cast<CRTruss*>(o)->vRemove(&m_doc);
        delete o;
      }
      return out;
    };
    const auto indexed = made(true);
    EXPECT_FALSE(indexed.empty());
    EXPECT_EQ(made(false), indexed);
  }
}

// A support between two trusses finds the same carrying truss crossing them
// among those whose boxes meet their lines as among all: carriers of kinds
// (0, 2) and (5, 2) across the row at random places, some short of it, some
// at one place twice, others of other kinds, and one appended between
// supports.
TEST_F(SaFactories, SupportsFindTheSameCarriersAmongTheNearOnes) {
  std::mt19937 rng(2718);
  size_t nMade = 0;
  for (int nCase = 0; nCase < 8; ++nCase) {
    SCOPED_TRACE(testing::Message() << "case " << nCase);
    Clear();
    const std::vector<CRTruss*> row = Row(Spaced(12, 600), CRTrussKind(0, 1));
    for (int i = 0; i < 25; ++i) {
      const short nMain = rng() % 3 == 0 ? 5 : 0;
      const short nSub = rng() % 5 == 0 ? 0 : 2;
      auto* t = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
      const double x = static_cast<double>(rng() % 16) * 500;
      const double y0 = -1000.0 + static_cast<double>(rng() % 4000), y1 = y0 + 2000 + static_cast<double>(rng() % 6000);
      t->m_pntEnd[0] = CGPoint(x, y0);
      t->m_pntEnd[1] = CGPoint(x + static_cast<double>(rng() % 3) * 100, y1);
      m_doc.pGetTrussAr()->Add(t);
    }
    CRBraceRun run;
    for (CRTruss* t : row) {
      CRBracePair p;
      p.m_pTruss = t;
      p.m_pnt0 = CGPoint(static_cast<double>(rng() % 8000), t->pntGetEnd(0).y);
      run.push_back(p);
    }
    const auto made = [&](bool bIndexed) {
      CRRafterSAFactory f(&m_doc);
      f.vSetCarrierIndexed(bIndexed);
      f.dSpanMax = 10000;  // class 0: a face brace for each support
      std::vector<std::vector<double>> out;
      for (size_t k = 0; k + 1 < row.size(); ++k) {
        if (k == 6) {
          auto* t = new CRTruss(&m_doc, CRTrussKind(0, 2));
          t->m_pntEnd[0] = CGPoint(3900, -500);
          t->m_pntEnd[1] = CGPoint(3900, 8000);
          m_doc.pGetTrussAr()->Add(t);
        }
        out.push_back({static_cast<double>(f.nSupportBetween(run, *row[k], *row[k + 1]))});
      }
      for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) {
        const CRBrace* b = m_doc.pGetBraceAr()->GetAt(i);
        out.push_back({b->m_pntStart.x, b->m_pntStart.y, b->m_pntEnd.x, b->m_pntEnd.y});
      }
      for (int i = m_doc.pGetBraceAr()->GetSize() - 1; i >= 0; --i) delete m_doc.pGetBraceAr()->GetAt(i);
      m_doc.pGetBraceAr()->RemoveAll();
      const int nLast = m_doc.pGetTrussAr()->GetSize() - 1;
      delete m_doc.pGetTrussAr()->GetAt(nLast);
      m_doc.pGetTrussAr()->RemoveAt(nLast);
      return out;
    };
    const auto indexed = made(true);
    EXPECT_EQ(made(false), indexed);
    for (size_t k = 0; k + 1 < row.size(); ++k) nMade += static_cast<size_t>(indexed[k][0]);
  }
  EXPECT_GT(nMade, 0u) << "some supports found a carrier";
}
