/*
 * Shows a local HTML page in a dialog with a print button and a check box for showing it at start.
 * The constructor builds the widgets, OnInitDialog fills in caption, page and box, and button
 * links in the page become dialog commands. The setting is written in OnCancel alone, so the way
 * the dialog is closed decides whether a change is kept.
 */
#include "app/quick_ref.h"

#include <QCheckBox>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <cstdlib>

#include "platform/ini.h"
#include "platform/qt/ddx.h"
#include "platform/resources.h"
#include "util/format.h"

namespace {

// The setting lives in the file of this bare name, not in the program INI.
constexpr const char* kSettingsFile = "ZuzUdezuv.ini";
constexpr UINT kIdsCaption = 3118;

}  // namespace

// With the variable set to "/a/b/texts.cat" the page is "/a/b/quickref.html"; a value without a
// slash means the current folder. An unset or empty variable leaves the program folder.
CString sQuickRefPageFile() {
  CString sFolder = sGetProgramFolder();
  if (const char* pszCatalogue = std::getenv("TEGVALD_CATALOGUE"); pszCatalogue && *pszCatalogue) {
    const CString sCatalogue(pszCatalogue);
    const int nSlash = sCatalogue.ReverseFind('/');
    sFolder = nSlash >= 0 ? sCatalogue.Left(nSlash + 1) : CString("./");
  }
  return sFolder + CVgvQuickRefDlg::kPageFile;
}

// A missing entry reads as 1, so the page shows until the box has been cleared once.
bool CVgvQuickRefDlg::bShowAtStart() { return nGetIniInt("General", "ShowQuickRef", 1, kSettingsFile) != 0; }

CVgvQuickRefDlg::CVgvQuickRefDlg(QWidget* pParent) : CRDialog(kTemplate, pParent) {
  vSetName("QuickRef");
  vSetResizable(true);
  auto* pLayout = new QVBoxLayout(this);
  m_pPage = new QTextBrowser(this);
  // The browser must not follow links itself: each click then arrives as anchorClicked, and the
  // page stays in place.
  m_pPage->setOpenLinks(false);
  m_pPage->setMinimumSize(560, 420);
  connect(m_pPage, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
    vOnPageLink(url.hasFragment() && url.path().isEmpty() ? url.fragment() : url.toString());
  });
  // The stretch of 1 gives the page the extra height when the dialog grows.
  pLayout->addWidget(m_pPage, 1);
  auto* pPanel = new QWidget(this);
  vSetDlgCtrlId(pPanel, kIdPanel);
  auto* pRow = new QHBoxLayout(pPanel);
  pRow->setContentsMargins(0, 0, 0, 0);
  auto* pCheck = new QCheckBox("Show at start", pPanel);
  vSetDlgCtrlId(pCheck, kIdShowAtStart);
  pRow->addWidget(pCheck);
  pRow->addStretch();
  pRow->addWidget(pAddButton(kIdPrint, "Print...", pPanel));
  pRow->addWidget(pAddButton(IDCANCEL, sButtonText(kIdsButtonCancel), pPanel));
  pLayout->addWidget(pPanel);
  vAnchorItem(kIdPanel, kAnchorLeft | kAnchorRight | kAnchorBottom);
}

BOOL CVgvQuickRefDlg::OnInitDialog() {
  CRDialog::OnInitDialog();
  // The caption falls back to a fixed text when the string catalogue has none.
  const CString sCaption = sLoadString(kIdsCaption);
  SetWindowText(sCaption.IsEmpty() ? CString("Quick reference") : sCaption);
  const QUrl page = QUrl::fromLocalFile(QString::fromUtf8(sQuickRefPageFile().c_str()));
  m_pPage->setSource(page);
  vSetCheck(GetDlgItem(kIdShowAtStart), bShowAtStart() ? 1 : 0);
  return TRUE;
}

void CVgvQuickRefDlg::vOnPageLink(const QString& sTarget) {
  if (sTarget == "ButtonOK") {
    OnCommand(IDOK);
  } else if (sTarget == "ButtonCancel") {
    OnCommand(IDCANCEL);
  } else {
    QDesktopServices::openUrl(QUrl(sTarget));
  }
}

BOOL CVgvQuickRefDlg::OnCommand(int nId) {
  if (nId == kIdPrint) {
    vPrint();
    return TRUE;
  }
  return CRDialog::OnCommand(nId);
}

void CVgvQuickRefDlg::vPrint() {
  QPrinter printer;
  QPrintDialog dialog(&printer, this);
  // The dialog puts the user's choices into the printer object, so printing has to follow it;
  // cancelling prints nothing.
  if (dialog.exec() == QDialog::Accepted) m_pPage->document()->print(&printer);
}

// The box is read and stored before the base class ends the dialog. Any check state other than 1
// is stored as 0.
void CVgvQuickRefDlg::OnCancel() {
  bWriteIniString("General", "ShowQuickRef",
                  CString::Formatted("%i", nGetCheck(GetDlgItem(kIdShowAtStart)) == 1 ? 1 : 0), kSettingsFile);
  CRDialog::OnCancel();
}
