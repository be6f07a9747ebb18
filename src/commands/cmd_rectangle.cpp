/*
 * Draws plain and image rectangles from two corners. CRCmdCornerPair holds the shared prompts,
 * undo state, band and Esc handling, while each command's vDo creates its object and returns to
 * the first corner for the next one. m_pntStart changes only when a rectangle is added, so Esc can
 * restore the insertion point from it. The image command also owns an unfinished CRImageRect
 * between the two corners and must free it on every way out that does not add it.
 */
#include "commands/cmd_rectangle.h"

#include <cmath>
#include <memory>

#include "annotation/annotation_services.h"
#include "annotation/rectangle.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdRectangle2Pnt, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdImageRect2Pnt, CRCommand)

int CRCmdRectangle2Pnt::s_bOption = 1;
int CRCmdImageRect2Pnt::s_bOption = 0;

CRCmdRectangle2Pnt::CRCmdRectangle2Pnt(UINT nID) {
  m_pToggle = &s_bOption;
  vBegin(nID, false);
}

bool CRCmdCornerPair::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return m_nStep == static_cast<short>(EStep::kFirst);
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN || nID == ID_CMD_TOGGLE;
}

// Undo is open only while no corner is fixed. Other step values are stored without a new prompt.
void CRCmdCornerPair::nSetStep(short nStep) {
  if (nStep == static_cast<short>(EStep::kFirst)) {
    vAskPoint(IDS_RECT_PROMPT_FIRST);
    vSetUndoAllowed(true);
  } else if (nStep == static_cast<short>(EStep::kSecond)) {
    vAskPoint(IDS_RECT_PROMPT_SECOND);
    vSetUndoAllowed(false);
  }
  m_nStep = nStep;
}

void CRCmdCornerPair::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  const CGPoint& a = m_pntFix;
  // Fitting the cursor point here makes the band show the rectangle that will be created. From (0,
  // 0) to (40, 30) the outline runs through (40, 0), (40, 30) and (0, 30) back to the start.
  const CGPoint c = pntFitted(m_pntCur);
  vDrawXorPolyline({a, CGPoint(c.x, a.y), c, CGPoint(a.x, c.y), a});
  vDrawXorLine(a, c);
}

void CRCmdCornerPair::vOnEscape() {
  if (eGetStep<EStep>() != EStep::kSecond) {
    vEnd();
    return;
  }
  vSetActiveInsertPnt(m_pntStart);
  vStopBand();
  nSetStep(static_cast<short>(EStep::kFirst));
}

void CRCmdCornerPair::vTerminate() {
  if (eGetStep<EStep>() == EStep::kSecond) {
    vSetUndoAllowed(true);
    vStopBand();
  }
  m_nStep = 0;
}

void CRCmdRectangle2Pnt::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPointOfObject(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      m_pntCorner1 = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntCorner1);
      vStartBand(m_pntCorner1);
      nSetStep(static_cast<short>(EStep::kSecond));
      return;
    case EStep::kSecond: {
      m_pntCorner2 = pntTakeNextPoint(m_pntCorner1);
      vStopBand();
      CVogDoc* pDoc = pGetCommandDoc();
      // Two equal corners make no rectangle; the command just asks for the first corner again.
      if (pDoc && !m_pntCorner1.bSame2D(m_pntCorner2)) {
        auto pRect = std::make_unique<CRRectangle>(m_pntCorner1, m_pntCorner2);
        pRect->vSetDoc(pDoc);  // its dialog offers this project's line types
        // With the option off the dialog is not opened. On cancel the unique_ptr frees the
        // rectangle, and no undo point has been recorded yet.
        if (!s_bOption || pRect->nProperties(nullptr) == IDOK) {
          vAddUndo();
          pRect->vSetLayer(nActiveLayer());
          pRect.release()->vAdd(pDoc);
          vShowAddedObjects(pDoc);
          m_pntStart = m_pntCorner2;
        }
      }
      nSetStep(static_cast<short>(EStep::kFirst));
      return;
    }
  }
}

CRCmdImageRect2Pnt::CRCmdImageRect2Pnt(UINT nID) {
  m_pToggle = &s_bOption;
  vBegin(nID, false);
}

CRCmdImageRect2Pnt::~CRCmdImageRect2Pnt() { vDropPending(); }

// Resetting the pointer lets this be called repeatedly, as Esc, termination and the destructor may
// each do.
void CRCmdImageRect2Pnt::vDropPending() {
  delete m_pImageRect;
  m_pImageRect = nullptr;
}

// Keeps the width and derives the height, cut to a whole number; the cursor only decides whether
// it goes up or down. With aspect 1.5, first corner (0, 0) and cursor (100, 20), 100 / 1.5 gives
// 66 and the corner is (100, 66). A cursor level with the first corner goes down.
CGPoint CRCmdImageRect2Pnt::pntFitted(const CGPoint& pnt) const {
  CGPoint out = pnt;
  if (m_fAspect <= 0) return out;
  const float w = static_cast<float>(std::fabs(pnt.x - m_pntCorner1.x));
  const double h = std::fabs(std::trunc(w / m_fAspect));
  out.y = m_pntCorner1.y < pnt.y ? m_pntCorner1.y + h : m_pntCorner1.y - h;
  return out;
}

void CRCmdImageRect2Pnt::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPointOfObject(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst: {
      m_pntCorner1 = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntCorner1);
      CRAnnotationDialogServices* pDialogs = TRService<CRAnnotationDialogServices>::Get();
      CVogDoc* pDoc = pGetCommandDoc();
      const CString sFile = pDialogs && pDoc ? pDialogs->sAskImageFile(*pDoc) : CString();
      vDropPending();
      if (!sFile.IsEmpty()) {
        // The second corner is provisional; vSetCorner2 replaces it when the user has chosen one.
        auto pRect = std::make_unique<CRImageRect>(m_pntCorner1, m_pntCorner1 + CGPoint(10000, -10000, 0), sFile);
        // A file that holds no picture this program reads makes no rectangle.
        if (pRect->m_Picture.m_nWidth > 0 && pRect->m_Picture.m_nHeight > 0) {
          // The casts avoid integer division: 640 by 480 gives 1.333 instead of 1. The check above
          // keeps the divisor from being zero.
          m_fAspect = static_cast<float>(pRect->m_Picture.m_nWidth) / static_cast<float>(pRect->m_Picture.m_nHeight);
          m_pImageRect = pRect.release();
          vStartBand(m_pntCorner1);
          nSetStep(static_cast<short>(EStep::kSecond));
          return;
        }
      }
      nSetStep(static_cast<short>(EStep::kFirst));
      return;
    }
    case EStep::kSecond: {
      m_pntCorner2 = pntTakeNextPoint(m_pntCorner1);
      vStopBand();
      CVogDoc* pDoc = pGetCommandDoc();
      if (pDoc && m_pImageRect && !m_pntCorner1.bSame2D(m_pntCorner2)) {
        vAddUndo();
        // pntTakeNextPoint returns the point as entered, so it has to be fitted again, as the band
        // did, before it is stored.
        m_pntCorner2 = pntFitted(m_pntCorner2);
        m_pImageRect->vSetCorner2(m_pntCorner2);
        m_pImageRect->vSetLayer(nActiveLayer());
        m_pImageRect->vAdd(pDoc);
        // The project holds the rectangle now; without this reset vDropPending below would delete
        // it.
        m_pImageRect = nullptr;
        m_pntStart = m_pntCorner2;
        vShowAddedObjects(pDoc);
      }
      // Still has something to free when the corners coincide or there is no project. The next
      // first corner asks for a file again.
      vDropPending();
      nSetStep(static_cast<short>(EStep::kFirst));
      return;
    }
  }
}

void CRCmdImageRect2Pnt::vOnEscape() {
  // The chosen picture is dropped together with the first corner, so the next attempt asks for a
  // file again.
  vDropPending();
  CRCmdCornerPair::vOnEscape();
}

void CRCmdImageRect2Pnt::vTerminate() {
  CRCmdCornerPair::vTerminate();
  vDropPending();
}

void vAddRectangleCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdRectangle2Pnt>(table, ID_DRAW_RECTANGLE);
  vAddPlanCommand<CRCmdImageRect2Pnt>(table, ID_DRAW_IMAGE_RECT);
}
