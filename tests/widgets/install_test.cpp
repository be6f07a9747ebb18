/*
 * Installs the widget services once for the test program and checks that clipboard pictures reach
 * CImageObject and that progress reports go to the status bar.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

#include "platform/image_object.h"
#include "platform/progress.h"
#include "support/qt_app.h"
#include "widgets/status_bar.h"
#include "wiring/program/shell_services.h"

namespace {

class WidgetsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    TestQtApp();
    vInstallWidgetServices();
  }
};
// Registered during static initialization, so SetUp runs before the first test. GoogleTest owns
// and deletes the environment.
const auto* const g_pWidgetsEnvironment = ::testing::AddGlobalTestEnvironment(new WidgetsEnvironment);

TEST(WidgetsInstall, PicturesOnTheClipboardReachTheImageObject) {
  ASSERT_TRUE(TRService<CRClipboardPictures>::bInstalled());
  QImage picture(6, 3, QImage::Format_RGB32);
  picture.fill(qRgb(1, 2, 3));
  picture.setPixel(0, 0, qRgb(250, 0, 0));
  QGuiApplication::clipboard()->setImage(picture);
  CImageObject image;
  ASSERT_TRUE(image.bLoadFromClipboard());
  EXPECT_FLOAT_EQ(image.dGetAspect(), 2.0f);
  CBitmapImage pixels;
  ASSERT_TRUE(image.bGetPixels(pixels));
  // Pixels arrive as 0xRRGGBB without alpha: red 250 is 0xFA, giving 0xFA0000. The single red
  // pixel at 0,0 also proves that the top left comes first.
  EXPECT_EQ(pixels.m_pixels.front(), 0xFA0000u);
  EXPECT_EQ(pixels.m_pixels.back(), 0x010203u);

  QGuiApplication::clipboard()->clear();
  EXPECT_FALSE(image.bLoadFromClipboard());
  // A failed load also drops the picture held before.
  EXPECT_FALSE(image.bIsLoaded());
}

TEST(WidgetsInstall, LongOperationsReportToTheStatusBar) {
  CRProgressService* pService = TRService<CRProgressService>::Get();
  EXPECT_NE(dynamic_cast<CRStatusBarProgress*>(pService), nullptr);
}

}  // namespace
