// Texts and pictures on the clipboard.
//
// Texts travel under named formats that the callers choose ("VogToVogCmd" for
// the hand-over to a first instance, "KbwMsgIn" for commands to the design
// program): each name is the mime type "application/x-tegvald-" + name, the text
// stored as UTF-8. The empty name is the ordinary plain text of other programs.
#pragma once

#include <ctime>
#include <optional>
#include <vector>

#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/image_object.h"
#include "platform/tstring.h"

class QImage;
class QWidget;

inline constexpr const char* kClipboardPlainText = "";

// The mime type a format name stands for.
CString sClipboardMimeType(const CString& sFormat);

// Makes sure the clipboard can be used: tries up to 100 times, then asks the
// user whether to go on trying. False when the user gave up.
bool bOpenClipboardRetry(bool bRead);

// Puts the text on the clipboard under the format; what the clipboard holds in
// other formats stays. False without a running application.
bool bSetClipboardText(const CString& sText, const CString& sFormat);

// The clipboard's text of the format. False, and sText unchanged, when the
// clipboard holds no data of that format.
bool bGetClipboardText(const CString& sFormat, CString& sText);

// A picture of the window as it is drawn now, the size of the window.
void vCopyWindowToBitmap(QWidget* pWindow, QImage& image);

// Replaces the clipboard's content by a picture of the window.
void vCopyWindowToClipboard(QWidget* pWindow);

// The picture on the clipboard as 32-bit pixels, top row first; false when the
// clipboard holds none.
bool bReadClipboardPicture(CBitmapImage& image);
// The image object's clipboard pictures (CRClipboardPictures), read as above.
class CRQtClipboardPictures final : public CRClipboardPictures {
 public:
  bool bReadPicture(CBitmapImage& image) override { return bReadClipboardPicture(image); }
};

// Compression codes of device-independent bitmaps.
enum : int { BI_RGB = 0, BI_BITFIELDS = 3 };

// The picture as a device-independent bitmap of the bits per pixel (1, 8, 16,
// 24 or 32; 0: the picture's own depth). Pictures of up to 8 bits take their
// colours from the palette (0x00RRGGBB entries), else from a fixed one. Nothing
// for compressed forms, which are not supported.
std::optional<CDib> hDibFromBitmap(const QImage& bitmap, int nCompression, const std::vector<DWORD>* pPalette,
                                   int nBitsPerPixel);

// Writes a BMP file: the 14-byte file header, the 40-byte information header,
// the colour table and the pixels. False for no bitmap or a file that cannot be
// created; write errors raise CFileException.
bool bWriteDibFile(const CString& path, const CDib* pDib);

// Writes the picture of a window as a BMP file of the picture's own depth.
bool bSaveWindowBitmap(const CString& path, const QImage& bitmap, QWidget* pWindow);

// Writes the picture as a JPEG file at quality 100; on failure the writer's
// error text is shown and the answer is false.
bool bSaveBitmapAsJpeg(const CString& path, const QImage& bitmap);

// Reads "; Timestamp yyyy-mm-dd hh:mm:ss" (leading blanks allowed, the keyword
// in any case) as local time. False when the line does not start that way or
// the date and time are not numbers.
bool bParseTimestamp(const CString& text, std::time_t& time);
