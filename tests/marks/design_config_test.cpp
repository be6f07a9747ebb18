// The design program's client configurations and the splice-pin types of the
// design code, as the truss library reads them from their INI files.
#include <gtest/gtest.h>

#include "marks/design_config.h"
#include "marks_fixture.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace markstest {
namespace {

class DesignConfigTest : public MarksTest {
 protected:
  DesignConfigTest() {
    m_saved = GetAppIniNames();
    CRAppIniNames names = m_saved;
    names.m_sKbwIni = CString(m_folder / "BALKMONT.INI");
    vSetAppIniNames(names);
    Doc().m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    CRDocServices& s = DocServices();
    m_sCode = s.sGetCodeName(s.nGetDesignCode(&Doc()));
  }
  ~DesignConfigTest() override { vSetAppIniNames(m_saved); }

  void vSet(const CString& sFile, const CString& sSection, const char* pszKey, const CString& sValue) {
    ASSERT_TRUE(bWriteIniString(sSection.c_str(), pszKey, sValue.c_str(), sFile.c_str()));
  }
  CString Kbw() const { return CString(m_folder / "BALKMONT.INI"); }
  CString Section() const { return "DESIGN_" + m_sCode; }

  CTempFolder m_folder;
  CRAppIniNames m_saved;
  CString m_sCode;
};

TEST_F(DesignConfigTest, ClientConfigurationsAreFoundByNameInTheirFile) {
  // Without a client file the design program's INI holds the configurations.
  EXPECT_EQ(sGetClientIniPath(Doc()), Kbw());
  vSet(Kbw(), Section(), "MaxRegCfg", "2");
  vSet(Kbw(), CString::Formatted("FILES_%s_1", m_sCode), "Name", "Std");
  vSet(Kbw(), CString::Formatted("FILES_%s_2", m_sCode), "Name", "Heavy");
  // Table: the name asked for and the number found.
  const struct {
    const char* pszName;
    int nFound;
  } cases[] = {{"STD", 1}, {"heavy", 2}, {"Light", -1}, {"", -1}};
  for (const auto& c : cases) EXPECT_EQ(nFindClientConfig(Doc(), c.pszName), c.nFound) << c.pszName;

  // A client file named in the code section takes over.
  const CString sClient(m_folder / "client.ini");
  vSet(Kbw(), Section(), "ClientINI", "1");
  vSet(Kbw(), Section(), "ClientIniPath", sClient);
  EXPECT_EQ(sGetClientIniPath(Doc()), sClient);
  EXPECT_EQ(nFindClientConfig(Doc(), "Std"), -1) << "the client file has no configurations yet";
  vSet(sClient, Section(), "MaxRegCfg", "1");
  vSet(sClient, CString::Formatted("FILES_%s_1", m_sCode), "Name", "Light");
  EXPECT_EQ(nFindClientConfig(Doc(), "LIGHT"), 1);
  // A damaged count does not make the search read on without end.
  vSet(sClient, Section(), "MaxRegCfg", "2147483647");
  EXPECT_EQ(nFindClientConfig(Doc(), "nothing"), -1);
}

TEST_F(DesignConfigTest, SplicePinsTheCodeDoesNotAllowAreCleared) {
  CRTruss* a = Add("A1");
  CRTruss* b = Add("B1");
  CRTruss* c = Add("C1");
  a->m_nSplicePin = -3;
  b->m_nSplicePin = 2;
  c->m_nSplicePin = 0;
  Doc().vSetCommonShort(212, 2);
  // Without the design code's file nothing is cleared.
  vCheckSplicePinTypes(Doc(), false);
  EXPECT_EQ(b->m_nSplicePin, 2);
  EXPECT_EQ(Doc().nGetCommonShort(212), 2);

  const CString sCode = Doc().sGetCodeFilePath();
  vSet(sCode, "SplicePin", "Types", "1, 3");
  vSet(sCode, "SplicePin", "Default", "3");
  vCheckSplicePinTypes(Doc(), true);
  EXPECT_EQ(Doc().nGetCommonShort(212), 3) << "the code's default";
  EXPECT_EQ(b->m_nSplicePin, 2) << "with the default the trusses are left alone";
  Doc().vSetCommonShort(212, 2);
  vCheckSplicePinTypes(Doc(), false);
  EXPECT_EQ(Doc().nGetCommonShort(212), 0);
  EXPECT_EQ(a->m_nSplicePin, -3) << "its type 3 is allowed";
  EXPECT_EQ(b->m_nSplicePin, 0);
  EXPECT_EQ(c->m_nSplicePin, 0);
  // An empty list allows no type.
  vSet(sCode, "SplicePin", "Types", "");
  vCheckSplicePinTypes(Doc(), false);
  EXPECT_EQ(a->m_nSplicePin, 0);
}

}  // namespace
}  // namespace markstest
