// Enhanced metafiles: the picture format of the project file's preview
// pictures. CEnhMetaFileDC records a drawing as the records of an enhanced
// metafile (little-endian, every record a multiple of 4 bytes); CEnhMetaFile
// reads such bytes back, checks them and plays them fitted into a rectangle of
// any other device.
//
// The writer's device is 254 dots per inch, so one device unit is 0.1 mm: a
// caller that draws in MM_LOMETRIC gets a picture in tenths of millimetres.
// The records hold device units (y down) with the header's frame in 0.01 mm,
// which is how other programs expect a picture without a map mode of its own.
//
// What is written: the header, pens, brushes and fonts (created, selected and
// deleted), text colour and alignment, background mode, move-to and line-to,
// polylines, polygons, rectangles, ellipses, arcs, wide-character texts and
// the end record. Filled rectangles are polygons with a null pen; inverted
// pixels and pictures are not kept. The reader takes the same records and
// passes over any other kind.
#pragma once

#include <string>
#include <vector>

#include "platform/dc.h"

// Record types.
enum : DWORD {
  EMR_HEADER = 1,
  EMR_POLYGON = 3,
  EMR_POLYLINE = 4,
  EMR_EOF = 14,
  EMR_SETBKMODE = 18,
  EMR_SETTEXTALIGN = 22,
  EMR_SETTEXTCOLOR = 24,
  EMR_MOVETOEX = 27,
  EMR_SELECTOBJECT = 37,
  EMR_CREATEPEN = 38,
  EMR_CREATEBRUSHINDIRECT = 39,
  EMR_DELETEOBJECT = 40,
  EMR_ELLIPSE = 42,
  EMR_RECTANGLE = 43,
  EMR_ARC = 45,
  EMR_LINETO = 54,
  EMR_EXTCREATEFONTINDIRECTW = 82,
  EMR_EXTTEXTOUTW = 84,
};
inline constexpr DWORD kEmfSignature = 0x464D4520;  // " EMF"
inline constexpr int kEmfHeaderSize = 88;

// A device that records an enhanced metafile.
class CEnhMetaFileDC : public CDC {
 public:
  CEnhMetaFileDC();

  // Nothing drawn yet.
  bool bIsEmpty() const { return m_nDrawn == 0; }
  // The finished metafile: header, records, end record. Empty when nothing
  // was drawn. The device can go on drawing; a later Close includes it.
  std::vector<BYTE> Close() const;
  // The device units covered by what was drawn (pens included).
  CRect GetBounds() const { return m_bounds; }

 protected:
  void DoLine(CPoint from, CPoint to) override;
  void DoPolyline(const CPoint* pPoints, int nCount) override;
  void DoPolygon(const CPoint* pPoints, int nCount) override;
  void DoRectangle(const CRect& rect) override;
  void DoEllipse(const CRect& rect) override;
  void DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) override;
  void DoTextOut(CPoint pt, const CString& text) override;
  void DoInvertRect(const CRect&) override {}
  void DoInvertPixel(CPoint) override {}
  void DoFillSolidRect(const CRect& rect, COLORREF color) override;
  void DoStretchBlt(const CRect&, const CBitmapImage&) override {}

 private:
  // The current pen, brush, font, text colour, alignment and background mode
  // written when they differ from the last ones written.
  void vSyncPen(const CPen& pen);
  void vSyncBrush(const CBrush& brush);
  void vSyncText();
  void vSelectNew(int nSlotBase, int& nCurrent, const std::vector<BYTE>& create);
  void vAddBounds(const CPoint* pPoints, int nCount);
  void vRecord(DWORD nType, const std::vector<DWORD>& body);
  std::vector<CPoint> ToDevice(const CPoint* pPoints, int nCount) const;

  std::vector<BYTE> m_records;
  int m_nRecords = 0;
  int m_nDrawn = 0;
  CRect m_bounds;
  bool m_bHaveBounds = false;
  bool m_bPenWritten = false;
  bool m_bBrushWritten = false;
  bool m_bFontWritten = false;
  CPen m_pen;
  CBrush m_brush;
  CFont m_font;
  int m_nFontPixels = 0;
  COLORREF m_textColor = 0;
  UINT m_nTextAlign = 0;
  int m_nBkMode = 0;
  bool m_bTextStateWritten = false;
  // Object slots: pens 1 and 2, brushes 3 and 4, fonts 5 and 6, used in turn
  // so that a new object never replaces the selected one.
  int m_nPenSlot = 0;
  int m_nBrushSlot = 0;
  int m_nFontSlot = 0;
  bool m_bSlotUsed[7] = {};
};

// A metafile read from bytes.
class CEnhMetaFile {
 public:
  // Largest picture read, and most records and object slots.
  static constexpr size_t kMaxBytes = 64u << 20;
  static constexpr int kMaxRecords = 4'000'000;
  static constexpr int kMaxHandles = 4096;

  // Checks the bytes; false with the reason when they are no metafile this
  // reader can play (the picture then stays empty).
  bool bRead(const BYTE* pData, size_t nSize, std::string* pReason = nullptr);
  bool bRead(const std::vector<BYTE>& data, std::string* pReason = nullptr) {
    return bRead(data.data(), data.size(), pReason);
  }
  bool bIsEmpty() const { return m_data.empty(); }

  // The header's frame, 0.01 mm; and the reference device's pixels and millimetres.
  CRect GetFrame() const { return m_frame; }
  CRect GetBounds() const { return m_bounds; }
  // Width over height of the frame (1 for an empty frame).
  double dAspect() const;

  // Plays the records so that the frame fills the rectangle (logical units of
  // the device, top-left to bottom-right). The device's state is put back.
  void vPlay(CDC& dc, const CRect& target) const;

 private:
  std::vector<BYTE> m_data;
  CRect m_frame;
  CRect m_bounds;
  CSize m_device;  // reference device, pixels
  CSize m_millimetres;
  int m_nHandles = 0;
};
