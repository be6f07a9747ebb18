/*
 * Puts up one start picture at a time and takes it down on a timer or on the first key or mouse
 * press. vShowSplash builds the window, installs an application-wide event filter and paints; the
 * filter hands events to bPreTranslateAppMessage, which calls vHideSplash. The static window
 * pointer is the shared state: it is set only once the picture has loaded and cleared before the
 * window closes. The switch starts off, so vEnableSplash must come before vShowSplash, and so must
 * the version text if the first paint is to show it.
 */
#include "widgets/splash.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QTimerEvent>

#include "platform/qt/pictures.h"
#include "platform/resources.h"

namespace {

// Hands every event of the program to the splash while it is shown.
class CSplashFilter : public QObject {
 public:
  using QObject::QObject;
  // Returning true keeps the event from its target, which is how a press is swallowed.
  bool eventFilter(QObject* pTarget, QEvent* pEvent) override {
    return CSplashWnd::bPreTranslateAppMessage(pTarget, pEvent);
  }
};

CSplashFilter* g_pFilter = nullptr;

// Built at first use, so the text can be set before other statics of this file are initialized.
CString& VersionText() {
  static CString s;
  return s;
}

CString sSplashCatalogue(UINT nId, const char* pszFallback) {
  const char* psz = pszGetCatalogueText(nId);
  return psz ? CString(psz) : CString(pszFallback);
}

}  // namespace

bool CSplashWnd::s_bSplashEnabled = false;
CSplashWnd* CSplashWnd::s_pSplashWnd = nullptr;

// The product is cut, not rounded: 17 pixels at 1.25 give 21.25, so 21.
int nScaleForDpi(int nPixels, double dScale) { return static_cast<int>(nPixels * static_cast<float>(dScale)); }

double dGetDpiScale() {
  const QScreen* pScreen = QGuiApplication::primaryScreen();
  return pScreen ? static_cast<float>(pScreen->logicalDotsPerInchX() / 96.0) : 1.0;
}

CSplashWnd::CSplashWnd(QWidget* pParent)
    : QWidget(pParent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  // close() frees the window through deleteLater, so the destructor does not delete the filter
  // while its eventFilter is still running.
  setAttribute(Qt::WA_DeleteOnClose);
  setCursor(Qt::ArrowCursor);
}

CSplashWnd::~CSplashWnd() {
  // Also covers a splash destroyed by its parent without vHideSplash, which would leave the
  // pointer dangling.
  if (s_pSplashWnd == this) s_pSplashWnd = nullptr;
  if (s_pSplashWnd == nullptr && g_pFilter != nullptr) {
    qApp->removeEventFilter(g_pFilter);
    delete g_pFilter;
    g_pFilter = nullptr;
  }
}

void CSplashWnd::vEnableSplash(bool bEnable) { s_bSplashEnabled = bEnable; }

void CSplashWnd::vSetVersionText(const CString& sVersion) { VersionText() = sVersion; }

const CString& CSplashWnd::sGetVersionText() { return VersionText(); }

void CSplashWnd::vShowSplash(QWidget* pParent) {
  if (!s_bSplashEnabled || s_pSplashWnd != nullptr) return;
  auto* pSplash = new CSplashWnd(pParent);
  // On failure neither the pointer nor the filter has been set, so deleting the window is enough.
  if (!pSplash->bCreate(pParent)) {
    delete pSplash;
    return;
  }
  s_pSplashWnd = pSplash;
  if (g_pFilter == nullptr) {
    g_pFilter = new CSplashFilter;
    qApp->installEventFilter(g_pFilter);
  }
  pSplash->show();
  // Paints now instead of waiting for the event loop, which may not run until start-up is over.
  pSplash->repaint();
}

bool CSplashWnd::bCreate(QWidget* pParent) {
  if (!bLoadResourcePicture(kPictureSplash, m_picture)) return false;
  const double dScale = dGetDpiScale();
  resize(nScaleForDpi(m_picture.width(), dScale), nScaleForDpi(m_picture.height(), dScale));
  // Centred on the owner, else on the screen.
  const QRect area = pParent && pParent->isVisible()    ? pParent->frameGeometry()
                     : QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                        : QRect(0, 0, width(), height());
  move(area.center() - QPoint(width() / 2, height() / 2));
  m_nTimer = startTimer(3000);
  return true;
}

void CSplashWnd::vHideSplash() {
  CSplashWnd* pSplash = s_pSplashWnd;
  if (pSplash == nullptr) return;
  // Cleared first, so events raised while closing pass the filter and a nested call returns at
  // once.
  s_pSplashWnd = nullptr;
  QWidget* pOwner = pSplash->parentWidget();
  pSplash->close();
  if (pOwner != nullptr) pOwner->repaint();
}

bool CSplashWnd::bPreTranslateAppMessage(QObject*, QEvent* pEvent) {
  if (s_pSplashWnd == nullptr) return false;
  switch (pEvent->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::KeyPress:
      vHideSplash();
      return true;
    default:
      return false;
  }
}

void CSplashWnd::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  vPaintStartPicture(this, &painter, 0, 0, false);
}

void CSplashWnd::timerEvent(QTimerEvent* pEvent) {
  if (pEvent->timerId() != m_nTimer) return;
  // A Qt timer repeats until it is killed.
  killTimer(m_nTimer);
  m_nTimer = 0;
  // A window already being closed is no longer the current one and must not hide a newer splash.
  if (s_pSplashWnd == this) vHideSplash();
}

void vPaintStartPicture(QWidget* pWnd, QPainter* pDC, int x0, int y0, bool bAbout) {
  QImage picture;
  if (!bLoadResourcePicture(bAbout ? kPictureAbout : kPictureSplash, picture)) return;
  const double dScale = dGetDpiScale();
  auto scaled = [dScale](int n) { return nScaleForDpi(n, dScale); };
  pDC->save();
  pDC->drawImage(QRect(x0, y0, scaled(picture.width()), scaled(picture.height())), picture);
  pDC->setBackgroundMode(Qt::TransparentMode);

  QFont font = pWnd ? pWnd->font() : QApplication::font();
  font.setWeight(QFont::Normal);
  pDC->setFont(font);
  CString sLine;
  sLine.Format(sSplashCatalogue(kStrVersionLine, "Version %s").c_str(), CSplashWnd::sGetVersionText().c_str());
  // At a scale of 1.5 the splash line starts at 25, 448 from the picture's corner.
  const QPoint at(x0 + scaled(17), y0 + scaled(bAbout ? 199 : 299));
  // The point is the text's top left, as device text output places it.
  pDC->drawText(QRect(at, QSize(scaled(400), QFontMetrics(font).height())), Qt::AlignLeft | Qt::AlignTop,
                QString::fromUtf8(sLine.c_str()));

  if (bAbout) {
    QFont title("Times New Roman");
    title.setPixelSize(30);
    title.setWeight(QFont::Bold);
    title.setItalic(true);
    pDC->setFont(title);
    pDC->setPen(QColor(0x80, 0x80, 0x80));
    const QString sTitle = QString::fromUtf8(sSplashCatalogue(kStrAppTitle, "Tegvald Viewer").c_str());
    const int x = (scaled(400) - scaled(40)) / 2;
    const int y = scaled(120);
    const bool bRight = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    const int nWidth = QFontMetrics(title).horizontalAdvance(sTitle);
    // Left to right, the title is centred on x: at scale 1, x is 180 and a title 200 wide starts
    // at 80. Right to left, it ends at x.
    pDC->drawText(bRight ? x - nWidth : x - nWidth / 2, y, sTitle);
  }
  pDC->restore();
}
