// CDC on a QPainter: the screen (a widget's paint event), images, PDF pages
// and printers, whatever QPaintDevice the painter is active on.
//
// Points are mapped to device pixels by CDC and drawn without antialiasing,
// so that drawing twice with the XOR or NOT raster operation erases exactly.
// Raster operations need a raster device (images, widgets); on PDF pages and
// printers they draw as plain copies.
//
// The context maps, gathers and measures; what reaches the painter goes
// through the painter's side (painter_side.h) as drawing calls in device
// pixels. Elsewhere each call is painted at once, but on a picture (QImage),
// where nothing but this context draws while it lives:
// - plain copied lines of one pen are gathered and given to the painter
//   together: a plan of thousands of members draws tens of thousands of short
//   segments, and handing each to the painter on its own costs more than
//   rasterizing it;
// - the calls are painted in chunks on the paint thread (paint_thread.h)
//   while the context goes on drawing, so the raster of a plan runs beside
//   the passes that draw it.
// Either way the calls are painted in the order they came, with the pixels
// of painting each alone, and all of them are painted when the painter is
// handed out and when the context ends.
//
// A picture painted again and again (a plan looked at) may be given a frame
// check (CPaintFrameCheck): the context then hashes every call it hands to
// the painter, and when a frame's whole stream of calls equals the last
// one's, the picture is left as it is instead of being painted again.
#pragma once

#include <QtGui/QFontMetrics>
#include <QtGui/QTransform>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/dc.h"
#include "platform/qt/painter_side.h"

class CPaintThread;

class QPainter;
class QPaintDevice;

// What a picture's last frame handed to its painter, kept from one frame to
// the next: a 64-bit hash of the stream of calls so far after each chunk
// (every pen, brush, font, clip, raster operation, primitive with its
// points, text and image, in order), seeded with the picture's size, format
// and resolution. Only a frame whose first call fills the whole picture
// opaquely is kept: its pixels then follow from its calls alone, so a frame
// of the same calls is the same picture by construction.
class CPaintFrameCheck {
 public:
  // Whether pictures compare their frames (on by default).
  static bool bEnabled();
  static void vSetEnabled(bool bEnabled);

  // The picture was drawn on apart from a frame (or replaced): the next
  // frame is painted whole.
  void vForget() { m_last.clear(); }
  // Whether a frame was kept to compare the next one with.
  bool bHasLast() const { return !m_last.empty(); }
  // How a frame is painted while it repeats the last one. Holding: its calls
  // are held back and painted only once one differs (nothing at all when none
  // does); the picture must be the one the last frame painted. Speculating:
  // each call is painted at once (on the paint thread, beside the drawing)
  // into another picture, and what is not painted yet is dropped when the
  // whole frame turns out the same; that picture is thrown away then.
  void vSetSpeculating(bool bSpeculating) { m_bSpeculating = bSpeculating; }
  bool bSpeculating() const { return m_bSpeculating; }

 private:
  friend class CQPainterDC;
  std::vector<std::uint64_t> m_last;
  bool m_bSpeculating = false;
};

class CQPainterDC : public CDC {
 public:
  // The painter must be active; its device gives the size, resolution and
  // whether it prints (printers and PDF writers do). With a frame check (on
  // pictures only) the context compares its calls with the last frame's.
  explicit CQPainterDC(QPainter& painter, CPaintFrameCheck* pCheck = nullptr);
  ~CQPainterDC() override;

  // Ends a frame given a check: true when its calls were the same as the
  // last frame's, and so the picture the last frame painted is this frame's
  // (holding, the picture was not touched; speculating, the other picture
  // holds an unfinished frame and must be thrown away). False otherwise,
  // with every call painted. Later calls are painted as without a check.
  bool bEndFrame();

  // On the screen a text whose font is fewer pixels high than this shows as
  // a line where it stands instead of its glyphs; printers draw every text.
  static constexpr int kReadableTextPixels = 3;

  // The painter, with everything drawn so far painted on it; from then on
  // each drawing call is painted at once, as whoever asked may draw too.
  QPainter& GetPainter();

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
  // The pen and brush of the current state as the painter draws them.
  CPaintPen PenKey() const;
  CPaintBrush BrushKey() const;
  // A drawing call of the current raster operation and clip, added to the chunk.
  CPaintOp& AddOp(EPaintOp eKind, const CPaintPen& pen, const CPaintBrush& brush, int nFirst = 0, int nCount = 0);
  // Adds the device points of logical points to the chunk; where they start.
  int AddPoints(const CPoint* pPoints, int nCount);
  // Gathers a line of a pen (a plain copy on a picture): it joins the lines
  // gathered just before it when their pen and clip are the same.
  void GatherLine(const CPaintPen& pen, const CRect& clip, const QLine& line);
  // Hands the chunk over when it is full, or, where calls are not held, at once.
  void Submit();
  // Paints the chunk: on the paint thread once anything went there, else here.
  // With a frame check the chunk is first compared, and held while the frame
  // repeats the last one.
  void Hand();
  // Paints a chunk (recycled when painted here, else handed over and the
  // slot given a free chunk).
  void PaintChunk(std::unique_ptr<CPaintChunk>& pChunk);
  std::unique_ptr<CPaintChunk> FreeChunk();
  // Adds the chunk to the frame's hash; whether the frame still repeats the
  // last one's.
  bool bChunkRepeats(const CPaintChunk& chunk);
  // Paints the held chunks, in order.
  void PaintHeld();
  // Stops comparing: the held chunks are painted, the last frame forgotten.
  void StopComparing();
  // Paints every call made so far, and waits until they are painted.
  void Drain();
  // Whether a polygon of these device points encloses no pixel and shows
  // its edges only: every point on one line, not all on one point.
  static bool bHasNoArea(const QPoint* pPoints, int nCount);
  // On a picture: whether every pixel a call may touch, within the device
  // bounds given (inclusive) widened by nMargin, lies outside the clip. Such
  // a call is left out: handing it to the painter costs about what painting
  // it would, and a plan drawn whole (the trusses of a canvas of which the
  // window shows a part) makes many. Paper keeps every call.
  bool bMissesClip(const QRect& bounds, int nMargin) const;
  // The device bounds of device points.
  static QRect BoundsOf(const QPoint* pPoints, int nCount);
  CRect DeviceRect(const CRect& logical) const;
  QRect QtRect(const CRect& logical) const;

  QPainter& m_painter;
  QPaintDevice* m_pDevice;
  CPainterSide m_side;
  // Whether calls are held in the chunk until it is full: on pictures only,
  // where nothing but this context draws while it lives (a widget's paint
  // may mix in the style's own drawing). Plain lines are gathered then.
  bool m_bHold = false;
  // The paint thread, where held calls are painted; null where there is none.
  CPaintThread* m_pThread = nullptr;
  // The calls being made, and the chunks painted and free again.
  std::unique_ptr<CPaintChunk> m_pChunk;
  std::vector<std::unique_ptr<CPaintChunk>> m_free;
  std::mutex m_freeMutex;
  // The last chunk handed to the paint thread (0: none yet).
  unsigned long long m_nTicket = 0;
  // The chunk's font for texts, while the font stays the same (-1: none yet).
  int m_nChunkFont = -1;

  // The frame check (null: none, or no longer comparing), the hash of the
  // calls so far, the hash after each chunk of this frame, whether every
  // chunk so far repeated the last frame's, whether the frame's pixels
  // follow from its calls alone, and the chunks held back meanwhile.
  CPaintFrameCheck* m_pCheck = nullptr;
  std::uint64_t m_nFrameHash = 0;
  std::vector<std::uint64_t> m_frame;
  bool m_bRepeating = true;
  bool m_bSelfContained = false;
  std::vector<std::unique_ptr<CPaintChunk>> m_held;
  // Set when a speculated frame turned out the same: chunks handed over and
  // not yet painted are dropped.
  std::atomic<bool> m_bDropPending{false};

  // The metrics of the context's font, made when the font changes: a plan of
  // many labels in one font resolves the font once, not twice per label. The
  // ascent, descent and height in pixels are asked of Qt once per font, as
  // each question goes through the font engine's lock.
  struct CFontSizes {
    int nAscent = 0;
    int nDescent = 0;
    int nHeight = 0;
  };
  CPaintFont FontKey(const CFont& font, int nPixels) const;
  const CFontSizes& QtSizes(const CFont& font) const;
  // A label's width in the font last handed to QtSizes, which must come
  // first: a plan asks for the width of each label twice and then draws it,
  // so each text is measured once per font (emptied when the font changes).
  int TextWidth(const CString& text) const;
  mutable std::unordered_map<std::string, int> m_widths;
  mutable std::optional<CPaintFont> m_fontKey;
  mutable std::optional<QFontMetrics> m_metrics;
  mutable CFontSizes m_sizes;
  // The font last handed to QtSizes as it came, and its height in pixels: a
  // label's measuring and its drawing hand the same font one after the
  // other, and the key need not be made again for it.
  mutable CFont m_lastFont;
  mutable int m_nLastFontPixels = -1;
  // The turn of the last label's angle (tenths of a degree) and the edges of
  // a polygon squeezed to a line, kept to be used again.
  std::optional<std::pair<int, QTransform>> m_turn;
  std::vector<QLine> m_edges;
};
