// Roving loads: the load line a truss with time cases makes for itself over
// a chord rectangle, the places its point loads can stand (the ends moved
// onto the truss's load-transfer joints), and the time cases built from them
// with the trusses the load passes on to. Worked by hand on a truss along
// the plan's x axis from (0, 0) to (6000, 0), spacing 600.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "document/doc_shell.h"
#include "document/project_data.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "loads/time_case.h"
#include "platform/resources.h"
#include "platform/service.h"
#include "support/recording_plan.h"
#include "truss/support_result.h"
#include "truss/truss.h"
#include "truss/truss_loads.h"
#include "truss/truss_services.h"
#include "wiring/install_model.h"

namespace {

CRSupportResult RovingSupport(double x, double dWidth) {
  CRSupportResult s;
  s.m_pntPos = CGPoint(x, dWidth, 0);
  s.m_nFlags = 2;
  return s;
}

class RovingLinesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    vInstallModel();
    m_pTruss = AddTruss(CGPoint(0, 0, 0), CGPoint(6000, 0, 0), "R1");
  }
  CRTruss* AddTruss(CGPoint a, CGPoint b, const char* pszMark) {
    auto* p = new CRTruss;
    p->m_dPlyThickness = 47;
    p->vSetEnd(0, a);
    p->vSetEnd(1, b);
    p->m_sMark = p->m_sDesignName = pszMark;
    p->m_bHoistLoads = true;
    m_doc.pGetTrussAr()->Add(p);
    return p;
  }
  // The truss designed with supports at these places (width each).
  void vDesign(std::vector<CRSupportResult> sups) {
    m_pTruss->m_nDesignStatus = 2;
    m_pTruss->m_aSupports = std::move(sups);
    m_pTruss->m_bSupportsRead = true;
  }
  std::vector<double> LoadPointsX() {
    const CRRovingLoadLine line(&m_doc, m_pTruss, CGLine(CGPoint(0, 0, 0), CGPoint(6000, 0, 0)));
    std::vector<CGPoint> pnts;
    line.vGetLoadPoints(&m_doc, line.lnGetLine(), pnts);
    std::vector<double> x;
    for (const CGPoint& p : pnts) x.push_back(p.x);
    return x;
  }

  CVogDoc m_doc;
  CRTruss* m_pTruss = nullptr;
};

void vExpectNear(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-6) << "point " << i;
}

// The truss's own load line covers the stretch of its outer line under the
// rectangle: the rectangle from x 1000 to 5000 gives the line from 1000 to 5000.
TEST_F(RovingLinesTest, TheLineCoversTheStretchUnderTheChordRectangle) {
  CRTrussLoadServices* pLoads = TRService<CRTrussLoadServices>::Get();
  ASSERT_NE(pLoads, nullptr);
  CGPointArray rect;
  for (const CGPoint& p :
       {CGPoint(1000, -100, 0), CGPoint(5000, -100, 0), CGPoint(5000, 100, 0), CGPoint(1000, 100, 0)})
    rect.Add(p);
  m_pTruss->vSetLayer(3);
  CGLine outer;
  ASSERT_TRUE(m_pTruss->bGetOuterLine(outer));
  std::unique_ptr<CObject> pObject(pLoads->pNewRovingLoadLine(*m_pTruss, rect, outer));
  auto* pLine = dynamic_cast<CRRovingLoadLine*>(pObject.get());
  ASSERT_NE(pLine, nullptr);
  EXPECT_EQ(pLine->pGetTruss(), m_pTruss);
  const CGLine l = pLine->lnGetLine();
  EXPECT_NEAR(std::min(l.m_pntStart.x, l.m_pntEnd.x), 1000, 1e-6);
  EXPECT_NEAR(std::max(l.m_pntStart.x, l.m_pntEnd.x), 5000, 1e-6);
  EXPECT_NEAR(l.m_pntStart.y, 0, 1e-6);
  EXPECT_EQ(pLine->sName, CString("H")) << "the roving settings' name";
  EXPECT_EQ(pLine->nGetLayer(), 3) << "on the truss's layer";
}

// Points every 600 from 0 to 6000; an end within 1.5 x a joint's width of
// it stands on the joint, and the point next to it half the width inside;
// the points between are spread again; an end near no joint is dropped.
TEST_F(RovingLinesTest, TheEndsStandOnTheLoadTransferJoints) {
  // No joints: only the points between the ends.
  vExpectNear(LoadPointsX(), {600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400});

  // Joints at 100 and 5900, 200 wide: the ends stand on them, 200 and 5800
  // are divided again (5600 in 10 steps of 560).
  vDesign({RovingSupport(100, 200), RovingSupport(5900, 200)});
  vExpectNear(LoadPointsX(), {100, 760, 1320, 1880, 2440, 3000, 3560, 4120, 4680, 5240, 5900});

  // A joint at end 1 only: 0 to 5800 in 10 steps of 580, the start dropped.
  vDesign({RovingSupport(5900, 200)});
  vExpectNear(LoadPointsX(), {580, 1160, 1740, 2320, 2900, 3480, 4060, 4640, 5220, 5900});

  // A joint 400 from the end and 200 wide lies beyond 1.5 x its width.
  vDesign({RovingSupport(5600, 200)});
  vExpectNear(LoadPointsX(), {600, 1200, 1800, 2400, 3000, 3600, 4200, 4800, 5400});
}

// A roving line on the truss gives one time case per place, each carrying
// the roving settings' values in full on the truss; a truss that takes load
// from it by transfer (crossing at x 3000) is reached only from the place
// at 3000: every other place excludes it.
TEST_F(RovingLinesTest, EachPlaceIsATimeCaseAndExcludesTheTransferTrussesElsewhere) {
  CRTruss* N = AddTruss(CGPoint(3000, -2000, 0), CGPoint(3000, 2000, 0), "N1");
  m_pTruss->pGetLoads()->m_aManual.emplace_back(0, N, CGPoint(3000, 0, 0));
  CObArray* pOwn = m_doc.m_pData->m_HoistLoadLines2.pGetObArray();
  ASSERT_NE(pOwn, nullptr);
  pOwn->Add(new CRRovingLoadLine(&m_doc, m_pTruss, CGLine(CGPoint(0, 0, 0), CGPoint(6000, 0, 0))));

  vRebuildTimeCases(m_doc);
  CRTimeCaseAr& cases = *m_doc.pGetTimeCases();
  ASSERT_EQ(cases.nGetSize(), 9);
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    const CRTimeCase& c = cases.GetAt(i);
    EXPECT_EQ(c.m_nKind, 1) << "along the truss";
    ASSERT_EQ(c.m_loads.size(), 1u);
    const CRTimeCasePointLoad& l = *c.m_loads[0];
    EXPECT_EQ(l.pTruss, m_pTruss);
    EXPECT_NEAR(l.pnt.x, 600.0 * (i + 1), 1e-6);
    EXPECT_NEAR(l.dPos, 600.0 * (i + 1), 1e-6);
    EXPECT_NEAR(l.dValue1, 400, 1e-9);
    EXPECT_NEAR(l.dValue2, 500, 1e-9);
    const auto* pRoving = dynamic_cast<const CRTimeCaseRovingLoad*>(&l);
    ASSERT_NE(pRoving, nullptr);
    const bool bAtCrossing = i == 4;
    EXPECT_EQ(pRoving->bContains(N), !bAtCrossing);
    EXPECT_EQ(c.m_indirect, bAtCrossing ? std::vector<CRTruss*>{N} : std::vector<CRTruss*>{});
  }
}

// The project counts the time cases its roving lines made, steps through them
// and draws the current one: a blue circle about its point load, and nothing
// for "no time case". Before, the project found no time cases at all, so the
// plan never showed one.
TEST_F(RovingLinesTest, TheProjectCountsStepsAndDrawsItsTimeCases) {
  CObArray* pOwn = m_doc.m_pData->m_HoistLoadLines2.pGetObArray();
  ASSERT_NE(pOwn, nullptr);
  pOwn->Add(new CRRovingLoadLine(&m_doc, m_pTruss, CGLine(CGPoint(0, 0, 0), CGPoint(6000, 0, 0))));
  vRebuildTimeCases(m_doc);
  ASSERT_EQ(m_doc.nGetTimeCaseCount(), 9) << "one case per place, 600 to 5400";

  const struct {
    int nSet;
    int nCurrent;  // what the project takes
  } kSteps[] = {{-1, 9}, {10, 0}, {3, 3}};
  for (const auto& step : kSteps) {
    m_doc.vSetCurTimeCase(step.nSet);
    EXPECT_EQ(m_doc.nGetCurTimeCase(), step.nCurrent) << "set " << step.nSet;
  }

  CRRecordingPlan plan;
  CRecordingDC& dc = plan.m_dc;
  m_doc.vDrawTimeCase(&dc, &plan.m_ctx, 0, 0);
  const CGPoint load = m_doc.pGetTimeCases()->GetAt(2).m_loads[0]->pnt;
  EXPECT_NEAR(load.x, 1800, 1e-6) << "the third place";
  ASSERT_FALSE(dc.Records().empty()) << "case 3 draws its load";
  const CPoint centre = plan.m_transform.vToDevice(load);
  for (const CDCRecord& r : dc.Records()) {
    EXPECT_EQ(r.m_pen.m_color, RGB(0, 0, 255));
    EXPECT_EQ(r.m_pen.m_nStyle, PS_SOLID);
    ASSERT_FALSE(r.m_points.empty());
    // The circle lies about the load's point.
    int nLeft = r.m_points[0].x, nRight = r.m_points[0].x;
    for (const CPoint& p : r.m_points) nLeft = std::min(nLeft, p.x), nRight = std::max(nRight, p.x);
    EXPECT_LE(nLeft, centre.x);
    EXPECT_GE(nRight, centre.x);
  }

  dc.Clear();
  m_doc.vSetCurTimeCase(0);
  m_doc.vDrawTimeCase(&dc, &plan.m_ctx, 0, 0);
  EXPECT_TRUE(dc.Records().empty()) << "no time case, nothing drawn";
}

// The status bar's word on the time cases after they were rebuilt: the
// current case and the new number when the number changed, an empty text
// once there are none, and nothing said when the number stayed.
class CStatusLine final : public CRNoDocShell {
 public:
  void vSetStatusText(const CString& sText) override { texts.push_back(sText.c_str()); }
  std::vector<std::string> texts;
};

TEST_F(RovingLinesTest, TheStatusBarTellsANewNumberOfTimeCases) {
  if (!pszGetCatalogueText(62159)) ASSERT_TRUE(bLoadCatalogue(TEGVALD_SOURCE_DIR "/data/ZuzUdezuv_SA.lang"));
  CStatusLine status;
  const TRServiceScope<CRDocShellServices> scope(&status);
  CObArray* pOwn = m_doc.m_pData->m_HoistLoadLines2.pGetObArray();
  ASSERT_NE(pOwn, nullptr);
  pOwn->Add(new CRRovingLoadLine(&m_doc, m_pTruss, CGLine(CGPoint(0, 0, 0), CGPoint(6000, 0, 0))));
  vRebuildTimeCases(m_doc);
  m_doc.vShowTimeCaseCount(0);
  m_doc.vShowTimeCaseCount(9);
  m_doc.m_pData->m_HoistLoadLines2.vDeleteObjects();
  vRebuildTimeCases(m_doc);
  m_doc.vShowTimeCaseCount(9);
  EXPECT_EQ(status.texts, (std::vector<std::string>{"Time case 0 of 9", ""}));
}

}  // namespace
