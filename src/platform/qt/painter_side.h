// The painter's half of the QPainter device context: the drawing calls of a
// context, in device pixels and with the pen, brush, raster operation and
// clip each is drawn with, gathered in chunks, and the side that gives them
// to the painter in the order they were made.
//
// The context's half maps, gathers and measures; this half only paints. On a
// picture the chunks are painted on the paint thread while the context goes on
// drawing, so the painter's side keeps everything it paints with of its own:
// its Qt pen, brush and clip, and its own fonts and laid-out texts (Qt's fonts
// are not to be shared between threads at once).
#pragma once

#include <QtCore/QLine>
#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtGui/QBrush>
#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtGui/QPen>
#include <QtGui/QStaticText>
#include <QtGui/QTransform>
#include <atomic>
#include <deque>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/dc.h"

class QPaintDevice;
class QPainter;
class QTextLayout;
struct CPaintFont;

// Laid-out texts for paper (PDF files and printers), kept beyond the page:
// on paper Qt lays a static text out again at every drawing, so a printout
// whose pages repeat their texts (a heading, a group, a configuration) and
// whose context lives one page would shape every text of every page anew.
// A text that repeats is laid out once per font and resolution and drawn
// from its layout, exactly as the painter draws a static text there. A text
// drawn for the first time (a page number, a truss's mark) is only
// remembered: keeping its layout would cost more than shaping it once, as
// most such texts are not drawn again. The least recently drawn go once
// kCapacity are kept (and as many remembered), so a printout of thousands of
// pages of different texts keeps its memory flat. One cache per thread: Qt's
// fonts belong to the thread that made them.
class CTextLayoutCache {
 public:
  static constexpr size_t kCapacity = 512;
  static CTextLayoutCache& ForThisThread();
  ~CTextLayoutCache();

  // What names a font drawn at a resolution among the kept layouts.
  static std::string sFontKey(const CPaintFont& font, int nDpi);
  // The layout of the text in the painter's font (named by sFontKey), made
  // when it is not kept.
  const QTextLayout& Layout(const QFont& font, const std::string& fontKey, const std::string& text);
  // The same for a text drawn before in that font; null the first time,
  // when the text is remembered and drawn by the caller without a layout.
  const QTextLayout* pRepeatedLayout(const QFont& font, const std::string& fontKey, const std::string& text);
  // The font's ascent on the device, where a text drawn without a layout
  // stands on its baseline (measured once while the font stays the same).
  qreal dAscent(const QFont& font, const std::string& fontKey, const QPaintDevice* pDevice);
  size_t nKept() const { return m_map.size(); }
  // How many layouts were made (not found kept) since the thread began.
  unsigned long long nMade() const { return m_nMade; }
  void vClear();

 private:
  struct CEntry;
  static size_t nKeyHash(const std::string& fontKey, const std::string& text);
  const QTextLayout* pKept(size_t nHash, const std::string& fontKey, const std::string& text);
  const QTextLayout& Made(const QFont& font, size_t nHash, const std::string& fontKey, const std::string& text);

  // By the hash of the font's key and the text; each entry holds both.
  std::unordered_map<size_t, std::unique_ptr<CEntry>> m_map;
  // The hashes, the most recently drawn first.
  std::list<size_t> m_order;
  std::string m_sAscentFontKey;
  qreal m_dAscent = 0;
  // The texts drawn once and not kept, by their key's hash (a text whose
  // hash meets another's is only laid out one drawing early), oldest first.
  std::unordered_set<size_t> m_drawnOnce;
  std::deque<size_t> m_drawnOnceOrder;
  unsigned long long m_nMade = 0;
};

// Whether a text draws the same straight from the painter as from its
// layout: one line of plain ASCII, nothing to break, reorder or replace.
bool bDrawsWithoutLayout(const std::string& text);

// A pen as the painter draws it: whether it draws at all, the context's pen,
// the raster operation and its width in pixels.
struct CPaintPen {
  bool bDrawn = false;
  CPen pen;
  int nRop = 0;
  int nWidth = 0;
  bool operator==(const CPaintPen&) const = default;
};

struct CPaintBrush {
  bool bDrawn = false;
  CBrush brush;
  int nRop = 0;
  bool operator==(const CPaintBrush&) const = default;
};

// A font as Qt makes it: the context's font without what Qt does not ask for
// (angle, width, logical height), and its height in pixels.
struct CPaintFont {
  CFont font;
  int nPixels = 0;
  bool operator==(const CPaintFont&) const = default;
};

QFont QtFontOf(const CPaintFont& font);

enum class EPaintOp : unsigned char {
  kLines,        // gathered lines, a run of the chunk's lines
  kLine,         // one line (a raster operation other than a copy)
  kPolyline,     // a run of the chunk's points
  kPolygon,      // a run of the chunk's points
  kRectangle,    // rect, right and bottom inclusive
  kEllipse,      // in rect
  kArc,          // in rect, from nAngle over nSpan (sixteenths of a degree)
  kText,         // the chunk's text nFirst
  kInvertRect,   // rect
  kInvertPixel,  // rect, one pixel
  kFillRect,     // rect with colour
  kImage,        // the chunk's image nFirst into rect
};

// One drawing call for the painter.
struct CPaintOp {
  EPaintOp eKind = EPaintOp::kLines;
  int nRop = R2_COPYPEN;
  CPaintPen pen;
  CPaintBrush brush;
  CRect clip;  // device pixels
  int nFirst = 0;
  int nCount = 0;
  QRect rect;
  int nAngle = 0;
  int nSpan = 0;
  COLORREF colour = 0;
  bool bMirror = false;
};

// A label: laid out and drawn by the painter's side in its own font.
struct CPaintText {
  std::string text;
  int nFont = 0;  // the chunk's font
  QTransform frame;
  int x = 0;
  int yTop = 0;
  int nWidth = 0;
  int nHeight = 0;
  bool bOpaque = false;
  COLORREF background = 0;
  COLORREF colour = 0;
  // Glyphs too small to read: this line where the text stands.
  bool bSmudge = false;
  QLine smudge;
};

// Drawing calls, in the order made, with the points, lines, texts and images
// they refer to.
struct CPaintChunk {
  std::vector<CPaintOp> ops;
  std::vector<QPoint> points;
  std::vector<QLine> lines;
  std::vector<CPaintText> texts;
  std::vector<CPaintFont> fonts;
  std::vector<QImage> images;

  bool bEmpty() const { return ops.empty(); }
  void vClear();
};

class CPainterSide {
 public:
  // bRasterOps: whether the device combines pixels (pictures and widgets);
  // deviceRect: its edge, where no clip is needed.
  CPainterSide(QPainter& painter, bool bRasterOps, const CRect& deviceRect);

  // Paints the chunk's calls in order; with pStop, no further call once it is set.
  void vPaint(const CPaintChunk& chunk, const std::atomic<bool>* pStop = nullptr);
  bool bRasterOps() const { return m_bRasterOps; }
  // Whether texts are drawn from the kept layouts (CTextLayoutCache): on
  // paint engines that lay static texts out at each drawing (paper).
  bool bKeptLayouts() const { return m_bKeptLayouts; }

 private:
  void vPaint(const CPaintOp& op, const CPaintChunk& chunk);
  void vPaintText(const CPaintOp& op, const CPaintText& text, const CPaintChunk& chunk);
  // Sets the painter's composition, pen, brush and clip to these.
  void vApply(int nRop, const CPaintPen& pen, const CPaintBrush& brush, const CRect& clip);
  // Lines, polylines and arcs are stroked by the pen alone: the painter's
  // brush is left as the last fill set it, so that a run of fills parted
  // by lines (a plan's members and their ply lines) sets it once.
  void vApplyStroke(int nRop, const CPaintPen& pen, const CRect& clip);
  // Only the composition and clip of these.
  void vApplyCompositionAndClip(int nRop, const CRect& clip);
  const QFont& QtFont(const CPaintFont& font);
  const QStaticText& LaidOutText(const std::string& text);

  QPainter& m_painter;
  bool m_bRasterOps;
  bool m_bKeptLayouts;
  CRect m_deviceRect;

  // The clip last given to the painter (asking the painter for its clip costs
  // more than setting it).
  CRect m_appliedClip;
  bool m_bClipSet = false;
  // The Qt pen and brush last made from a pen and brush: a drawing of many
  // strokes with one pen builds it once (building one allocates), and the
  // painter, holding the same pen, compares it at once.
  CPaintPen m_penKey;
  QPen m_qpen{Qt::NoPen};
  CPaintBrush m_brushKey;
  QBrush m_qbrush{Qt::NoBrush};
  // The font last made, and each text laid out in it: shaping a text is most
  // of what a label costs, and a plan draws the same marks many times over.
  std::optional<CPaintFont> m_fontKey;
  QFont m_qfont;
  std::unordered_map<std::string, QStaticText> m_laidOut;
  // The kept layouts' name of the painter's font (empty: not named yet).
  std::string m_sLayoutFontKey;
};
