/*
 * Exercises the clipboard, desktop and wheel hook functions against real Qt objects, without a
 * user or a file manager. Clipboard texts are written and read back by format name, opened paths
 * end up as URLs in a list, and wheel events are sent straight to a scroll area. The clipboard,
 * the URL handler and the wheel hook belong to the whole process, so the fixtures clear or install
 * them before a test, and the last two are removed again after it.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QImage>
#include <QMimeData>
#include <QScrollBar>
#include <QTextBrowser>
#include <QWheelEvent>
#include <filesystem>
#include <fstream>

#include "platform/qt/clipboard.h"
#include "platform/qt/desktop.h"
#include "platform/qt/wheel_hook.h"
#include "support/qt_app.h"

namespace {

namespace fs = std::filesystem;

// Every test here needs the application object.
class QtEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { TestQtApp(); }
};
// The initializer runs before main, so the environment is registered before the tests start.
// GoogleTest takes ownership of the object and deletes it.
const auto* const g_pQtEnvironment = ::testing::AddGlobalTestEnvironment(new QtEnvironment);

// ---- clipboard ----

class ClipboardTest : public ::testing::Test {
 protected:
  // The clipboard outlives a single test; a text left by an earlier one would break the checks for
  // absent formats.
  void SetUp() override { QGuiApplication::clipboard()->clear(); }
};

TEST_F(ClipboardTest, FormatsAreMimeTypesOfTheirOwn) {
  EXPECT_EQ(sClipboardMimeType("VogToVogCmd"), "application/x-tegvald-VogToVogCmd");
  EXPECT_EQ(sClipboardMimeType(kClipboardPlainText), "text/plain");
}

// Each call has to keep the formats already there: the three texts are read back only after the
// last one is set, and Qt's own text() must still find the plain one.
TEST_F(ClipboardTest, TextsOfDifferentFormatsLiveSideBySide) {
  ASSERT_TRUE(bSetClipboardText("/home/ann/Dach Größe.vgv", "VogToVogCmd"));
  ASSERT_TRUE(bSetClipboardText("plain words", kClipboardPlainText));
  ASSERT_TRUE(bSetClipboardText("OPEN 12", "KbwMsgIn"));

  CString s;
  EXPECT_TRUE(bGetClipboardText("VogToVogCmd", s));
  EXPECT_EQ(s, "/home/ann/Dach Größe.vgv");
  EXPECT_TRUE(bGetClipboardText(kClipboardPlainText, s));
  EXPECT_EQ(s, "plain words");
  EXPECT_TRUE(bGetClipboardText("KbwMsgIn", s));
  EXPECT_EQ(s, "OPEN 12");
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString("plain words"));
}

TEST_F(ClipboardTest, AbsentFormatLeavesTheOutputAsItWas) {
  CString s("unchanged");
  // Two ways of being absent are tried: an empty clipboard here, and further down one that holds
  // only another format. The same string goes through all three calls, so a write by any of them
  // would show at the end.
  EXPECT_FALSE(bGetClipboardText("KbwMsgIn", s));
  EXPECT_FALSE(bGetClipboardText(kClipboardPlainText, s));
  ASSERT_TRUE(bSetClipboardText("x", "VogToVogCmd"));
  EXPECT_FALSE(bGetClipboardText("KbwMsgIn", s));
  EXPECT_EQ(s, "unchanged");
}

TEST_F(ClipboardTest, ForeignTextEndsAtItsTerminatingZero) {
  auto* pData = new QMimeData;
  // The explicit length of 11 covers "DONE 3" (6 bytes), the zero and "junk" (4); without it
  // QByteArray would stop at the zero and there would be nothing to cut off. The clipboard takes
  // ownership of the data in setMimeData.
  pData->setData("application/x-tegvald-KbwMsgIn", QByteArray("DONE 3\0junk", 11));
  QGuiApplication::clipboard()->setMimeData(pData);
  CString s;
  ASSERT_TRUE(bGetClipboardText("KbwMsgIn", s));
  EXPECT_EQ(s, "DONE 3");
}

TEST_F(ClipboardTest, PictureOnTheClipboardSurvivesAddingAText) {
  QImage image(4, 3, QImage::Format_RGB32);
  image.fill(Qt::blue);
  QGuiApplication::clipboard()->setImage(image);
  ASSERT_TRUE(bSetClipboardText("x", "VogToVogCmd"));
  const QImage kept = QGuiApplication::clipboard()->image();
  ASSERT_EQ(kept.size(), QSize(4, 3));
  EXPECT_EQ(kept.pixelColor(1, 1), QColor(Qt::blue));
}

TEST_F(ClipboardTest, WindowPictureReplacesTheClipboard) {
  // This text is put there first so that the last check can show that copying the window dropped
  // it, unlike adding a text, which keeps what is there.
  ASSERT_TRUE(bSetClipboardText("gone", "VogToVogCmd"));
  QWidget window;
  window.resize(40, 30);
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, Qt::red);
  window.setPalette(palette);
  window.setAutoFillBackground(true);

  QImage picture;
  vCopyWindowToBitmap(&window, picture);
  EXPECT_EQ(picture.size(), QSize(40, 30));

  vCopyWindowToClipboard(&window);
  const QImage onBoard = QGuiApplication::clipboard()->image();
  ASSERT_EQ(onBoard.size(), QSize(40, 30));
  EXPECT_EQ(onBoard.pixelColor(20, 15), QColor(Qt::red));
  CString s;
  EXPECT_FALSE(bGetClipboardText("VogToVogCmd", s));
}

// ---- desktop ----

// Catches what would be handed to the desktop: a text browser's setSource slot
// stands in for the file manager.
class DesktopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string tmpl = (fs::temp_directory_path() / "tegvald-desk-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs the string's writable buffer, and tmpl holds
    // the real folder name afterwards.
    ASSERT_NE(::mkdtemp(tmpl.data()), nullptr);
    m_dir = tmpl;
    QObject::connect(&m_browser, &QTextBrowser::sourceChanged, [this](const QUrl& url) { m_opened.push_back(url); });
    // Qt calls the slot by its name for each file URL opened. setSource then emits sourceChanged,
    // and the connection above appends the URL to m_opened.
    QDesktopServices::setUrlHandler("file", &m_browser, "setSource");
  }
  void TearDown() override {
    // The handler is registered for the whole process and points at m_browser, so it goes while
    // the browser still exists.
    QDesktopServices::unsetUrlHandler("file");
    fs::remove_all(m_dir);
  }
  fs::path m_dir;
  QTextBrowser m_browser;
  std::vector<QUrl> m_opened;
};

TEST_F(DesktopTest, OpensAnExistingFileOrFolder) {
  // The blanks and the semicolon would split the name if it went through a shell unquoted; the
  // path must arrive in one piece.
  const fs::path file = m_dir / "notes; and more.txt";
  std::ofstream(file) << "hello";
  EXPECT_TRUE(bOpenWithDesktop(CString(file.string())));
  EXPECT_TRUE(bOpenWithDesktop(CString(m_dir.string())));
  ASSERT_EQ(m_opened.size(), 2u);
  EXPECT_EQ(m_opened[0].toLocalFile().toStdString(), file.string());
  EXPECT_EQ(m_opened[1].toLocalFile().toStdString(), m_dir.string());
}

TEST_F(DesktopTest, MissingPathIsNotHandedOn) {
  EXPECT_FALSE(bOpenWithDesktop(CString((m_dir / "missing.pdf").string())));
  EXPECT_FALSE(bOpenWithDesktop(CString()));
  EXPECT_TRUE(m_opened.empty());
}

// ---- wheel hook ----

// A scroll area standing for the spreadsheet; it counts the single steps it is scrolled by.
class WheelHookTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_area.resize(100, 100);
    m_area.verticalScrollBar()->setRange(0, 100);
    m_area.verticalScrollBar()->setSingleStep(1);
    // Starting in the middle of the range leaves room to scroll both ways.
    m_area.verticalScrollBar()->setValue(50);
    // Only single-step actions are counted. setValue triggers no action, and Qt's own wheel
    // handling reports a slider move, so neither changes the counters.
    QObject::connect(m_area.verticalScrollBar(), &QAbstractSlider::actionTriggered, [this](int nAction) {
      if (nAction == QAbstractSlider::SliderSingleStepAdd) ++m_nDown;
      if (nAction == QAbstractSlider::SliderSingleStepSub) ++m_nUp;
    });
    vSetWheelHook(true);
  }
  void TearDown() override { vSetWheelHook(false); }

  // Turns the wheel over the area's viewport, where Qt delivers it first.
  bool bTurn(QPoint angleDelta) {
    // The angle is in eighths of a degree, so 120 is one notch of a common wheel; a negative y
    // turns towards the user and scrolls down. sendEvent returns after delivery, so the counters
    // can be read at once.
    QWheelEvent event(QPointF(10, 10), QPointF(10, 10), QPoint(), angleDelta, Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(m_area.viewport(), &event);
    return event.isAccepted();
  }

  QAbstractScrollArea m_area;
  int m_nDown = 0;
  int m_nUp = 0;
};

TEST_F(WheelHookTest, WheelOverTheSpreadsheetScrollsThreeSingleSteps) {
  struct Case {
    const char* pszName;
    int nDelta;
    int nDown;
    int nUp;
    int nValue;
  };
  // One notch makes three single steps of 1: from 50 down to 53, or up to 47. The differing
  // spellings show that the object name is matched without regard to case.
  const Case cases[] = {
      {"va32Spread25", -120, 3, 0, 53},
      {"VA32SPREAD25", 0, 3, 0, 53},  // no distance counts as down
      {"va32spread25", 120, 0, 3, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.nDelta);
    m_area.setObjectName(c.pszName);
    // The area is shared by the cases, so position and counters start afresh; otherwise the second
    // case would end at 56.
    m_area.verticalScrollBar()->setValue(50);
    m_nDown = m_nUp = 0;
    bTurn(QPoint(0, c.nDelta));
    EXPECT_EQ(m_nDown, c.nDown);
    EXPECT_EQ(m_nUp, c.nUp);
    EXPECT_EQ(m_area.verticalScrollBar()->value(), c.nValue);
  }
}

TEST_F(WheelHookTest, OtherWidgetsSidewaysTurnsAndARemovedHookPassTheWheelOn) {
  m_area.setObjectName("grid");
  bTurn(QPoint(0, -120));
  EXPECT_EQ(m_nDown + m_nUp, 0);
  EXPECT_GT(m_area.verticalScrollBar()->value(), 50);  // the area's own wheel handling scrolled it

  m_area.setObjectName("va32Spread25");
  // The name matches this time, so only the sideways direction can keep the hook from stepping.
  bTurn(QPoint(-120, 0));
  EXPECT_EQ(m_nDown + m_nUp, 0);

  // Name and direction would both suit the hook now, which leaves its removal as the reason for no
  // steps. TearDown switches it off a second time.
  vSetWheelHook(false);
  bTurn(QPoint(0, -120));
  EXPECT_EQ(m_nDown + m_nUp, 0);
}

}  // namespace
