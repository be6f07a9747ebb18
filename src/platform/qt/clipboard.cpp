/*
 * Moves text and pictures between the program and the Qt clipboard, and turns pictures into
 * device-independent bitmaps for BMP and JPEG files. Access to the board goes through one helper
 * that answers nullptr without a GUI application, so callers test it first. Text is written and
 * read under a mime type built in one place, which keeps both directions in step. Pictures bound
 * for a file pass through hDibFromBitmap, whose bottom-up rows bWriteDibFile stores as they are.
 * The timestamp parser at the end stands apart and shares no state with the rest.
 */
#include "platform/qt/clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>
#include <QWidget>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "platform/exceptions.h"
#include "platform/file.h"
#include "platform/jpeg.h"
#include "platform/messages.h"

namespace {
QClipboard* pClipboard() {
  // Qt's clipboard exists only with a GUI application; in a console process the cast gives
  // nullptr.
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
  // Setting mime data replaces everything on the clipboard, so the old formats are copied into the
  // new object before the new text goes in. An old entry of the same format is overwritten below.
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
    // The array is built from a C string, so the stored bytes stop at the first zero and carry no
    // terminator.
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
  // The bytes "abc", zero, "xyz" are cut to "abc".
  if (nZero >= 0) bytes.truncate(nZero);
  sText = CString::FromExternal(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
  return true;
}

// grab() paints the widget and its children itself, so other windows lying over it do not appear
// in the picture. The widget must not be null.
void vCopyWindowToBitmap(QWidget* pWindow, QImage& image) { image = pWindow->grab().toImage(); }

void vCopyWindowToClipboard(QWidget* pWindow) {
  QClipboard* pBoard = pClipboard();
  if (pBoard == nullptr) return;
  QImage image;
  vCopyWindowToBitmap(pWindow, image);
  pBoard->setImage(image);
}

bool bOpenClipboardRetry(bool bRead) {
  // Each Retry answer starts a new round of 100 attempts; any other answer leaves with false.
  for (;;) {
    for (int nTry = 0; nTry < 100; ++nTry) {
      if (pClipboard() != nullptr) return true;
      std::this_thread::yield();
    }
    const CString text = CString("OpenClipboard to ") + (bRead ? "read" : "write") +
                         " failed. Clipboard is busy in another application.";
    if (nMessageBoxText(text, MB_RETRYCANCEL | MB_ICONWARNING) != IDRETRY) return false;
  }
}

bool bReadClipboardPicture(CBitmapImage& image) {
  QClipboard* pBoard = pClipboard();
  if (pBoard == nullptr) return false;
  // RGB32 makes each pixel one QRgb, which the row cast below relies on. An empty clipboard gives
  // a null image, and converting that stays null.
  const QImage picture = pBoard->image().convertToFormat(QImage::Format_RGB32);
  if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0) return false;
  image.m_nWidth = picture.width();
  image.m_nHeight = picture.height();
  // Both factors are widened first, so the product is not computed in int.
  image.m_pixels.resize(static_cast<size_t>(image.m_nWidth) * static_cast<size_t>(image.m_nHeight));
  for (int y = 0; y < image.m_nHeight; ++y) {
    // Rows are fetched one at a time by constScanLine. The mask drops the filled top byte of
    // RGB32: 0xFF102030 is stored as 0x00102030.
    const auto* pRow = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
    for (int x = 0; x < image.m_nWidth; ++x)
      image.m_pixels[static_cast<size_t>(y) * static_cast<size_t>(image.m_nWidth) + static_cast<size_t>(x)] =
          pRow[x] & 0xFFFFFF;
  }
  return true;
}

std::optional<CDib> hDibFromBitmap(const QImage& bitmap, int nCompression, const std::vector<DWORD>* pPalette,
                                   int nBitsPerPixel) {
  if (nCompression != BI_RGB || bitmap.isNull()) return std::nullopt;
  // With 0 the picture's depth is rounded to a supported one: a 1-bit picture becomes 8 bits, 16
  // and 24 stay, and anything deeper becomes 32. One bit is produced only when asked for by
  // number.
  const int nBits = nBitsPerPixel == 0 ? (bitmap.depth() <= 8    ? 8
                                          : bitmap.depth() == 16 ? 16
                                          : bitmap.depth() == 24 ? 24
                                                                 : 32)
                                       : nBitsPerPixel;
  CDib dib;
  dib.nWidth = bitmap.width();
  dib.nHeight = bitmap.height();
  dib.nBitsPerPixel = nBits;
  const size_t nStride = dib.nStride();
  // Starting from zeros settles the bytes that the loops below skip: the padding at the end of a
  // row and the fourth byte of a 32-bit pixel.
  dib.bits.assign(nStride * static_cast<size_t>(dib.nHeight), 0);
  const QImage rgb = bitmap.convertToFormat(QImage::Format_RGB32);
  // Rows are stored bottom-up: with a height of 3, picture row 0 goes to offset 2 * nStride and
  // row 2 to offset 0.
  auto rowOf = [&](int y) { return dib.bits.data() + nStride * static_cast<size_t>(dib.nHeight - 1 - y); };
  switch (nBits) {
    case 32:
    case 24:
      for (int y = 0; y < dib.nHeight; ++y) {
        const auto* pSrc = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        BYTE* pDst = rowOf(y);
        for (int x = 0; x < dib.nWidth; ++x, pDst += nBits / 8) {
          pDst[0] = static_cast<BYTE>(qBlue(pSrc[x]));
          pDst[1] = static_cast<BYTE>(qGreen(pSrc[x]));
          pDst[2] = static_cast<BYTE>(qRed(pSrc[x]));
        }
      }
      break;
    case 16:
      for (int y = 0; y < dib.nHeight; ++y) {
        const auto* pSrc = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        BYTE* pDst = rowOf(y);
        for (int x = 0; x < dib.nWidth; ++x) {
          // Five bits per colour, red highest. Red 255, green 128, blue 8 give 31, 16 and 1,
          // together 0x7E01, stored low byte first as 01 7E.
          const WORD v =
              static_cast<WORD>((qRed(pSrc[x]) >> 3) << 10 | (qGreen(pSrc[x]) >> 3) << 5 | qBlue(pSrc[x]) >> 3);
          pDst[2 * x] = static_cast<BYTE>(v);
          pDst[2 * x + 1] = static_cast<BYTE>(v >> 8);
        }
      }
      break;
    case 8:
    case 1: {
      QList<QRgb> table;
      if (pPalette != nullptr && !pPalette->empty()) {
        // Qt's colour table wants opaque entries, so the alpha byte is filled here and masked off
        // again when the table is copied back.
        for (DWORD c : *pPalette) table.append(0xFF000000u | (c & 0xFFFFFF));
      }
      const QImage indexed =
          table.isEmpty() ? rgb.convertToFormat(nBits == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono)
                          : rgb.convertToFormat(nBits == 8 ? QImage::Format_Indexed8 : QImage::Format_Mono, table);
      const QList<QRgb> used = indexed.colorTable();
      // The palette has the full size for the depth, whatever Qt used: colours beyond it are
      // dropped, and unused entries stay 0.
      dib.palette.assign(static_cast<size_t>(dib.nPaletteEntries()), 0);
      for (qsizetype i = 0; i < used.size() && i < static_cast<qsizetype>(dib.palette.size()); ++i)
        dib.palette[static_cast<size_t>(i)] = used[i] & 0xFFFFFF;
      // A 1-bit row packs eight pixels to a byte, leftmost in the highest bit, in Qt's Format_Mono
      // as in the bitmap, so whole rows can be copied. A width of 10 needs (10 + 7) / 8 = 2 bytes.
      const size_t nRowBytes = static_cast<size_t>(nBits == 8 ? dib.nWidth : (dib.nWidth + 7) / 8);
      for (int y = 0; y < dib.nHeight; ++y) std::memcpy(rowOf(y), indexed.constScanLine(y), nRowBytes);
      break;
    }
    default:
      return std::nullopt;
  }
  return dib;
}

bool bWriteDibFile(const CString& path, const CDib* pDib) {
  if (pDib == nullptr) return false;
  const DWORD nPalette = static_cast<DWORD>(pDib->nPaletteEntries());
  const DWORD nImage = static_cast<DWORD>(pDib->nStride() * static_cast<size_t>(pDib->nHeight));
  // Without a palette and with 16 bytes of pixels this is 56; the file size is then 70 and the
  // pixels begin at offset 54.
  const DWORD nBlock = 40 + 4 * nPalette + nImage;
  std::string bytes;
  // Numbers go out low byte first on any machine, as the BMP format demands.
  auto put16 = [&](DWORD v) { bytes.push_back(char(v & 0xFF)), bytes.push_back(char(v >> 8 & 0xFF)); };
  auto put32 = [&](DWORD v) { put16(v & 0xFFFF), put16(v >> 16); };
  put16(0x4D42);
  put32(nBlock + 14);
  put16(0);
  put16(0);
  put32(40 + 4 * nPalette + 14);
  put32(40);
  put32(static_cast<DWORD>(pDib->nWidth));
  // A positive height declares the rows bottom-up, which matches the order hDibFromBitmap stores
  // them in.
  put32(static_cast<DWORD>(pDib->nHeight));
  put16(1);
  put16(static_cast<DWORD>(pDib->nBitsPerPixel));
  put32(BI_RGB);
  put32(nImage);
  for (int i = 0; i < 4; ++i) put32(0);
  // Missing palette entries are written as 0, so the pixels still begin at the offset given in the
  // header.
  for (DWORD i = 0; i < nPalette; ++i) put32(i < pDib->palette.size() ? pDib->palette[i] & 0xFFFFFF : 0);
  bytes.append(reinterpret_cast<const char*>(pDib->bits.data()), std::min<size_t>(pDib->bits.size(), nImage));
  // Surplus pixel bytes were cut above and missing ones are filled with zeros here, so the length
  // agrees with the header.
  bytes.resize(14 + nBlock, '\0');
  CFile file;
  CFileException error;
  if (!file.Open(path, CFile::modeCreate | CFile::modeWrite | CFile::typeBinary, &error)) return false;
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
  return true;
}

bool bSaveWindowBitmap(const CString& path, const QImage& bitmap, QWidget* /*pWindow*/) {
  // Screens have no palettes here: the picture keeps its own depth.
  const std::optional<CDib> dib = hDibFromBitmap(bitmap, BI_RGB, nullptr, 0);
  if (!dib) return false;
  bWriteDibFile(path, &*dib);
  return true;
}

bool bSaveBitmapAsJpeg(const CString& path, const QImage& bitmap) {
  CString sError;
  const std::optional<CDib> dib = hDibFromBitmap(bitmap, BI_RGB, nullptr, 24);
  if (dib && bSaveJpeg(*dib, 100, path, &sError)) return true;
  // The error text is still empty when no bitmap could be made, so a general message takes its
  // place.
  nMessageBoxText(sError.IsEmpty() ? CString("Invalid input data") : sError, MB_OK | MB_ICONERROR);
  return false;
}

bool bParseTimestamp(const CString& text, std::time_t& time) {
  std::string s = text.str();
  // A text of blanks alone finds no position, and the erase then empties it; the length test below
  // refuses it.
  s.erase(0, s.find_first_not_of(' '));
  constexpr std::string_view kKey = "; timestamp ";
  if (s.size() < kKey.size()) return false;
  // The key is in lower case already, so only the text's characters are lowered.
  for (size_t i = 0; i < kKey.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[i])) != kKey[i]) return false;
  // 19 is the length of "yyyy-mm-dd hh:mm:ss"; whatever follows on the line is ignored.
  const std::string when = s.substr(kKey.size(), 19);
  // Each field must be a number: a line that is cut short or garbled is no time.
  auto field = [&](size_t nAt, size_t nLen, int& nOut) {
    if (nAt + nLen > when.size()) return false;
    nOut = 0;
    for (size_t i = nAt; i < nAt + nLen; ++i) {
      if (!std::isdigit(static_cast<unsigned char>(when[i]))) return false;
      nOut = nOut * 10 + (when[i] - '0');
    }
    return true;
  };
  std::tm tm{};
  int nYear = 0, nMonth = 0;
  if (!field(0, 4, nYear) || !field(5, 2, nMonth) || !field(8, 2, tm.tm_mday) || !field(11, 2, tm.tm_hour) ||
      !field(14, 2, tm.tm_min) || !field(17, 2, tm.tm_sec))
    return false;
  // std::tm counts years from 1900 and months from 0: May 2024 becomes 124 and 4.
  tm.tm_year = nYear - 1900;
  tm.tm_mon = nMonth - 1;
  // A negative value lets mktime decide whether daylight saving time applies on that date.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (t == static_cast<std::time_t>(-1)) return false;
  // The caller's variable is written only here, so it keeps its value on every failure.
  time = t;
  return true;
}
