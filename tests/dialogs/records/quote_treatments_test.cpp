// The quote file of a design code and configuration, and the treatments it
// lists: the settings' section by configuration, the firm's numbered file,
// the project's own file, and lists that are missing, short or damaged.
#include <gtest/gtest.h>

#include "dialogs/records/quote_treatments.h"
#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "fuzz/fuzz_treatments.h"
#include "platform/ini.h"
#include "support/fuzz_corpus.h"
#include "support/temp_folder.h"

namespace {

// The fixture points the settings' KBW2 key at a temporary folder, so a path built by
// sGetQuoteFilePath begins with a folder the tests know. Each test then adds the sections or files
// it needs before it calls the function.
class QuoteTreatmentsTest : public ::testing::Test {
 protected:
  QuoteTreatmentsTest() {
    // The design program's settings name its data folder.
    bWriteIniString("ENV", "KBW2", m_data.Path().string().c_str(), m_sKbwIni.c_str());
  }
  // The settings file lies outside the temporary folder's care, so it is removed here. Keys such
  // as FILES_UK_2 would otherwise still be there for the next test.
  ~QuoteTreatmentsTest() override { std::filesystem::remove(sNativeIni()); }
  std::string sNativeIni() const { return sResolveIniPath(m_sKbwIni).str(); }

  CString m_sKbwIni = "BALKMONT.INI";
  CTempFolder m_data;
  CVogDoc m_doc;
};

TEST_F(QuoteTreatmentsTest, TheSettingsNameTheFileByCodeAndConfiguration) {
  m_doc.m_nDesignCode = 3;
  const CString sCode = sDocCodeName(3);
  // The section names below spell out "UK", so the test stops here if code 3 has another name.
  ASSERT_EQ(sCode, "UK") << "the design codes are installed";
  bWriteIniString("FILES_UK_2", "QUOTE", "7", m_sKbwIni.c_str());
  bWriteIniString("FILES_UK", "QUOTE", "12", m_sKbwIni.c_str());
  const std::string sFolder = m_data.Path().string() + "/";
  const struct {
    int nConfig;
    std::string sFile;
  } cases[] = {
      {2, "QUOTXB07.DAT"},  // its own section
      {0, "QUOTXB12.DAT"},  // below 1: the code's section
      {5, "QUOTE.INI"},     // a section without the key
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.nConfig);
    // Configuration 2 finds 7 in FILES_UK_2 and pads it to two digits, 07. Configuration 5 has no
    // section of its own, yet it does not fall back to the 12 of FILES_UK: it gets QUOTE.INI.
    CString sPath = sGetQuoteFilePath(m_doc, c.nConfig);
    sPath.Replace("\\", "/");
    EXPECT_EQ(sPath.str(), sFolder + c.sFile);
  }
}

TEST_F(QuoteTreatmentsTest, AProjectKeepingItsQuoteFileUsesItsOwn) {
  m_doc.SetPathName((m_data / "house.vgp").c_str(), false);
  // Common value 227 set to 1 makes the project use its own file. The folder comes from the
  // document's path, so the path must be set before the call.
  m_doc.vSetCommonShort(227, 1);
  CString sPath = sGetQuoteFilePath(m_doc, 2);
  sPath.Replace("\\", "/");
  EXPECT_EQ(sPath.str(), m_data / "QUOT.dat");
}

TEST_F(QuoteTreatmentsTest, TheListIsReadAsTheFileGivesIt) {
  const struct {
    const char* pszName;
    std::string sText;
    std::vector<CString> names;
  } cases[] = {
      {"two", "[TREATMENT]\r\nCOUNT=2\r\nTreat_1=Tanalised\r\nTreat_2=Green\r\n", {"Tanalised", "Green"}},
      {"a missing entry is empty", "[TREATMENT]\r\nCOUNT=3\r\nTreat_1=A\r\nTreat_3=C\r\n", {"A", "", "C"}},
      {"no section", "[OTHER]\r\nCOUNT=2\r\n", {}},
      {"a negative count", "[TREATMENT]\r\nCOUNT=-4\r\nTreat_1=A\r\n", {}},
      {"a long name is cut",
       "[TREATMENT]\r\nCOUNT=1\r\nTreat_1=" + std::string(300, 'x') + "\r\n",
       {CString(std::string(255, 'x').c_str())}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pszName);
    const std::string sPath = m_data.Write(std::string(c.pszName) + ".DAT", c.sText);
    // COUNT alone sets the length. With COUNT=3 and no Treat_2 the middle entry is empty, so entry
    // n still belongs to Treat_n.
    EXPECT_EQ(ReadQuoteTreatments(sPath.c_str()), c.names);
  }
  EXPECT_TRUE(ReadQuoteTreatments((m_data / "none.DAT").c_str()).empty());
}

TEST(QuoteTreatmentsCorpus, EveryFileGoesThroughTheReader) { vReplayFuzzCorpus("treatments", &nFuzzTreatments); }

}  // namespace
