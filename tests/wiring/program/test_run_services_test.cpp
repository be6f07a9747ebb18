// What the program installs for the regression runner: the lookup of trusses
// by plan points in a plan view's point buffer, and the truss-area run of the
// "autoframe" test, used as the runner uses them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "services/macro/test_run.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "views/vogview.h"
#include "wiring/program/install_program.h"

namespace {

// The truss the buffer picks at the point; null when none.
CRTruss* pTrussAt(CRPntBuffer& buffer, const CGPoint& pnt) {
  buffer.vClearKinds();
  buffer.vAddKind(10);
  CRObject* pObject = nullptr;
  short nCode = 0;
  const bool bFound = buffer.bFindObjAt(pnt, pObject, nCode);
  buffer.vClearKinds();
  return bFound && nCode == kClassTruss ? dynamic_cast<CRTruss*>(pObject) : nullptr;
}

// The sample project in a folder of the test: opening a project writes the
// design files beside it.
std::string SampleCopy(const CTempFolder& folder) {
  const std::string path = folder / "house_466.vgp";
  std::filesystem::copy_file(TEGVALD_TEST_DATA "/house_466.vgp", path);
  return path;
}

}  // namespace

// A project the runner opened has no window: the lookup draws it in a plan
// view of its own, fitted to the whole drawing, active until the release.
TEST(ProgramTestRunServicesTest, TrussesOfAProjectWithoutAWindowAreFoundByTheirPoints) {
  TestQtApp();
  vInstallProgram();
  auto* pViews = TRService<CRTestViewServices>::Get();
  ASSERT_NE(pViews, nullptr);
  CTempFolder folder;
  CRTestRunHost host;
  CVogDoc* pDoc = host.pOpenProject(SampleCopy(folder).c_str());
  ASSERT_NE(pDoc, nullptr);
  CVogView* pBefore = pGetActiveVogView();
  CRPntBuffer* pBuffer = pViews->pRedrawPlanView(*pDoc);
  ASSERT_NE(pBuffer, nullptr);
  ASSERT_NE(pGetActiveVogView(), nullptr);
  EXPECT_EQ(pGetActiveVogView()->GetDocument(), pDoc);
  // The sample's common trusses stand at 600 centres from x = 600, the
  // girder at 4800, all from y = 0 to 8000.
  struct Case {
    CGPoint pnt;
    double dX;  // the truss's x, -1 for none
  };
  for (const Case& c : {Case{{600, 4000, 0}, 600}, Case{{4800, 2000, 0}, 4800}, Case{{-5000, -5000, 0}, -1}}) {
    SCOPED_TRACE(c.dX);
    CRTruss* pTruss = pTrussAt(*pBuffer, c.pnt);
    if (c.dX < 0) {
      EXPECT_EQ(pTruss, nullptr);
    } else {
      ASSERT_NE(pTruss, nullptr);
      EXPECT_NEAR(pTruss->m_pntEnd[0].x, c.dX, 1.0);
    }
  }
  pViews->vReleasePlanView();
  EXPECT_EQ(pGetActiveVogView(), pBefore);
  host.vCloseProject(pDoc);
}

// The sample's hip roof holds its trusses already and the program's catalogue
// offers no truss macro: the run over the roof areas leaves the project as it was.
TEST(ProgramTestRunServicesTest, TheAreaRunOfTheAutoframeTestLeavesAFullRoofAsItWas) {
  TestQtApp();
  vInstallProgram();
  auto* pFraming = TRService<CRTestFramingServices>::Get();
  ASSERT_NE(pFraming, nullptr);
  CTempFolder folder;
  CRTestRunHost host;
  CVogDoc* pDoc = host.pOpenProject(SampleCopy(folder).c_str());
  ASSERT_NE(pDoc, nullptr);
  const int nTrusses = pDoc->pGetTrussAr()->GetSize();
  pFraming->vPlaceTrussesInAreas(*pDoc);
  EXPECT_EQ(pDoc->pGetTrussAr()->GetSize(), nTrusses);
  host.vCloseProject(pDoc);
}
