/*
 * Opens a viewer package through the document and turns its load result into at most one message
 * box.
 */
#include "app/viewer_package.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>

#include "document/vogdoc.h"
#include "platform/messages.h"
#include "platform/resources.h"

bool bOpenViewerPackage(CVogDoc& doc, const CString& sPackage) {
  const bool bOpens = doc.OnOpenDocument(sPackage);
  vReportLoadResult(doc.GetLoadResult());
  return bOpens;
}

void vReportLoadResult(const CRLoadResult& result, bool bTemplate) {
  const UINT nId = nLoadMessageId(result, bTemplate);
  // Id 0 means there is nothing to tell.
  if (nId == 0) return;
  if (nId == kIdsLoadTooNew) {
    // Nobody to ask (batch runs) means No: the program neither opens the page nor quits.
    if (nMessageBox(nId, MB_YESNO | MB_DEFBUTTON2) != IDYES) return;
    CString target;
    target.LoadString(kIdsDownloadPage);
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(target.c_str())));
    // This only asks the event loop to end, so control still returns to the caller.
    QApplication::exit(0);
    return;
  }
  if (nId == kIdsPackageRefused) {
    CString text;
    // The reason is filled into the catalogue text, so this message cannot be shown by id alone.
    text.Format(nId, result.sReason);
    nMessageBoxText(text, MB_OK | MB_ICONERROR);
    return;
  }
  nMessageBox(nId, MB_OK);
}
