// A truss's exchange file for the design program: the files the driver writes
// for a few truss kinds against files written by hand (tests/data/exchange,
// code page 1252, line ends and number formats as the design program reads
// them), what a rewrite keeps and drops, the dimension-marking switches, and
// reading back, also from damaged and hostile files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_loads.h"
#include "loads/hoist_line.h"
#include "loads/load_provides.h"
#include "marks/change_set.h"
#include "marks/support_search.h"
#include "platform/disk_faults.h"
#include "platform/ini.h"
#include "platform/service.h"
#include "support/crash_replay.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/basic_truss.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"
#include "walls/opening.h"

namespace kbi_exchange_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbiExchangeTest : public ::testing::Test {
 protected:
  KbiExchangeTest() {
    m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str());
    m_doc.vSetCommonShort(58, 0);
    m_doc.vSetCommonShort(73, 1);
    m_doc.vSetCommonShort(100, 0);  // no linked marks
    m_doc.vSetCommonShort(155, 2);  // quantities are written doubled
  }
  ~KbiExchangeTest() override {
    for (CRTruss* p : m_trusses) delete p;
  }

  // A truss 7200 long at heights 2500 with nothing but its kind and mark set.
  CRTruss& Truss(short nMain, short nSub, const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    m_trusses.push_back(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[0] = CGPoint(0, 0);
    p->m_pntEnd[1] = CGPoint(7200, 0);
    p->m_dHeight[0] = p->m_dHeight[1] = 2500;
    p->m_dPlyThickness = 45;
    p->m_nPlies = 2;
    p->m_nId = 17;
    p->m_nQuantity = 3;
    p->m_nQuantityLock = 0;
    p->m_nAttic = -1;
    p->m_bRoom = false;
    p->m_dRoomSize[0] = p->m_dRoomSize[1] = p->m_dRoomSize3 = 0;
    p->m_bRoomOption = false;
    p->m_nTreat = p->m_nSplice = p->m_nSplicePin = -1;
    p->m_bProdFlag = 1;
    for (CString& s : p->m_sProdText) s.Empty();
    p->m_sProdDate.Empty();
    p->m_nFamily = -1;
    p->m_nWedgeGrade = -1;
    p->m_bStub[0] = p->m_bStub[1] = false;
    p->m_dCeilHeight = 0;
    p->m_bCeilRelative = false;
    p->m_dCeilPitch = 0;
    p->m_dOvhCut[0] = p->m_dOvhCut[1] = 100;
    p->m_nStubSup[0] = p->m_nStubSup[1] = 0;
    p->m_nLadderCount = 0;
    p->m_dLadderWidth = 600;
    p->m_bLadderInput = true;
    vSetDimensionSwitch(*p, false);
    return *p;
  }

  static void vSetDimensionSwitch(CRTruss& t, bool bOn) {
    if (!t.m_Dimensions.pGet()) t.m_Dimensions.vRenew();
    auto* pDims = dynamic_cast<CRDimensions*>(t.m_Dimensions.pGet());
    ASSERT_NE(pDims, nullptr);
    pDims->vSetActive(bOn);
  }

  // A common truss of the mark under a design name of its own.
  CRTruss& Variant(const char* pszMark, const char* pszDesignName) {
    CRTruss& t = Truss(0, 0, pszMark);
    t.vSetDesignName(pszDesignName);
    return t;
  }
  std::string Path(const CRTruss& t) const { return std::string(t.sGetKbiPath(&m_doc).c_str()); }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::vector<CRTruss*> m_trusses;
};

// ------------------------------------------------------------------ written files

struct CFixtureCase {
  const char* pszFile;
  const char* pszMark;
  std::function<void(CRTruss&, CVogDoc&)> fnSetUp;
  short nMain;
  short nSub;
  int nParts;
};

TEST_F(KbiExchangeTest, TheWrittenFileIsTheHandWrittenFixtureByteForByte) {
  const CFixtureCase cases[] = {
      {"roof_plain.kbi", "A1", [](CRTruss& t, CVogDoc&) { t.m_sProdDate = "2026-12-01"; }, 0, 0, 0},
      {"roof_family.kbi", "B2",
       [](CRTruss& t, CVogDoc& doc) {
         doc.vSetCommonShort(58, 2);
         doc.vSetCommonShort(73, 0);
         t.m_bProdFlag = 0;
         t.m_sProdText[0] = "\xc3\x98lund";  // a character of code page 1252 beyond ASCII
         t.m_sProdText[6] = "line 7";
         t.m_dHeight[1] = 3100;
         t.m_dCeilHeight = 2700;
         t.m_bCeilRelative = true;
         t.m_dCeilPitch = 15.5;
         t.m_bStub[0] = true;
         t.m_dOvhCut[0] = 50;
         t.m_dOvhCut[1] = 75.5;
         t.m_nStubSup[0] = 2;
         t.m_nStubSup[1] = 3;
         t.m_nFamily = 100;
         t.m_dSpan = 7200;
         t.m_dPitch[0] = 30;
         t.m_dPitch[1] = 22.5;
         t.m_dOverhang[0] = 500;
         t.m_dOverhang[1] = 450;
         for (double* p : {t.m_dHeelHeight, t.m_dSupWidth, t.m_dCant, t.m_dStub, t.m_dHorn}) p[0] = p[1] = 0;
         t.m_dReturnSpan = 0;
         t.m_bExtBC[0] = 1;
         t.m_bExtBC[1] = 0;
         t.m_bFrenchHeel[0] = 0;
         t.m_bFrenchHeel[1] = 1;
         t.m_bOverhangSup[0] = t.m_bOverhangSup[1] = 1;
         t.m_dPitchBC[0] = 10;
         t.m_dPitchBC[1] = 12;
         t.m_sSystemTruss = "SYS-1";
         t.m_nWedgeGrade = 2;
         t.m_nQuantityLock = 1;
         t.m_bRoom = true;
         t.m_dRoomSize[0] = 2400;
         t.m_dRoomSize[1] = 1200;
         t.m_dRoomSize3 = 300;
         t.m_bRoomOption = true;
         t.m_nTreat = 2;
         t.m_nSplice = 1;
         t.m_nSplicePin = 0;
         t.m_nLadderCount = 3;
         t.m_dLadderWidth = 450;
         t.m_bLadderInput = false;
         vSetDimensionSwitch(t, true);  // without the parts bit: written as it is
       },
       0, 0, 0},
      {"attic_dormer.kbi", "C3",
       [](CRTruss& t, CVogDoc& doc) {
         doc.vSetCommonShort(73, 0);
         doc.vSetCommonShort(60, 1);
         t.m_nAttic = 1;
         t.m_nDormerType[0] = 1;
         t.m_nDormerType[1] = 2;
         t.m_dDormerNotchTol = 12.5;
         t.m_dDormerDim[0] = 900;
         t.m_dDormerDim[1] = 1200.25;
         t.m_dCeilHeight = 2400;
         t.m_nFamily = 4;
         t.m_dSpan = 0;
         for (double* p : {t.m_dPitch, t.m_dOverhang, t.m_dHeelHeight, t.m_dSupWidth, t.m_dCant, t.m_dStub, t.m_dHorn,
                           t.m_dPitchBC})
           p[0] = p[1] = 0;
         t.m_dReturnSpan = 0;
         for (int* p : {t.m_bExtBC, t.m_bFrenchHeel, t.m_bOverhangSup}) p[0] = p[1] = 0;
         t.m_sSystemTruss.Empty();
         vSetDimensionSwitch(t, true);
       },
       0, 1, kKbiPartsDimensions},
  };
  for (const CFixtureCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    m_doc.vSetCommonShort(58, 0);
    m_doc.vSetCommonShort(73, 1);
    m_doc.vSetCommonShort(60, 0);
    CRTruss& t = Truss(c.nMain, c.nSub, c.pszMark);
    c.fnSetUp(t, m_doc);
    vExchangeKbi(t, &m_doc, true, c.nParts, false);
    EXPECT_EQ(CTempFolder::Read(Path(t)), CTempFolder::Read(fixtures::sDataPath(std::string("exchange/") + c.pszFile)));
  }
}

TEST_F(KbiExchangeTest, ARewriteKeepsTheDesignProgramsKeysAndRebuildsTheGeometrySection) {
  CRTruss& t = Truss(0, 0, "A1");
  m_folder.Write("A1.kbi",
                 "[Result]\r\nStatus=3\r\n\r\n[Geo]\r\nOldCrossing_1=9,9\r\nType=7,7\r\n\r\n[Production]\r\n"
                 "Prod=0\r\nExtra=kept\r\n");
  vExchangeKbi(t, &m_doc, true, 0, false);
  const std::string s = CTempFolder::Read(Path(t));
  EXPECT_NE(s.find("[Result]\r\nStatus=3\r\n"), std::string::npos) << s;
  EXPECT_NE(s.find("Prod=1\r\nExtra=kept\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("OldCrossing_1"), std::string::npos) << s;
  EXPECT_NE(s.find("[Geo]\r\nType=0,0\r\nRise="), std::string::npos) << s;
}

// Every left and right value of a family truss goes to its own key: each
// pair set to two different values, the left one smaller.
TEST_F(KbiExchangeTest, TheFamilyKeysWriteLeftAndRightValuesApart) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nFamily = 100;
  t.m_dSpan = 7000;
  const struct {
    double* pValues;
    const char* pszLeft;
    const char* pszRight;
  } reals[] = {{t.m_dPitch, "PitchL", "PitchR"},
               {t.m_dOverhang, "OverhangL", "OverhangR"},
               {t.m_dHeelHeight, "HeelHeightL", "HeelHeightR"},
               {t.m_dSupWidth, "SupWidthL", "SupWidthR"},
               {t.m_dCant, "CantL", "CantR"},
               {t.m_dStub, "StubL", "StubR"},
               {t.m_dHorn, "HornL", "HornR"},
               {t.m_dPitchBC, "PitchBCL", "PitchBCR"}};
  double d = 10;
  for (const auto& r : reals) {
    r.pValues[0] = d;
    r.pValues[1] = d + 5;
    d += 10;
  }
  t.m_bExtBC[0] = 0;
  t.m_bExtBC[1] = 1;
  t.m_bFrenchHeel[0] = 1;
  t.m_bFrenchHeel[1] = 0;
  t.m_bOverhangSup[0] = 0;
  t.m_bOverhangSup[1] = 1;
  vExchangeKbi(t, &m_doc, true, 0, false);
  const CString p = t.sGetKbiPath(&m_doc);
  const auto key = [&p](const char* pszKey) { return std::string(sGetIniString("Param", pszKey, "?", p).c_str()); };
  EXPECT_EQ(key("Active"), "2");
  EXPECT_EQ(key("Family"), "100");
  EXPECT_EQ(key("Span"), "7000.000000");
  d = 10;
  for (const auto& r : reals) {
    EXPECT_EQ(key(r.pszLeft), CString::Formatted("%f", d).str()) << r.pszLeft;
    EXPECT_EQ(key(r.pszRight), CString::Formatted("%f", d + 5).str()) << r.pszRight;
    d += 10;
  }
  const std::pair<const char*, const char*> flags[] = {{"ExtBCL", "0"},       {"ExtBCR", "1"},
                                                       {"FrenchHeelL", "1"},  {"FrenchHeelR", "0"},
                                                       {"OverhangSupL", "0"}, {"OverhangSupR", "1"}};
  for (const auto& [pszKey, pszValue] : flags) EXPECT_EQ(key(pszKey), pszValue) << pszKey;
}

TEST_F(KbiExchangeTest, AFamilyLessTrussWritesOnlyActiveAndLeavesOlderFamilyKeys) {
  CRTruss& t = Truss(0, 0, "A1");
  m_folder.Write("A1.kbi", "[Param]\r\nActive=1\r\nFamily=7\r\nSpan=100\r\n");
  vExchangeKbi(t, &m_doc, true, 0, false);
  char buf[80];
  const CString p = t.sGetKbiPath(&m_doc);
  nGetIniString("Param", "Active", "", buf, sizeof buf, p);
  EXPECT_STREQ(buf, "0");
  nGetIniString("Param", "Family", "", buf, sizeof buf, p);
  EXPECT_STREQ(buf, "7");
}

TEST_F(KbiExchangeTest, TheDimensionSwitchesFollowThePartsBitTheSubTypeAndTheProjectSettings) {
  struct CCase {
    short nSub;
    int nParts;
    int n60, n61, n182;
    const char* pszExpected;  // DimActive, DimActiveTC, DimActiveBC
  };
  const CCase cases[] = {
      {1, 0, 1, 1, 1, "100"},                    // without the bit: the switch as it is
      {1, kKbiPartsDimensions, 1, 0, 0, "101"},  // sub-type 1 with setting 60
      {5, kKbiPartsDimensions, 0, 1, 1, "000"},  // sub-type 5 without setting 60
      {2, kKbiPartsDimensions, 0, 1, 0, "101"},  // sub-type 2: bottom chord by setting 61
      {3, kKbiPartsDimensions, 0, 0, 1, "110"},  // sub-type 3: top chord by setting 182
      {8, kKbiPartsDimensions, 0, 0, 0, "000"},  // sub-type 8 with neither
      {0, kKbiPartsDimensions, 0, 0, 0, "100"},  // other sub-types: the switch as it is
  };
  int n = 0;
  for (const CCase& c : cases) {
    SCOPED_TRACE(n);
    m_doc.vSetCommonShort(60, c.n60);
    m_doc.vSetCommonShort(61, c.n61);
    m_doc.vSetCommonShort(182, c.n182);
    CRTruss& t = Truss(0, c.nSub, CString::Formatted("D%d", ++n));
    vSetDimensionSwitch(t, true);
    vExchangeKbi(t, &m_doc, true, c.nParts, false);
    std::string got;
    for (const char* key : {"DimActive", "DimActiveTC", "DimActiveBC"})
      got += std::string(sGetIniString("Dimension", key, "?", t.sGetKbiPath(&m_doc)).c_str());
    EXPECT_EQ(got, c.pszExpected);
  }
}

TEST_F(KbiExchangeTest, TheLadderWidthOfMainTypeSixIsTheTrussThickness) {
  CRTruss& t = Truss(6, 0, "L1");
  t.m_dPlyThickness = 47.5;
  t.m_dLadderWidth = 600;
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_EQ(std::string(sGetIniString("Ladder", "Width", "", t.sGetKbiPath(&m_doc)).c_str()), "47.50");
}

TEST_F(KbiExchangeTest, LinkedVariantsListTheirDesignNamesSortedInGeneralKbi) {
  m_doc.vSetCommonShort(100, 1);
  CRTruss& b = Truss(0, 0, "T2");
  b.vSetDesignName("T2b");
  CRTruss& a = Truss(0, 0, "t2");
  a.vSetDesignName("T2a");
  for (CRTruss* p : {&b, &a}) m_doc.pGetTrussAr()->Add(p);
  vExchangeKbi(b, &m_doc, true, 0, false);
  const CString sPath = b.sGetKbiPath(&m_doc);
  EXPECT_STREQ(sGetIniString("Link", "Active", "", sPath), "1");
  EXPECT_STREQ(sGetIniString("Link", "Base", "", sPath), "T2");
  EXPECT_STREQ(sGetIniString("Link", "T2", "", CString(m_folder / "general.kbi")), "T2a,T2b");
  m_doc.pGetTrussAr()->RemoveAll();
}

// Mark Q of three trusses of two plies, quantity 6: each truss's share is 2.
// Sub-group "n" holds the first two, "s" the third. The per-group keys count
// the truss's own sub-group; the project multiplier doubles every figure.
TEST_F(KbiExchangeTest, TheQuantityKeysCountTheTrussesSubGroupWhenAsked) {
  m_doc.vSetCommonShort(100, 1);
  CRTruss& a = Truss(0, 0, "Q");
  CRTruss& b = Truss(0, 0, "Q");
  CRTruss& c = Truss(0, 0, "Q");
  a.vSetDesignName("Qa");
  b.vSetDesignName("Qb");
  c.vSetDesignName("Qb");
  a.m_sSortKey = b.m_sSortKey = "n";
  c.m_sSortKey = "s";
  for (CRTruss* p : {&a, &b, &c}) {
    p->m_nQuantity = 6;
    m_doc.pGetTrussAr()->Add(p);
  }
  struct CCase {
    int nParts;
    const char* pszKey;
    const char* pszQuantity;
    const char* pszLinkKey;
    const char* pszVariant;
  };
  // A full exchange writes the links with no parts flags; the short one
  // passes them on, and the per-group key counts the variant's own sub-group.
  const CCase cases[] = {
      {0, "Qty", "12", "Type_No", "8"},
      {kKbiPartsPerGroup, "QtyGroup", "12", "Type_No", "8"},
      // Per sub-group: the plies of "n" (2 + 2) differ from the mark's count.
      {kKbiPartsPerGroup | kKbiPartsPerSubGroup, "QtyGroup", "8", "Type_No", "8"},
      // Every truss is shown: nothing is left out.
      {kKbiPartsVisibleOnly, "Qty", "12", "Type_No", "8"},
      {kKbiPartsShort | kKbiPartsPerGroup, "QtyGroup", "12", "Type_No_Group", "4"},
      {kKbiPartsShort | kKbiPartsPerGroup | kKbiPartsPerSubGroup, "QtyGroup", "8", "Type_No_Group", "4"},
  };
  const CString sPath = b.sGetKbiPath(&m_doc);
  for (const CCase& k : cases) {
    std::remove(sPath.c_str());
    vExchangeKbi(b, &m_doc, true, k.nParts, false);
    EXPECT_STREQ(sGetIniString("General", k.pszKey, "", sPath), k.pszQuantity) << k.nParts;
    EXPECT_STREQ(sGetIniString("Link", k.pszLinkKey, "", sPath), k.pszVariant) << k.nParts;
  }
  // With every truss in one sub-group the per-sub-group count is the quantity.
  c.m_sSortKey = "n";
  vExchangeKbi(b, &m_doc, true, kKbiPartsPerGroup | kKbiPartsPerSubGroup, false);
  EXPECT_STREQ(sGetIniString("General", "QtyGroup", "", sPath), "12");
  m_doc.pGetTrussAr()->RemoveAll();
}

// A hoist line across the truss gives it one point load 1000 from end 0; a
// line elsewhere gives none. Without loads the three lists are written empty.
TEST_F(KbiExchangeTest, TheHoistSectionListsTheLoadsOfTheProjectsHoistLines) {
  CRTruss& t = Truss(0, 0, "H1");
  m_doc.pGetTrussAr()->Add(&t);
  const CString sPath = t.sGetKbiPath(&m_doc);
  vExchangeKbi(t, &m_doc, true, 0, false);
  for (const char* pszKey : {"Point_No", "Line_No", "Area_No"})
    EXPECT_STREQ(sGetIniString("Hoist", pszKey, "?", sPath), "0") << pszKey;
  CRHoistLoadLine across(&m_doc, CGPoint(1000, -1000, 0), CGPoint(1000, 1000, 0));
  across.sName = "Across";
  CRHoistLoadLine away(&m_doc, CGPoint(1000, 5000, 0), CGPoint(3000, 5000, 0));
  away.sName = "Away";
  for (CRHoistLoadLine* p : {&away, &across}) {
    p->lvStart.d3 = p->lvEnd.d3 = 400;
    m_doc.pGetHoistLoadLineAr()->Add(p);
  }
  CRLoadsForDocument().vDistributeHoistLoads(m_doc);
  const CRHoistLoadData* r = across.pGetRecord(&t);
  ASSERT_NE(r, nullptr);
  ASSERT_EQ(away.pGetRecord(&t), nullptr);
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Hoist", "Point_No", "?", sPath), "1");
  EXPECT_STREQ(sGetIniString("Hoist", "Point_1", "?", sPath),
               CString::Formatted("1000.00,%.2f,0.00,%d,Across", r->dValue, static_cast<int>(across.nSide)));
  EXPECT_STREQ(sGetIniString("Hoist", "Line_No", "?", sPath), "0");
  m_doc.pGetHoistLoadLineAr()->RemoveAll();
  m_doc.pGetTrussAr()->RemoveAll();
}

// Two variants 5000 apart; a parallel beam (5, 10) lying on the first one
// only puts a beam support under it: the inner supports differ.
TEST_F(KbiExchangeTest, VariantsWithDifferentBeamSupportsMarkTheInnerSupports) {
  m_doc.vSetCommonShort(100, 1);
  m_doc.vSetCommonShort(151, 0);
  CRTruss& a = Truss(0, 0, "V1");
  a.vSetDesignName("V1a");
  CRTruss& b = Truss(0, 0, "V1");
  b.vSetDesignName("V1b");
  b.m_pntEnd[0] = CGPoint(0, 5000);
  b.m_pntEnd[1] = CGPoint(7200, 5000);
  for (CRTruss* p : {&a, &b}) m_doc.pGetTrussAr()->Add(p);
  const CString sPath = a.sGetKbiPath(&m_doc);
  vExchangeKbi(a, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Link", "IntSup", "?", sPath), "0");
  EXPECT_STREQ(sGetIniString("Link", "ExtSup", "?", sPath), "0");
  CRTruss& beam = Truss(5, 10, "B1");
  beam.m_pntEnd[0] = CGPoint(1000, 0);
  beam.m_pntEnd[1] = CGPoint(3000, 0);
  m_doc.pGetTrussAr()->Add(&beam);
  vExchangeKbi(a, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Link", "IntSup", "?", sPath), "1");
  EXPECT_STREQ(sGetIniString("Link", "ExtSup", "?", sPath), "0");
  m_doc.pGetTrussAr()->RemoveAll();
}

// One truss of two plies per case, alone in the project: a placement sum is
// its own plies. The multiplier doubles what the file holds.
TEST_F(KbiExchangeTest, TheChamferQuantityFollowsTheKindAndTheChamferSettings) {
  struct CCase {
    short nMain;
    short nSub;
    bool bChamfer;
    int nSetting36;
    bool bLinkedType2;        // end 0 linked with link type 2: plain trusses are chamfered
    const char* pszExpected;  // "ChamfQty" of section "Chamfer"
  };
  const CCase cases[] = {
      {0, 1, true, 0, false, "0"},  {0, 1, true, 3, false, "4"}, {3, 0, true, 0, false, "4"},
      {4, 1, true, 0, false, "0"},  {4, 2, true, 0, false, "4"}, {0, 9, true, 0, false, "0"},
      {0, 0, false, 0, false, "2"}, {0, 0, true, 0, false, "0"}, {0, 0, true, 0, true, "4"},
      {0, 6, true, 3, true, "4"},
  };
  m_doc.vSetCommonShort(97, 0);
  CRTruss& support = Truss(0, 0, "Z1");
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << "," << c.nSub << (c.bChamfer ? " chamfered" : ""));
    m_doc.vSetCommonShort(36, static_cast<short>(c.nSetting36));
    CRTruss& t = Truss(c.nMain, c.nSub, "C1");
    t.m_bChamfer = c.bChamfer;
    if (c.bLinkedType2) {
      t.m_nLinkUsed[0] = 1;
      t.m_pLink[0] = &support;
      t.m_nLinkType[0] = 2;
    }
    m_doc.pGetTrussAr()->Add(&t);
    const CString sPath = t.sGetKbiPath(&m_doc);
    std::remove(sPath.c_str());
    vExchangeKbi(t, &m_doc, true, 0, false);
    EXPECT_STREQ(sGetIniString("Chamfer", "ChamfQty", "?", sPath), c.pszExpected);
    m_doc.pGetTrussAr()->RemoveAll();
  }
}

TEST_F(KbiExchangeTest, ABatchWritesGeneralKbiOnceAtItsEndAsTrussByTrussWould) {
  m_doc.vSetCommonShort(100, 1);
  m_doc.vSetCommonDouble(128, 12);
  CRTruss& a = Truss(0, 0, "A1");
  CRTruss& joist = Truss(8, 0, "J1");
  CRTruss& b = Variant("B1", "B1a");
  CRTruss& b2 = Variant("B1", "B1b");
  for (CRTruss* p : {&a, &joist, &b, &b2}) m_doc.pGetTrussAr()->Add(p);
  const std::string sGeneral = m_folder / "general.kbi";
  // Truss by truss (a short exchange first, which touches only the links).
  vExchangeKbi(b, &m_doc, true, kKbiPartsShort, false);
  for (CRTruss* p : {&a, &joist, &b, &b2}) vExchangeKbi(*p, &m_doc, true, 0, false);
  const std::string single = CTempFolder::Read(sGeneral);
  ASSERT_NE(single.find("ChipBoard=12,"), std::string::npos);
  ASSERT_NE(single.find("B1=B1a,B1b"), std::string::npos);
  std::remove(sGeneral.c_str());
  {
    const CRKbiBatch batch;
    vExchangeKbi(b, &m_doc, true, kKbiPartsShort, false);
    for (CRTruss* p : {&a, &joist, &b, &b2}) vExchangeKbi(*p, &m_doc, true, 0, false);
    EXPECT_FALSE(std::filesystem::exists(sGeneral)) << "written before the batch ends";
    // A batch inside the batch adds nothing and writes nothing.
    { const CRKbiBatch inner; }
    EXPECT_FALSE(std::filesystem::exists(sGeneral));
  }
  EXPECT_EQ(CTempFolder::Read(sGeneral), single);
  m_doc.pGetTrussAr()->RemoveAll();
}

// Marks that differ only in case are one mark: the variants, the link in
// "general.kbi" and the quantities of trusses without chamfer take all of
// them, in a batch (which looks them up in its index) as truss by truss.
TEST_F(KbiExchangeTest, ABatchWritesTheFilesOfMarksDifferingInCaseAsTrussByTrussWould) {
  m_doc.vSetCommonShort(100, 1);
  CRTruss& upper = Variant("B1", "B1a");
  CRTruss& lower = Variant("b1", "B1b");
  CRTruss& again = Variant("B1", "B1a");  // a second piece of the first variant
  CRTruss& other = Truss(0, 0, "C1");
  for (CRTruss* p : {&upper, &lower, &again}) p->m_bChamfer = false;
  std::vector<CRTruss*> all{&upper, &other, &lower, &again};
  for (CRTruss* p : all) m_doc.pGetTrussAr()->Add(p);
  const std::string sGeneral = m_folder / "general.kbi";
  const auto vWriteAll = [&] {
    for (CRTruss* p : all) std::remove(Path(*p).c_str());
    std::remove(sGeneral.c_str());
    for (CRTruss* p : all) vExchangeKbi(*p, &m_doc, true, 0, false);
  };
  vWriteAll();
  std::vector<std::string> single;
  for (CRTruss* p : all) single.push_back(CTempFolder::Read(Path(*p)));
  const std::string sSingleGeneral = CTempFolder::Read(sGeneral);
  // Checked by hand: three trusses of the mark without chamfer, doubled; the
  // two variants linked; the chamfered truss of its own mark counts none.
  const struct {
    size_t nTruss;
    const char* pszSection;
    const char* pszKey;
    const char* pszExpected;
  } written[] = {
      {0, "Chamfer", "ChamfQty", "6"}, {2, "Chamfer", "ChamfQty", "6"}, {1, "Chamfer", "ChamfQty", "0"},
      {0, "Link", "Active", "1"},      {2, "Link", "Active", "1"},      {1, "Link", "Active", "0"},
  };
  for (const auto& w : written)
    EXPECT_STREQ(sGetIniString(w.pszSection, w.pszKey, "-", all[w.nTruss]->sGetKbiPath(&m_doc)), w.pszExpected)
        << all[w.nTruss]->m_sMark << " " << w.pszKey;
  EXPECT_NE(sSingleGeneral.find("=B1a,B1b\r\n"), std::string::npos) << sSingleGeneral;
  {
    const CRKbiBatch batch;
    vWriteAll();
  }
  for (size_t i = 0; i < all.size(); ++i) EXPECT_EQ(CTempFolder::Read(Path(*all[i])), single[i]) << all[i]->m_sMark;
  EXPECT_EQ(CTempFolder::Read(sGeneral), sSingleGeneral);
  m_doc.pGetTrussAr()->RemoveAll();
}

// A truss of the mark added or taken out while a batch runs counts from then
// on: the batch's index of the marks follows the project.
TEST_F(KbiExchangeTest, ABatchSeesTrussesOfTheMarkAddedAndRemovedWhileItRuns) {
  m_doc.vSetCommonShort(100, 1);
  CRTruss& a = Variant("A1", "A1a");
  CRTruss& added = Variant("a1", "A1b");
  for (CRTruss* p : {&a, &added}) p->m_bChamfer = false;
  m_doc.pGetTrussAr()->Add(&a);
  const CRKbiBatch batch;
  const auto sWritten = [&](const char* pszSection, const char* pszKey) {
    vExchangeKbi(a, &m_doc, true, 0, false);
    return std::string(sGetIniString(pszSection, pszKey, "-", a.sGetKbiPath(&m_doc)).c_str());
  };
  EXPECT_EQ(sWritten("Chamfer", "ChamfQty"), "2");
  EXPECT_EQ(sWritten("Link", "Active"), "0");
  m_doc.pGetTrussAr()->Add(&added);
  EXPECT_EQ(sWritten("Chamfer", "ChamfQty"), "4") << "the index of one truss would miss the new one";
  EXPECT_EQ(sWritten("Link", "Active"), "1");
  m_doc.pGetTrussAr()->RemoveAt(1);
  EXPECT_EQ(sWritten("Chamfer", "ChamfQty"), "2") << "a truss taken out no longer counts";
  EXPECT_EQ(sWritten("Link", "Active"), "0");
  m_doc.pGetTrussAr()->RemoveAll();
}

// The files of a batch go to the disk safely: a crash at any moment leaves
// each truss's file and "general.kbi" as they were or as written, never torn;
// the project folder is flushed once, after the last file, when the batch ends
// or commits, and a folder that cannot be flushed fails the commit.
TEST_F(KbiExchangeTest, ABatchsFilesSurviveACrashWholeAndItsFolderIsFlushedOnceAtTheEnd) {
  m_doc.vSetCommonShort(100, 1);
  std::vector<CRTruss*> all{&Variant("A1", "A1a"), &Variant("A1", "A1b"), &Truss(0, 0, "C1")};
  for (CRTruss* p : all) m_doc.pGetTrussAr()->Add(p);
  // The first truss's file as the design program left it.
  const std::string sOld = "[Result]\r\nStatus=2\r\n";
  m_folder.Write(Path(*all[0]).substr(m_folder.Path().string().size() + 1), sOld);
  const std::map<std::string, std::string> before{{Path(*all[0]), sOld}};
  std::vector<CRDiskStep> steps;
  std::vector<CRDiskStep> stepsBeforeTheEnd;
  CRDiskFaults faults;
  faults.pSteps = &steps;
  const CRDiskFaultScope faultScope(faults);
  {
    const CRKbiBatch batch;
    for (CRTruss* p : all) vExchangeKbi(*p, &m_doc, true, 0, false);
    stepsBeforeTheEnd = steps;
  }
  std::map<std::string, std::string> after;
  for (CRTruss* p : all) after[Path(*p)] = CTempFolder::Read(Path(*p));
  after[m_folder / "general.kbi"] = CTempFolder::Read(m_folder / "general.kbi");
  ASSERT_NE(after[Path(*all[0])].find("[Result]\r\nStatus=2\r\n"), std::string::npos) << "kept by the rewrite";
  const auto nFolderSyncs = [](const std::vector<CRDiskStep>& s) {
    return std::count_if(s.begin(), s.end(), [](const CRDiskStep& d) { return d.eKind == CRDiskStep::kSyncFolder; });
  };
  EXPECT_EQ(nFolderSyncs(stepsBeforeTheEnd), 0);
  EXPECT_EQ(crash_replay::NotYetDurable(stepsBeforeTheEnd, after).size(), all.size()) << "the trusses' files wait";
  EXPECT_EQ(nFolderSyncs(steps), 1);
  EXPECT_EQ(steps.back().eKind, CRDiskStep::kSyncFolder);
  EXPECT_EQ(steps.back().path, m_folder.Path().string());
  EXPECT_TRUE(crash_replay::TornByACrash(steps, before, after).empty())
      << ::testing::PrintToString(crash_replay::TornByACrash(steps, before, after));
  EXPECT_TRUE(crash_replay::NotYetDurable(steps, after).empty());

  // A commit in the middle of a batch puts what it wrote on the disk; a folder
  // that cannot be flushed fails it.
  steps.clear();
  CRKbiBatch batch;
  all[2]->m_nQuantity = 5;
  vExchangeKbi(*all[2], &m_doc, true, 0, false);
  EXPECT_TRUE(batch.bCommit());
  const std::map<std::string, std::string> committed{
      {Path(*all[2]), CTempFolder::Read(Path(*all[2]))},
      {m_folder / "general.kbi", CTempFolder::Read(m_folder / "general.kbi")}};
  EXPECT_TRUE(crash_replay::NotYetDurable(steps, committed).empty())
      << ::testing::PrintToString(crash_replay::NotYetDurable(steps, committed));
  all[2]->m_nQuantity = 6;
  vExchangeKbi(*all[2], &m_doc, true, 0, false);
  faults.bFailingFolderSyncs = true;
  EXPECT_FALSE(batch.bCommit());
  faults.bFailingFolderSyncs = false;
  m_doc.pGetTrussAr()->RemoveAll();
}

// Trusses across a girder and on its ends: a batch keeps the supports search
// open over the project while it writes (each truss looks only at those near
// it) and writes every truss's bearings and records as truss by truss.
TEST_F(KbiExchangeTest, ABatchWritesEveryTrussesSupportsThroughTheOpenSearch) {
  CRTruss& g = Truss(2, 0, "G");
  g.vSetGirder(true);
  g.m_pntEnd[0] = CGPoint(3000, -600);
  g.m_pntEnd[1] = CGPoint(3000, 3000);
  m_doc.pGetTrussAr()->Add(&g);
  std::vector<CRTruss*> row;
  for (int i = 0; i < 6; ++i) {
    CRTruss& t = Truss(0, 0, CString::Formatted("A%d", i + 1));
    t.m_pntEnd[0] = CGPoint(0, i * 600.0);
    t.m_pntEnd[1] = CGPoint(i % 2 ? 4500 : 3000 - g.dGetPlanWidth() / 2, i * 600.0);
    if (i % 2 == 0) {
      t.m_pLink[1] = &g;
      t.m_nLinkUsed[1] = 1;
    }
    m_doc.pGetTrussAr()->Add(&t);
    row.push_back(&t);
  }
  std::vector<std::string> single;
  for (CRTruss* t : row) {
    vExchangeKbi(*t, &m_doc, true, 0, false);
    single.push_back(CTempFolder::Read(t->sGetKbiPath(&m_doc).str()));
  }
  // The hand-checked bearings of two of them: one across the girder, one hanging on it.
  // The girder is 90 wide at x 3000: the first truss hangs on its near side
  // (ending at 2955), the second crosses it.
  const struct {
    int nTruss;
    const char* pszKey;
    const char* pszExpected;
  } written[] = {
      {0, "Bearing_No", "1"}, {0, "Bearing_1", "2,0.000000,2865.000000,90.000000"}, {0, "TrussSup_No", "1"},
      {1, "Bearing_No", "1"}, {1, "Bearing_1", "2,0.000000,2955.000000,90.000000"}, {1, "TrussSup_No", "1"},
  };
  for (const auto& w : written)
    EXPECT_STREQ(sGetIniString("Geo", w.pszKey, "-", row[w.nTruss]->sGetKbiPath(&m_doc)), w.pszExpected)
        << w.nTruss << " " << w.pszKey;
  {
    const CRKbiBatch batch;
    EXPECT_FALSE(bSupportSearchOpen(m_doc)) << "opened by the first truss written";
    for (CRTruss* t : row) {
      std::remove(t->sGetKbiPath(&m_doc).c_str());
      vExchangeKbi(*t, &m_doc, true, 0, false);
      EXPECT_TRUE(bSupportSearchOpen(m_doc));
    }
    // Reading results back may change plies and widths: the search closes.
    vExchangeKbi(*row[1], &m_doc, false, 0, false);
    EXPECT_FALSE(bSupportSearchOpen(m_doc)) << "closed by a read";
  }
  EXPECT_FALSE(bSupportSearchOpen(m_doc)) << "closed with the batch";
  for (size_t i = 0; i < row.size(); ++i)
    EXPECT_EQ(CTempFolder::Read(row[i]->sGetKbiPath(&m_doc).str()), single[i]) << row[i]->m_sMark;
  m_doc.pGetTrussAr()->RemoveAll();
}

TEST_F(KbiExchangeTest, WithLinkingOffTheLinksOfGeneralKbiAreNotTouched) {
  CRTruss& t = Truss(0, 0, "A1");
  m_folder.Write("general.kbi", "[Link]\r\nA1=A1a,A1b\r\n");
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Link", "Active", "", t.sGetKbiPath(&m_doc)), "0");
  EXPECT_STREQ(sGetIniString("Link", "A1", "", CString(m_folder / "general.kbi")), "A1a,A1b");
}

TEST_F(KbiExchangeTest, TheOutputOptionsFollowTheirSwitches) {
  struct CCase {
    const char* pszWhat;
    std::vector<std::pair<int, int>> shorts;
    const char* pszSection;
    const char* pszKey;
    const char* pszExpected;  // null: the key is not there
  };
  const CCase cases[] = {
      {"small span off", {{263, 0}}, "AutoNew", "SmallSpanBC", "0"},
      {"hip openings off", {{90, 0}}, "AutoFit", "HipOpenLim", "0"},
      {"smart webs over", {{142, 1}, {177, 3}, {228, 4}}, "AutoFit", "HipSmartWeb", "0"},
      {"smart splices over", {{142, 1}, {177, 3}, {228, 4}}, "AutoFit", "HipSmartSplice", "0"},
      {"smart webs", {{142, 0}, {177, 3}}, "AutoFit", "HipSmartWeb", "3"},
      {"both widths", {{252, 120}, {256, 80}}, "Kronfelt", "MaxWidth", "120,80"},
      {"one width", {{252, 120}, {256, 0}}, "Kronfelt", "MaxWidth", "120,97"},
      {"no width", {{252, 0}, {256, 0}}, "Kronfelt", "MaxWidth", "145,97"},
      {"no EC5 deflection", {{319, 0}, {317, 300}}, "Kronfelt", "DeflectionLimitEC5", nullptr},
      {"EC5 deflection", {{319, 1}, {317, 300}}, "Kronfelt", "DeflectionLimitEC5", "300"},
      {"no transport cost", {{140, 0}}, "General", "TransCost", "-1"},
      {"quantities", {{155, 2}}, "General", "NoPro", "2"},
      // The project's dimension parameters give the joist keys (kinds 41 and 42, default 145).
      {"joist dimensions", {}, "Kronfelt", "Dim_KREV", "145, ,-1,0"},
      {"joist chord dimension", {}, "Kronfelt", "Dim_KRCH", "145, ,-1,0"},
      // No wind calculator settings: the zone is not the calculator's.
      {"wind zone", {}, "WindAndSnow", "WindZone", "-1"},
      {"batten records", {}, "Bracing", "BattenInfo", "4"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    std::filesystem::remove(m_folder / "general.kbi");
    for (const auto& [n, v] : c.shorts) m_doc.vSetCommonShort(n, v);
    CRTruss& t = Truss(0, 0, "A1");
    vExchangeKbi(t, &m_doc, true, 0, false);
    const CString s = sGetIniString(c.pszSection, c.pszKey, "<none>", CString(m_folder / "general.kbi"));
    EXPECT_STREQ(s, c.pszExpected ? c.pszExpected : "<none>");
  }
}

TEST_F(KbiExchangeTest, AForeignDesignCodeRemovesThePrefix) {
  m_doc.m_nDesignCode = 7;
  m_folder.Write("general.kbi", "[General]\r\nPrefix=G\r\n");
  CRTruss& t = Truss(0, 0, "A1");
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("General", "Prefix", "<none>", CString(m_folder / "general.kbi")), "<none>");
}

TEST_F(KbiExchangeTest, ThePlateToleranceReadBackKeepsTheCodesSmallestAndResetsDesigns) {
  struct CCase {
    const char* pszWhat;
    int nCode;
    double dOld;
    const char* pszRead;
    double dExpected;
    bool bReset;
  };
  const CCase cases[] = {
      {"below the code's smallest", 3, -1, "2", 5, false},
      {"back to none", 7, 4, "-1", -1, false},
      {"from none", 7, -1, "6", 6, false},
      {"from one to another", 7, 4, "6", 6, true},
      {"the same within 0.01", 7, 4, "4.005", 4, false},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    m_doc.m_nDesignCode = static_cast<short>(c.nCode);
    m_doc.vSetCommonDouble(139, c.dOld);
    CRTruss& t = Truss(0, 0, "A1");
    m_doc.pGetTrussAr()->Add(&t);
    m_folder.Write("A1.kbi", "[Result]\r\nStatus=3\r\n");
    t.iReadDesignStatus(&m_doc);
    ASSERT_EQ(t.m_nDesignStatus, 4);
    m_folder.Write("general.kbi", std::string("[General]\r\nPlateTolerance=") + c.pszRead + "\r\n");
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_DOUBLE_EQ(m_doc.dGetCommonDouble(139), c.dExpected);
    EXPECT_EQ(t.m_nDesignStatus, c.bReset ? 1 : 4);
    m_doc.pGetTrussAr()->RemoveAll();
  }
}

TEST_F(KbiExchangeTest, TheTypeQuantityCountsEachMarkOnceAndLeavesOutUkSubTypeFour) {
  CRTruss& a = Truss(0, 0, "A1");
  CRTruss& a2 = Truss(0, 0, "A1");
  CRTruss& b = Truss(0, 4, "B1");
  CRTruss& c = Truss(3, 0, "C1");
  a.m_nQuantity = 4;
  a2.m_nQuantity = 9;  // the same mark: the first counts
  b.m_nQuantity = 2;
  c.m_nQuantity = 7;  // another main type
  CObArray all;
  for (CRTruss* p : {&a, &a2, &b, &c}) all.Add(p);
  EXPECT_EQ(nGetTypeQuantity(7, &all, 0), 6);
  EXPECT_EQ(nGetTypeQuantity(3, &all, 0), 4);  // a UK code
  EXPECT_EQ(nGetTypeQuantity(102, &all, 0), 4);
  EXPECT_EQ(nGetTypeQuantity(7, &all, 3), 7);
}

TEST_F(KbiExchangeTest, TheShortExchangeWritesOnlyQuantitiesAndLinks) {
  CRTruss& t = Truss(0, 0, "A1");
  vExchangeKbi(t, &m_doc, true, kKbiPartsShort, false);
  EXPECT_EQ(CTempFolder::Read(Path(t)),
            "[General]\r\nQty=6\r\n\r\n[Chamfer]\r\nChamfQty=0\r\n\r\n[Link]\r\nActive=0\r\n");
  vExchangeKbi(t, &m_doc, false, kKbiPartsShort, false);  // reading: nothing
  EXPECT_EQ(t.m_nQuantity, 3);
}

// ------------------------------------------------------------------ reading back

TEST_F(KbiExchangeTest, TheIdentityComesBackWithTheQuantityDividedByTheMultiplier) {
  struct CCase {
    const char* pszWhat;
    const char* pszKeys;  // of the general section
    int nPlies;
    double dThickness;
    int nQuantity;
  };
  const CCase cases[] = {
      {"two fields", "Ply=3,47.5\r\nQty=8\r\n", 3, 47.5, 4},
      {"one field", "Ply=3\r\n", 2, 45, 3},
      {"three fields", "Ply=3,45,1\r\n", 2, 45, 3},
      {"no number", "Ply=x,45\r\nQty=many\r\n", 2, 45, 3},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszWhat);
    CRTruss& t = Truss(0, 0, "A1");
    m_folder.Write("A1.kbi", std::string("[General]\r\n") + c.pszKeys);
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_EQ(t.m_nPlies, c.nPlies);
    EXPECT_DOUBLE_EQ(t.m_dPlyThickness, c.dThickness);
    EXPECT_EQ(t.m_nQuantity, c.nQuantity);
  }
}

TEST_F(KbiExchangeTest, NewPliesRescaleALockedQuantityUnlessNotApplied) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nQuantityLock = 1;
  t.m_nQuantity = 4;
  m_folder.Write("A1.kbi", "[General]\r\nPly=3,45\r\n");
  vExchangeKbi(t, &m_doc, false, 0, true);
  EXPECT_EQ(t.m_nPlies, 2);
  EXPECT_EQ(t.m_nQuantity, 4);
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_EQ(t.m_nPlies, 3);
  EXPECT_EQ(t.m_nQuantity, 6);  // 4 x 3 / 2
}

// A list entry read back with new plies keeps its count override in whole
// sets of plies, and its mark's quantity moves by the override's change.
TEST_F(KbiExchangeTest, NewPliesMoveAListEntrysCountOverrideAndItsQuantity) {
  const struct {
    const char* name;
    int nOverride;
    short nOldPlies;
    const char* pszPly;
    int nNewOverride;
    int nQuantity;  // from 20
  } cases[] = {
      {"6 on 2 plies to 3", 6, 2, "Ply=3,45", 9, 23},
      {"6 on 3 plies to 1", 6, 3, "Ply=1,45", 2, 16},
      {"7 on 2 plies to 4", 7, 2, "Ply=4,45", 12, 25},
      {"the plies as they were", 6, 2, "Ply=2,45", 6, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* p = new CRBasicTruss(&m_doc, CRTrussKind(0, 0));
    m_trusses.push_back(p);
    p->iSetMark("L1");
    p->m_nPlies = c.nOldPlies;
    p->m_dPlyThickness = 45;
    p->m_nQuantity = 20;
    p->vSetCountOverride(c.nOverride);
    m_doc.pGetBasicTrussAr()->Add(p);
    m_doc.pRefillAllTrusses();
    m_folder.Write("L1.kbi", std::string("[General]\r\n") + c.pszPly + "\r\n");
    vExchangeKbi(*p, &m_doc, false, 0, false);
    EXPECT_EQ(p->nGetCountOverride(), c.nNewOverride);
    EXPECT_EQ(p->m_nQuantity, c.nQuantity);
    m_doc.pGetBasicTrussAr()->RemoveAll();
    m_doc.pRefillAllTrusses();
  }
}

// A girder whose plies or ply thickness (by more than 1) come back changed
// joins the document's change set; the plies count only when applied.
TEST_F(KbiExchangeTest, AGirderReadBackWithNewPliesOrThicknessJoinsTheChangeSet) {
  struct CCase {
    const char* pszPly;
    bool bNoApply;
    bool bChanged;
  };
  const CCase cases[] = {
      {"3,45", false, true},  {"3,45", true, false},  {"2,46.5", false, true},
      {"2,46", false, false}, {"2,45", false, false},
  };
  CRTrussChangeSet* pSet = m_doc.pGetKbwQueue();
  ASSERT_NE(pSet, nullptr);
  for (const CCase& c : cases) {
    SCOPED_TRACE(std::string(c.pszPly) + (c.bNoApply ? " not applied" : ""));
    CRTruss& t = Truss(0, 0, "G1");
    t.m_bGirder = true;
    pSet->vClear();
    m_folder.Write("G1.kbi", std::string("[General]\r\nPly=") + c.pszPly + "\r\n");
    vExchangeKbi(t, &m_doc, false, 0, c.bNoApply);
    EXPECT_EQ(pSet->GetChanged().GetSize(), c.bChanged ? 1 : 0);
  }
  pSet->vClear();
}

TEST_F(KbiExchangeTest, RoomTreatSpliceAndRegenComeBackAsTheyStand) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nSplicePin = 0;
  t.m_nTreat = 5;
  m_folder.Write("A1.kbi", "[General]\r\nRoom=1,2400.0\r\nSplicePin=7\r\nRegen=4\r\nAttic=1\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_TRUE(t.m_bRoom);
  EXPECT_DOUBLE_EQ(t.m_dRoomSize[0], 0);  // one size alone is not taken
  EXPECT_EQ(t.m_nSplicePin, 0);           // a pin of 0 never changes
  EXPECT_EQ(t.m_nTreat, -1);              // missing: the default
  EXPECT_EQ(t.pGetLoads()->m_nRegen, 4);
  EXPECT_EQ(t.m_nAttic, 1);
  m_folder.Write("A1.kbi", "[General]\r\nRoom=1,2400.0,1200.0,300.0,1\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_DOUBLE_EQ(t.m_dRoomSize[1], 1200);
  EXPECT_DOUBLE_EQ(t.m_dRoomSize3, 300);
  EXPECT_TRUE(t.m_bRoomOption);
  m_folder.Write("A1.kbi", "[General]\r\nTreat=1\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_FALSE(t.m_bRoom);  // no "Room": no room
}

TEST_F(KbiExchangeTest, ReadingTakesTheKeysBackAndGivesDefaultsForMissingOnes) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nWedgeGrade = 5;
  t.m_nOrigin = 2;
  m_folder.Write("A1.kbi",
                 "[Production]\r\nProd=0\r\nProdText2=Saw 3\r\nProdDate=2026-11-30\r\n[Ladder]\r\nNo=4\r\n"
                 "Width=512.5\r\n[Chamfer]\r\nPly=1\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_EQ(t.m_bProdFlag, 0);
  EXPECT_STREQ(t.m_sProdText[1], "Saw 3");
  EXPECT_STREQ(t.m_sProdDate, "2026-11-30");
  EXPECT_EQ(t.m_nWedgeGrade, -1);  // no "WedgeGrade": the default
  EXPECT_EQ(t.m_nLadderCount, 4);
  EXPECT_DOUBLE_EQ(t.m_dLadderWidth, 512.5);
  EXPECT_TRUE(t.m_bChamferKbi);
  EXPECT_EQ(t.m_nOrigin, -1);  // read again on the next request
}

TEST_F(KbiExchangeTest, ALongProductionTextIsCutTo79Characters) {
  CRTruss& t = Truss(0, 0, "A1");
  m_folder.Write("A1.kbi", "[Production]\r\nProdText1=" + std::string(300, 'x') + "\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_EQ(t.m_sProdText[0].GetLength(), 79);
}

// Production texts keep at most 79 characters, counted as characters (a
// two-byte letter is one); the ladder width changes only for a number.
TEST_F(KbiExchangeTest, TextsAreCutByCharactersAndTheLadderWidthTakesOnlyANumber) {
  const std::string e = "\xc3\xa9";  // one character, two bytes
  std::string e50, e79, e80;
  for (int i = 0; i < 80; ++i) (i < 50 ? e50 : i < 79 ? e79 : e80) += e;
  e79 = e50 + e79;
  e80 = e79 + e80;
  struct Case {
    std::string sText;
    std::string sKept;
    const char* pszWidth;  // null: no key
    double dWidth;
  };
  const Case cases[] = {
      {std::string(79, 'x'), std::string(79, 'x'), "512.5", 512.5},
      {std::string(80, 'x'), std::string(79, 'x'), nullptr, 450},
      {e50, e50, "", 450},
      {e79, e79, "x", 450},
      {e80, e79, " 7 ", 7},
      {"a" + e79, "a" + e79.substr(0, 78 * 2), "-1e3", -1000},
      {"", "", "1,5", 450},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sText.size());
    CRTruss& t = Truss(0, 0, "A1");
    t.m_dLadderWidth = 450;
    m_folder.Write("A1.kbi", "[Production]\r\nProdText1=" + c.sText + "\r\n[Ladder]\r\n" +
                                 (c.pszWidth ? std::string("Width=") + c.pszWidth + "\r\n" : std::string()));
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_EQ(std::string(t.m_sProdText[0].c_str()), c.sKept);
    EXPECT_DOUBLE_EQ(t.m_dLadderWidth, c.dWidth);
  }
}

TEST_F(KbiExchangeTest, ADamagedNumberKeepsItsFieldAndTheOthersAreRead) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nLadderCount = 2;
  t.m_dLadderWidth = 600;
  m_folder.Write("A1.kbi", "[Ladder]\r\nNo=many\r\nWidth=1e999\r\n[General]\r\nWedgeGrade=3\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_EQ(t.m_nLadderCount, 2);
  EXPECT_DOUBLE_EQ(t.m_dLadderWidth, 600);
  EXPECT_EQ(t.m_nWedgeGrade, 3);
}

TEST_F(KbiExchangeTest, AnUnfitFileLeavesTheTrussAsItWas) {
  const std::pair<const char*, std::string> cases[] = {
      {"repeated key", "[Ladder]\r\nNo=4\r\nNo=5\r\n"},
      {"repeated section", "[Ladder]\r\nNo=4\r\n[ladder]\r\nWidth=3\r\n"},
      {"binary", std::string("[Ladder]\r\nNo=4\r\n\0\x01\x02", 19)},
      {"overlong line", "[Ladder]\r\nNo=4\r\nX=" + std::string(100000, 'y') + "\r\n"},
      {"open section", "[Ladder\r\nNo=4\r\n"},
  };
  for (const auto& [pszWhat, bytes] : cases) {
    SCOPED_TRACE(pszWhat);
    CRTruss& t = Truss(0, 0, "A1");
    t.m_nLadderCount = 1;
    t.m_sProdDate = "kept";
    m_folder.Write("A1.kbi", bytes + "[Production]\r\nProdDate=new\r\n");
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_EQ(t.m_nLadderCount, 1);
    EXPECT_STREQ(t.m_sProdDate, "kept");
  }
}

TEST_F(KbiExchangeTest, AMissingFileOrNoDocumentChangesNothing) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nWedgeGrade = 4;
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_EQ(t.m_nWedgeGrade, 4);
  vExchangeKbi(t, nullptr, true, 0, false);
  EXPECT_FALSE(std::filesystem::exists(Path(t)));
}

// ------------------------------------------------------------------ signatures, groups, floor openings

// Sign-in switched on or off as the users file's "Active" says.
class CRSignInSwitch final : public CRDocProjectServices {
 public:
  explicit CRSignInSwitch(bool bActive) : m_bActive(bActive) {}
  void vCheckSignatures(CVogDoc&) override {}
  CString sGetSignedInUser() override { return CString(); }
  bool bSignInActive() override { return m_bActive; }
  bool bMailAvailable() override { return false; }
  bool bArchiveProject(const CString&, const CString&, const CString&) override { return false; }
  void vAddIniTrace(const CString&) override {}
  void vEndIniTrace() override {}
  void vAfterOpenChecks(CVogDoc&) override {}

 private:
  bool m_bActive;
};

TEST_F(KbiExchangeTest, WhoApprovedAndDesignedTheTrussComesBackOnlyWhereUsersSignIn) {
  for (const bool bActive : {false, true}) {
    SCOPED_TRACE(bActive);
    CRSignInSwitch users(bActive);
    TRServiceScope<CRDocProjectServices> scope(&users);
    CRTruss& t = Truss(0, 0, "A1");
    t.m_bApproved = 0;
    t.m_sApprovedBy = t.m_sDesignedBy = "before";
    m_folder.Write("A1.kbi", "[General]\r\nApprovedBy=" + std::string(100, 'a') + "\r\nDesignedBy=Eva\r\n");
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_EQ(t.m_bApproved, bActive ? 1 : 0);
    EXPECT_STREQ(t.m_sApprovedBy, bActive ? std::string(80, 'a').c_str() : "before");
    EXPECT_STREQ(t.m_sDesignedBy, bActive ? "Eva" : "before");
  }
  // Without the keys, an active store still marks the approval as read: empty.
  CRSignInSwitch users(true);
  TRServiceScope<CRDocProjectServices> scope(&users);
  CRTruss& t = Truss(0, 0, "A1");
  t.m_sApprovedBy = "before";
  m_folder.Write("A1.kbi", "[General]\r\nTreat=1\r\n");
  vExchangeKbi(t, &m_doc, false, 0, false);
  EXPECT_STREQ(t.m_sApprovedBy, "");
  EXPECT_EQ(t.m_bApproved, 1);
}

// The main window's current truss group as the shell tells it.
class CRGroupChoice final : public CRExchangeFrameServices {
 public:
  int nGetCurrentGroup() override { return m_nGroup; }
  int m_nGroup = 0;
};

// Three trusses of one mark, two of sub-group "n" in groups 1 and 2, one of
// "s" in group 2: counted per sub-group, only the current group's count when
// the parts ask for it and a group is chosen.
TEST_F(KbiExchangeTest, AGroupOnlyQuantityCountsTheMainWindowsCurrentGroup) {
  CRTruss& a = Truss(0, 0, "G");
  CRTruss& b = Truss(0, 0, "G");
  CRTruss& c = Truss(0, 0, "G");
  a.m_sSortKey = b.m_sSortKey = "n";
  c.m_sSortKey = "s";
  a.m_nGroup = 1;
  b.m_nGroup = c.m_nGroup = 2;
  for (CRTruss* p : {&a, &b, &c}) m_doc.pGetTrussAr()->Add(p);
  CRGroupChoice frame;
  TRServiceScope<CRExchangeFrameServices> scope(&frame);
  struct CCase {
    int nGroup;
    int nParts;
    const char* pszQuantity;
  };
  const int nPerSubGroup = kKbiPartsPerGroup | kKbiPartsPerSubGroup;
  const CCase cases[] = {
      {2, nPerSubGroup | kKbiPartsCurrentGroup, "4"},  // b's two plies, doubled
      {0, nPerSubGroup | kKbiPartsCurrentGroup, "8"},  // no group chosen: no limit
      {2, nPerSubGroup, "8"},                          // not asked: every group
  };
  const CString sPath = b.sGetKbiPath(&m_doc);
  for (const CCase& k : cases) {
    SCOPED_TRACE(testing::Message() << k.nGroup << " " << k.nParts);
    frame.m_nGroup = k.nGroup;
    std::remove(sPath.c_str());
    vExchangeKbi(b, &m_doc, true, k.nParts, false);
    EXPECT_STREQ(sGetIniString("General", "QtyGroup", "", sPath), k.pszQuantity);
  }
  m_doc.pGetTrussAr()->RemoveAll();
}

// A square floor opening of side 1200 at the origin rests on a floor truss
// along its left side (x = 0, from y = -600): the truss's "Hoist" points get
// S1 and S2; with the opening's loads off they are gone.
TEST_F(KbiExchangeTest, AFloorTrussListsThePointLoadsOfTheFloorOpeningItCarries) {
  CRTruss& beam = Truss(8, 0, "F1");
  beam.m_pntEnd[0] = CGPoint(0, -600);
  beam.m_pntEnd[1] = CGPoint(0, 1800);
  m_doc.pGetTrussAr()->Add(&beam);
  auto* pOpening = new CRFloorOpening(&m_doc, CGPoint(0, 0), 0);
  pOpening->m_dWidth = 1200;
  pOpening->m_dLength = 1200;
  pOpening->m_bInfillLoad = true;
  pOpening->vSetLoadCorner(1);
  pOpening->vAdd(&m_doc);
  const CString sPath = beam.sGetKbiPath(&m_doc);
  vExchangeKbi(beam, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Hoist", "Point_No", "?", sPath), "2");
  EXPECT_STREQ(sGetIniString("Hoist", "Point_1", "?", sPath), "1750.00,147.60,540.00,11,S1");
  EXPECT_STREQ(sGetIniString("Hoist", "Point_2", "?", sPath), "650.00,147.60,540.00,11,S2");
  pOpening->m_bInfillLoad = false;
  vExchangeKbi(beam, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Hoist", "Point_No", "?", sPath), "0");
  m_doc.pGetTrussAr()->RemoveAll();
}

}  // namespace kbi_exchange_test

namespace kbi_exchange_switches_test {

// A design code of the test's own name, whose file lies in the project's
// settings folder.
class CCodeFileAt final : public CRDocDesignCodeServices {
 public:
  explicit CCodeFileAt(CString sName) : m_sName(std::move(sName)) {}
  CString sGetCodeName(int) override { return m_sName; }
  CString sGetCodeFilePath(const CVogDoc& doc) override { return doc.sGetCodeFilePath(); }
  int nCodeFromName(const CString&) override { return -1; }

 private:
  CString m_sName;
};

using kbi_exchange_test::KbiExchangeTest;

// The general check switch: written as it stands (on for a new truss),
// read back with on as the default.
TEST_F(KbiExchangeTest, TheGeneralCheckSwitchGoesBothWays) {
  CRTruss& t = Truss(0, 0, "G1");
  t.pGetLoads()->m_bGeneralCheck = 0;
  vExchangeKbi(t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("Dimension", "Check", "?", t.sGetKbiPath(&m_doc)), "0");
  struct Case {
    const char* what;
    const char* pszFile;
    int nExpected;
  };
  const Case cases[] = {
      {"switched off", "[Dimension]\r\nCheck=0\r\n", 0},
      {"switched on", "[Dimension]\r\nCheck=1\r\n", 1},
      {"missing: on", "[General]\r\nWedgeGrade=3\r\n", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    t.pGetLoads()->m_bGeneralCheck = 7;
    m_folder.Write("G1.kbi", c.pszFile);
    vExchangeKbi(t, &m_doc, false, 0, false);
    EXPECT_EQ(t.pGetLoads()->m_bGeneralCheck, c.nExpected);
  }
}

// The uplift switch and values go only to a design code that asks for them
// ([Code] DeadUplift); values come only with the switch on, and a value read
// back more than 0.1 from the truss's asks for a new design.
TEST_F(KbiExchangeTest, TheUpliftKeysFollowTheDesignCodeAndTheirSwitch) {
  m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
  m_folder.Write("code_XX.int", "[Code]\r\nDeadUplift=1\r\n");
  m_folder.Write("code_YY.int", "[Code]\r\nDeadUplift=0\r\n");
  const std::string sCode = "XX";
  const std::string sNoCode = "YY";
  struct Case {
    const char* what;
    const std::string* pCode;
    int bSwitch;
    const char* pszSwitch;  // "?" when not written
    const char* pszValue1;
  };
  const Case cases[] = {
      {"asked, on", &sCode, 1, "1", "150.500000"},
      {"asked, off: no values", &sCode, 0, "0", "?"},
      {"not asked", &sNoCode, 1, "?", "?"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CCodeFileAt codes(CString(c.pCode->c_str()));
    const TRServiceScope<CRDocDesignCodeServices> scope(&codes);
    CRTruss& t = Truss(0, 0, CString::Formatted("U%d", ++n));
    t.pGetLoads()->m_bUplift = c.bSwitch;
    t.pGetLoads()->m_adUplift[0] = 150.5;
    t.pGetLoads()->m_adUplift[1] = 80;
    vExchangeKbi(t, &m_doc, true, 0, false);
    const CString sPath = t.sGetKbiPath(&m_doc);
    EXPECT_STREQ(sGetIniString("Loads", "Uplift", "?", sPath), c.pszSwitch);
    EXPECT_STREQ(sGetIniString("Loads", "UpliftDead", "?", sPath), c.pszValue1);
    EXPECT_STREQ(sGetIniString("Loads", "UpliftLive", "?", sPath), std::string(c.pszValue1) == "?" ? "?" : "80.000000");
  }

  CCodeFileAt codes(CString(sCode.c_str()));
  const TRServiceScope<CRDocDesignCodeServices> scope(&codes);
  struct ReadCase {
    const char* what;
    const char* pszFile;
    int bSwitch;
    double d1, d2;
    bool bKeepsDesign;
  };
  const ReadCase reads[] = {
      {"values within 0.1", "[Loads]\r\nUplift=1\r\nUpliftDead=150.55\r\nUpliftLive=80\r\n", 1, 150.55, 80, true},
      {"a value moved", "[Loads]\r\nUplift=1\r\nUpliftDead=150.5\r\nUpliftLive=95\r\n", 1, 150.5, 95, false},
      {"switched off: values kept", "[Loads]\r\nUplift=0\r\nUpliftDead=999\r\n", 0, 150.5, 80, true},
      {"nothing given: as it was", "[Loads]\r\nLoadActive=1\r\n", 1, 150.5, 80, true},
  };
  for (const ReadCase& c : reads) {
    SCOPED_TRACE(c.what);
    CRTruss& t = Truss(0, 0, "R1");
    t.pGetLoads()->m_bUplift = 1;
    t.pGetLoads()->m_adUplift[0] = 150.5;
    t.pGetLoads()->m_adUplift[1] = 80;
    m_folder.Write("R1.kbi", c.pszFile);
    t.m_nDesignStatus = 2;
    // The loads alone, so that nothing else of the read touches the design status.
    vExchangeLoads(t, &m_doc, nullptr, t.sGetKbiPath(&m_doc));
    EXPECT_EQ(t.pGetLoads()->m_bUplift, c.bSwitch);
    EXPECT_DOUBLE_EQ(t.pGetLoads()->m_adUplift[0], c.d1);
    EXPECT_DOUBLE_EQ(t.pGetLoads()->m_adUplift[1], c.d2);
    EXPECT_EQ(t.m_nDesignStatus == 2, c.bKeepsDesign) << "a new design is asked for by status 1";
  }
}

// The gable wind comes back only while the project's code file switches it
// on ([WindLoad] GableWind), read alike inside and outside a batch (which
// recalls the switch for its later trusses), and not at all without the file.
TEST_F(KbiExchangeTest, TheGableWindIsReadOnlyUnderTheCodeFilesSwitch) {
  m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
  m_folder.Write("code_GW.int", "[windload]\r\ngablewind=1\r\n[Code]\r\nDeadUplift=0\r\n");
  m_folder.Write("code_NG.int", "[WindLoad]\r\nGableWind=0\r\n");
  m_folder.Write("code_XG.int", "[WindLoad]\r\nGableWind=x\r\n");
  struct Case {
    const char* pszCode;
    bool bBatch;
    const char* pszFile;
    int nGableWind;
  };
  const Case cases[] = {
      {"GW", false, "[Loads]\r\nGableWind=3\r\n", 3},      {"GW", true, "[Loads]\r\nGableWind=3\r\n", 3},
      {"GW", false, "[Loads]\r\nGableWind=\r\n", 0},    // empty: the default
      {"GW", false, "[Loads]\r\nGableWind=2x\r\n", 7},  // damaged: kept
      {"NG", false, "[Loads]\r\nGableWind=3\r\n", 7},      {"NG", true, "[Loads]\r\nGableWind=3\r\n", 7},
      {"XG", false, "[Loads]\r\nGableWind=3\r\n", 7},  // a switch that is no number is off
      {"missing", false, "[Loads]\r\nGableWind=3\r\n", 7}, {"missing", true, "[Loads]\r\nGableWind=3\r\n", 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.pszCode) + (c.bBatch ? " in a batch " : " ") + c.pszFile);
    CCodeFileAt codes(CString(c.pszCode));
    const TRServiceScope<CRDocDesignCodeServices> scope(&codes);
    std::optional<CRKbiBatch> batch;
    if (c.bBatch) batch.emplace();
    CRTruss& t = Truss(0, 0, "G1");
    m_folder.Write("G1.kbi", c.pszFile);
    // Twice: a batch answers its second truss from what it recalls.
    for (int i = 0; i < 2; ++i) {
      t.m_nGableWind = 7;
      vExchangeLoads(t, &m_doc, nullptr, t.sGetKbiPath(&m_doc));
      EXPECT_EQ(t.m_nGableWind, c.nGableWind);
    }
  }
}

}  // namespace kbi_exchange_switches_test
