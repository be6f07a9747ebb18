// CRDrawContext: the state one drawing pass hands to every object's vDraw.
//
// It wraps the device context and the plan view being drawn, and carries what
// an object needs to draw itself the same way on the screen, on paper and into
// a DXF file: the clip rectangle in model units, the display settings and the
// layer table, the current layer, the one pen and one brush it owns, the
// current line pattern, colour index and object, and the output mode.
//
// Every drawing operation takes model points. It records the primitive into
// the view's point buffer (recording on, output mode not 4), and then either
// hands the clipped primitive to the DXF writer (output mode 4, drawable pen)
// or clips it, converts it through the view's transformation and draws it on
// the device while the view paints.
//
// Two numbers steer highlighting: an object's drawing mode of 100 or more
// draws in colour index 29 without an owner in the point buffer; the
// context's output mode raised by 100 (the background pass) records colour
// index 33. A pen of width 33 is invisible: selected as a null pen, still
// recorded, never written to DXF.
#pragma once

#include <memory>
#include <vector>

#include "geometry/line.h"
#include "geometry/point.h"
#include "geometry/point_array.h"
#include "geometry/rect.h"
#include "model/draw_view.h"
#include "model/show_mode.h"
#include "model/view_transform.h"
#include "platform/dc.h"
#include "platform/tstring.h"
#include "platform/types.h"

class CDxfWriter;
class CRDxfSettings;
class CRDrawWalkMarks;
class CRLaterPassLists;
class CRLayers;
class CRObject;

// A logical clip box widened by 20 logical units on every side, in model
// units through the transformation: the rectangle a drawing context clips to.
CGRect ClipRectOf(CRect box, const CGViewTransform& transform);

// Output modes. Any other value draws like the screen.
enum : int {
  DRAWOUT_SCREEN = 0,
  DRAWOUT_PRINT = 2,
  DRAWOUT_DXF = 4,
  DRAWOUT_BACKGROUND_SHIFT = 100,
};

// Line patterns (shared with the project's user line types and the DXF line-type names).
enum : int {
  LINETYPE_CONTINUOUS = 0,
  LINETYPE_DASHED = 1,
  LINETYPE_DASHDOT = 2,
  LINETYPE_DASHDOTDOT = 3,
  LINETYPE_DOT = 4,
  LINETYPE_SMALLDOT = 5,
};

// The pen width that marks an invisible pen.
inline constexpr int kInvisiblePenWidth = 33;
// The colour indices of highlighted drawings and of the background pass.
inline constexpr WORD kHighlightColor = 29;
inline constexpr WORD kBackgroundColor = 33;

// What a print or detail pass hands to the context instead of the view's own
// settings. While it lives, display item 54 (the background pass) is off.
class CRDrawRecord {
 public:
  CRDrawRecord(CRShowMode* pShowMode, CRLayers* pLayers, int nCurrentLayer);
  ~CRDrawRecord();
  CRDrawRecord(const CRDrawRecord&) = delete;
  CRDrawRecord& operator=(const CRDrawRecord&) = delete;

  CRShowMode* m_pShowMode;
  CRLayers* m_pLayers;
  int m_nCurrentLayer;

 private:
  short m_nSavedItem54 = 0;
};

// A drawing mode of 100 or more (as a 16-bit number) draws highlighted.
bool bIsHighlightMode(int nDrawMode);

class CRDrawContext {
 public:
  CRDrawContext(CDC& dc, const CRDrawView& view, int nOutputMode, CRDrawRecord* pRecord);
  // Selects the pen and brush of before the construction back.
  ~CRDrawContext();
  CRDrawContext(const CRDrawContext&) = delete;
  CRDrawContext& operator=(const CRDrawContext&) = delete;
  // A number of its own for every context made: what an object works out
  // once in a paint can be kept for the rest of the passes of that context.
  unsigned long long nGetSerial() const { return m_nSerial; }

  void vSetClipRect(const CGRect& rect);
  // On a device that shows only part of what the clip rectangle holds (the
  // window on a canvas whose whole the clip rectangle is): segments and
  // polygons lying wholly outside this rectangle (model units), beyond the
  // reach of the pen, are left out on the device, as no pixel of theirs
  // would show; what crosses it is clipped to the clip rectangle as ever.
  // Recording into the point buffer is the same either way.
  void vSetShownRect(const CGRect& rect);
  void vClearShownRect() { m_bShownRect = false; }
  // The writer the DXF mode writes to (the DXF export's own); without one it writes nothing.
  void vSetDxfWriter(CDxfWriter* pWriter) { m_pDxfWriter = pWriter; }
  // The settings the DXF export read when it began, for all of its passes. A
  // context that writes DXF without them reads them at its first need and
  // keeps them for the pass: the settings files are read once per export,
  // never per entity or layer.
  void vSetDxfSettings(std::shared_ptr<const CRDxfSettings> pSettings) { m_pDxfSettings = std::move(pSettings); }
  // Adds 100 to the output mode (up) or takes it off.
  void vShiftMode(bool bUp);
  void vHighlight(bool bOn) { vShiftMode(bOn); }

  // Queries for objects.
  bool bIsShown(int nItem) const { return m_pShowMode != nullptr && m_pShowMode->bIsOn(nItem) != 0; }
  short nGetSetting(int nItem) const { return m_pShowMode ? m_pShowMode->nGetValue(nItem) : 0; }
  bool bLayerVisible(int nLayer) const;
  // False only when printing (output mode exactly 2) with option flag 3 ("print in colour") off.
  bool bUseColours() const;
  // 29 for a highlighted drawing mode, else the index.
  WORD nColorFor(WORD nColor, int nDrawMode) const;

  // State for the point buffer; each answers the previous value.
  CRObject* pSetObject(CRObject* pObject, int nDrawMode);
  // The colour and the recording in line: a truss's symbols set them
  // around every line they draw.
  WORD nSetColor(WORD nColor) {
    const WORD nOld = m_nColor;
    if (!m_bLocked) m_nColor = m_nOutputMode >= DRAWOUT_BACKGROUND_SHIFT ? kBackgroundColor : nColor;
    return nOld;
  }
  short nSetRecord(short nOn) {
    const short nOld = m_nRecord;
    m_nRecord = nOn != 0 ? 1 : 0;
    return nOld;
  }
  bool bSetLock(bool bLock);

  // Pens, brushes and line types. The context keeps a copy; the caller keeps its own.
  void vSelectPen(const CPen& pen);
  void vSelectBrush(const CBrush& brush);
  // In DXF mode with a drawable pen the layer and the line type are also
  // announced to the DXF writer. The flag has no effect.
  void vSetLineType(int nType, double dDash, double dGap, double dDot, int nFlag = 0);
  // Entry nIndex of the line-type table of the project drawn (CRDrawView::m_pDoc); nothing outside the table.
  void vUseLineType(int nIndex);
  // The colour of a DXF layer: "DXF2.INI", then "DXF.INI", section "Colour"
  // (key "All", then the layer's own key); 7 when neither names one. From the
  // export's settings while the context writes DXF, else from the files now.
  int nGetDxfColour(const CString& sLayerName) const;
  // False while the pen selected in the device has width 33.
  bool bPenDrawable() const;
  bool bPenVisible() const { return bPenDrawable(); }

  // Drawing primitives, in model coordinates.
  bool bDrawLine(const CGPoint& a, const CGPoint& b);
  // A segment that only picks and snaps: the point buffer's entry that a
  // line of the invisible pen makes (while recording), with nothing drawn on
  // any output and the pens left as they are.
  void vRecordSegment(const CGPoint& a, const CGPoint& b);
  bool bDrawCGLine(const CGLine& line) { return bDrawLine(line.m_pntStart, line.m_pntEnd); }
  bool bDrawSegment(const CGLine& line) { return bDrawCGLine(line); }
  void vDrawRect(const CGPoint& p, const CGPoint& q, bool bFilled);
  // Filled with the brush and outlined; the closing edge is implied.
  void vDrawPolygon(const CGPoint* pPoints, int nCount);
  void vDrawPointArray(const CGPointArray& points);
  void vDrawPolygonAr(const CGPointArray& points) { vDrawPointArray(points); }
  // The closed outline through the points, unrecorded; answers the count.
  int nDrawOutline(const CGPoint* pPoints, int nCount);
  void vDrawOutline(const CGPoint* pPoints, int nCount) { nDrawOutline(pPoints, nCount); }
  void vDrawCircle(const CGPoint& centre, double dRadius, bool bFilled);
  // Counter-clockwise from the start point to the end point.
  void vDrawArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end);
  // A plain device arc, screen and printer only (angles in degrees).
  void vDrawSimpleArc(const CGPoint& centre, double dRadius, double dStartAngle, double dEndAngle);
  // One line of text in the device's current font and alignment.
  void vDrawText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText);
  // The same, for a caller that has just measured the text in that font:
  // dWidth is its width in model units.
  void vDrawText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText, double dWidth);

  // Clipping to the clip rectangle (copies given by the caller are changed).
  bool bClipSeg(CGPoint& a, CGPoint& b) const;
  bool bClipPolygon(CGPointArray& points) const;
  // Both points within 0.1 of the same side of the clip rectangle.
  bool bOnClipBorder(const CGPoint& a, const CGPoint& b) const;

  // Access.
  CDC& GetDC() const { return m_dc; }
  const CGRect& GetClipRect() const { return m_rcClip; }
  CRObject* pGetObject() const { return m_pObject; }
  WORD nGetColor() const { return m_nColor; }
  short nGetRecord() const { return m_nRecord; }
  int nGetLineType() const { return m_nLineType; }
  const CRDrawView& GetView() const { return m_view; }
  const CGViewTransform& GetTransform() const { return *m_pTransform; }
  CRShowMode* pGetShowMode() const { return m_pShowMode; }
  CRLayers* pGetLayers() const { return m_pLayers; }
  int nGetOutputMode() const { return m_nOutputMode; }
  int nGetCurrentLayer() const { return m_nCurrentLayer; }
  const CString& sGetTextStyle() const { return m_sTextStyle; }
  void vSetTextStyle(const CString& sStyle) { m_sTextStyle = sStyle; }
  bool bGetClipping() const { return m_bClipping; }
  void vSetClipping(bool bClipping) { m_bClipping = bClipping; }
  // The lists the pass being drawn fills for the later passes of the paint
  // (model/draw_context_passes.h); null when no one keeps them.
  CRLaterPassLists* pGetLaterPassLists() const { return m_pLaterPasses; }
  void vSetLaterPassLists(CRLaterPassLists* pLists) { m_pLaterPasses = pLists; }
  // Who is told of each object the walks of arrays draw through this context
  // (model/draw_context_passes.h); null when no one listens.
  CRDrawWalkMarks* pGetWalkMarks() const { return m_pWalkMarks; }
  void vSetWalkMarks(CRDrawWalkMarks* pMarks) { m_pWalkMarks = pMarks; }

 private:
  unsigned long long m_nSerial = 0;
  bool bRecording() const;
  bool bPainting() const { return m_view.bIsPainting(); }
  bool bDxfMode() const { return m_nOutputMode == DRAWOUT_DXF; }
  // Selects a pen into the device, as a null pen when its width is 33; answers the one it replaced.
  CPen vSelectDevicePen(const CPen& pen);
  // Whether points lie wholly outside the shown rectangle, beyond the pen.
  bool bOutsideShown(const CGPoint* pPoints, int nCount) const;
  // One segment: DXF, or clipped and drawn with the line pattern (no recording).
  void vDrawSegmentNoRecord(const CGPoint& a, const CGPoint& b);
  void vDrawStyledSeg(const CGPoint& a, const CGPoint& b);
  void vDeviceLine(const CGPoint& a, const CGPoint& b);
  bool bDrawNativeArc(const CGPoint& centre, double r, double a1, double a2);
  void vDrawArcPath(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end, bool bFilled);

  // DXF mode.
  // The export's settings; read now when the export handed none.
  const CRDxfSettings& DxfSettings() const;
  void vDxfAnnounceLayer() const;
  void vDxfAnnounceLineType() const;
  void vDxfSegment(const CGPoint& a, const CGPoint& b) const;
  void vDxfPolygon(const CGPoint* pPoints, int nCount) const;
  void vDxfCircle(const CGPoint& centre, double dRadius) const;
  void vDxfArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end) const;
  void vDxfText(const CGPoint& pnt, double dHeight, double dAngle, const CString& sText) const;
  // The pieces of an arc inside the clip rectangle, as pairs of start and end points.
  bool bClipArc(const CGPoint& centre, double dRadius, const CGPoint& start, const CGPoint& end,
                CGPointArray& pieces) const;

  CDC& m_dc;
  CGRect m_rcClip;
  CGRect m_rcShown;
  bool m_bShownRect = false;
  CBrush m_oldBrush;
  CBrush m_ownBrush;
  CPen m_ownPen;
  CPen m_oldPen;
  CRObject* m_pObject = nullptr;
  WORD m_nColor = 0;
  short m_nRecord = 1;
  BYTE m_bLocked = 0;
  int m_nLineType = LINETYPE_CONTINUOUS;
  double m_dDash = 0.0;
  double m_dGap = 0.0;
  double m_dDot = 0.0;
  CRDrawView m_view;
  CGViewTransform* m_pTransform = nullptr;
  CRShowMode* m_pShowMode = nullptr;
  CRLayers* m_pLayers = nullptr;
  int m_nOutputMode = DRAWOUT_SCREEN;
  int m_nCurrentLayer = -1;
  CString m_sTextStyle;
  bool m_bClipping = true;
  CRLaterPassLists* m_pLaterPasses = nullptr;
  CRDrawWalkMarks* m_pWalkMarks = nullptr;
  // The transformation of a pass drawn without one of its own.
  CGViewTransform m_defaultTransform;
  // Scratch buffers of the arc path, kept so that drawing arcs does not allocate.
  std::vector<CGPoint> m_arcPolygon;
  std::vector<CGPoint> m_arcStrokes;
  std::vector<size_t> m_arcStrokeEnds;
  std::vector<CPoint> m_arcDevice;
  CDxfWriter* m_pDxfWriter = nullptr;
  // DXF: the export's settings, and the points of a clipped polygon or the
  // pieces of an arc, kept so that writing entities does not allocate.
  mutable std::shared_ptr<const CRDxfSettings> m_pDxfSettings;
  mutable CGPointArray m_dxfPoints;
};
