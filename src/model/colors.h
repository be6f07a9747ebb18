// The colour table: the 37 numbered screen colours every plan and 3-D object
// draws in, each with its built-in default and an inverted form, the user's
// current colours read from the program INI file, and the 16 custom colours of
// the colour-choice dialog. One table for the whole program, created on first
// use; the document frees it when it clears its contents, so the next project
// reads the colours again.
//
// CGHlsColor lightens and darkens a colour by a percentage.
#pragma once

#include "platform/tstring.h"
#include "platform/types.h"

inline constexpr int kColorCount = 37;
inline constexpr int kCustomColorCount = 16;
// The catalogue texts naming the INI section of the table, and (plus the
// colour number) the key of each colour.
inline constexpr UINT IDS_COLOR_SECTION = 65486;

class CRColorTable {
 public:
  CRColorTable();

  // Defaults, then the current colours from the INI file (the default where
  // it has none), both inverted banks, and the custom colours (white where none).
  void vLoad();
  // Colour numbers count from 1; numbers outside 1 to 37 raise CInvalidArgException.
  void vSetColor(int nColor, COLORREF color);
  // Writes the colours that differ from their defaults, removes the keys of
  // the others, and writes the 16 custom colours.
  void vSave() const;

  COLORREF nGetDefault(int nColor, bool bInverted) const;
  COLORREF nGetCurrent(int nColor, bool bInverted) const;
  int nGetOrder(int nPosition) const;
  COLORREF* pGetCustomColors() { return m_CustomColors; }

 private:
  static int nIndex(int nColor);

  COLORREF m_Defaults[kColorCount];
  COLORREF m_InvertedDefaults[kColorCount];
  COLORREF m_Current[kColorCount];
  COLORREF m_InvertedCurrent[kColorCount];
  COLORREF m_CustomColors[kCustomColorCount];
  int m_Order[kColorCount];
};

// The INI section of the table and the key of colour n in it.
CString sGetColorSection();
CString sGetColorKey(int nColor);

CRColorTable* pGetColorTable();
void vFreeColorTable();
COLORREF nGetDefaultColor(int nColor, bool bInverted);
// With a percentage other than -1 the colour's lightness is multiplied by
// percent / 100 (held at 0.99): above 100 lightens, below 100 darkens.
COLORREF nGetColor(int nColor, bool bInverted, int nPercent);
// The colour number shown at a position (0 to 36) of the colour page.
int nGetColorOrder(int nPosition);
COLORREF* pGetCustomColors();

// The screen colour of roof surfaces in the 3-D view. They are defined with the
// roof-surface class (CRRoofSurface), whose library comes later.
class CRRoofSurface;
class CVogDoc;
// 20 when the surface's first flag is set; otherwise 27 for type 1; otherwise 3.
int nGetRoofSurfaceColorNumber(const CRRoofSurface* pSurface);
// Render mode 2: that number's colour; otherwise white without colours; else the
// surface's own colour, or the document's colour for the surface's type.
COLORREF nGetRoofSurfaceColor(int nRenderMode, const CVogDoc* pDoc, const CRRoofSurface* pSurface, bool bUseColors);

// A colour held as RGB and as HLS (hue 0 to 360 degrees, lightness and
// saturation 0 to 1); a change on one side is carried to the other on demand.
class CGHlsColor {
 public:
  CGHlsColor() = default;
  explicit CGHlsColor(COLORREF color) { vSetRGB(color); }

  void vSetRGB(COLORREF color);
  COLORREF nGetRGB();
  void vSetHLS(float fHue, float fLightness, float fSaturation);
  float fGetHue();
  float fGetLightness();
  float fGetSaturation();
  void vSetLightness(float fLightness);

 private:
  void vToHLS();
  void vToRGB();

  BYTE m_nRed = 0, m_nGreen = 0, m_nBlue = 0;
  float m_fHue = 0, m_fLightness = 0, m_fSaturation = 0;
  bool m_bRGBValid = true;
  bool m_bHLSValid = false;
};
