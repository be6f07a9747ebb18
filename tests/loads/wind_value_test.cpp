// The project's wind value from its record under its design code, and the
// check whether a truss's stored wind still equals it; numbers worked by hand.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "document/doc_services.h"
#include "document/vogdoc.h"
#include "loads/wind_settings.h"
#include "platform/service.h"
#include "truss/code_data.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_type.h"
#include "wiring/install_model.h"

namespace {

// A building whose highest point is 6500 mm.
class CWindValueModelTop : public CRDocModelHeightServices {
 public:
  double dGetModelTop(CVogDoc&) override { return 6500; }
};

class WindValueTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_doc.m_WindCalc.vRenew();
    ASSERT_NE(m_doc.m_WindCalc.pAs<CRWindSettings>(), nullptr);
  }
  CRWindSettings& Wind() { return *m_doc.m_WindCalc.pAs<CRWindSettings>(); }

  CVogDoc m_doc;
};

}  // namespace

TEST_F(WindValueTest, TheCodeChoosesTheMethod) {
  // Defaults, H = 10: Vs = 20.2, Ve = 32.118, 0.613 x 32.118^2 = 632.35 N/m2.
  // EN 1991-1-4, vb 24, category II, z 10, c0 1: kr 0.19, L = ln 200,
  // qm 364.83; k = 6 gives 777.97, k = 7 gives 846.82.
  struct Case {
    int nCode;
    double dExpected;
  } cases[] = {{3, 632.35}, {102, 632.35}, {101, 777.97}, {105, 846.82}};
  Wind().fHeight = 10;
  Wind().nCategory = 1;
  Wind().dHeight = 10;
  for (const Case& c : cases) {
    m_doc.m_nDesignCode = static_cast<short>(c.nCode);
    double d = 0;
    ASSERT_TRUE(bCalcWindFromSettings(m_doc, d, false)) << c.nCode;
    EXPECT_NEAR(d, c.dExpected, 0.01) << c.nCode;
  }
  EXPECT_TRUE(bIsEurocode(101));
  EXPECT_TRUE(bIsEurocode(108));
  EXPECT_FALSE(bIsEurocode(3));
  EXPECT_FALSE(bIsEurocode(109));
}

TEST_F(WindValueTest, AHeightLeftToTheProjectIsSetOnce) {
  m_doc.m_nDesignCode = 101;
  Wind().nCategory = 1;
  double d = 0;
  // Without walls or roofs the project has no height yet: the pressure is
  // worked out at the terrain's least height (z 2: qp = 464.49) and the
  // record keeps waiting for the building.
  ASSERT_TRUE(bCalcWindFromSettings(m_doc, d, false));
  EXPECT_NEAR(d, 464.49, 0.01);
  EXPECT_LT(Wind().dHeight, 0);
  CWindValueModelTop top;
  const TRServiceScope<CRDocModelHeightServices> model(&top);
  ASSERT_TRUE(bCalcWindFromSettings(m_doc, d, false));
  EXPECT_DOUBLE_EQ(Wind().dHeight, 6.5) << "the project's height in metres";
  EXPECT_LT(Wind().dHeight2, 0) << "the second height stays the project's until asked for";
  // The second value is taken at its own height: at 20 m it is higher.
  Wind().dHeight = 10;
  Wind().dHeight2 = 20;
  double dFirst = 0;
  double dSecond = 0;
  ASSERT_TRUE(bCalcWindFromSettings(m_doc, dFirst, false));
  ASSERT_TRUE(bCalcWindFromSettings(m_doc, dSecond, true));
  EXPECT_NEAR(dFirst, 777.97, 0.01);
  EXPECT_GT(dSecond, dFirst);
}

TEST_F(WindValueTest, StoredValuesMatchWithinOneOrExactly) {
  m_doc.m_nDesignCode = 3;
  Wind().fHeight = 10;
  CRTruss truss;
  struct Case {
    double dStored;
    bool bMatches;
  } cases[] = {{632.35, true}, {631.5, true}, {633.3, true}, {631.2, false}, {0, false}};
  for (const Case& c : cases) {
    truss.pGetLoadSettings()->dWindLoad = c.dStored;
    EXPECT_EQ(bWindMatchesCalc(m_doc, &truss, false), c.bMatches) << c.dStored;
    m_doc.vSetCommonDouble(14, c.dStored);
    EXPECT_EQ(bWindMatchesCalc(m_doc, nullptr, false), c.bMatches) << "the project's " << c.dStored;
  }
  // The second value matches only exactly; a truss without one never does.
  double dCalc = 0;
  ASSERT_TRUE(bCalcWindFromSettings(m_doc, dCalc, true));
  truss.m_adInsideWind.SetSize(1);
  truss.m_adInsideWind[0] = dCalc;
  EXPECT_TRUE(bWindMatchesCalc(m_doc, &truss, true));
  truss.m_adInsideWind[0] = dCalc + 0.5;
  EXPECT_FALSE(bWindMatchesCalc(m_doc, &truss, true));
  truss.m_adInsideWind.RemoveAll();
  EXPECT_FALSE(bWindMatchesCalc(m_doc, &truss, true));
  // Inputs the arithmetic cannot take: no match.
  m_doc.m_nDesignCode = 101;
  Wind().nCategory = 9;
  EXPECT_FALSE(bWindMatchesCalc(m_doc, &truss, false));
}

// The project's height as the program's own services find it: the highest
// wall top (or roof point) of the project, in metres.
TEST_F(WindValueTest, TheHeightLeftToTheProjectIsItsHighestWallTop) {
  CRWallType type("Outer", 300.0, 45.0, 10.0, CRWallType::kOuter);
  const struct {
    const char* name;
    std::vector<std::pair<double, double>> tops;  // each wall's tops at its two ends
    double dHeight;
  } cases[] = {
      {"one wall, higher at its end", {{2700, 3100}}, 3.1},
      {"the highest of two walls, at its start", {{2700, 3100}, {6500, 2500}}, 6.5},
  };
  m_doc.m_nDesignCode = 101;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    m_doc.m_WindCalc.vRenew();
    Wind().nCategory = 1;
    std::vector<std::unique_ptr<CRWall>> walls;
    for (const auto& [top0, top1] : c.tops) {
      auto w = std::make_unique<CRWall>();
      w->vSetWallType(&type);
      w->vSetEnd(0, CGPoint(0, 0));
      w->vSetEnd(1, CGPoint(5000, 0));
      w->vSetHeight(0, 1, top0);
      w->vSetHeight(1, 1, top1);
      m_doc.pGetWallAr()->Add(w.get());
      walls.push_back(std::move(w));
    }
    double d = 0;
    ASSERT_TRUE(bCalcWindFromSettings(m_doc, d, false));
    EXPECT_DOUBLE_EQ(Wind().dHeight, c.dHeight);
    m_doc.pGetWallAr()->RemoveAll();
  }
}
