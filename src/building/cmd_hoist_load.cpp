/*
 * Turns the clicked points of a chain into hoist load lines. The constructor makes sure drawing
 * objects are visible, and bCreateLines builds a line for each usable segment, can pass the lines
 * through the properties dialog, then adds them and recalculates the loads. All lines of one call
 * carry the name that sNewHoistLineName finds.
 */
#include "building/cmd_hoist_load.h"

#include <memory>
#include <vector>

#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/plan_link.h"
#include "document/doc_frames.h"
#include "document/doc_records.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "loads/hoist_line.h"
#include "model/display_items.h"
#include "model/draw_utils.h"
#include "platform/messages.h"
#include "platform/service.h"
#include "util/namemaker.h"

IMPLEMENT_DYNAMIC(CRCmdHoistLoad, CRCmdLine)

int CRCmdHoistLoad::s_bHoistPropsAfterCreate = 1;

namespace {

// Points closer than this in plan make no line.
constexpr double kSamePoint = 0.01;

}  // namespace

CString sNewHoistLineName(CVogDoc& doc) {
  CStringArray names;
  if (const CObArray* pLines = doc.pGetHoistLoadLineAr())
    for (CObject* p : *pLines)
      if (const auto* pLine = dynamic_cast<const CRHoistLoadLine*>(p)) {
        // Lines of one polyline share a name, so a name already collected is not added again.
        bool bKnown = false;
        for (int i = 0; i < names.GetSize() && !bKnown; ++i) bKnown = names[i] == pLine->sName;
        if (!bKnown) names.Add(pLine->sName);
      }
  const CRHoistLineSettings* pSettings = doc.pGetHoistLineSettings();
  const CString sPattern = pSettings ? pSettings->sNamePattern : CString("H%");
  return CRNameMaker(&doc).sGetFreeName(sPattern, names);
}

CRCmdHoistLoad::CRCmdHoistLoad(UINT nID) : CRCmdLine(nID) {
  m_pToggle = &s_bHoistPropsAfterCreate;
  // The hoist lines are drawing objects: they must show while new ones are drawn.
  if (auto* pFrames = TRService<CRDocFrameLink>::Get())
    if (pFrames->nGetActiveViewItem(SHOW_DRAWING_OBJECTS) == 0) {
      pFrames->bToggleActiveViewItem(SHOW_DRAWING_OBJECTS);
      if (CVogDoc* pDoc = pGetCommandDoc()) pFrames->vUpdateAllViews(*pDoc);
    }
}

bool CRCmdHoistLoad::bInUse(UINT nID) const {
  // Step back needs a step beyond the first; any other id is reported as in use.
  if (nID == ID_CMD_STEP_BACK) return m_nStep > 1;
  return true;
}

bool CRCmdHoistLoad::bCreateLines() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return false;
  const CString sName = sNewHoistLineName(*pDoc);
  std::vector<std::unique_ptr<CRHoistLoadLine>> lines;
  {
    // A segment is dropped if both its plan length and its height difference are below kSamePoint.
    // From (0,0,0) to (0,0,3) the plan distance is 0 but the height difference is 3, so the
    // vertical line is kept.
    for (int i = 1; i < m_aPnts.GetSize(); ++i)
      if (m_aPnts[i - 1].dDist2D(m_aPnts[i]) >= kSamePoint ||
          std::fabs(m_aPnts[i - 1].z - m_aPnts[i].z) >= kSamePoint) {
        lines.push_back(std::make_unique<CRHoistLoadLine>(pDoc, m_aPnts[i - 1], m_aPnts[i]));
        lines.back()->sName = sName;
      }
  }
  // With no usable segment the call still succeeds, and the dialog and the recalculation are
  // skipped.
  if (lines.empty()) return true;
  if (s_bHoistPropsAfterCreate) {
    // The list only borrows the pointers. The vector keeps ownership, so returning false after a
    // cancelled dialog destroys the new lines.
    CObArray list;
    for (auto& p : lines) list.Add(p.get());
    if (lines.front()->nProperties(&list) == 0) return false;
    // The next lines start from what the user chose for these.
    if (CRHoistLineSettings* pSettings = pDoc->pGetHoistLineSettings()) pSettings->vTakeFrom(*lines.front());
  }
  vAddChainObjects(pDoc, lines, nGetDocFrameLayer(*pDoc));
  pDoc->vRecalc(kRecalcLoads);
  vShowAddedObjects(pDoc);
  return true;
}

void vAddHoistLoadCommand(CRCommandTable& table) { vAddPlanCommand<CRCmdHoistLoad>(table, ID_BUILD_HOIST_LOAD); }
