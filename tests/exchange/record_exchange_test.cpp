// The bracing and dimension records in a truss's exchange file: the files
// written against files written by hand (code page 1252, CR LF), reading back
// every field count the design program may leave, the key names of the
// dimension kinds, which kind a record stands for with a truss, the web
// dimension, and which kinds a truss type uses.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>

#include "bracing/brace_settings.h"
#include "exchange/bracing_records.h"
#include "exchange/dimensions.h"
#include "exchange/formats.h"
#include "exchange/kbi_read.h"
#include "exchange/load_records.h"
#include "kbi_file_fixture.h"
#include "platform/ini.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"

namespace record_exchange_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class RecordExchangeTest : public KbiFileTest {
 protected:
  CRTruss* Truss(short nMain, short nSub) {
    m_pTruss = std::make_unique<CRTruss>(&m_doc, CRTrussKind(nMain, nSub));
    return m_pTruss.get();
  }
  std::unique_ptr<CRTruss> m_pTruss;
};

CRBracing ExplicitBracing() {
  CRBracing b;
  b.vRemoveAll();
  b.vAddRecord(0, 1, 1, 2, 399.7, 5);
  b.vAddRecord(4, 3, 1, 2, 500.0, 8);
  b.vSetDefaultForm(false);
  return b;
}

TEST_F(RecordExchangeTest, BracingIsWrittenInItsExplicitOrItsDefaultForm) {
  CRBracing b = ExplicitBracing();
  // 399.7 is cut to 399; the fifth integer follows only a second integer of 1 or 2.
  EXPECT_EQ(Written([&](CRKbiSession& w) { b.vExchange(&w, ""); }),
            "[Dimension]\r\nBrac_No=2\r\nBrac_1=0,1,1,2,399,5\r\nBrac_2=4,3,1,2,500\r\n");
  // The default form: fourth integer and real, the fifth for record 0 only.
  b.vSetDefaultForm(true);
  EXPECT_EQ(Written([&](CRKbiSession& w) { b.vExchange(&w, ""); }),
            "[Dimension]\r\nBracDef0=2,399,5\r\nBracDef1=2,500\r\n");
  // The default set as it stands.
  CRBracing defaults;
  EXPECT_EQ(Written([&](CRKbiSession& w) { defaults.vExchange(&w, ""); }),
            "[Dimension]\r\nBracDef0=2,400,0\r\nBracDef1=0,0\r\nBracDef2=1,0\r\nBracDef3=3,0\r\nBracDef4=2,500\r\n");
  // An inactive list writes nothing.
  b.vSetActive(false);
  EXPECT_EQ(Written([&](CRKbiSession& w) { b.vExchange(&w, ""); }), "");
}

TEST_F(RecordExchangeTest, BracingReadBackTakesFiveOrSixFieldsAndSkipsShortOnes) {
  const CString path = File(
      "[Dimension]\r\nBrac_No=4\r\nBrac_1=2,1,1,0,250,7\r\nBrac_2=2,1,1,0,250,7,9\r\nBrac_3=1,2,3,4\r\n"
      "Brac_4=3,4,1,3,12.5\r\n");
  CRBracing b = ExplicitBracing();
  b.vExchange(nullptr, path);
  ASSERT_EQ(b.nGetCount(), 3);
  const CRBracData& r0 = b.GetAt(0);
  EXPECT_EQ(std::make_tuple(r0.m_nKind, r0.m_nSecond, r0.m_nThird, r0.m_nFourth, r0.m_nFifth),
            std::make_tuple(2, 1, 1, 0, 7));
  EXPECT_DOUBLE_EQ(r0.m_dReal, 250);
  EXPECT_EQ(b.GetAt(1).m_nFifth, 0);  // seven fields: no fifth integer
  EXPECT_EQ(b.GetAt(2).m_nKind, 3);   // four fields were skipped
  EXPECT_DOUBLE_EQ(b.GetAt(2).m_dReal, 12.5);
  // A list still in its default form keeps its records: the file has none of them.
  CRBracing defaults;
  defaults.vExchange(nullptr, path);
  EXPECT_EQ(defaults.nGetCount(), 5);
}

TEST_F(RecordExchangeTest, DimensionsInTheExplicitFormGoBothWays) {
  CRTruss* t = Truss(0, 0);
  CRDimensions d;
  d.vRemoveAll();
  d.vAddRecord(0, 1, 145, "heel", -1, 0, "");
  d.vAddRecord(26, 27, 47, "", 3, 4, "note");
  d.vSetDefaultForm(false);
  // The text flag is off: texts go as a blank. Dim_Web of an explicit list is
  // the project's, whose record 30 (value 0) stands for a main truss.
  EXPECT_EQ(Written([&](CRKbiSession& w) { d.vExchange(&w, "", &m_doc, *t); }),
            "[Dimension]\r\nDimText=0\r\nDimExtraA=0\r\nDimExtraB=0\r\nDim_Web=0, ,-1,-1\r\n"
            "Dim_No=2\r\nDim_1=0,1,145, ,-1,0\r\nDim_2=26,27,47, ,3,4,note\r\n");
  d.m_bTextFlag = 1;
  EXPECT_EQ(Written([&](CRKbiSession& w) { d.vExchange(&w, "", &m_doc, *t); }),
            "[Dimension]\r\nDimText=1\r\nDimExtraA=0\r\nDimExtraB=0\r\nDim_Web=0, ,-1,-1\r\n"
            "Dim_No=2\r\nDim_1=0,1,145,heel,-1,0\r\nDim_2=26,27,47, ,3,4,note\r\n");

  const CString path = File(
      "[Dimension]\r\nDim_No=6\r\nDim_1=0,1,150,A,2,3,x\r\nDim_2=1,2,160,B,4,5\r\nDim_3=2,3,170,C\r\n"
      "Dim_4=3,4,180,\r\nDim_5=4,5\r\nDim_6=5,6,190,D,1\r\n");
  d.vExchange(nullptr, path, &m_doc, *t);
  ASSERT_EQ(d.nGetCount(), 4);
  const CRDimData& a = d.GetAt(0);
  EXPECT_EQ(std::make_tuple(a.m_nKind, a.m_nGroup, a.m_nValue, a.m_nExtraA, a.m_nExtraB),
            std::make_tuple(0, 1, 150, 2, 3));
  EXPECT_EQ(a.m_sText2, CString("A"));
  EXPECT_EQ(a.m_sText3, CString("x"));
  EXPECT_EQ(d.GetAt(1).m_sText3, CString());
  EXPECT_EQ(std::make_pair(d.GetAt(2).m_nExtraA, d.GetAt(2).m_nExtraB), std::make_pair(-1, 0));
  // Three fields and a closing comma: an empty text.
  EXPECT_EQ(d.GetAt(3).m_nValue, 180);
  EXPECT_EQ(d.GetAt(3).m_sText2, CString());
}

TEST_F(RecordExchangeTest, TheDefaultFormWritesOneKeyPerKindTheTrussUses) {
  CRDimensions d;
  d.vRemoveAll();
  // Positions stand for kinds: 0 (A), 11 (no key), 23 (only for (5, 13)), 26 (B for main type 8), 30 (L).
  for (int k = 0; k <= 30; ++k) d.vAddRecord(k, k + 1, 100 + k, "", -1, 0, "");
  d.m_bExtraAFlag = 1;
  CRTruss* t = Truss(8, 0);
  const std::string s = Written([&](CRKbiSession& w) { d.vExchange(&w, "", &m_doc, *t); });
  // Record 30 is a joist's web record only for the kinds of the table; a
  // joist (main type 8) has none.
  EXPECT_NE(s.find("DimExtraA=1\r\nDimExtraB=0\r\nDim_Web=\r\nDim_A=100, ,-1,0\r\n"), std::string::npos) << s;
  // Position 26 of a joist is written under kind 1's key, over the record of kind 1.
  EXPECT_NE(s.find("Dim_B=126, ,-1,0\r\n"), std::string::npos) << s;
  EXPECT_EQ(s.find("=101,"), std::string::npos) << s;
  EXPECT_NE(s.find("Dim_Z=125, ,-1,0\r\n"), std::string::npos) << s;
  // Position 30 maps to kind 11, which has no key; 23 and 24 belong to other kinds.
  EXPECT_EQ(s.find("=130,"), std::string::npos) << s;
  EXPECT_EQ(s.find("=123,"), std::string::npos) << s;
  EXPECT_EQ(s.find("Dim_L="), std::string::npos) << s;
}

TEST(DimensionKeys, KindsHaveTheirKeysAndPositionsTheirKinds) {
  const std::pair<int, const char*> keys[] = {{0, "Dim_A"},     {10, "Dim_K"},    {11, ""},         {25, "Dim_Z"},
                                              {31, "Dim_AA"},   {38, "Dim_AH"},   {39, "Dim_WP2T"}, {40, "Dim_WP2B"},
                                              {41, "Dim_KREV"}, {42, "Dim_KRCH"}, {43, "Dim_AM"},   {47, "Dim_AQ"}};
  for (const auto& [k, s] : keys) EXPECT_EQ(sGetDimKey(k), CString(s)) << k;

  struct Case {
    short nMain, nSub;
    int k, nKind;
  };
  const Case cases[] = {{5, 13, 23, 5}, {5, 0, 23, -1}, {5, 14, 24, 6}, {8, 0, 26, 1},  {0, 0, 26, -1},
                        {7, 0, 27, 10}, {7, 0, 29, 11}, {0, 0, 30, 11}, {9, 0, 33, 10}, {0, 0, 33, -1},
                        {4, 2, 43, 1},  {4, 2, 44, 3},  {4, 2, 0, -1},  {4, 1, 45, 1},  {4, 1, 46, 3},
                        {4, 0, 36, 1},  {4, 0, 37, 3},  {4, 0, 12, 12}, {0, 0, 12, 12}};
  for (const Case& c : cases) {
    CRTruss t;
    t.m_nMainType = c.nMain;
    t.m_nSubType = c.nSub;
    EXPECT_EQ(nMapDimKind(c.k, t), c.nKind) << c.nMain << "," << c.nSub << " " << c.k;
  }
}

TEST(DimensionKeys, TheWebDimensionHonoursItsFlags) {
  CRDimensions d;
  d.vRemoveAll();
  for (int k = 0; k <= 34; ++k) d.vAddRecord(k, k + 1, 200 + k, CString::Formatted("t%d", k), 10 + k, 20 + k, "");
  CRTruss t;
  t.m_nMainType = 0;
  t.m_nSubType = 2;
  // Record 30 of a (0, 2) truss; text and extras off: blank and -1.
  EXPECT_EQ(d.sGetWebDim(t), CString("230, ,-1,-1"));
  d.m_bTextFlag = d.m_bExtraAFlag = d.m_bExtraBFlag = 1;
  EXPECT_EQ(d.sGetWebDim(t), CString("230,t30,40,50"));
  d.vSetActive(false);
  t.m_nMainType = 9;  // record 34
  EXPECT_EQ(d.sGetWebDim(t), CString("-1,t34,44,54"));
  t.m_nMainType = 0;
  t.m_nSubType = 4;  // record 11
  EXPECT_EQ(d.sGetWebDim(t), CString("-1,t11,21,31"));
  t.m_nMainType = 1;  // none
  EXPECT_EQ(d.sGetWebDim(t), CString());
}

TEST_F(RecordExchangeTest, KindsApplyToTheTypesThatUseThem) {
  CRFormats* pFormats = m_doc.pGetFormats();
  ASSERT_NE(pFormats, nullptr);
  const auto idx = [&](short g, short e) { return pFormats->nGetTypeIndex(g, e); };
  struct Case {
    int k;
    short g, e;
    int nOption;
    bool bAttic;
    bool bApplies;
  };
  const Case cases[] = {
      {25, 0, 0, 0, false, false},                              // never
      {2, 2, 0, 0, false, true},   {3, 2, 0, 0, false, false},  // group 2: kind 2 only
      {47, 11, 0, 0, false, true}, {0, 11, 0, 0, false, false},
      {43, 4, 2, 0, false, true},  {43, 4, 1, 0, false, false},
      {45, 4, 1, 0, false, true},  {23, 5, 13, 0, false, true},
      {7, 5, 2, 0, false, true},   {7, 5, 3, 0, false, false},
      {14, 5, 15, 0, false, true}, {13, 5, 16, 0, false, true},
      {0, 3, 0, 0, false, true},   {1, 3, 0, 0, false, false},
      {20, 0, 4, 0, false, true},  {21, 0, 6, 0, false, true},
      {21, 0, 0, 0, false, false}, {1, 6, 0, 0, false, true},
      {5, 0, 0, 0, false, false},  {10, 0, 0, 0, false, false},  // hip kinds and 10 outside their types
      {2, 0, 0, 1, false, false},  {4, 0, 0, 0, false, false},
      {4, 0, 0, 1, false, true},   {30, 0, 1, 0, false, true},
      {30, 0, 1, 0, true, false},  {30, 0, 7, 0, false, false},
      {26, 8, 0, 0, false, true},  {0, 8, 0, 0, false, false},
      {26, 0, 0, 0, false, false}, {35, 10, 0, 0, false, true},
      {33, 9, 0, 0, false, true},  {36, 4, 0, 0, false, true},
      {31, 0, 1, 0, true, true},   {31, 0, 2, 0, true, false},
      {31, 0, 1, 0, false, false}, {0, 0, 0, 0, false, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(bKindAppliesToType(&m_doc, c.k, idx(c.g, c.e), c.nOption, c.bAttic), c.bApplies)
        << "kind " << c.k << " type " << c.g << "," << c.e;
  m_doc.vSetCommonShort(182, 0);
  EXPECT_FALSE(bKindShown(25, &m_doc, true));
  m_doc.vSetCommonShort(182, 1);
  EXPECT_TRUE(bKindShown(25, &m_doc, true));
  EXPECT_FALSE(bKindShown(31, &m_doc, false));
  EXPECT_FALSE(bKindShown(44, &m_doc, true));
  EXPECT_TRUE(bKindShown(0, &m_doc, false));
}

TEST_F(RecordExchangeTest, DeadLoadKindsAreNamedByTheirOwnStringOrTheirLastRecordsText) {
  // The catalogue's 62886 and 62885 stand in for name texts: 62767 + 119 and + 118.
  CRDeadLoad d;
  // The default form: string 62736 + |kind|.
  EXPECT_EQ(d.sGetKindText(-150), sLoadString(62886));
  EXPECT_EQ(d.sGetKindText(-150), CString("Member_no"));
  d.vRemoveAll();
  d.vAddRecord(5, 118, 100, 1.2);
  d.vAddRecord(5, 119, 100, 1.2);
  d.vSetDefaultForm(false);
  // The last record of the kind selects the text.
  EXPECT_EQ(d.sGetKindText(5), CString("Member_no"));
  EXPECT_EQ(d.sGetKindText(7), CString());
  EXPECT_EQ(d.sGetKindText(999), sLoadString(62739));
}

TEST_F(RecordExchangeTest, TheOutputOptionsListTheProjectsFourBattenRecords) {
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 7; ++k) m_doc.pGetBattenData(i)->m_adValue[k] = 10 * i + k;
  CRTruss* t = Truss(0, 0);
  t->iSetMark("A1");
  vExchangeOutputOptions(*t, &m_doc, true, CString(m_folder / "general.kbi"));
  const CString sFile(m_folder / "general.kbi");
  EXPECT_STREQ(sGetIniString("Bracing", "BattenInfo", "", sFile), "4");
  EXPECT_STREQ(sGetIniString("Bracing", "BattenInfo_1", "", sFile),
               "0,0.000000,1.000000,2.000000,3.000000,4.000000,5.000000,6.000000");
  EXPECT_STREQ(sGetIniString("Bracing", "BattenInfo_4", "", sFile),
               "3,30.000000,31.000000,32.000000,33.000000,34.000000,35.000000,36.000000");
}

TEST_F(RecordExchangeTest, APlacedTrussCountsInThePlanOnlyWithoutQuantitiesPerGroup) {
  CRTruss* t = Truss(0, 0);
  m_doc.vSetCommonShort(254, 0);
  EXPECT_TRUE(t->bCountInPlan());
  m_doc.vSetCommonShort(254, 1);
  EXPECT_FALSE(t->bCountInPlan());
  // The quantity lock key says so.
  t->m_nQuantityLock = 0;
  t->iSetMark("A1");
  vExchangeKbi(*t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("General", "QtyLock", "", t->sGetKbiPath(&m_doc)), "1");
  m_doc.vSetCommonShort(254, 0);
  vExchangeKbi(*t, &m_doc, true, 0, false);
  EXPECT_STREQ(sGetIniString("General", "QtyLock", "", t->sGetKbiPath(&m_doc)), "0");
}

// The numbers of an answer file: a missing or empty key gives the default, a
// number is taken, a text that is no number keeps the value and says so.
TEST_F(RecordExchangeTest, NumbersReadWithTheirDefaultsAndRejections) {
  const CString sPath = File("[S]\r\nWhole=42\r\nReal= 2.5 \r\nEmpty=\r\nWord=abc\r\nHalf=3x\r\n");
  struct Case {
    const char* pszKey;
    bool bIntRead;  // what the whole-number reader answers, and its value
    int nInt;
    bool bRealRead;  // what the real reader answers, and its value
    double dReal;
  };
  // Before each read the values are 99 and 99.5; the defaults -7 and -7.5.
  const Case cases[] = {
      {"Missing", true, -7, true, -7.5}, {"Empty", true, -7, true, -7.5},  {"Whole", true, 42, true, 42.0},
      {"Real", false, 99, true, 2.5},    {"Word", false, 99, false, 99.5}, {"Half", false, 99, false, 99.5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszKey);
    int n = 99;
    EXPECT_EQ(bKbiReadInt(sPath, "S", c.pszKey, -7, n), c.bIntRead);
    EXPECT_EQ(n, c.nInt);
    double d = 99.5;
    EXPECT_EQ(bKbiReadReal(sPath, "S", c.pszKey, -7.5, d), c.bRealRead);
    EXPECT_DOUBLE_EQ(d, c.dReal);
  }
}

}  // namespace record_exchange_test
