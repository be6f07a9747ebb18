// Drawing of the engine's XOR figures (bands, marker crosses, rectangles) on
// the active plan view: into the paint's device context while the view paints,
// otherwise into an erase context of the view. Drawing a figure twice erases it.
#pragma once

#include <functional>
#include <vector>

#include "geometry/point.h"
#include "platform/dc.h"

class CVogView;

// While it lives, the figures go into the device context of the paint that
// is running (a command's vDraw) instead of an erase context of their own.
class CRPaintDCScope {
 public:
  explicit CRPaintDCScope(CDC* pDC);
  ~CRPaintDCScope();
  CRPaintDCScope(const CRPaintDCScope&) = delete;
  CRPaintDCScope& operator=(const CRPaintDCScope&) = delete;

 private:
  CDC* m_pOuter;
};

// Runs fn with an XOR device context on the view (a white solid pen of width
// 1 selected) and a mapping of model points to its logical units; false
// without a view.
using FnToLogical = std::function<CPoint(const CGPoint&)>;
bool bWithXorDC(CVogView* pView, const std::function<void(CDC& dc, const FnToLogical& map)>& fn);
// The polyline through the model points in the XOR pen; the pen style may be dashed.
void vDrawXorPolyline(const std::vector<CGPoint>& points, int nPenStyle = PS_SOLID,
                      COLORREF color = RGB(255, 255, 255));
// An X of 8 by 8 pixels centred on the point.
void vDrawXorCross(CDC& dc, CPoint logical, COLORREF color);
