/*
 * Turns points entered in the plan and one or two heights into 3-D drawing objects. The line
 * command's steps gather m_aPnts, the height steps of vDo store their answers in the static
 * heights, and bCreateObjects then reads both to build one object per neighbouring pair of points.
 * The points must therefore be complete before a height is asked. Each placing ends in a restart,
 * whether or not it added objects, and vStepBack undoes one answer at a time.
 */
#include "commands/cmd_3d_object.h"

#include <memory>
#include <vector>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "opengl/drawing_object_3d.h"
#include "opengl/scene_services.h"
#include "platform/messages.h"
#include "platform/string_ids.h"
#include "util/namemaker.h"

IMPLEMENT_DYNAMIC(CRCmd3DDrawingObject, CRCmdLine)

int CRCmd3DDrawingObject::s_bOption = 1;
double CRCmd3DDrawingObject::s_dHeight = 0;
double CRCmd3DDrawingObject::s_dFirstHeight = 0;
double CRCmd3DDrawingObject::s_dSecondHeight = 0;

namespace {

enum : UINT {
  IDS_3D_PROMPT_HEIGHT = IDS_PROMPT_ROOF_HEIGHT,         // the one height of the objects
  IDS_3D_PROMPT_FIRST_HEIGHT = IDS_PROMPT_TRUSS_HEIGHT,  // the first of two heights
  IDS_3D_PROMPT_SECOND_HEIGHT = IDS_PROMPT_BEAM_HEIGHT,  // the second of two heights
};

using EStep = CRCmdLine::EStep;
using EHeightStep = CRCmd3DDrawingObject::EHeightStep;

}  // namespace

CRCmd3DDrawingObject::CRCmd3DDrawingObject(UINT nID) : CRCmdLine(nID) {
  m_pToggle = &s_bOption;
  // The objects and their crossing marks show while they are placed.
  vShowItemOn(SHOW_3D_DRAWING_OBJECTS);
  vShowItemOn(SHOW_3D_CROSSING_MARKS);
}

// Step back is in use from step 2 on, which matches the guard at the top of vStepBack.
bool CRCmd3DDrawingObject::bInUse(UINT nID) const { return nID != ID_CMD_STEP_BACK || m_nStep > 1; }

// The callers pass as dDefault the static height that the answer will overwrite in step eNext, so
// the last value comes up again.
void CRCmd3DDrawingObject::vAskHeight(UINT nPrompt, double dDefault, const CGPoint& band, EHeightStep eNext) {
  vAskInput<CRInpClick>(nPrompt, kKindLength, dDefault);
  vStartBand(band);
  vGoTo(eNext);
}

void CRCmd3DDrawingObject::vDo() {
  switch (m_nStep) {
    case static_cast<short>(EStep::kNext): {
      const CGPoint last = m_aPnts[m_aPnts.GetSize() - 1];
      const CGPoint p = pntTakeNextPoint(last);
      vStopBand();
      const bool bSame = p.bSame2D(last);
      // A chain's repeated last point ends it and adds no segment.
      if (!bSame || !bChain()) {
        // For a single object a repeated point is stored as well: the same place entered twice
        // leaves two equal points, the pair bCreateObjects needs for the upright object.
        m_aPnts.Add(p);
        vDrawChainSegment(last, p);
      }
      if (bSame && !bChain()) {
        // The second point on the first: an upright object between two heights.
        vAskHeight(IDS_3D_PROMPT_FIRST_HEIGHT, s_dFirstHeight, m_aPnts[0], EHeightStep::kFirstHeight);
        return;
      }
      if (!bSame && bChain()) {
        vStartBand(p);
        vGoToQueued(EStep::kAskNext);
        return;
      }
      // Reached by a single object with two different points and by a chain that was ended. A
      // chain ended on its first point holds one point only, so bCreateObjects adds nothing after
      // the height.
      vAskHeight(IDS_3D_PROMPT_HEIGHT, s_dHeight, p, EHeightStep::kHeight);
      return;
    }
    case static_cast<short>(EHeightStep::kHeight):
      vStopBand();
      s_dHeight = LastEvent().dValue;
      bCreateObjects(false);
      vRestart();
      return;
    case static_cast<short>(EHeightStep::kFirstHeight):
      s_dFirstHeight = LastEvent().dValue;
      vAskInput<CRInpClick>(IDS_3D_PROMPT_SECOND_HEIGHT, kKindLength, s_dSecondHeight);
      vGoTo(EHeightStep::kSecondHeight);
      return;
    case static_cast<short>(EHeightStep::kSecondHeight):
      vStopBand();
      s_dSecondHeight = LastEvent().dValue;
      bCreateObjects(true);
      vRestart();
      return;
    default:
      CRCmdLine::vDo();
      return;
  }
}

bool CRCmd3DDrawingObject::bCreateObjects(bool bTwo) {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || m_aPnts.GetSize() < 2) return false;
  // One free name of the settings' label pattern for all objects of this placing.
  CString sPattern = "A%";
  if (const CR3DDrawingObject* pSettings = pDoc->pGet3DDrawingObjectSettings()) sPattern = pSettings->m_sLabel;
  CStringArray used;
  if (const CR3DDrawingObjectTypedAr* pObjects = pDoc->pGet3DDrawingObjectAr())
    for (int i = 0; i < pObjects->GetSize(); ++i) {
      const CR3DDrawingObject* p = pObjects->GetAt(i);
      // A label is listed once however many objects carry it, since the objects of one placing
      // share theirs.
      bool bKnown = false;
      for (int k = 0; p && k < used.GetSize() && !bKnown; ++k) bKnown = used[k] == p->m_sLabel;
      if (p && !bKnown) used.Add(p->m_sLabel);
    }
  const CString sName = CRNameMaker(pDoc).sGetFreeName(sPattern, used);
  std::vector<std::unique_ptr<CR3DDrawingObject>> objects;
  // Three chain points give two objects; the two points of a single object give one.
  for (int i = 1; i < m_aPnts.GetSize(); ++i) {
    CGPoint a = m_aPnts[i - 1];
    CGPoint b = m_aPnts[i];
    // With first height 0 and second height 2500 an upright object runs from z = 2500 at its first
    // point to z = 0 at its second.
    a.z = bTwo ? s_dSecondHeight : s_dHeight;
    b.z = bTwo ? s_dFirstHeight : s_dHeight;
    objects.push_back(std::make_unique<CR3DDrawingObject>(pDoc, a, b));
    objects.back()->m_sLabel = sName;
  }
  // Until the property sheet of the objects is there, they go in as made.
  if (s_bOption && TRService<CR3DObjectDialogServices>::Get()) {
    CObArray list;
    // The list only borrows the pointers. The objects stay owned by the vector, so cancelling the
    // dialog frees them before the document has seen any.
    for (auto& p : objects) list.Add(p.get());
    if (objects.front()->nProperties(&list) != IDOK) return false;
  }
  // The next placing starts where this one ended.
  m_pntStart = m_aPnts[m_aPnts.GetSize() - 1];
  vAddChainObjects(pDoc, objects, nActiveLayer());
  pDoc->vRecalc(kRecalcLoads);
  vShowAddedObjects(pDoc);
  return true;
}

void CRCmd3DDrawingObject::vStepBack() {
  if (m_nStep <= 1) return;
  vStopBand();
  const int n = m_aPnts.GetSize();
  if (n < 2) {
    m_aPnts.RemoveAll();
    vRestart();
    return;
  }
  // Goes back one height only; s_dFirstHeight already holds the value just entered, so that is
  // what is offered.
  if (m_nStep == static_cast<short>(EHeightStep::kSecondHeight)) {
    vAskHeight(IDS_3D_PROMPT_FIRST_HEIGHT, s_dFirstHeight, m_aPnts[0], EHeightStep::kFirstHeight);
    return;
  }
  // What gets past this test is a single object waiting for its one height or for the first of
  // two.
  if (bChain() || m_nStep < static_cast<short>(EHeightStep::kHeight)) {
    CRCmdLine::vStepBack();
    return;
  }
  // The second point is asked again.
  vEraseChain();
  m_aPnts.Add(m_pntFirst);
  vSetActiveInsertPnt(m_pntFirst);
  vGoToQueued(EStep::kAskNext);
  vStartBand(m_pntFirst);
}

// Uses the single height s_dHeight; upright objects are made from vDo alone.
bool CRCmd3DDrawingObject::bCreateLines() { return bCreateObjects(false); }

void vAdd3DObjectCommands(CRCommandTable& table) {
  // One class serves the three ids. bChain is true for ID_DRAW_3D_OBJECTS alone, so the other two
  // behave alike.
  for (UINT nID : {ID_DRAW_3D_OBJECTS, ID_DRAW_3D_OBJECT, ID_DRAW_3D_OBJECT_UPRIGHT})
    vAddPlanCommand<CRCmd3DDrawingObject>(table, nID);
}
