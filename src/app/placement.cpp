/*
 * Restores the main window's placement from two INI entries and writes them back. ReadPlacement
 * fetches the stored text and state and passes them to RestorePlacementFrom, which works on plain
 * values alone. Input that cannot be used ends in a maximised window without a rectangle.
 */
#include "app/placement.h"

#include <cstdlib>

#include "platform/collections.h"
#include "platform/ini.h"

namespace {

// Keeps empty fields, so "1,,3" gives three parts; an empty text gives none.
CStringArray Tokens(const CString& s) {
  CStringArray parts;
  if (s.IsEmpty()) return parts;
  int nStart = 0;
  for (;;) {
    const int nComma = s.Find(',', nStart);
    parts.Add(s.Mid(nStart, nComma < 0 ? s.GetLength() - nStart : nComma - nStart));
    if (nComma < 0) return parts;
    nStart = nComma + 1;
  }
}

// Text that is no number gives 0. The 16-bit range keeps the later sums of position and size far
// from overflowing an int.
short nShort(const CString& s) { return static_cast<short>(std::atoi(s.c_str())); }

}  // namespace

CRPlacement RestorePlacementFrom(const CString& sSizeAndPosition, int nStoredState, int nScreenWidth,
                                 int nScreenHeight) {
  CRPlacement placement;
  const CStringArray parts = Tokens(sSizeAndPosition);
  if (parts.GetSize() < 4) return placement;
  const int nLeft = nShort(parts[0]);
  const int nTop = nShort(parts[1]);
  const int nWidth = nShort(parts[2]);
  const int nHeight = nShort(parts[3]);
  // A state in the text counts only as the fifth of exactly five fields; a separately stored state
  // of 0 or more overrides it.
  int nState = parts.GetSize() == 5 ? std::atoi(parts[4].c_str()) : SHOW_MAXIMIZED;
  if (nStoredState >= 0) nState = nStoredState;
  if (nState != SHOW_NORMAL && nState != SHOW_MAXIMIZED) nState = SHOW_MAXIMIZED;
  placement.nState = nState;
  if (nState != SHOW_NORMAL) return placement;
  // The screen with a margin of 20 pixels on every side.
  const CRect screen(-20, -20, nScreenWidth + 20, nScreenHeight + 20);
  const auto inside = [&](int x, int y) {
    return x >= screen.left && x <= screen.right && y >= screen.top && y <= screen.bottom;
  };
  // Both corners must lie on the widened screen. On 1920 x 1080, "1800,100,200,300" has its right
  // edge at 2000, beyond 1940, so the window opens maximised.
  if (inside(nLeft, nTop) && inside(nLeft + nWidth, nTop + nHeight)) {
    placement.bUseRect = true;
    placement.rect = CRect(nLeft, nTop, nLeft + nWidth, nTop + nHeight);
  } else {
    placement.nState = SHOW_MAXIMIZED;
  }
  return placement;
}

// A maximised window updates the state alone, so the rectangle of the last normal window stays
// stored.
void vSavePlacement(int nState, const CRect& rect, const CString& sIni) {
  if (nState == SHOW_NORMAL) {
    const CString sValue =
        CString::Formatted("%i,%i,%i,%i", rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top);
    bWriteIniString("SizeAndPosition", "VOG", sValue, sIni);
  }
  if (nState == SHOW_NORMAL || nState == SHOW_MAXIMIZED)
    bWriteIniString("WindowState", "VOG", CString::Formatted("%d", nState), sIni);
}

CRPlacement ReadPlacement(const CString& sIni, int nScreenWidth, int nScreenHeight) {
  const CString sRect = sGetIniString("SizeAndPosition", "VOG", "", sIni);
  const int nState = nGetIniInt("WindowState", "VOG", -1, sIni);
  return RestorePlacementFrom(sRect, nState, nScreenWidth, nScreenHeight);
}
