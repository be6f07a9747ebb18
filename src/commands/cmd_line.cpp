/*
 * Collects points in m_aPnts, shows the segments of a chain in XOR and turns the points into line
 * objects when the chain is ended or, for single lines, when the second point is in. vDo
 * alternates between asking for a point and taking it; finishing, Esc and a cancelled dialog lead
 * back through vRestart to the first point. A chain's segment disappears by being drawn a second
 * time, so vEraseChain, vStepBack and vDraw all work from the same point list.
 */
#include "commands/cmd_line.h"

#include <memory>
#include <vector>

#include "annotation/line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "model/class_codes.h"
#include "model/common_settings.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/point_buffer.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdLine, CRCommand)

int CRCmdLine::s_bOption = 1;

namespace {

// Segments of a chain being drawn, recorded without an object for snapping.
constexpr short kKindChain = 14;

}  // namespace

void CRCmdLine::vDrawChainSegment(const CGPoint& from, const CGPoint& to) {
  if (CRPntBuffer* b = pActivePntBuffer()) b->vAddSeg(kKindChain, nullptr, from, to);
  vDrawXorLine(from, to);
}

CRCmdLine::CRCmdLine(UINT nID) {
  m_pToggle = &s_bOption;
  vBegin(nID, false);
}

bool CRCmdLine::bInUse(UINT nID) const {
  if (nID == ID_CMD_STEP_BACK) return bChain() && m_nStep > 1;
  return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN || nID == ID_CMD_TOGGLE;
}

void CRCmdLine::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      vAskFirstPoint(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      GetCommandHost().m_nNoMenuKind = kClassLine;  // no menu for the lines being drawn
      m_pntFirst = LastEvent().pnt;
      vSetActiveInsertPnt(m_pntFirst);
      m_aPnts.RemoveAll();
      m_aPnts.Add(m_pntFirst);
      vStartBand(m_pntFirst);
      [[fallthrough]];
    case EStep::kAskNext:
      vAskNextPoint();
      vSetUndoAllowed(false);
      vGoTo(EStep::kNext);
      return;
    case EStep::kNext: {
      const CGPoint last = m_aPnts[m_aPnts.GetSize() - 1];
      const CGPoint p = pntTakeNextPoint(last);
      vStopBand();
      // Entering the last point again ends the chain. With just the first point in the list no
      // line comes of it, and bCreateLines still returns true.
      if (p.bSame2D(last)) {
        if (!bCreateLines()) {
          vRestart();
          return;
        }
        // A new chain starts at the last point.
        m_pntStart = p;
        vRestart();
        return;
      }
      m_aPnts.Add(p);
      // A single line is made as soon as its second point is in. The next one is offered that
      // point as its start, unless the dialog was cancelled, when the old start stays.
      if (!bChain()) {
        if (bCreateLines()) m_pntStart = p;
        vRestart();
        return;
      }
      vDrawChainSegment(last, p);
      vStartBand(p);
      vGoToQueued(EStep::kAskNext);
      return;
    }
  }
}

bool CRCmdLine::bCreateLines() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return false;
  // The lines are owned here until vAddChainObjects hands them over, so a cancelled dialog deletes
  // them on return.
  std::vector<std::unique_ptr<CRLine>> lines;
  for (int i = 1; i < m_aPnts.GetSize(); ++i)
    if (!m_aPnts[i - 1].bEqual(m_aPnts[i])) lines.push_back(std::make_unique<CRLine>(pDoc, m_aPnts[i - 1], m_aPnts[i]));
  // Nothing to add is not a cancel: true lets the caller move the start to the last point.
  if (lines.empty()) return true;
  if (s_bOption) {
    CObArray list;
    for (auto& p : lines) list.Add(p.get());
    if (lines.back()->nProperties(&list) != IDOK) return false;
    pDoc->vSetCommonShort(kCommonShortLineType, lines.front()->m_nLineType);
    pDoc->vSetCommonShort(kCommonShortLineThickness, lines.front()->m_nThickness);
  }
  vAddChainObjects(pDoc, lines, nActiveLayer());
  vShowAddedObjects(pDoc);
  return true;
}

void CRCmdLine::vEraseChain() {
  CRPntBuffer* b = pActivePntBuffer();
  // Runs from the end, since bRemoveLast takes the last entry: a chain of four points gives back
  // three segments and three entries.
  for (int i = m_aPnts.GetSize() - 1; i > 0; --i) {
    vDrawXorLine(m_aPnts[i - 1], m_aPnts[i]);
    if (b) b->bRemoveLast();
  }
  m_aPnts.RemoveAll();
}

void CRCmdLine::vRestart() {
  vEraseChain();
  vSetActiveInsertPnt(m_pntStart);
  vSetUndoAllowed(true);
  GetCommandHost().m_nNoMenuKind = 0;
  vGoToQueued(EStep::kAsk);
}

void CRCmdLine::vOnEscape() {
  if (bEscapeEnds(EStep::kFirst)) return;
  vRestart();
}

void CRCmdLine::vStepBack() {
  if (!bChain() || m_nStep <= 1) return;
  vStopBand();
  // With points A, B and C, the segment from B to C is drawn away, C is dropped and the band goes
  // on from B. With A alone there is nothing to shorten, and the first point is asked again.
  if (m_aPnts.GetSize() >= 2) {
    const int n = m_aPnts.GetSize();
    vDrawXorLine(m_aPnts[n - 2], m_aPnts[n - 1]);
    if (CRPntBuffer* b = pActivePntBuffer()) b->bRemoveLast();
    m_aPnts.RemoveAt(n - 1);
    const CGPoint last = m_aPnts[n - 2];
    vSetActiveInsertPnt(last);
    vGoToQueued(EStep::kAskNext);
    vStartBand(last);
    return;
  }
  m_aPnts.RemoveAll();
  vRestart();
}

void CRCmdLine::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  if (m_nStep == static_cast<short>(EStep::kFirst) || m_aPnts.GetSize() < 2) return;
  // The repaint cleared the picture and the point buffer: the chain goes in again.
  const CRPaintDCScope paint(pDC);
  CRPntBuffer* b = pActivePntBuffer();
  for (int i = 1; i < m_aPnts.GetSize(); ++i) {
    vDrawXorLine(m_aPnts[i - 1], m_aPnts[i]);
    if (b) b->vAddSeg(kKindChain, nullptr, m_aPnts[i - 1], m_aPnts[i]);
  }
}

void CRCmdLine::vTerminate() {
  vSetUndoAllowed(true);
  vPutActiveInsertPnt(m_pntStart);
  GetCommandHost().m_nNoMenuKind = 0;
  if (eGetStep<EStep>() == EStep::kFirst) GetCommandHost().vSetPrompt(CString());
  vEraseChain();
  vStopBand();
  // Reset last, because the prompt test above still reads the step.
  m_nStep = 0;
}

void vAddLineCommands(CRCommandTable& table) {
  // Both IDs run the same class; bChain tells them apart by m_nID.
  for (UINT nID : {ID_DRAW_LINES, ID_DRAW_LINE}) vAddPlanCommand<CRCmdLine>(table, nID);
}
