/*
 * Checks how command line arguments are turned into settings: the INI name, resource DLL and
 * keyboard language land in the application object, the batch folder, switches and file names in
 * the parsed info.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/cmdline.h"
#include "app/vogapp.h"

namespace {

CRCmdLineInfo Parse(CVogApp& app, std::vector<const char*> args) {
  // The program name takes the place of argv[0], as in a real start.
  args.insert(args.begin(), "tegvald");
  CRCmdLineInfo info(&app);
  info.vParse(static_cast<int>(args.size()), args.data());
  return info;
}

TEST(CommandLineTest, FlagsSetTheirValuesInTableOrder) {
  struct Case {
    std::vector<const char*> args;
    const char* pszIni;
    const char* pszResDll;
    const char* pszBatch;
    int nBatchKind;
    const char* pszFile;
  };
  // A flag without a value keeps the default, and a second equals sign ends the value, so "a=b"
  // gives "a". Flag names match in any case, and "de" gains ".dll" while "x.res" keeps its
  // extension. A path starting with a slash that matches no flag is taken as the file.
  const Case cases[] = {
      {{"/vogini=my.ini"}, "my.ini", "", "", 0, ""},
      {{"-vogini"}, "ZuzUdezuv.ini", "", "", 0, ""},
      {{"/vogini=a=b"}, "a", "", "", 0, ""},
      {{"/VOGLANG=de"}, "ZuzUdezuv.ini", "de.dll", "", 0, ""},
      {{"/voglang=x.res"}, "ZuzUdezuv.ini", "x.res", "", 0, ""},
      {{"/t:C:\\Jobs"}, "ZuzUdezuv.ini", "", "C:\\Jobs", 0, ""},
      {{"/tcnc:C:\\Jobs"}, "ZuzUdezuv.ini", "", "C:\\Jobs", 1, ""},
      {{"/t:"}, "ZuzUdezuv.ini", "", "", 0, ""},
      {{"/home/me/house.vgv"}, "ZuzUdezuv.ini", "", "", 0, "/home/me/house.vgv"},
      {{"a.vgt", "b.vgp"}, "ZuzUdezuv.ini", "", "", 0, "a.vgt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.front());
    // Parsing writes into the application, so each case needs a fresh one.
    CVogApp app;
    const CRCmdLineInfo info = Parse(app, c.args);
    EXPECT_EQ(app.m_sIniName.str(), c.pszIni);
    EXPECT_EQ(app.m_bIniNameSet, CString(c.pszIni) != "ZuzUdezuv.ini" ? 1 : 0);
    EXPECT_EQ(app.m_sResDll.str(), c.pszResDll);
    EXPECT_EQ(info.m_sBatchFolder.str(), c.pszBatch);
    EXPECT_EQ(info.m_nBatchKind, c.nBatchKind);
    EXPECT_EQ(info.m_strFileName.str(), c.pszFile);
  }
}

TEST(CommandLineTest, SwitchesCountWithOrWithoutValues) {
  CVogApp app;
  const CRCmdLineInfo info = Parse(app, {"/r=1", "-NoGuide=x", "/test=s.vgs", "/output=o.txt", "-kbwlang=en"});
  EXPECT_EQ(info.m_bReopen, 1);
  EXPECT_EQ(info.m_bNoGuide, 1);
  EXPECT_EQ(info.m_sTestScript.str(), "s.vgs");
  EXPECT_EQ(info.m_sTestOutput.str(), "o.txt");
  EXPECT_EQ(app.sGetKbwLanguage().str(), "en");
  EXPECT_EQ(info.m_nShellCommand, CRCmdLineInfo::FileNew) << "no file named";

  CVogApp app2;
  const CRCmdLineInfo two = Parse(app2, {"a.vgt", "b.vgp"});
  ASSERT_EQ(two.m_asParams.GetSize(), 2);
  // Both names are kept as parameters, although just the first becomes the file to open.
  EXPECT_EQ(two.m_asParams[0].str(), "a.vgt");
  EXPECT_EQ(two.m_asParams[1].str(), "b.vgp");
  EXPECT_EQ(two.m_nShellCommand, CRCmdLineInfo::FileOpen);
}

}  // namespace
