#include "widgets/status_bar.h"

#include <QMainWindow>

#include "platform/progress.h"
#include "util/format.h"
#include "widgets/menus.h"
#include "widgets_fixture.h"

namespace {

TEST(InfoPane, WidthInHalfPercentOfTheBar) {
  EXPECT_EQ(nInfoPaneWidth(66, 1000, true), 330);
  EXPECT_EQ(nInfoPaneWidth(100, 1000, true), 500);
  EXPECT_EQ(nInfoPaneWidth(66, 1000, false), 0);
  EXPECT_EQ(nInfoPaneWidth(33, 999, true), 164);
}

TEST(ProgressBarPlace, InsideItsPane) {
  // nSize 60 of a 400-pixel pane without text: the left 240 pixels, inset by a tenth.
  EXPECT_EQ(rcProgressBarRect(CRect(0, 0, 400, 20), 0, 4, false, 60), CRect(0, 2, 240, 18));
  // With a text the bar starts after it and four blanks and takes nSize percent of the rest.
  EXPECT_EQ(rcProgressBarRect(CRect(0, 0, 400, 20), 84, 4, true, 50), CRect(100, 2, 250, 18));
  // A text wider than the pane leaves an empty bar, never a reversed one.
  EXPECT_EQ(rcProgressBarRect(CRect(0, 0, 100, 20), 200, 4, true, 50), CRect(216, 2, 216, 18));
}

class StatusBarTest : public WidgetsTest {
 protected:
  void SetUp() override {
    WidgetsTest::SetUp();
    m_frame.resize(1000, 600);
    m_pBar = new CRStatusBar(&m_frame);
    m_frame.setStatusBar(m_pBar);
    m_pBar->resize(1000, 24);
    CRStatusBar::vSetMain(m_pBar);
  }
  void TearDown() override {
    CRStatusBar::vSetMain(nullptr);
    WidgetsTest::TearDown();
  }
  QMainWindow m_frame;
  CRStatusBar* m_pBar = nullptr;
};

TEST_F(StatusBarTest, InfoSettingsComeFromTheIniClampedAndGoBack) {
  struct Case {
    const char* pszWidth;
    int nWidth;
  };
  for (const Case& c : {Case{"66", 66}, Case{"150", 100}, Case{"-4", 0}, Case{nullptr, 66}}) {
    bWriteIniString("InfoSettings", "Width", c.pszWidth, sIni().c_str());
    bWriteIniString("InfoSettings", "Visible", "0", sIni().c_str());
    m_pBar->vLoadInfoSettings();
    EXPECT_EQ(m_pBar->nGetInfoWidth(), c.nWidth);
    EXPECT_FALSE(m_pBar->bIsInfoVisible());
    EXPECT_TRUE(m_pBar->bIsInfoVisible3D());
  }
  m_pBar->vApplyInfoPane3D();
  EXPECT_EQ(m_pBar->nGetPaneWidth(1), 330);
  EXPECT_EQ(m_pBar->nGetPaneStyle(1) & kPaneHiddenBits, 0u);
  m_pBar->vApplyInfoPane();
  EXPECT_EQ(m_pBar->nGetPaneWidth(1), 0);
  EXPECT_EQ(m_pBar->nGetPaneStyle(1) & kPaneHiddenBits, kPaneHiddenBits);
  m_pBar->vShowInfoPane(!m_pBar->bIsInfoVisible());
  m_pBar->vSaveInfoSettings();
  EXPECT_EQ(sIniValue("InfoSettings", "Visible"), "1");
  EXPECT_EQ(sIniValue("InfoSettings", "Width"), "66");
}

// The commands write the insertion point into pane 2 and the cursor's
// coordinates into pane 3; a pane the bar does not have takes nothing.
TEST_F(StatusBarTest, InsertionPointAndCoordinatePanesKeepTheirTexts) {
  m_pBar->vSetPaneText(2, "100.0, 200.0");
  m_pBar->vSetPaneText(3, "-5.5, 0.0");
  m_pBar->vSetPaneText(4, "lost");
  EXPECT_EQ(m_pBar->sGetPaneText(2), "100.0, 200.0");
  EXPECT_EQ(m_pBar->sGetPaneText(3), "-5.5, 0.0");
  EXPECT_EQ(m_pBar->sGetPaneText(4), "");
  EXPECT_GT(m_pBar->nGetPaneWidth(3), 0);
}

TEST_F(StatusBarTest, PromptTextsOnlyWhileEnabled) {
  EXPECT_EQ(m_pBar->nOnSetText("Pick a point"), 0);
  EXPECT_EQ(m_pBar->sGetPaneText(0), "Pick a point");
  m_pBar->vEnableText(false);
  EXPECT_EQ(m_pBar->nOnSetText("Other"), 0);
  EXPECT_EQ(m_pBar->sGetPaneText(0), "Pick a point");
}

TEST_F(StatusBarTest, InfoPaneMenuOpensTheInfoSettings) {
  CGContextMenu::Chooser old = CGContextMenu::SetChooser([](CGContextMenu& menu) {
    EXPECT_EQ(menu.nGetMenuId(), kIdInfoPaneMenu);
    return kIdInfoSettings;
  });
  m_pBar->vOnInfoPaneMenu();
  EXPECT_EQ(m_link.m_nInfoSettingsOpened, 1);
  CGContextMenu::SetChooser(old);
}

TEST_F(StatusBarTest, ProgressBarStepsAndGivesThePaneItsTextBack) {
  m_pBar->vSetPaneText(1, "Wall 3");
  {
    CProgressBar bar("Reading", 50, 10, true, 1);
    ASSERT_TRUE(bar.bIsCreated());
    EXPECT_EQ(bar.parentWidget(), m_pBar);
    for (int i = 0; i < 4; ++i) bar.vStepIt();
    EXPECT_EQ(bar.value(), 4);
    EXPECT_TRUE(bar.bSetRange(0, 5, 2));
    for (int i = 0; i < 3; ++i) bar.vStepIt();
    // Past the end the bar starts over.
    EXPECT_EQ(bar.value(), 5);
  }
  EXPECT_EQ(m_pBar->sGetPaneText(1), "Wall 3");
  {
    m_pBar->nOnSetText("Before");
    CProgressBar bar("Searching", 100, 10, false, 0);
  }
  // Pane 0 gets the idle message, not the text shown before.
  EXPECT_EQ(m_pBar->sGetPaneText(0), sLoadString(kIdsIdleMessage));
}

TEST_F(StatusBarTest, ProgressBarCancelsOnlyWhereAllowed) {
  CProgressBar bar("Printing", 100, 3, false, 0);
  QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(&m_frame, &escape);
  EXPECT_FALSE(bar.bIsCancelled());
  bar.vEnableCancel();
  QCoreApplication::sendEvent(&m_frame, &escape);
  EXPECT_TRUE(bar.bIsCancelled());
}

// The libraries below widgets report through CRProgress; the program shows it
// in pane 0 and a cancellable operation stops on Escape.
TEST_F(StatusBarTest, LongOperationsBelowReportThroughTheStatusBar) {
  CRStatusBarProgress service;
  CRProgressService* pOld = TRService<CRProgressService>::Set(&service);
  // The message goes into the pane only while the bar can be seen.
  m_frame.show();
  m_pBar->nOnSetText("Ready");
  {
    CRProgress reading("Reading objects", 4);
    auto bars = m_pBar->findChildren<CProgressBar*>();
    ASSERT_EQ(bars.size(), 1);
    EXPECT_EQ(m_pBar->sGetPaneText(0), "Reading objects");
    reading.vStepIt();
    reading.vStepIt();
    EXPECT_EQ(bars.front()->value(), 2);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_frame, &escape);
    // Reading may not be stopped half-way.
    EXPECT_FALSE(reading.bIsCancelled());
  }
  EXPECT_TRUE(m_pBar->findChildren<CProgressBar*>().isEmpty());
  EXPECT_EQ(m_pBar->sGetPaneText(0), sLoadString(kIdsIdleMessage));
  {
    CRProgress searching("Searching", 100, true);
    EXPECT_FALSE(searching.bIsCancelled());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&m_frame, &escape);
    EXPECT_TRUE(searching.bIsCancelled());
  }
  // The main window gone during the work: the report goes quietly.
  {
    CRProgress printing("Printing", 3);
    delete m_pBar->findChild<CProgressBar*>();
    printing.vStepIt();
  }
  TRService<CRProgressService>::Set(pOld);
}

TEST(ProgressBarAlone, WithoutAStatusBarNothingHappens) {
  TestQtApp();
  CRStatusBar::vSetMain(nullptr);
  CProgressBar bar("Reading", 50, 10, true, 0);
  EXPECT_FALSE(bar.bIsCreated());
  bar.vStepIt();
  EXPECT_FALSE(bar.bSetRange(0, 5, 1));
  EXPECT_FALSE(bar.bResize());
}

}  // namespace
