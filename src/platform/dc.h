// CDC: the 2-D device every drawing pass draws on.
//
// A device context in the manner of the classic graphics device interface:
// a current pen, brush and font, a raster operation, a text alignment, a
// mapping from logical to device coordinates (map mode, window and viewport
// origins and extents), a clip rectangle and a stack of saved states. All
// drawing operations take logical coordinates.
//
// CDC holds the state and does the mapping; what the drawing does is the
// backend's: the QPainter backend (platform/qt/qpainter_dc.h) paints widgets,
// images, PDF pages and printers, the recording backend (platform/dc_record.h)
// keeps every call for tests, and the null backend drops everything. The same
// model drawing code serves all of them.
//
// Pens, brushes and fonts are plain values: selecting one answers the one it
// replaces, and selecting that back restores the device.
#pragma once

#include <cmath>
#include <vector>

#include "platform/tstring.h"
#include "platform/types.h"

// Pen styles.
enum : int {
  PS_SOLID = 0,
  PS_DASH = 1,
  PS_DOT = 2,
  PS_DASHDOT = 3,
  PS_DASHDOTDOT = 4,
  PS_NULL = 5,
  PS_INSIDEFRAME = 6,
};

// Brush styles and hatches.
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = BS_NULL, BS_HATCHED = 2 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4, HS_DIAGCROSS = 5 };

// Raster operations of pens: how the pen colour meets the pixels below.
enum : int {
  R2_BLACK = 1,
  R2_NOTMERGEPEN = 2,
  R2_MASKNOTPEN = 3,
  R2_NOTCOPYPEN = 4,
  R2_MASKPENNOT = 5,
  R2_NOT = 6,
  R2_XORPEN = 7,
  R2_NOTMASKPEN = 8,
  R2_MASKPEN = 9,
  R2_NOTXORPEN = 10,
  R2_NOP = 11,
  R2_MERGENOTPEN = 12,
  R2_COPYPEN = 13,
  R2_MERGEPENNOT = 14,
  R2_MERGEPEN = 15,
  R2_WHITE = 16,
};

// Text alignment flags (one horizontal and one vertical, optionally TA_UPDATECP).
enum : UINT {
  TA_NOUPDATECP = 0,
  TA_UPDATECP = 1,
  TA_LEFT = 0,
  TA_RIGHT = 2,
  TA_CENTER = 6,
  TA_TOP = 0,
  TA_BOTTOM = 8,
  TA_BASELINE = 24,
};
inline constexpr UINT kTextAlignHorizontalMask = TA_LEFT | TA_RIGHT | TA_CENTER;
inline constexpr UINT kTextAlignVerticalMask = TA_TOP | TA_BOTTOM | TA_BASELINE;

// Map modes. The fixed ones have y pointing up, except MM_TEXT (one unit a pixel, y down).
enum : int {
  MM_TEXT = 1,
  MM_LOMETRIC = 2,   // 0.1 mm
  MM_HIMETRIC = 3,   // 0.01 mm
  MM_LOENGLISH = 4,  // 0.01 inch
  MM_HIENGLISH = 5,  // 0.001 inch
  MM_TWIPS = 6,      // 1/1440 inch
  MM_ISOTROPIC = 7,
  MM_ANISOTROPIC = 8,
};

// Background modes of text and hatches.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Font weights.
enum : int { FW_DONTCARE = 0, FW_THIN = 100, FW_LIGHT = 300, FW_NORMAL = 400, FW_BOLD = 700, FW_HEAVY = 900 };

// Device capability indices.
enum : int {
  HORZSIZE = 4,  // millimetres
  VERTSIZE = 6,
  HORZRES = 8,  // pixels
  VERTRES = 10,
  LOGPIXELSX = 88,
  LOGPIXELSY = 90,
  PHYSICALWIDTH = 110,
  PHYSICALHEIGHT = 111,
  PHYSICALOFFSETX = 112,
  PHYSICALOFFSETY = 113,
};

// Results of the clip queries.
enum : int { ERROR_REGION = 0, NULLREGION = 1, SIMPLEREGION = 2 };

struct CPen {
  int m_nStyle = PS_SOLID;
  int m_nWidth = 1;  // logical units; 0 and 1 are one pixel
  COLORREF m_color = RGB(0, 0, 0);

  constexpr CPen() = default;
  constexpr CPen(int nStyle, int nWidth, COLORREF color) : m_nStyle(nStyle), m_nWidth(nWidth), m_color(color) {}
  constexpr bool operator==(const CPen&) const = default;
};

struct CBrush {
  int m_nStyle = BS_SOLID;
  COLORREF m_color = RGB(255, 255, 255);
  int m_nHatch = HS_HORIZONTAL;  // with BS_HATCHED

  constexpr CBrush() = default;
  constexpr explicit CBrush(COLORREF color) : m_color(color) {}
  constexpr CBrush(int nHatch, COLORREF color) : m_nStyle(BS_HATCHED), m_color(color), m_nHatch(nHatch) {}
  static constexpr CBrush Null() {
    CBrush b;
    b.m_nStyle = BS_NULL;
    return b;
  }
  constexpr bool operator==(const CBrush&) const = default;
};

struct CFont {
  int m_nHeight = 0;      // logical units; negative: character height, positive: cell height, 0: device default
  int m_nWidth = 0;       // average character width, 0: from the height
  int m_nEscapement = 0;  // angle of the base line, tenths of a degree counter-clockwise
  int m_nOrientation = 0;
  int m_nWeight = FW_NORMAL;
  bool m_bItalic = false;
  bool m_bUnderline = false;
  bool m_bStrikeOut = false;
  CString m_sFaceName;

  bool operator==(const CFont&) const = default;
};

// A picture of 32-bit pixels 0x00RRGGBB, rows from the top.
struct CBitmapImage {
  int m_nWidth = 0;
  int m_nHeight = 0;
  std::vector<DWORD> m_pixels;
};

// What a backend tells CDC about its device.
struct CDeviceInfo {
  int m_nWidth = 1000;  // pixels
  int m_nHeight = 1000;
  int m_nDpiX = 96;
  int m_nDpiY = 96;
  bool m_bPrinting = false;
  // A printer draws only inside its printable area; the drawing surface above
  // is that area. The whole sheet and the area's corner on it, in pixels; a
  // sheet of 0 is the drawing surface itself.
  int m_nSheetWidth = 0;
  int m_nSheetHeight = 0;
  int m_nPrintableLeft = 0;
  int m_nPrintableTop = 0;
};

class CDC {
 public:
  CDC(const CDC&) = delete;
  CDC& operator=(const CDC&) = delete;
  virtual ~CDC();

  // Device.
  bool IsPrinting() const { return m_device.m_bPrinting; }
  int GetDeviceCaps(int nIndex) const;
  const CDeviceInfo& GetDeviceInfo() const { return m_device; }

  // Logical <-> device mapping. Fixed map modes ignore the extents callers set.
  int SetMapMode(int nMapMode);
  int GetMapMode() const { return m_state.m_nMapMode; }
  CPoint SetWindowOrg(int x, int y);
  CPoint SetWindowOrg(CPoint pt) { return SetWindowOrg(pt.x, pt.y); }
  CPoint GetWindowOrg() const { return m_state.m_windowOrg; }
  CSize SetWindowExt(int cx, int cy);
  CSize SetWindowExt(CSize size) { return SetWindowExt(size.cx, size.cy); }
  CSize GetWindowExt() const { return m_state.m_windowExt; }
  CPoint SetViewportOrg(int x, int y);
  CPoint SetViewportOrg(CPoint pt) { return SetViewportOrg(pt.x, pt.y); }
  CPoint GetViewportOrg() const { return m_state.m_viewportOrg; }
  CSize SetViewportExt(int cx, int cy);
  CSize SetViewportExt(CSize size) { return SetViewportExt(size.cx, size.cy); }
  CSize GetViewportExt() const { return m_state.m_viewportExt; }
  void LPtoDP(CPoint* pPoints, int nCount = 1) const;
  void LPtoDP(CRect* pRect) const;
  void LPtoDP(CSize* pSize) const;  // lengths: signs follow the axes
  void DPtoLP(CPoint* pPoints, int nCount = 1) const;
  void DPtoLP(CRect* pRect) const;
  void DPtoLP(CSize* pSize) const;
  CPoint LPtoDP(CPoint pt) const;
  CPoint DPtoLP(CPoint pt) const;

  // Drawing objects and modes; each Set/Select answers the previous value.
  CPen SelectObject(const CPen& pen);
  CBrush SelectObject(const CBrush& brush);
  CFont SelectObject(const CFont& font);
  CFont SelectObject(CFont&& font);
  const CPen& GetCurrentPen() const { return m_state.m_pen; }
  const CBrush& GetCurrentBrush() const { return m_state.m_brush; }
  const CFont& GetCurrentFont() const { return m_state.m_font; }
  int SetROP2(int nDrawMode);
  int GetROP2() const { return m_state.m_nRop2; }
  UINT SetTextAlign(UINT nFlags);
  UINT GetTextAlign() const { return m_state.m_nTextAlign; }
  COLORREF SetTextColor(COLORREF color);
  COLORREF GetTextColor() const { return m_state.m_textColor; }
  COLORREF SetBkColor(COLORREF color);
  COLORREF GetBkColor() const { return m_state.m_bkColor; }
  int SetBkMode(int nBkMode);
  int GetBkMode() const { return m_state.m_nBkMode; }

  // Clipping. The clip rectangle is kept in device units, so later mapping
  // changes do not move it; GetClipBox answers it in logical units.
  int GetClipBox(CRect* pRect) const;
  int IntersectClipRect(int left, int top, int right, int bottom);
  int IntersectClipRect(const CRect& rect) { return IntersectClipRect(rect.left, rect.top, rect.right, rect.bottom); }
  // Back to the whole device.
  void RemoveClip();

  // Saved states: SaveDC answers a level (from 1); RestoreDC takes a level or a
  // negative number counting back from the last one saved.
  int SaveDC();
  bool RestoreDC(int nSavedDC);

  // Drawing, in logical coordinates.
  CPoint MoveTo(int x, int y);
  CPoint MoveTo(CPoint pt) { return MoveTo(pt.x, pt.y); }
  CPoint GetCurrentPosition() const { return m_state.m_currentPos; }
  bool LineTo(int x, int y);
  bool LineTo(CPoint pt) { return LineTo(pt.x, pt.y); }
  bool Polyline(const CPoint* pPoints, int nCount);
  // Filled with the brush, outlined with the pen; the closing edge is implied.
  bool Polygon(const CPoint* pPoints, int nCount);
  bool Rectangle(int left, int top, int right, int bottom);
  bool Rectangle(const CRect& rect) { return Rectangle(rect.left, rect.top, rect.right, rect.bottom); }
  bool Ellipse(int left, int top, int right, int bottom);
  bool Ellipse(const CRect& rect) { return Ellipse(rect.left, rect.top, rect.right, rect.bottom); }
  // The part of the ellipse in the rectangle that runs counter-clockwise (as
  // seen on the output) from the ray towards ptStart to the ray towards ptEnd.
  bool Arc(const CRect& rect, CPoint ptStart, CPoint ptEnd);
  bool Arc(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4) {
    return Arc(CRect(x1, y1, x2, y2), CPoint(x3, y3), CPoint(x4, y4));
  }
  bool TextOut(int x, int y, const CString& text);
  // Width and height of the text in the current font, logical units (both positive).
  CSize GetTextExtent(const CString& text) const;
  // Inverts every pixel of the rectangle.
  void InvertRect(const CRect& rect);
  // Inverts the one device pixel at the logical point.
  void InvertPixel(CPoint pt);
  void FillSolidRect(const CRect& rect, COLORREF color);
  // Draws the picture stretched into the rectangle at (x, y) of the given size;
  // a negative width mirrors it left to right.
  bool StretchBlt(int x, int y, int nWidth, int nHeight, const CBitmapImage& image);

 protected:
  explicit CDC(const CDeviceInfo& device);

  // The backend operations, with logical coordinates and the current state.
  virtual void DoLine(CPoint from, CPoint to) = 0;
  virtual void DoPolyline(const CPoint* pPoints, int nCount) = 0;
  virtual void DoPolygon(const CPoint* pPoints, int nCount) = 0;
  virtual void DoRectangle(const CRect& rect) = 0;
  virtual void DoEllipse(const CRect& rect) = 0;
  virtual void DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) = 0;
  virtual void DoTextOut(CPoint pt, const CString& text) = 0;
  virtual void DoInvertRect(const CRect& rect) = 0;
  virtual void DoInvertPixel(CPoint pt) = 0;
  virtual void DoFillSolidRect(const CRect& rect, COLORREF color) = 0;
  virtual void DoStretchBlt(const CRect& dest, const CBitmapImage& image) = 0;
  // Device size of the text in pixels. Backends without fonts estimate it
  // from the font height: 0.6 of the height per character.
  virtual CSize DoGetTextExtentPixels(const CString& text) const;

  // The clip rectangle in device units; the whole device when none is set.
  CRect GetDeviceClip() const;
  // Pen width in device pixels (at least 1).
  int nPenWidthPixels(const CPen& pen) const;
  // Font height in device pixels (the device default when the font has none).
  int nFontHeightPixels(const CFont& font) const;
  void SetDeviceInfo(const CDeviceInfo& device);

 private:
  struct State {
    int m_nMapMode = MM_TEXT;
    CPoint m_windowOrg;
    CSize m_windowExt{1, 1};
    CPoint m_viewportOrg;
    CSize m_viewportExt{1, 1};
    CPen m_pen;
    CBrush m_brush;
    CFont m_font;
    int m_nRop2 = R2_COPYPEN;
    UINT m_nTextAlign = TA_LEFT | TA_TOP;
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_nBkMode = OPAQUE;
    bool m_bClipped = false;
    CRect m_clip;  // device units, with m_bClipped
    CPoint m_currentPos;
  };
  void ApplyFixedExtents();
  void AdjustIsotropic();

  CDeviceInfo m_device;
  State m_state;
  std::vector<State> m_saved;
};

namespace dcmap {

// a * b / c rounded half away from zero, as the device interface rounds
// mappings. Every point of a paint passes here, so it is inline.
inline int nMulDiv(long long a, long long b, long long c) {
  if (c == 0) return 0;
  // Equal extents (the common one-to-one mapping) give a itself: the rounded
  // quotient below would too, its error staying far below a half.
  if (b == c) return static_cast<int>(a);
  const double d = static_cast<double>(a) * static_cast<double>(b) / static_cast<double>(c);
  // Truncating and looking at the fraction (exact in a double) rounds as the
  // library's rounding call does, without the call.
  if (!(std::fabs(d) < 9.0e18)) return static_cast<int>(std::llround(d));
  long long n = static_cast<long long>(d);
  const double f = d - static_cast<double>(n);
  if (f >= 0.5)
    ++n;
  else if (f <= -0.5)
    --n;
  return static_cast<int>(n);
}

}  // namespace dcmap

inline CPoint CDC::LPtoDP(CPoint pt) const {
  const State& s = m_state;
  return CPoint(dcmap::nMulDiv(static_cast<long long>(pt.x) - s.m_windowOrg.x, s.m_viewportExt.cx, s.m_windowExt.cx) +
                    s.m_viewportOrg.x,
                dcmap::nMulDiv(static_cast<long long>(pt.y) - s.m_windowOrg.y, s.m_viewportExt.cy, s.m_windowExt.cy) +
                    s.m_viewportOrg.y);
}
