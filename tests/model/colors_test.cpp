/*
 * Checks the colour table that is loaded from the program INI file, along with the HLS conversion
 * and the print colour. The table is shared state: it is filled on use, changed in memory, written
 * by vSave and dropped by vFreeColorTable. Tests therefore free it whenever the next read has to
 * come from the file. The fixture points the program at an INI file in a temporary folder and puts
 * the old names back afterwards.
 */
#include "model/colors.h"

#include <gtest/gtest.h>

#include <set>

#include "../geometry/archive_helpers.h"
#include "model/print_color.h"
#include "platform/ini.h"
#include "support/temp_folder.h"
#include "util/host.h"

namespace {

// Each test reads and writes its own program INI file.
class CRColorTableTest : public ::testing::Test {
 protected:
  // Frees the table after switching the names, so that the first colour a test asks for is read
  // from its own file and not from a table loaded earlier.
  void SetUp() override {
    m_oldNames = GetAppIniNames();
    CRAppIniNames names = m_oldNames;
    names.m_sIniPath = m_sIni;
    vSetAppIniNames(names);
    vFreeColorTable();
  }
  // Drops the table too, or this test's colours would still be in memory for whatever runs next.
  void TearDown() override {
    vFreeColorTable();
    vSetAppIniNames(m_oldNames);
  }
  static CString Key(int nColor) { return sGetColorKey(nColor); }
  static CString Section() { return sGetColorSection(); }

  CTempFolder m_folder;
  // Built from m_folder, which has to be declared first because members are initialised in order
  // of declaration.
  CString m_sIni = (m_folder / "ZuzUdezuv.ini").c_str();
  CRAppIniNames m_oldNames;
};

TEST_F(CRColorTableTest, AFreshIniGivesTheDefaultsAndTheirInversions) {
  EXPECT_EQ(nGetColor(1, false, -1), RGB(192, 192, 192));
  // The inverted colour is 255 less each component: 255 - 192 = 63 here, and (180, 110, 0) gives
  // (75, 145, 255) below.
  EXPECT_EQ(nGetColor(1, true, -1), RGB(63, 63, 63));
  EXPECT_EQ(nGetColor(24, false, -1), RGB(180, 110, 0));
  EXPECT_EQ(nGetColor(24, true, -1), RGB(75, 145, 255));
  EXPECT_EQ(nGetDefaultColor(34, true), RGB(255, 255, 35));
  EXPECT_EQ(pGetCustomColors()[15], RGB(255, 255, 255));
  // 0 and 38 lie just outside the valid numbers, 1 to 37.
  EXPECT_THROW(nGetColor(0, false, -1), CInvalidArgException);
  EXPECT_THROW(nGetColor(38, false, -1), CInvalidArgException);
}

TEST_F(CRColorTableTest, DisplayOrderListsEveryColourOnce) {
  std::set<int> seen;
  for (int i = 0; i < kColorCount; ++i) seen.insert(nGetColorOrder(i));
  // 37 different values with 1 as the smallest and 37 as the largest leave no number out.
  EXPECT_EQ(seen.size(), 37u);
  EXPECT_EQ(*seen.begin(), 1);
  EXPECT_EQ(*seen.rbegin(), 37);
  EXPECT_EQ(nGetColorOrder(1), 23);
  EXPECT_EQ(nGetColorOrder(36), 29);
}

TEST_F(CRColorTableTest, SavedColoursComeBackAndDefaultsLeaveNoKey) {
  CRColorTable* pTable = pGetColorTable();
  pTable->vSetColor(1, RGB(192, 192, 192));  // its default
  pTable->vSetColor(5, RGB(10, 20, 30));
  pTable->pGetCustomColors()[3] = RGB(1, 2, 3);
  pTable->vSave();
  EXPECT_EQ(sGetIniString(Section(), Key(1), "none", m_sIni), "none");
  EXPECT_EQ(sGetIniString(Section(), Key(5), "", m_sIni), "10,20,30");
  EXPECT_EQ(sGetIniString(Section(), "CustomColor_3", "", m_sIni), "1,2,3");

  vFreeColorTable();
  // The table was freed, so this value can only come from the saved key.
  EXPECT_EQ(nGetColor(5, false, -1), RGB(10, 20, 30));
  EXPECT_EQ(nGetColor(5, true, -1), RGB(245, 235, 225));
  EXPECT_EQ(pGetCustomColors()[3], RGB(1, 2, 3));

  // Setting it back to the default and saving removes the key.
  pGetColorTable()->vSetColor(5, nGetDefaultColor(5, false));
  // The earlier save wrote this key, so it is not enough to skip a default colour: the save has to
  // delete the old entry.
  pGetColorTable()->vSave();
  EXPECT_EQ(sGetIniString(Section(), Key(5), "none", m_sIni), "none");
}

TEST_F(CRColorTableTest, UnsavedChangesAreGoneWhenTheTableIsFreed) {
  pGetColorTable()->vSetColor(7, RGB(1, 1, 1));
  EXPECT_EQ(nGetColor(7, false, -1), RGB(1, 1, 1));
  vFreeColorTable();
  EXPECT_EQ(nGetColor(7, false, -1), RGB(128, 128, 0));
}

struct CIniValueCase {
  const char* pszValue;
  COLORREF expected;
};

// Takes the parameter through WithParamInterface because the fixture already derives from Test,
// and TestWithParam would bring in a second Test base.
class CRColorTableIniTest : public CRColorTableTest, public ::testing::WithParamInterface<CIniValueCase> {};

TEST_P(CRColorTableIniTest, ValuesFillMissingComponentsFromTheLastNumber) {
  // Has to come before the first colour request, which loads the table.
  bWriteIniString(Section(), Key(2), GetParam().pszValue, m_sIni);
  EXPECT_EQ(nGetColor(2, false, -1), GetParam().expected);
}

// A missing component repeats the last one given, so "10,20" gets blue 20. Numbers outside a byte
// wrap: 256 becomes 0, -1 becomes 255 and 300 becomes 300 - 256 = 44.
INSTANTIATE_TEST_SUITE_P(Values, CRColorTableIniTest,
                         ::testing::Values(CIniValueCase{"255", RGB(255, 255, 255)},
                                           CIniValueCase{"10,20", RGB(10, 20, 20)},
                                           CIniValueCase{"1,2,3", RGB(1, 2, 3)},
                                           CIniValueCase{"256,-1,300", RGB(0, 255, 44)},  // low bytes
                                           CIniValueCase{"", RGB(0, 0, 0)}));             // default

TEST_F(CRColorTableTest, PercentagesLightenAndDarken) {
  EXPECT_EQ(nGetColor(26, false, 120), RGB(234, 234, 234));
  // Lightening levels off: even 200 percent stops at 252, short of white.
  EXPECT_EQ(nGetColor(26, false, 200), RGB(252, 252, 252));
  EXPECT_EQ(nGetColor(26, false, 50), RGB(97, 97, 97));
  // A saturated colour keeps its hue.
  EXPECT_EQ(nGetColor(19, false, 100), RGB(255, 0, 0));
  const COLORREF dark = nGetColor(19, false, 50);
  EXPECT_EQ(GetGValue(dark), 0);
  EXPECT_EQ(GetBValue(dark), 0);
  EXPECT_LT(GetRValue(dark), 255);
}

TEST(CGHlsColorTest, ConvertsBothWays) {
  CGHlsColor c(RGB(0, 128, 255));
  // Blue is the largest component, so the hue is 240 + 60 * (0 - 128) / 255, about 209.88.
  EXPECT_NEAR(c.fGetHue(), 209.88, 0.01);
  EXPECT_NEAR(c.fGetLightness(), 0.5, 0.001);
  EXPECT_NEAR(c.fGetSaturation(), 1.0, 0.001);
  c.vSetHLS(120.0f, 0.25f, 1.0f);
  // Lightness 0.25 at full saturation puts green at 0.5, and 127.5 is cut to 127.
  EXPECT_EQ(c.nGetRGB(), RGB(0, 127, 0));
}

TEST_F(CRColorTableTest, PrintColourUsesItsOwnColourOnlyWhenAsked) {
  CRPrintColor pc;
  pc.vSetColor(RGB(1, 2, 3));
  // Until the flag is set, the stored colour is ignored and table colour 24 is used.
  EXPECT_EQ(pc.nGetDrawColor(24), RGB(180, 110, 0));
  pc.vSetOwnColor(true);
  EXPECT_EQ(pc.nGetDrawColor(24), RGB(1, 2, 3));

  const std::vector<BYTE> bytes = geotest::StoreAt(466, [&](CArchive& ar) { pc.Serialize(ar); });
  // The flag takes four bytes, low byte first, followed by red, green and blue.
  EXPECT_EQ(bytes, (std::vector<BYTE>{1, 0, 0, 0, 1, 2, 3}));
  CRPrintColor loaded;
  // A stored flag of 7 must also load as true.
  geotest::LoadAt(466, {7, 0, 0, 0, 9, 8, 7}, [&](CArchive& ar) { loaded.Serialize(ar); });
  EXPECT_TRUE(loaded.bGetOwnColor());
  EXPECT_EQ(loaded.nGetColor(), RGB(9, 8, 7));
  EXPECT_FALSE(loaded.bEquals(pc));
}

}  // namespace
