/*
 * Turns drawing calls into records and draws them again on another device. Each drawing override
 * of the recording device goes through Add, which stores the state the device has at that moment
 * along with the call's points; a replay sets that state, then repeats the call. The plain replay,
 * the clipped one and the packed store share one switch that makes the calls. If a picture is
 * among the records, all three return before drawing.
 */
#include "platform/dc_record.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <stdexcept>

const CPoint& CDCPoints::at(size_t n) const {
  if (n >= m_nCount) throw std::out_of_range("CDCPoints::at");
  return data()[n];
}

void CDCPoints::push_back(const CPoint& p) {
  if (m_nCount < kInline) {
    m_inline[m_nCount++] = p;
    return;
  }
  // The fifth point moves the list to the heap: the four inline points are copied there first,
  // because data() reads the heap alone once the count passes kInline. assign also replaces
  // whatever the heap still held.
  if (m_nCount == kInline) m_heap.assign(m_inline, m_inline + kInline);
  m_heap.push_back(p);
  ++m_nCount;
}

// The points must not lie in this object's own storage, since the heap is refilled or cleared
// while they are read; copy assignment tests for self before it calls this.
void CDCPoints::vAssign(const CPoint* pPoints, size_t nCount) {
  if (nCount > kInline) {
    m_heap.assign(pPoints, pPoints + nCount);
  } else {
    m_heap.clear();
    std::copy(pPoints, pPoints + nCount, m_inline);
  }
  m_nCount = nCount;
}

void CDCPoints::vTake(CDCPoints& other) {
  if (other.m_nCount > kInline) {
    m_heap = std::move(other.m_heap);
  } else {
    m_heap.clear();
    std::copy(other.m_inline, other.m_inline + other.m_nCount, m_inline);
  }
  m_nCount = other.m_nCount;
  // The count must drop to 0 together with the heap: with a count above kInline, data() of the
  // emptied object would still read a block that now belongs to this one.
  other.m_heap.clear();
  other.m_nCount = 0;
}

CRecordingDC::CRecordingDC(const CDeviceInfo& device) : CDC(device) {}

std::vector<CDCRecord> CRecordingDC::RecordsOf(CDCRecord::Kind kind) const {
  std::vector<CDCRecord> result;
  for (const CDCRecord& r : m_records) {
    if (r.m_kind == kind) result.push_back(r);
  }
  return result;
}

CDCDrawState CDCDrawState::Of(const CDC& dc) {
  CDCDrawState state;
  state.m_pen = dc.GetCurrentPen();
  state.m_brush = dc.GetCurrentBrush();
  state.m_font = dc.GetCurrentFont();
  state.m_nRop2 = dc.GetROP2();
  state.m_nTextAlign = dc.GetTextAlign();
  state.m_textColor = dc.GetTextColor();
  state.m_bkColor = dc.GetBkColor();
  state.m_nBkMode = dc.GetBkMode();
  return state;
}

void CDCDrawState::vApply(CDC& dc) const {
  dc.SelectObject(m_pen);
  dc.SelectObject(m_brush);
  dc.SelectObject(m_font);
  dc.SetROP2(m_nRop2);
  dc.SetTextAlign(m_nTextAlign);
  dc.SetTextColor(m_textColor);
  dc.SetBkColor(m_bkColor);
  dc.SetBkMode(m_nBkMode);
}

// The reference returned is good until the next Add, which may move the vector's contents. Callers
// use it at once, to set the text or the fill colour.
CDCRecord& CRecordingDC::Add(CDCRecord::Kind kind, CDCPoints points) {
  CDCRecord r;
  // Assigns only the state part of the record; its kind and points follow below, and the text and
  // fill colour keep their defaults.
  static_cast<CDCDrawState&>(r) = CDCDrawState::Of(*this);
  r.m_kind = kind;
  r.m_points = std::move(points);
  m_records.push_back(std::move(r));
  return m_records.back();
}

void CRecordingDC::DoLine(CPoint from, CPoint to) { Add(CDCRecord::kLine, {from, to}); }

void CRecordingDC::DoPolyline(const CPoint* pPoints, int nCount) {
  // A negative count is recorded as no points. Cast to size_t unchanged, -1 would become the
  // largest size there is.
  Add(CDCRecord::kPolyline, CDCPoints(pPoints, static_cast<size_t>(std::max(0, nCount))));
}

void CRecordingDC::DoPolygon(const CPoint* pPoints, int nCount) {
  Add(CDCRecord::kPolygon, CDCPoints(pPoints, static_cast<size_t>(std::max(0, nCount))));
}

void CRecordingDC::DoRectangle(const CRect& rect) { Add(CDCRecord::kRectangle, {rect.TopLeft(), rect.BottomRight()}); }

void CRecordingDC::DoEllipse(const CRect& rect) { Add(CDCRecord::kEllipse, {rect.TopLeft(), rect.BottomRight()}); }

void CRecordingDC::DoArc(const CRect& rect, CPoint ptStart, CPoint ptEnd) {
  Add(CDCRecord::kArc, {rect.TopLeft(), rect.BottomRight(), ptStart, ptEnd});
}

void CRecordingDC::DoTextOut(CPoint pt, const CString& text) { Add(CDCRecord::kText, {pt}).m_sText = text; }

void CRecordingDC::DoInvertRect(const CRect& rect) {
  Add(CDCRecord::kInvertRect, {rect.TopLeft(), rect.BottomRight()});
}

void CRecordingDC::DoInvertPixel(CPoint pt) { Add(CDCRecord::kInvertPixel, {pt}); }

void CRecordingDC::DoFillSolidRect(const CRect& rect, COLORREF color) {
  Add(CDCRecord::kFillRect, {rect.TopLeft(), rect.BottomRight()}).m_fillColor = color;
}

void CRecordingDC::DoStretchBlt(const CRect& dest, const CBitmapImage&) {
  Add(CDCRecord::kBitmap, {dest.TopLeft(), dest.BottomRight()});
}

CSize CRecordingDC::DoGetTextExtentPixels(const CString& text) const {
  if (m_pMeasure == nullptr) return CDC::DoGetTextExtentPixels(text);
  // The measuring device gets this device's font only for the call, and its own back afterwards.
  // It is not owned here and must outlive its use for measuring.
  const CFont old = m_pMeasure->SelectObject(GetCurrentFont());
  CSize size = m_pMeasure->GetTextExtent(text);
  m_pMeasure->SelectObject(old);
  // Back to the measuring device's pixels: a logical unit is finer than a
  // pixel, so the round trip gives the pixels it measured.
  m_pMeasure->LPtoDP(&size);
  // An axis that runs against the device's can turn an extent negative, so the signs are dropped.
  return CSize(std::abs(size.cx), std::abs(size.cy));
}

bool bCanReplayRecords(std::span<const CDCRecord> records) {
  for (const CDCRecord& r : records)
    if (r.m_kind == CDCRecord::kBitmap) return false;
  return true;
}

namespace {

// One drawing call as a record holds it.
void vDrawCall(CDCRecord::Kind kind, const CPoint* pts, size_t nPoints, const CString& text, COLORREF fillColor,
               UINT nTextAlign, CDC& dc) {
  // The points are indexed without a look at nPoints, so a record must hold as many as its kind
  // needs: two for a line or a box, four for an arc, one for a text or an inverted pixel.
  switch (kind) {
    case CDCRecord::kLine:
      dc.MoveTo(pts[0]);
      dc.LineTo(pts[1]);
      break;
    case CDCRecord::kPolyline:
      dc.Polyline(pts, static_cast<int>(nPoints));
      break;
    case CDCRecord::kPolygon:
      dc.Polygon(pts, static_cast<int>(nPoints));
      break;
    case CDCRecord::kRectangle:
      dc.Rectangle(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y));
      break;
    case CDCRecord::kEllipse:
      dc.Ellipse(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y));
      break;
    case CDCRecord::kArc:
      dc.Arc(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y), pts[2], pts[3]);
      break;
    case CDCRecord::kText:
      // A text placed at the current position was recorded where it went.
      if (nTextAlign & TA_UPDATECP) dc.MoveTo(pts[0]);
      dc.TextOut(pts[0].x, pts[0].y, text);
      break;
    case CDCRecord::kInvertRect:
      dc.InvertRect(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y));
      break;
    case CDCRecord::kInvertPixel:
      dc.InvertPixel(pts[0]);
      break;
    case CDCRecord::kFillRect:
      dc.FillSolidRect(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y), fillColor);
      break;
    case CDCRecord::kBitmap:
      break;
  }
}

void vDrawRecord(const CDCRecord& r, CDC& dc) {
  vDrawCall(r.m_kind, r.m_points.data(), r.m_points.size(), r.m_sText, r.m_fillColor, r.m_nTextAlign, dc);
}

}  // namespace

void vReplayRecords(std::span<const CDCRecord> records, CDC& dc) {
  // Tested over the whole span before the first call, so a picture near the end does not leave
  // half a drawing behind.
  if (!bCanReplayRecords(records)) return;
  for (const CDCRecord& r : records) {
    r.vApply(dc);
    vDrawRecord(r, dc);
  }
}

void CRecordsReach::vAdd(const CDCRecord& r) {
  const CDCPoints& pts = r.m_points;
  if (pts.empty()) return;
  long long nReach = 0;
  if (r.m_kind == CDCRecord::kText) {
    // A font height of 0 would make the reach computed below 0 as well, so such a text is marked
    // as reaching anywhere.
    if ((r.m_nTextAlign & TA_UPDATECP) || r.m_font.m_nHeight == 0) bAnywhere = true;
    // Ten characters at height -12 give (10 * 4 + 2) * 12 = 504 units to every side of the point,
    // which covers each alignment. The product is taken in long long so that a long text does not
    // overflow an int.
    nReach = (static_cast<long long>(r.m_sText.GetLength()) * 4 + 2) * std::abs(r.m_font.m_nHeight);
  } else {
    nReach = std::abs(r.m_pen.m_nWidth);
  }
  for (const CPoint& p : pts) vInclude(p.x - nReach, p.x + nReach, p.y - nReach, p.y + nReach);
}

void CRecordsReach::vAdd(const CRecordsReach& other) {
  bAnywhere = bAnywhere || other.bAnywhere;
  // An empty reach still has zeros for its box; including them would stretch this box to the
  // origin.
  if (other.bAny) vInclude(other.nLeft, other.nRight, other.nLow, other.nHigh);
}

void CRecordsReach::vInclude(long long l, long long r, long long lo, long long hi) {
  // The first box replaces the zeros instead of being merged with them: 100..200 would otherwise
  // become 0..200.
  if (!bAny) {
    nLeft = l, nRight = r, nLow = lo, nHigh = hi;
    bAny = true;
    return;
  }
  nLeft = std::min(nLeft, l);
  nRight = std::max(nRight, r);
  nLow = std::min(nLow, lo);
  nHigh = std::max(nHigh, hi);
}

CReplayClip::CReplayClip(const CDC& dc) {
  CRect box;
  dc.GetClipBox(&box);
  CSize slack(3, 3);
  dc.DPtoLP(&slack);
  // The larger of the two axes serves for both. At 10 logical units a pixel the slack is 30 + 1 =
  // 31; the added unit keeps it above 0 where three pixels round to no units.
  const long long nSlack = std::max(std::abs(slack.cx), std::abs(slack.cy)) + 1;
  // Where the y axis runs upwards the box's top is greater than its bottom, so the limits are
  // sorted before they are widened.
  m_nLeft = std::min(box.left, box.right) - nSlack;
  m_nRight = std::max(box.left, box.right) + nSlack;
  m_nLow = std::min(box.top, box.bottom) - nSlack;
  m_nHigh = std::max(box.top, box.bottom) + nSlack;
}

bool CReplayClip::bMisses(const CRecordsReach& reach) const {
  if (reach.bAnywhere) return false;
  if (!reach.bAny) return true;
  // The comparisons are strict: a reach that just meets the widened edge counts as touching and is
  // drawn.
  return reach.nRight < m_nLeft || reach.nLeft > m_nRight || reach.nHigh < m_nLow || reach.nLow > m_nHigh;
}

bool CReplayClip::bHolds(const CRecordsReach& reach) const {
  if (reach.bAnywhere) return false;
  // An empty reach is held here and also missed in bMisses, so the two answers are not opposites.
  return !reach.bAny ||
         (reach.nLeft >= m_nLeft && reach.nRight <= m_nRight && reach.nLow >= m_nLow && reach.nHigh <= m_nHigh);
}

void vReplayRecordsInClip(std::span<const CDCRecord> records, CDC& dc) {
  if (!bCanReplayRecords(records)) return;
  const CReplayClip clip(dc);
  const CDCRecord* pLastLeftOut = nullptr;
  for (const CDCRecord& r : records) {
    CRecordsReach reach;
    reach.vAdd(r);
    // A record without points has no reach to test and is replayed, although bMisses would call it
    // missed.
    if (reach.bAny && clip.bMisses(reach)) {
      pLastLeftOut = &r;
      continue;
    }
    // A drawn record sets its own state, so earlier skipped ones no longer matter. Only when the
    // span ends in skipped records is the state of the last one applied after the loop.
    pLastLeftOut = nullptr;
    r.vApply(dc);
    vDrawRecord(r, dc);
  }
  if (pLastLeftOut) vLeaveAsAfter(*pLastLeftOut, dc);
}

void vLeaveAsAfter(const CDCRecord& record, CDC& dc) {
  record.vApply(dc);
  if (record.m_kind == CDCRecord::kLine && record.m_points.size() == 2) dc.MoveTo(record.m_points[1]);
}

CPackedRecords::CPackedRecords(std::span<const CDCRecord> records) {
  m_items.reserve(records.size());
  size_t nPoints = 0;
  for (const CDCRecord& r : records) nPoints += r.m_points.size();
  m_points.reserve(nPoints);
  // Records made one after another mostly share their state: each is looked
  // for among the few last used before it is added.
  constexpr size_t kLookBack = 8;
  std::uint32_t nLast = 0;
  for (const CDCRecord& r : records) {
    if (r.m_kind == CDCRecord::kBitmap) m_bCanReplay = false;
    const CDCDrawState& state = r;
    std::uint32_t nState = nLast;
    if (m_states.empty() || !(m_states[nLast] == state)) {
      // With 20 states stored the search covers indexes 19 down to 12, and i stopping at 12 means
      // not found. A state added before those is stored a second time, which costs memory but
      // changes no replay.
      const size_t nFrom = m_states.size() > kLookBack ? m_states.size() - kLookBack : 0;
      size_t i = m_states.size();
      while (i > nFrom && !(m_states[i - 1] == state)) --i;
      if (i > nFrom) {
        nState = static_cast<std::uint32_t>(i - 1);
      } else {
        nState = static_cast<std::uint32_t>(m_states.size());
        m_states.push_back(state);
      }
    }
    nLast = nState;
    CItem item;
    item.kind = r.m_kind;
    item.nState = nState;
    // Taken before the record's points are appended, so it is the index of the first of them; the
    // text index below works the same way.
    item.nFirstPoint = static_cast<std::uint32_t>(m_points.size());
    item.nPoints = static_cast<std::uint32_t>(r.m_points.size());
    if (r.m_kind == CDCRecord::kText) {
      item.nExtra = static_cast<std::uint32_t>(m_texts.size());
      m_texts.push_back(r.m_sText);
    } else if (r.m_kind == CDCRecord::kFillRect) {
      item.nExtra = r.m_fillColor;
    }
    m_points.insert(m_points.end(), r.m_points.begin(), r.m_points.end());
    m_items.push_back(item);
  }
}

void CPackedRecords::vReplay(size_t nFirst, size_t nCount, CDC& dc) const {
  if (!m_bCanReplay) return;
  // The range is cut at the end: of 10 records, a start of 8 and a count of 5 draw records 8 and
  // 9.
  const size_t nEnd = std::min(m_items.size(), nFirst + nCount);
  // Drawing calls leave the state as it is: it is set again only where the
  // next record's differs.
  std::uint32_t nApplied = std::numeric_limits<std::uint32_t>::max();
  static const CString s_noText;
  for (size_t i = nFirst; i < nEnd; ++i) {
    const CItem& item = m_items[i];
    const CDCDrawState& state = m_states[item.nState];
    // nApplied starts at a value no state index takes, so the first record drawn sets the state
    // whatever the device held before.
    if (item.nState != nApplied) {
      state.vApply(dc);
      nApplied = item.nState;
    }
    // nExtra is passed as the fill colour for every kind, but only the filled rectangle's case
    // reads it; for a text it is the index used here.
    vDrawCall(item.kind, m_points.data() + item.nFirstPoint, item.nPoints,
              item.kind == CDCRecord::kText ? m_texts[item.nExtra] : s_noText, item.nExtra, state.m_nTextAlign, dc);
  }
}

void CPackedRecords::vLeaveAsAfter(size_t n, CDC& dc) const {
  const CItem& item = m_items[n];
  m_states[item.nState].vApply(dc);
  if (item.kind == CDCRecord::kLine && item.nPoints == 2) dc.MoveTo(m_points[item.nFirstPoint + 1]);
}

CDCRecord CPackedRecords::Record(size_t n) const {
  // An n past the end throws std::out_of_range here, while vLeaveAsAfter does not check its n.
  const CItem& item = m_items.at(n);
  CDCRecord r;
  static_cast<CDCDrawState&>(r) = m_states[item.nState];
  r.m_kind = item.kind;
  r.m_points = CDCPoints(m_points.data() + item.nFirstPoint, item.nPoints);
  if (item.kind == CDCRecord::kText) r.m_sText = m_texts[item.nExtra];
  if (item.kind == CDCRecord::kFillRect) r.m_fillColor = item.nExtra;
  return r;
}
