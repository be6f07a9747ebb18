// Clipboard text from another program: any bytes given to the readers of its
// time stamp and reference point. An accepted stamp must be a real time from
// 1970 on; a reference point never runs past its line. The fuzz target and the
// regression test over the corpus share this check.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/clipboard_paste.h"

namespace fuzz_clipboard {

// Empty when the readers kept their promises on the text, else what broke.
inline std::string CheckClipboardText(const std::string& text) {
  const CString sText(text.c_str());
  int64_t tTime = -1;
  if (bParsePasteStamp(sText, tTime) && tTime < -86400) return "a stamp before 1970 was accepted";
  CString sRef;
  if (bGetCopyRef(sText, sRef) && std::string(sRef.c_str()).find("\r\n") != std::string::npos)
    return "the reference point ran past its line";
  return "";
}

}  // namespace fuzz_clipboard
