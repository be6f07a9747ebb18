// The plan's and the 3-D picture's printouts as print jobs: their PDF files
// read back (pages and texts), and the print preview paged through, zoomed,
// the plan moved on its page and put back.
#include "views/print_jobs.h"

#include <gtest/gtest.h>

#include <QLayout>
#include <QToolBar>

#include <QPainter>
#include <filesystem>
#include <string>

#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "platform/ini.h"
#include "platform/qt/print_target.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "roof/building_fixture.h"
#include "roof/roof_fixtures.h"
#include "support/list_joists.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "views/print_preview_view.h"
#include "views/view3d.h"
#include "views/vogview.h"
#include "wiring/install_model.h"

namespace {

namespace fs = std::filesystem;

// A plan project in a folder of its own, its layout frame with a picture
// area and a text, and its PDF files in the folder's "PDF".
class PlanPrintJobs : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallModel();
    m_folder.Write("plan.sec",
                   "BOX 100 100 2870 2000\nTEXT_35010 300 300 Layout sheet <20>/<21>\nBILD 200 1900 2700 400\n");
    rooftest::FillBuilding(m_doc);
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    m_doc.SetPathName(CString((m_folder.Path().string() + "/House.vgp").c_str()));
    CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(pPrint, nullptr);
    pPrint->vSetFrameFile(0, "plan.sec");
    pPrint->m_bAutoScale = 0;
    pPrint->m_dFixedScale = 200.0;
    bWriteIniString("PDF", "OutputPath", "%p\\PDF", sGetProgramIni().c_str());
    m_pView = std::make_unique<CVogView>(&m_doc);
  }
  void TearDown() override {
    m_pView.reset();
    bWriteIniString("PDF", "OutputPath", nullptr, sGetProgramIni().c_str());
    AppPrinter() = CGAppPrinter();
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::unique_ptr<CVogView> m_pView;
  CGQtPrinterServices m_printers;
  TRServiceScope<CGPrinterServices> m_printerScope{&m_printers};
};

TEST_F(PlanPrintJobs, ThePlansPdfCopyIsOnePageWithItsFrameTexts) {
  CRPlanPrintJob job(*m_pView);
  job.vSetTitle(sGetPrintTitle(m_doc, kPrintingTypeLayout));
  ASSERT_TRUE(bPrintPdfCopy(job, m_doc, kPrintingTypeLayout, kPrintKindLayout));
  const std::string path = (m_folder.Path() / "PDF" / "Layout.pdf").string();
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(pdftest::PageCount(path), 1);
  EXPECT_NE(pdftest::PageText(path, 1).find("Layout sheet 1/1"), std::string::npos) << pdftest::PageText(path, 1);
  // The run is over: the next print goes to the printer again.
  EXPECT_TRUE(AppPrinter().m_sPdfFile.IsEmpty());
}

// A frame's list fields print their lists on the sheet: the joist list
// (field 313) one line per joist, in the frame's fixed-pitch face.
TEST_F(PlanPrintJobs, AFramesListFieldPrintsItsLinesOnTheSheet) {
  m_folder.Write("lists.sec", "BOX 100 100 2870 2000\nTEXT_35010 300 300 Joists:\nTEXT_35010 300 400 <313>\n");
  m_doc.m_pData->m_Print.pAs<CRPrint>()->vSetFrameFile(0, "lists.sec");
  m_doc.vSetCommonString(17, "Arial");
  m_doc.vSetCommonShort(215, 25);
  for (const auto& [pszMark, nDepth] : {std::pair{"J1", 220}, std::pair{"J2", 195}}) {
    AddListJoist(m_doc, pszMark, nDepth, "C24");
    m_folder.Write(std::string(pszMark) + ".kbi", "[GEO_KBW]\nLength=3000\n");
  }
  m_doc.pRefillAllTrusses();
  CRPlanPrintJob job(*m_pView);
  ASSERT_TRUE(bPrintPdfCopy(job, m_doc, kPrintingTypeLayout, kPrintKindLayout));
  const std::string path = (m_folder.Path() / "PDF" / "Layout.pdf").string();
  ASSERT_EQ(pdftest::PageCount(path), 1);
  const std::string text = pdftest::PageText(path, 1);
  for (const char* psz : {"Joists:", "J1 45 x 220 C24 3000 mm", "J2 45 x 195 C24 3000 mm"})
    EXPECT_NE(text.find(psz), std::string::npos) << psz << "\n" << text;
  EXPECT_EQ(text.find("Courier"), std::string::npos) << "the face lines are no text of the sheet";
  for (CObject* p : *m_doc.pGetTrussAr()) delete p;
  m_doc.pGetTrussAr()->RemoveAll();
  m_doc.pRefillAllTrusses();
}

TEST_F(PlanPrintJobs, ThePreviewShowsThePageAndMovesThePlanOnIt) {
  CVogView& view = *m_pView;
  CRPreviewView preview([&view]() { return std::make_unique<CRPlanPrintJob>(view); }, &m_doc);
  preview.resize(900, 700);
  ASSERT_EQ(preview.nPages(), 1);
  const QImage before = preview.Pages()[0];
  // One page: nothing to page through; zoom in first, then out.
  EXPECT_FALSE(preview.bCommandEnabled(ID_PREVIEW_NEXT));
  EXPECT_FALSE(preview.bCommandEnabled(ID_PREVIEW_PREV));
  EXPECT_FALSE(preview.bCommandEnabled(ID_PREVIEW_ZOOM_OUT));
  EXPECT_TRUE(preview.bOnCommand(ID_PREVIEW_ZOOM_IN));
  EXPECT_TRUE(preview.bCommandEnabled(ID_PREVIEW_ZOOM_OUT));
  EXPECT_TRUE(preview.bOnCommand(ID_PREVIEW_ZOOM_OUT));
  // The move command is current: pressed and released, the plan moves by the difference.
  ASSERT_NE(preview.pGetCommand(), nullptr);
  EXPECT_EQ(preview.pGetCommand()->nGetId(), static_cast<UINT>(ID_PREVIEW_MOVE));
  m_doc.SetModifiedFlag(false);
  preview.pGetCommand()->vOnButtonDown(CPoint(1000, -800));
  preview.pGetCommand()->vOnButtonUp(CPoint(1300, -900));
  EXPECT_EQ(m_doc.m_ptPrintOffset, CPoint(300, -100));
  EXPECT_TRUE(m_doc.IsModified());
  ASSERT_EQ(preview.nPages(), 1);
  EXPECT_NE(preview.Pages()[0], before) << "the page is drawn again with the plan moved";
  EXPECT_TRUE(preview.bOnCommand(ID_PREVIEW_RESET_OFFSET));
  EXPECT_EQ(m_doc.m_ptPrintOffset, CPoint(0, 0));
  EXPECT_EQ(preview.Pages()[0], before);
  // A window point on the page's corners is the page's corners in 0.1 mm.
  const QRect shown = preview.rcPageOnScreen(0);
  EXPECT_EQ(preview.ptToPage(shown.topLeft()), CPoint(0, 0));
  const CPoint far = preview.ptToPage(shown.topLeft() + QPoint(shown.width(), shown.height()));
  EXPECT_EQ(far.x, 2970);
  EXPECT_EQ(far.y, -2100);
}

// Pages that say which they are.
class CNumberedPagesJob : public CGPrinterJob {
 public:
  explicit CNumberedPagesJob(UINT nPages) : m_nPages(nPages) {}
  bool bPreparePrinting(CPrintInfo* pInfo, bool) override {
    pInfo->SetMaxPage(m_nPages);
    return bDoPreparePrinting(*pInfo);
  }
  void vPrintPage(CDC*, CPrintInfo* pInfo) override {
    QPainter* p = pPrintTargetPainter(pInfo->m_pTarget.get());
    ASSERT_NE(p, nullptr);
    // Page n blackens its first n tenths of the width.
    const CRect rc = pInfo->m_pTarget->rcPageDevice();
    p->fillRect(QRect(0, 0, rc.right * static_cast<int>(pInfo->m_nCurPage) / 10, 20), Qt::black);
  }

 private:
  UINT m_nPages;
};

int nBlackTenths(const QImage& page) {
  int n = 0;
  for (int i = 0; i < 10; ++i)
    if (page.pixelColor(page.width() * i / 10 + 2, 5) == QColor(Qt::black)) ++n;
  return n;
}

TEST(PrintPreview, PagesThroughAllPagesOneOrTwoAtATime) {
  TestQtApp();
  CRPreviewView preview([]() { return std::make_unique<CNumberedPagesJob>(3); }, nullptr);
  preview.resize(900, 700);
  ASSERT_EQ(preview.nPages(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(nBlackTenths(preview.Pages()[static_cast<size_t>(i)]), i + 1);
  EXPECT_EQ(preview.pGetCommand(), nullptr) << "no plan: no mouse commands";
  EXPECT_FALSE(preview.bCommandEnabled(ID_PREVIEW_MOVE));
  struct Step {
    UINT nCommand;
    bool bDone;
    int nPage;
  };
  const Step steps[] = {{ID_PREVIEW_PREV, false, 0}, {ID_PREVIEW_NEXT, true, 1}, {ID_PREVIEW_NEXT, true, 2},
                        {ID_PREVIEW_NEXT, false, 2}, {ID_PREVIEW_PREV, true, 1}, {ID_PREVIEW_PREV, true, 0},
                        {ID_PREVIEW_PAGES, true, 0}, {ID_PREVIEW_NEXT, true, 2}, {ID_PREVIEW_NEXT, false, 2},
                        {ID_PREVIEW_PREV, true, 0}};
  for (const Step& s : steps) {
    EXPECT_EQ(preview.bOnCommand(s.nCommand), s.bDone) << s.nCommand;
    EXPECT_EQ(preview.nCurrentPage(), s.nPage) << s.nCommand;
  }
  EXPECT_TRUE(preview.bTwoPages());
  // Two pages side by side, the second to the right of the first.
  EXPECT_LT(preview.rcPageOnScreen(0).right(), preview.rcPageOnScreen(1).left());
}

// A zoomed page is larger than the room below the bar: the preview shows it
// in that room only, never under (or through) the bar's buttons.
TEST(PrintPreview, AZoomedPageStaysBelowTheBar) {
  TestQtApp();
  CRPreviewView preview([]() { return std::make_unique<CNumberedPagesJob>(1); }, nullptr);
  preview.resize(900, 700);
  preview.layout()->activate();
  for (int i = 0; i < 6; ++i) preview.bOnCommand(ID_PREVIEW_ZOOM_IN);
  const auto* pBar = preview.findChild<QToolBar*>();
  ASSERT_NE(pBar, nullptr);
  const QRect rcBar = pBar->geometry();
  ASSERT_GT(rcBar.height(), 0);
  ASSERT_LT(preview.rcPageOnScreen(0).top(), rcBar.top()) << "the zoomed page reaches above the bar";
  // The preview's own painting, without its bar.
  QImage own(preview.size(), QImage::Format_RGB32);
  own.fill(Qt::red);
  preview.render(&own, QPoint(), QRegion(), QWidget::DrawWindowBackground);
  const QColor background(128, 128, 128);
  for (int x = 10; x < preview.width(); x += 40)
    EXPECT_EQ(own.pixelColor(x, rcBar.center().y()), background) << "x " << x;
  // Below the bar the page shows.
  EXPECT_EQ(own.pixelColor(preview.width() / 2, rcBar.bottom() + 40), QColor(Qt::white));
}

TEST(Print3DJob, TheThreeDPictureIntoItsPdfFile) {
  TestQtApp();
  vInstallModel();
  CTempFolder folder;
  CVogDoc doc;
  rooftest::BuildRoof(doc, rooftest::Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  doc.m_pData->m_sProjectDir = CString((folder.Path().string() + "/").c_str());
  doc.SetPathName(CString((folder.Path().string() + "/Barn.vgp").c_str()));
  bWriteIniString("PDF", "OutputPath", "%p", sGetProgramIni().c_str());
  bWriteIniString("PDF", "Prefix", "%f-", sGetProgramIni().c_str());
  CRShowMode show;
  for (int n : {7, 23, 25, 26, 51}) show.vSetValue(n, 1);
  CR3DView view(&doc, &show, 0);
  view.resize(400, 300);
  CGQtPrinterServices printers;
  const TRServiceScope<CGPrinterServices> printerScope(&printers);
  CR3DPrintJob job(view);
  EXPECT_TRUE(bPrintPdfCopy(job, doc, kPrintingType3D, kPrintKind3D));
  bWriteIniString("PDF", "OutputPath", nullptr, sGetProgramIni().c_str());
  bWriteIniString("PDF", "Prefix", nullptr, sGetProgramIni().c_str());
  const std::string path = (folder.Path() / "Barn-3D.pdf").string();
  ASSERT_TRUE(fs::exists(path));
  EXPECT_EQ(pdftest::PageCount(path), 1);
  EXPECT_NE(CTempFolder::Read(path).find("/Image"), std::string::npos) << "the picture is missing";
  // The preview of the same job has the one page with the picture on it.
  CRPreviewView preview([&view]() { return std::make_unique<CR3DPrintJob>(view); }, nullptr);
  ASSERT_EQ(preview.nPages(), 1);
  const QImage& page = preview.Pages()[0];
  int nInk = 0;
  for (int y = 0; y < page.height(); y += 4)
    for (int x = 0; x < page.width(); x += 4)
      if (page.pixelColor(x, y) != QColor(Qt::white)) ++nInk;
  EXPECT_GT(nInk, 100);
}

}  // namespace
