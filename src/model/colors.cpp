/*
 * Keeps the program's colours in one lazily created table and does the arithmetic for inverted and
 * for lighter or darker shades. The free functions reach the table through pGetColorTable, which
 * builds and loads it on the first call after start or after vFreeColorTable. Colours are changed
 * in memory by vSetColor and reach the INI file only through vSave. CGHlsColor is independent of
 * the table; nGetColor uses it to scale the lightness of a colour it has looked up.
 */
#include "model/colors.h"

#include <algorithm>
#include <memory>

#include "platform/exceptions.h"
#include "platform/ini.h"
#include "platform/tstring.h"
#include "util/host.h"

namespace {

struct CRColorDefault {
  BYTE r, g, b;
  int nPosition;  // 1-based place on the colour page
};

// Entry i belongs to colour number i + 1, so the row order must not change. The nPosition values
// must stay a permutation of 1 to 37, because the constructor uses them as indexes into m_Order
// and fills each slot only that way.
constexpr CRColorDefault kDefaults[kColorCount] = {
    {192, 192, 192, 1},  {0, 0, 0, 4},        {0, 0, 255, 6},      {0, 0, 0, 9},        {0, 0, 0, 10},
    {255, 255, 255, 11}, {128, 128, 0, 12},   {255, 255, 128, 13}, {0, 128, 0, 14},     {128, 255, 128, 15},
    {128, 0, 0, 16},     {255, 192, 192, 17}, {192, 192, 192, 26}, {0, 0, 255, 28},     {0, 0, 0, 29},
    {0, 0, 0, 30},       {0, 0, 0, 31},       {128, 0, 0, 5},      {255, 0, 0, 25},     {0, 128, 255, 8},
    {0, 0, 0, 32},       {0, 0, 0, 33},       {128, 128, 255, 2},  {180, 110, 0, 18},   {253, 209, 130, 19},
    {195, 195, 195, 27}, {128, 128, 255, 7},  {240, 240, 240, 3},  {195, 195, 195, 37}, {80, 80, 80, 20},
    {220, 220, 220, 21}, {0, 0, 0, 22},       {220, 220, 220, 23}, {0, 0, 220, 24},     {0, 0, 0, 34},
    {0, 0, 0, 35},       {128, 128, 128, 36},
};

// Flips the three colour bytes and leaves the top byte alone, so inverting twice gives the colour
// back: 192,192,192 becomes 63,63,63.
COLORREF Invert(COLORREF c) { return c ^ 0x00FFFFFFu; }

CString sProgramIni() { return GetAppIniNames().m_sIniPath; }

// "r,g,b": up to three numbers, each the low byte of its component; with fewer
// than two commas the last number read fills the missing components. An empty
// or missing value gives the default.
COLORREF nReadColor(const CString& sSectionName, const CString& sKey, COLORREF def) {
  const CString value = sGetIniString(sSectionName, sKey, "", sProgramIni());
  if (value.IsEmpty()) return def;
  int parts[3] = {0, 0, 0};
  int nRead = 0;
  int nStart = 0;
  while (nRead < 3) {
    const int nComma = value.Find(U',', nStart);
    const CString piece = nComma < 0 ? value.Mid(nStart) : value.Mid(nStart, nComma - nStart);
    // The mask wraps instead of limiting: 300 is stored as 44.
    parts[nRead++] = static_cast<int>(lTextToLong(piece)) & 0xFF;
    if (nComma < 0) break;
    nStart = nComma + 1;
  }
  // At least one part has been read by now, so nRead - 1 is a valid index. "10,20" ends as
  // 10,20,20 and "90" as the grey 90,90,90.
  for (int i = nRead; i < 3; ++i) parts[i] = parts[nRead - 1];
  return RGB(parts[0], parts[1], parts[2]);
}

void vWriteColor(const CString& sSectionName, const CString& sKey, COLORREF color) {
  const CString value = CString::Formatted("%i,%i,%i", GetRValue(color), GetGValue(color), GetBValue(color));
  bWriteIniString(sSectionName, sKey, value, sProgramIni());
}

std::unique_ptr<CRColorTable> g_pTable;

}  // namespace

// The catalogue names them; without a catalogue the same names are used, so
// that reading and writing always agree.
CString sGetColorSection() {
  CString s;
  if (!s.LoadString(IDS_COLOR_SECTION) || s.IsEmpty()) s = "Colors";
  return s;
}

// Key texts follow the section text in the string table: colour 1 has id 65487 and colour 37 has
// 65523. The fallback for colour 5 is "Color5".
CString sGetColorKey(int nColor) {
  CString s;
  if (!s.LoadString(IDS_COLOR_SECTION + static_cast<UINT>(nColor)) || s.IsEmpty()) {
    s = CString::Formatted("Color%d", nColor);
  }
  return s;
}

CRColorTable::CRColorTable() {
  for (COLORREF& c : m_CustomColors) c = RGB(255, 255, 255);
  for (int i = 0; i < kColorCount; ++i) {
    m_Defaults[i] = RGB(kDefaults[i].r, kDefaults[i].g, kDefaults[i].b);
    m_InvertedDefaults[i] = Invert(m_Defaults[i]);
    m_Current[i] = m_Defaults[i];
    m_InvertedCurrent[i] = m_InvertedDefaults[i];
    // Turns the position list round: colour 2 has position 4, so m_Order[3] becomes 2. Only the
    // constructor fills m_Order; vLoad leaves it as it is.
    m_Order[kDefaults[i].nPosition - 1] = i + 1;
  }
}

// Turns a colour number into an array index; the methods that take a colour number go through it,
// so a bad number throws before an array is touched.
int CRColorTable::nIndex(int nColor) {
  if (nColor < 1 || nColor > kColorCount) {
    throw CInvalidArgException(CString::Formatted("colour number %d outside 1..%d", nColor, kColorCount));
  }
  return nColor - 1;
}

// Replaces every current and custom colour, so changes not yet written by vSave are lost.
void CRColorTable::vLoad() {
  const CString section = sGetColorSection();
  for (int i = 0; i < kColorCount; ++i) {
    m_Defaults[i] = RGB(kDefaults[i].r, kDefaults[i].g, kDefaults[i].b);
    m_InvertedDefaults[i] = Invert(m_Defaults[i]);
    m_Current[i] = nReadColor(section, sGetColorKey(i + 1), m_Defaults[i]);
    m_InvertedCurrent[i] = Invert(m_Current[i]);
  }
  for (int i = 0; i < kCustomColorCount; ++i) {
    m_CustomColors[i] = nReadColor(section, CString::Formatted("CustomColor_%i", i), RGB(255, 255, 255));
  }
}

void CRColorTable::vSetColor(int nColor, COLORREF color) {
  const int i = nIndex(nColor);
  // Clearing the top byte keeps the comparison with the default in vSave a matter of the three
  // colour bytes alone.
  m_Current[i] = color & 0x00FFFFFFu;
  m_InvertedCurrent[i] = Invert(m_Current[i]);
}

void CRColorTable::vSave() const {
  const CString section = sGetColorSection();
  for (int i = 0; i < kColorCount; ++i) {
    if (m_Current[i] != m_Defaults[i]) {
      vWriteColor(section, sGetColorKey(i + 1), m_Current[i]);
    } else {
      // The null value deletes the key, so a colour set back to its default leaves no old entry
      // for the next vLoad to pick up.
      bWriteIniString(section, sGetColorKey(i + 1), nullptr, sProgramIni());
    }
  }
  for (int i = 0; i < kCustomColorCount; ++i) {
    vWriteColor(section, CString::Formatted("CustomColor_%i", i), m_CustomColors[i]);
  }
}

COLORREF CRColorTable::nGetDefault(int nColor, bool bInverted) const {
  const int i = nIndex(nColor);
  return bInverted ? m_InvertedDefaults[i] : m_Defaults[i];
}

COLORREF CRColorTable::nGetCurrent(int nColor, bool bInverted) const {
  const int i = nIndex(nColor);
  return bInverted ? m_InvertedCurrent[i] : m_Current[i];
}

// Positions count from 0 here, while the returned colour number counts from 1 and can be passed
// straight to nGetColor.
int CRColorTable::nGetOrder(int nPosition) const {
  if (nPosition < 0 || nPosition >= kColorCount) {
    throw CInvalidArgException(CString::Formatted("colour position %d outside 0..%d", nPosition, kColorCount - 1));
  }
  return m_Order[nPosition];
}

CRColorTable* pGetColorTable() {
  if (!g_pTable) {
    g_pTable = std::make_unique<CRColorTable>();
    g_pTable->vLoad();
  }
  return g_pTable.get();
}

// Pointers from pGetColorTable and pGetCustomColors are invalid after this; the next access builds
// a new table.
void vFreeColorTable() { g_pTable.reset(); }

COLORREF nGetDefaultColor(int nColor, bool bInverted) { return pGetColorTable()->nGetDefault(nColor, bInverted); }

COLORREF nGetColor(int nColor, bool bInverted, int nPercent) {
  const COLORREF color = pGetColorTable()->nGetCurrent(nColor, bInverted);
  // -1 skips the conversion, which 100 does not: white at 100 percent is held at lightness 0.99
  // and comes back as 252,252,252.
  if (nPercent == -1) return color;
  CGHlsColor hls(color);
  hls.vSetLightness(std::min(0.99f, hls.fGetLightness() * static_cast<float>(nPercent) / 100.0f));
  return hls.nGetRGB();
}

int nGetColorOrder(int nPosition) { return pGetColorTable()->nGetOrder(nPosition); }

COLORREF* pGetCustomColors() { return pGetColorTable()->pGetCustomColors(); }

// ---------------------------------------------------------------------------
// CGHlsColor

void CGHlsColor::vSetRGB(COLORREF color) {
  m_nRed = static_cast<BYTE>(GetRValue(color));
  m_nGreen = static_cast<BYTE>(GetGValue(color));
  m_nBlue = static_cast<BYTE>(GetBValue(color));
  m_bRGBValid = true;
  // At least one of the two flags is true at any time; the stale side is worked out when a getter
  // asks for it.
  m_bHLSValid = false;
}

COLORREF CGHlsColor::nGetRGB() {
  if (!m_bRGBValid) vToRGB();
  return RGB(m_nRed, m_nGreen, m_nBlue);
}

void CGHlsColor::vSetHLS(float fHue, float fLightness, float fSaturation) {
  m_fHue = fHue;
  m_fLightness = fLightness;
  m_fSaturation = fSaturation;
  m_bHLSValid = true;
  m_bRGBValid = false;
}

float CGHlsColor::fGetHue() {
  if (!m_bHLSValid) vToHLS();
  return m_fHue;
}

float CGHlsColor::fGetLightness() {
  if (!m_bHLSValid) vToHLS();
  return m_fLightness;
}

float CGHlsColor::fGetSaturation() {
  if (!m_bHLSValid) vToHLS();
  return m_fSaturation;
}

void CGHlsColor::vSetLightness(float fLightness) {
  // Hue and saturation must be current before RGB is marked stale, since vToRGB rebuilds the
  // colour from all three values.
  if (!m_bHLSValid) vToHLS();
  m_fLightness = fLightness;
  m_bRGBValid = false;
}

void CGHlsColor::vToHLS() {
  const int r = m_nRed, g = m_nGreen, b = m_nBlue;
  const int nMax = std::max({r, g, b});
  const int nMin = std::min({r, g, b});
  m_fLightness = static_cast<float>(nMax + nMin) / 510.0f;
  if (nMax == nMin) {
    m_fSaturation = 0;
    m_fHue = 0;
  } else {
    const float fDelta = static_cast<float>(nMax - nMin);
    // Neither divisor can be zero, because nMax is greater than nMin here: the sum is above 0 and
    // below 510. For 255,128,128 the lightness is about 0.75 and the saturation 127 / 127 = 1.
    m_fSaturation = m_fLightness <= 0.5f ? fDelta / static_cast<float>(nMax + nMin)
                                         : fDelta / static_cast<float>(510 - (nMax + nMin));
    const float rt = static_cast<float>(nMax - r) / fDelta;
    const float gt = static_cast<float>(nMax - g) / fDelta;
    const float bt = static_cast<float>(nMax - b) / fDelta;
    // Later tests win: blue over green over red.
    if (r == nMax) m_fHue = (6.0f + bt - gt) * 60.0f;
    if (g == nMax) m_fHue = (2.0f + rt - bt) * 60.0f;
    if (b == nMax) m_fHue = (4.0f + gt - rt) * 60.0f;
    // Pure red gives exactly 360 and stays so; fHueToValue later wraps it to 0. 255,255,0 first
    // gives 420 from the red test, then 60 from the green one.
    if (m_fHue > 360.0f) m_fHue -= 360.0f;
  }
  m_bHLSValid = true;
}

namespace {

// One channel's value around the colour circle: it rises from n1 to n2 over the first 60 degrees,
// stays at n2 until 180, falls back by 240 and stays at n1 for the rest. Hues outside 0 to 360 are
// wrapped first, which the shifts by 120 degrees in vToRGB rely on.
float fHueToValue(float n1, float n2, float fHue) {
  while (fHue >= 360.0f) fHue -= 360.0f;
  while (fHue < 0.0f) fHue += 360.0f;
  if (fHue < 60.0f) return n1 + (n2 - n1) * fHue / 60.0f;
  if (fHue < 180.0f) return n2;
  if (fHue < 240.0f) return n1 + (n2 - n1) * (240.0f - fHue) / 60.0f;
  return n1;
}

// Cuts the fraction off, so 0.5 gives 127. The clamp keeps the value within a byte before the
// cast.
BYTE nToByte(float f) { return static_cast<BYTE>(std::clamp(f * 255.0f, 0.0f, 255.0f)); }

}  // namespace

void CGHlsColor::vToRGB() {
  if (m_fSaturation == 0.0f) {
    m_nRed = m_nGreen = m_nBlue = nToByte(m_fLightness);
  } else {
    const float m2 = m_fLightness <= 0.5f ? m_fLightness * (1.0f + m_fSaturation)
                                          : m_fLightness + m_fSaturation - m_fLightness * m_fSaturation;
    // m1 and m2 are the lowest and highest channel values and average to the lightness. Hue 360,
    // lightness 0.75 and saturation 1 give m2 = 1 and m1 = 0.5, hence 255,127,127.
    const float m1 = 2.0f * m_fLightness - m2;
    m_nRed = nToByte(fHueToValue(m1, m2, m_fHue + 120.0f));
    m_nGreen = nToByte(fHueToValue(m1, m2, m_fHue));
    m_nBlue = nToByte(fHueToValue(m1, m2, m_fHue - 120.0f));
  }
  m_bRGBValid = true;
}
