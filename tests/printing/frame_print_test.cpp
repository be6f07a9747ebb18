// The page frame of the 3-D picture's printout on a painter: the template of
// print kind 2 draws its frame and gives the picture boxes before the
// pictures, and its texts after them.
#include "printing/frame_print.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <vector>

#include "document/vogdoc.h"
#include "printing/records/print_records.h"
#include "support/print_sheet.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "wiring/install_model.h"

namespace {

int nDarkPixels(const QImage& image, const QRect& rect) {
  int n = 0;
  for (int y = rect.top(); y <= rect.bottom(); ++y)
    for (int x = rect.left(); x <= rect.right(); ++x)
      if (qGray(image.pixel(x, y)) < 128) ++n;
  return n;
}

TEST(FramePrintFor3D, TheTemplateOfKindTwoFramesTheSheetAndPlacesThePictures) {
  TestQtApp();
  vInstallModel();
  CTempFolder folder;
  folder.Write("three.sec", "FRAME5 100 100 100 100\nBILD 200 1000 1000 500\nTEXT_40000 200 200 Hello\n");
  CVogDoc doc;
  doc.m_pData->m_sProjectDir = CString(folder.Path().string().c_str());
  CRPrint* pPrint = doc.m_pData->m_Print.pAs<CRPrint>();
  ASSERT_NE(pPrint, nullptr);
  CRFramePrintFor3D printing;

  // No template named for the 3-D picture: no frame, the whole page.
  QImage sheet = PrintTestSheetA4();
  std::vector<QRect> boxes;
  {
    QPainter painter(&sheet);
    printing.vPageFrame(&doc, painter, sheet.rect(), 0, boxes);
    printing.vPageFrame(&doc, painter, sheet.rect(), 1, boxes);
  }
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(nDarkPixels(sheet, sheet.rect()), 0);

  pPrint->vSetFrameFile(2, "three.sec");
  {
    QPainter painter(&sheet);
    printing.vPageFrame(&doc, painter, sheet.rect(), 0, boxes);
    ASSERT_EQ(boxes.size(), 1u);
    // 200 right of the sheet's corner, its top 1000 above the bottom edge.
    EXPECT_NEAR(boxes[0].left(), 200, 1);
    EXPECT_NEAR(boxes[0].top(), 1100, 1);
    EXPECT_NEAR(boxes[0].width(), 1000, 2);
    EXPECT_NEAR(boxes[0].height(), 500, 2);
    // The texts wait for the second pass.
    EXPECT_EQ(nDarkPixels(sheet, QRect(200, 1800, 400, 120)), 0);
    printing.vPageFrame(&doc, painter, sheet.rect(), 1, boxes);
  }
  // The frame's edge 10 mm in, and the text on its baseline 20 mm above the bottom.
  EXPECT_GT(nDarkPixels(sheet, QRect(400, 98, 1000, 5)), 1000);
  EXPECT_GT(nDarkPixels(sheet, QRect(200, 1850, 400, 52)), 50);
  EXPECT_EQ(printing.sPdfFileName(nullptr), CString());
}

}  // namespace
