// The plan view's proposals to the dialogs below it.
#include <gtest/gtest.h>

#include <QImage>

#include "commands/engine.h"
#include "document/vogdoc.h"
#include "geometry/rect.h"
#include "support/qt_app.h"
#include "views/vogview.h"
#include "widgets/small_dlgs.h"
#include "wiring/program/shell_services.h"

namespace {

CGRect Area(double dWidth, double dHeight) {
  CGRect area;
  area.left = 100.0;
  area.right = 100.0 + dWidth;
  area.top = 50.0 + dHeight;
  area.bottom = 50.0;
  return area;
}

TEST(CameraScaleTest, TheLargerRatioRoundsUpToTheNextMultipleOfFive) {
  // A4 portrait's printable part in 0.1 mm, y up.
  const CRect a4(0, 0, 1900, -2770);
  struct Case {
    double dWidth, dHeight;
    int nScale;
  };
  const Case cases[] = {
      {2000, 1000, 15},     // width decides: 10.5 -> 10 -> 15
      {1900, 1000, 15},     // exactly 10 still goes one step up
      {1000, 27700, 105},   // height decides: 100 -> 105
      {12000, 8000, 65},    // 63.1 -> 63 -> 65
      {0, 0, 5},            // a point gets the smallest scale
      {1e300, 1, 1000000},  // beyond any plan: the largest
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dWidth << " x " << c.dHeight);
    EXPECT_EQ(nCameraScaleFor(Area(c.dWidth, c.dHeight), a4), c.nScale);
  }
  // Upside-down rectangles measure the same; a page without size proposes the smallest.
  CGRect flipped = Area(2000, 1000);
  std::swap(flipped.left, flipped.right);
  EXPECT_EQ(nCameraScaleFor(flipped, a4), 15);
  EXPECT_EQ(nCameraScaleFor(Area(2000, 1000), CRect(0, 0, 0, 0)), 5);
}

TEST(CameraScaleTest, TheSnapshotDialogAsksThePlanViews) {
  TestQtApp();
  vInstallViewServices();
  // Without an active plan view the default printer's page still gives a proposal.
  CRCameraScaleServices* pProposer = TRService<CRCameraScaleServices>::Get();
  ASSERT_NE(pProposer, nullptr);
  for (int nOrientation : {0, 1}) {
    const int nScale = pProposer->nProposeScale(Area(2000, 1000), nOrientation);
    EXPECT_GE(nScale, 5);
    EXPECT_EQ(nScale % 5, 0);
  }
}

TEST(PlanViewPaintTest, TheInsertionCrossIsDrawnWithoutACommandToo) {
  TestQtApp();
  vInstallViewServices();
  GetCommandEngine().vSetCommand(nullptr);
  CVogDoc doc;
  CVogView view(&doc);
  view.resize(300, 200);
  view.OnInitialUpdate();
  const auto nNonWhite = [](const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        if ((image.pixel(x, y) & 0xFFFFFF) != 0xFFFFFF) ++n;
    return n;
  };
  // The empty project's picture is white but for the cross at the insertion point.
  view.m_pntInsert = view.m_Transform.pntOrigin;
  view.vRedraw();
  const int nWithCross = nNonWhite(view.GetPicture());
  EXPECT_GT(nWithCross, 0) << "the cross shows without a command";
}

}  // namespace
