#include "util/kbwenv.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ini.h"
#include "util_fixture.h"

namespace {

std::vector<std::string> EnvItems(const CStringArray& a) {
  std::vector<std::string> v;
  for (const CString& s : a) v.push_back(s.str());
  return v;
}

class KbwEnvTest : public utiltest::UtilTest {
 protected:
  CString sMain() const { return GetAppIniNames().m_sKbwIni; }
  CString sSetup() const { return GetAppIniNames().m_sKbwSetupIni; }
  void vSetLanguage(const char* code) {
    CRAppIniNames names = GetAppIniNames();
    names.m_sKbwLanguage = code;
    vSetAppIniNames(names);
  }
};

TEST_F(KbwEnvTest, LocalIniOnlyWithItsEnvironment) {
  EXPECT_EQ(sGetKbwIniFile(TRUE), sMain());
  bWriteIniString("ENV", "KBW2", "", sSetup());
  EXPECT_EQ(sGetKbwIniFile(TRUE), sMain());
  bWriteIniString("ENV", "KBW2", "C:\\kbw", sSetup());
  EXPECT_EQ(sGetKbwIniFile(TRUE), sSetup());
  EXPECT_EQ(sGetKbwIniFile(FALSE), sMain());
}

TEST_F(KbwEnvTest, FileInTheFirstFolderThatHoldsIt) {
  const CString d1 = sStored("one");
  const CString d2 = sStored("two");
  bWriteIniString("ENV", "KBW2", d1 + " ; " + d2 + ";", sMain());
  vWriteFile("two/webdef01.dat", "");
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW2", "webdef01.dat"), d2 + "\\webdef01.dat");
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW2", "hipdef01.dat"), d1 + "\\hipdef01.dat");
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW2", ""), d1);
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW3", "x.dat"), "");
}

TEST_F(KbwEnvTest, LocalEnvironmentFirst) {
  bWriteIniString("ENV", "KBW2", "C:\\local", sSetup());
  bWriteIniString("ENV", "KBW3", "C:\\main3", sMain());
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW2", ""), "C:\\local");
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW3", ""), "C:\\main3");  // the local INI lacks it
}

TEST_F(KbwEnvTest, LanguageCodeChoosesTheSection) {
  bWriteIniString("ENVNS", "KBW3", "C:\\ns", sMain());
  bWriteIniString("ENV", "KBW3", "C:\\plain", sMain());
  bWriteIniString("ENV", "OTHER", "C:\\other", sMain());
  vSetLanguage("NS");
  EXPECT_EQ(sFindInKbwEnv("env", "kbw3", ""), "C:\\ns");
  EXPECT_EQ(sFindInKbwEnv("ENV", "OTHER", ""), "C:\\other");
  vSetLanguage("");
  EXPECT_EQ(sFindInKbwEnv("ENV", "KBW3", ""), "C:\\plain");
}

TEST_F(KbwEnvTest, DataFolderEndsWithBackslash) {
  CString folder = "x";
  EXPECT_TRUE(sGetKbwDataFolder(folder));
  EXPECT_EQ(folder, "");
  bWriteIniString("ENV", "KBW2", "C:\\kbw\\data", sMain());
  EXPECT_TRUE(sGetKbwDataFolder(folder));
  EXPECT_EQ(folder, "C:\\kbw\\data\\");
}

TEST_F(KbwEnvTest, TreatmentNamesFromThePriceFile) {
  m_doc.m_nDesignCode = 2;
  m_doc.m_sCodeName = "NS";
  bWriteIniString("ENV", "KBW2", sStored("data"), sMain());
  vWriteFile("data/QUOTE.INI", "[TREATMENT]\r\nCOUNT=2\r\nTreat_1=CCA\r\nTreat_2=Tanalith\r\n");
  vWriteFile("data/QUOTXB03.DAT", "[TREATMENT]\r\nCOUNT=1\r\nTreat_1=Boron\r\n");

  CString name;
  EXPECT_TRUE(bGetTreatmentName(&m_doc.m_doc, 0, name));
  EXPECT_EQ(name, "Untreated");
  EXPECT_TRUE(bGetTreatmentName(&m_doc.m_doc, 2, name));
  EXPECT_EQ(name, "Tanalith");
  // One past the count is still answered, with an empty name; only above that is FALSE.
  EXPECT_TRUE(bGetTreatmentName(&m_doc.m_doc, 3, name));
  EXPECT_EQ(name, "");
  name = "x";
  EXPECT_FALSE(bGetTreatmentName(&m_doc.m_doc, 4, name));
  EXPECT_EQ(name, "");

  bWriteIniString("FILES_NS", "QUOTE", "3", sMain());
  EXPECT_TRUE(bGetTreatmentName(&m_doc.m_doc, 1, name));
  EXPECT_EQ(name, "Boron");
  EXPECT_TRUE(bGetTreatmentName(&m_doc.m_doc, 2, name));
  EXPECT_EQ(name, "");
  EXPECT_FALSE(bGetTreatmentName(&m_doc.m_doc, 3, name));
}

class SiteTest : public KbwEnvTest {
 protected:
  void SetUp() override {
    KbwEnvTest::SetUp();
    m_doc.m_siteFiles[0] = sStored("website1.dat");
    m_doc.m_siteFiles[1] = sStored("website2.dat");
  }
  void vSetSite(const char* file, int i) {
    bWriteIniString("Sites", CString::Formatted("Site_%i", i), CString::Formatted("http://site/%i", i), sStored(file));
    bWriteIniString("Sites", CString::Formatted("Desc_%i", i), CString::Formatted("Site %i", i), sStored(file));
  }
  void vSetSwitch(BOOL bSecond) {
    CRAppIniNames names = GetAppIniNames();
    names.m_bSitesFromSecond = bSecond;
    vSetAppIniNames(names);
  }
};

TEST_F(SiteTest, EntryTwoIsTheAlternativeFirst) {
  for (int i : {1, 2, 3, 5}) vSetSite("website1.dat", i);
  CStringArray addresses, texts;
  CDWordArray ids;
  EXPECT_TRUE(bCollectSites(addresses, texts, ids, FALSE));
  EXPECT_EQ(EnvItems(texts), (std::vector<std::string>{"Site 1", "Site 3"}));
  EXPECT_EQ(ids.Vector(), (std::vector<DWORD>{847, 849}));

  vSetSwitch(TRUE);
  CStringArray addresses2, texts2;
  CDWordArray ids2;
  EXPECT_TRUE(bCollectSites(addresses2, texts2, ids2, FALSE));
  EXPECT_EQ(EnvItems(addresses2), (std::vector<std::string>{"http://site/2", "http://site/3"}));
  EXPECT_EQ(ids2.Vector(), (std::vector<DWORD>{848, 849}));
}

TEST_F(SiteTest, AnEntryNeedsAddressAndText) {
  vSetSite("website2.dat", 1);
  bWriteIniString("Sites", "Site_3", "http://only/address", sStored("website2.dat"));
  vSetSite("website2.dat", 4);
  CStringArray addresses, texts;
  CDWordArray ids;
  EXPECT_TRUE(bCollectSites(addresses, texts, ids, TRUE));
  EXPECT_EQ(ids.Vector(), (std::vector<DWORD>{867}));

  CStringArray none, noTexts;
  CDWordArray noIds;
  EXPECT_FALSE(bCollectSites(none, noTexts, noIds, FALSE));
}

TEST_F(SiteTest, TwentyEntriesAtMost) {
  for (int i = 1; i <= 21; ++i) vSetSite("website1.dat", i);
  CStringArray addresses, texts;
  CDWordArray ids;
  bCollectSites(addresses, texts, ids, FALSE);
  ASSERT_EQ(ids.GetSize(), 19);
  EXPECT_EQ(ids[ids.GetUpperBound()], 866u);
  CString address, text;
  EXPECT_FALSE(bGetSite(21, address, text, sStored("website1.dat")));
}

}  // namespace
