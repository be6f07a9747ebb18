#include "platform/dc_record.h"

#include <cstdlib>

CRecordingDC::CRecordingDC(const CDeviceInfo& device) : CDC(device) {}

std::vector<CDCRecord> CRecordingDC::RecordsOf(CDCRecord::Kind kind) const {
  std::vector<CDCRecord> result;
  for (const CDCRecord& r : m_records) {
    if (r.m_kind == kind) result.push_back(r);
  }
  return result;
}

CDCRecord& CRecordingDC::Add(CDCRecord::Kind kind, std::vector<CPoint> points) {
  CDCRecord r;
  r.m_kind = kind;
  r.m_points = std::move(points);
  r.m_pen = GetCurrentPen();
  r.m_brush = GetCurrentBrush();
  r.m_font = GetCurrentFont();
  r.m_nRop2 = GetROP2();
  r.m_nTextAlign = GetTextAlign();
  r.m_textColor = GetTextColor();
  r.m_bkColor = GetBkColor();
  r.m_nBkMode = GetBkMode();
  m_records.push_back(std::move(r));
  return m_records.back();
}

void CRecordingDC::DoLine(CPoint from, CPoint to) { Add(CDCRecord::kLine, {from, to}); }

void CRecordingDC::DoPolyline(const CPoint* pPoints, int nCount) {
  Add(CDCRecord::kPolyline, std::vector<CPoint>(pPoints, pPoints + nCount));
}

void CRecordingDC::DoPolygon(const CPoint* pPoints, int nCount) {
  Add(CDCRecord::kPolygon, std::vector<CPoint>(pPoints, pPoints + nCount));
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
  const CFont old = m_pMeasure->SelectObject(GetCurrentFont());
  CSize size = m_pMeasure->GetTextExtent(text);
  m_pMeasure->SelectObject(old);
  // Back to the measuring device's pixels: a logical unit is finer than a
  // pixel, so the round trip gives the pixels it measured.
  m_pMeasure->LPtoDP(&size);
  return CSize(std::abs(size.cx), std::abs(size.cy));
}

bool bCanReplayRecords(std::span<const CDCRecord> records) {
  for (const CDCRecord& r : records)
    if (r.m_kind == CDCRecord::kBitmap) return false;
  return true;
}

void vReplayRecords(std::span<const CDCRecord> records, CDC& dc) {
  if (!bCanReplayRecords(records)) return;
  for (const CDCRecord& r : records) {
    dc.SelectObject(r.m_pen);
    dc.SelectObject(r.m_brush);
    dc.SelectObject(r.m_font);
    dc.SetROP2(r.m_nRop2);
    dc.SetTextAlign(r.m_nTextAlign);
    dc.SetTextColor(r.m_textColor);
    dc.SetBkColor(r.m_bkColor);
    dc.SetBkMode(r.m_nBkMode);
    const std::vector<CPoint>& pts = r.m_points;
    switch (r.m_kind) {
      case CDCRecord::kLine:
        dc.MoveTo(pts[0]);
        dc.LineTo(pts[1]);
        break;
      case CDCRecord::kPolyline:
        dc.Polyline(pts.data(), static_cast<int>(pts.size()));
        break;
      case CDCRecord::kPolygon:
        dc.Polygon(pts.data(), static_cast<int>(pts.size()));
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
        if (r.m_nTextAlign & TA_UPDATECP) dc.MoveTo(pts[0]);
        dc.TextOut(pts[0].x, pts[0].y, r.m_sText);
        break;
      case CDCRecord::kInvertRect:
        dc.InvertRect(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y));
        break;
      case CDCRecord::kInvertPixel:
        dc.InvertPixel(pts[0]);
        break;
      case CDCRecord::kFillRect:
        dc.FillSolidRect(CRect(pts[0].x, pts[0].y, pts[1].x, pts[1].y), r.m_fillColor);
        break;
      case CDCRecord::kBitmap:
        break;
    }
  }
}
