// Whether a hip truss needs an opening for a jack truss: the jack's own
// "HipOpen" first, then, by the project's settings, the rise of its level load
// line against the hip's height and the clearances. Cases worked by hand on a
// plan without walls or roof surfaces (pitch 0, no supports).
#include <gtest/gtest.h>

#include "exchange/dimensions.h"
#include "marks/hip_open.h"
#include "marks_fixture.h"
#include "support/temp_folder.h"

namespace markstest {
namespace {

class HipOpenTest : public MarksTest {
 protected:
  void SetUp() override {
    Doc().SetPathName((m_project / "house.vgp").c_str(), false);
    m_hip = Add("H", 0, 3, CGPoint(0, 0), CGPoint(4000, 4000));
    if (auto* pDims = m_hip->m_Dimensions.pAs<CRDimensions>()) {
      pDims->vRemoveAll();
      pDims->vAddRecord(0, 1, 800, CString(), 0, 0, CString());
    }
    m_jack = Add("J", 0, 1, CGPoint(2000, 0), CGPoint(2000, 2000));
    Doc().vSetCommonShort(54, 1);
    Doc().vSetCommonShort(90, 1);
    Doc().vSetCommonShort(24, 0);
    Doc().vSetCommonDouble(18, 50);
    // The extent never passes the limit: the short clearance counts.
    Doc().vSetCommonDouble(43, 1e9);
  }

  CTempFolder m_project;
  CRTruss* m_hip = nullptr;
  CRTruss* m_jack = nullptr;
};

TEST_F(HipOpenTest, TheRiseAgainstTheHipsHeightAndTheClearance) {
  // g = 0 (no load line) - 800 / cos 0 - 50 = -850; open when the clearance is above it.
  struct Case {
    double dClearance;
    int nOpen;
  } const cases[] = {{-900, 0}, {-850, 0}, {-849, 1}, {0, 1}};
  for (const Case& c : cases) {
    Doc().vSetCommonDouble(44, c.dClearance);
    EXPECT_EQ(nGetHipOpen(*m_hip, Doc(), *m_jack), c.nOpen) << c.dClearance;
  }
  Doc().vSetCommonShort(90, 0);
  EXPECT_EQ(nGetHipOpen(*m_hip, Doc(), *m_jack), 0) << "the switch is off";
}

TEST_F(HipOpenTest, TheJacksOwnValueComesFirstAndOnlyType1IsAsked) {
  Doc().vSetCommonDouble(44, 0);  // the geometry would say 1
  const std::string sKbi = m_jack->sGetKbiPath(&Doc()).c_str();
  struct Case {
    const char* pszValue;
    int nOpen;
  } const cases[] = {{"0", 0}, {"1", 1}, {"-1", 1}, {"open", 1}, {"", 1}};
  for (const Case& c : cases) {
    m_project.Write(std::filesystem::path(sKbi).filename().string(),
                    std::string("[Geo_KBW]\nHipOpen=") + c.pszValue + "\n");
    EXPECT_EQ(nGetHipOpen(*m_hip, Doc(), *m_jack), c.nOpen) << "\"" << c.pszValue << "\"";
  }
  CRTruss* other = Add("K", 0, 0, CGPoint(3000, 0), CGPoint(3000, 2000));
  EXPECT_EQ(nGetHipOpen(*m_hip, Doc(), *other), 0) << "flat type index 0";
}

}  // namespace
}  // namespace markstest
