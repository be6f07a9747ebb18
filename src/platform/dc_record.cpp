#include "platform/dc_record.h"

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
