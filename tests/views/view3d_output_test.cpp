// The 3-D view's elevation, print bitmap size, context menu and printing
// (to a PDF file, through Qt's PDF writer, with the picture rendered off
// screen by OSMesa).
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QSlider>
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "document/numbered_settings.h"
#include "model/command_ids.h"
#include "model/document_link.h"
#include "opengl/offscreen.h"
#include "opengl/osmesa/osmesa_context.h"
#include "opengl/scene_services.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/qt/dialog.h"
#include "platform/resources.h"
#include "printing/records/pdf_output.h"
#include "printing/records/print_records.h"
#include "roof/building_fixture.h"
#include "roof/roof_fixtures.h"
#include "support/pdf_text.h"
#include "support/qt_app.h"
#include "support/temp_folder.h"
#include "truss/truss.h"
#include "util/format.h"
#include "views/info_dialog.h"
#include "views/print_jobs.h"
#include "views/records/bookmark.h"
#include "views/view3d.h"
#include "views/view3d_menu.h"
#include "views/view3d_resolution_dlg.h"
#include "views/view_services.h"
#include "widgets/menus.h"
#include "widgets/small_dlgs.h"
#include "wiring/install_model.h"
#include "wiring/program/truss_view_services.h"

namespace {

class View3DEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    vInstallModel();  // the model libraries, the records and the document's services
    static COsMesaContextFactory s_osMesa;
    TRService<COffscreenContextFactory>::Set(&s_osMesa);
  }
};

const auto* const g_env = ::testing::AddGlobalTestEnvironment(new View3DEnvironment);

TEST(Elevation, ShownAndEnteredAngles) {
  const struct {
    double dAngleZ;
    int nShown;
  } cases[] = {{0.0, 0}, {0.7, 0}, {90.0, 270}, {270.0, 90}, {359.9, 1}};
  for (const auto& c : cases) EXPECT_EQ(nElevationShown(c.dAngleZ), c.nShown) << c.dAngleZ;
  EXPECT_DOUBLE_EQ(dAngleFromElevation(270), 90.0);
  EXPECT_DOUBLE_EQ(dAngleFromElevation(0), 360.0);
}

TEST(PrintBitmap, LongSideKeepsAThousandAndAQuarterOfTheRest) {
  const struct {
    int w, h, outW, outH;
  } cases[] = {{2000, 1000, 1250, 625}, {1000, 2000, 625, 1250}, {800, 600, 800, 600}, {0, 0, 0, 0}};
  for (const auto& c : cases) {
    int w = -1, h = -1;
    CR3DView::vGetBitmapSize(c.w, c.h, w, h);
    EXPECT_EQ(w, c.outW) << c.w << "x" << c.h;
    EXPECT_EQ(h, c.outH) << c.w << "x" << c.h;
  }
}

TEST(PrintBitmap, LargeBitmapsAreConfirmedOncePerRun) {
  CRScriptedMessages script;
  script.vQueueAnswer(IDCANCEL);
  EXPECT_TRUE(CR3DView::bConfirmBitmapMemory(64)) << "64 MB pass without a question";
  EXPECT_FALSE(CR3DView::bConfirmBitmapMemory(65));
  EXPECT_TRUE(CR3DView::bConfirmBitmapMemory(500)) << "asked once only";
  ASSERT_EQ(script.Records().size(), 1u);
  EXPECT_NE(std::string(script.Records()[0].sText.c_str()).find("65 MB"), std::string::npos);
}

// The elevation command switches to the parallel projection and turns the
// model about z to 360 less the angle entered.
TEST(Elevation, DialogShowsAndSetsTheAngle) {
  TestQtApp();
  CVogDoc doc;
  CR3DView view(&doc, nullptr, 0);
  ASSERT_FALSE(view.rGetRenderer().bIsParallel());
  CRScriptedDialogs script;
  CString sShown;
  script.vQueue([&](CDialog& dlg) {
    sShown = dlg.GetDlgItemText(CRElevationDlg::kIdAngle);
    dlg.SetDlgItemText(CRElevationDlg::kIdAngle, "300");
    dlg.OnCommand(IDOK);
  });
  view.OnElevation();
  // The parallel camera kept for the switch looks straight at the model.
  EXPECT_EQ(std::string(sShown.c_str()), "0");
  EXPECT_TRUE(view.rGetRenderer().bIsParallel());
  EXPECT_DOUBLE_EQ(view.rGetRenderer().m_adAngles[2], 60.0);
  // Shown again as entered; Cancel changes nothing.
  script.vQueue([&](CDialog& dlg) {
    sShown = dlg.GetDlgItemText(CRElevationDlg::kIdAngle);
    dlg.OnCommand(IDCANCEL);
  });
  view.OnElevation();
  EXPECT_EQ(std::string(sShown.c_str()), "300");
  EXPECT_DOUBLE_EQ(view.rGetRenderer().m_adAngles[2], 60.0);
}

// The items of the context menu as the chooser sees them: command ids, with
// a pop-up's items in brackets.
class CBookmarks : public CR3DBookmarkServices {
 public:
  explicit CBookmarks(int n) {
    for (int i = 0; i < n; ++i) {
      auto* p = new CRBookmark;
      p->m_sName = CString::Formatted("View %d", i + 1);
      m_list.Add(p);
    }
  }
  ~CBookmarks() override { m_list.vDeleteAll(); }
  CRBookmarkAr* pGetBookmarks(CVogDoc*) override { return &m_list; }

 private:
  CRBookmarkAr m_list;
};

std::vector<int> MenuItems(int nBookmarks) {
  CBookmarks bookmarks(nBookmarks);
  const TRServiceScope<CR3DBookmarkServices> scope(&bookmarks);
  std::vector<int> ids;
  const auto old = CGContextMenu::SetChooser([&](CGContextMenu& menu) {
    for (QAction* a : menu.actions()) {
      if (a->menu()) {
        ids.push_back(-1);
        for (QAction* b : a->menu()->actions()) ids.push_back(b->isSeparator() ? 0 : nGetActionCommand(b));
        ids.push_back(-2);
      } else {
        ids.push_back(a->isSeparator() ? 0 : nGetActionCommand(a));
      }
    }
    return 0;
  });
  CVogDoc doc;
  CR3DMenu menu(&doc);
  menu.nTrackContextMenu(nullptr);
  CGContextMenu::SetChooser(old);
  return ids;
}

int Count(const std::vector<int>& v, int n) { return static_cast<int>(std::count(v.begin(), v.end(), n)); }

TEST(ContextMenu3D, BookmarkItemsFollowTheBookmarks) {
  TestQtApp();
  const std::vector<int> none = MenuItems(0);
  ASSERT_FALSE(none.empty()) << "menu 346 missing";
  EXPECT_EQ(Count(none, -1), 0) << "no bookmark pop-up without bookmarks";
  EXPECT_EQ(Count(none, ID_3D_PLAY_BOOKMARKS), 0);
  EXPECT_EQ(Count(none, ID_3D_ELEVATION), 1);
  EXPECT_NE(none.front(), 0) << "no leading separator";
  // The picture is printed, or previewed page by page, from here.
  EXPECT_EQ(Count(none, ID_FILE_PRINT), 1);
  EXPECT_EQ(Count(none, ID_FILE_PRINT_PREVIEW), 1);

  const std::vector<int> one = MenuItems(1);
  EXPECT_EQ(Count(one, -1), 1);
  EXPECT_EQ(Count(one, ID_3D_NEXT_BOOKMARK), 0) << "no next or previous with one bookmark";
  EXPECT_EQ(Count(one, ID_3D_BOOKMARK_FIRST), 1);
  EXPECT_EQ(Count(one, ID_3D_PLAY_BOOKMARKS), 0);

  const std::vector<int> twelve = MenuItems(12);
  EXPECT_EQ(Count(twelve, ID_3D_NEXT_BOOKMARK), 1);
  EXPECT_EQ(Count(twelve, ID_3D_PREVIOUS_BOOKMARK), 1);
  EXPECT_EQ(Count(twelve, ID_3D_PLAY_BOOKMARKS), 1);
  for (UINT n = ID_3D_BOOKMARK_FIRST; n <= ID_3D_BOOKMARK_LAST; ++n) EXPECT_EQ(Count(twelve, static_cast<int>(n)), 1);
  // The eleventh entry opens the bookmark dialog, and the list ends there:
  // the dialog's item of the menu itself comes once more.
  EXPECT_EQ(Count(twelve, ID_3D_EDIT_BOOKMARKS), 2);
}

TEST(Print3D, OnePageOfTheViewIntoAPdfFile) {
  TestQtApp();
  CVogDoc doc;
  rooftest::BuildRoof(doc, rooftest::Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRShowMode show;
  for (int n : {7, 23, 25, 26, 51}) show.vSetValue(n, 1);
  CR3DView view(&doc, &show, 0);
  view.resize(400, 300);
  CTempFolder dir;
  const std::string path = dir / "view.pdf";
  ASSERT_TRUE(view.bPrintToPdf(path.c_str()));
  const std::string pdf = CTempFolder::Read(path);
  ASSERT_GT(pdf.size(), 4u);
  EXPECT_EQ(pdf.substr(0, 4), "%PDF");
  EXPECT_NE(pdf.find("/Image"), std::string::npos) << "the picture is missing";

  // The page shows the roof in its colour, fitted to the page with the
  // view's aspect: white above and below.
  for (CObject* o : *doc.pGetRoofPlaneAr()) {
    auto* p = static_cast<CRRoofPlane*>(o);
    for (int i = 0; i < p->nGetSurfaceCount(); ++i) {
      p->pGetSurface(i)->m_bOwnColour = true;
      p->pGetSurface(i)->m_crColour = RGB(200, 20, 20);
    }
  }
  view.rGetRenderer().vDeleteLists();
  QImage page(600, 800, QImage::Format_RGB32);
  page.fill(Qt::white);
  {
    QPainter painter(&page);
    ASSERT_TRUE(view.bPrintPage(painter, page.rect()));
  }
  int nRoof = 0;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x) {
      const QColor c = page.pixelColor(x, y);
      if (c.red() - c.green() > 30 && c.red() - c.blue() > 30) ++nRoof;
    }
  EXPECT_GT(nRoof, 600 * 800 / 10) << "the roof's colour is missing";
  EXPECT_EQ(page.pixelColor(300, 5), QColor(Qt::white));
  EXPECT_EQ(page.pixelColor(300, 795), QColor(Qt::white));

  // A page frame decides where the picture goes, and draws around it.
  static int s_nPasses = 0;
  s_nPasses = 0;
  class CFramePrinting : public CR3DViewPrintServices {
   public:
    void vPageFrame(CVogDoc*, QPainter&, const QRect& page, int nPass, std::vector<QRect>& boxes) override {
      ++s_nPasses;
      if (nPass == 0) boxes.push_back(QRect(page.left(), page.top(), page.width() / 2, page.height() / 2));
    }
    CString sPdfFileName(CVogDoc*) override { return CString(); }
  } printing;
  const std::string framed = dir / "framed.pdf";
  {
    const TRServiceScope<CR3DViewPrintServices> scope(&printing);
    EXPECT_TRUE(view.bPrintToPdf(framed.c_str()));
  }
  EXPECT_EQ(s_nPasses, 2);
}

// The 3-D print settings' bookmark numbers make the pages, in their order;
// the view shows what it showed before once the run is over.
TEST(Print3D, OnePagePerChosenBookmarkAndTheViewComesBack) {
  TestQtApp();
  vInstallTrussViewServices();  // the view finds the project's bookmarks through them
  bWriteIniInt("InfoSettings", "AnimationSteps", 0, sGetProgramIni().c_str());
  CVogDoc doc;
  rooftest::BuildRoof(doc, rooftest::Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRShowMode show;
  for (int n : {7, 23, 25, 26, 51}) show.vSetValue(n, 1);
  CR3DView view(&doc, &show, 0);
  view.resize(200, 150);
  for (double dAngle : {30.0, 60.0}) {
    auto* p = new CRBookmark;
    p->m_dAngleX = 290;
    p->m_dAngleZ = dAngle;
    p->m_dZoom = 1;
    p->m_sName = CString::Formatted("Z%d", static_cast<int>(dAngle));
    p->m_bRestoreShowMode = 0;
    p->m_bRestoreLayers = 0;
    doc.pGetBookmarkAr()->Add(p);
  }
  CRPrintSettings* pSettings = pGetPrintSettings(doc, kPrintKind3D);
  ASSERT_NE(pSettings, nullptr);
  pSettings->vSetPageList({2, 1});
  view.rGetRenderer().m_adAngles[2] = 10.0;
  static CR3DView* s_pView = nullptr;
  static std::vector<double> s_angles;
  s_pView = &view;
  s_angles.clear();
  class CAngleOfEachPage : public CR3DViewPrintServices {
   public:
    void vPageFrame(CVogDoc*, QPainter&, const QRect&, int nPass, std::vector<QRect>&) override {
      if (nPass == 0) s_angles.push_back(s_pView->rGetRenderer().m_adAngles[2]);
    }
    CString sPdfFileName(CVogDoc*) override { return CString(); }
  } printing;
  CTempFolder dir;
  const std::string path = dir / "bookmarks.pdf";
  {
    const TRServiceScope<CR3DViewPrintServices> frames(&printing);
    ASSERT_TRUE(view.bPrintToPdf(path.c_str()));
  }
  EXPECT_EQ(pdftest::PageCount(path), 2);
  EXPECT_EQ(s_angles, (std::vector<double>{60.0, 30.0}));
  EXPECT_DOUBLE_EQ(view.rGetRenderer().m_adAngles[2], 10.0);
  EXPECT_EQ(doc.pGetBookmarkAr()->GetSize(), 2) << "the kept view is no bookmark of the project";
  // Without numbers: one page of the view as it is.
  pSettings->vClearPageList();
  s_angles.clear();
  {
    const TRServiceScope<CR3DViewPrintServices> frames(&printing);
    ASSERT_TRUE(view.bPrintToPdf(path.c_str()));
  }
  EXPECT_EQ(pdftest::PageCount(path), 1);
  EXPECT_EQ(s_angles, std::vector<double>{10.0});
}

// Option 9 without highlight-at-once: the hovered truss is highlighted only
// once the cursor has rested on it for 600 ms; moving on clears it.
TEST(Hover3D, HighlightWaitsForTheCursorToRest) {
  TestQtApp();
  CVogDoc doc;
  CR3DView view(&doc, nullptr, 0);
  CRTruss a, b;
  BYTE& option9 = pGetOptions()[9];
  const BYTE saved = option9;
  auto wait = [](int ms) {
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  };

  option9 = 0;
  view.vSetHighlightAtOnce(true);
  view.vSetHover(&a, nullptr);
  EXPECT_EQ(view.pGetHoverTruss(), &a);
  EXPECT_EQ(view.cursor().shape(), Qt::PointingHandCursor);
  wait(700);
  EXPECT_FALSE(view.bIsRested()) << "no rest timer without option 9";
  view.vSetHover(nullptr, nullptr);
  EXPECT_EQ(view.cursor().shape(), Qt::ArrowCursor);

  option9 = 1;
  view.vSetHighlightAtOnce(false);
  view.vSetHover(&a, nullptr);
  wait(300);
  EXPECT_FALSE(view.bIsRested());
  // A move over the same truss starts the wait again; then it runs out.
  view.vSetHover(&a, nullptr);
  wait(700);
  EXPECT_TRUE(view.bIsRested());
  // Another truss starts over.
  view.vSetHover(&b, nullptr);
  EXPECT_EQ(view.pGetHoverTruss(), &b);
  EXPECT_FALSE(view.bIsRested());
  view.vSetHover(nullptr, nullptr);
  EXPECT_EQ(view.pGetHoverTruss(), nullptr);
  option9 = saved;
}

TEST(PictureExport, ResolutionDialogOffersWidthsInStepsOfFour) {
  TestQtApp();
  CRSetResolutionDlg dlg;
  const struct { int cx, cy, w, h; } cases[] = {{50, 40, 100, 80}, {20000, 10000, 10000, 5000}, {403, 300, 400, 297}};
  for (const auto& c : cases) {
    dlg.vSetWindowSize(c.cx, c.cy);
    int w = 0, h = 0;
    dlg.vGetSize(w, h);
    EXPECT_EQ(w, c.w) << c.cx;
    EXPECT_EQ(h, c.h) << c.cx;
    EXPECT_EQ(dlg.pGetSlider()->value(), c.w / 4);
  }
  EXPECT_EQ(dlg.pGetSlider()->minimum(), 25);
  EXPECT_EQ(dlg.pGetSlider()->maximum(), 2500);
  // A 4:3 window; the slider at 250 gives 1000 pixels.
  dlg.vSetWindowSize(800, 600);
  dlg.pGetSlider()->setValue(250);
  EXPECT_EQ(std::string(dlg.sGetSizeText().c_str()), "1000 x 750");
  // 2 x the 16-bit picture: 2 x 750 x 2000 bytes.
  EXPECT_EQ(std::string(dlg.sGetMemoryText().c_str()), "2 MB");
}

TEST(PictureExport, BmpOrJpegByTheFileName) {
  TestQtApp();
  CVogDoc doc;
  rooftest::BuildRoof(doc, rooftest::Roof::kHip);
  doc.pGetRoofPlaneAr()->vRecutSurfaces();
  CRShowMode show;
  for (int n : {7, 23, 25, 26, 51}) show.vSetValue(n, 1);
  CR3DView view(&doc, &show, 0);
  CTempFolder dir;
  const std::string bmp = dir / "view.bmp", jpg = dir / "view.JPG";
  ASSERT_TRUE(view.bExportPicture(bmp.c_str(), 320, 200));
  ASSERT_TRUE(view.bExportPicture(jpg.c_str(), 320, 200));
  const QImage a(QString::fromStdString(bmp)), b(QString::fromStdString(jpg));
  EXPECT_EQ(a.size(), QSize(320, 200));
  EXPECT_EQ(b.size(), QSize(320, 200));
  EXPECT_EQ(CTempFolder::Read(bmp).substr(0, 2), "BM");
  EXPECT_EQ(CTempFolder::Read(jpg).substr(0, 2), "\xFF\xD8");
  int nRoof = 0;
  for (int y = 0; y < a.height(); ++y)
    for (int x = 0; x < a.width(); ++x) {
      const QColor c = a.pixelColor(x, y);
      if (c.red() - c.green() > 30) ++nRoof;
    }
  EXPECT_GT(nRoof, 320 * 200 / 20);
  EXPECT_FALSE(view.bExportPicture((dir / "missing/view.bmp").c_str(), 320, 200));
}

// Blending leaves alphas below 1 in the frame buffer; read as premultiplied
// they turned a pink roof green in printed and exported pictures.
TEST(OffscreenPicture, FrameColoursAreTakenAsTheyAre) {
  QImage frame(4, 2, QImage::Format_ARGB32_Premultiplied);
  frame.fill(Qt::white);
  frame.setPixel(1, 0, qRgba(244, 208, 208, 51));  // pink, alpha 0.2
  CDib dib;
  vFrameImageToDib(frame, dib);
  ASSERT_EQ(dib.nWidth, 4);
  ASSERT_EQ(dib.nHeight, 2);
  int r = 0, g = 0, b = 0;
  vGetDibPixel(dib, 1, 0, r, g, b);
  EXPECT_EQ(r, 244);
  EXPECT_EQ(g, 208);
  EXPECT_EQ(b, 208);
  vGetDibPixel(dib, 0, 1, r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
}

}  // namespace

// The colour-depth information shows its text until the user ticks it away;
// then the command passes without a window.
TEST(ColourDepthInfo, ShowsUntilTickedAway) {
  TestQtApp();
  bWriteIniString("InfoDlg", "3DColorDepth", "0", sGetProgramIni().c_str());
  CVogDoc doc;
  CR3DView view(&doc, nullptr, 0);
  CRScriptedDialogs script;
  CString sShown;
  script.vQueue([&](CDialog& dlg) {
    sShown = dlg.GetDlgItemText(CRInfoDialog::kIdText);
    static_cast<CRInfoDialog&>(dlg).pGetCheckBox()->setChecked(true);
    dlg.OnCommand(IDOK);
  });
  EXPECT_TRUE(view.bOnCommand(ID_3D_COLOUR_DEPTH_INFO));
  EXPECT_EQ(sShown.str(), sLoadString(64172).str());
  EXPECT_EQ(nGetIniInt("InfoDlg", "3DColorDepth", 0, sGetProgramIni().c_str()), 1);
  // Nothing queued: a second showing would be cancelled and counted.
  EXPECT_TRUE(view.bOnCommand(ID_3D_COLOUR_DEPTH_INFO));
  EXPECT_EQ(script.Captions().size(), 1u);
}
