/*
 * Lays rows of copies beside a model object picked from the selection, either by count or up to a
 * work point. A table handler takes the first selected object, clears the selection and starts the
 * command, whose vDo then moves one step on with each input. The last step records an undo step
 * before it adds copies to the document. Truss copies are then adjusted to girders, cut over
 * walls, recalculated and redrawn, while line copies are only redrawn, with module lines
 * renumbered first. The model pointer is dropped once the copies exist, and around a document
 * reload a truss model is found again by its end points.
 */
#include "building/cmd_truss_rows.h"

#include <cmath>

#include "annotation/line.h"
#include "annotation/module_line.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/menu_rules.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/doc_services.h"
#include "document/numbered_settings.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "geometry/polar_point.h"
#include "marks/crossing_adjust.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/service.h"
#include "truss/truss.h"
#include "walls/wall.h"
#include "walls/wall_services.h"

IMPLEMENT_DYNAMIC(CRCmdTCAnt, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdTCWork, CRCommand)
IMPLEMENT_DYNAMIC(CRCmdTCArea, CRCmdTCWork)
IMPLEMENT_DYNAMIC(CRCmdTCDist, CRCmdTCWork)

double CRCmdTCAnt::s_dModuleSpacing = 0;

namespace {

// The design code whose spacings are rounded to 10 instead of 50.
constexpr int kDesignCodeFineSpacing = 15;
// The workstation setting that centres the last copy before an end truss.
constexpr short kSettingCentreLastCopy = 21;
constexpr short kSettingTypeMisc = 2;
// The link type the row commands give an end linked to a roof line.
constexpr short kLinkTypeRowRoofLine = 104;
constexpr short kLinkTypeRoofLineFirst = 100;
// Tolerance in degrees for two directions to count as parallel.
constexpr double kParallel = 0.005;

void vTrussRowsUpdateViews(CVogDoc& doc) {
  doc.vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
}

// The new trusses are cut over the fire walls and cutting walls they cross.
void vSplitOverWalls(CVogDoc& doc) {
  auto* pTrusses = TRService<CRWallTrussServices>::Get();
  CRWallAr* pWalls = doc.pGetWallAr();
  if (!pTrusses || !pWalls) return;
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    CRWall* w = pWalls->pGetAt(i);
    if (w && (w->bIsFireWall() || w->bIsCutTruss())) pTrusses->vSplitTrussesOver(doc, *w);
  }
}

// The point lies on one of the truss's face lines (sides 0 and 2, within
// 0.5); never on a main type 3 truss.
bool bTrussHoldsPnt(const CRTruss& t, const CGPoint& pnt) {
  if (t.m_nMainType == kMainTypeRoofCutBeam) return false;
  for (int nSide : {0, 2}) {
    const CGPoint a = t.pntGetSideEnd(0, 0, nSide);
    const CGPoint b = t.pntGetSideEnd(0, 1, nSide);
    if (bPntOnSeg(a, b, pnt, 0.5)) return true;
  }
  return false;
}

bool bTrussRowsParallel(double a, double b) {
  const double d = std::fmod(std::fabs(a - b), 180.0);
  return d < kParallel || 180.0 - d < kParallel;
}

}  // namespace

// In effect this rounds up, with 0.9 of slack so that a value just above a multiple stays on it.
// With step 50, 623.7 has the lower multiple 600 and lies 23.7 above it, giving 650; 600.5 gives
// 600.
double dRoundSpacing(double x, int nDesignCode) {
  const int nStep = nDesignCode == kDesignCodeFineSpacing ? 10 : 50;
  const int nWhole = static_cast<int>(x);
  const int nLower = nWhole / nStep * nStep;
  return x - nLower > 0.9 ? nLower + nStep : nLower;
}

// The plan position comes from the centre line, but the heights are those of the truss's own ends.
void vGetCentreLine(const CRTruss& truss, CGPoint& p, CGPoint& q) {
  p = truss.pntGetCentreEnd(0);
  q = truss.pntGetCentreEnd(1);
  p.z = truss.pntGetEnd(0).z;
  q.z = truss.pntGetEnd(1).z;
}

CRTruss* pCopyTrussTo(CVogDoc& doc, const CRTruss& model, const CGPoint& a, const CGPoint& b, int nLayer) {
  CRTruss* pCopy = nullptr;
  { pCopy = static_cast<CRTruss*>(model.pCopy(nullptr, nullptr, nullptr)); }
  // The copy starts without the model's list of objects that link to it; only its own end links
  // are made anew below.
  pCopy->m_aLinkedBy.RemoveAll();
  pCopy->m_nRefLine = 1;
  pCopy->vSetLadder(false);
  pCopy->vSetEnd(0, a);
  pCopy->vSetEnd(1, b);
  // An end is linked only if the model's link there is in use and has an object. Types from 100 up
  // all become 104, so 102 turns into 104, while a type below 100 is kept.
  for (int n = 0; n < 2; ++n) {
    if (!model.nGetLinkUsed(n) || !model.pGetLink(n)) continue;
    short nType = model.nGetLinkType(n);
    if (nType >= kLinkTypeRoofLineFirst) nType = kLinkTypeRowRoofLine;
    pCopy->iLink(n, model.pGetLink(n), nType);
  }
  pCopy->vSetLayer(nLayer);
  pCopy->vUpdate();
  pCopy->vAdd(&doc);
  return pCopy;
}

// ---------------------------------------------------------------- CRCmdTCAnt

CRCmdTCAnt::CRCmdTCAnt(CRObject* pModel, UINT nID) : m_pModel(pModel) {
  // The class code is kept apart from the pointer because vAfterReload still needs it when the old
  // pointer can no longer be used.
  m_nModelCode = nGetClassCode(pModel);
  CVogDoc* pDoc = pGetCommandDoc();
  m_dSpacing = pDoc ? pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0;
  // The module line spacing is static, so it carries over from one run of the command to the next.
  // Until a size above 1 has been given, the document's common truss spacing is offered instead.
  if (m_nModelCode == kClassModuleLine && std::fabs(s_dModuleSpacing) > 1) m_dSpacing = s_dModuleSpacing;
  vBegin(nID, false);
}

bool CRCmdTCAnt::bInUse(UINT nID) const { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }

// Left is meant looking along the model from its first end to its second. A model that is neither
// truss nor line gives false.
bool CRCmdTCAnt::bOnLeftSide(const CGPoint& pnt) const {
  if (auto* t = dynamic_cast<const CRTruss*>(m_pModel)) return bIsOnPositiveSide(t->pntGetEnd(0), t->dGetAngle(), pnt);
  if (auto* l = dynamic_cast<const CRLine*>(m_pModel)) {
    CGPoint a, b;
    l->vGetPnts(a, b);
    return bIsOnPositiveSide(a, dGetDirection(a, b), pnt);
  }
  return false;
}

CGPoint CRCmdTCAnt::pntGetModelMid() const {
  CGPoint a, b;
  if (auto* t = dynamic_cast<const CRTruss*>(m_pModel)) {
    a = t->pntGetEnd(0);
    b = t->pntGetEnd(1);
  } else if (auto* l = dynamic_cast<const CRLine*>(m_pModel)) {
    l->vGetPnts(a, b);
  }
  return CGPoint((a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2);
}

// The arrow is drawn in XOR mode, so a second call with the same m_dAngle erases it. It must
// therefore be erased before the angle changes, or the old arrow stays on screen. The flag flips
// only when something was really drawn.
void CRCmdTCAnt::vDrawDirection() {
  CVogView* pView = pActivePlanView();
  if (!m_pModel || !pView || !pPlanLink()) return;
  const CGPoint mid = pntGetModelMid();
  CGPoint tip;
  vPolarPnt(mid, 1000, m_dAngle, tip);
  vDrawXorLine(mid, tip);
  CGPoint w1, w2;
  vPolarPnt(tip, 250, m_dAngle + 150, w1);
  vPolarPnt(tip, 250, m_dAngle - 150, w2);
  vDrawXorLine(tip, w1);
  vDrawXorLine(tip, w2);
  m_bArrowShown = !m_bArrowShown;
}

void CRCmdTCAnt::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  // The repaint wiped the arrow: it is drawn again.
  if (m_bArrowShown) {
    // The flag is cleared first because vDrawDirection flips it; otherwise the arrow would be
    // visible but recorded as hidden.
    m_bArrowShown = false;
    vDrawDirection();
  }
  CRCommand::vDraw(pDC, pCtx);
}

// Each case handles the answer to the question asked by the case before it, then asks the next
// one. The step is set with vGoTo before returning, so the next vDo call continues there.
void CRCmdTCAnt::vDo() {
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      if (!m_pModel) {
        vEnd();
        return;
      }
      m_dAngle = m_pModel->dGetNormalAngle();
      vDrawDirection();
      vAskInput<CRInpClick>(IDS_ROW_PROMPT_SPACING, kKindLength, m_dSpacing);
      vGoTo(EStep::kSpacing);
      return;
    case EStep::kSpacing: {
      const CRInputEvent& ev = LastEvent();
      if (ev.bClicked) {
        // The old arrow has to go before m_dAngle is changed. For a model at 30 degrees, a click
        // on its left gives 120 and one on its right gives -60.
        if (m_bArrowShown) vDrawDirection();
        const double a = m_pModel->dGetAngle();
        m_dAngle = bOnLeftSide(ev.pnt) ? a + 90 : a - 90;
        vDrawDirection();
      }
      // Input that is not a value leaves the offered spacing in force, so a click chooses the side
      // and moves on to the count.
      if (ev.eKind == EInputKind::kValue) m_dSpacing = ev.dValue;
      if (m_nModelCode == kClassModuleLine) s_dModuleSpacing = m_dSpacing;
      vAskInput<CRInpNumClick>(IDS_ROW_PROMPT_COUNT, kKindLength, 1);
      vGoTo(EStep::kCount);
      return;
    }
    case EStep::kCount: {
      const CRInputEvent& ev = LastEvent();
      // The count is cut to a whole number, so 3.7 gives 3, and input without a value means one
      // copy. A count of 0 makes none.
      m_nCount = ev.eKind == EInputKind::kValue ? static_cast<int>(ev.dValue) : 1;
      if (m_bArrowShown) vDrawDirection();
      // A negative count lays the row on the other side: -3 becomes 3 copies with the direction
      // turned by 180. The arrow has already been erased at the old angle.
      if (m_nCount < 0) {
        m_nCount = -m_nCount;
        m_dAngle += 180;
      }
      vCreateCopies();
      if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->vSetChanged();
      vEnd();
      return;
    }
  }
}

void CRCmdTCAnt::vCreateCopies() {
  if (m_nModelCode == kClassTruss)
    vCopyTrusses();
  else if (m_nModelCode == kClassLine)
    vCopyLines(false);
  else if (m_nModelCode == kClassModuleLine)
    vCopyLines(true);
}

void CRCmdTCAnt::vCopyTrusses() {
  CVogDoc* pDoc = pGetCommandDoc();
  auto* pModel = dynamic_cast<CRTruss*>(m_pModel);
  if (!pDoc || !pModel) return;
  vAddUndo();
  const int nLayer = nGetDocFrameLayer(*pDoc);
  CGPoint p, q;
  vGetCentreLine(*pModel, p, q);
  m_aMade.RemoveAll();
  for (int k = 1; k <= m_nCount; ++k) {
    // Each distance is measured from the model, not from the previous copy, so rounding does not
    // add up along the row. With spacing 600 and an offset of 20 the copies stand at 580, 1180 and
    // 1780 from the model's centre line.
    const double d = k * m_dSpacing - pModel->m_dRefOffset;
    m_aMade.Add(
        pCopyTrussTo(*pDoc, *pModel, pntPolarAtHeight(p, d, m_dAngle), pntPolarAtHeight(q, d, m_dAngle), nLayer));
  }
  // The model is not needed from here on, and the steps below may alter trusses; p and q were read
  // beforehand and still give the midpoint.
  m_pModel = nullptr;
  // A cancelled adjustment keeps the row as placed.
  bAdjustTrussesToGirders(*pDoc, m_aMade, p.vGetMid(q));
  // Walls are cut after the girder adjustment so that the cuts fit the final positions, and loads
  // are recalculated once, on the finished trusses.
  vSplitOverWalls(*pDoc);
  pDoc->vRecalc(kRecalcLoads);
  vTrussRowsUpdateViews(*pDoc);
}

void CRCmdTCAnt::vCopyLines(bool bModuleLines) {
  CVogDoc* pDoc = pGetCommandDoc();
  auto* pModel = dynamic_cast<CRLine*>(m_pModel);
  if (!pDoc || !pModel) return;
  vAddUndo();
  const int nLayer = nGetDocFrameLayer(*pDoc);
  CGPoint a, b;
  pModel->vGetPnts(a, b);
  m_aMade.RemoveAll();
  for (int k = 0; k < m_nCount; ++k) {
    // Unlike in the truss row, a and b move on by one spacing in each pass, so the first pass
    // already stands one spacing away from the model.
    a = pntPolarAtHeight(a, m_dSpacing, m_dAngle);
    b = pntPolarAtHeight(b, m_dSpacing, m_dAngle);
    CRLine* pCopy = nullptr;
    { pCopy = static_cast<CRLine*>(pModel->pCopy(nullptr, nullptr, nullptr)); }
    pCopy->vSetPnts(a, b);
    pCopy->vSetLayer(nLayer);
    pCopy->vAdd(pDoc);
    m_aMade.Add(pCopy);
  }
  m_pModel = nullptr;
  // Renumbering waits until all the copies are in the document, so that one pass covers them.
  if (bModuleLines)
    if (auto* pServices = TRService<CRDocModuleLineServices>::Get()) pServices->vRenumberModuleLines(*pDoc);
  vTrussRowsUpdateViews(*pDoc);
}

void CRCmdTCAnt::vOnEscape() {
  if (m_bArrowShown) vDrawDirection();
  vEnd();
}

// Testing the flag matters: if the arrow is already erased, another toggle would draw it again.
void CRCmdTCAnt::vTerminate() {
  if (m_bArrowShown) vDrawDirection();
  vStopBand();
}

// The model pointer is not kept across a reload, so the end points serve as its identity. They are
// stored for a truss only; with a line as model the command ends after the reload.
void CRCmdTCAnt::vBeforeReload() {
  if (auto* t = dynamic_cast<CRTruss*>(m_pModel)) {
    m_pntModelEnd0 = t->pntGetEnd(0);
    m_pntModelEnd1 = t->pntGetEnd(1);
  }
}

// The first truss whose two ends match in plan, in the same order, becomes the model again.
// Heights are not compared.
void CRCmdTCAnt::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  const bool bTruss = m_nModelCode == kClassTruss;
  m_pModel = nullptr;
  if (bTruss && pDoc)
    if (CObArray* pTrusses = pDoc->pGetTrussAr())
      for (CObject* o : *pTrusses)
        if (auto* t = dynamic_cast<CRTruss*>(o);
            t && t->pntGetEnd(0).bSame2D(m_pntModelEnd0) && t->pntGetEnd(1).bSame2D(m_pntModelEnd1)) {
          m_pModel = t;
          break;
        }
  if (!m_pModel) {
    // Without a model vDrawDirection returns at once, so the arrow cannot be toggled off; the flag
    // is simply reset.
    m_bArrowShown = false;
    vEnd();
  }
}

// ---------------------------------------------------------------- area and distance rows

CRCmdTCWork::CRCmdTCWork(CRTruss* pModel, UINT nID, UINT nSpacingPrompt, int nComboHeight)
    : m_pModel(pModel), m_nSpacingPrompt(nSpacingPrompt), m_nComboHeight(nComboHeight) {
  // The first step is not run here: the derived constructors call vDo themselves once this part is
  // set up.
  m_nID = nID;
  CVogDoc* pDoc = pGetCommandDoc();
  m_dSpacing = pDoc ? pDoc->dGetCommonDouble(kCommonRealTrussSpacing) : 0;
  vShowTitle(nID);
  m_nStep = 0;
}

bool CRCmdTCWork::bMayPick(CRObject* pObj) { return !m_pModel || pObj != static_cast<CRObject*>(m_pModel); }

bool CRCmdTCWork::bInUse(UINT nID) const { return nID == ID_CMD_ESCAPE || nID == ID_CMD_RETURN; }

void CRCmdTCWork::vDo() {
  CVogView* pView = pActivePlanView();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      if (!m_pModel) {
        vEnd();
        return;
      }
      vAskInput<CRInpClick>(m_nSpacingPrompt, kKindLength, m_dSpacing);
      vGoTo(EStep::kSpacing);
      return;
    case EStep::kSpacing:
      if (LastEvent().eKind == EInputKind::kValue) m_dSpacing = LastEvent().dValue;
      vAskPoint(IDS_ROW_PROMPT_WORK_POINT);
      vGoTo(EStep::kWorkPoint);
      return;
    case EStep::kWorkPoint:
      // The work point must be stored before the choice is built, because nPreselect may look at
      // what lies there.
      m_pntWork = LastEvent().pnt;
      if (pView && pPlanLink()) {
        // The active insertion point is moved to the work point while the choice is open; the old
        // one is kept so that vOnEscape can put it back.
        m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
        pPlanLink()->InsertPnt(pView) = m_pntWork;
        pPlanLink()->vSetInput(
            pView,
            new CRInpCombo(IDS_ROW_PROMPT_END_TRUSS, {IDS_ROW_CHOICE_END_TRUSS, IDS_ROW_CHOICE_NO_END_TRUSS},
                           nPreselect(), 50, m_nComboHeight),
            true);
      }
      vGoTo(EStep::kChoice);
      return;
    case EStep::kChoice: {
      int nChoice = static_cast<int>(LastEvent().dValue);
      // Without a valid choice the preselected entry counts. Index 0 means a truss at the work
      // point, 1 means none.
      if (LastEvent().eKind != EInputKind::kValue || nChoice < 0) nChoice = nPreselect();
      m_bEndTruss = nChoice == 0;
      vRemoveChoice();
      vCreateCopies();
      if (CVogDoc* pDoc = pGetCommandDoc()) pDoc->vSetChanged();
      // The step leaves kChoice before the command ends, so that vTerminate does not remove the
      // choice a second time and a further vDo does nothing.
      vGoTo(EStep::kDone);
      vEnd();
      return;
    }
    case EStep::kDone:
      return;
  }
}

void CRCmdTCWork::vRemoveChoice() {
  if (CRToolEntry* pBar = pGetToolEntry()) pBar->vHideCombo();
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vSetFocus(pView);
}

// Escape ends the command only at the spacing question. Later it goes back to the start, where the
// spacing given last is offered again; at the choice it first hides the list and restores the
// insertion point.
void CRCmdTCWork::vOnEscape() {
  switch (eGetStep<EStep>()) {
    case EStep::kSpacing:
      vEnd();
      return;
    case EStep::kChoice:
      vRemoveChoice();
      vPutActiveInsertPnt(m_pntSavedInsert);
      break;
    default:
      break;
  }
  vRunStep(EStep::kStart);
}

// What has to be tidied up depends on the step: the list at the choice, the prompt text at the
// spacing.
void CRCmdTCWork::vTerminate() {
  if (eGetStep<EStep>() == EStep::kChoice) vRemoveChoice();
  if (eGetStep<EStep>() == EStep::kSpacing) GetCommandHost().vSetPrompt(CString());
  vStopBand();
}

void CRCmdTCWork::vBeforeReload() {
  if (!m_pModel) return;
  m_pntModelEnd0 = m_pModel->pntGetEnd(0);
  m_pntModelEnd1 = m_pModel->pntGetEnd(1);
}

void CRCmdTCWork::vAfterReload() {
  CVogDoc* pDoc = pGetCommandDoc();
  m_pModel = nullptr;
  if (pDoc)
    if (CObArray* pTrusses = pDoc->pGetTrussAr())
      for (CObject* o : *pTrusses)
        if (auto* t = dynamic_cast<CRTruss*>(o);
            t && t->pntGetEnd(0).bSame2D(m_pntModelEnd0) && t->pntGetEnd(1).bSame2D(m_pntModelEnd1)) {
          m_pModel = t;
          break;
        }
  if (!m_pModel) vEnd();
}

// The model pointer is cleared here, so callers must finish all work on the model first. A
// negative nExtraRecalc means no second recalculation.
void CRCmdTCWork::vFinishCopies(int nExtraRecalc) {
  CVogDoc* pDoc = pGetCommandDoc();
  CGPoint p, q;
  if (m_pModel) vGetCentreLine(*m_pModel, p, q);
  m_pModel = nullptr;
  if (!pDoc) return;
  // A cancelled adjustment keeps the copies as placed.
  bAdjustTrussesToGirders(*pDoc, m_aMade, p.vGetMid(q));
  vSplitOverWalls(*pDoc);
  pDoc->vRecalc(kRecalcLoads);
  if (nExtraRecalc >= 0) pDoc->vRecalc(nExtraRecalc);
  vTrussRowsUpdateViews(*pDoc);
}

CRCmdTCArea::CRCmdTCArea(CRTruss* pModel) : CRCmdTCWork(pModel, ID_TC_AREA, IDS_ROW_PROMPT_SPACING, 70) { vDo(); }

// A truss at the work point is preselected only when the object picked there is a wall; with
// nothing found, or no point buffer, the choice is none.
int CRCmdTCArea::nPreselect() const {
  CRPntBuffer* pBuffer = pActivePntBuffer();
  if (!pBuffer) return 1;
  CRObject* pObj = nullptr;
  short nCode = 0;
  if (!pBuffer->bPickObjAt(m_pntWork, false, pObj, nCode)) return 1;
  return nCode == kClassWall ? 0 : 1;
}

// While the choice is open, Tab moves the keyboard focus back and forth between the plan and the
// list.
void CRCmdTCArea::vOnTab(UINT, UINT, UINT) {
  if (eGetStep<EStep>() != EStep::kChoice) return;
  CRCommandBar* pBar = GetCommandHost().pGetCommandBar();
  CVogView* pView = pActivePlanView();
  if (pView && pPlanLink() && pPlanLink()->bHasFocus(pView)) {
    if (pBar) pBar->vFocusCombo();
  } else if (pView && pPlanLink()) {
    pPlanLink()->vSetFocus(pView);
  }
}

void CRCmdTCArea::vGetPositions(CGPointArray& out) const {
  if (!m_pModel) return;
  CGPoint p, q;
  vGetCentreLine(*m_pModel, p, q);
  CGPoint r;
  bPerpFoot(p, q, m_pntWork, r);
  // The direction runs square from the model's centre line to the work point. It is fixed before
  // the line is shifted, and the foot is then taken again so that u is measured from the shifted
  // line.
  const double e = dGetDirection(r, m_pntWork);
  p = pntPolarAtHeight(p, m_pModel->m_dRefOffset, e + 180);
  q = pntPolarAtHeight(q, m_pModel->m_dRefOffset, e + 180);
  bPerpFoot(p, q, m_pntWork, r);
  const double u = r.dDist2D(m_pntWork);
  // Only whole spacings that fit are used: with u 2000 and spacing 600, n is 3 and the copies
  // stand at 600, 1200 and 1800. An end truss adds one at 2000. If the spacing exceeds u, n is 0
  // and at most the end truss remains.
  const int n = m_dSpacing < 1.1 ? 1 : static_cast<int>(u / m_dSpacing);
  const bool bCentreLast = m_bEndTruss && nGetSetting(kSettingTypeMisc, kSettingCentreLastCopy) != 0;
  for (int i = 0; i < n; ++i) {
    double d = (i + 1) * m_dSpacing;
    // The last regular copy goes midway between its predecessor and the work point, less a quarter
    // of the plan width. With u 2000, spacing 600 and width 48 that is (2000 + 1200) / 2 - 12 =
    // 1588 instead of 1800.
    if (i == n - 1 && bCentreLast) d = (u + i * m_dSpacing) / 2 - m_pModel->dGetPlanWidth() / 4;
    out.Add(pntPolarAtHeight(p, d, e));
    out.Add(pntPolarAtHeight(q, d, e));
  }
  if (m_bEndTruss) {
    out.Add(pntPolarAtHeight(p, u, e));
    out.Add(pntPolarAtHeight(q, u, e));
  }
}

void CRCmdTCArea::vCreateCopies() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pModel) return;
  vAddUndo();
  CGPointArray pos;
  vGetPositions(pos);
  const int nLayer = nGetDocFrameLayer(*pDoc);
  m_aMade.RemoveAll();
  CRTruss* pLast = nullptr;
  for (int i = 0; i + 1 < pos.GetSize(); i += 2) {
    pLast = pCopyTrussTo(*pDoc, *m_pModel, pos[i], pos[i + 1], nLayer);
    m_aMade.Add(pLast);
  }
  if (m_bEndTruss && pLast) {
    pLast->m_nRefLine = bIsOnPositiveSide(m_pModel->pntGetEnd(0), m_pModel->dGetAngle(), m_pntWork) ? 2 : 0;
    pLast->vUpdate();
  }
  vFinishCopies(-1);
}

CRCmdTCDist::CRCmdTCDist(CRTruss* pModel) : CRCmdTCWork(pModel, ID_TC_DIST, IDS_ROW_PROMPT_DIST_SPACING, 50) { vDo(); }

bool CRCmdTCDist::bInUse(UINT nID) const { return CRCmdTCWork::bInUse(nID) || nID == ID_CMD_TOGGLE; }

void CRCmdTCDist::vCreateCopies() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !m_pModel) return;
  if (!m_bEndTruss)
    if (CObArray* pTrusses = pDoc->pGetTrussAr())
      for (CObject* o : *pTrusses) {
        auto* t = dynamic_cast<CRTruss*>(o);
        if (!t || t == m_pModel || !bTrussRowsParallel(t->dGetAngle(), m_pModel->dGetAngle())) continue;
        if (!bTrussHoldsPnt(*t, m_pntWork)) continue;
        // The work point moves from the face of the parallel truss found there to its centre line,
        // so the spacing runs from centre to centre. Which end is taken does not matter, as only
        // the distance square to the model is used.
        m_pntWork = t->pntGetCentreEnd(0);
        break;
      }
  vAddUndo();
  CGPoint q, r;
  vGetCentreLine(*m_pModel, q, r);
  CGPoint s;
  bPerpFoot(q, r, m_pntWork, s);
  const double l = s.dDist2D(m_pntWork);
  const double b = dGetDirection(s, m_pntWork);
  // One interval more than fits keeps the even step from exceeding the given spacing: 2000 at 600
  // gives 4 intervals of 500. An exact fit is divided further too, so 1800 at 600 gives 4 of 450.
  int n = m_dSpacing < 1.1 ? 1 : static_cast<int>(l / m_dSpacing) + 1;
  // With an end truss the intervals run to its centre, half a thickness short of the work point.
  // For 2000 and thickness 45 that is 1977.5, so 4 steps of 494.375.
  const double t = m_bEndTruss ? l - m_pModel->dGetThickness() / 2 : l;
  const double dStep = t / n;
  // The rounded value is only stored as m_dCC; the copies are placed with the exact dStep. 494.375
  // is stored as 500.
  const double c = dRoundSpacing(dStep, pDoc->m_nDesignCode);
  // Without an end truss the last interval stays open, so 4 intervals give 3 copies and a single
  // interval gives none.
  if (!m_bEndTruss) --n;
  const short nSide = bIsOnPositiveSide(q, dGetDirection(q, r), m_pntWork) ? 2 : 0;
  const int nLayer = nGetDocFrameLayer(*pDoc);
  m_aMade.RemoveAll();
  for (int k = 1; k <= n; ++k) {
    double d = k * dStep - m_pModel->m_dRefOffset;
    const bool bLast = k == n;
    // The last copy is referred to line nSide rather than its centre, so its points lie half a
    // thickness further on. In the example with an end truss and no reference offset, 1977.5 +
    // 22.5 puts them exactly at the work point, 2000.
    if (bLast) d += m_pModel->dGetThickness() / 2;
    CRTruss* pCopy = pCopyTrussTo(*pDoc, *m_pModel, pntPolarAtHeight(q, d, b), pntPolarAtHeight(r, d, b), nLayer);
    if (bLast) {
      pCopy->m_nRefLine = nSide;
      pCopy->vUpdate();
    }
    pCopy->m_dCC = c;
    m_aMade.Add(pCopy);
  }
  // The model belongs to the row and gets the same value; this must come before vFinishCopies,
  // which clears the pointer.
  m_pModel->m_dCC = c;
  vFinishCopies(kRecalcGroupmarks);
}

// ---------------------------------------------------------------- the table

namespace {

// Taking the model also empties the whole selection, so this must be called once per start and its
// result kept. It returns null when nothing is selected.
CRObject* pTakeFirstSelected() {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  if (!pSel || pSel->GetSize() == 0) return nullptr;
  CRObject* pObj = pSel->pGetObject(0);
  pSel->vDeselectAll();
  return pObj;
}

// Only the first selected object is looked at, the same one pTakeFirstSelected will take, and the
// selection is left as it is. Lines and module lines count only for ID_TC_ANT.
bool bHasModel(UINT nID) {
  CVogDoc* pDoc = pGetCommandDoc();
  CRSelAr* pSel = pDoc ? pDoc->m_pSelection : nullptr;
  if (!pSel || pSel->GetSize() == 0) return false;
  const short nCode = nGetClassCode(pSel->pGetObject(0));
  if (nID == ID_TC_ANT) return nCode == kClassTruss || nCode == kClassLine || nCode == kClassModuleLine;
  return nCode == kClassTruss;
}

}  // namespace

namespace {

// A row command that starts from the first selected truss as its model.
template <class TCmd>
void vAddTrussModelCommand(CRCommandTable& table, UINT nID) {
  table.vAdd(
      nID,
      [](const CRInputEvent& ev) {
        auto* pModel = dynamic_cast<CRTruss*>(pTakeFirstSelected());
        if (!pModel) return;
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new TCmd(pModel); });
      },
      &bHasModel);
}

}  // namespace

void vAddTrussRowCommands(CRCommandTable& table) {
  table.vAdd(
      ID_TC_ANT,
      [](const CRInputEvent& ev) {
        CRObject* pModel = pTakeFirstSelected();
        if (!pModel) return;
        GetCommandEngine().vStartCommand(ev.nID, false, [&]() { return new CRCmdTCAnt(pModel, ev.nID); });
      },
      &bHasModel);
  vAddTrussModelCommand<CRCmdTCArea>(table, ID_TC_AREA);
  vAddTrussModelCommand<CRCmdTCDist>(table, ID_TC_DIST);
}

void vAddTrussRowMenuRules(CRMenuRules& rules) {
  // A row is laid out from one truss (the ant also from one line).
  rules.vAdd(ID_TC_ANT, [](const CRMenuContext& ctx) {
    return ctx.nSelected() <= 1 && (ctx.bOfTrusses() || bAskMenuQuery(ctx.queries.bIsLineKind, ctx.nCode));
  });
  rules.vAdd({ID_TC_AREA, ID_TC_DIST},
             [](const CRMenuContext& ctx) { return ctx.nSelected() <= 1 && ctx.bOfTrusses(); });
}
