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

// A code file that switches every optional key on, read with a file whose
// keys are present, empty, missing or damaged: each field gets the value
// written by hand below; with the code loads off none past the first keys is
// read, whatever the code file switches on.
TEST_F(CodeDataExchangeTest, EveryKeyTheCodeFileSwitchesOnIsReadByItsOwnRule) {
  vCodeFile("NS",
            "[KBW]\nCodeNr=2\n[Code]\nPlateStaticModel=1\nWindOnOverhangActive=1\nManLoadActive=1\n"
            "[ChoiceA]\nShow=1\n[choiceb]\nshow=1\n[REGION]\nSHOW=1\n[Exposure]\nShow=1\n[ValueList]\nShow=1\n"
            "[BuildingDimensions]\nShow=1\nType=1\n[Durations]\nActive=1\n");
  const std::string sRest =
      "NS_SnowLine=7,x\nNS_Altitude=250\nNS_LastSystem=3\nPlateModel=2\nSnowLoad=1500.7\nWindLoad=abc\n"
      "Choice1=4\nChoice2=oops\nFR_Region=\nFR_Expose=5\nListValue=0.25\nBuildingHeight=3200\n"
      "BuildingWidth=9000\nBuildingHeightOutsideSup=1\nLoadPartDuo=1\nInsideWind=2\nWindOvh=3\nManLoad=x\n"
      "SnowDuration=-1\nWindDuration=6\n";
  struct Expected {
    bool bUse, bChanged;
    int nPlateModel, nChoiceA, nChoiceB, nRegion, nExposure;
    double dSnow, dWind, dList, dHeight, dWidth, dLength;
    bool bOutside;
    short nDuo, nInside, nOvh, nMan;
    int nSnowDuration, nWindDuration;
  };
  struct Case {
    const char* pszProd;
    Expected e;
  };
  const Case cases[] = {
      {"Prod=1\n", {true, true, 2, 4, 2, 9, 5, 1500.7, 0, 0.25, 3200, 9000, 777, true, 1, 2, 3, -1, 8, 6}},
      // Code loads off: the first keys only.
      {"Prod=0\n", {false, false, 2, 11, 12, 9, 13, 1000, 500, 0.5, 100, 200, 777, false, 21, 22, 23, 24, 8, 26}},
      // A missing switch reads as off; a damaged one too (the reader logs it).
      {"", {false, false, 2, 11, 12, 9, 13, 1000, 500, 0.5, 100, 200, 777, false, 21, 22, 23, 24, 8, 26}},
      {"Prod=on\n", {false, false, 2, 11, 12, 9, 13, 1000, 500, 0.5, 100, 200, 777, false, 21, 22, 23, 24, 8, 26}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszProd);
    m_record = CRCodeData();
    m_record.dSnowLoad = 1000;
    m_record.dWindLoad = 500;
    m_record.nChoiceA = 11;
    m_record.nChoiceB = 12;
    m_record.nRegion = 9;
    m_record.nExposure = 13;
    m_record.dListValue = 0.5;
    m_record.dBuildingHeight = 100;
    m_record.dBuildingWidth = 200;
    m_record.dBuildingLength = 777;
    m_record.nLoadPartDuo = 21;
    m_record.nInsideWind = 22;
    m_record.nWindOvh = 23;
    m_record.nManLoad = 24;
    m_record.nSnowDuration = 8;
    m_record.nWindDuration = 26;
    const Expected& e = c.e;
    EXPECT_EQ(bRead(std::string("[Code]\n") + c.pszProd + sRest), e.bChanged);
    EXPECT_EQ(m_record.bUseCodeLoads, e.bUse);
    // Read whatever the switch: the snow line, the altitude, the last system, the plate model.
    EXPECT_EQ(m_record.nGetValue(0), 7);
    EXPECT_EQ(m_record.nGetValue(1), 0);
    EXPECT_EQ(m_record.nGetValue(2), 250);
    EXPECT_EQ(m_record.nLastSystem, 3);
    EXPECT_EQ(m_record.nPlateModel, e.nPlateModel);
    EXPECT_EQ(m_record.nChoiceA, e.nChoiceA);
    EXPECT_EQ(m_record.nChoiceB, e.nChoiceB);
    EXPECT_EQ(m_record.nRegion, e.nRegion);
    EXPECT_EQ(m_record.nExposure, e.nExposure);
    EXPECT_DOUBLE_EQ(m_record.dSnowLoad, e.dSnow);
    EXPECT_DOUBLE_EQ(m_record.dWindLoad, e.dWind);
    EXPECT_DOUBLE_EQ(m_record.dListValue, e.dList);
    EXPECT_DOUBLE_EQ(m_record.dBuildingHeight, e.dHeight);
    EXPECT_DOUBLE_EQ(m_record.dBuildingWidth, e.dWidth);
    EXPECT_DOUBLE_EQ(m_record.dBuildingLength, e.dLength);
    EXPECT_TRUE(m_record.bHasDimensions);
    EXPECT_EQ(m_record.bHeightOutsideSup, e.bOutside);
    EXPECT_EQ(m_record.nLoadPartDuo, e.nDuo);
    EXPECT_EQ(m_record.nInsideWind, e.nInside);
    EXPECT_EQ(m_record.nWindOvh, e.nOvh);
    EXPECT_EQ(m_record.nManLoad, e.nMan);
    EXPECT_EQ(m_record.nSnowDuration, e.nSnowDuration);
    EXPECT_EQ(m_record.nWindDuration, e.nWindDuration);
  }
  // Building type 2 has no width; a height of -1 means no dimensions.
  vCodeFile("NS", "[KBW]\nCodeNr=2\n[BuildingDimensions]\nShow=1\nType=2\n");
  m_record.dBuildingWidth = 200;
  bRead("[Code]\nProd=1\nBuildingHeight=3000\nBuildingWidth=9000\nBuildingLength=12000\n");
  EXPECT_TRUE(m_record.bHasDimensions);
  EXPECT_DOUBLE_EQ(m_record.dBuildingWidth, 200);
  EXPECT_DOUBLE_EQ(m_record.dBuildingLength, 12000);
  bRead("[Code]\nProd=1\nBuildingHeight=-1\nBuildingLength=5\n");
  EXPECT_FALSE(m_record.bHasDimensions);
  EXPECT_DOUBLE_EQ(m_record.dBuildingLength, 12000);
}

// The snow lines take the number each of the first two comma fields begins
// with; one field stands for both, a negative number or an empty key keeps
// the line.
TEST_F(CodeDataExchangeTest, SnowLinesTakeTheNumbersTheirFieldsBeginWith) {
  struct Case {
    const char* pszLine;  // null: no key
    int nA, nB;
  };
  const Case cases[] = {
      {"7,,3", 7, 0}, {"8,", 8, 0}, {" 4, 9 ", 4, 9}, {"12x,5y,6", 12, 5}, {"-2,-3", 1, 1}, {"", 1, 1},
      {",6", 0, 6},   {"9", 9, 9},  {nullptr, 1, 1},  {"+3,\t7", 3, 7},    {"abc", 0, 0},   {"5,-1", 5, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszLine ? c.pszLine : "(none)");
    m_record.vSetValue(0, 1);
    m_record.vSetValue(1, 1);
    bRead(std::string("[Code]\nProd=0\n") + (c.pszLine ? std::string("NS_SnowLine=") + c.pszLine + "\n" : ""));
    EXPECT_EQ(m_record.nGetValue(0), c.nA);
    EXPECT_EQ(m_record.nGetValue(1), c.nB);
  }
}

}  // namespace
