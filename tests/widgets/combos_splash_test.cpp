/*
 * Runs the picture, icon and font combo boxes and the splash window as live Qt widgets. The combo
 * tests check return values apart from entry counts, because a file can be met that gives no
 * entry. The splash is reached through static calls, so its state is shared between tests; the
 * fixture switches it on first, then hides it, flushes deletions and switches it off.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>

#include "platform/qt/pictures.h"
#include "support/qt_app.h"
#include "support/qt_input.h"
#include "support/temp_folder.h"
#include "widgets/combos.h"
#include "widgets/splash.h"

namespace {

TEST(ImageCombo, ThumbnailsKeepTheAspectAndEntriesShowTheNameWithoutExtension) {
  // The shorter side becomes 64 and the longer one follows: 256 x 128 gives 64 * 256 / 128 = 128
  // wide, 100 x 300 gives 64 * 300 / 100 = 192 high.
  EXPECT_EQ(CRImageCombo::ThumbnailSize(256, 128), QSize(128, 64));
  EXPECT_EQ(CRImageCombo::ThumbnailSize(100, 300), QSize(64, 192));
  EXPECT_EQ(CRImageCombo::ShownText("WALL01.BMP"), "WALL01");
  EXPECT_EQ(CRImageCombo::ShownText("NODOT"), "NODOT");

  TestQtApp();
  CTempFolder dir;
  QImage picture(40, 20, QImage::Format_RGB32);
  picture.fill(Qt::red);
  ASSERT_TRUE(picture.save(QString::fromStdString(dir / "wall01.bmp")));
  ASSERT_TRUE(picture.save(QString::fromStdString(dir / "wall02.bmp")));
  dir.Write("broken.bmp", "BM not a picture");
  CRImageCombo combo;
  // The result counts the matching files, the unreadable one included, so it is not the number of
  // entries.
  EXPECT_EQ(combo.nFillFromFolder((dir / "*.bmp").c_str()), 3);
  ASSERT_EQ(combo.count(), 2);  // the broken picture gives no entry
  // Sorted so that the check does not rest on the folder's listing order. The items keep the full
  // upper-case name; ShownText is what drops the extension.
  QStringList texts{combo.itemText(0), combo.itemText(1)};
  texts.sort();
  EXPECT_EQ(texts, (QStringList{"WALL01.BMP", "WALL02.BMP"}));
  EXPECT_EQ(combo.nThumbnails(), 2);
  EXPECT_EQ(combo.nAddTextItem("none"), 2);
  EXPECT_EQ(combo.itemData(2).toInt(), -1);
  CRImageCombo empty;
  EXPECT_EQ(empty.nFillFromFolder((dir / "*.xyz").c_str()), 0);
  EXPECT_EQ(empty.count(), 0);
}

TEST(IconCombo, FilesWithoutIconsAreRefusedAndNamesSelectIgnoringCase) {
  TestQtApp();
  CTempFolder dir;
  QImage icon(16, 16, QImage::Format_ARGB32);
  icon.fill(Qt::blue);
  ASSERT_TRUE(icon.save(QString::fromStdString(dir / "a.png")));
  ASSERT_TRUE(icon.save(QString::fromStdString(dir / "b.png")));
  const std::string text = dir.Write("c.txt", "no icon here");
  CIconComboBox combo;
  EXPECT_EQ(combo.nAddIcon(text.c_str()), -1);
  EXPECT_EQ(combo.count(), 0);
  EXPECT_EQ(combo.nAddIcon((dir / "a.png").c_str()), 0);
  EXPECT_EQ(combo.nAddIcon((dir / "b.png").c_str()), 1);
  EXPECT_EQ(combo.nSelectIconByName(QString::fromStdString(dir / "b.png").toUpper().toStdString().c_str()), 1);
  EXPECT_EQ(combo.nSelectIconByName("nothing"), 0);
  EXPECT_EQ(combo.nDeleteIconByName("nothing"), -1);
  EXPECT_EQ(combo.count(), 2);
  EXPECT_EQ(combo.nSpareHook1(), -1);
}

TEST(FontCombo, ListsScalableFontsOnlyInModeZero) {
  TestQtApp();
  CFontComboBox fonts;
  CFontComboBox owned(nullptr, 1);
  // Both boxes get the same pass of events, so an empty second box means that mode 1 does not fill
  // itself, not that its fill is still waiting.
  QCoreApplication::processEvents();  // the posted fill runs
  EXPECT_TRUE(fonts.bIsFilled());
  for (int i = 0; i < fonts.count(); ++i) EXPECT_TRUE(QFontDatabase::isScalable(fonts.itemText(i)));
  EXPECT_FALSE(owned.bIsFilled());
  EXPECT_EQ(owned.count(), 0);
}

class SplashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestQtApp();
    CSplashWnd::vEnableSplash(true);
  }
  void TearDown() override {
    CSplashWnd::vHideSplash();
    // Deferred deletions wait for an event loop, which the tests do not run; sending them here
    // destroys such widgets before the next test starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CSplashWnd::vEnableSplash(false);
  }
};

TEST_F(SplashTest, ShownOnceAndHiddenByAKeyThatGoesNoFurther) {
  ASSERT_FALSE(sResourcePictureFile(kPictureSplash).IsEmpty());
  QLineEdit* pEdit = nullptr;
  QWidget window;
  pEdit = new QLineEdit(&window);
  window.show();
  CSplashWnd::vShowSplash(&window);
  CSplashWnd* pSplash = CSplashWnd::pGetSplash();
  ASSERT_NE(pSplash, nullptr);
  QImage picture;
  ASSERT_TRUE(bLoadResourcePicture(kPictureSplash, picture));
  EXPECT_EQ(pSplash->size(),
            QSize(nScaleForDpi(picture.width(), dGetDpiScale()), nScaleForDpi(picture.height(), dGetDpiScale())));
  CSplashWnd::vShowSplash(&window);  // a second call does nothing
  EXPECT_EQ(CSplashWnd::pGetSplash(), pSplash);
  // Sent to the edit, not to the splash, which has to catch keys meant for other widgets. The same
  // key sent again below shows that the catching ends with the splash.
  SendKey(pEdit, Qt::Key_A, "a");
  EXPECT_EQ(CSplashWnd::pGetSplash(), nullptr);
  EXPECT_TRUE(pEdit->text().isEmpty());  // the key only hid the splash
  SendKey(pEdit, Qt::Key_A, "a");
  EXPECT_EQ(pEdit->text(), "a");
}

TEST_F(SplashTest, DisabledOrWithoutItsPictureNothingIsShown) {
  CSplashWnd::vEnableSplash(false);
  CSplashWnd::vShowSplash(nullptr);
  EXPECT_EQ(CSplashWnd::pGetSplash(), nullptr);
  CTempFolder dir;
  // Nothing was written to the folder, so the catalogue path names no file and the enabled switch
  // alone must not bring up a window.
  CScopedEnv catalogue("TEGVALD_CATALOGUE", (dir / "none.lang").c_str());
  CSplashWnd::vEnableSplash(true);
  CSplashWnd::vShowSplash(nullptr);
  EXPECT_EQ(CSplashWnd::pGetSplash(), nullptr);
}

TEST(StartPicture, DpiScaling) {
  // The product is cut, not rounded: 17 * 1.5 = 25.5 gives 25 and 299 * 1.5 = 448.5 gives 448.
  EXPECT_EQ(nScaleForDpi(17, 1.5), 25);
  EXPECT_EQ(nScaleForDpi(299, 1.5), 448);
  EXPECT_EQ(nScaleForDpi(400, 1.0), 400);
}

}  // namespace
