// The design code and wind of a truss's exchange file: the keys written for a
// few codes against hand-written bytes, and reading back: a code that changes
// the project's, a wind value within and beyond its tolerance, sub-codes that
// reset every design, and the truss list told about each mark once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "document/doc_shell.h"
#include "document/vogdoc.h"
#include "exchange/kbi_check.h"
#include "exchange/kbi_code.h"
#include "exchange/kbi_exchange.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "support/record_fixtures.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_loads.h"

namespace kbi_code_test {

const auto* const g_pEnvironment = ::testing::AddGlobalTestEnvironment(new fixtures::CRecordsEnvironment);

class CListDouble : public CRExchangeListServices {
 public:
  void vRefreshDesignName(CVogDoc&, const CString& sMark, const CRTruss&) override {
    m_marks.emplace_back(sMark.c_str());
  }
  std::vector<std::string> m_marks;
};

class KbiCodeTest : public ::testing::Test {
 protected:
  KbiCodeTest() : m_list(&m_listDouble) { m_doc.m_pData->m_sProjectDir = CString(m_folder.Path().string().c_str()); }
  ~KbiCodeTest() override {
    m_doc.pGetTrussAr()->RemoveAll();
    for (CRTruss* p : m_trusses) delete p;
  }

  CRTruss& Truss(short nMain, short nSub, const char* pszMark) {
    auto* p = new CRTruss(&m_doc, CRTrussKind(nMain, nSub));
    m_trusses.push_back(p);
    m_doc.pGetTrussAr()->Add(p);
    p->iSetMark(pszMark);
    p->m_pntEnd[1] = CGPoint(7200, 0);
    p->m_adInsideWind.SetSize(1);
    p->m_adInsideWind[0] = 30.5;
    p->vSetGirder(false);
    p->m_bSmallBuilding = 1;
    p->m_bPlasterBoard = 0;
    return *p;
  }

  std::string Written(CRTruss& t) {
    const CString sPath = t.sGetKbiPath(&m_doc);
    {
      CRKbiSession w(sPath);
      vExchangeCode(t, &m_doc, &w, sPath);
    }
    return CTempFolder::Read((m_folder.Path() / (std::string(t.sGetDesignName().c_str()) + ".kbi")).string());
  }

  void vRead(CRTruss& t, const std::string& bytes) {
    m_folder.Write(std::string(t.sGetDesignName().c_str()) + ".kbi", bytes);
    vExchangeCode(t, &m_doc, nullptr, t.sGetKbiPath(&m_doc));
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  CListDouble m_listDouble;
  TRServiceScope<CRExchangeListServices> m_list;
  std::vector<CRTruss*> m_trusses;
};

TEST_F(KbiCodeTest, TheWrittenKeysForAPlainCodeAUkCodeAndASubCode) {
  m_doc.m_nDesignCode = 7;
  CRTruss& plain = Truss(0, 0, "A1");
  EXPECT_EQ(Written(plain),
            "[Code]\r\nCode=7\r\n"
            // The truss's load settings, in their own order.
            "Prod=1\r\nNS_Altitude=600\r\nNS_LastSystem=1\r\nNS_SnowLine=1,1\r\nSnowLoad=1500\r\nWindLoad="
            "800\r\nLoadPartDuo=0\r\nInsideWind=0\r\n"
            "InsideWindVal=30\r\nWindInput=0\r\n\r\n"
            "[Building]\r\nGirder=0\r\nSmallBuilding=1\r\nPlasterBoard=0\r\n");

  // A UK code: Eire, the optimisation key for a hip kind, the overhang keys.
  m_doc.m_nDesignCode = 3;
  m_doc.vSetCommonShort(80, 1);
  m_doc.vSetCommonShort(65, 4);
  CRTruss& hip = Truss(0, 1, "H1");
  hip.vSetGirder(true);
  hip.m_bOvhActive = true;
  hip.m_bOvhCutoff = true;
  hip.m_bPlasterBoard = 1;
  hip.m_dPlasterBoardLoad = 0.35;
  hip.m_adInsideWind[0] = 31.9;
  EXPECT_EQ(Written(hip),
            "[Code]\r\nCode=3\r\n"
            // The truss's load settings, in their own order.
            "Prod=1\r\nNS_Altitude=600\r\nNS_LastSystem=1\r\nNS_SnowLine=1,1\r\nSnowLoad=1500\r\nWindLoad="
            "800\r\nLoadPartDuo=0\r\nInsideWind=0\r\n"
            "InsideWindVal=31\r\nWindInput=0\r\n\r\n"
            "[Building]\r\nGirder=1\r\nEire=1\r\nOptimise=4\r\nOvhActive=1\r\nOvhCutoff=1\r\nSmallBuilding=1\r\n"
            "PlasterBoard=1\r\nPlastBoardLoad=0.350000\r\n");
  // A kind that is no hip, common or girder: the optimisation key goes.
  hip.m_nSubType = 0;
  const std::string again = Written(hip);
  EXPECT_EQ(again.find("Optimise"), std::string::npos);

  // Code 14 writes its sub-code into the same code section ("CODE").
  m_doc.m_nDesignCode = 14;
  m_doc.vSetCommonBool(7, 1);
  CRTruss& d6 = Truss(0, 0, "D1");
  EXPECT_EQ(Written(d6),
            "[Code]\r\nCode=14\r\n"
            // The truss's load settings, in their own order.
            "Prod=1\r\nNS_Altitude=600\r\nNS_LastSystem=1\r\nNS_SnowLine=1,1\r\nSnowLoad=1500\r\nWindLoad="
            "800\r\nLoadPartDuo=0\r\nInsideWindD6=0\r\n"
            "InsideWindVal=30\r\nWindInput=0\r\nD6_2006=1\r\n\r\n"
            "[Building]\r\nGirder=0\r\nSmallBuilding=1\r\nPlasterBoard=0\r\n");
}

TEST_F(KbiCodeTest, ACodeOfTheFileChangesTheProjectsAndResetsTheDesign) {
  m_doc.m_nDesignCode = 7;
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nDesignStatus = 3;
  vRead(t, "[Code]\r\nCode=9\r\n");
  EXPECT_EQ(m_doc.m_nDesignCode, 9);
  EXPECT_EQ(t.m_nDesignStatus, 1);
  EXPECT_EQ(m_listDouble.m_marks, std::vector<std::string>({"A1"}));
  // Its status key says so too.
  EXPECT_EQ(sGetIniString("Result", "Status", "", t.sGetKbiPath(&m_doc)), "0");
  // Without a code key, or with a damaged one, the project's code stays.
  t.m_nDesignStatus = 3;
  vRead(t, "[Code]\r\nInsideWindVal=30\r\n");
  vRead(t, "[Code]\r\nCode=seven\r\n");
  EXPECT_EQ(m_doc.m_nDesignCode, 9);
  EXPECT_EQ(t.m_nDesignStatus, 3);
}

TEST_F(KbiCodeTest, TheInsideWindResetsOnlyBeyondOne) {
  CRTruss& t = Truss(0, 0, "A1");
  t.m_nDesignStatus = 2;
  vRead(t, "[Code]\r\nInsideWindVal=31\r\n");
  EXPECT_DOUBLE_EQ(t.m_adInsideWind[0], 31);
  EXPECT_EQ(t.m_nDesignStatus, 2);
  t.m_adInsideWind[0] = 30.5;
  vRead(t, "[Code]\r\nInsideWindVal=32\r\n");
  EXPECT_DOUBLE_EQ(t.m_adInsideWind[0], 32);
  EXPECT_EQ(t.m_nDesignStatus, 1);
  // Rubbish keeps the value.
  vRead(t, "[Code]\r\nInsideWindVal=windy\r\n");
  EXPECT_DOUBLE_EQ(t.m_adInsideWind[0], 32);
}

TEST_F(KbiCodeTest, SubCodesResetEveryDesignAndTellTheListEachMarkOnce) {
  struct CCase {
    int nCode;
    const char* pszFile;
    const char* pszKeyLeft;  // a key the read must remove, or null
  };
  const CCase cases[] = {
      {9, "[Code]\r\nBelgium=1\r\n", "Belgium"},
      {14, "[CODE]\r\nD6_2006=1\r\n", nullptr},
      {2, "[Code]\r\nNS_2008=1\r\n", nullptr},
      {3, "[Building]\r\nEire=1\r\n", nullptr},
  };
  for (const CCase& c : cases) {
    SCOPED_TRACE(c.pszFile);
    m_doc.m_nDesignCode = static_cast<short>(c.nCode);
    m_doc.vSetCommonBool(7, 0);
    m_doc.vSetCommonBool(23, 0);
    m_doc.vSetCommonShort(80, 0);
    m_listDouble.m_marks.clear();
    for (CRTruss* p : m_trusses) delete p;
    m_trusses.clear();
    m_doc.pGetTrussAr()->RemoveAll();
    CRTruss& a = Truss(0, 0, "A1");
    CRTruss& a2 = Truss(0, 0, "a1");
    CRTruss& b = Truss(0, 0, "B1");
    for (CRTruss* t : {&a, &a2, &b}) t->m_nDesignStatus = 4;
    vRead(a, c.pszFile);
    for (CRTruss* t : {&a, &a2, &b}) EXPECT_EQ(t->m_nDesignStatus, 1);
    EXPECT_EQ(m_listDouble.m_marks, std::vector<std::string>({"A1", "B1"}));
    if (c.pszKeyLeft) EXPECT_EQ(sGetIniString("Code", c.pszKeyLeft, "-", a.sGetKbiPath(&m_doc)), "-");
  }
  EXPECT_EQ(m_doc.nGetCommonShort(80), 1);
  // The same value again changes nothing.
  m_trusses.front()->m_nDesignStatus = 4;
  m_listDouble.m_marks.clear();
  vRead(*m_trusses.front(), "[Building]\r\nEire=1\r\n");
  EXPECT_EQ(m_trusses.front()->m_nDesignStatus, 4);
  EXPECT_TRUE(m_listDouble.m_marks.empty());
}

// Test flag 42 has the reading say what it changed of the project's code, one
// message each; without it nothing is shown.
TEST_F(KbiCodeTest, UnderItsTestFlagTheReadingSaysWhatItChanged) {
  class CFlagShell : public CRNoDocShell {
   public:
    bool bTestFlag(int nFlag) override { return m_bOn && nFlag == 42; }
    bool m_bOn = true;
  } shell;
  TRServiceScope<CRDocShellServices> shellScope(&shell);
  CRScriptedMessages messages;
  const auto texts = [&]() {
    std::vector<std::string> out;
    for (const CRMessageRecord& r : messages.Records()) out.emplace_back(r.sText.c_str());
    messages.vClear();
    return out;
  };
  CRTruss& t = Truss(0, 0, "A1");
  m_doc.m_nDesignCode = 7;
  vRead(t, "[Code]\r\nCode=9\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"Changing code for A1"});
  vRead(t, "[Code]\r\nBelgium=1\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"Subcode Belgium"});
  m_doc.m_nDesignCode = 14;
  m_doc.vSetCommonBool(7, 0);
  vRead(t, "[CODE]\r\nD6_2006=1\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"Subcode D6:2006 changed for A1"});
  vRead(t, "[CODE]\r\nD6_2006=1\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{}) << "the same value changes nothing";
  m_doc.m_nDesignCode = 2;
  m_doc.vSetCommonBool(23, 0);
  vRead(t, "[CODE]\r\nNS_2008=1\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"Subcode NS:2008 changed for A1"});
  m_doc.m_nDesignCode = 3;
  m_doc.vSetCommonShort(80, 0);
  vRead(t, "[Building]\r\nEire=1\r\n");
  EXPECT_EQ(texts(), std::vector<std::string>{"Subcode Eire changed for A1"});
  // Without the flag the same changes are made silently.
  shell.m_bOn = false;
  m_doc.vSetCommonShort(80, 0);
  vRead(t, "[Building]\r\nEire=1\r\n");
  EXPECT_EQ(m_doc.nGetCommonShort(80), 1);
  EXPECT_EQ(texts(), std::vector<std::string>{});
}

// Writing a truss whose design still waits for transferred loads to be
// matched warns once with the design's name, until the user ticks it away.
TEST_F(KbiCodeTest, ADesignWaitingForTransferredLoadsIsNamedUntilTheWarningIsTickedAway) {
  class CWarningShell : public CRNoDocShell {
   public:
    bool bChamferWarning(const CString& sText) override {
      m_texts.emplace_back(sText.c_str());
      return m_bTick;
    }
    std::vector<std::string> m_texts;
    bool m_bTick = false;
  } shell;
  TRServiceScope<CRDocShellServices> shellScope(&shell);
  m_doc.vSetCommonShort(148, 0);
  CRTruss& a = Truss(0, 0, "A1");
  CRTruss& a2 = Truss(0, 0, "a1");
  CRTruss& b = Truss(0, 0, "B1");
  ASSERT_NE(a2.pGetLoads(), nullptr);
  vWarnPendingTransfers(a, m_doc);
  EXPECT_TRUE(shell.m_texts.empty()) << "nothing waits";
  // The other truss of the design (its name in another case) waits.
  a2.pGetLoads()->m_aOpenSupports.push_back(1);
  vWarnPendingTransfers(b, m_doc);
  EXPECT_TRUE(shell.m_texts.empty()) << "another design";
  vWarnPendingTransfers(a, m_doc);
  ASSERT_EQ(shell.m_texts.size(), 1u);
  EXPECT_NE(shell.m_texts[0].find("A1"), std::string::npos) << shell.m_texts[0];
  EXPECT_EQ(m_doc.nGetCommonShort(148), 0) << "not ticked: the warning comes again";
  shell.m_bTick = true;
  vWarnPendingTransfers(a, m_doc);
  EXPECT_EQ(m_doc.nGetCommonShort(148), 1);
  vWarnPendingTransfers(a, m_doc);
  EXPECT_EQ(shell.m_texts.size(), 2u) << "ticked away: no more warnings";
}

TEST_F(KbiCodeTest, TheBuildingValuesComeBack) {
  m_doc.m_nDesignCode = 15;
  CRTruss& t = Truss(0, 0, "A1");
  t.m_bOvhCutoff = true;
  vRead(t, "[Building]\r\nGirder=1\r\nOvhCutoff=0\r\nSmallBuilding=0\r\n");
  EXPECT_TRUE(t.bIsGirder());
  EXPECT_FALSE(t.m_bOvhCutoff);
  EXPECT_EQ(t.m_bSmallBuilding, 0);
  // Outside the UK and SA codes the cut-off is not read.
  m_doc.m_nDesignCode = 7;
  vRead(t, "[Building]\r\nOvhCutoff=1\r\n");
  EXPECT_FALSE(t.m_bOvhCutoff);
}

// The code services as far as the building type needs them: whether the
// code file shows building types.
class CBuildingTypeCodes final : public CRExchangeCodeServices {
 public:
  bool bWindCalcMatches(CVogDoc&, const CRTruss&) override { return false; }
  bool bProjectWindCalcMatches(CVogDoc&) override { return false; }
  void vGetWindInput(CVogDoc&, CRKbiWindInput&) override {}
  bool bShowBuildingType(CVogDoc&) override { return m_bShow; }
  void vWriteLoadSettings(CVogDoc&, const CRTruss&, CRKbiSession&, const CString&) override {}
  bool bReadLoadSettings(CVogDoc&, CRTruss&, const CString&, const CString&) override { return false; }
  bool m_bShow = false;
};

// The building type comes back only where the code shows building types, and
// only as a number other than -1 that fits a short; anything else keeps it.
TEST_F(KbiCodeTest, TheBuildingTypeComesBackOnlyWhereTheCodeShowsIt) {
  m_doc.m_nDesignCode = 7;
  CBuildingTypeCodes codes;
  const TRServiceScope<CRExchangeCodeServices> scope(&codes);
  struct Case {
    bool bShow;
    const char* pszKey;  // null: no key
    short nType;
  };
  const Case cases[] = {
      {true, "3", 3},   {true, "0", 0},     {true, "-1", 5},    {true, "x", 5},
      {true, "", 5},    {true, nullptr, 5}, {true, "40000", 5}, {true, "-32768", -32768},
      {true, " 4 ", 4}, {false, "3", 5},    {false, "x", 5},    {false, nullptr, 5},
  };
  CRTruss& t = Truss(0, 0, "B1");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.bShow ? "shown " : "not shown ") + (c.pszKey ? c.pszKey : "(none)"));
    codes.m_bShow = c.bShow;
    t.m_nBuildingType = 5;
    vRead(t, std::string("[Code]\r\nInsideWindVal=30.5\r\n") +
                 (c.pszKey ? std::string("D6_NytLstTyp=") + c.pszKey + "\r\n" : std::string()));
    EXPECT_EQ(t.m_nBuildingType, c.nType);
  }
}

}  // namespace kbi_code_test
