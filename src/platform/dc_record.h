// Devices that paint nothing: the recording device keeps every drawing call
// with its logical coordinates and the state it was made in (tests assert on
// what a drawing pass drew); the null device drops everything (passes that
// only refill the point buffer, measuring).
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <vector>

#include "platform/dc.h"

// The points of a record. A paint records tens of thousands of lines, texts
// and small polygons, and a plan view keeps them between paints: up to four
// points are held in the record itself, so that keeping a paint, and
// dropping what was kept, does not allocate and free a block for each.
// Compared, printed and converted as the vector of its points.
class CDCPoints {
 public:
  using value_type = CPoint;
  using size_type = size_t;
  using reference = CPoint&;
  using const_reference = const CPoint&;
  using iterator = CPoint*;
  using const_iterator = const CPoint*;
  static constexpr size_t kInline = 4;

  CDCPoints() = default;
  CDCPoints(std::initializer_list<CPoint> points) { vAssign(points.begin(), points.size()); }
  CDCPoints(const CPoint* pPoints, size_t nCount) { vAssign(pPoints, nCount); }
  CDCPoints(const CDCPoints& other) { vAssign(other.data(), other.size()); }
  CDCPoints(CDCPoints&& other) noexcept { vTake(other); }
  CDCPoints& operator=(const CDCPoints& other) {
    if (this != &other) vAssign(other.data(), other.size());
    return *this;
  }
  CDCPoints& operator=(CDCPoints&& other) noexcept {
    if (this != &other) vTake(other);
    return *this;
  }
  operator std::vector<CPoint>() const { return std::vector<CPoint>(begin(), end()); }  // NOLINT

  size_t size() const { return m_nCount; }
  bool empty() const { return m_nCount == 0; }
  CPoint* data() { return m_nCount > kInline ? m_heap.data() : m_inline; }
  const CPoint* data() const { return m_nCount > kInline ? m_heap.data() : m_inline; }
  CPoint* begin() { return data(); }
  CPoint* end() { return data() + m_nCount; }
  const CPoint* begin() const { return data(); }
  const CPoint* end() const { return data() + m_nCount; }
  CPoint& operator[](size_t n) { return data()[n]; }
  const CPoint& operator[](size_t n) const { return data()[n]; }
  const CPoint& at(size_t n) const;
  const CPoint& front() const { return data()[0]; }
  const CPoint& back() const { return data()[m_nCount - 1]; }
  void push_back(const CPoint& p);
  void clear() {
    m_heap.clear();
    m_nCount = 0;
  }

  friend bool operator==(const CDCPoints& a, const CDCPoints& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }
  friend bool operator==(const CDCPoints& a, const std::vector<CPoint>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  void vAssign(const CPoint* pPoints, size_t nCount);
  void vTake(CDCPoints& other);

  CPoint m_inline[kInline];
  std::vector<CPoint> m_heap;  // all the points, when there are more than kInline
  size_t m_nCount = 0;
};

// The state of a device a drawing call is made in.
struct CDCDrawState {
  CPen m_pen;
  CBrush m_brush;
  CFont m_font;
  int m_nRop2 = R2_COPYPEN;
  UINT m_nTextAlign = TA_LEFT | TA_TOP;
  COLORREF m_textColor = 0;
  COLORREF m_bkColor = RGB(255, 255, 255);
  int m_nBkMode = OPAQUE;
  bool operator==(const CDCDrawState&) const = default;

  // The device's state now.
  static CDCDrawState Of(const CDC& dc);
  // The device put in this state.
  void vApply(CDC& dc) const;
};

// A drawing call with the state it was made in.
struct CDCRecord : CDCDrawState {
  enum Kind {
    kLine,
    kPolyline,
    kPolygon,
    kRectangle,
    kEllipse,
    kArc,
    kText,
    kInvertRect,
    kInvertPixel,
    kFillRect,
    kBitmap
  };

  Kind m_kind = kLine;
  // Logical coordinates as the caller gave them:
  //   line: from, to; polyline and polygon: the points;
  //   rectangle, ellipse, inverted or filled rectangle, picture: top-left, bottom-right;
  //   arc: top-left, bottom-right, start ray point, end ray point; text and inverted pixel: the point.
  CDCPoints m_points;
  CString m_sText;
  COLORREF m_fillColor = 0;  // filled rectangles
};

class CRecordingDC : public CDC {
 public:
  explicit CRecordingDC(const CDeviceInfo& device = CDeviceInfo());

  const std::vector<CDCRecord>& Records() const { return m_records; }
  // The records, taken out of the device (which is left empty).
  std::vector<CDCRecord> TakeRecords() { return std::move(m_records); }
  void Clear() { m_records.clear(); }
  // Texts measured by another device (through its own fonts, in its own
  // mapping), so that what is recorded for it is laid out as it would lay
  // it out; by the font height's estimate without one.
  void vMeasureTextWith(CDC* pDC) { m_pMeasure = pDC; }
  // The records of one kind, in drawing order.
  std::vector<CDCRecord> RecordsOf(CDCRecord::Kind kind) const;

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
  CDCRecord& Add(CDCRecord::Kind kind, CDCPoints points);

  std::vector<CDCRecord> m_records;
  CDC* m_pMeasure = nullptr;
};

// Draws the records again into the device, each in the state it was recorded
// in; the device is left in the state of the last one. A picture's pixels are
// not recorded: false, and nothing drawn, when the records hold one.
bool bCanReplayRecords(std::span<const CDCRecord> records);
void vReplayRecords(std::span<const CDCRecord> records, CDC& dc);
// The same, leaving out each record that touches no pixel of the device's
// clip box (its pen's width and a text's reach counted): records kept of a
// whole canvas are drawn again on the window that shows a part of it. The
// device is left as the full replay leaves it.
void vReplayRecordsInClip(std::span<const CDCRecord> records, CDC& dc);
// The device as drawing the record leaves it: its state, and for a line the
// current position at its end.
void vLeaveAsAfter(const CDCRecord& record, CDC& dc);

// Records kept to be drawn again, packed: each state they were made in held
// once, their points side by side, their texts apart. A plan view keeps tens
// of thousands of records between paints; packed, they take a tenth of the
// memory, a replay reads them as one stream and sets the device's state only
// where the next record's differs, and dropping them frees a few blocks.
class CPackedRecords {
 public:
  CPackedRecords() = default;
  explicit CPackedRecords(std::span<const CDCRecord> records);

  size_t size() const { return m_items.size(); }
  bool empty() const { return m_items.empty(); }
  // False, and nothing drawn by vReplay, when a record holds a picture's
  // pixels (as bCanReplayRecords).
  bool bCanReplay() const { return m_bCanReplay; }
  // Records [nFirst, nFirst + nCount) drawn as vReplayRecords draws them,
  // the device left in the state of the last.
  void vReplay(size_t nFirst, size_t nCount, CDC& dc) const;
  // The device as drawing record n leaves it (vLeaveAsAfter).
  void vLeaveAsAfter(size_t n, CDC& dc) const;
  // Record n as it was made.
  CDCRecord Record(size_t n) const;

 private:
  struct CItem {
    std::uint32_t nFirstPoint = 0;
    std::uint32_t nPoints = 0;
    std::uint32_t nState = 0;
    std::uint32_t nExtra = 0;  // a text's index, a filled rectangle's colour
    CDCRecord::Kind kind = CDCRecord::kLine;
  };
  std::vector<CItem> m_items;
  std::vector<CPoint> m_points;
  std::vector<CDCDrawState> m_states;
  std::vector<CString> m_texts;
  bool m_bCanReplay = true;
};

// Where records may leave pixels, in logical units: the box of their points
// widened by each one's pen or, for a text, by its reach (each character is
// narrower than four times the font's height). A text of the device's
// default font or placed at the current position may reach anywhere.
struct CRecordsReach {
  bool bAny = false;       // some record
  bool bAnywhere = false;  // some record may reach anywhere
  long long nLeft = 0, nRight = 0, nLow = 0, nHigh = 0;
  void vAdd(const CDCRecord& r);
  void vAdd(std::span<const CDCRecord> records) {
    for (const CDCRecord& r : records) vAdd(r);
  }
  // Where either may leave pixels.
  void vAdd(const CRecordsReach& other);

 private:
  void vInclude(long long l, long long r, long long lo, long long hi);
};
// The device's clip box in logical units, widened by the rounding of the
// mapping (three pixels), that records are tested against.
class CReplayClip {
 public:
  explicit CReplayClip(const CDC& dc);
  // Whether nothing within the reach can touch a pixel inside the clip box.
  bool bMisses(const CRecordsReach& reach) const;
  // Whether everything within the reach lies inside the widened clip box
  // (nothing there reaching anywhere), so that no part of it is missed.
  bool bHolds(const CRecordsReach& reach) const;

 private:
  long long m_nLeft = 0, m_nRight = 0, m_nLow = 0, m_nHigh = 0;
};

class CNullDC : public CDC {
 public:
  explicit CNullDC(const CDeviceInfo& device = CDeviceInfo()) : CDC(device) {}

 protected:
  void DoLine(CPoint, CPoint) override {}
  void DoPolyline(const CPoint*, int) override {}
  void DoPolygon(const CPoint*, int) override {}
  void DoRectangle(const CRect&) override {}
  void DoEllipse(const CRect&) override {}
  void DoArc(const CRect&, CPoint, CPoint) override {}
  void DoTextOut(CPoint, const CString&) override {}
  void DoInvertRect(const CRect&) override {}
  void DoInvertPixel(CPoint) override {}
  void DoFillSolidRect(const CRect&, COLORREF) override {}
  void DoStretchBlt(const CRect&, const CBitmapImage&) override {}
};
