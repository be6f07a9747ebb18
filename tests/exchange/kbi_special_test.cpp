// The exchange sections of special truss kinds and small settings: wall
// panel, joist, dormer cheeks, floor truss, rim joist, sarking, pricing and
// press reduction, and the bracing timbers in "general.kbi". Written sections
// are compared with bytes written by hand; reading goes through tables of
// file texts, including damaged ones.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "bracing/brace.h"
#include "bracing/brace_settings.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_names.h"
#include "exchange/kbi_read.h"
#include "exchange/kbi_special.h"
#include "kbi_file_fixture.h"
#include "printing/records/pricing.h"
#include "support/record_fixtures.h"
#include "truss/avf_info.h"
#include "truss/strongback_data.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"

namespace kbi_special_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbiSpecialTest : public KbiFileTest {
 protected:
  ~KbiSpecialTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  CRTruss& Truss(short nMain, short nSub, const CGPoint& a = CGPoint(0, 0), const CGPoint& b = CGPoint(6000, 0)) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    m_trusses.push_back(p);
    p->m_pntEnd[0] = a;
    p->m_pntEnd[1] = b;
    m_doc.pGetTrussAr()->Add(p);
    return *p;
  }

  std::vector<CRTruss*> m_trusses;
};

// ------------------------------------------------------------------ wind braces

// A main-type-4 truss at height h of end 0 and 1, square (tilt 0), one ply of 45.
void vSetUpright(CRTruss& t, double dHeight, double dDepth, short nRefLine = 1) {
  t.m_dHeight[0] = t.m_dHeight[1] = dHeight;
  t.m_dDepth = dDepth;
  t.m_nPlies = 1;
  t.m_dPlyThickness = 45;
  t.vSetTilt(0);
  t.m_nRefLine = nRefLine;
}

// A level beam (4, 0) along x at 2500 carries upright braces (4, 2) standing
// square on it: each is placed by the face its reference side names (half
// its 45 to the side at its direction + 90 for side 0, - 90 for side 2, its
// middle otherwise). A brace off the beam and one askew are not its.
TEST_F(KbiSpecialTest, ABeamListsTheUprightWindBracesStandingOnItByTheirFaces) {
  CRTruss& beam = Truss(4, 0);
  vSetUpright(beam, 2500, 200);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteWindBrace(beam, &m_doc, w); }), "[WindBrace]\r\nPosK=0\r\n");
  vSetUpright(Truss(4, 2, CGPoint(1200, -1000), CGPoint(1200, 1000)), 2600, 300, 0);
  vSetUpright(Truss(4, 2, CGPoint(2000, 5000), CGPoint(2000, 7000)), 2600, 300);   // off the beam
  vSetUpright(Truss(4, 2, CGPoint(2400, -1000), CGPoint(2500, 1000)), 2600, 300);  // askew
  vSetUpright(Truss(4, 2, CGPoint(3600, 1000), CGPoint(3600, -1000)), 2600, 300, 2);
  vSetUpright(Truss(4, 2, CGPoint(4800, -1000), CGPoint(4800, 1000)), 2600, 300);
  EXPECT_TRUE(bWindBraceOnTruss(beam, *m_trusses[1]));
  EXPECT_FALSE(bWindBraceOnTruss(beam, *m_trusses[2]));
  EXPECT_FALSE(bWindBraceOnTruss(beam, *m_trusses[3]));
  // The brace from y 1000 to -1000 runs the other way: its side 2 also faces end 0.
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteWindBrace(beam, &m_doc, w); }),
            "[WindBrace]\r\nPosK=3,1177.5,3577.5,4800.0\r\n");
}

// A brace (4, 2) standing at x 1200 across a beam (4, 1) along x: "PosL" is
// how far down its upright (from 2600) the beam's foot (2000) and top (2250)
// lie, the lower first; the farther beam is not taken; none: empty.
TEST_F(KbiSpecialTest, ABraceOverABeamTellsWhereTheBeamsFootAndTopMeetItsUpright) {
  CRTruss& brace = Truss(4, 2, CGPoint(1200, -1000), CGPoint(1200, 1000));
  vSetUpright(brace, 2600, 300);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteWindBrace(brace, &m_doc, w); }), "[WindBrace]\r\nPosL=\r\n");
  vSetUpright(Truss(4, 1, CGPoint(0, 5000), CGPoint(6000, 5000)), 1000, 250);
  vSetUpright(Truss(4, 1), 2000, 250);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteWindBrace(brace, &m_doc, w); }),
            "[WindBrace]\r\nPosL=600.0,350.0\r\n");
}

// ------------------------------------------------------------------ spandrel ladders

// A spandrel along x from 0 to 6000; a ladder truss (6) lying from x 4000
// back to 1000 with its 600 reach across the spandrel gives one item, turned
// to run forwards; a ladder elsewhere gives none.
TEST_F(KbiSpecialTest, ASpandrelListsTheLaddersLyingOverItFromItsStart) {
  CRTruss& spandrel = Truss(7, 0);
  spandrel.iSetMark("S1");
  spandrel.m_nPlies = 1;
  spandrel.m_dPlyThickness = 45;
  const auto write = [&] { return Written([&](CRKbiSession& w) { vWriteSpandrel(spandrel, &m_doc, w); }); };
  EXPECT_EQ(write(), "[Ladder]\r\nSpandrel_No=0\r\n");
  CRTruss& ladder = Truss(6, 0, CGPoint(4000, 300), CGPoint(1000, 300));
  ladder.iSetMark("L1");
  ladder.m_dDepth = 600;
  auto* pDims = dynamic_cast<CRDimensions*>(ladder.m_Dimensions.pGet());
  ASSERT_NE(pDims, nullptr);
  ASSERT_TRUE(pDims->bHasKind(0));
  pDims->vSetValue(0, 45);
  pDims->vSetValue(1, 195);
  CRTruss& away = Truss(6, 0, CGPoint(1000, 5000), CGPoint(4000, 5000));
  away.iSetMark("L2");
  away.m_dDepth = 600;
  EXPECT_EQ(write(), "[Ladder]\r\nSpandrel_No=1\r\nSpandrel_1=1000.00,4000.00,45,45,195\r\n");
  // Without a record of kind 0 the depths are the largest of groups 1 to 3,
  // the first two swapped with the ends.
  CRDimensions dims;
  dims.vRemoveAll();
  dims.vAddRecord(5, 1, 100, CString(), 0, 0, CString());
  dims.vAddRecord(6, 2, 200, CString(), 0, 0, CString());
  dims.vAddRecord(7, 2, 150, CString(), 0, 0, CString());
  dims.vAddRecord(8, 3, 300, CString(), 0, 0, CString());
  EXPECT_STREQ(sGetSpandrelText(&dims, 3000, 1000), "1000.00,3000.00,200,100,300");
  EXPECT_STREQ(sGetSpandrelText(&dims, 1000, 3000), "1000.00,3000.00,100,200,300");
}

// ------------------------------------------------------------------ chamfer keys

// Section "Chamfer" by kind: a kind without chamfers loses "Active"; an
// unchamfered wall panel writes its end bevels as "0"; the hip-end kinds
// write their neighbour, data and angle bevels, the angle only under
// setting 37 at -1, a bevel that cannot be worked out as "0".
TEST_F(KbiSpecialTest, TheChamferKeysFollowTheKind) {
  m_doc.vSetCommonShort(25, 1);                                                   // no plan-point bevels
  for (int n : {36, 39, 40, 31, 32, 145, 153, 154}) m_doc.vSetCommonShort(n, 0);  // no edge options
  m_doc.vSetCommonShort(97, 1);
  struct CCase {
    short nMain, nSub;
    short nSetting37;
    const char* pszExpected;
  };
  const CCase cases[] = {
      {7, 0, 0, ""},
      {9, 0, 0, "[Chamfer]\r\nActive=0\r\nEdgeL=0\r\nEdgeR=0\r\n"},
      {0, 3, 0, "[Chamfer]\r\nActive=0\r\nEdgeR=0\r\nEdgeTC=0\r\nTCBL=0\r\nEdgeR2=0\r\n"},
      {0, 2, -1, "[Chamfer]\r\nActive=0\r\nEdgeR=0\r\nEdgeTC=0\r\nTCBL=0\r\nEdgeR2=0\r\nTCL=0\r\n"},
      {5, 2, 0, "[Chamfer]\r\nActive=0\r\nEdgeWall=0\r\nEdgeTC=0\r\nEdgeR2=0\r\n"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << "," << c.nSub);
    m_doc.vSetCommonShort(37, c.nSetting37);
    CRTruss& t = Truss(c.nMain, c.nSub);
    t.m_bChamfer = false;
    EXPECT_EQ(Written([&](CRKbiSession& w) { vWritePlyChamfer(t, m_doc, w); }), c.pszExpected);
  }
}

// A mono truss ends against the first later truss that crosses it: the
// bevel of its end is the crossing truss's direction against its own, under
// setting 31. The crosser runs from (3000, -2000) to (5000, 2000): 63.43
// degrees against the mono's 0, so the front edge takes 90 - 63.43.
TEST_F(KbiSpecialTest, AMonoTrussWritesTheBevelWhereItEndsAgainstTheTrussCrossingIt) {
  m_doc.vSetCommonShort(25, 1);
  for (int n : {36, 39, 40, 32, 145, 153, 154}) m_doc.vSetCommonShort(n, 0);
  m_doc.vSetCommonShort(97, 1);
  m_doc.vSetCommonShort(37, 0);
  struct CCase {
    short nSetting31;
    const char* pszEdge;
  };
  const CCase cases[] = {
      {2, "26.565051,0.000000,0,0.000000"},
      {3, "26.565051,26.565051,0,0.000000"},  // equalized: both edges alike
      {0, "0"},                               // no end bevels asked for
  };
  CRTruss& t = Truss(0, 3);
  t.m_bChamfer = false;
  Truss(5, 0, CGPoint(3000, -2000), CGPoint(5000, 2000));
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.nSetting31);
    m_doc.vSetCommonShort(31, c.nSetting31);
    EXPECT_EQ(Written([&](CRKbiSession& w) { vWritePlyChamfer(t, m_doc, w); }),
              std::string("[Chamfer]\r\nActive=0\r\nEdgeR=") + c.pszEdge + "\r\nEdgeTC=0\r\nTCBL=0\r\nEdgeR2=0\r\n");
  }
}

// A plain truss writes its bottom-chord bevels only once some truss of its
// mark is chamfered by its own kind's rule (an end linked with link type 2
// under setting 97); otherwise "0".
TEST_F(KbiSpecialTest, BottomChordBevelsWaitForAChamferedTrussOfTheMark) {
  m_doc.vSetCommonShort(97, 0);
  CRTruss& t = Truss(0, 0);
  t.iSetMark("P1");
  t.m_bChamfer = true;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteBottomChordChamfers(t, m_doc, w); }),
            "[Chamfer]\r\nActive=0\r\nBCL=0\r\nBCR=0\r\n");
  CRTruss& support = Truss(0, 0, CGPoint(0, -3000), CGPoint(0, 3000));
  t.m_nLinkUsed[0] = 1;
  t.m_pLink[0] = &support;
  t.m_nLinkType[0] = 2;
  const std::string sFile = Written([&](CRKbiSession& w) { vWriteBottomChordChamfers(t, m_doc, w); });
  EXPECT_EQ(sFile.find("[Chamfer]\r\nActive=1\r\n"), 0u) << sFile;
  CRAvfInfo rec;
  const CString sLeft = t.bGetEdgesOutline(0, &rec) ? rec.sFormat() : CString("0");
  EXPECT_NE(sFile.find(std::string("BCL=") + sLeft.c_str() + "\r\n"), std::string::npos) << sFile;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteBottomChordChamfers(Truss(0, 4), m_doc, w); }), "")
      << "not a plain kind";
}

// ------------------------------------------------------------------ wall panel

TEST_F(KbiSpecialTest, AWallPanelWritesItsKeysInOrderWithTheNonZeroOpeningLevels) {
  const double levels[] = {0, 2400, 0, 1200, 0};
  for (int i = 0; i < 5; ++i) m_doc.vSetCommonDouble(100 + i, levels[i]);
  CRTruss& t = Truss(9, 0);
  t.m_nAutoWeb = 1;
  t.m_dPanelHeight = 2500;
  t.m_dPanelSpacing = 600;
  t.m_nNumTC = 2;
  t.m_bRotTC = true;
  t.m_bRedTC = false;
  t.m_bOvlTC = true;
  t.m_nNumBC = 1;
  t.m_bTreatBC = true;
  t.m_dStudsOverlap = 12.5;
  t.m_dStudsOverlapSlopingTC = 0;
  t.m_nPanelLinkType[0] = 1;
  t.m_nPanelLinkType[1] = 2;
  t.m_nLintelLayer = 3;
  t.m_nRotTopLayer = 0;
  t.m_bHorSpacing = true;
  t.m_dHorSpacing[0] = 800;
  t.m_dHorSpacing[1] = 650.5;
  t.m_dPanelTolerance[0] = 5;
  t.m_dPanelTolerance[1] = 10;
  t.m_nPanelCorner[0] = 2;
  t.m_dPanelCorner[0] = 99;  // only type 3 writes its value
  t.m_nPanelCorner[1] = 3;
  t.m_dPanelCorner[1] = 45;
  const std::string expected =
      "[WallPanel]\r\n"
      "AutoWeb=1\r\n"
      "OpeningLevel=2400.000000,1200.000000\r\n"
      "Height=2500.000000\r\n"
      "Spacing=600.000000\r\n"
      "NumTC=2\r\n"
      "RotTC=1\r\n"
      "RedTC=0\r\n"
      "OvlTC=1\r\n"
      "NumBC=1\r\n"
      "TreatBC=1\r\n"
      "StudsOverlap=12.500000\r\n"
      "StudsOverlapSlopingTC=0.000000\r\n"
      "LinkType=1,2\r\n"
      "LintelLayer=3\r\n"
      "RotTopLayer=0\r\n"
      "HorSpacing=1,800.000000,650.500000\r\n"
      "Tolerance=5.000000,10.000000\r\n"
      "CornerL=2\r\n"
      "CornerR=3,45.000000\r\n";
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeWallPanel(t, &m_doc, &w, CString()); }), expected);
  // Other kinds write nothing.
  CRTruss& roof = Truss(0, 0);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeWallPanel(roof, &m_doc, &w, CString()); }), "");
}

TEST_F(KbiSpecialTest, AWallPanelReadsTheAutomaticWebAndOnlyACompleteHorizontalSpacing) {
  struct CCase {
    const char* pszFile;
    int nAutoWeb;
    bool bOn;
    double d0, d1;
  };
  const CCase cases[] = {
      {"[WallPanel]\r\nAutoWeb=2\r\nHorSpacing=1,600,50\r\n", 2, true, 600, 50},
      {"[WallPanel]\r\nHorSpacing=1,600\r\n", 0, false, 800, 800},      // two pieces: unchanged; no AutoWeb: 0
      {"[WallPanel]\r\nHorSpacing=0,700,60,9\r\n", 0, false, 700, 60},  // extra pieces are ignored
      {"[WallPanel]\r\nAutoWeb=x\r\nHorSpacing=1,a,50\r\n", 5, false, 800, 800},  // damaged: kept
      {"", 0, false, 800, 800},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    CRTruss& t = Truss(9, 0);
    t.m_nAutoWeb = 5;
    t.m_bHorSpacing = false;
    t.m_dHorSpacing[0] = t.m_dHorSpacing[1] = 800;
    vExchangeWallPanel(t, &m_doc, nullptr, File(c.pszFile));
    EXPECT_EQ(t.m_nAutoWeb, c.nAutoWeb);
    EXPECT_EQ(t.m_bHorSpacing, c.bOn);
    EXPECT_DOUBLE_EQ(t.m_dHorSpacing[0], c.d0);
    EXPECT_DOUBLE_EQ(t.m_dHorSpacing[1], c.d1);
  }
}

// ------------------------------------------------------------------ joist

TEST_F(KbiSpecialTest, AJoistWritesItsEndTypesFromOne) {
  m_doc.vSetCommonShort(264, 4);
  CRTruss& t = Truss(8, 0);
  t.m_nJoistHeight = 220;
  t.m_nJoistEnd[0] = 0;
  t.m_nJoistEnd[1] = 2;
  t.m_nRafterEnd[0] = 1;
  t.m_nRafterEnd[1] = 0;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeJoist(t, &m_doc, &w, CString()); }),
            "[Kronfelt]\r\nHeight=220\r\nEnd=1,3\r\nRafterEnd=2,1\r\nEndNum=4\r\nTrimmingJoist=0\r\nSB_No=0\r\n");
}

// A joist that runs along an edge of an opening trims it; its strongback
// points go along from its origin, with their heights above it and states.
TEST_F(KbiSpecialTest, AJoistTellsTheOpeningItTrimsAndItsStrongbacks) {
  m_doc.vSetCommonShort(264, 0);
  auto* o = new CROpening(&m_doc, CGPoint(3000, -600), 0);
  const std::unique_ptr<CROpening> opening(o);
  o->vSetWidth(1200);
  o->vSetLength(1200);
  o->vBuildOutline();
  m_doc.pGetOpeningAr()->Add(o);
  CRTruss& along = Truss(8, 0, CGPoint(2000, 600), CGPoint(6000, 600));
  CRTruss& away = Truss(8, 0, CGPoint(2000, 2000), CGPoint(6000, 2000));
  for (CRTruss* t : {&along, &away}) {
    t->m_nJoistHeight = 220;
    t->m_dHeight[0] = t->m_dHeight[1] = 0;
    t->m_nJoistEnd[0] = t->m_nJoistEnd[1] = t->m_nRafterEnd[0] = t->m_nRafterEnd[1] = 0;
  }
  // The points lie on the joist's origin line, 1500 and 3000 along it.
  const CGPoint origin = along.pntGetKbwOrigin(0, -1);
  ASSERT_NEAR(origin.x, 2000, 1e-9) << "the design origin of a plain joist is at its end 0";
  CRStrongbackData r;
  r.m_nState = 3;
  r.m_pnt = CGPoint(origin.x + 1500, origin.y, origin.z + 150);
  along.pGetLoads()->m_aStrongbacks.push_back(r);
  r.m_nState = 1;
  r.m_pnt = CGPoint(origin.x + 3000, origin.y, origin.z);
  along.pGetLoads()->m_aStrongbacks.push_back(r);
  const std::string sHead = "[Kronfelt]\r\nHeight=220\r\nEnd=1,1\r\nRafterEnd=1,1\r\nEndNum=0\r\n";
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeJoist(along, &m_doc, &w, CString()); }),
            sHead + "TrimmingJoist=1\r\nSB_No=2\r\nSB_1=1500.00,150.00,3\r\nSB_2=3000.00,0.00,1\r\n");
  m_doc.pGetOpeningAr()->RemoveAll();
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeJoist(along, &m_doc, &w, CString()); }),
            sHead + "TrimmingJoist=0\r\nSB_No=2\r\nSB_1=1500.00,150.00,3\r\nSB_2=3000.00,0.00,1\r\n");
  m_doc.pGetOpeningAr()->Add(o);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeJoist(away, &m_doc, &w, CString()); }),
            sHead + "TrimmingJoist=0\r\nSB_No=0\r\n");
  m_doc.pGetOpeningAr()->RemoveAll();
  // Reading back: the design program knows the first point, and one of its own.
  vExchangeJoist(along, &m_doc, nullptr, File("[Kronfelt]\r\nSB_no=2\r\nSB_1=1500,150,1\r\nSB_2=500,0,1\r\n"));
  const std::vector<CRStrongbackData>& a = along.pGetLoads()->m_aStrongbacks;
  ASSERT_EQ(a.size(), 3u);
  EXPECT_EQ(a[0].m_nState, 1) << "in the plan and the design";
  EXPECT_EQ(a[1].m_nState, 3) << "in the plan only";
  EXPECT_EQ(a[2].m_nState, 2) << "in the design only";
  EXPECT_NEAR(a[2].m_pnt.x, 2500, 1e-9);
}

TEST_F(KbiSpecialTest, AJoistReadsEndTypesBackToZeroBasedAndAMissingHeightAsTheProjectDefault) {
  m_doc.vSetCommonShort(231, 300);
  struct CCase {
    const char* pszFile;
    int nHeight, nEnd0, nEnd1, nRafter0, nRafter1;
  };
  const CCase cases[] = {
      {"[Kronfelt]\r\nHeight=245\r\nEnd=1,3\r\nRafterEnd=4,2\r\n", 245, 0, 2, 3, 1},
      {"[Kronfelt]\r\nEnd=2\r\nRafterEnd=\r\n", 300, 7, 7, 7, 7},    // one piece: unchanged
      {"[Kronfelt]\r\nHeight=abc\r\nEnd=x,2\r\n", 111, 7, 7, 7, 7},  // damaged: kept
      // End types beyond any real one: kept (one less than the smallest integer overflowed).
      {"[Kronfelt]\r\nEnd=2147483647,-2147483648\r\nRafterEnd=1,99999\r\n", 300, 7, 7, 7, 7},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    CRTruss& t = Truss(8, 0);
    t.m_nJoistHeight = 111;
    t.m_nJoistEnd[0] = t.m_nJoistEnd[1] = t.m_nRafterEnd[0] = t.m_nRafterEnd[1] = 7;
    vExchangeJoist(t, &m_doc, nullptr, File(c.pszFile));
    EXPECT_EQ(t.m_nJoistHeight, c.nHeight);
    EXPECT_EQ(t.m_nJoistEnd[0], c.nEnd0);
    EXPECT_EQ(t.m_nJoistEnd[1], c.nEnd1);
    EXPECT_EQ(t.m_nRafterEnd[0], c.nRafter0);
    EXPECT_EQ(t.m_nRafterEnd[1], c.nRafter1);
  }
}

// ------------------------------------------------------------------ dormers

TEST_F(KbiSpecialTest, AnAtticTrussCrossedByNoDormerWritesNoCheekOnBothSides) {
  CRTruss& t = Truss(0, 1);
  t.m_nAttic = 1;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteDormer(t, &m_doc, w); }),
            "[DormerLeft]\r\nCheek=0\r\n\r\n[DormerRight]\r\nCheek=0\r\n");
}

TEST_F(KbiSpecialTest, TheDormerTrussesNearerEachEndWithTheLargestIdGiveTheirCheeks) {
  CRTruss& attic = Truss(0, 1, CGPoint(0, 0), CGPoint(10000, 0));
  attic.m_nAttic = 1;
  const auto dormer = [&](double x, int nId, bool bCheek) -> CRTruss& {
    CRTruss& d = Truss(0, 6, CGPoint(x, -2000), CGPoint(x, 2000));
    d.m_nId = nId;
    d.pGetLoads()->m_Dormer.bCheek = bCheek;
    return d;
  };
  dormer(2000, 5, true);                  // left, smaller id
  CRTruss& left = dormer(3000, 9, true);  // left, largest id
  dormer(4000, 9, true);                  // left, same id: the first met stays
  dormer(4500, 50, false);                // no cheek: never a candidate
  CRTruss& right = dormer(8000, 2, true);
  dormer(12000, 80, true);  // does not cross the attic truss
  std::vector<CRTruss*> all(m_trusses.begin(), m_trusses.end());
  CRTruss* pLeft = nullptr;
  CRTruss* pRight = nullptr;
  vFindDormerTrusses(attic, all, pLeft, pRight);
  EXPECT_EQ(pLeft, &left);
  EXPECT_EQ(pRight, &right);

  // The size comes from the attic truss's dimension records on the first write and is kept.
  attic.m_Dimensions.vRenew();
  auto* pDims = dynamic_cast<CRDimensions*>(attic.m_Dimensions.pGet());
  ASSERT_NE(pDims, nullptr);
  pDims->vSetValue(1, 900);
  pDims->vSetValue(3, 1200);
  left.pGetLoads()->m_Dormer = CRDormerSide{true, 300, 150.5, 600, {-1, -1}};
  right.pGetLoads()->m_Dormer.dSpacing = -1;
  const std::string expected =
      "[DormerLeft]\r\nCheek=1\r\nSize=900,1200\r\nOverhang=300.00\r\nSetback=150.50\r\nSpacing=600.00\r\n\r\n"
      "[DormerRight]\r\nCheek=1\r\nSize=900,1200\r\nOverhang=0.00\r\nSetback=0.00\r\nSpacing=-1.00\r\n";
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteDormer(attic, &m_doc, w); }), expected);
  pDims->vSetValue(1, 1);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteDormer(attic, &m_doc, w); }), expected);
}

TEST_F(KbiSpecialTest, ADormerTrussWritesItsNotch) {
  CRTruss& t = Truss(0, 6);
  t.m_dDormerNotch = 37.126;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteDormer(t, &m_doc, w); }), "[Dormer]\r\nNotch=37.13\r\n");
}

// ------------------------------------------------------------------ floor truss and rim joist

TEST_F(KbiSpecialTest, FloorTrussAndRimJoistRecordsWriteTheirSections) {
  const CRFloorTrussData initial;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteFloorTruss(initial, w); }),
            "[FloorTruss]\r\nHeight=400.00\r\nBayLengthFix=500.00\r\nBayLengthMax=600.00\r\nBayLengthType=0\r\n"
            "VerticalsLim=320.00\r\nDirection=0\r\nInsideHeelVertical=0\r\n");
  CRFloorTrussData changed;
  changed.bBayLengthType = false;
  changed.bDirection = true;
  changed.dHeight = 356.257;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteFloorTruss(changed, w); }),
            "[FloorTruss]\r\nHeight=356.26\r\nBayLengthFix=500.00\r\nBayLengthMax=600.00\r\nBayLengthType=1\r\n"
            "VerticalsLim=320.00\r\nDirection=1\r\nInsideHeelVertical=0\r\n");
  CRRimJoistData rim;
  rim.dHeight = 245;
  rim.dSpacing = 1200.5;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteRimJoist(rim, w); }),
            "[RimJoist]\r\nHeight=245.00\r\nSpacing=1200.50\r\n");
}

TEST_F(KbiSpecialTest, TheDriverWritesFloorTrussAndRimJoistOnlyForTheirKinds) {
  struct CCase {
    short nMain;
    bool bFloor, bRim;
  };
  for (const CCase c : {CCase{10, true, false}, CCase{11, false, true}, CCase{0, false, false}}) {
    SCOPED_TRACE(c.nMain);
    CRTruss& t = Truss(c.nMain, 0);
    t.iSetMark(CString::Formatted("F%d", c.nMain));
    vExchangeKbi(t, &m_doc, true, 0, false);
    const std::string s = CTempFolder::Read(t.sGetKbiPath(&m_doc).c_str());
    EXPECT_EQ(s.find("[FloorTruss]") != std::string::npos, c.bFloor);
    EXPECT_EQ(s.find("[RimJoist]") != std::string::npos, c.bRim);
  }
}

// ------------------------------------------------------------------ sarking and profit

TEST_F(KbiSpecialTest, SarkingIsWrittenAndReadAndAUkCodeAddsTheCeilingBracingUntilDesigned) {
  CRTruss& t = Truss(0, 0);
  t.pGetLoads()->m_nBraceFlag = 1;
  m_doc.vSetDesignCode(7);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeSarking(t, &m_doc, &w, CString()); }), "[Bracing]\r\nSark=1\r\n");
  m_doc.vSetDesignCode(3);
  m_doc.vSetCommonShort(173, 2);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeSarking(t, &m_doc, &w, CString()); }),
            "[Bracing]\r\nSark=1\r\n\r\n[Building]\r\nCeilingDiagBracing=2\r\n");
  // A designed truss removes the key.
  t.m_nDesignStatus = 3;
  const std::string path = m_folder.Write("d.kbi", "[Building]\r\nCeilingDiagBracing=2\r\nGirder=0\r\n");
  {
    CRKbiSession w(CString(path.c_str()));
    vExchangeSarking(t, &m_doc, &w, CString());
  }
  EXPECT_EQ(CTempFolder::Read(path), "[Building]\r\nGirder=0\r\n\r\n[Bracing]\r\nSark=1\r\n");
  // Reading: a missing key keeps the switch; "0" turns it off; any other number on.
  vExchangeSarking(t, &m_doc, nullptr, File("[Bracing]\r\n"));
  EXPECT_EQ(t.pGetLoads()->m_nBraceFlag, 1);
  vExchangeSarking(t, &m_doc, nullptr, File("[Bracing]\r\nSark=0\r\n"));
  EXPECT_EQ(t.pGetLoads()->m_nBraceFlag, 0);
  vExchangeSarking(t, &m_doc, nullptr, File("[Bracing]\r\nSark=7\r\n"));
  EXPECT_EQ(t.pGetLoads()->m_nBraceFlag, 1);
}

TEST_F(KbiSpecialTest, PricingEntriesApplyByTrussKind) {
  struct CCase {
    short nMain, nSub;
    int nLadders;
    const char* pszApplies;  // types 0 to 8
  };
  const CCase cases[] = {
      {0, 0, 0, "100010110"}, {0, 4, 0, "001010110"}, {4, 1, 0, "100010110"}, {6, 0, 0, "010010110"},
      {0, 1, 2, "110010110"}, {3, 0, 0, "000110110"}, {5, 0, 0, "000110010"}, {1, 0, 0, "000010111"},
      {2, 0, 0, "000010111"}, {2, 2, 0, "000010110"},
  };
  for (const CCase& c : cases) {
    CRTruss& t = Truss(c.nMain, c.nSub);
    t.m_nLadderCount = c.nLadders;
    std::string got;
    for (int n = 0; n < 9; ++n) got += t.bPricingApplies(n) ? '1' : '0';
    EXPECT_EQ(got, c.pszApplies) << c.nMain << "," << c.nSub;
  }
}

TEST_F(KbiSpecialTest, ProfitWritesTheEntriesThatApplyAndThePressReduction) {
  CRTruss& t = Truss(0, 0);
  t.pGetLoads()->m_Pricing.vRenew();
  auto* pTable = dynamic_cast<CRPricingTable*>(t.pGetLoads()->m_Pricing.pGet());
  ASSERT_NE(pTable, nullptr);
  pTable->m_aEntries[0] = CRPricing(true, 12.5, 0);
  pTable->m_aEntries[4] = CRPricing(false, 3, 4);
  pTable->m_aEntries[5] = CRPricing(true, 99, 5);  // never written
  pTable->m_aEntries[7] = CRPricing(true, 0.0005, 7);
  t.m_nRedPress = 2;
  t.m_dRedPress = 7.25;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeProfit(t, &w, CString()); }),
            "[Profit]\r\nGeneral=1,12.500\r\nTreat=0,3.000\r\nTrans=0,0.000\r\nDiscount=1,0.001\r\n"
            "RedPress=2,7.250000\r\n");
}

TEST_F(KbiSpecialTest, ProfitReadsCompleteValuesAndAnythingButTwoNumbersAsNoPressReduction) {
  struct CCase {
    const char* pszFile;
    bool bGeneralOn;
    double dGeneral;
    int nRed;
    double dRed;
  };
  const CCase cases[] = {
      {"[Profit]\r\nGeneral=1,25.500\r\nRedPress=3,12.5\r\n", true, 25.5, 3, 12.5},
      {"[Profit]\r\nGeneral=0,0.000\r\nRedPress=3\r\n", false, 0, 0, 0},
      {"[Profit]\r\nGeneral=1\r\n", true, 4, 0, 0},       // one field: the entry stays
      {"[Profit]\r\nRedPress=1,2,3\r\n", true, 4, 0, 0},  // three fields
      {"[Profit]\r\nRedPress=x,2\r\n", true, 4, 0, 0},    // no number
      {"[Profit]\r\nGeneral=2,abc\r\n", true, 4, 0, 0},   // damaged amount: the entry stays
      // Fields are trimmed; the switch is off only for a field of exactly "0".
      {"[Profit]\r\nGeneral= 0 ,\t7.5 \r\nRedPress= 4 ,\t1.5\r\n", false, 7.5, 4, 1.5},
      {"[Profit]\r\nGeneral=,5\r\nRedPress=,\r\n", true, 5, 0, 0},
      {"[Profit]\r\nGeneral=00,1,x\r\nRedPress=2,\r\n", true, 1, 0, 0},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    CRTruss& t = Truss(0, 0);
    t.pGetLoads()->m_Pricing.vRenew();
    auto* pTable = dynamic_cast<CRPricingTable*>(t.pGetLoads()->m_Pricing.pGet());
    ASSERT_NE(pTable, nullptr);
    pTable->m_aEntries[0] = CRPricing(true, 4, 0);
    t.m_nRedPress = 9;
    t.m_dRedPress = 9;
    vExchangeProfit(t, nullptr, File(c.pszFile));
    EXPECT_EQ(pTable->m_aEntries[0].bOn, c.bGeneralOn);
    EXPECT_DOUBLE_EQ(pTable->m_aEntries[0].dValue, c.dGeneral);
    EXPECT_EQ(t.m_nRedPress, c.nRed);
    EXPECT_DOUBLE_EQ(t.m_dRedPress, c.dRed);
  }
  // The press reduction's text counts its first 256 characters only.
  struct CLongCase {
    std::string sValue;
    int nRed;
    double dRed;
  };
  const CLongCase longCases[] = {
      {"3," + std::string(253, ' ') + "12", 3, 1},
      {"3," + std::string(252, ' ') + "12", 3, 12},
      {"3,12" + std::string(300, ' '), 3, 12},
      {"3,1" + std::string(260, 'x'), 0, 0},
  };
  for (const CLongCase& c : longCases) {
    SCOPED_TRACE(c.sValue.size());
    CRTruss& t = Truss(0, 0);
    t.m_nRedPress = 9;
    vExchangeProfit(t, nullptr, File("[Profit]\r\nRedPress=" + c.sValue + "\r\n"));
    EXPECT_EQ(t.m_nRedPress, c.nRed);
    EXPECT_DOUBLE_EQ(t.m_dRedPress, c.dRed);
  }
}

// ------------------------------------------------------------------ bracing timbers in general.kbi

TEST_F(KbiSpecialTest, TheBracingTimbersAreListedOnceWithTheCodesStandardTimbersAndNoWindBraces) {
  CRBraceSettings* pSettings = m_doc.pGetBraceSettings();
  ASSERT_NE(pSettings, nullptr);
  pSettings->vSetBoardSize(22, 100);
  pSettings->vSetStrongbackSize(45, 145, "C24");
  pSettings->vSetRsnSize(22, 100);  // the same as the board: listed once
  const auto brace = [&](int nType, double dThickness, double dWidth) {
    auto* b = new CRBrace;
    b->m_nType = nType;
    b->m_dThickness = dThickness;
    b->m_dWidth = dWidth;
    m_doc.pGetBraceAr()->Add(b);
  };
  brace(0, 38, 76);  // the same as a standard timber of code 15
  brace(6, 50, 50);  // wind braces never add their timber
  brace(7, 60, 60);
  brace(2, 25, 150);
  m_doc.vSetDesignCode(15);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteBracingSections(m_doc, w); }),
            "[Bracing]\r\nNoBracing=7\r\nBracing_1=22.000000,100.000000\r\nBracing_2=45.000000,145.000000\r\n"
            "Bracing_3=38.000000,76.000000\r\nBracing_4=38.000000,114.000000\r\nBracing_5=38.000000,228.000000\r\n"
            "Bracing_6=38.000000,152.000000\r\nBracing_7=25.000000,150.000000\r\n");
  m_doc.vSetDesignCode(7);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vWriteBracingSections(m_doc, w); }),
            "[Bracing]\r\nNoBracing=4\r\nBracing_1=22.000000,100.000000\r\nBracing_2=45.000000,145.000000\r\n"
            "Bracing_3=38.000000,76.000000\r\nBracing_4=25.000000,150.000000\r\n");
  for (int i = 0; i < m_doc.pGetBraceAr()->GetSize(); ++i) delete m_doc.pGetBraceAr()->GetAt(i);
  m_doc.pGetBraceAr()->RemoveAll();
}

// A comma list's fields, each trimmed: empty fields kept, one for an empty text.
TEST(KbiFieldsTest, SplitsAtEveryCommaAndTrimsEachField) {
  struct Case {
    const char* pszText;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"", {""}},
      {",", {"", ""}},
      {"a", {"a"}},
      {" a , b ", {"a", "b"}},
      {"a,,b", {"a", "", "b"}},
      {"\t1\t,2 ,", {"1", "2", ""}},
      {"  ,  ", {"", ""}},
      {"x y, z", {"x y", "z"}},
      {"\xc3\xa9 ,\xc3\xa9", {"\xc3\xa9", "\xc3\xa9"}},
      {"12345678901234567890 , 2", {"12345678901234567890", "2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszText);
    std::vector<std::string> got;
    for (const CString& f : KbiFields(CString(c.pszText))) got.emplace_back(f.c_str());
    EXPECT_EQ(got, c.fields);
  }
}

// A name of the exchange file: the catalogue's text where it has one, else
// this program's own, found by its number at either end of the numbers and
// between them; a number that names nothing gives an empty name.
TEST(KbiNameTest, EveryNumberFindsItsOwnName) {
  struct Case {
    UINT nId;
    const char* pszName;
  };
  const Case cases[] = {
      {IDS_KBI_LIVE_DEFAULT_KEY, "Live1"},
      {IDS_KBI_LIVE_DEFAULT_KEY + 2, "Live3"},
      {IDS_KBI_SUPPORT_COUNT_KEY, "TrussSup_No"},
      {IDS_KBI_CROSSING_COUNT_KEY, "WallCross_No"},
      {IDS_KBI_GROUP_QUANTITY_KEY, "QtyGroup"},
      {IDS_KBI_PRODUCTION_SECTION, "Production"},
      {IDS_KBI_CHAMFER_WALL_KEY, "EdgeWall"},
      {IDS_KBI_STATUS_KEY, "Status"},
      {IDS_KBI_LIVE_DEFAULT_KEY - 1, "0"},  // the catalogue's text of a number next to them
      {IDS_KBI_GROUP_QUANTITY_KEY + 1, ""},
      {IDS_KBI_LIVE_DEFAULT_KEY - 2, ""},
      {0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nId);
    EXPECT_STREQ(sKbiName(c.nId), c.pszName);
  }
}

}  // namespace kbi_special_test
