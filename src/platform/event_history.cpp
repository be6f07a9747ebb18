#include "platform/event_history.h"

#include "platform/file.h"

CGLimitList<CString>& GetEventHistory() {
  static CGLimitList<CString> history(30);
  return history;
}

void vAddCommandEvent(const char* pszTag, unsigned long wParam, long lParam) {
  CString s;
  s.Format("WM_COMMAND: %d, %d;  %d. %s\n", static_cast<int>(wParam & 0xFFFF),
           static_cast<int>((wParam >> 16) & 0xFFFF), static_cast<int>(lParam), pszTag ? pszTag : "");
  GetEventHistory().vAddTail(s);
}

void vAddTextEvent(const CString& sText) { GetEventHistory().vAddTail(sText + "\n"); }

void vAddKeyEvent(unsigned nChar) {
  CString s;
  s.Format("%c (%d)\n", static_cast<int>(nChar & 0xFF), static_cast<int>(nChar));
  GetEventHistory().vAddTail(s);
}

void vWriteRecentEvents(CFile& file) {
  for (const CString& sText : GetEventHistory())
    if (!sText.IsEmpty()) file.Write(sText.c_str(), static_cast<UINT>(sText.GetByteLength()));
}
