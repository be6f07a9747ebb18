/*
 * Collects points in m_aPnts and builds one polygon from them when the outline is closed. Each
 * edge entered is also put into the point buffer for snapping, so n points go with n - 1 recorded
 * segments; adding, stepping back, repainting and restarting all have to keep the two in step.
 * Undo is closed from the first point until vRestart or vTerminate opens it again.
 */
#include "commands/cmd_polygon.h"

#include <memory>
#include <vector>

#include "annotation/polygon.h"
#include "commands/cmd_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "document/vogdoc.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "model/point_buffer.h"
#include "platform/messages.h"

IMPLEMENT_DYNAMIC(CRCmdPolygon, CRCommand)

int CRCmdPolygon::s_bOption = 1;

namespace {

// Segments being drawn, recorded without an object for snapping.
constexpr short kPolygonKindChain = 14;
// Fewer points than this make no polygon.
constexpr int kMinPoints = 3;

}  // namespace

CRCmdPolygon::CRCmdPolygon(UINT nID) {
  // A kind of polygon shows its own item too, from its own constructor (vShowObjects).
  vBeginDrawing(nID, SHOW_DRAWING_OBJECTS, &s_bOption);
}

void CRCmdPolygon::vShowObjects() { vShowItemOn(SHOW_DRAWING_OBJECTS); }

void CRCmdPolygon::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kAsk:
      m_aPnts.RemoveAll();
      vAskFirstPoint(m_pntStart);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst: {
      const CGPoint p = LastEvent().pnt;
      vSetActiveInsertPnt(p);
      m_aPnts.Add(p);
      vStartBand(p);
      vAskNextPoint();
      vSetUndoAllowed(false);
      vGoTo(EStep::kNext);
      return;
    }
    case EStep::kNext: {
      vStopBand();
      const CGPoint last = m_aPnts[m_aPnts.GetSize() - 1];
      const CGPoint p = pntTakeNextPoint(last);
      // Repeating the last or the first point ends the input. A, B, C and then A makes a polygon
      // of three points; A, B and then A has only two points, so they are dropped and the command
      // starts over.
      if (!p.bSame2D(last) && !p.bSame2D(m_aPnts[0])) {
        m_aPnts.Add(p);
        if (CRPntBuffer* b = pActivePntBuffer()) b->vAddSeg(kPolygonKindChain, nullptr, last, p);
        vAskNextPoint();
        vStartBand(p);
        return;
      }
      if (m_aPnts.GetSize() >= kMinPoints) vCreateObject();
      vRestart();
      return;
    }
  }
}

// The unique_ptr owns the polygon until vAdd, so cancelling the dialog frees it before any undo
// point is recorded. The caller restarts either way, and the entered points are lost.
void CRCmdPolygon::vCreateObject() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  const CRPolygon* pTemplate = pDoc->pGetPolygonSettings();
  auto pPolygon = pTemplate ? std::make_unique<CRPolygon>(m_aPnts, *pTemplate) : std::make_unique<CRPolygon>();
  if (!pTemplate) pPolygon->m_aVertices.Copy(m_aPnts);
  pPolygon->vSetDoc(pDoc);  // its dialog offers this project's line types
  if (s_bOption && pPolygon->nProperties(nullptr) != IDOK) return;
  // Empties m_aPnts, so it must come after the polygon has been built from them.
  vForgetSegments();
  vAddUndo();
  pPolygon->vSetLayer(nActiveLayer());
  pPolygon.release()->vAdd(pDoc);
  vShowAddedObjects(pDoc);
}

// Starts at 1 because the first point has no segment: four points mean three removals. With no
// points it does nothing, so the second call through vRestart after a polygon was created is
// harmless.
void CRCmdPolygon::vForgetSegments() {
  CRPntBuffer* b = pActivePntBuffer();
  for (int i = 1; i < m_aPnts.GetSize(); ++i)
    if (b) b->bRemoveLast();
  m_aPnts.RemoveAll();
}

void CRCmdPolygon::vRestart() {
  vForgetSegments();
  vSetUndoAllowed(true);
  vGoToQueued(EStep::kAsk);
}

void CRCmdPolygon::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView() || m_aPnts.GetSize() == 0) return;
  std::vector<CGPoint> outline(m_aPnts.GetData(), m_aPnts.GetData() + m_aPnts.GetSize());
  outline.push_back(m_pntCur);
  // The closing edge is left out while there is one point, as it would only run back over the
  // first edge.
  if (m_aPnts.GetSize() > 1) outline.push_back(m_aPnts[0]);
  vDrawXorPolyline(outline);
}

void CRCmdPolygon::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  CRCommand::vDraw(pDC, pCtx);
  // The repaint cleared the point buffer: the segments go in again.
  CRPntBuffer* b = pActivePntBuffer();
  for (int i = 1; b && i < m_aPnts.GetSize(); ++i) b->vAddSeg(kPolygonKindChain, nullptr, m_aPnts[i - 1], m_aPnts[i]);
}

// Removes the last point together with its segment and continues the band from the point before
// it. From A, B, C this leaves A, B and one segment. When only the first point is left, the
// command asks for a first point again.
void CRCmdPolygon::vStepBack() {
  if (m_nStep <= 1 || m_aPnts.GetSize() == 0) return;
  vStopBand();
  if (m_aPnts.GetSize() == 1) {
    vRestart();
    return;
  }
  m_aPnts.RemoveAt(m_aPnts.GetSize() - 1);
  if (CRPntBuffer* b = pActivePntBuffer()) b->bRemoveLast();
  const CGPoint last = m_aPnts[m_aPnts.GetSize() - 1];
  vSetActiveInsertPnt(last);
  vStartBand(last);
}

void CRCmdPolygon::vOnEscape() {
  if (bEscapeEnds(EStep::kFirst)) return;
  // The points are discarded, so the insertion point returns to where it was before the first of
  // them.
  vSetActiveInsertPnt(m_pntStart);
  vRestart();
}

void CRCmdPolygon::vTerminate() {
  vSetUndoAllowed(true);
  vStopBand();
  vForgetSegments();
  m_nStep = 0;
}

void vAddPolygonCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdPolygon>(table, ID_BUILD_POLYGON); }
