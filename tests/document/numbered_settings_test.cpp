/*
 * Checks how a setting named by a type and a number is found in the program INI and the setup INI,
 * which default it gets and what each access leaves on disk. The fixture points the process-wide
 * INI names at files in a temporary folder, so the accessors and the raw INI helpers meet in the
 * same two files. A typical test seeds a file with a raw write, calls an accessor, then compares
 * the returned value and often the file as well, because some reads write their default back.
 * Colours and option flags are checked in the same way.
 */
#include <gtest/gtest.h>

#include <string>

#include "doc_fixture.h"
#include "document/numbered_settings.h"
#include "platform/ini.h"
#include "util/format.h"
#include "util/host.h"

namespace {

// Each test gets its own program and setup INI in a fresh folder.
class NumberedSettingsTest : public documenttest::DocTest {
 protected:
  void SetUp() override {
    DocTest::SetUp();
    m_saved = GetAppIniNames();
    // Starts from a copy, so names other than the two replaced below keep their values.
    CRAppIniNames names = m_saved;
    names.m_sIniPath = CString((m_folder / "program.ini").c_str());
    names.m_sSetupIni = CString((m_folder / "setup.ini").c_str());
    vSetAppIniNames(names);
  }
  // The names are global state that outlives the fixture, so the saved ones go back before another
  // test runs.
  void TearDown() override { vSetAppIniNames(m_saved); }

  std::string Program() const { return m_folder / "program.ini"; }
  std::string SetupIni() const { return m_folder / "setup.ini"; }
  static std::string Get(const std::string& file, const char* section, const char* key) {
    return sGetIniString(section, key, "<none>", file.c_str()).str();
  }

  documenttest::TempFolder m_folder;
  CRAppIniNames m_saved;
};

TEST_F(NumberedSettingsTest, TextSettingsFollowTheirLookupOrder) {
  struct Case {
    const char* name;
    short nNumber;
    const char* pszProgram;  // value in the program INI, nullptr: absent
    const char* pszSetup;    // value in the setup INI
    const char* pszExpected;
    const char* pszProgramAfter;  // the program INI's value after the read
  };
  const Case cases[] = {
      {"folder default is not given a backslash", 2, nullptr, nullptr, "c:\\vog\\projects", "<none>"},
      {"a stored folder gets one backslash", 2, "d:\\p", nullptr, "d:\\p\\", "d:\\p"},
      {"the project folder is read from the program INI first", 2, "p:\\x\\", "s:\\y", "p:\\x\\", "p:\\x\\"},
      {"the project folder falls back to the setup INI", 2, nullptr, "s:\\y", "s:\\y\\", "<none>"},
      {"setup-first folders read the setup INI first", 0, "p:\\log", "s:\\log", "s:\\log\\", "p:\\log"},
      {"setup-first folders fall back to the program INI", 7, "p:\\tex", nullptr, "p:\\tex\\", "p:\\tex"},
      {"an absent plain setting writes its default", 5, nullptr, nullptr, "", ""},
      {"a plain setting is not looked for in the setup INI", 5, nullptr, "s.vgt", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rows share one fixture, so both files go first. Otherwise the "p:\x\" stored by the third
    // row would answer the fourth, which expects the setup INI's value.
    std::filesystem::remove(Program());
    std::filesystem::remove(SetupIni());
    const CString sSection = sLoadString(62654);
    CString sKey = c.nNumber == 2   ? sLoadString(62658)
                   : c.nNumber == 0 ? sLoadString(62656)
                   : c.nNumber == 7 ? sLoadString(63095)
                                    : sLoadString(62661);
    if (c.pszProgram) bWriteIniString(sSection, sKey, c.pszProgram, Program().c_str());
    if (c.pszSetup) bWriteIniString(sSection, sKey, c.pszSetup, SetupIni().c_str());
    // No row expects this text, so a read that never assigns its result fails even where an empty
    // text is expected.
    CString sValue = "untouched";
    vGetSettingString(SETTING_FOLDERS, c.nNumber, sValue);
    EXPECT_EQ(sValue.str(), c.pszExpected);
    EXPECT_EQ(Get(Program(), sSection, sKey), c.pszProgramAfter);
  }
}

// A stored -32768 counts as no value: the read returns the default 10 and replaces the mark with
// it. A stored 2 is returned as it is, and a number with nothing stored gives its default, here
// 100.
TEST_F(NumberedSettingsTest, IntegerSettingsTreatTheAbsentMarkAsMissing) {
  bWriteIniString("SaveVersion", "UndoSteps", "-32768", Program().c_str());
  EXPECT_EQ(nGetSetting(SETTING_SAVE, 53), 10);
  EXPECT_EQ(Get(Program(), "SaveVersion", "UndoSteps"), "10") << "the default is written back";
  bWriteIniString("SaveVersion", "BackupsKept", "2", Program().c_str());
  EXPECT_EQ(nGetSetting(SETTING_SAVE, 56), 2);
  EXPECT_EQ(nGetSetting(SETTING_VIEW, 37), 100);
}

// Number 1 is read from the setup INI first, so writing it is ignored and the next read still
// gives the setup value. Number 2 is read from the program INI first, so its write lands there and
// leaves the setup INI's own entry alone.
TEST_F(NumberedSettingsTest, WritesGoToTheProgramIniAndSkipSetupFirstNumbers) {
  bWriteIniString("Directories", "SettingsDir", "s:\\set", SetupIni().c_str());
  vSetSettingString(SETTING_FOLDERS, 1, "x:\\other");
  EXPECT_EQ(Get(Program(), "Directories", "SettingsDir"), "<none>");
  CString sValue;
  vGetSettingString(SETTING_FOLDERS, 1, sValue);
  EXPECT_EQ(sValue.str(), "s:\\set\\");

  bWriteIniString("Directories", "ProjectDir", "s:\\proj", SetupIni().c_str());
  vSetSettingString(SETTING_FOLDERS, 2, "p:\\mine");
  EXPECT_EQ(Get(Program(), "Directories", "ProjectDir"), "p:\\mine");
  EXPECT_EQ(Get(SetupIni(), "Directories", "ProjectDir"), "s:\\proj");

  vSetSetting(SETTING_SAVE, 52, 7);
  EXPECT_EQ(nGetSetting(SETTING_SAVE, 52), 7);
}

// Without a LogoVersion entry the stored old name is translated on reading. Writing the logo also
// stores version 101, after which the same name comes back unchanged.
TEST_F(NumberedSettingsTest, OldLogoNamesAreMigratedUntilTheLogoIsWrittenAgain) {
  bWriteIniString("Printing", "Logo", "TEGVALD.DXF", Program().c_str());
  CString sLogo;
  vGetSettingString(SETTING_PRINTING, 10, sLogo);
  EXPECT_EQ(sLogo.str(), "xbroof.jpg") << "the variant code of the catalogue is XB";
  vSetSettingString(SETTING_PRINTING, 10, "tegvald.dxf");
  EXPECT_EQ(Get(Program(), "Printing", "LogoVersion"), "101");
  vGetSettingString(SETTING_PRINTING, 10, sLogo);
  EXPECT_EQ(sLogo.str(), "tegvald.dxf");
}

TEST_F(NumberedSettingsTest, UnknownTypesAndNumbersTouchNothing) {
  for (auto [nType, nNumber] : {std::pair<short, short>{4, 2}, {0, 18}, {SETTING_SAVE, 999}}) {
    CString sText = "kept";
    int nValue = 42;
    vAccessSetting(nType, nNumber, 1, sText, nValue);
    EXPECT_EQ(sText.str(), "kept");
    EXPECT_EQ(nValue, 42);
    vAccessSetting(nType, nNumber, 0, sText, nValue);
  }
  // Nothing in this test seeds the file, so its absence proves that neither value of the access
  // argument wrote anything, not even a default.
  EXPECT_FALSE(std::filesystem::exists(Program()));
}

// Missing components take the last one given: "10,20" becomes 10, 20, 20 and "255" becomes white.
// An empty text has no number to repeat and gives the caller's default.
TEST_F(NumberedSettingsTest, ColoursRepeatTheirLastNumber) {
  struct Case {
    const char* pszStored;
    COLORREF nExpected;
  };
  for (const Case& c : {Case{"255", RGB(255, 255, 255)}, Case{"10,20", RGB(10, 20, 20)}, Case{"1,2,3", RGB(1, 2, 3)},
                        Case{"", RGB(9, 9, 9)}}) {
    SCOPED_TRACE(c.pszStored);
    bWriteIniString("Colours", "Wall", c.pszStored, Program().c_str());
    EXPECT_EQ(nGetIniColour("Colours", "Wall", RGB(9, 9, 9)), c.nExpected);
  }
  vWriteIniColour("Colours", "Roof", RGB(200, 100, 50));
  EXPECT_EQ(Get(Program(), "Colours", "Roof"), "200,100,50");
}

TEST_F(NumberedSettingsTest, OptionFlagsReadOnceAndWriteThrough) {
  bWriteIniString("InfoSettings", "HoverHighlightAll2", "0", Program().c_str());
  // Must follow the seeding, as this call loads the flags that bGetOption answers from.
  vReadOptions();
  EXPECT_FALSE(bGetOption(9));
  EXPECT_TRUE(bGetOption(1)) << "default of an absent flag";
  vToggleOption(9);
  EXPECT_TRUE(bGetOption(9));
  EXPECT_EQ(Get(Program(), "InfoSettings", "HoverHighlightAll2"), "1");
  vToggleOption(9);
  EXPECT_FALSE(bGetOption(9));
  EXPECT_EQ(Get(Program(), "InfoSettings", "HoverHighlightAll2"), "0");
  EXPECT_STREQ(pGetOptionEntry(19)->szKey, "CassettesIncludeDimDiagonalContent");
}

}  // namespace
