/*
 * Checks that CRLightSettings survives a trip through the INI file and turns its angles into a
 * light direction. The INI tests share a fixture that points TEGVALD_HOME at a temporary folder
 * before each test and puts the old value back afterwards, so values saved by one test do not
 * reach the next. The direction test touches no file and does without the fixture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "opengl/light_settings.h"
#include "platform/ini.h"
#include "support/temp_folder.h"

namespace {

// The program INI lives in a fresh folder for each test.
class LightIni : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* p = std::getenv("TEGVALD_HOME");
    if (p) m_sOld = p;
    // Keeps an unset variable apart from an empty one, since m_sOld is empty for both; TearDown
    // restores or unsets accordingly.
    m_bHadOld = p != nullptr;
    setenv("TEGVALD_HOME", m_dir.Path().c_str(), 1);
    // The INI is closed at both changes of the folder, so none stays open across them.
    vCloseOpenIni();
  }
  void TearDown() override {
    vCloseOpenIni();
    if (m_bHadOld)
      setenv("TEGVALD_HOME", m_sOld.c_str(), 1);
    else
      unsetenv("TEGVALD_HOME");
  }
  void Write(const char* key, const char* value) {
    ASSERT_TRUE(bWriteIniString("3D", key, value, CRLightSettings::pszIniFile()));
  }
  CTempFolder m_dir;
  std::string m_sOld;
  bool m_bHadOld = false;
};

TEST_F(LightIni, WithoutTheSectionTheDefaultsApply) {
  CRLightSettings s;
  s.vRead();
  EXPECT_EQ(s, CRLightSettings());
  EXPECT_FLOAT_EQ(s.m_fBackground, 0.32f);
  EXPECT_FLOAT_EQ(s.m_fCompassAngle, 330.0f);
  EXPECT_FLOAT_EQ(s.m_afTruss[0], 0.75f);
}

TEST_F(LightIni, SavedValuesReadBackAsTwoDecimals) {
  CRLightSettings s;
  s.m_fBackground = 0.5f;
  s.m_fCompassAngle = 123.456f;
  s.m_fLightHeight = 30.0f;
  s.m_afLight[1] = 0.25f;
  s.m_afWall[3] = 12.0f;
  s.m_afRoof[0] = 0.333f;
  s.m_afTruss[2] = 1.0f;
  ASSERT_TRUE(s.vSave());
  EXPECT_EQ(std::string(sGetIniString("3D", "CompassAngle", "", CRLightSettings::pszIniFile()).c_str()), "123.46");
  // Keys count from 1 and the arrays from 0: Light2 holds m_afLight[1].
  EXPECT_EQ(std::string(sGetIniString("3D", "Light2", "", CRLightSettings::pszIniFile()).c_str()), "0.25");
  CRLightSettings r;
  r.vRead();
  EXPECT_FLOAT_EQ(r.m_fBackground, 0.5f);
  EXPECT_FLOAT_EQ(r.m_fCompassAngle, 123.46f);
  EXPECT_FLOAT_EQ(r.m_fLightHeight, 30.0f);
  EXPECT_FLOAT_EQ(r.m_afLight[1], 0.25f);
  EXPECT_FLOAT_EQ(r.m_afWall[3], 12.0f);
  EXPECT_FLOAT_EQ(r.m_afRoof[0], 0.33f);
  EXPECT_FLOAT_EQ(r.m_afTruss[2], 1.0f);
}

TEST_F(LightIni, TextThatIsNoNumberReadsAsZeroAndAnEmptyKeyKeepsTheValue) {
  Write("Wall2", "abc");
  Write("Roof1", "");
  CRLightSettings s;
  s.vRead();
  EXPECT_FLOAT_EQ(s.m_afWall[1], 0.0f);
  EXPECT_FLOAT_EQ(s.m_afRoof[0], 0.5f);
}

TEST(LightDirection, WholeTurnsGiveTheSameLight) {
  CRLightSettings a, b;
  a.m_fCompassAngle = 0.0f;
  b.m_fCompassAngle = 720.0f;
  float da[4], db[4];
  a.vGetLightDirection(da);
  b.vGetLightDirection(db);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(da[i], db[i], 1e-6) << i;
  EXPECT_FLOAT_EQ(da[3], 0.0f);  // directional
  // At compass angle 0, x is 1 and y is sin 45, about 0.707, so the vector is longer than 1: it is
  // not normalised.
  EXPECT_NEAR(da[0], 1.0, 1e-6);
  EXPECT_NEAR(da[1], std::sin(45.0 * 3.14159265359 / 180.0), 1e-6);
}

}  // namespace
