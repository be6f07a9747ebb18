// Paste from another program: macro text on the clipboard, stamped with the
// time of its copy, wins over the program's own copy buffer when it is not
// older. The text:
//
//   ; Timestamp 2026-12-15 16:05:09
//   ; CopyRef 1000,2000            (optional: the reference point of the copy)
//   <macro text>
#pragma once

#include <cstdint>
#include <functional>

#include "platform/tstring.h"

// The clipboard text's stamp as seconds since 1970 (read as local time);
// false when the text does not start, after blanks and line ends, with
// "; Timestamp " (in any case) and a time of 19 characters.
bool bParsePasteStamp(const CString& sText, int64_t& tTime);

// The reference point text after the first "; CopyRef " up to the next line
// end (empty when no line end follows); false without "; CopyRef ".
bool bGetCopyRef(const CString& sText, CString& sRef);

enum class EPasteSource { none, clipboard, buffer };
// The newer of the two; the clipboard when both are of the same second.
EPasteSource eChoosePasteSource(bool bClipboard, int64_t tClipboard, bool bBuffer, int64_t tBuffer);

// Runs the clipboard's macro text: written to a file of its own in the
// hand-over folder, named in the hand-over file (with the reference point
// when the text has one), run by fnRun, and deleted afterwards. False, and
// the hand-over file unchanged, when the file could not be made.
bool bRunPastedMacro(const CString& sText, const CString& sHandOverFile, const std::function<void()>& fnRun);
