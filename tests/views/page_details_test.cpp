// Page details arranged in the plan's print preview: new details dragged out
// of the plan and placed, 3-D details, moving the plan and the details, the
// context menu's commands, deleting every detail as one undo step, and the
// 3-D details' outlines and pictures on the preview's pages.
#include <gtest/gtest.h>

#include <QImage>
#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

#include "document/vogdoc.h"
#include "model/display_items.h"
#include "opengl/detail_3d.h"
#include "platform/qt/print_target.h"
#include "printing/records/detail.h"
#include "printing/records/print_records.h"
#include "roof/building_fixture.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "views/print_jobs.h"
#include "views/print_preview_view.h"
#include "views/vogview.h"
#include "wiring/install_model.h"
#include "wiring/program/print_entries.h"

namespace {

// The detail dialogs answered by the test: the scale given (none: Cancel),
// the display settings and layers changed as told, and whether undo was
// offered while a dialog was open.
class CDetailDialogsDouble : public CRDetailDialogServices {
 public:
  explicit CDetailDialogsDouble(CVogDoc& doc) : m_doc(doc) {}
  bool bAskScale(double& dScale) override {
    m_bUndoOfferedInDialog = m_bUndoOfferedInDialog || m_doc.m_bUndoAllowed != 0;
    if (m_dAnswer <= 0) return false;
    dScale = m_dAnswer;
    return true;
  }
  bool bEditShowMode(CVogDoc&, CRShowMode& show, bool& bChanged) override {
    m_bUndoOfferedInDialog = m_bUndoOfferedInDialog || m_doc.m_bUndoAllowed != 0;
    if (!m_bOk) return false;
    show.vSetValue(SHOW_WALLS, 0);
    bChanged = true;
    return true;
  }
  bool bEditLayers(CVogDoc&, CRLayers&, int& nCurrent, bool& bAllLayers) override {
    m_bUndoOfferedInDialog = m_bUndoOfferedInDialog || m_doc.m_bUndoAllowed != 0;
    if (!m_bOk) return false;
    m_nPresetLayer = nCurrent;
    nCurrent = 7;
    bAllLayers = true;
    return true;
  }

  CVogDoc& m_doc;
  double m_dAnswer = 100;
  bool m_bOk = true;
  int m_nPresetLayer = -1;
  bool m_bUndoOfferedInDialog = false;
};

// The view of a 3-D detail: the entry given (-1: Cancel).
class CViewChoiceDouble : public CR3dDetailDialogServices {
 public:
  int nChooseView(const std::vector<CString>&, int) override { return m_nEntry; }
  int m_nEntry = 0;
};

// A plan project with a layout frame whose picture area is most of the
// page, its preview on the plan view, and the detail dialogs of the test.
class PageDetails : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    vInstallModel();
    vInstallPrintEntries();
    // The test's dialogs over the program's, installed above.
    m_dialogScope.emplace(&m_dialogs);
    m_choiceScope.emplace(&m_choice);
    m_folder.Write("plan.sec", "BILD 200 1900 2700 400\n");
    rooftest::FillBuilding(m_doc);
    m_doc.m_pData->m_sProjectDir = CString((m_folder.Path().string() + "/").c_str());
    CRPrint* pPrint = m_doc.m_pData->m_Print.pAs<CRPrint>();
    ASSERT_NE(pPrint, nullptr);
    pPrint->vSetFrameFile(0, "plan.sec");
    pPrint->m_bAutoScale = 0;
    pPrint->m_dFixedScale = 200.0;
    m_pView = std::make_unique<CVogView>(&m_doc);
    vSetActiveVogView(m_pView.get());
    CVogView& view = *m_pView;
    m_pPreview = std::make_unique<CRPreviewView>([&view]() { return std::make_unique<CRPlanPrintJob>(view); }, &m_doc);
    m_pPreview->vSetPlanView(m_pView.get());
    m_pPreview->resize(900, 700);
  }
  void TearDown() override {
    m_pPreview.reset();
    vSetActiveVogView(nullptr);
    m_pView.reset();
    AppPrinter() = CGAppPrinter();
  }

  // A detail of the project at a page rectangle, showing a model rectangle.
  CRDetail* pAddDetail(const CRect& rcPage, const CGRect& rcSource, double dScale) {
    auto* p = new CRDetail(rcPage, rcSource, m_pView->m_ShowMode, *m_doc.pGetLayers(), 0);
    p->m_dScale = dScale;
    m_doc.vAddDetail(p);
    return p;
  }

  CTempFolder m_folder;
  CVogDoc m_doc;
  std::unique_ptr<CVogView> m_pView;
  std::unique_ptr<CRPreviewView> m_pPreview;
  CGQtPrinterServices m_printers;
  TRServiceScope<CGPrinterServices> m_printerScope{&m_printers};
  CDetailDialogsDouble m_dialogs{m_doc};
  std::optional<TRServiceScope<CRDetailDialogServices>> m_dialogScope;
  CViewChoiceDouble m_choice;
  std::optional<TRServiceScope<CR3dDetailDialogServices>> m_choiceScope;
};

// The part of the plan a drag shows does not depend on the drag's direction,
// the scale is asked, and a click places the detail on the page.
TEST_F(PageDetails, ADraggedRectangleBecomesADetailPlacedByAClick) {
  CRPreviewView& preview = *m_pPreview;
  ASSERT_TRUE(preview.bOnCommand(ID_PREVIEW_NEW_DETAIL));
  auto* pCmd = dynamic_cast<CRPvCmdDetail*>(preview.pGetCommand());
  ASSERT_NE(pCmd, nullptr);
  // Bottom-right to top-left first.
  pCmd->vOnButtonDown(CPoint(1400, -1300));
  EXPECT_EQ(pCmd->eGetState(), CRPvCmdDetail::kDragging);
  pCmd->vOnButtonUp(CPoint(1000, -1000));
  ASSERT_EQ(pCmd->eGetState(), CRPvCmdDetail::kPlacing);
  ASSERT_NE(pCmd->pGetPending(), nullptr);
  const CGRect first = pCmd->pGetPending()->m_rcSource;
  EXPECT_DOUBLE_EQ(pCmd->pGetPending()->m_dScale, 100.0);
  EXPECT_EQ(m_doc.m_Details.GetSize(), 0) << "not the project's before it is placed";
  // At 1:200 the 40 x 30 mm dragged are 8 x 6 m of the plan, left below right and top above bottom.
  EXPECT_NEAR(first.right - first.left, 8000, 60);
  EXPECT_NEAR(first.top - first.bottom, 6000, 60);
  m_doc.SetModifiedFlag(false);
  pCmd->vOnButtonUp(CPoint(2000, -400));
  ASSERT_EQ(m_doc.m_Details.GetSize(), 1);
  CRDetail* pPlaced = m_doc.m_Details.GetAt(0);
  EXPECT_EQ(pPlaced->vGetScaledRect().CenterPoint(), CPoint(2000, -400));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(pCmd->eGetState(), CRPvCmdDetail::kIdle);
  // The other direction gives the same part of the plan.
  pCmd->vOnButtonDown(CPoint(1000, -1000));
  pCmd->vOnButtonUp(CPoint(1400, -1300));
  ASSERT_NE(pCmd->pGetPending(), nullptr);
  EXPECT_DOUBLE_EQ(pCmd->pGetPending()->m_rcSource.left, first.left);
  EXPECT_DOUBLE_EQ(pCmd->pGetPending()->m_rcSource.top, first.top);
  EXPECT_DOUBLE_EQ(pCmd->pGetPending()->m_rcSource.right, first.right);
  EXPECT_DOUBLE_EQ(pCmd->pGetPending()->m_rcSource.bottom, first.bottom);
}

TEST_F(PageDetails, ACancelledScaleLeavesNoDetail) {
  m_dialogs.m_dAnswer = 0;
  ASSERT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_NEW_DETAIL));
  auto* pCmd = dynamic_cast<CRPvCmdDetail*>(m_pPreview->pGetCommand());
  ASSERT_NE(pCmd, nullptr);
  pCmd->vOnButtonDown(CPoint(1000, -1000));
  pCmd->vOnButtonUp(CPoint(1400, -1300));
  EXPECT_EQ(pCmd->eGetState(), CRPvCmdDetail::kIdle);
  EXPECT_EQ(pCmd->pGetPending(), nullptr);
  EXPECT_EQ(m_doc.m_Details.GetSize(), 0);
  EXPECT_FALSE(m_dialogs.m_bUndoOfferedInDialog) << "no undo while the scale is asked";
}

// The detail being placed is the command's own: an undo while it waits for
// the click takes nothing from it, and the click still places it.
TEST_F(PageDetails, UndoWhileADetailWaitsToBePlaced) {
  m_doc.vAddUndo(ID_PREVIEW_NEW_DETAIL);
  pAddDetail(CRect(300, -300, 300, -300), CGRect(0, 1000, 1000, 0), 50);
  ASSERT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_NEW_DETAIL));
  auto* pCmd = dynamic_cast<CRPvCmdDetail*>(m_pPreview->pGetCommand());
  ASSERT_NE(pCmd, nullptr);
  pCmd->vOnButtonDown(CPoint(1000, -1000));
  pCmd->vOnButtonUp(CPoint(1400, -1300));
  ASSERT_EQ(pCmd->eGetState(), CRPvCmdDetail::kPlacing);
  ASSERT_TRUE(m_doc.OnUpdateUndo());
  m_doc.OnUndo();
  EXPECT_EQ(m_doc.m_Details.GetSize(), 0) << "the undo took the earlier detail back";
  pCmd->vOnButtonUp(CPoint(1500, -500));
  ASSERT_EQ(m_doc.m_Details.GetSize(), 1);
  EXPECT_EQ(m_doc.m_Details.GetAt(0)->vGetScaledRect().CenterPoint(), CPoint(1500, -500));
}

// A 3-D detail is at least 1 mm each way; its view is chosen at once.
TEST_F(PageDetails, AThreeDDetailNeedsOneMillimetreEachWay) {
  struct Case {
    int nWidth, nHeight, nChoice;
    int nDetails;
  };
  const Case cases[] = {{9, 400, 0, 0}, {400, 9, 0, 0}, {10, 10, 0, 1}, {400, 300, -1, 0}, {400, 300, 0, 1}};
  for (const Case& c : cases) {
    m_doc.vDeleteDetails();
    m_choice.m_nEntry = c.nChoice;
    ASSERT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_NEW_3D_DETAIL));
    CRPvCommand* pCmd = m_pPreview->pGetCommand();
    pCmd->vOnButtonDown(CPoint(1000, -1000));
    pCmd->vOnButtonUp(CPoint(1000 + c.nWidth, -1000 - c.nHeight));
    ASSERT_EQ(m_doc.m_Details.GetSize(), c.nDetails) << c.nWidth << "x" << c.nHeight << " choice " << c.nChoice;
    if (c.nDetails == 0) continue;
    auto* p = dynamic_cast<CR3dDetail*>(m_doc.m_Details.GetAt(0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_nBookmark, -1);
    // Where it lies on the page is the rectangle dragged.
    const CRect rc = p->vGetScaledRect();
    EXPECT_EQ(rc, CRect(1000, -1000, 1000 + c.nWidth, -1000 - c.nHeight));
  }
}

// A press on a detail moves that detail (the earliest of overlapping ones);
// a press elsewhere moves the plan on its page.
TEST_F(PageDetails, TheMoveCommandMovesTheDetailUnderThePressOrThePlan) {
  CRDetail* pFirst = pAddDetail(CRect(1000, -1000, 1000, -1000), CGRect(0, 4000, 4000, 0), 100);
  CRDetail* pSecond = pAddDetail(CRect(1100, -1000, 1100, -1000), CGRect(0, 4000, 4000, 0), 100);
  m_pPreview->vRender();
  CRPvCommand* pMove = m_pPreview->pGetCommand();
  ASSERT_EQ(pMove->nGetId(), static_cast<UINT>(ID_PREVIEW_MOVE));
  EXPECT_EQ(m_pPreview->pFindDetailAt(CPoint(1050, -1000)), pFirst);
  pMove->vOnButtonDown(CPoint(1050, -1000));
  pMove->vOnButtonUp(CPoint(1250, -1100));
  EXPECT_EQ(pFirst->vGetScaledRect().CenterPoint(), CPoint(1200, -1100));
  EXPECT_EQ(pSecond->vGetScaledRect().CenterPoint(), CPoint(1100, -1000));
  EXPECT_EQ(m_doc.m_ptPrintOffset, CPoint(0, 0));
  // Far from both: the plan.
  pMove->vOnButtonDown(CPoint(300, -1800));
  pMove->vOnButtonUp(CPoint(400, -1850));
  EXPECT_EQ(m_doc.m_ptPrintOffset, CPoint(100, -50));
  EXPECT_EQ(pFirst->vGetScaledRect().CenterPoint(), CPoint(1200, -1100));
}

// The context menu of a detail and of the plan, as the project and the
// plan's following allow.
TEST_F(PageDetails, TheContextMenusOfADetailAndOfThePlan) {
  CRDetail* pDetail = pAddDetail(CRect(1000, -1000, 1000, -1000), CGRect(0, 4000, 4000, 0), 100);
  CRDocAsDetail* pPlan = m_doc.pGetDocAsDetail();
  ASSERT_NE(pPlan, nullptr);
  using V = std::vector<UINT>;
  EXPECT_EQ(m_pPreview->ContextCommands(*pDetail),
            (V{ID_DETAIL_SCALE, ID_DETAIL_DISPLAY_SETTINGS, ID_LAYERS, ID_DETAIL_DELETE}));
  pPlan->m_bFollowing = 1;
  EXPECT_EQ(m_pPreview->ContextCommands(*pPlan), (V{ID_DETAIL_DISPLAY_SETTINGS, ID_LAYERS}));
  pPlan->m_bFollowing = 0;
  EXPECT_EQ(m_pPreview->ContextCommands(*pPlan), (V{ID_DETAIL_DISPLAY_SETTINGS, ID_LAYERS, ID_DETAIL_FOLLOW_VIEW}));
  // A project without layers offers no layer sheet.
  m_doc.m_pData->m_bUseLayers = 0;
  EXPECT_EQ(m_pPreview->ContextCommands(*pDetail), (V{ID_DETAIL_SCALE, ID_DETAIL_DISPLAY_SETTINGS, ID_DETAIL_DELETE}));
}

// The context commands on a detail: the scale, the display settings and the
// layers as the dialogs answer, no undo while they are open, and deleting.
TEST_F(PageDetails, TheContextCommandsChangeTheDetail) {
  CRDetail* pDetail = pAddDetail(CRect(1000, -1000, 1000, -1000), CGRect(0, 4000, 4000, 0), 100);
  pDetail->m_nCurrentLayer = 3;
  m_dialogs.m_dAnswer = 25;
  m_doc.SetModifiedFlag(false);
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_DETAIL_SCALE, pDetail));
  EXPECT_DOUBLE_EQ(pDetail->m_dScale, 25.0);
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_DETAIL_DISPLAY_SETTINGS, pDetail));
  EXPECT_FALSE(pDetail->m_ShowMode.bIsOn(SHOW_WALLS));
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_LAYERS, pDetail));
  EXPECT_EQ(m_dialogs.m_nPresetLayer, 3) << "the sheet starts on the detail's current layer";
  EXPECT_EQ(pDetail->m_nCurrentLayer, 7);
  EXPECT_TRUE(pDetail->m_ShowMode.bIsOn(SHOW_ALL_LAYERS));
  EXPECT_FALSE(m_dialogs.m_bUndoOfferedInDialog);
  EXPECT_TRUE(m_doc.m_bUndoAllowed) << "undo comes back after the dialogs";
  EXPECT_EQ(m_pPreview->pGetContextDetail(), nullptr);
  // Cancel changes nothing.
  m_dialogs.m_dAnswer = 0;
  EXPECT_FALSE(m_pPreview->bOnContextCommand(ID_DETAIL_SCALE, pDetail));
  EXPECT_DOUBLE_EQ(pDetail->m_dScale, 25.0);
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_DETAIL_DELETE, pDetail));
  EXPECT_EQ(m_doc.m_Details.GetSize(), 0);
}

// The plan's display settings and layers are its own once edited, and
// follow the view again on the follow command; Cancel keeps it following.
TEST_F(PageDetails, EditingThePlansSettingsEndsFollowingTheView) {
  CRDocAsDetail* pPlan = m_doc.pGetDocAsDetail();
  ASSERT_NE(pPlan, nullptr);
  pPlan->m_bFollowing = 1;
  m_dialogs.m_bOk = false;
  EXPECT_FALSE(m_pPreview->bOnContextCommand(ID_DETAIL_DISPLAY_SETTINGS, pPlan));
  EXPECT_TRUE(pPlan->m_bFollowing);
  m_dialogs.m_bOk = true;
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_LAYERS, pPlan));
  EXPECT_FALSE(pPlan->m_bFollowing);
  EXPECT_TRUE(m_pPreview->bOnContextCommand(ID_DETAIL_FOLLOW_VIEW, pPlan));
  EXPECT_TRUE(pPlan->m_bFollowing);
  EXPECT_FALSE(m_pPreview->bOnContextCommand(ID_DETAIL_DELETE, pPlan)) << "the plan stays on its page";
}

// The program preferences open from the preview; OK marks the project
// changed, Cancel does not.
TEST_F(PageDetails, ThePreferencesOpenFromThePreview) {
  EXPECT_FALSE(m_pPreview->bCommandEnabled(ID_3D_PREFERENCES)) << "nobody to open them";
  int nCalls = 0;
  bool bAnswer = false;
  m_pPreview->vSetPreferencesCall([&]() {
    ++nCalls;
    return bAnswer;
  });
  m_doc.SetModifiedFlag(false);
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_3D_PREFERENCES));
  EXPECT_FALSE(m_doc.IsModified());
  bAnswer = true;
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_3D_PREFERENCES));
  EXPECT_TRUE(m_doc.IsModified());
  EXPECT_EQ(nCalls, 2);
}

// The printer set-up lays the pages out on the paper chosen; Cancel keeps them.
TEST_F(PageDetails, ThePrinterSetUpLaysThePagesOutAgain) {
  EXPECT_FALSE(m_pPreview->bCommandEnabled(ID_PREVIEW_PRINTER_SETUP));
  AppPrinter().m_nOrientation = kPrintLandscape;
  m_pPreview->vRender();
  ASSERT_EQ(m_pPreview->nPages(), 1);
  EXPECT_GT(m_pPreview->Pages()[0].width(), m_pPreview->Pages()[0].height());
  bool bOk = false;
  m_pPreview->vSetPrinterSetupCall([&]() {
    if (bOk) AppPrinter().m_nOrientation = kPrintPortrait;
    return bOk;
  });
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_PRINTER_SETUP));
  EXPECT_GT(m_pPreview->Pages()[0].width(), m_pPreview->Pages()[0].height()) << "cancelled";
  bOk = true;
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_PRINTER_SETUP));
  ASSERT_EQ(m_pPreview->nPages(), 1);
  EXPECT_LT(m_pPreview->Pages()[0].width(), m_pPreview->Pages()[0].height()) << "portrait now";
  // A page point maps onto the portrait page: its far corner is 210 x 297 mm.
  const QRect shown = m_pPreview->rcPageOnScreen(0);
  const CPoint far = m_pPreview->ptToPage(shown.topLeft() + QPoint(shown.width(), shown.height()));
  EXPECT_EQ(far.x, 2100);
  EXPECT_EQ(far.y, -2970);
}

TEST_F(PageDetails, DeletingEveryDetailIsOneUndoStep) {
  pAddDetail(CRect(1000, -1000, 1000, -1000), CGRect(0, 4000, 4000, 0), 100);
  pAddDetail(CRect(2000, -1000, 2000, -1000), CGRect(0, 4000, 4000, 0), 50);
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_DELETE_DETAILS));
  EXPECT_EQ(m_doc.m_Details.GetSize(), 0);
  EXPECT_FALSE(m_pPreview->bCommandEnabled(ID_PREVIEW_DELETE_DETAILS));
  m_doc.OnUndo();
  ASSERT_EQ(m_doc.m_Details.GetSize(), 2);
  EXPECT_DOUBLE_EQ(m_doc.m_Details.GetAt(1)->m_dScale, 50.0);
}

// Ink inside and on the border of a page rectangle of the preview's page.
struct CInk {
  int nBorder = 0;
  int nInside = 0;
};
CInk InkOf(const QImage& page, const CRect& rcPage, const QSize& units) {
  const auto px = [&](int x) { return x * page.width() / units.width(); };
  const auto py = [&](int y) { return -y * page.height() / units.height(); };
  const QRect r =
      QRect(QPoint(px(rcPage.left), py(rcPage.top)), QPoint(px(rcPage.right), py(rcPage.bottom))).normalized();
  CInk ink;
  for (int y = r.top() - 1; y <= r.bottom() + 1; ++y)
    for (int x = r.left() - 1; x <= r.right() + 1; ++x) {
      if (page.pixelColor(x, y) == QColor(Qt::white)) continue;
      const bool bBorder = x <= r.left() + 1 || x >= r.right() - 1 || y <= r.top() + 1 || y >= r.bottom() - 1;
      ++(bBorder ? ink.nBorder : ink.nInside);
    }
  return ink;
}

// In the preview a 3-D detail is its outline until the project asks for its
// picture; the command switches the project's setting.
TEST_F(PageDetails, ThreeDDetailsAreOutlinesInThePreviewUntilAskedForPictures) {
  const CRect rcPage(300, -300, 900, -700);
  m_doc.vAddDetail(new CR3dDetail(rcPage, CGRect(0, 8000, 10000, 0), m_pView->m_ShowMode, *m_doc.pGetLayers()));
  m_doc.vSetCommonShort(183, 0);
  m_pPreview->vRender();
  ASSERT_EQ(m_pPreview->nPages(), 1);
  const QImage& page = m_pPreview->Pages()[0];
  if (getenv("DETAIL_DUMP")) page.save(getenv("DETAIL_DUMP"));
  const QSize units(page.width() * 254 / 100, page.height() * 254 / 100);
  CInk outline = InkOf(page, rcPage, units);
  EXPECT_GT(outline.nBorder, 100);
  EXPECT_EQ(outline.nInside, 0);
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_3D_DETAIL_PICTURES));
  EXPECT_NE(m_doc.nGetCommonShort(183), 0);
  if (getenv("DETAIL_DUMP")) m_pPreview->Pages()[0].save((std::string(getenv("DETAIL_DUMP")) + "2.png").c_str());
  const CInk picture = InkOf(m_pPreview->Pages()[0], rcPage, units);
  EXPECT_GT(picture.nInside, 200) << "the picture is drawn into the rectangle";
  EXPECT_LT(picture.nBorder, outline.nBorder / 2) << "no outline around the picture";
  EXPECT_TRUE(m_pPreview->bOnCommand(ID_PREVIEW_3D_DETAIL_PICTURES));
  EXPECT_EQ(m_doc.nGetCommonShort(183), 0);
}

// On paper a 3-D detail is its picture (the preview's outline is the
// preview's alone), and the plan's details are kept with the project.
TEST_F(PageDetails, PrintedThreeDDetailsArePicturesAndDetailsAreSavedWithTheProject) {
  const auto images = [](const std::string& sPdf) {
    const std::string text = CTempFolder::Read(sPdf);
    int n = 0;
    for (size_t i = text.find("/Subtype /Image"); i != std::string::npos; i = text.find("/Subtype /Image", i + 1)) ++n;
    return n;
  };
  const std::string sPlain = m_folder / "plain.pdf";
  ASSERT_TRUE(m_pView->bPrintToPdf(sPlain.c_str()));
  m_doc.vSetCommonShort(183, 0);
  auto* p3d =
      new CR3dDetail(CRect(300, -300, 900, -700), CGRect(0, 8000, 10000, 0), m_pView->m_ShowMode, *m_doc.pGetLayers());
  m_doc.vAddDetail(p3d);
  pAddDetail(CRect(2000, -1500, 2000, -1500), CGRect(0, 4000, 4000, 0), 25);
  const std::string sWith = m_folder / "details.pdf";
  ASSERT_TRUE(m_pView->bPrintToPdf(sWith.c_str()));
  EXPECT_EQ(images(sWith), images(sPlain) + 1) << "the 3-D detail's picture is printed";
  if (getenv("DETAIL_DUMP")) std::filesystem::copy_file(sWith, std::string(getenv("DETAIL_DUMP")) + ".pdf");

  const std::string sProject = m_folder / "details.vgp";
  ASSERT_TRUE(m_doc.OnSaveDocument(CString(sProject.c_str())));
  CVogDoc back;
  {
    CFile file(CString(sProject.c_str()), CFile::modeRead | CFile::typeBinary);
    CArchive ar(&file, CArchive::load);
    back.Serialize(ar);
  }
  ASSERT_EQ(back.m_Details.GetSize(), 2);
  auto* pBack3d = dynamic_cast<CR3dDetail*>(back.m_Details.GetAt(0));
  ASSERT_NE(pBack3d, nullptr);
  EXPECT_EQ(pBack3d->vGetScaledRect(), CRect(300, -300, 900, -700));
  EXPECT_EQ(dynamic_cast<CR3dDetail*>(back.m_Details.GetAt(1)), nullptr);
  EXPECT_DOUBLE_EQ(back.m_Details.GetAt(1)->m_dScale, 25.0);
}

}  // namespace
