// The load section of the exchange file: the dead and live lists in their
// default and list forms against bytes written by hand, the spacing that a
// zero does not replace, and items of the design program read back, damaged
// and hostile ones included.
#include <gtest/gtest.h>

#include <string>

#include "document/vogdoc.h"
#include "exchange/kbi_exchange.h"
#include "exchange/kbi_loads.h"
#include "exchange/load_records.h"
#include "kbi_file_fixture.h"
#include "support/record_fixtures.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"

namespace {

// Runs each exchange function in both directions: given a session it writes, and the bytes
// `Written` returns are compared with literal text; given a null session it reads the file whose
// path comes last. The first tests work on bare dead and live lists, the later ones on a whole
// truss, whose lists, spacing, switches and tank load pass through one call. A list takes items
// from a file only after it has left its default form, so the reading tests switch the form first
// or let the design status do it.
const auto* const g_pLoadsEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class KbiLoadsTest : public KbiFileTest {
 protected:
  // Each test starts under code 7, where no "[UK]" section is written; the tank load test changes
  // the code itself.
  KbiLoadsTest() { m_doc.vSetDesignCode(7); }
};

TEST_F(KbiLoadsTest, DefaultListsWriteOneKeyPerLoadWithTheFactorOnlyWhenTheCodeAsksForIt) {
  CRDeadLoad dead;
  CRLiveLoad live;
  // The live setters count as the keys do, from 1, so index 3 lands in "Live3"; the dead keys
  // start at 0.
  live.vSetValue(3, 150.7);  // written truncated
  live.vSetFlag(3, true);
  live.vSetFactor(3, 1.5);
  const std::string sLive =
      "Live1=0,1.000000,0\r\nLive2=0,1.000000,0\r\nLive3=150,1.500000,1\r\nLive4=0,1.000000,0\r\n"
      "Live5=0,1.000000,0\r\nLive6=0,1.000000,0\r\n";
  // Both lists go through one session and share a single "[Loads]" header, the dead loads first
  // because they are exchanged first.
  EXPECT_EQ(Written([&](CRKbiSession& w) {
              vExchangeDeadLoads(dead, false, &w, CString());
              vExchangeLiveLoads(live, -1, &w, CString());
            }),
            "[Loads]\r\nDead0=750.000000\r\nDead1=300.000000\r\nDead2=300.000000\r\nDead3=900.000000\r\n" + sLive);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeDeadLoads(dead, true, &w, CString()); }),
            "[Loads]\r\nDead0=750.000000,1.200000\r\nDead1=300.000000,1.200000\r\nDead2=300.000000,1.200000\r\n"
            "Dead3=900.000000,1.200000\r\n");
  dead.vSetActive(false);  // an inactive dead list is not written
  // An empty result means that not even the "[Loads]" header is written.
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeDeadLoads(dead, true, &w, CString()); }), "");
}

TEST_F(KbiLoadsTest, ListFormsWriteACountAndItems) {
  CRDeadLoad dead;
  dead.vSetDefaultForm(false);
  // A new dead list already holds four default loads; emptying it leaves just the two records
  // added below, hence "Dead_No=2".
  dead.vRemoveAll();
  // The value loses its fraction on writing, 300.9 becoming 300, while the factor keeps six
  // decimals. List items are numbered from 1 and spelled "Dead_1", unlike the default key "Dead0".
  dead.vAddRecord(2, 5, 300.9, 1.35);
  dead.vAddRecord(7, 0, -12, 1);
  CRLiveLoad live;
  live.vSetDefaultForm(false);
  live.vRemoveAll();
  live.vAddRecord(1, 2, 2000, 1.5, true);
  EXPECT_EQ(Written([&](CRKbiSession& w) {
              vExchangeDeadLoads(dead, true, &w, CString());
              vExchangeLiveLoads(live, -1, &w, CString());
            }),
            "[Loads]\r\nDead_No=2\r\nDead_1=2,5,300,1.350000\r\nDead_2=7,0,-12,1.000000\r\n"
            "Live_No=1\r\nLive_1=1,2,2000,1.500000,1\r\n");
  // Without the factor the 1.35 of the first record is not in the file, so a later reading of that
  // item would give it the default 1.2.
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeDeadLoads(dead, false, &w, CString()); }),
            "[Loads]\r\nDead_No=2\r\nDead_1=2,5,300\r\nDead_2=7,0,-12\r\n");
  CRLiveLoad empty;
  empty.vSetDefaultForm(false);
  empty.vRemoveAll();
  // An empty list still writes its count, unlike an inactive dead list, which writes nothing.
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeLiveLoads(empty, -1, &w, CString()); }),
            "[Loads]\r\nLive_No=0\r\n");
}

TEST_F(KbiLoadsTest, DeadItemsReadBackWithTheDefaultFactorAndWithoutTheDamagedOnes) {
  struct CCase {
    const char* pszFile;
    const char* pszExpected;  // kind,text,value,factor; ...
  };
  // An item needs three or four numeric fields: two, five or a non-number drop that item alone.
  // The count bounds the item numbers looked up: 2 finds item 2 although item 1 is missing,
  // 999999999 yields just the one item present, and -3 yields none although "Dead_1" exists.
  const CCase cases[] = {
      {"[Loads]\r\nDead_No=2\r\nDead_1=2,5,300\r\nDead_2=1,0,450.5,1.1\r\n", "2,5,300,1.2;1,0,450.5,1.1;"},
      {"[Loads]\r\nDead_No=3\r\nDead_1=2,5\r\nDead_2=x,1,2\r\nDead_3=1,2,3,4,5\r\n", ""},  // all damaged
      {"[Loads]\r\nDead_No=2\r\nDead_2=3,1,10\r\n", "3,1,10,1.2;"},                        // item 1 missing
      {"[Loads]\r\n", ""},                                                                 // no count: empty
      {"[Loads]\r\nDead_No=999999999\r\nDead_1=1,1,1\r\n", "1,1,1,1.2;"},                  // hostile count
      {"[Loads]\r\nDead_No=-3\r\nDead_1=1,1,1\r\n", ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    CRDeadLoad dead;
    // Needed before reading: a list in its default form would keep its own four loads and ignore
    // the items.
    dead.vSetDefaultForm(false);
    // The false argument governs writing; on reading, a fourth field is taken all the same, as the
    // 1.1 of the first case shows.
    vExchangeDeadLoads(dead, false, nullptr, File(c.pszFile));
    std::string got;
    for (const CRDead& r : dead.Records())
      got += std::string(CString::Formatted("%d,%d,%g,%g;", r.m_nKind, r.m_nTextIndex, r.m_dValue, r.m_dFactor));
    EXPECT_EQ(got, c.pszExpected);
  }
}

TEST_F(KbiLoadsTest, LiveItemsTakeTheirOwnFlagOrTheOldFlagOfTheFile) {
  struct CCase {
    const char* pszItem;
    int nOldFlag;
    const char* pszExpected;
  };
  // Without a fifth field the old flag decides: 1 and 7 switch the load on, 0 and -1 leave it off.
  // An own flag of 2 is stored as on. Fields after the fifth are ignored, where a dead item with
  // one too many is dropped, and an unreadable flag drops the item instead of falling back to the
  // old flag.
  const CCase cases[] = {
      {"1,2,150,1.5", 1, "1,2,150,1.5,1;"},
      {"1,2,150,1.5", -1, "1,2,150,1.5,0;"},
      {"1,2,150,1.5", 0, "1,2,150,1.5,0;"},
      {"1,2,150,1.5", 7, "1,2,150,1.5,1;"},
      {"3,1,0,1,0", 1, "3,1,0,1,0;"},  // its own flag wins
      {"3,1,0,1,2,9", -1, "3,1,0,1,1;"},
      {"3,1,0", 1, ""},  // too few fields
      {"3,1,0,1,x", 1, ""},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszItem);
    CRLiveLoad live;
    live.vSetDefaultForm(false);
    vExchangeLiveLoads(live, c.nOldFlag, nullptr,
                       File(std::string("[Loads]\r\nLive_No=1\r\nLive_1=") + c.pszItem + "\r\n"));
    std::string got;
    for (const CRLive& r : live.Records())
      got += std::string(CString::Formatted("%d,%d,%g,%g,%d;", r.m_nKind, r.m_nSubKind, r.m_dValue, r.m_dFactor,
                                            static_cast<int>(r.m_bFlag)));
    EXPECT_EQ(got, c.pszExpected);
  }
}

TEST_F(KbiLoadsTest, ListsStillInTheirDefaultFormKeepTheirLoadsOnReading) {
  CRDeadLoad dead;
  CRLiveLoad live;
  // Either entry would show if it were taken: the dead list would shrink to one load of value 9,
  // the live list to none.
  const CString sFile = File("[Loads]\r\nDead_No=1\r\nDead_1=9,9,9\r\nLive_No=0\r\n");
  vExchangeDeadLoads(dead, false, nullptr, sFile);
  vExchangeLiveLoads(live, -1, nullptr, sFile);
  EXPECT_EQ(dead.nGetCount(), 4);
  EXPECT_DOUBLE_EQ(dead.dGetValue(0), 750);
  EXPECT_EQ(live.nGetCount(), 6);
}

// Reading the design status decides the form of the truss's record lists:
// without an exchange file they are the defaults, with one they are lists the
// design program answers, and its loads are read back.
TEST_F(KbiLoadsTest, ATrussWithAnExchangeFileExchangesItsListsAsLists) {
  CRTruss t(&m_doc, CRTrussKind(0, 0));
  // The mark gives the exchange file its name, here "D1.kbi", so it is set before any status is
  // read.
  t.iSetMark("D1");
  auto* pDead = dynamic_cast<CRDeadLoad*>(t.m_DeadLoad.pGet());
  auto* pLive = dynamic_cast<CRLiveLoad*>(t.m_LiveLoad.pGet());
  ASSERT_NE(pDead, nullptr);
  ASSERT_NE(pLive, nullptr);
  // Must run before the file is written below, since a return of 1 stands for its absence.
  EXPECT_EQ(t.iReadDesignStatus(&m_doc), 1) << "no exchange file";
  EXPECT_TRUE(pDead->bIsDefaultForm());
  EXPECT_TRUE(pLive->bIsDefaultForm());
  const std::string path =
      m_folder.Write("D1.kbi", "[Result]\r\nStatus=1\r\n[Loads]\r\nDead_No=1\r\nDead_1=2,5,300\r\n");
  // Stops here if the file lies elsewhere than the truss looks, as the status checks below would
  // then fail for the wrong reason.
  ASSERT_EQ(t.sGetKbiPath(&m_doc), CString(path.c_str()));
  EXPECT_EQ(t.iReadDesignStatus(&m_doc), 0);
  // The truss does not hold the file's number as it stands: "Status=1" gives 2 here.
  EXPECT_EQ(t.m_nDesignStatus, 2);
  EXPECT_FALSE(pDead->bIsDefaultForm());
  EXPECT_FALSE(pLive->bIsDefaultForm());
  // Has to follow the status reading, which put both lists into list form; before it, the item
  // would have been ignored.
  vExchangeLoads(t, &m_doc, nullptr, CString(path.c_str()));
  ASSERT_EQ(pDead->nGetCount(), 1);
  EXPECT_EQ(pDead->GetAt(0).m_nKind, 2);
  EXPECT_DOUBLE_EQ(pDead->GetAt(0).m_dValue, 300);
}

TEST_F(KbiLoadsTest, ASpacingOfZeroIsWrittenAsOneAndThatOneDoesNotReplaceIt) {
  CRTruss t(&m_doc, CRTrussKind(0, 0));
  struct CCase {
    double dBefore;
    const char* pszFile;
    double dAfter;
  };
  // A 1 in the file is ignored only when the truss holds 0, as that is how 0 is written; a truss
  // at 1200 takes it as a real spacing of 1. A missing or unreadable key keeps the old value.
  const CCase cases[] = {
      {0, "[Loads]\r\nCC=1\r\n", 0},       {0, "[Loads]\r\nCC=600\r\n", 600}, {1200, "[Loads]\r\nCC=1\r\n", 1},
      {900, "[Loads]\r\nCC=abc\r\n", 900}, {900, "[Loads]\r\n", 900},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    t.m_dCC = c.dBefore;
    vExchangeLoads(t, &m_doc, nullptr, File(c.pszFile));
    EXPECT_DOUBLE_EQ(t.m_dCC, c.dAfter);
  }
  t.m_dCC = 0;
  EXPECT_NE(Written([&](CRKbiSession& w) { vExchangeLoads(t, &m_doc, &w, CString()); }).find("\r\nCC=1\r\n"),
            std::string::npos);
  t.m_dCC = 1199.9;
  // The spacing is truncated, not rounded: 1199.9 goes out as 1199. The line break in front of
  // "CC" ties the match to the start of a key.
  EXPECT_NE(Written([&](CRKbiSession& w) { vExchangeLoads(t, &m_doc, &w, CString()); }).find("\r\nCC=1199\r\n"),
            std::string::npos);
}

TEST_F(KbiLoadsTest, TheTankLoadTravelsOnlyUnderAUkCode) {
  CRTruss t(&m_doc, CRTrussKind(0, 0));
  t.m_dTankLoad = 2.5;
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeLoads(t, &m_doc, &w, CString()); }).find("[UK]"),
            std::string::npos);
  m_doc.vSetDesignCode(3);
  EXPECT_NE(
      Written([&](CRKbiSession& w) { vExchangeLoads(t, &m_doc, &w, CString()); }).find("[UK]\r\nTankLoad=2.500000\r\n"),
      std::string::npos);
  vExchangeLoads(t, &m_doc, nullptr, File("[UK]\r\nTankLoad=4.75\r\n"));
  EXPECT_DOUBLE_EQ(t.m_dTankLoad, 4.75);
}

// The switch of the truss's own spacing, the construction dead-load choice
// and the dead list's switch go out in the section's order; reading takes
// back only the choices the design program knows.
TEST_F(KbiLoadsTest, TheLoadSwitchesAndTheConstructionChoiceTravelAndOnlyKnownChoicesComeBack) {
  CRTruss t(&m_doc, CRTrussKind(0, 0));
  auto* pDead = dynamic_cast<CRDeadLoad*>(t.m_DeadLoad.pGet());
  ASSERT_NE(pDead, nullptr);
  t.m_nLoadCase = 0;
  t.m_dCC = 600;
  t.vSetUpliftMode(1);
  pDead->vSetActive(false);
  // The searched text runs unbroken from the header to "Live1=", so it proves the order of the
  // keys and that no dead load stands between "LoadActive2" and the live loads.
  EXPECT_NE(Written([&](CRKbiSession& w) {
              vExchangeLoads(t, &m_doc, &w, CString());
            }).find("[Loads]\r\nLoadActive=0\r\nCC=600\r\nDead_Constr=1\r\nLoadActive2=0\r\nLive1="),
            std::string::npos)
      << "an inactive dead list writes its switch and no loads";
  struct CCase {
    const char* pszFile;
    int nLoadCase, nConstr;
    bool bDeadActive;
  };
  const CCase cases[] = {
      {"[Loads]\r\nLoadActive=0\r\nDead_Constr=0\r\nLoadActive2=0\r\n", 0, 0, false},
      {"[Loads]\r\nDead_Constr=5\r\n", 1, 1, true},  // 5 is no choice: kept
      {"[Loads]\r\nDead_Constr=x\r\nLoadActive=2\r\n", 1, 1, true},
      {"[Loads]\r\n", 1, -1, true},  // missing keys: both switches on, no choice made
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    // The start values are the opposite of what missing keys give (1, -1 and active), so the last
    // case can tell a default being set from a value left alone.
    t.m_nLoadCase = 0;
    t.vSetUpliftMode(1);
    pDead->vSetActive(false);
    vExchangeLoads(t, &m_doc, nullptr, File(c.pszFile));
    EXPECT_EQ(t.m_nLoadCase, c.nLoadCase);
    EXPECT_EQ(t.nGetUpliftMode(), c.nConstr);
    EXPECT_EQ(pDead->bIsActive(), c.bDeadActive);
  }
}

// "Roving" is 1 only while some truss of the mark has time cases and the
// truss's kind takes the roving loads of side 0.
TEST_F(KbiLoadsTest, RovingLoadsAreAskedForByTheMarksTimeCasesAndTheTrussKind) {
  struct CCase {
    short nMain, nSub;
    bool bTimeCases;
    const char* pszRoving;
  };
  const CCase cases[] = {
      {0, 0, false, "0"}, {0, 0, true, "1"}, {0, 4, true, "0"}, {3, 0, true, "0"},
      {5, 16, true, "1"}, {5, 1, true, "1"}, {5, 0, true, "0"}, {7, 0, true, "0"},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.nMain << "," << c.nSub << " " << c.bTimeCases);
    CRTruss t(&m_doc, CRTrussKind(c.nMain, c.nSub));
    t.iSetMark("R1");
    // Another truss of the mark carries the time cases.
    CRTruss other(&m_doc, CRTrussKind(0, 0));
    // The lower-case spelling is deliberate: "r1" and "R1" count as the same mark.
    other.iSetMark("r1");
    other.vSetUseTimeCases(c.bTimeCases);
    m_doc.pGetTrussAr()->Add(&other);
    const std::string sFile = Written([&](CRKbiSession& w) { vExchangeLoads(t, &m_doc, &w, CString()); });
    // The array holds a pointer to a local truss, so it is emptied before `other` goes out of
    // scope at the end of the pass.
    m_doc.pGetTrussAr()->RemoveAll();
    EXPECT_NE(sFile.find(std::string("Roving=") + c.pszRoving + "\r\n"), std::string::npos) << sFile;
  }
}

}  // namespace

namespace {

TEST_F(KbiLoadsTest, LoadTransferTellsWhetherTheTrussReceivesAndReadsBackOnlyAReceiverSwitchedOff) {
  CRTruss t(&m_doc, CRTrussKind(0, 0));
  t.m_bActLTReceiver = 1;
  // The receiver switch is on in both writings; setting 72 alone decides whether "Active" is 1 and
  // whether "ActiveRead" is written at all.
  m_doc.vSetCommonShort(72, 0);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeLoadTrans(t, &m_doc, &w, CString()); }),
            "[Load_Trans]\r\nActive=0\r\nTruss_No=0\r\nFlyCut_No=0\r\n");
  m_doc.vSetCommonShort(72, 1);
  EXPECT_EQ(Written([&](CRKbiSession& w) { vExchangeLoadTrans(t, &m_doc, &w, CString()); }),
            "[Load_Trans]\r\nActive=1\r\nActiveRead=1\r\nTruss_No=0\r\nFlyCut_No=0\r\n");
  struct CCase {
    const char* pszFile;
    int nBefore, nAfter;
  };
  // These readings run with setting 72 still at 1. A missing or unreadable "ActiveRead" leaves the
  // switch as it was.
  const CCase cases[] = {
      {"[Load_Trans]\r\nActiveRead=0\r\n", 1, 0},
      {"[Load_Trans]\r\nActiveRead=1\r\n", 0, 0},  // only switching off is taken back
      {"[Load_Trans]\r\n", 1, 1},
      {"[Load_Trans]\r\nActiveRead=no\r\n", 1, 1},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    t.m_bActLTReceiver = c.nBefore;
    vExchangeLoadTrans(t, &m_doc, nullptr, File(c.pszFile));
    EXPECT_EQ(t.m_bActLTReceiver, c.nAfter);
  }
}

}  // namespace
