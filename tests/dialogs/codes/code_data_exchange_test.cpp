// The truss's design-code record in its exchange file with the design
// program: hand-written files read back, and what writing puts there.
#include <gtest/gtest.h>

#include <string>

#include "codes_fixture.h"
#include "dialogs/codes/design_codes.h"
#include "exchange/kbi_exchange.h"
#include "shell/current_doc.h"
#include "truss/code_data.h"
#include "truss/truss.h"

namespace {

using codestest::CodesTest;

class CodeDataExchangeTest : public CodesTest {
 protected:
  CodeDataExchangeTest() {
    m_doc.m_nDesignCode = 2;
    vCodeFile("NS", "[KBW]\nCodeNr=2\n");
    m_record.dSnowLoad = 1000;
    m_record.dWindLoad = 500;
    m_record.vSetValue(0, 1);
    m_record.vSetValue(1, 1);
    m_record.vSetValue(2, 300);
  }
  bool bRead(const std::string& sText) {
    const std::string path = m_folder.Write("truss.kbi", sText);
    return m_record.bExchange(m_doc, nullptr, sStoredPath(CString(path)), "Code");
  }

  CRCodeData m_record;
};

TEST_F(CodeDataExchangeTest, SnowLoadChangesBeyondOneNewton) {
  struct Case {
    const char* pszSnow;
    bool bChanged;
    double dStored;
  };
  const Case cases[] = {{"SnowLoad=1000.5\n", false, 1000.5}, {"SnowLoad=1001.5\n", true, 1001.5}, {"", true, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszSnow);
    m_record.dSnowLoad = 1000;
    EXPECT_EQ(bRead(std::string("[Code]\nProd=1\nWindLoad=500\n") + c.pszSnow), c.bChanged);
    EXPECT_DOUBLE_EQ(m_record.dSnowLoad, c.dStored);
  }
}

TEST_F(CodeDataExchangeTest, SnowLineSwitchesAndAltitude) {
  EXPECT_FALSE(bRead("[Code]\nProd=0\nNS_SnowLine=5\nNS_Altitude=0\nNS_LastSystem=1\nSnowLoad=9000\n"));
  EXPECT_EQ(m_record.nGetValue(0), 5);
  EXPECT_EQ(m_record.nGetValue(1), 5);
  // An altitude below 1 is not taken; the last system always is.
  EXPECT_EQ(m_record.nGetValue(2), 300);
  EXPECT_EQ(m_record.nLastSystem, 1);
  // With the code loads off nothing further is read.
  EXPECT_FALSE(m_record.bUseCodeLoads);
  EXPECT_DOUBLE_EQ(m_record.dSnowLoad, 1000);
  bRead("[Code]\nProd=0\nNS_SnowLine=-1,3\n");
  EXPECT_EQ(m_record.nGetValue(0), 5);
  EXPECT_EQ(m_record.nGetValue(1), 3);
}

TEST_F(CodeDataExchangeTest, WritingPutsTheKeysTheCodeAsksFor) {
  m_record.bUseCodeLoads = true;
  m_record.dSnowLoad = 1234.9;
  m_record.nLastSystem = 0;
  const std::string path = m_folder / "written.kbi";
  {
    CRKbiSession session(sStoredPath(CString(path)));
    m_record.bExchange(m_doc, &session, CString(), "Code");
    ASSERT_TRUE(session.bCommit());
  }
  const std::string text = CTempFolder::Read(path);
  EXPECT_NE(text.find("Prod=1"), std::string::npos);
  EXPECT_NE(text.find("SnowLoad=1234"), std::string::npos);
  EXPECT_NE(text.find("NS_SnowLine=1,1"), std::string::npos);
  EXPECT_NE(text.find("NS_Altitude=300"), std::string::npos);
  // NS shows no value list and no durations; "InsideWind" travels under its plain name.
  EXPECT_EQ(text.find("ListValue"), std::string::npos);
  EXPECT_EQ(text.find("SnowDuration"), std::string::npos);
  EXPECT_NE(text.find("InsideWind=-1"), std::string::npos);
  // Read back, nothing that matters changed.
  CRCodeData copy = m_record;
  EXPECT_FALSE(copy.bExchange(m_doc, nullptr, sStoredPath(CString(path)), "Code"));
  EXPECT_DOUBLE_EQ(copy.dSnowLoad, 1234);
}

// The exchange's code section is written by the design-code file of the
// project the exchange works on, not by that of the current project: here
// the project written for has code ECSE, whose file switches the load
// durations on, and the current one code NS, whose file does not.
TEST_F(CodeDataExchangeTest, TheSectionFollowsTheCodeOfTheProjectWrittenFor) {
  vCodeFile("ECSE", "[KBW]\nCodeNr=101\n[Durations]\nActive=1\n");
  CVogDoc project;
  project.m_nDesignCode = 101;
  project.pGetData()->m_sProjectDir = m_sFolder;
  CRTruss truss;
  CRCodeData& record = *truss.pGetLoadSettings();
  record = m_record;
  record.bUseCodeLoads = true;
  CRCodeExchangeServices services;
  const auto written = [&](CVogDoc& doc, const char* pszName) {
    const std::string path = m_folder / pszName;
    {
      CRKbiSession session(sStoredPath(CString(path)));
      services.vWriteLoadSettings(doc, truss, session, "Code");
      EXPECT_TRUE(session.bCommit());
    }
    return CTempFolder::Read(path);
  };
  // The fixture's project is the one the user works on; the other is written for all the same.
  const CRCurrentDocScope current(&m_doc);
  ASSERT_EQ(pGetCurrentDoc(), &m_doc);
  record.nSnowDuration = 2;
  EXPECT_EQ(written(m_doc, "current.kbi").find("SnowDuration="), std::string::npos) << "NS has no durations";
  const std::string text = written(project, "project.kbi");
  EXPECT_NE(text.find("SnowDuration=2"), std::string::npos) << text;
  // Read back for that project: the durations come back, for the current one they are not read.
  const CString path = sStoredPath(CString((m_folder / "with_duration.kbi").c_str()));
  m_folder.Write("with_duration.kbi", "[Code]\nProd=1\nSnowLoad=1000\nWindLoad=500\nSnowDuration=4\n");
  record.nSnowDuration = 2;
  services.bReadLoadSettings(m_doc, truss, path, "Code");
  EXPECT_EQ(record.nSnowDuration, 2);
  services.bReadLoadSettings(project, truss, path, "Code");
  EXPECT_EQ(record.nSnowDuration, 4);
  // The project's design code decides keys of its own too: the moisture
  // difference travels for code DN only.
  vCodeFile("DN", "[KBW]\nCodeNr=4\n");
  CVogDoc dn;
  dn.m_nDesignCode = kCodeDN;
  dn.pGetData()->m_sProjectDir = m_sFolder;
  EXPECT_NE(written(dn, "dn.kbi").find("MoistDiff="), std::string::npos);
  EXPECT_EQ(written(m_doc, "ns.kbi").find("MoistDiff="), std::string::npos);
}

}  // namespace
