/*
 * Hands an existing file or folder, as an absolute local URL, to the desktop to open.
 */
#include "platform/qt/desktop.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool bOpenWithDesktop(const CString& sPath) {
  const QFileInfo info(QString::fromUtf8(sPath.c_str()));
  if (sPath.IsEmpty() || !info.exists()) return false;
  return QDesktopServices::openUrl(QUrl::fromLocalFile(info.absoluteFilePath()));
}
