#include "app/about.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QUrl>
#include <QVBoxLayout>

#include "app/vogapp.h"

namespace {

QLabel* pLinkLabel(const QString& sPath, QWidget* pParent) {
  auto* pLabel = new QLabel(
      QString("<a href=\"%1\">%2</a>").arg(QUrl::fromLocalFile(sPath).toString(), sPath.toHtmlEscaped()), pParent);
  pLabel->setTextFormat(Qt::RichText);
  pLabel->setOpenExternalLinks(false);
  QObject::connect(pLabel, &QLabel::linkActivated, pLabel,
                   [](const QString& sLink) { QDesktopServices::openUrl(QUrl(sLink)); });
  return pLabel;
}

}  // namespace

void vShowAboutBox(QWidget* pParent, const CString& sIniPath) {
  QDialog dialog(pParent);
  dialog.setWindowTitle("About Tegvald Viewer");
  auto* pLayout = new QVBoxLayout(&dialog);
  auto* pTitle =
      new QLabel(QString("<h2>Tegvald Viewer</h2><p>Version %1</p>").arg(CVogApp::sGetVersionText().c_str()), &dialog);
  pLayout->addWidget(pTitle);
  pLayout->addWidget(pLinkLabel(QCoreApplication::applicationFilePath().toLower(), &dialog));
  pLayout->addWidget(pLinkLabel(QString::fromUtf8(sIniPath.c_str()).toLower(), &dialog));
  auto* pButtons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
  QObject::connect(pButtons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  pLayout->addWidget(pButtons);
  dialog.exec();
}
