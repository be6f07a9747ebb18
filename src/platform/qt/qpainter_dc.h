// CDC on a QPainter: the screen (a widget's paint event), images, PDF pages
// and printers, whatever QPaintDevice the painter is active on.
//
// Points are mapped to device pixels by CDC and drawn without antialiasing,
// so that drawing twice with the XOR or NOT raster operation erases exactly.
// Raster operations need a raster device (images, widgets); on PDF pages and
// printers they draw as plain copies.
//
// On a picture (QImage), plain copied lines of one pen are gathered and given
// to the painter together: a plan of thousands of members draws tens of
// thousands of short segments, and handing each to the painter on its own
// costs more than rasterizing it. The gathered lines are drawn, in the order
// they came, before anything else reaches the painter and when the context
// ends; the pixels are those of drawing each line alone.
#pragma once

#include <QtCore/QLine>
#include <QtCore/QPoint>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QFontMetrics>
#include <QtGui/QPen>
#include <QtGui/QStaticText>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dc.h"

class QPainter;
class QPaintDevice;

class CQPainterDC : public CDC {
 public:
  // The painter must be active; its device gives the size, resolution and
  // whether it prints (printers and PDF writers do).
  explicit CQPainterDC(QPainter& painter);
  ~CQPainterDC() override;

  // On the screen a text whose font is fewer pixels high than this shows as
  // a line where it stands instead of its glyphs; printers draw every text.
  static constexpr int kReadableTextPixels = 3;

  // The painter, with every line gathered so far drawn on it.
  QPainter& GetPainter() const {
    FlushLines();
    return m_painter;
  }

 protected:
  void DoLine(CPoint from, CPoint to) override;
  void DoPolyline(const CPoint* pPoints, int nCount) override;
  void DoPolygon(const CPoint* pPoints, int nCount) override;
  void DoRectangle(const CRect& rect) override;
  void DoEllipse(const CRect& rect) override;
  void DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) override;
  void DoTextOut(CPoint pt, const CString& text) override;
  void DoInvertRect(const CRect& rect) override;
  void DoInvertPixel(CPoint pt) override;
  void DoFillSolidRect(const CRect& rect, COLORREF color) override;
  void DoStretchBlt(const CRect& dest, const CBitmapImage& image) override;
  CSize DoGetTextExtentPixels(const CString& text) const override;

 private:
  // Sets the painter's pen, brush, clip and composition from the current state.
  void ApplyState(bool bPen, bool bBrush) const;
  // Draws the gathered lines, if any, with the state they were gathered in.
  void FlushLines() const;
  // Whether a polygon of these device points encloses no pixel and shows
  // its edges only: every point on one line, not all on one point.
  static bool bHasNoArea(const QPoint* pPoints, int nCount);
  CRect DeviceRect(const CRect& logical) const;

  QPainter& m_painter;
  bool m_bRasterOps;
  // Whether plain lines are gathered: on pictures only, where nothing but
  // this context draws while it lives (a widget's paint may mix in the
  // style's own drawing).
  bool m_bGatherLines = false;

  // The clip last given to the painter (asking the painter for its clip costs
  // more than setting it).
  mutable CRect m_appliedClip;
  mutable bool m_bClipSet = false;

  // The Qt pen and brush last made from the context's pen and brush: a
  // drawing of many strokes with one pen builds it once (building one
  // allocates), and the painter, holding the same pen, compares it at once.
  struct CPenKey {
    bool bDrawn = false;
    CPen pen;
    int nRop = 0;
    int nWidth = 0;
    bool operator==(const CPenKey&) const = default;
  };
  struct CBrushKey {
    bool bDrawn = false;
    CBrush brush;
    int nRop = 0;
    bool operator==(const CBrushKey&) const = default;
  };
  // Sets the painter's composition, pen, brush and clip to these.
  void ApplyKeys(int nRop, const CPenKey& penKey, const CBrushKey& brushKey, const CRect& clip) const;
  // Gathers a line of the current pen (a plain copy on a picture), drawing
  // the lines gathered before first when their pen or clip differs.
  void GatherLine(const CPenKey& key, const CRect& clip, const QLine& line);
  mutable CPenKey m_penKey;
  mutable QPen m_qpen{Qt::NoPen};
  mutable CBrushKey m_brushKey;
  mutable QBrush m_qbrush{Qt::NoBrush};
  // Device points of a polyline or polygon, kept between calls.
  std::vector<QPoint> m_points;
  // Lines gathered for one drawing call: device ends, and the pen, raster
  // operation and device clip they are drawn with.
  mutable std::vector<QLine> m_lines;
  CPenKey m_linesPen;
  CRect m_linesClip;
  // The Qt font and its metrics last made from the context's font: a plan of
  // many labels in one font resolves the font once, not twice per label.
  struct CFontKey {
    CFont font;
    int nPixels = 0;
    bool operator==(const CFontKey&) const = default;
  };
  // The font's ascent, descent and height in pixels, asked of Qt once per
  // font: each question goes through the font engine's lock.
  struct CFontSizes {
    int nAscent = 0;
    int nDescent = 0;
    int nHeight = 0;
  };
  const QFont& QtFont(const CFont& font) const;
  const CFontSizes& QtSizes(const CFont& font) const;
  // A label's width and its laid-out glyphs in the current font. Shaping a
  // text is most of what a label costs, and a plan asks for the width of
  // each label twice and then draws it: each text is shaped once per font.
  // Both are emptied when the font changes, and both are of the font last
  // handed to QtFont or QtSizes, which must come first.
  int TextWidth(const CString& text) const;
  const QStaticText& LaidOutText(const CString& text) const;
  mutable std::unordered_map<std::string, int> m_widths;
  mutable std::unordered_map<std::string, QStaticText> m_laidOut;
  mutable std::optional<CFontKey> m_fontKey;
  mutable QFont m_qfont;
  mutable std::optional<QFontMetrics> m_metrics;
  mutable CFontSizes m_sizes;
};
