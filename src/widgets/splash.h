// The start picture: a borderless window centred on the screen for three
// seconds, or until the first click or key press anywhere in the program. The
// same painting draws the about box's picture with a title line of its own.
#pragma once

#include <QWidget>

#include "platform/string_ids.h"
#include "platform/tstring.h"

class QPainter;

// Pictures and texts of the start picture.
enum : UINT {
  kPictureSplash = 147,
  kPictureAbout = 991,
  kStrVersionLine = 64320,
  kStrAppTitle = IDS_APP_TITLE,
};

// Sizes at 96 DPI on a screen of the DPI scale, truncated toward zero.
int nScaleForDpi(int nPixels, double dScale);
// The primary screen's horizontal DPI / 96 (1.0 without a screen).
double dGetDpiScale();

class CSplashWnd : public QWidget {
  Q_OBJECT
 public:
  ~CSplashWnd() override;

  static void vEnableSplash(bool bEnable);
  // The version text the picture shows (the application's version).
  static void vSetVersionText(const CString& sVersion);
  static const CString& sGetVersionText();
  static void vShowSplash(QWidget* pParent);
  static void vHideSplash();
  // A click or key press while the splash is shown hides it and is consumed.
  static bool bPreTranslateAppMessage(QObject* pTarget, QEvent* pEvent);
  static CSplashWnd* pGetSplash() { return s_pSplashWnd; }

  bool bCreate(QWidget* pParent);

 protected:
  explicit CSplashWnd(QWidget* pParent);
  void paintEvent(QPaintEvent* pEvent) override;
  void timerEvent(QTimerEvent* pEvent) override;

 private:
  QImage m_picture;
  int m_nTimer = 0;

  static bool s_bSplashEnabled;
  static CSplashWnd* s_pSplashWnd;
};

// Paints the start picture (splash) or the about picture with its title line,
// with the version line, at the origin. Nothing when the picture is missing.
void vPaintStartPicture(QWidget* pWnd, QPainter* pDC, int x0, int y0, bool bAbout);
