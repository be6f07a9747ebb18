// The building's height as the program's installed services give it, and the
// wind loads and settings that rest on it: a two-storey house built from its
// macro file (tests/data/macros/two_storey.vgt) and the sample house of an
// old project file read through the program's loader. Numbers worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/wind_settings.h"
#include "macro_support.h"
#include "platform/archive.h"
#include "platform/file.h"
#include "platform/service.h"

namespace building_height_test {

// 5400 + 4000 x tan 40: the ridge of the two-storey house.
constexpr double kTwoStoreyTop = 8756.398525;
// The sample house: eaves 350.103769 below the wall plate at 2750, ridge
// 4500 x tan 35 = 3150.933922 above the eaves.
constexpr double kSampleTop = 5550.830153;

class BuildingHeightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    CRMacroRunResult result;
    ASSERT_TRUE(bRunMacroFile(m_house, TEGVALD_TEST_DATA "/macros/two_storey.vgt", false, CGPoint(), result))
        << result.error.sDescribe("two_storey.vgt").str();
    ASSERT_TRUE(result.lineNotes.empty()) << result.lineNotes[0].sDescribe("two_storey.vgt").str();
    m_house.m_WindCalc.vRenew();
    ASSERT_NE(Wind(), nullptr);
  }
  CRWindSettings* Wind() { return m_house.m_WindCalc.pAs<CRWindSettings>(); }

  CVogDoc m_house;
  CRScriptedMessages m_messages;
};

TEST_F(BuildingHeightTest, TheInstalledServiceGivesTheRidgeOfTheHouse) {
  auto* pHeight = pDocService<CRDocModelHeightServices>();
  ASSERT_NE(pHeight, nullptr) << "the root installs the model's height";
  EXPECT_NEAR(pHeight->dGetModelTop(m_house), kTwoStoreyTop, 0.01);
  EXPECT_NEAR(dGetBuildingHeight(m_house), kTwoStoreyTop, 0.01);
  CVogDoc empty;
  EXPECT_EQ(dGetBuildingHeight(empty), 0) << "no walls, no roofs";
}

// EN 1991-1-4 with vb 24 and c0 1, at z = 8.756399 m (the house's height):
// category II: kr 0.19, L = ln(z / 0.05) = 5.165517, Iv = 0.193591,
// qm = 0.625 x 24^2 x (0.19 L)^2 = 346.7666; k 6 gives 749.553, k 7 816.684.
// Category IV: z is raised to zmin 10, kr = 0.19 x 20^0.07 = 0.234329,
// L = ln 10 = 2.302585, Iv = 0.434294, qm = 0.625 x 576 x (kr L)^2 = 104.8058,
// qp = 3.605767 x qm = 377.905.
// BS 6399-2 with the defaults at H = 8.756399: t = 87.564, Cr = 0.00921, and
// 0.613 x (1.59 x 20.2)^2 = 632.35.
TEST_F(BuildingHeightTest, TheWindLoadIsTakenAtTheHeightOfTheHouse) {
  struct Case {
    int nCode;
    short nCategory;
    double dExpected;
  };
  const Case cases[] = {{101, 1, 749.553}, {105, 1, 816.684}, {101, 3, 377.905}, {3, 1, 632.35}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nCode);
    m_house.m_WindCalc.vRenew();
    m_house.m_nDesignCode = static_cast<short>(c.nCode);
    Wind()->nCategory = c.nCategory;
    double d = 0;
    ASSERT_TRUE(bCalcWindFromSettings(m_house, d, false));
    EXPECT_NEAR(d, c.dExpected, 0.01);
    // The height the calculation took is kept in the project's record.
    if (c.nCode == 3) {
      EXPECT_NEAR(Wind()->fHeight, kTwoStoreyTop / 1000, 1e-5);
    } else {
      EXPECT_NEAR(Wind()->dHeight, kTwoStoreyTop / 1000, 1e-9);
    }
  }
  // The second value at the project's height too.
  m_house.m_WindCalc.vRenew();
  m_house.m_nDesignCode = 101;
  Wind()->nCategory = 1;
  double d = 0;
  ASSERT_TRUE(bCalcWindFromSettings(m_house, d, true));
  EXPECT_NEAR(d, 749.553, 0.01);
  EXPECT_NEAR(Wind()->dHeight2, kTwoStoreyTop / 1000, 1e-9);
}

// An old project whose building height is left to the project takes the
// height of its model once the model is read, not the 0 of the model that
// is still empty while the settings are read.
TEST_F(BuildingHeightTest, AnOldProjectTakesTheHeightOfItsModel) {
  CVogDoc doc;
  {
    CFile file(TEGVALD_TEST_DATA "/house_262.vgp", CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    ar.m_pDocument = &doc;
    doc.Serialize(ar);
  }
  ASSERT_FALSE(doc.bLastSerializeFailed());
  ASSERT_EQ(doc.m_nVerLoaded, 262);
  ASSERT_NE(doc.m_nDesignCode, 3) << "the record travels in the settings";
  EXPECT_NEAR(dGetBuildingHeight(doc), kSampleTop, 0.01);
  EXPECT_FLOAT_EQ(static_cast<float>(doc.dGetCommonDouble(118)), static_cast<float>(kSampleTop / 1000));
  auto* pWind = doc.m_WindCalc.pAs<CRWindSettings>();
  ASSERT_NE(pWind, nullptr);
  EXPECT_FLOAT_EQ(pWind->fHeight, static_cast<float>(kSampleTop / 1000));
}

}  // namespace building_height_test
