// The work after a project was opened, with the status bar's progress, and the
// files beside a project that the document finds by name.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "doc_fixture.h"
#include "document/vogdoc.h"
#include "platform/paths.h"
#include "platform/progress.h"
#include "support/doc_service_doubles.h"
#include "truss/truss.h"

namespace {

namespace fs = std::filesystem;

// One log shared by the service doubles below, so that the order of calls across different
// services can be compared. It lives as long as the program, which is why SetUp empties it for
// each test.
std::vector<std::string>& AfterOpenCalls() {
  static std::vector<std::string> calls;
  return calls;
}

// A progress service that writes what it is told into the calls.
class CRecordingProgress : public CRProgressService {
 public:
  // The log gets the bar's text and its maximum at the start. The report logs "end" from its
  // destructor, so that entry marks the moment when the document lets go of the bar, not a call it
  // makes.
  std::unique_ptr<CRProgressReport> pStart(const CString& text, int nMax, bool) override {
    struct Report : CRProgressReport {
      ~Report() override { AfterOpenCalls().push_back("end"); }
      void vSetPos(int) override {}
      void vStepIt() override { AfterOpenCalls().push_back("step"); }
      // Never cancelled, so the work runs through to its last step.
      bool bIsCancelled() override { return false; }
    };
    AfterOpenCalls().push_back("begin " + text.str() + " " + std::to_string(nMax));
    return std::make_unique<Report>();
  }
};

// The subsystems of the design program, the truss lists, the loads and the
// design codes, as far as the work after opening asks them.
struct CLists : docdoubles::CTrussLists {
  // Two variants, whatever the trusses are: with three trusses they make up the maximum of 5
  // expected below.
  void vGetVariants(const CObArray&, CStringArray& v) override {
    v.Add("A1");
    v.Add("B2");
  }
};
struct CExchange : docdoubles::CExchange {
  std::string general;  // the general file's path; none while empty
  // An empty path stands for a project without a general file. A set path is returned whether or
  // not the file exists, so the document has to cope with a missing one.
  CString sGetGeneralKbiPath(CVogDoc&) override {
    return general.empty() ? CString() : sStoredPath(CString(general.c_str()));
  }
  void vReadTrussKbi(CVogDoc&, CObject*) override { AfterOpenCalls().push_back("read"); }
  void vReloadKbiData(CVogDoc&, const CString& name) override { AfterOpenCalls().push_back("reload " + name.str()); }
};
struct CDesign : docdoubles::CTrussDesign {
  // The log keeps the flag as one of two words, so a test can tell a conversion from a plain
  // design of the statuses.
  void vDesignStatuses(CVogDoc&, bool bConvert) override {
    AfterOpenCalls().push_back(bConvert ? "convert" : "statuses");
  }
};
struct CLoads : docdoubles::CLoads {
  void vUpdateHoistLoads(CVogDoc&, int nMode) override { AfterOpenCalls().push_back("hoist" + std::to_string(nMode)); }
  void vReloadLoadAreaLoads(CVogDoc&) override { AfterOpenCalls().push_back("loads"); }
};
struct CCodes : docdoubles::CDesignCodes {
  // Code 4 becomes "C4", which is the part the settings file's name is built from: code_C4.int.
  CString sGetCodeName(int nCode) override { return CString::Formatted("C%d", nCode); }
};
struct CPrintRecord : docdoubles::CPrintRecord {
  CString sGetPrintLanguage(const CVogDoc&) override { return CString("EN"); }
};

class AfterOpenTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    AfterOpenCalls().clear();
    // Set hands back the service that was installed before. It is kept because m_progress dies
    // with the fixture and must not stay installed after it.
    m_pPreviousProgress = TRService<CRProgressService>::Set(&m_progress);
  }
  void TearDown() override { TRService<CRProgressService>::Set(m_pPreviousProgress); }
  // A project in the test's folder with n trusses.
  void vProject(CVogDoc& doc, int nTrusses) {
    // Only the path is set and no house.vgp is written. The path matters because the "tmp" folder
    // with the design results is looked for beside the project.
    doc.SetPathName(sStoredPath(CString((m_temp.Path() / "house.vgp").c_str())), false);
    for (int i = 0; i < nTrusses; ++i) doc.pGetTrussAr()->Add(new CRTruss);
  }

  // Members are built in the order of their declaration and destroyed in reverse. This one
  // therefore comes before the scopes and goes after them, and the doubles stand before the scopes
  // that point at them. Keep that order when adding a service.
  const CRDocServicesOut m_none;
  CLists m_lists;
  CExchange m_exchange;
  CDesign m_design;
  CLoads m_loads;
  CCodes m_codes;
  const TRServiceScope<CRDocTrussListServices> m_listScope{&m_lists};
  const TRServiceScope<CRDocExchangeServices> m_exchangeScope{&m_exchange};
  const TRServiceScope<CRDocTrussDesignServices> m_designScope{&m_design};
  const TRServiceScope<CRDocLoadServices> m_loadScope{&m_loads};
  const TRServiceScope<CRDocDesignCodeServices> m_codeScope{&m_codes};
  CRecordingProgress m_progress;
  CRProgressService* m_pPreviousProgress = nullptr;
  documenttest::TempFolder m_temp;
};

TEST_F(AfterOpenTest, DesignResultsAreReadBackUnderOneProgressBarOverTrussesAndVariants) {
  CVogDoc doc;
  vProject(doc, 3);
  // Setting 191 at 0 together with an FE*.DAT file in "tmp" is the case without conversion, so the
  // log must say "statuses" and not "convert".
  doc.vSetCommonShort(191, 0);
  fs::create_directories(m_temp.Path() / "tmp");
  std::ofstream(m_temp.Path() / "tmp" / "FE0001.DAT") << "x";
  doc.vAfterOpen();
  // The maximum is 3 trusses + 2 variants = 5, and there are exactly five steps, one after each
  // truss read and one after each variant reloaded. The statuses and the hoist loads run between
  // the two loops without a step of their own, and the bar ends last.
  const std::vector<std::string> expected = {"begin Reading the design results... 5",
                                             "read",
                                             "step",
                                             "read",
                                             "step",
                                             "read",
                                             "step",
                                             "statuses",
                                             "hoist1",
                                             "reload A1",
                                             "step",
                                             "reload B2",
                                             "step",
                                             "end"};
  EXPECT_EQ(AfterOpenCalls(), expected);
  EXPECT_EQ(doc.nGetCommonShort(191), 1) << "the design statuses are of the current kind now";
  EXPECT_FALSE(doc.bCodeReplacedOnOpen());
}

TEST_F(AfterOpenTest, DesignStatusesAreConvertedUnlessTheDesignProgramLeftItsResults) {
  struct Case {
    const char* pszName;
    int nSetting191;
    const char* pszTmpFile;  // a file in the project's "tmp", or none
    bool bConvert;
  };
  // The file counts only while setting 191 is 0; with 1 the same FE12.DAT no longer prevents the
  // conversion. The pattern is FE*.DAT without regard to case. Its star may stand for nothing, as
  // in FE.DAT, but the extension must match in full, so FE12.DA is no result.
  const Case cases[] = {
      {"results of the design program", 0, "FE12.DAT", false},
      {"lower-case results", 0, "fe1.dat", false},
      {"setting 191 set", 1, "FE12.DAT", true},
      {"no tmp folder", 0, nullptr, true},
      {"other files only", 0, "notes.txt", true},
      {"the star matches nothing", 0, "FE.DAT", false},
      {"another extension", 0, "FE12.DA", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pszName);
    // The cases share one temporary folder. Without this removal the results of an earlier case
    // would still be found in "no tmp folder" and "other files only".
    fs::remove_all(m_temp.Path() / "tmp");
    if (c.pszTmpFile) {
      fs::create_directories(m_temp.Path() / "tmp");
      std::ofstream(m_temp.Path() / "tmp" / c.pszTmpFile) << "x";
    }
    CVogDoc doc;
    vProject(doc, 0);
    doc.vSetCommonShort(191, static_cast<short>(c.nSetting191));
    EXPECT_EQ(bDesignStatusesNeedConversion(doc), c.bConvert);
  }
}

TEST_F(AfterOpenTest, ARetiredDesignCodeMovesToItsSuccessorAndSaysSo) {
  CVogDoc doc;
  vProject(doc, 0);
  // 11 is the retired code and 12 its successor.
  doc.m_nDesignCode = 11;
  doc.vAfterOpen();
  EXPECT_EQ(doc.m_nDesignCode, 12);
  EXPECT_TRUE(doc.bCodeReplacedOnOpen());
  // The calls are counted and not compared as a whole, since the work after opening logs other
  // entries too. One entry means that the load areas are not read a second time.
  EXPECT_EQ(std::count(AfterOpenCalls().begin(), AfterOpenCalls().end(), "loads"), 1)
      << "the load areas read the new code";
}

TEST_F(AfterOpenTest, OnlyANewDesignCodeMakesTheLoadAreasReadAgain) {
  CVogDoc doc;
  // Assigning the member directly passes by vSetDesignCode and logs nothing. The call with the
  // same 4 must then be without effect, while 5 reloads the loads once.
  doc.m_nDesignCode = 4;
  doc.vSetDesignCode(4);
  EXPECT_TRUE(AfterOpenCalls().empty());
  doc.vSetDesignCode(5);
  EXPECT_EQ(AfterOpenCalls(), std::vector<std::string>{"loads"});
  EXPECT_EQ(doc.m_nDesignCode, 5);
}

TEST_F(AfterOpenTest, APackagesProjectFindsItsSettingsFilesInItsUnpackFolder) {
  CVogDoc doc;
  doc.m_nDesignCode = 4;
  CPrintRecord record;
  // The language name comes from this service, which the fixture does not install. The scope must
  // last until sGetLanguageFilePath has been asked.
  const TRServiceScope<CRDocPrintRecordServices> scope(&record);
  // The folder is set directly and its files need not exist: the three calls only put names
  // together. It ends in a backslash, and the names follow it straight away.
  doc.m_pData->m_sProjectDir = "C:\\Temp\\TegvaldViewer\\house\\";
  EXPECT_EQ(doc.sGetCodeFilePath(), CString("C:\\Temp\\TegvaldViewer\\house\\code_C4.int"));
  EXPECT_EQ(doc.sGetLanguageFilePath(), CString("C:\\Temp\\TegvaldViewer\\house\\lang_EN.int"));
  EXPECT_EQ(doc.sGetKbiPath("K12"), CString("C:\\Temp\\TegvaldViewer\\house\\K12.kbi"));
}

TEST_F(AfterOpenTest, TheCurrencyComesFromTheGeneralFileAndIsEmptyWithoutOne) {
  CVogDoc doc;
  {
    // A null service hides the fixture's m_exchange until the block ends. After that the double
    // answers again.
    const TRServiceScope<CRDocExchangeServices> noDesignProgram(nullptr);
    EXPECT_EQ(doc.sGetCurrency(), CString()) << "no design program";
  }
  const std::string general = (m_temp.Path() / "general.kbi").string();
  // The path is known from here on, but the file is written only after the next check, so this is
  // the case of a general file that cannot be found.
  m_exchange.general = general;
  EXPECT_EQ(doc.sGetCurrency(), CString()) << "a missing general file";
  // The temporary stream closes at the end of the statement, so the text is in the file before the
  // document reads it. Of the 100 characters the currency keeps the first 80.
  std::ofstream(general) << "[General]\r\nCurrency=" << std::string(100, 'E') << "\r\n";
  EXPECT_EQ(doc.sGetCurrency(), CString(std::string(80, 'E').c_str()));
}

}  // namespace

#include "annotation/line.h"
#include "annotation/text.h"
#include "roof/building_fixture.h"

namespace {

// The macro-text export writes the wall types, walls, roof planes, texts and
// the drawing objects of both lists, in that order, and nothing else.
TEST(MacroTextExport, TheModelIsWrittenInItsOrderWithoutTrusses) {
  // This test has no fixture, so it sees to the text catalogue itself before a document is made.
  documenttest::vEnsureCatalogue();
  documenttest::TempFolder temp;
  CVogDoc doc;
  rooftest::FillBuilding(doc);
  auto* pText = new CRText;
  pText->m_sText = "Terrace";
  doc.m_pData->m_Texts.pGetObArray()->Add(pText);
  // The second list is filled before the first. The order found in the file can then come only
  // from the export and not from the order of insertion.
  doc.m_DrawObjs2.AddTail(new CRLine(CGPoint(1, 2), CGPoint(3, 4)));
  doc.m_DrawObjs.AddTail(new CRLine(CGPoint(5, 6), CGPoint(7, 8)));
  // Without a truss in the project the check that "Truss" is absent would prove nothing.
  doc.pGetTrussAr()->Add(new CRTruss);
  const std::string path = (temp.Path() / "house.vgi").string();
  doc.vExportMacroText(CString(path.c_str()));
  const documenttest::Bytes bytes = documenttest::TempFolder::Read(path);
  const std::string text(bytes.begin(), bytes.end());
  // find returns npos, the largest size_t, for a missing text. The asserts must come before the
  // comparisons, because a missing later part would otherwise count as standing behind an earlier
  // one.
  const size_t nType = text.find("NewWallTypeEx");
  const size_t nText = text.find("Terrace");
  const size_t nFirstLine = text.find("Line 5.00,6.00,7.00,8.00");
  const size_t nSecondLine = text.find("Line 1.00,2.00,3.00,4.00");
  ASSERT_NE(nType, std::string::npos);
  ASSERT_NE(nText, std::string::npos);
  ASSERT_NE(nFirstLine, std::string::npos);
  ASSERT_NE(nSecondLine, std::string::npos);
  EXPECT_LT(nType, nText);
  EXPECT_LT(nText, nFirstLine) << "drawing objects come after the texts";
  EXPECT_LT(nFirstLine, nSecondLine) << "the first list before the second";
  const CString wall = static_cast<CRWall*>(doc.pGetWallAr()->GetAt(0))->sGetMacroText();
  EXPECT_NE(text.find(wall.str()), std::string::npos) << "every wall writes its lines";
  EXPECT_LT(text.find(wall.str()), nText);
  EXPECT_EQ(text.find("Truss"), std::string::npos) << "trusses are not written";

  // A file that cannot be created is the framework's file exception.
  EXPECT_THROW(doc.vExportMacroText(CString((temp.Path() / "missing" / "x.vgi").c_str())), CFileException);
}

}  // namespace
