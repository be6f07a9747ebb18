#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>

namespace {
QClipboard* pClipboard() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}
}  // namespace

CString sClipboardMimeType(const CString& sFormat) {
  return sFormat.IsEmpty() ? CString("text/plain") : "application/x-tegvald-" + sFormat;
}

bool bSetClipboardText(const CString& sText, const CString& sFormat) {
  QClipboard* pBoard = pClipboard();
  if (pBoard == nullptr) return false;
  auto* pData = new QMimeData;
  if (const QMimeData* pOld = pBoard->mimeData()) {
    // A picture is kept as a picture: its internal format has no byte form.
    if (pOld->hasImage()) pData->setImageData(pOld->imageData());
    for (const QString& format : pOld->formats()) {
      if (format != QLatin1String("application/x-qt-image")) pData->setData(format, pOld->data(format));
    }
  }
  if (sFormat.IsEmpty()) {
    pData->setText(QString::fromUtf8(sText.c_str()));
  } else {
    pData->setData(QString::fromUtf8(sClipboardMimeType(sFormat).c_str()), QByteArray(sText.c_str()));
  }
  pBoard->setMimeData(pData);  // the clipboard owns it now
  return true;
}

bool bGetClipboardText(const CString& sFormat, CString& sText) {
  QClipboard* pBoard = pClipboard();
  const QMimeData* pData = pBoard ? pBoard->mimeData() : nullptr;
  if (pData == nullptr) return false;
  if (sFormat.IsEmpty()) {
    if (!pData->hasText()) return false;
    sText = CString(pData->text().toStdString());
    return true;
  }
  const QString mime = QString::fromUtf8(sClipboardMimeType(sFormat).c_str());
  if (!pData->hasFormat(mime)) return false;
  QByteArray bytes = pData->data(mime);
  // Other programs may end the text with a zero; the text ends there.
  const qsizetype nZero = bytes.indexOf('\0');
  if (nZero >= 0) bytes.truncate(nZero);
  sText = CString::FromExternal(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return true;
}

void vCopyWindowToBitmap(QWidget* pWindow, QImage& image) { image = pWindow->grab().toImage(); }

void vCopyWindowToClipboard(QWidget* pWindow) {
  QClipboard* pBoard = pClipboard();
  if (pBoard == nullptr) return;
  QImage image;
  vCopyWindowToBitmap(pWindow, image);
  pBoard->setImage(image);
}
