// CDC on a QPainter: the screen (a widget's paint event), images, PDF pages
// and printers, whatever QPaintDevice the painter is active on.
//
// Points are mapped to device pixels by CDC and drawn without antialiasing,
// so that drawing twice with the XOR or NOT raster operation erases exactly.
// Raster operations need a raster device (images, widgets); on PDF pages and
// printers they draw as plain copies.
#pragma once

#include "platform/dc.h"

class QPainter;
class QPaintDevice;

class CQPainterDC : public CDC {
 public:
  // The painter must be active; its device gives the size, resolution and
  // whether it prints (printers and PDF writers do).
  explicit CQPainterDC(QPainter& painter);
  ~CQPainterDC() override;

  QPainter& GetPainter() const { return m_painter; }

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
  CRect DeviceRect(const CRect& logical) const;

  QPainter& m_painter;
  bool m_bRasterOps;

  // What the painter was last given. A PDF page records every change of pen,
  // brush, clip or composition, so the painter is only told what differs
  // (every other change this class makes is undone by save and restore).
  struct CApplied {
    bool bValid = false;
    int nComposition = 0;
    bool bPen = false;
    COLORREF penColor = 0;
    int nPenStyle = 0;
    int nPenWidth = 0;
    bool bBrush = false;
    COLORREF brushColor = 0;
    int nBrushStyle = 0;
    int nHatch = 0;
    CRect clip;
  };
  mutable CApplied m_applied;
};
