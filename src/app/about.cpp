/*
 * Shows the about box and opens the program file or the program INI when its link is clicked. The
 * constructor creates the two link labels and the OK button, and OnInitDialog sizes the window to
 * the picture, then fills and places them. Showing and opening both take the path from
 * sGetLinkPath, so a link opens what its tooltip names. Positions are pixels at 96 DPI and go
 * through the DPI scale before use.
 */
#include "app/about.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QPainter>
#include <QStyle>
#include <QUrl>

#include "app/vogapp.h"
#include "platform/qt/pictures.h"
#include "widgets/menus.h"
#include "widgets/splash.h"

namespace {

// Where the links and the button sit on the picture, in pixels at 96 DPI.
constexpr int kLinkLeft = 17;
constexpr int kLinkTop = 140;
constexpr int kLinkGap = 20;
constexpr int kLinkWidth = 366;
constexpr int kButtonRightGap = 20;
constexpr int kButtonBottomGap = 8;

QString ToQ(const CString& s) { return QString::fromUtf8(s.c_str()); }

}  // namespace

CString sAboutProgramPath(const CString& sFilePath, const CString& sFolder) {
  CString sPath = sFilePath.IsEmpty() ? sFolder : sFilePath;
  // The length test leaves a lone "/" standing, as stripping it would lose the root folder;
  // "/opt/app/" becomes "/opt/app".
  while (sPath.GetLength() > 1 && (sPath.Right(1) == "/" || sPath.Right(1) == "\\"))
    sPath = sPath.Left(sPath.GetLength() - 1);
  return sPath;
}

CAboutDlg::CAboutDlg(const CString& sIniPath, QWidget* pParent) : CDialog(kTemplate, pParent), m_sIniPath(sIniPath) {
  for (int nId : {kIdProgramFile, kIdIniFile}) {
    auto* pLink = new QLabel(this);
    vSetDlgCtrlId(pLink, nId);
    pLink->setTextFormat(Qt::RichText);
    pLink->setTextInteractionFlags(Qt::LinksAccessibleByMouse);
    pLink->setCursor(Qt::PointingHandCursor);
    // A click is passed on as a command with the label's own number, so OnCommand is the one place
    // that opens files.
    connect(pLink, &QLabel::linkActivated, this, [this, nId]() { OnCommand(nId); });
  }
  pAddButton(IDOK, sButtonText(kIdsButtonOk), this);
}

CString CAboutDlg::sGetLinkPath(int nId) const {
  if (nId == kIdProgramFile)
    return sAboutProgramPath(CString(QCoreApplication::applicationFilePath().toUtf8().constData()),
                             CString(QCoreApplication::applicationDirPath().toUtf8().constData()));
  if (nId == kIdIniFile) return m_sIniPath;
  return CString();
}

BOOL CAboutDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  SetWindowText(sGetMenuText(kIdCommand, 0, kIdMainMenu));
  // The picture's version line shows the program's version, set or not by a start.
  CSplashWnd::vSetVersionText(CVogApp::sGetVersionText());
  const double dScale = dGetDpiScale();
  const auto scaled = [dScale](int n) { return nScaleForDpi(n, dScale); };
  QImage picture;
  // Without the picture the box still gets a usable size of 400 by 220.
  const QSize size = bLoadResourcePicture(kPictureAbout, picture) ? picture.size() : QSize(400, 220);
  // The window's frame adds the caption; the client area is the picture.
  setFixedSize(scaled(size.width()), scaled(size.height()));
  int y = scaled(kLinkTop);
  for (int nId : {kIdProgramFile, kIdIniFile}) {
    auto* pLink = static_cast<QLabel*>(GetDlgItem(nId));
    const QString sPath = ToQ(sGetLinkPath(nId));
    // Cutting in the middle keeps the start of the path and the file name readable; the tooltip
    // carries the whole path.
    const QString sShown = pLink->fontMetrics().elidedText(sPath, Qt::ElideMiddle, scaled(kLinkWidth));
    // The label reads its text as HTML, so a "&" or "<" in a folder name must be escaped. The
    // target "open" is just a placeholder that the click handler ignores.
    pLink->setText(QString("<a href=\"open\">%1</a>").arg(sShown.toHtmlEscaped()));
    pLink->setToolTip(sPath);
    pLink->setGeometry(scaled(kLinkLeft), y, scaled(kLinkWidth), pLink->sizeHint().height());
    y += scaled(kLinkGap);
  }
  QWidget* pOk = GetDlgItem(IDOK);
  pOk->adjustSize();
  // This needs the fixed size set above and the button's adjusted size. At scale 1, a width of 400
  // and a button 80 wide give x = 400 - 20 - 80 = 300.
  pOk->move(width() - scaled(kButtonRightGap) - pOk->width(), height() - scaled(kButtonBottomGap) - pOk->height());
  // The box is centred only over a visible owner; otherwise its position is not set here.
  if (QWidget* pOwner = parentWidget(); pOwner && pOwner->isVisible())
    move(pOwner->window()->frameGeometry().center() - QPoint(width() / 2, height() / 2));
  return TRUE;
}

BOOL CAboutDlg::OnCommand(int nId) {
  if (nId == kIdProgramFile || nId == kIdIniFile) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(ToQ(sGetLinkPath(nId))));
    return TRUE;
  }
  return CDialog::OnCommand(nId);
}

void CAboutDlg::paintEvent(QPaintEvent* pEvent) {
  CDialog::paintEvent(pEvent);
  QPainter painter(this);
  const double dScale = dGetDpiScale();
  vPaintStartPicture(this, &painter, nScaleForDpi(-3, dScale), nScaleForDpi(-2, dScale), true);
}
