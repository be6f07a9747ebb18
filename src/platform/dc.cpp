/*
 * Turns public drawing calls into backend calls and keeps the state they depend on. Coordinates
 * convert by the ratio of viewport to window extents, rounded by nMulDiv, between the two origins;
 * the map mode decides whether callers may choose those extents. Everything a caller can set lives
 * in one State value, so saving and restoring are plain copies. Drawing methods check arguments,
 * keep the current position up to date and pass logical coordinates on, while clipping works in
 * device pixels. Callers set the map mode first, then the window extent, then the viewport extent,
 * because each step can change what the next one starts from.
 */
#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>

namespace {

using dcmap::nMulDiv;

CRect NormalizedRect(CRect rc) {
  rc.NormalizeRect();
  return rc;
}

// Both rectangles must be normalized. Disjoint ones would give negative sizes, so any empty result
// becomes the zero rectangle.
CRect IntersectRects(const CRect& a, const CRect& b) {
  CRect r(std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right), std::min(a.bottom, b.bottom));
  if (r.IsRectEmpty()) r = CRect();
  return r;
}

}  // namespace

CDC::CDC(const CDeviceInfo& device) : m_device(device) {}

CDC::~CDC() = default;

void CDC::SetDeviceInfo(const CDeviceInfo& device) {
  m_device = device;
  // The fixed modes derive their viewport extent from the resolution, so a new device needs them
  // computed again; the scalable modes keep theirs.
  ApplyFixedExtents();
}

int CDC::GetDeviceCaps(int nIndex) const {
  // At least 1, as both values are divisors below.
  const int dpiX = std::max(1, m_device.m_nDpiX);
  const int dpiY = std::max(1, m_device.m_nDpiY);
  switch (nIndex) {
    case HORZSIZE:
      // Pixels to millimetres at 25.4 mm an inch, kept in integers as 254 / 10: 1000 pixels at 96
      // dpi give 254000 / 960, rounded to 265.
      return nMulDiv(m_device.m_nWidth, 254, 10LL * dpiX);
    case VERTSIZE:
      return nMulDiv(m_device.m_nHeight, 254, 10LL * dpiY);
    case HORZRES:
      return m_device.m_nWidth;
    case PHYSICALWIDTH:
      return m_device.m_nSheetWidth > 0 ? m_device.m_nSheetWidth : m_device.m_nWidth;
    case VERTRES:
      return m_device.m_nHeight;
    case PHYSICALHEIGHT:
      return m_device.m_nSheetHeight > 0 ? m_device.m_nSheetHeight : m_device.m_nHeight;
    case LOGPIXELSX:
      return dpiX;
    case LOGPIXELSY:
      return dpiY;
    case PHYSICALOFFSETX:
      return m_device.m_nPrintableLeft;
    case PHYSICALOFFSETY:
      return m_device.m_nPrintableTop;
    default:
      return 0;
  }
}

// ---------------------------------------------------------------------------
// Mapping

int CDC::SetMapMode(int nMapMode) {
  const int old = m_state.m_nMapMode;
  // An unknown mode changes nothing and answers 0, which is no valid mode.
  if (nMapMode < MM_TEXT || nMapMode > MM_ANISOTROPIC) return 0;
  m_state.m_nMapMode = nMapMode;
  // Coming from either scalable mode keeps the extents already set; only a switch from a fixed
  // mode loads these defaults. MM_ANISOTROPIC has no defaults and inherits the extents of the mode
  // before it.
  if (nMapMode == MM_ISOTROPIC && old != MM_ISOTROPIC && old != MM_ANISOTROPIC) {
    // Isotropic starts from the metric units of the low-metric mode, as the device interface does.
    m_state.m_windowExt = CSize(254, 254);
    m_state.m_viewportExt = CSize(std::max(1, m_device.m_nDpiX), -std::max(1, m_device.m_nDpiY));
  }
  ApplyFixedExtents();
  return old;
}

// Sets the extents that the current fixed mode dictates. In MM_LOENGLISH at 96 dpi the window is
// 100 x 100 and the viewport 96 x -96, so logical y = 50 lands 48 pixels above the origin.
void CDC::ApplyFixedExtents() {
  if (m_state.m_nMapMode == MM_TEXT) {
    m_state.m_windowExt = CSize(1, 1);
    m_state.m_viewportExt = CSize(1, 1);
    return;
  }
  // Logical units per inch of the fixed metric and English modes; y grows upwards.
  int nUnitsPerInch = 0;
  switch (m_state.m_nMapMode) {
    case MM_LOMETRIC:
      nUnitsPerInch = 254;
      break;
    case MM_HIMETRIC:
      nUnitsPerInch = 2540;
      break;
    case MM_LOENGLISH:
      nUnitsPerInch = 100;
      break;
    case MM_HIENGLISH:
      nUnitsPerInch = 1000;
      break;
    case MM_TWIPS:
      nUnitsPerInch = 1440;
      break;
    default:
      return;  // the scalable modes keep their extents
  }
  m_state.m_windowExt = CSize(nUnitsPerInch, nUnitsPerInch);
  m_state.m_viewportExt = CSize(std::max(1, m_device.m_nDpiX), -std::max(1, m_device.m_nDpiY));
}

void CDC::AdjustIsotropic() {
  // Both axes get the same unit size: the smaller of the two scales wins and
  // the viewport extent of the other axis shrinks, keeping its sign.
  State& s = m_state;
  // Keeps the divisions below defined.
  if (s.m_windowExt.cx == 0 || s.m_windowExt.cy == 0) return;
  const double sx = std::abs(static_cast<double>(s.m_viewportExt.cx) / s.m_windowExt.cx);
  const double sy = std::abs(static_cast<double>(s.m_viewportExt.cy) / s.m_windowExt.cy);
  // Window 1000 x 500 on viewport 96 x -96: the scales are 0.096 and 0.192, so the viewport height
  // becomes 0.096 * 500 = 48, negated to -48 to keep y pointing up.
  if (sx < sy) {
    const int cy = static_cast<int>(std::llround(sx * std::abs(s.m_windowExt.cy)));
    s.m_viewportExt.cy = (s.m_viewportExt.cy < 0) != (s.m_windowExt.cy < 0) ? -cy : cy;
  } else if (sy < sx) {
    const int cx = static_cast<int>(std::llround(sy * std::abs(s.m_windowExt.cx)));
    s.m_viewportExt.cx = (s.m_viewportExt.cx < 0) != (s.m_windowExt.cx < 0) ? -cx : cx;
  }
}

CPoint CDC::SetWindowOrg(int x, int y) {
  const CPoint old = m_state.m_windowOrg;
  m_state.m_windowOrg = CPoint(x, y);
  return old;
}

// Outside the scalable modes the call is ignored and answers the extent in force. A zero extent is
// refused with an empty size, since it would leave the mapping without a scale.
CSize CDC::SetWindowExt(int cx, int cy) {
  const CSize old = m_state.m_windowExt;
  if (m_state.m_nMapMode != MM_ISOTROPIC && m_state.m_nMapMode != MM_ANISOTROPIC) return old;
  if (cx == 0 || cy == 0) return CSize();
  m_state.m_windowExt = CSize(cx, cy);
  // This shrinks the viewport, and a later window extent does not grow it back. Setting the
  // viewport extent after the window extent starts from the full size.
  if (m_state.m_nMapMode == MM_ISOTROPIC) AdjustIsotropic();
  return old;
}

CPoint CDC::SetViewportOrg(int x, int y) {
  const CPoint old = m_state.m_viewportOrg;
  m_state.m_viewportOrg = CPoint(x, y);
  return old;
}

CSize CDC::SetViewportExt(int cx, int cy) {
  const CSize old = m_state.m_viewportExt;
  if (m_state.m_nMapMode != MM_ISOTROPIC && m_state.m_nMapMode != MM_ANISOTROPIC) return old;
  if (cx == 0 || cy == 0) return CSize();
  m_state.m_viewportExt = CSize(cx, cy);
  if (m_state.m_nMapMode == MM_ISOTROPIC) AdjustIsotropic();
  return old;
}

// The inverse of LPtoDP only up to rounding: in MM_HIMETRIC at 96 dpi, logical 10 maps to pixel 0,
// which maps back to 0. The subtraction is done in long long so that distant origins do not
// overflow it.
CPoint CDC::DPtoLP(CPoint pt) const {
  const State& s = m_state;
  return CPoint(
      nMulDiv(static_cast<long long>(pt.x) - s.m_viewportOrg.x, s.m_windowExt.cx, s.m_viewportExt.cx) + s.m_windowOrg.x,
      nMulDiv(static_cast<long long>(pt.y) - s.m_viewportOrg.y, s.m_windowExt.cy, s.m_viewportExt.cy) +
          s.m_windowOrg.y);
}

void CDC::LPtoDP(CPoint* pPoints, int nCount) const {
  for (int i = 0; i < nCount; ++i) pPoints[i] = LPtoDP(pPoints[i]);
}

void CDC::DPtoLP(CPoint* pPoints, int nCount) const {
  for (int i = 0; i < nCount; ++i) pPoints[i] = DPtoLP(pPoints[i]);
}

// Maps the two corners without normalizing, so in a mode with y upwards top and bottom can swap
// order. Callers that need an ordered rectangle normalize it themselves.
void CDC::LPtoDP(CRect* pRect) const {
  const CPoint a = LPtoDP(pRect->TopLeft());
  const CPoint b = LPtoDP(pRect->BottomRight());
  *pRect = CRect(a.x, a.y, b.x, b.y);
}

void CDC::DPtoLP(CRect* pRect) const {
  const CPoint a = DPtoLP(pRect->TopLeft());
  const CPoint b = DPtoLP(pRect->BottomRight());
  *pRect = CRect(a.x, a.y, b.x, b.y);
}

// A size is a distance, so the origins play no part.
void CDC::LPtoDP(CSize* pSize) const {
  const State& s = m_state;
  pSize->cx = nMulDiv(pSize->cx, s.m_viewportExt.cx, s.m_windowExt.cx);
  pSize->cy = nMulDiv(pSize->cy, s.m_viewportExt.cy, s.m_windowExt.cy);
}

void CDC::DPtoLP(CSize* pSize) const {
  const State& s = m_state;
  pSize->cx = nMulDiv(pSize->cx, s.m_windowExt.cx, s.m_viewportExt.cx);
  pSize->cy = nMulDiv(pSize->cy, s.m_windowExt.cy, s.m_viewportExt.cy);
}

// ---------------------------------------------------------------------------
// Objects and modes

CPen CDC::SelectObject(const CPen& pen) {
  const CPen old = m_state.m_pen;
  m_state.m_pen = pen;
  return old;
}

CBrush CDC::SelectObject(const CBrush& brush) {
  const CBrush old = m_state.m_brush;
  m_state.m_brush = brush;
  return old;
}

CFont CDC::SelectObject(const CFont& font) { return std::exchange(m_state.m_font, font); }
CFont CDC::SelectObject(CFont&& font) { return std::exchange(m_state.m_font, std::move(font)); }

int CDC::SetROP2(int nDrawMode) {
  const int old = m_state.m_nRop2;
  // A value out of range leaves the mode as it was; the answer is the old mode either way.
  if (nDrawMode >= R2_BLACK && nDrawMode <= R2_WHITE) m_state.m_nRop2 = nDrawMode;
  return old;
}

UINT CDC::SetTextAlign(UINT nFlags) {
  const UINT old = m_state.m_nTextAlign;
  m_state.m_nTextAlign = nFlags;
  return old;
}

COLORREF CDC::SetTextColor(COLORREF color) {
  const COLORREF old = m_state.m_textColor;
  m_state.m_textColor = color;
  return old;
}

COLORREF CDC::SetBkColor(COLORREF color) {
  const COLORREF old = m_state.m_bkColor;
  m_state.m_bkColor = color;
  return old;
}

int CDC::SetBkMode(int nBkMode) {
  const int old = m_state.m_nBkMode;
  if (nBkMode == TRANSPARENT || nBkMode == OPAQUE) m_state.m_nBkMode = nBkMode;
  return old;
}

// ---------------------------------------------------------------------------
// Clipping and saved states

CRect CDC::GetDeviceClip() const {
  const CRect device(0, 0, m_device.m_nWidth, m_device.m_nHeight);
  // Intersected again on each query, because the device may have become smaller since the clip was
  // set.
  return m_state.m_bClipped ? IntersectRects(device, m_state.m_clip) : device;
}

int CDC::GetClipBox(CRect* pRect) const {
  const CRect clip = GetDeviceClip();
  CRect logical = clip;
  DPtoLP(&logical);
  *pRect = logical;
  // Emptiness is judged in device units: the logical rectangle may be upside down and would then
  // look empty.
  return clip.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

int CDC::IntersectClipRect(int left, int top, int right, int bottom) {
  CRect rc(left, top, right, bottom);
  LPtoDP(&rc);
  // The new clip is cut from the current one, so repeated calls can only narrow it; RemoveClip or
  // RestoreDC widens it again.
  m_state.m_clip = IntersectRects(GetDeviceClip(), NormalizedRect(rc));
  // Set even when the result is empty, so that an empty clip is not taken for no clip at all.
  m_state.m_bClipped = true;
  return m_state.m_clip.IsRectEmpty() ? NULLREGION : SIMPLEREGION;
}

void CDC::RemoveClip() {
  m_state.m_bClipped = false;
  m_state.m_clip = CRect();
}

int CDC::SaveDC() {
  m_saved.push_back(m_state);
  return static_cast<int>(m_saved.size());
}

// With three saved states, -1 means level 3 and -3 level 1; 0, 4 and -4 fail and change nothing.
bool CDC::RestoreDC(int nSavedDC) {
  const int count = static_cast<int>(m_saved.size());
  const int level = nSavedDC < 0 ? count + 1 + nSavedDC : nSavedDC;
  if (level < 1 || level > count) return false;
  m_state = m_saved[static_cast<size_t>(level - 1)];
  // The restored level is dropped together with those above it: restoring level 2 of 3 leaves one
  // saved state.
  m_saved.resize(static_cast<size_t>(level - 1));
  return true;
}

// ---------------------------------------------------------------------------
// Drawing

CPoint CDC::MoveTo(int x, int y) {
  const CPoint old = m_state.m_currentPos;
  m_state.m_currentPos = CPoint(x, y);
  return old;
}

bool CDC::LineTo(int x, int y) {
  const CPoint from = m_state.m_currentPos;
  // The position moves before the backend draws, so the backend gets the start point as an
  // argument.
  m_state.m_currentPos = CPoint(x, y);
  DoLine(from, CPoint(x, y));
  return true;
}

bool CDC::Polyline(const CPoint* pPoints, int nCount) {
  if (pPoints == nullptr || nCount < 2) return false;
  DoPolyline(pPoints, nCount);
  return true;
}

bool CDC::Polygon(const CPoint* pPoints, int nCount) {
  if (pPoints == nullptr || nCount < 2) return false;
  DoPolygon(pPoints, nCount);
  return true;
}

bool CDC::Rectangle(int left, int top, int right, int bottom) {
  DoRectangle(CRect(left, top, right, bottom));
  return true;
}

bool CDC::Ellipse(int left, int top, int right, int bottom) {
  DoEllipse(CRect(left, top, right, bottom));
  return true;
}

bool CDC::Arc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  DoArc(rect, ptStart, ptEnd);
  return true;
}

bool CDC::TextOut(int x, int y, const CString& text) {
  CPoint pt(x, y);
  // With TA_UPDATECP the caller's x and y are ignored.
  if (m_state.m_nTextAlign & TA_UPDATECP) pt = m_state.m_currentPos;
  DoTextOut(pt, text);
  if (m_state.m_nTextAlign & TA_UPDATECP) {
    const CSize extent = GetTextExtent(text);
    // The masked value is compared whole, because TA_CENTER (6) contains the bit of TA_RIGHT (2).
    // Centred text leaves the position alone.
    const UINT horizontal = m_state.m_nTextAlign & kTextAlignHorizontalMask;
    if (horizontal == TA_LEFT) m_state.m_currentPos.x += extent.cx;
    if (horizontal == TA_RIGHT) m_state.m_currentPos.x -= extent.cx;
  }
  return true;
}

// A font without a width at 16 pixels height gets 0.6 * 16 = 9.6, rounded to 10 pixels a
// character, so three characters measure 30 x 16. A given width is mapped as the distance between
// two points, which cancels the origins.
CSize CDC::DoGetTextExtentPixels(const CString& text) const {
  const int height = nFontHeightPixels(m_state.m_font);
  const int width = m_state.m_font.m_nWidth != 0
                        ? std::abs(LPtoDP(CPoint(m_state.m_font.m_nWidth, 0)).x - LPtoDP(CPoint()).x)
                        : static_cast<int>(std::llround(0.6 * height));
  return CSize(width * text.GetLength(), height);
}

CSize CDC::GetTextExtent(const CString& text) const {
  CSize size = DoGetTextExtentPixels(text);
  DPtoLP(&size);
  // An axis with a negative extent yields a negative length, hence the absolute values.
  return CSize(std::abs(size.cx), std::abs(size.cy));
}

void CDC::InvertRect(const CRect& rect) { DoInvertRect(rect); }

void CDC::InvertPixel(CPoint pt) {
  // The clip is in device units, so the point is mapped for the test, while the backend still
  // receives the logical point.
  if (GetDeviceClip().PtInRect(LPtoDP(pt))) DoInvertPixel(pt);
}

void CDC::FillSolidRect(const CRect& rect, COLORREF color) { DoFillSolidRect(rect, color); }

bool CDC::StretchBlt(int x, int y, int nWidth, int nHeight, const CBitmapImage& image) {
  if (image.m_nWidth <= 0 || image.m_nHeight <= 0) return false;
  // A negative size leaves right before left or bottom before top; the rectangle goes on
  // unnormalized so the backend can see the mirroring.
  DoStretchBlt(CRect(x, y, x + nWidth, y + nHeight), image);
  return true;
}

// Only the horizontal scale counts, even when the axes differ. A 50-unit pen in MM_HIMETRIC at 96
// dpi is 50 * 96 / 2540 = 1.89, so 2 pixels.
int CDC::nPenWidthPixels(const CPen& pen) const {
  if (pen.m_nWidth <= 1) return 1;
  const State& s = m_state;
  const int px = std::abs(nMulDiv(pen.m_nWidth, s.m_viewportExt.cx, s.m_windowExt.cx));
  return std::max(1, px);
}

// The sign of the height is dropped, so character and cell heights are treated alike. The default
// at 96 dpi is 12 * 96 / 72 = 16 pixels.
int CDC::nFontHeightPixels(const CFont& font) const {
  // The device default: about 12 points.
  if (font.m_nHeight == 0) return std::max(1, nMulDiv(12, m_device.m_nDpiY, 72));
  const State& s = m_state;
  return std::max(1, std::abs(nMulDiv(std::abs(font.m_nHeight), s.m_viewportExt.cy, s.m_windowExt.cy)));
}
