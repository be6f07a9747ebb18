#include "exchange/page_frame_ops.h"

CString sGetSignText(const CStringArray& texts, int nIndex) {
  // The frame gives the index; one beyond the list reads as no text rather than past its end.
  if (nIndex < 0 || nIndex >= texts.GetSize()) return CString();
  return texts[nIndex];
}

CString sGetSignerText(const CStringArray& texts, int n) {
  if (n < 0 || n > texts.GetSize() - 3) return CString();
  return texts[2 + n];
}

void vClampPointToRect(int nLeft, int nTop, int nRight, int nBottom, int& x, int& y) {
  if (x > nRight) x = nRight;
  if (y > nTop) y = nTop;
  if (x < nLeft) x = nLeft;
  if (y < nBottom) y = nBottom;
}

void vClipRectToRect(int nLeft, int nTop, int nRight, int nBottom, int rect[4]) {
  if (nLeft > rect[0]) rect[0] = nLeft;
  if (nTop < rect[1]) rect[1] = nTop;
  if (nRight < rect[2]) rect[2] = nRight;
  if (nBottom > rect[3]) rect[3] = nBottom;
}
