/*
 * Runs two dormer wizards, each as a machine of numbered steps: vDo takes the input of the current
 * step and vEnterStep asks for the next one. The standard wizard starts from the roof macro dialog
 * and a front line, the UK one from a rectangular opening in the roof. Both then build the planes,
 * take a height and go through the truss macro dialogs. The plane macro works on the wall macro,
 * so it has to be dropped before the wall macro is replaced. m_bUndoOpen tells whether the
 * dormer's own undo point is still pending, so that Esc and Back take back the dormer's changes
 * once and nothing older.
 */
#include "building/cmd_dormer.h"

#include <cmath>

#include "building/cmd_guide.h"
#include "building/cmd_inter_beam.h"
#include "building/cmd_opening.h"
#include "building/cmd_plane_macro.h"
#include "building/truss_macro_run.h"
#include "commands/build_tools.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/xor_draw.h"
#include "dialogs/truss_macro_dlg.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/recalc.h"
#include "document/undo.h"
#include "document/vogdoc.h"
#include "geometry/line.h"
#include "geometry/plane.h"
#include "geometry/rect.h"
#include "marks/design_supports.h"
#include "marks/roof_queries.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "roof/plane_macro.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_small_ops.h"
#include "walls/opening.h"
#include "walls/truss_macro_bas.h"
#include "walls/wizard_macros.h"
#include "widgets/guide_dlg.h"
#include "widgets/status_bar.h"

IMPLEMENT_DYNAMIC(CRCmdDormerBase, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdStdDormerWizard, CRCmdDormerBase)
IMPLEMENT_DYNAMIC(CRCmdUKDormerWizard, CRCmdDormerBase)

namespace {

// Dimension records: the rafter depth and the depth measured square to the pitch.
constexpr int kDormerDimRafter = 2;
constexpr int kDormerDimSquare = 23;
// The depth a designed truss reports.
constexpr int kDormerDimDesigned = 4;
// The truss-macro dialogs run in roof mode.
constexpr int kDormerTrussDialogKind = 1;
// The second point of a front line given by an angle lies this far from the first.
constexpr double kDormerAngleLineLength = 400;
// Two heights closer than this count as level.
constexpr double kDormerLevelTolerance = 1.0;
constexpr double kDormerUprightTolerance = 0.005;

// Near 90 and 270 degrees the cosine goes to zero and dividing by it would give a huge height. A
// pitch of 89.996 is 0.004 away and counts as upright; 89.99 does not.
bool bDormerUpright(double dPitch) {
  return std::fabs(dPitch - 90) < kDormerUprightTolerance || std::fabs(dPitch - 270) < kDormerUprightTolerance;
}

// The top of a dormer over the rafter depth d with the allowances a: d / cos c + a, upright pitches add nothing.
double dDormerSlopeHeight(CVogDoc& doc, double dPitch, double dValue) {
  if (bDormerUpright(dPitch)) return dValue;
  int nSquare = 0;
  if (auto* pRecords = TRService<CRDocDesignRecordServices>::Get())
    nSquare = pRecords->nGetDimensionValue(doc, kDormerDimSquare);
  // With a square depth of 200, a pitch of 60 degrees and a value of 2500 this gives 200 / 0.5 +
  // 2500 = 2900. Without the record service the depth stays 0 and the value comes back unchanged.
  return nSquare / std::cos(dPitch * M_PI / 180.0) + dValue;
}

double dDormerRafterDepth(CVogDoc& doc) {
  auto* pRecords = TRService<CRDocDesignRecordServices>::Get();
  return pRecords ? pRecords->nGetDimensionValue(doc, kDormerDimRafter) : 0;
}

void vDormerUpdateViews(CVogDoc* pDoc) {
  if (!pDoc) return;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*pDoc);
}

}  // namespace

// ---------------------------------------------------------------- base

CRCmdDormerBase::CRCmdDormerBase(UINT nID) {
  m_nID = nID;
  vShowTitle(nID);
}

CRCmdDormerBase::~CRCmdDormerBase() {
  // The plane macro points at the wall macro: it goes first.
  m_TrussMacros.clear();
  m_pPlaneMacro.reset();
  m_pWallMacro.reset();
}

// The wall macro is left alone here: the standard wizard keeps one for its whole run, and the UK
// wizard drops its own after this call.
void CRCmdDormerBase::vReset() {
  m_bFinishNow = false;
  m_TrussMacros.clear();
  m_pPlaneMacro.reset();
}

void CRCmdDormerBase::vRedraw() const { vDormerUpdateViews(pDoc()); }

void CRCmdDormerBase::vRecordUndo() {
  vAddUndo();
  m_bUndoOpen = true;
}

// The macros first take out the trusses and planes they made, then the document goes back to the
// dormer's undo point. Undo is allowed again in either case, so the call also fits where no point
// is open.
void CRCmdDormerBase::vUndoEdit() {
  CVogDoc* p = pDoc();
  for (const auto& pMacro : m_TrussMacros)
    if (pMacro) pMacro->vRemoveTrusses();
  if (m_pPlaneMacro) m_pPlaneMacro->vRemovePlanes();
  // Only the dormer's own undo point is taken back, and only once.
  if (p && m_bUndoOpen) {
    p->m_pData->m_Undo.vUndo();
    p->vAfterUndo();
  }
  m_bUndoOpen = false;
  vSetUndoAllowed(true);
}

// For the ways out on which nothing has been built: the undo point is dropped without restoring
// anything.
void CRCmdDormerBase::vDropOwnUndo() {
  if (CVogDoc* p = pDoc(); p && m_bUndoOpen) p->vDropUndo();
  m_bUndoOpen = false;
}

// Answers the height offered to the user and also its parts: the pitch and the height before the
// slope is added. The pitch comes from the dormer's own surface at the point, or from the common
// roof pitch when there is none.
double CRCmdDormerBase::dDefaultHeight(const CGPoint& pnt, double& dPitch, double& dBefore) const {
  CVogDoc* p = pDoc();
  CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetSurfaceAt(pnt) : nullptr;
  dPitch = s ? s->dGetPlaneAngle() : (p ? p->dGetCommonDouble(kCommonRealRoofPitch) : 0.0);
  if (!p) return dBefore = 0;
  dBefore = dDormerHeightBase(*p, pnt);
  return dDormerSlopeHeight(*p, dPitch, dBefore);
}

double dDormerHeightBase(CVogDoc& doc, const CGPoint& pnt) {
  CGMinValue<double, CRTruss*> nearest;
  if (const CRTrussAr* pTrusses = doc.pGetTrussAr())
    for (CObject* o : *pTrusses)
      if (auto* t = dynamic_cast<CRTruss*>(o)) nearest.vOffer(pnt.dDist2D(t->m_pntEnd[0]), t);
  // Without a truss in the project the height is the sum of three settings: a rafter depth of 180,
  // a ceiling level of 300 and a room height of 2500 give 2980. Otherwise the nearest truss
  // counts, measured in plan from its first end point only.
  if (!nearest.m_bHeld)
    return dDormerRafterDepth(doc) + doc.dGetCommonDouble(kCommonRealCeilingLevel) +
           doc.dGetCommonDouble(kCommonRealRoomHeight);
  const CRTruss& t = *nearest.m_Item;
  // The truss's height on the walls under it, as a beam beside it would take.
  double dHeight = dGetMasterHeight(doc, &t);
  // A designed truss knows its real depth; before that the rafter depth stands.
  dHeight += t.nGetDimensionValue(t.bHasDesignStatus() ? kDormerDimDesigned : kDormerDimRafter);
  return dHeight + dGetRoomSize2(t);
}

// The default is worked out at m_pntHeight, so that point must be set before the height is asked
// for.
void CRCmdDormerBase::vAskHeight(UINT nPrompt) {
  double dPitch = 0;
  double dBefore = 0;
  const double dDefault = dDefaultHeight(m_pntHeight, dPitch, dBefore);
  vSetViewInput(new CRInpFunctionDecorator(new CRInpSurfHeight(nPrompt, kKindLength, dDefault, dPitch, dBefore, 0)));
}

void CRCmdDormerBase::vApplyHeight() {
  vStopBand();
  if (CRStatusBar* pBar = CRStatusBar::pGetMain()) pBar->vSetPaneText(0, CString());
  if (m_pPlaneMacro) {
    m_pPlaneMacro->vMatchHeight(m_pntHeight);
    m_pPlaneMacro->vAdjustPlanes();
    m_pPlaneMacro->vRefreshSurfaces();
    m_pPlaneMacro->vAttachTrusses();
  }
  if (CVogDoc* p = pDoc()) vRecalcHolding151(*p, kRecalcRoof);
  vRedraw();
}

// At the top of each round m_TrussMacros holds exactly one entry for each step before a. Next adds
// to that, Back takes away from it, and Finish builds with the steps seen so far. When Finish was
// already chosen in the roof dialog, no truss dialog is shown.
void CRCmdDormerBase::vTrussMacroSteps() {
  if (m_bFinishNow) {
    vRestart();
    return;
  }
  std::vector<short> codes;
  if (m_pPlaneMacro) m_pPlaneMacro->vGetDormerSteps(codes);
  const int nCount = static_cast<int>(codes.size());
  m_TrussMacros.clear();
  int a = 0;
  while (a >= 0 && a < nCount) {
    std::unique_ptr<CRTrussMacroBas> pChosen;
    const int nEnd = nRunTrussMacroDialog(pDoc(), kDormerTrussDialogKind, pChosen, [&](CRTrussMacroDlg& dlg) {
      // The dialogs count on after the first two steps of the wizard: with 4 codes the first one
      // shows step 3 of 6 and the last one 6 of 6.
      dlg.vSetStep(static_cast<short>(a + 3), static_cast<short>(nCount + 2));
      if (m_pPlaneMacro) dlg.vSetPartProvider(m_pPlaneMacro.get(), codes[static_cast<size_t>(a)]);
    });
    if (pChosen) pChosen->vSetArea(codes[static_cast<size_t>(a)], m_pPlaneMacro.get());
    // One place per step, empty when nothing was chosen, so Back finds the step's own macro.
    m_TrussMacros.push_back(std::move(pChosen));
    if (nEnd == kIdGuideNext) {
      ++a;
    } else if (nEnd == kIdGuideFinish) {
      a = nCount;
    } else if (nEnd == kIdGuideBack) {
      // Back removes this step's entry and the one before it, because the earlier dialog runs
      // again and adds a new entry. At a = 2 the list shrinks from 3 entries to 1 and a becomes 1.
      // On the first step the list is empty after one removal and a becomes -1, which leads back
      // out of the truss dialogs.
      m_TrussMacros.pop_back();
      if (!m_TrussMacros.empty()) m_TrussMacros.pop_back();
      --a;
    } else {
      vOnEscape();
      return;
    }
  }
  if (a < 0) {
    vBackFromTrussMacros();
    return;
  }
  vBuildTrussMacros();
  vRestart();
}

void CRCmdDormerBase::vBuildTrussMacros() {
  vLinkAndBuildTrussMacros(m_TrussMacros);
  if (CVogDoc* p = pDoc()) p->vRecalc(kRecalcAll);
  vRedraw();
  // The dormer is complete: it stays, as one undo step.
  m_bUndoOpen = false;
  vSetUndoAllowed(true);
}

// ---------------------------------------------------------------- standard

CRCmdStdDormerWizard::CRCmdStdDormerWizard(UINT nID) : CRCmdDormerBase(nID) {
  // The wall macro must exist before vDo, as step 0 passes it to the roof dialog at once.
  m_pWallMacro = std::make_unique<CRDormerWallMacro>(pDoc());
  m_nStep = 0;
  vDo();
}

bool CRCmdStdDormerWizard::bInUse(UINT nID) const {
  if (nID < ID_CMD_ESCAPE || nID > ID_CMD_RETURN) return false;
  return !(nID == ID_CMD_STEP_BACK && m_nStep == 0);
}

// Next and Finish both go on to the points, since the roof still needs its place; Finish only
// leaves out the truss dialogs later. Any other end drops the plane macro and ends the wizard.
bool CRCmdStdDormerWizard::bPlaneMacroStep() {
  const int nEnd = nRunGuidePlaneMacroDialog(pDoc(), m_pWallMacro.get(), m_pPlaneMacro);
  if (nEnd == kIdGuideNext) return true;
  if (nEnd == kIdGuideFinish) {
    m_bFinishNow = true;
    return true;
  }
  m_pPlaneMacro.reset();
  return false;
}

void CRCmdStdDormerWizard::vEnterStep(short nStep) {
  switch (nStep) {
    case 1:
      vAskPoint(IDS_DORMER_PROMPT_FIRST);
      break;
    case 2:
      // vDo makes the same test when the input arrives. The two must agree, or an angle would be
      // read as a point.
      if (m_pPlaneMacro && m_pPlaneMacro->bAngleInput(1))
        vSetViewInput(new CRInpAngle(IDS_GUIDE_PROMPT_ANGLE, kKindAngle, 0, m_pntFirst));
      else
        vAskPoint(IDS_DORMER_PROMPT_SECOND);
      break;
    case 3:
      vEnterHeightPoint();
      // This case returns because vEnterHeightPoint sets the step itself, or sets it to 0 when it
      // gives up; the assignment at the end would overwrite that.
      return;
    case 4:
      vAskHeight(IDS_GUIDE_PROMPT_HEIGHT);
      break;
    case 5:
      vSetViewInput(new CRInpFunctionDecorator(new CRInpFloat(IDS_DORMER_PROMPT_DEPTH, kKindLength)));
      break;
    default:
      break;
  }
  m_nStep = nStep;
}

void CRCmdStdDormerWizard::vEnterHeightPoint() {
  if (!m_pPlaneMacro || !m_pPlaneMacro->pGetFirstSurface()) {
    vRestart();
    return;
  }
  // The reference point is derived from the front line's first point and m_dAngle, so vBuildRoof
  // must have run before.
  m_pWallMacro->pntToReference(m_pntHeight, pDoc(), m_pntFirst, m_dAngle);
  vPutActiveInsertPnt(m_pntHeight);
  vStartBand(m_pntHeight);
  vSetViewInput(new CRInpFunctionDecorator(new CRInpPnt(IDS_GUIDE_PROMPT_PNT_OR_HEIGHT, kKindLength)));
  m_nStep = 3;
}

void CRCmdStdDormerWizard::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (m_nStep) {
    case 0:
      vReset();
      if (!bPlaneMacroStep()) {
        vDropOwnUndo();
        vEnd();
        return;
      }
      vEnterStep(1);
      return;
    case 1:
      m_pntFirst = ev.pnt;
      vPutActiveInsertPnt(m_pntFirst);
      vStartBand(m_pntFirst);
      vEnterStep(2);
      return;
    case 2:
      vStopBand();
      if (m_pPlaneMacro && m_pPlaneMacro->bAngleInput(1)) {
        vPolarPnt(m_pntFirst, kDormerAngleLineLength, ev.dValue, m_pntSecond);
      } else {
        m_pntSecond = ev.pnt;
        vPutActiveInsertPnt(m_pntSecond);
      }
      vBuildRoof();
      vRedraw();
      vEnterStep(3);
      return;
    case 3:
      m_pntHeight = ev.pnt;
      if (m_pPlaneMacro) m_pPlaneMacro->vMatchHeight(m_pntHeight);
      vPutActiveInsertPnt(m_pntHeight);
      vStartBand(m_pntHeight);
      vEnterStep(4);
      return;
    case 4:
      m_dHeight = ev.dValue;
      vApplyHeight();
      vTrussMacroSteps();
      return;
    case 5: {
      vStopBand();
      if (CRRoofSurface* pMain = pMainSurface(); pMain && m_pPlaneMacro) {
        // The typed value is a depth below the highest point of the main roof: with the top at
        // 7000 and a depth of 500 the dormer is set to 6500. When no main surface is found the
        // height stays as it is.
        m_pPlaneMacro->vSetHeight(dGetMaxHeight(*pMain) - ev.dValue);
        if (CVogDoc* p = pDoc()) p->vRecalc(kRecalcRoof);
        vRedraw();
      }
      vTrussMacroSteps();
      return;
    }
    default:
      return;
  }
}

void CRCmdStdDormerWizard::vBuildRoof() {
  CVogDoc* p = pDoc();
  if (!p || !m_pPlaneMacro) return;
  // The undo point is recorded before the first change, and the user's own undo is blocked while
  // the dormer is half built.
  vRecordUndo();
  vSetUndoAllowed(false);
  // The front line runs along the main roof's eaves direction.
  if (CRRoofSurface* pMain = pGetFirstSurfaceAt(*p, m_pntFirst)) {
    CGLine base;
    pMain->vGetBaseLine(base);
    const double dDir = base.dGetDirection();
    // Both points are projected on the main roof's base line. With the first at 5000 and the
    // second at 2000 they change places, so the front line runs the way the eaves do. The angle
    // below is taken after this, so it follows the same direction.
    if (dProjectOnDir(base.m_pntStart, dDir, m_pntSecond) < dProjectOnDir(base.m_pntStart, dDir, m_pntFirst))
      std::swap(m_pntFirst, m_pntSecond);
  }
  m_dAngle = dGetDirection(m_pntFirst, m_pntSecond);
  static_cast<CRDormerWallMacro*>(m_pWallMacro.get())->vPlaceFrontLine(m_pntFirst, m_pntFirst, m_pntSecond);
  m_pPlaneMacro->vBuildRoof();
  m_pPlaneMacro->vSetCurrentLayer();
  vRecalcHolding151(*p, kRecalcRoof);
}

// Finds the roof the dormer stands on. The lowest surface at the front point is taken unless it is
// one of the dormer's own; then the start, the end and the middle of that surface's base line are
// tried in turn. The answer is null when each of them finds nothing but the dormer itself.
CRRoofSurface* CRCmdStdDormerWizard::pMainSurface() const {
  CVogDoc* p = pDoc();
  if (!p) return nullptr;
  auto bOwn = [this](const CRRoofSurface* s) {
    if (!s || !m_pPlaneMacro) return false;
    for (int i = 0; CRRoofSurface* t = m_pPlaneMacro->pGetSurface(i); ++i)
      if (t == s) return true;
    return false;
  };
  CRRoofSurface* pLow = pGetLowestSurfaceAt(*p, m_pntFirst);
  if (pLow && !bOwn(pLow)) return pLow;
  CRRoofSurface* pOwn = bOwn(pLow) ? pLow : (m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr);
  if (!pOwn) return nullptr;
  CGLine base;
  pOwn->vGetBaseLine(base);
  const CGPoint mid((base.m_pntStart.x + base.m_pntEnd.x) / 2, (base.m_pntStart.y + base.m_pntEnd.y) / 2, 0);
  for (const CGPoint& at : {base.m_pntStart, base.m_pntEnd, mid})
    if (CRRoofSurface* s = pGetLowestSurfaceAt(*p, at); s && !bOwn(s)) return s;
  return nullptr;
}

// The function key switches between the two ways to give the height: by a point (step 3) or by a
// depth below the main roof (step 5).
void CRCmdStdDormerWizard::vOnFunction() {
  if (m_nStep == 3)
    vEnterStep(5);
  else if (m_nStep == 5)
    vEnterHeightPoint();
}

void CRCmdStdDormerWizard::vOnEscape() {
  if (m_nStep == 1) {
    vEnd();
    return;
  }
  // From step 3 on the roof has been built and must be taken back; before that there is nothing to
  // restore. Either way the wizard starts over with the roof dialog.
  if (m_nStep >= 3) {
    vUndoEdit();
    vRedraw();
  } else {
    vDropOwnUndo();
  }
  vStopBand();
  m_nStep = 0;
  vDo();
}

void CRCmdStdDormerWizard::vStepBack() {
  switch (m_nStep) {
    case 1:
      m_nStep = 0;
      vDo();
      return;
    case 2:
      vStopBand();
      vEnterStep(1);
      return;
    case 3:
    // Both steps come after the roof was built, so it is removed before the second point of the
    // front line is asked for again.
    case 5:
      vUndoEdit();
      vRedraw();
      vStopBand();
      vStartBand(m_pntFirst);
      vEnterStep(2);
      return;
    case 4:
      vStopBand();
      vEnterHeightPoint();
      return;
    default:
      return;
  }
}

void CRCmdStdDormerWizard::vBackFromTrussMacros() { vEnterStep(4); }

void CRCmdStdDormerWizard::vRestart() {
  // The step must be 0 before the command ends: vTerminate takes the dormer back from step 3 on
  // and would otherwise remove the finished one.
  m_nStep = 0;
  vEnd();
}

void CRCmdStdDormerWizard::vTerminate() {
  vStopBand();
  if (m_nStep >= 3) vUndoEdit();
}

// ---------------------------------------------------------------- UK

void vNormaliseDormerRect(const std::function<double(const CGPoint&)>& fnHeight, CGPoint& pntCorner, double& dWidth,
                          double& dLength, double& dAngle) {
  // A negative size means that the rectangle lies on the other side of the corner. The corner
  // moves there and the size turns positive, so the same ground is covered: a corner at x = 1000
  // with width -400 and angle 0 becomes x = 600 with width 400.
  if (dWidth < 0) {
    vPolarPnt(pntCorner, dWidth, dAngle, pntCorner);
    dWidth = -dWidth;
  }
  if (dLength < 0) {
    vPolarPnt(pntCorner, dLength, dAngle + 90, pntCorner);
    dLength = -dLength;
  }
  CGPoint far;
  vPolarPnt(pntCorner, dLength, dAngle + 90, far);
  // The aim is a rectangle whose length climbs the roof from the corner. The heights at both ends
  // of the length tell whether it runs level, uphill or downhill.
  const double h0 = fnHeight(pntCorner);
  const double h1 = fnHeight(far);
  if (std::fabs(h1 - h0) < kDormerLevelTolerance) {
    // The length runs along the eaves: width and length change places.
    CGPoint along;
    vPolarPnt(pntCorner, dWidth, dAngle, along);
    // With the corner at (0,0), width 1200, length 3000 and angle 0 on a roof climbing towards +x,
    // the corner becomes (0,3000), the angle -90 and the sizes change places. The new length of
    // 1200 then climbs along +x over the same rectangle. On a roof falling towards +x the other
    // branch starts from (1200,0) with angle 90.
    if (fnHeight(along) > h0) {
      pntCorner = far;
      dAngle -= 90;
    } else {
      pntCorner = along;
      dAngle += 90;
    }
    std::swap(dWidth, dLength);
  } else if (h1 < h0) {
    // The length runs downhill, so the rectangle is turned by half: the opposite corner becomes
    // the start and the sizes stay as they are.
    CGPoint opposite;
    vPolarPnt(far, dWidth, dAngle, opposite);
    pntCorner = opposite;
    dAngle += 180;
  }
}

CRCmdUKDormerWizard::CRCmdUKDormerWizard(UINT nID) : CRCmdDormerBase(nID) {
  m_nStep = 0;
  vDo();
}

bool CRCmdUKDormerWizard::bInUse(UINT nID) const {
  if (nID < ID_CMD_ESCAPE || nID > ID_CMD_RETURN) return false;
  return !(nID == ID_CMD_STEP_BACK && m_nStep <= 1);
}

void CRCmdUKDormerWizard::vNormalise() {
  CVogDoc* p = pDoc();
  if (!p) return;
  if (CRRoofSurface* s = pGetFirstSurfaceAt(*p, m_pntCorner)) {
    vNormaliseDormerRect(
        [s](const CGPoint& at) {
          CGPoint q = at;
          s->vSetPointHeight(q);
          return q.z;
        },
        m_pntCorner, m_dWidth, m_dLength, m_dAngle);
  }
  // No dormer plane exists yet at this point, so the top height is worked out from the common
  // settings and the common roof pitch.
  const double dBase = dDormerRafterDepth(*p) + p->dGetCommonDouble(kCommonRealCeilingLevel) +
                       p->dGetCommonDouble(kCommonRealRoomHeight);
  m_dTopHeight = dDormerSlopeHeight(*p, p->dGetCommonDouble(kCommonRealRoofPitch), dBase);
}

bool CRCmdUKDormerWizard::bCreateOpening() {
  CVogDoc* p = pDoc();
  if (!p) return false;
  vRecordUndo();
  vSetUndoAllowed(false);
  auto* pOpening = new CROpening(p, m_pntCorner, m_dAngle);
  pOpening->vSetWidth(m_dWidth);
  pOpening->vSetLength(m_dLength);
  pOpening->vBuildOutline();
  {
    CObject* pShowMode = nullptr;
    int* pLayer = nullptr;
    vGetDocFrameSettings(*p, &pShowMode, &pLayer);
    if (pLayer) pOpening->vSetLayer(*pLayer);
  }
  // The opening belongs to this method until vAdd. When it is refused it is deleted here, and the
  // undo point recorded above is taken back with it.
  if (!bConfirmNewOpening(*pOpening)) {
    delete pOpening;
    vUndoEdit();
    p->vRecalc(kRecalcAll);
    vRedraw();
    return false;
  }
  pOpening->vAdd(p);
  vRedraw();
  p->vUpdateExtents();
  p->vSetChanged();
  auto pMacro = std::make_unique<CROpeningWallMacro>(p);
  pMacro->vSetRectangle(m_pntCorner, m_dWidth, m_dLength, m_dAngle, m_dTopHeight);
  // The wall macro keeps a plain pointer to the opening, so it is filled in only after the opening
  // was accepted and added.
  pMacro->m_pOpening = pOpening;
  // The plane macro points at the old wall macro: it goes with it.
  m_pPlaneMacro.reset();
  m_pWallMacro = std::move(pMacro);
  return true;
}

bool CRCmdUKDormerWizard::bPlaneMacroStep() {
  CVogDoc* p = pDoc();
  if (m_pWallMacro) m_pWallMacro->vSetAngle(m_dAngle);
  const int nEnd = nRunGuidePlaneMacroDialog(p, m_pWallMacro.get(), m_pPlaneMacro);
  // The opening already fixes the dormer's place, so the planes are built right after the dialog,
  // unlike in the standard wizard, which still has to ask for the front line.
  if ((nEnd == kIdGuideNext || nEnd == kIdGuideFinish) && m_pPlaneMacro && p) {
    m_bFinishNow = nEnd == kIdGuideFinish;
    m_pPlaneMacro->vBuildRoof();
    m_pPlaneMacro->vSetCurrentLayer();
    vRecalcHolding151(*p, kRecalcRoof);
    return true;
  }
  if (nEnd == kIdGuideBack) {
    // Back gives up the opening as well. The caller then runs vOnEscape, which calls vUndoEdit a
    // second time; m_bUndoOpen is false by then, so no older undo step is lost.
    m_pPlaneMacro.reset();
    vUndoEdit();
  }
  return false;
}

void CRCmdUKDormerWizard::vAfterPlaneMacro() {
  if (!bPlaneMacroStep()) {
    vOnEscape();
    return;
  }
  vRedraw();
  // Set before the surface is looked for, so that Esc finds a step of at least 4 and takes the
  // opening back, also from the truss dialogs.
  m_nStep = 5;
  CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr;
  if (!s) {
    // Nothing to set the height of: the dormer is done as it stands.
    vTrussMacroSteps();
    return;
  }
  m_pWallMacro->pntToReference(m_pntHeight, pDoc(), m_pntCorner, m_dAngle);
  vPutActiveInsertPnt(m_pntHeight);
  vStartBand(m_pntHeight);
  vSetViewInput(pNewPntOrHeightInput(pDoc(), IDS_GUIDE_PROMPT_PNT_OR_HEIGHT, s->dGetBaseHeight(0), s->pGetParent()));
}

void CRCmdUKDormerWizard::vEnterStep(short nStep) {
  switch (nStep) {
    case 1:
      vAskPoint(IDS_OPENING_PROMPT_CORNER);
      break;
    case 2:
      vSetViewInput(new CRInpClick(IDS_OPENING_PROMPT_WIDTH, kKindLength, m_dWidth));
      vStartBand(m_pntCorner);
      break;
    case 3:
      vSetViewInput(new CRInpClick(IDS_OPENING_PROMPT_LENGTH, kKindLength, m_dLength));
      vStartBand(m_pntCorner);
      break;
    case 4:
      vSetViewInput(new CRInpAngle(IDS_OPENING_PROMPT_ANGLE, kKindAngle, 0, m_pntCorner));
      vStartBand(m_pntCorner);
      break;
    case 6:
      vAskHeight(IDS_GUIDE_PROMPT_HEIGHT);
      break;
    default:
      break;
  }
  m_nStep = nStep;
}

double CRCmdUKDormerWizard::dClickedSize(bool bAlongX) const {
  return dSnappedSize(LastEvent().pnt, m_pntCorner, bAlongX);
}

// Step 5 has no case in vEnterStep: it is entered from vAfterPlaneMacro, which first has to run
// the dialog and build the planes.
void CRCmdUKDormerWizard::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (m_nStep) {
    case 0:
      vReset();
      m_pWallMacro.reset();
      vEnterStep(1);
      return;
    case 1:
      m_pntCorner = ev.pnt;
      vPutActiveInsertPnt(m_pntCorner);
      vEnterStep(2);
      return;
    case 2:
      vStopBand();
      m_dWidth = ev.bClicked ? dClickedSize(true) : ev.dValue;
      vEnterStep(3);
      return;
    case 3:
      vStopBand();
      m_dLength = ev.bClicked ? dClickedSize(false) : ev.dValue;
      vEnterStep(4);
      return;
    case 4:
      vStopBand();
      m_dAngle = ev.dValue;
      vNormalise();
      // A refused opening starts the wizard over at the corner point.
      if (!bCreateOpening()) {
        m_nStep = 0;
        vDo();
        return;
      }
      vAfterPlaneMacro();
      return;
    case 5: {
      double dTyped = 0;
      // A typed height brings no point with it, so the start of the first surface's base line
      // stands in for the clicked one.
      if (bTypedHeight(ev, dTyped)) {
        if (CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr)
          s->vGetBaseStart(m_pntHeight);
        m_dHeight = dTyped;
      } else {
        m_pntHeight = ev.pnt;
      }
      if (m_pPlaneMacro) m_pPlaneMacro->vMatchHeight(m_pntHeight);
      vPutActiveInsertPnt(m_pntHeight);
      vStartBand(m_pntHeight);
      vEnterStep(6);
      return;
    }
    case 6:
      m_dHeight = ev.dValue;
      vApplyHeight();
      vTrussMacroSteps();
      return;
    default:
      return;
  }
}

void CRCmdUKDormerWizard::vBackFromTrussMacros() {
  if (m_pPlaneMacro) m_pPlaneMacro->vRemovePlanes();
  vRedraw();
  // Only the planes are removed; the opening stays. Step 4 is the state in which the roof dialog
  // first ran, so leaving the dialog now still undoes the opening through vOnEscape.
  m_nStep = 4;
  vAfterPlaneMacro();
}

void CRCmdUKDormerWizard::vOnEscape() {
  if (m_nStep == 1) {
    vEnd();
    return;
  }
  // Step 4 covers both the question for the angle, when nothing is built yet, and the roof dialog,
  // when the opening exists. The undo flag tells the two apart inside vUndoEdit.
  if (m_nStep >= 4) {
    vUndoEdit();
    vRedraw();
  }
  vStopBand();
  m_nStep = 0;
  vDo();
}

void CRCmdUKDormerWizard::vStepBack() {
  if (m_nStep <= 1) return;
  vStopBand();
  switch (m_nStep) {
    case 5:
      vBackFromTrussMacros();
      return;
    case 2:
      vEnterStep(1);
      return;
    // Up to the angle nothing has been added to the project, so going back only asks the previous
    // question again.
    case 3:
    case 4:
      vEnterStep(static_cast<short>(m_nStep - 1));
      return;
    case 6: {
      // The height point is asked again.
      m_nStep = 5;
      CRRoofSurface* s = m_pPlaneMacro ? m_pPlaneMacro->pGetFirstSurface() : nullptr;
      vStartBand(m_pntHeight);
      vSetViewInput(pNewPntOrHeightInput(pDoc(), IDS_GUIDE_PROMPT_PNT_OR_HEIGHT, s ? s->dGetBaseHeight(0) : 0,
                                         s ? s->pGetParent() : nullptr));
      return;
    }
    default:
      return;
  }
}

void CRCmdUKDormerWizard::vRestart() {
  // The dormer is done: the next one starts.
  m_bUndoOpen = false;
  vSetUndoAllowed(true);
  m_nStep = 0;
  vDo();
}

void CRCmdUKDormerWizard::vTerminate() { vStopBand(); }

void CRCmdUKDormerWizard::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  const CGPoint& c = m_pntCur;
  // The rectangle follows the cursor with what is known so far: first both sizes come from the
  // cursor, then the width is fixed, and at last both sizes are fixed and the cursor turns the
  // rectangle about the corner. From step 5 on the ordinary band is drawn.
  switch (m_nStep) {
    case 2:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, c.x - m_pntCorner.x, c.y - m_pntCorner.y, 0));
      return;
    case 3:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, m_dWidth, c.y - m_pntCorner.y, 0));
      return;
    case 4:
      vDrawXorPolyline(OpeningRectangle(m_pntCorner, m_dWidth, m_dLength, dGetDirection(m_pntCorner, c)));
      return;
    case 5:
    case 6:
      CRCommand::vDrawBand();
      return;
    default:
      return;
  }
}

CString CRCmdUKDormerWizard::sGetCoordText(const CGPoint& pnt, bool bThree) const {
  // While the angle is asked for, the direction from the corner to the cursor is shown instead of
  // coordinates. The two escaped bytes are the degree sign in UTF-8.
  if (m_nStep == 4) return CString::Formatted("%6.1f\xC2\xB0", dGetDirection(m_pntCorner, pnt));
  return CRCommand::sGetCoordText(pnt, bThree);
}

// ---------------------------------------------------------------- table

void vAddDormerCommand(CRCommandTable& table) {
  table.vAdd(
      ID_BUILD_DORMER_WIZARD,
      [](const CRInputEvent& ev) {
        GetCommandHost().vStartCommand(ev.nID, false, [&ev]() -> CRCommand* {
          CVogDoc* p = pGetCommandDoc();
          // The project's design code is read when the command starts and decides which wizard
          // runs.
          if (p && bIsUkCode(p->m_nDesignCode)) return new CRCmdUKDormerWizard(ev.nID);
          return new CRCmdStdDormerWizard(ev.nID);
        });
      },
      &bHasCommandDoc, &bIsCurrentCommand);
}
