// Texts and pictures on the clipboard.
//
// Texts travel under named formats that the callers choose ("VogToVogCmd" for
// the hand-over to a first instance, "KbwMsgIn" for commands to the design
// program): each name is the mime type "application/x-tegvald-" + name, the text
// stored as UTF-8. The empty name is the ordinary plain text of other programs.
#pragma once

#include "platform/tstring.h"

class QImage;
class QWidget;

inline constexpr const char* kClipboardPlainText = "";

// The mime type a format name stands for.
CString sClipboardMimeType(const CString& sFormat);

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
