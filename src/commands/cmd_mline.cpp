/*
 * Creates dimension lines from picked measure points, edits the points of an existing one, and
 * draws module lines between two points. The two dimension commands pick alike: a press and a
 * release close together snap to one point, while a wider pair opens a window that gathers the
 * measure points of trusses. Markers and the line being placed are drawn in XOR, so a second
 * identical drawing removes them, and they must be erased before the data they were drawn from
 * changes. Each command owns what it has made until the project or the dimension line takes it
 * over, and an undo point is set just before that. The functions at the end enter the three
 * commands in the command table and two of them in the menu rules.
 */
#include "commands/cmd_mline.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "annotation/mline.h"
#include "annotation/module_line.h"
#include "annotation/mpoint.h"
#include "commands/cmd_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/drag_rect.h"
#include "commands/draw_helpers.h"
#include "commands/edit_selection.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/numbered_settings.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_context.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "platform/ini.h"
#include "platform/messages.h"
#include "truss/truss.h"

IMPLEMENT_DYNAMIC(CRCmdMLine, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdEditMeas, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdModuleLine, CRCommand)

int CRCmdMLine::s_bOption = 1;
int CRCmdModuleLine::s_bOption = 1;

namespace {

// A press and a release closer than this (model units) are a click, not a window.
constexpr double kWindowMin = 10.0;
// Two measure points at the same plan position within this distance are one.
constexpr double kSamePlace = 0.5;
// Marker radii in pixels and colours.
constexpr int kMarkRadius = 10;
constexpr int kAlignMarkRadius = 15;
constexpr COLORREF kMarkColor = RGB(255, 255, 0);
constexpr COLORREF kAlignMarkColor = RGB(100, 100, 0);
// Draw mode of the dimension line: normal, edited, rubber band.
constexpr short kModeNormal = 0;
constexpr short kModeEdited = 1;
constexpr short kMlineModeBand = 3;
// Undo kind of a dimension-line change.
constexpr int kUndoKindMLine = 4;
// Dimension-line kinds: 1 (a chain) when the kind in the settings does not
// fit the points; an angle needs three points, a level one.
constexpr short kDimKindChain = 1;
constexpr short kDimKindAngle = 5;
constexpr short kDimKindLevel = 6;
// CRInpPoint: a button release completes the input.
constexpr UINT kOnRelease = 2;

// The measure snap at the point: the point becomes the snapped one.
bool bSnapMeasure(CGPoint& pnt, short& nKind) {
  // False without an active point buffer, so a caller that got true may use pActivePntBuffer()
  // without testing it again.
  CRPntBuffer* b = pActivePntBuffer();
  return b && b->bSnapStructural(pnt, nKind);
}

void vDrawMarker(const CGPoint& pnt, int r, COLORREF color) {
  // Calling this again with the same point, radius and colour takes the marker away.
  bWithXorDC(pActivePlanView(), [&](CDC& dc, const FnToLogical& map) {
    const CPoint p = map(pnt);
    // The radius is given in pixels and converted to logical units, so the marker keeps its size
    // on screen at any zoom. The conversion may turn a sign round, hence the absolute values.
    CSize size(r, r);
    dc.DPtoLP(&size);
    const int rx = std::abs(size.cx);
    const int ry = std::abs(size.cy);
    const CPen oldPen = dc.SelectObject(CPen(PS_SOLID, 1, color));
    const CBrush oldBrush = dc.SelectObject(CBrush::Null());
    dc.Ellipse(p.x - rx, p.y - ry, p.x + rx, p.y + ry);
    dc.MoveTo(p.x - rx, p.y);
    dc.LineTo(p.x + rx, p.y);
    dc.MoveTo(p.x, p.y - ry);
    dc.LineTo(p.x, p.y + ry);
    dc.SelectObject(oldBrush);
    dc.SelectObject(oldPen);
  });
}

CGPoint PosOf(const CObject* p) {
  CGPoint pnt;
  static_cast<const CRMPoint*>(p)->vGetPnt(pnt);
  return pnt;
}

// Runs fn on the active view's display settings.
void vWithShowMode(const std::function<void(CRShowMode&, const CRDrawView&)>& fn) {
  // fn is not run without an active view or its show mode, so callers set their fallback value
  // beforehand.
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  pPlanLink()->vWithClientDC(pView, [&](CDC&, const CRDrawView& v) {
    if (v.m_pShowMode) fn(*v.m_pShowMode, v);
  });
}

// The line drawn into a client device context of the active view.
void vDrawLineInView(CRMLine& line, short nMode) {
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  pPlanLink()->vWithClientDC(pView, [&](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    line.vDraw(&dc, &ctx, nMode, 0);
  });
}

CGPoint pntCursor() {
  // Without an active view the default point is returned.
  CVogView* pView = pActivePlanView();
  if (!pView) return CGPoint();
  return pPlanLink()->pntToWorld(pView, pPlanLink()->ptLogicalOf(pView, pPlanLink()->ptCursor(pView)));
}

}  // namespace

void vDrawMark(const CGPoint& pnt) { vDrawMarker(pnt, kMarkRadius, kMarkColor); }

void vDrawAlignMark(const CGPoint& pnt) { vDrawMarker(pnt, kAlignMarkRadius, kAlignMarkColor); }

void vRemoveDoubles(CObArray& points) {
  // Runs backwards so that removing an entry doesn't shift those still to be checked. The earlier
  // of two close points stays and the later one is deleted, so the list must own its points. With
  // points at 0, 0.3 and 0.6 on one axis, 0.6 goes because of 0.3, then 0.3 because of 0, and 0 is
  // left. A distance of exactly 0.5 still counts as the same place.
  for (int i = points.GetSize() - 1; i > 0; --i) {
    const CGPoint p = PosOf(points.GetAt(i));
    for (int j = 0; j < i; ++j) {
      if (PosOf(points.GetAt(j)).dDist2D(p) > kSamePlace) continue;
      delete points.GetAt(i);
      points.RemoveAt(i);
      break;
    }
  }
}

void vGetTrussMPointsInRect(CVogDoc& doc, const CGRect& rect, int nFace, CObArray& out) {
  // Adds to what is already in out. The points become the caller's: vRemoveDoubles deletes some of
  // them, and CRCmdEditMeas deletes those it doesn't pass on.
  CRTrussAr* pTrusses = doc.pGetTrussAr();
  if (!pTrusses) return;
  for (int i = 0; i < pTrusses->GetSize(); ++i)
    if (CRTruss* p = pTrusses->pGetTruss(i)) p->vGetMeasurePoints(rect, nFace, out);
}

// ------------------------------------------------------------ CRCmdMLine

CRCmdMLine::CRCmdMLine() {
  m_nFace = 1;
  vBeginDrawing(ID_CMD_MLINE, SHOW_DIMENSION_LINES, &s_bOption);
}

// The line belongs to the command until vCreate gives it to the project and clears the pointer.
CRCmdMLine::~CRCmdMLine() { delete m_pMLine; }

int CRCmdMLine::nWindowFace() const {
  // A window uses the face of the truss point picked last, but face 1 while truss centres are
  // shown.
  int nFace = m_nFace;
  vWithShowMode([&](CRShowMode& mode, const CRDrawView&) {
    if (mode.nGetValue(SHOW_TRUSS_CENTRE)) nFace = 1;
  });
  return nFace;
}

bool CRCmdMLine::bInUse(UINT nID) const {
  const EStep e = eGetStep<EStep>();
  const bool bAligning = e == EStep::kAlign1 || e == EStep::kAlign2;
  if (nID == ID_CMD_TOGGLE) return !bAligning;
  if (nID == ID_CMD_STEP_BACK) return false;
  // Enter is refused while the align points are picked, and while a line exists that has no points
  // yet.
  if (nID == ID_CMD_RETURN) return !bAligning && (!m_pMLine || !m_pMLine->m_arrMPoints.empty());
  return true;
}

void CRCmdMLine::vDo() {
  const CRInputEvent& ev = LastEvent();
  const bool bClicked = ev.eKind == EInputKind::kPoint;
  switch (eGetStep<EStep>()) {
    case EStep::kSetUp:
      vAskDecorated<CRInpExecDecorator, CRInpSel>(IDS_MLINE_PROMPT_PICK);
      // A line left from an earlier run would leak here; after vCreate or vRestart the pointer is
      // already null.
      delete m_pMLine;
      m_pMLine = new CRMLine(pGetCommandDoc());
      vGoTo(EStep::kPress);
      return;
    case EStep::kPress:
      // The press just fixes a corner. Whether it was a click or a window is decided at the
      // release.
      if (bClicked && ev.bPressed) {
        m_pntCorner = ev.pnt;
        vGoTo(EStep::kRelease);
        vStartBand(m_pntCorner);
        return;
      }
      // An event that isn't a click, such as Enter, ends the picking, but not before there is a
      // point to measure.
      if (!bClicked && bHasPoints()) {
        vGoToQueued(EStep::kKind);
      }
      return;
    case EStep::kRelease:
      vStopBand();
      if (bClicked) {
        // Pressed at (100, 100) and released at (104, 103), the distance is 5 and a single point
        // is picked; released at (130, 140), it is 50 and the window is used.
        if (ev.pnt.dDist2D(m_pntCorner) < kWindowMin)
          vPickAt(ev.pnt);
        else
          vPickInRect(ev.pnt, m_pntCorner);
        // Undo stays open as long as no point has been picked.
        vSetUndoAllowed(m_pMLine->m_arrMPoints.empty());
        vGoTo(EStep::kPress);
        return;
      }
      vGoTo(EStep::kPress);
      if (bHasPoints()) {
        vGoToQueued(EStep::kKind);
      }
      return;
    case EStep::kKind: {
      short nKind = static_cast<short>(nGetIniInt("Settings", "DimLineType", 1, sGetProgramIni()));
      const size_t n = m_pMLine->m_arrMPoints.size();
      // A kind that doesn't suit the number of points falls back to a chain: a level with three
      // points, an angle with two, or a stored value of 12 all become 1.
      if (nKind == kDimKindLevel && n > 1) nKind = kDimKindChain;
      if (nKind == kDimKindAngle && n != 3) nKind = kDimKindChain;
      if (nKind < kDimKindChain || nKind > 10) nKind = kDimKindChain;
      m_pMLine->m_nType = nKind;
      m_pMLine->vSetDefaultDirection();
      m_pMLine->vCheckSinglePoint();
      m_pMLine->vCheckAlignOnPoints();
      if (s_bOption) {
        if (!m_pMLine->nEditProperties(TRUE, nullptr)) {
          vRestart();
          return;
        }
        // The kind is stored after the dialog is accepted; a fallback made while the option is off
        // leaves the setting as it was.
        bWriteIniString("Settings", "DimLineType", CString::Formatted("%d", m_pMLine->m_nType), sGetProgramIni());
      }
      vGoToQueued(m_pMLine->bNeedsAlignPoints() ? EStep::kAskAlign1 : EStep::kAskPlace);
      return;
    }
    case EStep::kAskAlign1:
      vAskInput<CRInpPoint>(IDS_MLINE_PROMPT_ALIGN1, kOnRelease);
      vGoTo(EStep::kAlign1);
      return;
    case EStep::kAlign1:
    case EStep::kAlign2: {
      // Anything but a click that snaps is ignored, and the same align point is still waited for.
      if (!bClicked) return;
      CGPoint p = ev.pnt;
      short nKind = SNAPHOW_NONE;
      if (!bSnapMeasure(p, nKind)) return;
      vDrawAlignMark(p);
      // Remembered so that vDraw can show the mark again after a repaint and vEraseMarks can take
      // it away.
      m_aAlignMarks.Add(p);
      if (eGetStep<EStep>() == EStep::kAlign1) {
        m_pMLine->vSnapAlignPoint1(*pActivePntBuffer(), nKind);
        vAskInput<CRInpPoint>(IDS_MLINE_PROMPT_ALIGN2, kOnRelease);
        vGoTo(EStep::kAlign2);
        return;
      }
      m_pMLine->vSnapAlignPoint2(*pActivePntBuffer(), nKind);
      vRunStep(EStep::kAskPlace);
      return;
    }
    case EStep::kAskPlace:
      // The line appears at the cursor at once, without waiting for a mouse move. From here on it
      // is on screen, and every change of its place must erase it first and draw it afterwards.
      m_pntPlace = pntCursor();
      m_pMLine->vSetRefPnt(m_pntPlace);
      vDrawLineXor();
      vAskInput<CRInpPoint>(IDS_MLINE_PROMPT_PLACE, kOnRelease);
      vGoTo(EStep::kPlace);
      return;
    // The first drawing takes the shown line off the screen while it still has the reference point
    // it was drawn with. If the point were set first, the erase would land elsewhere and leave a
    // ghost behind.
    case EStep::kPlace:
      // A typed Enter places the line where it is shown; a click where it was released.
      vDrawLineXor();
      if (bClicked) {
        m_pntPlace = ev.pnt;
        if (CRPntBuffer* b = pActivePntBuffer()) m_pntPlace = m_pMLine->pntGetPlacePnt(b, m_pntPlace);
        m_pMLine->vSetRefPnt(m_pntPlace);
      }
      vCreate();
      vRunStep(EStep::kSetUp);
      return;
  }
}

bool CRCmdMLine::bHasPoints() const { return m_pMLine && !m_pMLine->m_arrMPoints.empty(); }

void CRCmdMLine::vDrawBand() {
  // The band is a rectangle between the pressed corner and the cursor, and it stands for the
  // window.
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur).vPreview(false);
}

void CRCmdMLine::vDrawLineXor() {
  if (!m_pMLine) return;
  CVogView* pView = pActivePlanView();
  if (!pView) return;
  // Drawn twice with the same reference point, the line is gone again.
  pPlanLink()->vWithEraseDC(pView, [&](CDC& dc, const CRDrawView& view) {
    CRDrawContext ctx(dc, view, DRAWOUT_SCREEN, nullptr);
    m_pMLine->vDraw(&dc, &ctx, kMlineModeBand, 0);
  });
}

void CRCmdMLine::vPickAt(const CGPoint& pnt) {
  CGPoint p = pnt;
  short nKind = SNAPHOW_NONE;
  if (!bSnapMeasure(p, nKind)) return;
  // A place accepted twice stands twice in m_aMarks. Drawing both marks cancels them out, so the
  // list needs no search and removal.
  if (m_pMLine->bTogglePoint(*pActivePntBuffer(), nKind)) {
    vDrawMark(p);
    m_aMarks.Add(p);
  }
  // The face is remembered for the windows that follow; see nWindowFace.
  int nFace = 0;
  if (m_pMLine->bGetLastTrussFace(nFace)) m_nFace = nFace;
}

void CRCmdMLine::vPickInRect(const CGPoint& pnt, const CGPoint& corner) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  CObArray list;
  vGetTrussMPointsInRect(*pDoc, CRDragRect(corner, pnt).rcTurned(), nWindowFace(), list);
  // Doubles must go before the marks are drawn, because two XOR marks at one place would wipe each
  // other out.
  vRemoveDoubles(list);
  for (int i = 0; i < list.GetSize(); ++i) {
    const CGPoint p = PosOf(list.GetAt(i));
    vDrawMark(p);
    m_aMarks.Add(p);
  }
  m_pMLine->vTogglePoints(&list);
}

void CRCmdMLine::vEraseMarks() {
  // Needs the marks to be on screen: drawn while they are absent, they would appear instead of
  // vanishing. The lists are emptied afterwards, so a second call does nothing.
  for (int i = 0; i < m_aMarks.GetSize(); ++i) vDrawMark(m_aMarks[i]);
  for (int i = 0; i < m_aAlignMarks.GetSize(); ++i) vDrawAlignMark(m_aAlignMarks[i]);
  m_aMarks.RemoveAll();
  m_aAlignMarks.RemoveAll();
}

void CRCmdMLine::vCreate() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pMLine) return;
  m_pMLine->vPlaceAt(m_pntPlace);
  // The marks go before the line is drawn in its normal look, since they are no longer needed once
  // the line is placed.
  vEraseMarks();
  m_pMLine->vSetLayer(nActiveLayer());
  vDrawLineInView(*m_pMLine, kModeNormal);
  // Set before vAdd, so that undoing takes the new line out again.
  vAddUndo(kUndoKindMLine);
  vSetUndoAllowed(true);
  // The pointer is cleared before the project gets the line; otherwise the next set-up or the
  // destructor would delete an object that the project holds.
  CRMLine* pLine = m_pMLine;
  m_pMLine = nullptr;
  pLine->vAdd(pDoc);
  pDoc->vSetChanged();
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
}

void CRCmdMLine::vRestart() {
  vEraseMarks();
  delete m_pMLine;
  m_pMLine = nullptr;
  vSetUndoAllowed(true);
  vRunStep(EStep::kSetUp);
}

void CRCmdMLine::vOnEscape() {
  const EStep e = eGetStep<EStep>();
  // Esc leaves the command when nothing has been picked. In any other state it drops the points
  // and the line and starts the picking again.
  if (e == EStep::kPress && (!m_pMLine || m_pMLine->m_arrMPoints.empty())) {
    vEnd();
    return;
  }
  vStopBand();
  // The shown line has to be erased here, because vRestart deletes the object it is drawn from.
  if (e == EStep::kPlace) vDrawLineXor();
  vRestart();
}

void CRCmdMLine::vOnReturn() {
  // Enter while placing accepts the line where it was last shown, at m_pntPlace. Earlier it closes
  // the picking and goes on to the kind, provided there are points.
  if (eGetStep<EStep>() == EStep::kPlace) {
    vDrawLineXor();
    vCreate();
    vRunStep(EStep::kSetUp);
    return;
  }
  if (!bHasPoints()) return;
  vStopBand();
  vGoToQueued(EStep::kKind);
}

void CRCmdMLine::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  const CRPaintDCScope paint(pDC);
  // A repaint has wiped the marks and the line being placed. They are put back, so that the next
  // XOR drawing erases them instead of making them appear.
  for (int i = 0; i < m_aMarks.GetSize(); ++i) vDrawMark(m_aMarks[i]);
  for (int i = 0; i < m_aAlignMarks.GetSize(); ++i) vDrawAlignMark(m_aAlignMarks[i]);
  if (eGetStep<EStep>() == EStep::kPlace && m_pMLine && pDC && pCtx) m_pMLine->vDraw(pDC, pCtx, kMlineModeBand, 0);
}

void CRCmdMLine::vOnMouseMove(UINT nFlags, CPoint point) {
  CVogView* pView = pActivePlanView();
  // Without the focus the line stays where it is.
  if (pView && !pPlanLink()->bHasFocus(pView)) return;
  CRCommand::vOnMouseMove(nFlags, point);
  if (eGetStep<EStep>() != EStep::kPlace || !m_pMLine || !pView) return;
  // Erase, move, draw, in this order: the erase needs the old reference point. The point buffer
  // may adjust the cursor position before the line takes it.
  vDrawLineXor();
  m_pntPlace = pPlanLink()->pntToWorld(pView, point);
  if (CRPntBuffer* b = pActivePntBuffer()) m_pntPlace = m_pMLine->pntGetPlacePnt(b, m_pntPlace);
  m_pMLine->vSetRefPnt(m_pntPlace);
  vDrawLineXor();
}

void CRCmdMLine::vTerminate() {
  vSetUndoAllowed(true);
  vStopBand();
  vEraseMarks();
  // The line has to be erased before it is deleted, and the step must still be kPlace for this
  // test, so it is reset last.
  if (eGetStep<EStep>() == EStep::kPlace) vDrawLineXor();
  delete m_pMLine;
  m_pMLine = nullptr;
  m_nStep = 0;
}

// ------------------------------------------------------------ CRCmdEditMeas

CRCmdEditMeas::CRCmdEditMeas(UINT nID, CRSelAr* pSel) {
  m_nID = nID;
  vShowTitle(nID);
  if (pSel && pSel->GetSize() > 0) {
    // Takes the first selected object; anything but a dimension line gives null, and the command
    // ends at once below. The selection array passed in is deleted here and must not be used by
    // the caller afterwards.
    m_pMLine = dynamic_cast<CRMLine*>(pSel->pGetItem(0));
    pSel->vDeselectAll();
  }
  delete pSel;
  // m_aPoints is the working list: toggling changes this list, and the line gets it in vApply.
  // Points made by the command also stand in m_aAdded, which marks them as its own to delete.
  if (m_pMLine) m_pMLine->vGetMPoints(m_aPoints);
  vDrawPointMarks();
  if (m_pMLine) vDrawLineInView(*m_pMLine, kModeEdited);
  GetCommandHost().m_nNoMenuKind = kClassMLine;
  m_bBand = 0;
  m_nFace = 1;
  vGoTo(EStep::kSetUp);
  if (!m_pMLine) {
    vEnd();
    return;
  }
  vDo();
}

CRCmdEditMeas::~CRCmdEditMeas() {
  // Deletes new points that no line has taken over; after vApply or vTerminate the list is empty.
  for (int i = 0; i < m_aAdded.GetSize(); ++i) delete m_aAdded.GetAt(i);
}

// The edited line must outlive the command's pointer to it.
bool CRCmdEditMeas::bMayDelete(CRObject* pObj) { return pObj != m_pMLine; }

void CRCmdEditMeas::vDrawPointMarks() {
  for (int i = 0; i < m_aPoints.GetSize(); ++i) vDrawMark(PosOf(m_aPoints.GetAt(i)));
}

void CRCmdEditMeas::vDo() {
  const CRInputEvent& ev = LastEvent();
  const bool bClicked = ev.eKind == EInputKind::kPoint;
  switch (eGetStep<EStep>()) {
    case EStep::kSetUp:
      vAskDecorated<CRInpExecDecorator, CRInpSel>(IDS_MLINE_PROMPT_PICK);
      vGoTo(EStep::kPress);
      return;
    case EStep::kPress:
      if (bClicked && ev.bPressed) {
        m_pntCorner = ev.pnt;
        vGoTo(EStep::kRelease);
        vStartBand(m_pntCorner);
        return;
      }
      // Enter with no points left is ignored here, and the picking goes on.
      if (!bClicked && m_aPoints.GetSize() > 0) {
        vApply();
        vEnd();
      }
      return;
    case EStep::kRelease:
      vStopBand();
      if (!bClicked) {
        vApply();
        vEnd();
        return;
      }
      if (ev.pnt.dDist2D(m_pntCorner) < kWindowMin)
        bToggleAt(ev.pnt);
      else
        vToggleInRect(ev.pnt, m_pntCorner);
      vGoTo(EStep::kPress);
      return;
  }
}

void CRCmdEditMeas::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  CRDragRect(m_pntFix, m_pntCur).vPreview(false);
}

void CRCmdEditMeas::vDropPoint(int nIndex) {
  CObject* p = m_aPoints.GetAt(nIndex);
  m_aPoints.RemoveAt(nIndex);
  // A point the command made is deleted along with its entry in m_aAdded. One that came from the
  // line is just taken off the working list, so Esc can leave the line as it was.
  for (int i = 0; i < m_aAdded.GetSize(); ++i) {
    if (m_aAdded.GetAt(i) != p) continue;
    m_aAdded.RemoveAt(i);
    delete p;
    return;
  }
}

bool CRCmdEditMeas::bToggleAt(const CGPoint& pnt) {
  CGPoint p = pnt;
  short nKind = SNAPHOW_NONE;
  if (!m_pMLine || !bSnapMeasure(p, nKind)) return false;
  // A point already at the snapped place is removed, its mark drawn away with it. Otherwise a new
  // one is created there.
  for (int i = 0; i < m_aPoints.GetSize(); ++i) {
    if (!PosOf(m_aPoints.GetAt(i)).bSame2D(p)) continue;
    vDrawMark(p);
    vDropPoint(i);
    return true;
  }
  CRMPoint* pNew = m_pMLine->pCreateMPoint(*pActivePntBuffer(), nKind);
  if (!pNew) return false;
  vDrawMark(p);
  m_aPoints.Add(pNew);
  // Listed twice on purpose: m_aPoints says it is part of the line to be, m_aAdded that the
  // command must delete it if it isn't used.
  m_aAdded.Add(pNew);
  int nFace = 0;
  if (!pNew->bGetTrussFace(nFace)) return false;
  m_nFace = nFace;
  return true;
}

void CRCmdEditMeas::vToggleInRect(const CGPoint& pnt, const CGPoint& corner) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  int nFace = m_nFace;
  vWithShowMode([&](CRShowMode& mode, const CRDrawView&) {
    if (mode.nGetValue(SHOW_TRUSS_CENTRE)) nFace = 1;
  });
  CObArray list;
  vGetTrussMPointsInRect(*pDoc, CRDragRect(corner, pnt).rcTurned(), nFace, list);
  for (int g = list.GetSize() - 1; g >= 0; --g) {
    CObject* pNew = list.GetAt(g);
    const CGPoint p = PosOf(pNew);
    int nFound = -1;
    for (int i = 0; i < m_aPoints.GetSize() && nFound < 0; ++i)
      if (PosOf(m_aPoints.GetAt(i)).bSame2D(p)) nFound = i;
    // The place was already taken: the old point leaves the list, and the one just gathered served
    // for comparison and is deleted.
    if (nFound >= 0) {
      vDrawMark(PosOf(m_aPoints.GetAt(nFound)));
      vDropPoint(nFound);
      delete pNew;
      continue;
    }
    vDrawMark(p);
    m_aPoints.Add(pNew);
    m_aAdded.Add(pNew);
  }
}

void CRCmdEditMeas::vApply() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pMLine) return;
  // Draws the marks away while the list still matches the screen.
  vDrawPointMarks();
  // The undo point must come before the line gets its new points.
  vAddUndo(kUndoKindMLine);
  vSetUndoAllowed(true);
  m_pMLine->vSetMPoints(m_aPoints);
  // A dimension line needs at least two points. With more than one it is laid out again at its
  // former place; with one or none it leaves the project and is deleted.
  if (m_pMLine->m_arrMPoints.size() > 1) {
    m_pMLine->vPlaceAt(m_pMLine->m_PntAlignAbs);
  } else {
    m_pMLine->vRemove(pDoc);
    delete m_pMLine;
  }
  // The new points have gone to the line, so the lists are emptied without deleting anything. The
  // null pointer tells vTerminate that the edit was applied.
  m_aPoints.RemoveAll();
  m_aAdded.RemoveAll();
  m_pMLine = nullptr;
  pDoc->vSetChanged();
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
}

void CRCmdEditMeas::vOnEscape() {
  vStopBand();
  // The line itself was never changed, so erasing the marks and drawing it in its normal look is
  // enough. The new points are deleted in vTerminate.
  vDrawPointMarks();
  if (m_pMLine) vDrawLineInView(*m_pMLine, kModeNormal);
  m_aPoints.RemoveAll();
  vEnd();
}

void CRCmdEditMeas::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  const CRPaintDCScope paint(pDC);
  vDrawPointMarks();
  if (m_pMLine && pDC && pCtx) m_pMLine->vDraw(pDC, pCtx, kModeEdited, 0);
}

void CRCmdEditMeas::vTerminate() {
  vSetUndoAllowed(true);
  vStopBand();
  for (int i = 0; i < m_aAdded.GetSize(); ++i) delete m_aAdded.GetAt(i);
  m_aAdded.RemoveAll();
  m_aPoints.RemoveAll();
  GetCommandHost().m_nNoMenuKind = 0;
  // A line still held here means the edit wasn't applied; the refresh removes its edited look from
  // the views. The line belongs to the project and isn't deleted.
  if (m_pMLine) {
    vRefreshDocViews(pGetCommandDoc());
    m_pMLine = nullptr;
  }
}

// ------------------------------------------------------------ CRCmdModuleLine

CRCmdModuleLine::CRCmdModuleLine() { vBeginDrawing(ID_BUILD_MODULE_LINE, SHOW_DRAWING_OBJECTS, &s_bOption); }

void CRCmdModuleLine::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPoint(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      GetCommandHost().m_nNoMenuKind = kClassLine;  // the module line's pieces are lines
      m_pntFirst = LastEvent().pnt;
      m_aPnts.RemoveAll();
      m_aPnts.Add(m_pntFirst);
      vStartBand(m_pntFirst);
      vAskNextPoint(&m_pntFirst);
      vSetUndoAllowed(false);
      vGoTo(EStep::kNext);
      return;
    case EStep::kNext: {
      const CGPoint last = m_aPnts[m_aPnts.GetSize() - 1];
      const CGPoint p = pntTakeNextPoint(last);
      // The second point completes the line, so the list holds at most two points and vCreate
      // makes one line at most.
      m_aPnts.Add(p);
      vStopBand();
      vCreate();
      GetCommandHost().m_nNoMenuKind = 0;
      return;
    }
  }
}

void CRCmdModuleLine::vCreate() {
  CVogDoc* pDoc = pGetCommandDoc();
  std::vector<std::unique_ptr<CRModuleLine>> lines;
  if (pDoc)
    for (int i = 1; i < m_aPnts.GetSize(); ++i)
      if (!m_aPnts[i - 1].bEqual(m_aPnts[i])) {
        lines.push_back(std::make_unique<CRModuleLine>(pDoc, m_aPnts[i - 1], m_aPnts[i]));
        vAssignModuleLineLabel(*lines.back(), *pDoc);
      }
  // Without a document, or with both points at one place, nothing is made and the first point is
  // asked again.
  if (lines.empty()) {
    vRestart();
    return;
  }
  // The lines are still owned by the local list, so cancelling the dialog deletes them and leaves
  // the project untouched. After OK, type and thickness are kept as the project's module-line
  // settings.
  if (s_bOption) {
    CObArray list;
    for (auto& p : lines) list.Add(p.get());
    if (lines.back()->nProperties(&list) != IDOK) {
      vSetActiveInsertPnt(m_pntStart);
      vRestart();
      return;
    }
    if (CRModuleLineSettings* pSettings = pDoc->pGetModuleLineSettings()) {
      pSettings->nLineType = lines.front()->m_nLineType;
      pSettings->nThickness = lines.front()->m_nThickness;
    }
  }
  // Has to be read before the list is emptied. The next line is offered this end as its start, so
  // lines can be strung together.
  m_pntStart = m_aPnts[m_aPnts.GetSize() - 1];
  m_aPnts.RemoveAll();
  vAddUndo();
  const int nLayer = nActiveLayer();
  for (auto& p : lines) {
    // From here on the draw list holds the line, and the local pointer must no longer delete it.
    CRModuleLine* pLine = p.release();
    pDoc->vAddToDrawList(pLine, 2);
    pLine->vSetLayer(nLayer);
  }
  // Runs once the new lines are in the draw list, so that they are numbered with the others.
  vRenumberModuleLines(*pDoc);
  vShowAddedObjects(pDoc);
  vSetUndoAllowed(true);
  vGoToQueued(EStep::kAsk);
}

void CRCmdModuleLine::vRestart() {
  m_aPnts.RemoveAll();
  vSetUndoAllowed(true);
  GetCommandHost().m_nNoMenuKind = 0;
  vGoToQueued(EStep::kAsk);
}

void CRCmdModuleLine::vOnEscape() {
  if (bEscapeEnds(EStep::kFirst)) return;
  vSetActiveInsertPnt(m_pntStart);
  vRestart();
}

void CRCmdModuleLine::vTerminate() {
  vSetUndoAllowed(true);
  vPutActiveInsertPnt(m_pntStart);
  GetCommandHost().m_nNoMenuKind = 0;
  vStopBand();
  m_aPnts.RemoveAll();
  m_nStep = 0;
}

// ------------------------------------------------------------ the table

namespace {

// One selected dimension line that allows editing its measure points.
bool bOneEditableMLine(UINT nID) {
  const CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->m_pSelection || pDoc->m_pSelection->GetSize() != 1) return false;
  const CRObject* p = pDoc->m_pSelection->pGetItem(0);
  // The cast gives null for other objects or a null entry, and the command is then not asked for.
  return dynamic_cast<const CRMLine*>(p) && p->bAllowCommand(nID);
}

}  // namespace

void vAddMLineCommands(CRCommandTable& table) {
  table.vAdd(
      ID_CMD_MLINE,
      [](const CRInputEvent& ev) { GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdMLine; }); },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_BUILD_MODULE_LINE,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, []() { return new CRCmdModuleLine; });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
  table.vAdd(
      ID_EDIT_MEASURE_POINTS,
      [](const CRInputEvent& ev) {
        // The condition that enables the command is tested again before the selection is taken.
        if (!bOneEditableMLine(ev.nID)) return;
        CRCommandHost& host = GetCommandHost();
        CRSelAr* pSel = pTakeSelection(pGetCommandDoc(), ev.nID);
        if (!pSel) return;
        // The running command is ended once there is a selection to edit; without one it carries
        // on. The new command then owns pSel.
        host.pGetCommand()->vTerminate();
        host.vSetCommand(new CRCmdEditMeas(ev.nID, pSel));
      },
      &bOneEditableMLine);
}

void vAddMLineMenuRules(CRMenuRules& rules) {
  rules.vAdd(ID_CMD_MLINE, [](const CRMenuContext& ctx) { return ctx.bKindOffers() && ctx.nSelected() == 1; });
  rules.vAdd(ID_EDIT_MEASURE_POINTS, [](const CRMenuContext& ctx) { return ctx.bOneAllowing(); });
  rules.vSetAllKinds({ID_EDIT_MEASURE_POINTS}, CRAllKinds::kNever);
}
