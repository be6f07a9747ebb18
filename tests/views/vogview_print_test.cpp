// The plan on paper: the page frame of print kind 0 around the drawing, the
// drawing at the project's drawing scale in the frame's picture area, and
// selected objects printed like the others.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cstdlib>

#include "document/vogdoc.h"
#include "model/obarray.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "roof/building_fixture.h"
#include "support/print_sheet.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "views/vogview.h"
#include "walls/wall.h"
#include "wiring/install_model.h"
#include "wiring/program/print_entries.h"

namespace {

QRect rcInked(const QImage& image, const QRect& within) {
  QRect ink;
  for (int y = within.top(); y <= within.bottom(); ++y)
    for (int x = within.left(); x <= within.right(); ++x)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ink |= QRect(x, y, 1, 1);
  return ink;
}

TEST(PlanPrint, TheDrawingFillsTheFramesAreaAtTheDrawingScale) {
  TestQtApp();
  vInstallModel();
  CTempFolder folder;
  // A frame line 10 mm in and one picture area of 200 x 150 mm.
  folder.Write("plan.sec", "SETV $R $WIDTH -100\nBOX 100 100 $R 200\nBILD 500 1900 2000 1500\n");
  CVogDoc doc;
  rooftest::FillBuilding(doc);
  doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  pPrint->vSetFrameFile(0, "plan.sec");
  pPrint->m_bAutoScale = 0;
  pPrint->m_dFixedScale = 200.0;
  CVogView view(&doc);
  // A selected wall prints like the others, and stays selected.
  doc.m_pSelection->Add(doc.pGetWallAr()->GetAt(0));
  const CGViewTransform screen = view.m_Transform;

  QImage sheet = PrintTestSheetA4();
  {
    QPainter painter(&sheet);
    ASSERT_TRUE(view.bPrintPage(painter, sheet.rect()));
  }
  if (getenv("PLAN_PRINT_DUMP")) sheet.save(getenv("PLAN_PRINT_DUMP"));
  EXPECT_EQ(doc.m_pSelection->GetSize(), 1);
  EXPECT_EQ(view.m_pActiveTransform, &view.m_Transform);
  EXPECT_DOUBLE_EQ(view.m_Transform.dScale, screen.dScale);
  // The drawing lies inside the area (left 50 mm, top 20 mm from the sheet's
  // top, 200 x 150 mm), centred on it; at 1:200 the 10 m wall is 50 mm long.
  const QRect area(500, 200, 2000, 1500);
  const QRect ink = rcInked(sheet, area.adjusted(-50, -50, 50, 50));
  ASSERT_FALSE(ink.isEmpty());
  EXPECT_TRUE(area.contains(ink)) << ink.x() << " " << ink.y() << " " << ink.width() << " " << ink.height();
  EXPECT_GE(ink.width(), 500);
  EXPECT_LT(ink.width(), 1300);
  EXPECT_NEAR(ink.center().x(), area.center().x(), 300);
  // The frame's line, and nothing else outside the area.
  EXPECT_FALSE(rcInked(sheet, QRect(0, 1895, 2970, 10)).isEmpty());
  EXPECT_TRUE(rcInked(sheet, QRect(0, 0, 2970, 150)).isEmpty());
}

}  // namespace

namespace {

// A page detail prints its part of the plan at its own scale in its own place
// of the page, clipped to its rectangle, and remembers where it went.
TEST(PlanPrint, APageDetailPrintsItsSourceAtItsScaleInItsPlace) {
  TestQtApp();
  vInstallModel();
  vInstallPrintEntries();
  CTempFolder folder;
  folder.Write("plan.sec", "BILD 500 1900 2000 1500\n");
  CVogDoc doc;
  rooftest::FillBuilding(doc);
  doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  pPrint->vSetFrameFile(0, "plan.sec");
  pPrint->m_bAutoScale = 0;
  pPrint->m_dFixedScale = 200.0;
  CVogView view(&doc);
  // The building (10 x 8 m) in a 12 x 10 m source at 1:1000: 120 x 100 page
  // units around (1500, -75), in the strip above the plan's area.
  auto* pDetail = new CRDetail(CRect(1500, -75, 1500, -75), CGRect(-1000, 9000, 11000, -1000),
                               *view.GetDrawView().m_pShowMode, *doc.pGetLayers(), 0);
  pDetail->m_dScale = 1000;
  doc.vAddDetail(pDetail);
  QImage sheet = PrintTestSheetA4();
  {
    QPainter painter(&sheet);
    ASSERT_TRUE(view.bPrintPage(painter, sheet.rect()));
  }
  const QRect strip(0, 0, 2970, 190);
  const QRect ink = rcInked(sheet, strip);
  ASSERT_FALSE(ink.isEmpty()) << "the detail is drawn";
  const QRect detail(1440, 25, 120, 100);
  EXPECT_TRUE(detail.contains(ink)) << ink.x() << " " << ink.y() << " " << ink.width() << " " << ink.height();
  // The 10 m wall at 1:1000 is 10 mm long.
  EXPECT_GE(ink.width(), 95);
  EXPECT_EQ(pDetail->vGetScreenRect().left, 1440);
  EXPECT_EQ(pDetail->vGetScreenRect().top, 25);
  EXPECT_EQ(pDetail->vGetScreenRect().right, 1560);
  EXPECT_EQ(pDetail->vGetScreenRect().bottom, 125);

  // The document's own detail is the plan as it printed: its rectangle on the
  // page (y up from the top edge) holds the plan's ink in the area below.
  vSetActiveVogView(&view);
  CRDocAsDetail docDetail(&doc);
  const CRect rc = docDetail.vGetScaledRect();
  vSetActiveVogView(nullptr);
  const QRect plan = rcInked(sheet, QRect(500, 200, 2000, 1500));
  ASSERT_FALSE(plan.isEmpty());
  EXPECT_LE(std::min(rc.left, rc.right), plan.left() + 2);
  EXPECT_GE(std::max(rc.left, rc.right), plan.right() - 2);
  EXPECT_GE(std::max(rc.top, rc.bottom), -plan.top() - 2);
  EXPECT_LE(std::min(rc.top, rc.bottom), -plan.bottom() + 2);
  EXPECT_LT(std::abs(rc.right - rc.left), 2 * plan.width()) << "the plan's extents, not the page";
}

}  // namespace
