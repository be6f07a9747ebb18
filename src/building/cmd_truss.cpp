/*
 * Places trusses, beams, rafters, bracing and wall panels along lines given in the plan, with the
 * type and mark taken from the command bar. vDo moves from the start point to the end point, asks
 * some kinds for a height or a width, and hands over to vCreate, which makes one truss or several
 * pieces. Kinds that need no further value then pass through vAfterLastTruss, which may ask what
 * to do with the trusses the new one crosses. While the infill post type is chosen, a nested
 * command takes the events, mouse moves and drawing instead. m_pLastTruss and m_aCrossed are
 * borrowed pointers that have to stay valid until the crossing question is answered.
 */
#include "building/cmd_truss.h"

#include <cmath>

#include "building/cmd_infill_post.h"
#include "building/cmd_inter_beam.h"
#include "building/truss_geometry.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/doc_frames.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/formats.h"
#include "exchange/kbp_order.h"
#include "geometry/plane.h"
#include "marks/crossing_adjust.h"
#include "marks/roof_queries.h"
#include "marks/split_marks.h"
#include "marks/truss_searches.h"
#include "model/command_ids.h"
#include "model/common_settings.h"
#include "model/obarray.h"
#include "model/point_buffer.h"
#include "platform/keys.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "roof/roof_surface.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "truss/truss_services.h"
#include "walls/wall.h"
#include "walls/wall_services.h"

IMPLEMENT_DYNAMIC(CRCmdTruss, CRCommand)

// Off at start; it can be switched on only while the truss property sheet is
// part of the program (bCanEditNewTrusses).
int CRCmdTruss::s_bEditNewTrusses = 0;
// The last widths outlive the command and are offered as the next default. They are whole numbers:
// after 120.7 the prompt offers 120, though the truss itself gets the full value.
int CRCmdTruss::s_nLastWidthMain4 = 0;
int CRCmdTruss::s_nLastWidthMain6 = 0;

namespace {

// Common reals: the height of wall panels (main type 9) and of main type 10.
constexpr int kRealMain10Height = 99;
// Display items of the trusses: wall panels, all others.
constexpr int kItemWallPanels = 55;
constexpr int kItemTrusses = 6;
constexpr int kTrussComboWidth = 140;
constexpr int kTrussComboDrop = 250;
constexpr int kTrussMarkWidth = 50;

// The program's command bar with its extra combo and text field; null without one.

void vSplitKind(CVogDoc* pDoc, int nIndex, short& nMain, short& nSub) {
  // Without formats or with a negative index both parts stay -1, which lets callers compare them
  // without a separate test.
  nMain = nSub = -1;
  CRFormats* f = pDoc ? pDoc->pGetFormats() : nullptr;
  if (!f || nIndex < 0) return;
  f->nSplitTypeIndex(nIndex, nMain, nSub);
}

// The truss is cut over the fire walls and cutting walls it crosses; true when pieces were made.
bool bSplitOverWalls(CVogDoc& doc, CRTruss* pTruss) {
  // The service gets the document and the wall, and the change in the number of trusses tells
  // whether anything was cut. The callers let go of m_pLastTruss right afterwards.
  auto* pServices = TRService<CRWallTrussServices>::Get();
  CRWallAr* pWalls = doc.pGetWallAr();
  CObArray* pTrusses = doc.pGetTrussAr();
  if (!pServices || !pWalls || !pTrusses || !pTruss) return false;
  const int nBefore = pTrusses->GetSize();
  for (int i = 0; i < pWalls->GetSize(); ++i) {
    CRWall* w = pWalls->pGetAt(i);
    if (w && (w->bIsFireWall() || w->bIsCutTruss())) pServices->vSplitTrussesOver(doc, *w);
  }
  return pTrusses->GetSize() != nBefore;
}

// The extents are brought up to date first, so that the views are redrawn with the new ones.
void vTrussUpdateViews(CVogDoc& doc) {
  doc.vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(doc);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
}

}  // namespace

int nGetTypeGroupOfCmd(UINT nID) { return nID == ID_PLACE_WALL_PANEL ? 9 : 5; }

// Roof trusses and infill share slot 0, so choosing a type in one changes what the other starts
// with. vRefresh falls back to the first entry when the remembered type is not in its list.
UINT nGetLastTypeSlot(UINT nID) {
  if (nID == ID_PLACE_FLOOR_TRUSS) return 1;
  if (nID == ID_PLACE_WALL_PANEL) return 2;
  return 0;
}

namespace {

// Appends the type indices of one group that are active and match bFloor. The floor truss group is
// exempt from the floor test, so its active entries appear for either value of bFloor.
void vFillGroup(const CRFormats& f, short nGroup, bool bFloor, std::vector<int>& out) {
  constexpr short kGroupAll = kMainTypeFloorTruss;
  for (short e = 0; e < f.nGetGroupSize(nGroup); ++e) {
    if (!f.bIsActive(nGroup, e)) continue;
    if (nGroup == kMainTypeWindBrace && (e == 1 || e == 2)) continue;
    if (nGroup != kGroupAll && bIsFloorType(nGroup, e) != bFloor) continue;
    out.push_back(f.nGetTypeIndex(nGroup, e));
  }
  // Beam entry 1 is added for floors without asking bIsActive; the size test makes sure that index
  // 1 exists.
  if (nGroup == kMainTypeBeam && bFloor && f.nGetGroupSize(kMainTypeBeam) > 1)
    out.push_back(f.nGetTypeIndex(kMainTypeBeam, 1));
}

}  // namespace

// The order of out is the order of the combo. Group 8 comes first and the rest follow by number,
// except that floors take group 2 last: 8, 0, 1, 3 and so on, then 2.
void vGetOfferedTypes(const CRFormats& formats, UINT nID, std::vector<int>& out) {
  out.clear();
  const bool bFloor = nID == ID_PLACE_FLOOR_TRUSS;
  if (nID == ID_PLACE_ROOF_TRUSS || nID == ID_PLACE_FLOOR_TRUSS) {
    vFillGroup(formats, 8, bFloor, out);
    for (short g = 0; g < CRFormats::kGroups; ++g) {
      if (g == 8 || (bFloor && g == 2)) continue;
      vFillGroup(formats, g, bFloor, out);
    }
    if (bFloor) vFillGroup(formats, 2, bFloor, out);
  } else {
    vFillGroup(formats, static_cast<short>(nGetTypeGroupOfCmd(nID)), false, out);
  }
}

// ---------------------------------------------------------------- CRInpCombo2

bool CRInpCombo2::bOnLButtonUp(UINT nFlags, CPoint point) {
  // The plan position is stored before the base class handles the click, so that an event filled
  // from within that call already carries it.
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink())
    m_pntClick = pPlanLink()->pntToWorld(pView, pPlanLink()->ptLogicalOf(pView, point));
  m_bClicked = true;
  return CRInpCombo::bOnLButtonUp(nFlags, point);
}

void CRInpCombo2::vFillEvent(CRInputEvent& ev) const {
  CRInpCombo::vFillEvent(ev);
  if (m_bClicked) ev.pntClick = m_pntClick;
}

// ---------------------------------------------------------------- CRCmdTruss

CRCmdTruss::CRCmdTruss(UINT nID) {
  // Switches on the display item of the kind being placed if the active view hides it; otherwise
  // the new trusses would not show.
  m_nID = nID;
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) {
    const int nItem = nID == ID_PLACE_WALL_PANEL ? kItemWallPanels : kItemTrusses;
    if (!pFrames->nGetActiveViewItem(nItem)) {
      pFrames->bToggleActiveViewItem(nItem);
      if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
    }
  }
  vShowTitle(nID);
  // Comes before bInfillPostChosen below, which reads the type from the list and combo filled
  // here.
  vAddBarControls();
  m_nStep = 0;
  m_pToggle = &s_bEditNewTrusses;
  if (bInfillPostChosen())
    m_pInfillPost = std::make_unique<CRCmdInfillPost>(this);
  else
    vDo();
}

// Defined here, where CRCmdInfillPost is a complete type, as the unique_ptr needs it to be when it
// deletes the object.
CRCmdTruss::~CRCmdTruss() = default;

bool CRCmdTruss::bInfillPostChosen() const {
  short nMain = 0, nSub = 0;
  vSplitKind(pDoc(), nGetBarComboType(), nMain, nSub);
  return CRTrussKind(nMain, nSub).bIsInfillPost();
}

// Brings the nested command in line with the chosen type. Nothing happens if it already agrees, so
// changing between two ordinary types does not restart the line in progress.
void CRCmdTruss::vSyncInfillPost() {
  const bool bWanted = bInfillPostChosen();
  if (bWanted == (m_pInfillPost != nullptr)) return;
  vStopBand();
  if (bWanted) {
    m_pInfillPost = std::make_unique<CRCmdInfillPost>(this);
    return;
  }
  // The nested command cleans up before it is destroyed; then this one asks for a start point
  // again, as its own steps were idle until now.
  m_pInfillPost->vTerminate();
  m_pInfillPost.reset();
  vRunStep(EStep::kStart);
}

bool CRCmdTruss::bCanEditNewTrusses() { return TRService<CRTrussSheetServices>::bInstalled(); }

bool CRCmdTruss::bInUse(UINT nID) const {
  if (nID == ID_CMD_TOGGLE) return bCanEditNewTrusses();
  return nID != ID_CMD_STEP_BACK;
}

UINT CRCmdTruss::nGetMessageID(UINT nID) const {
  // The greyed option says what it waits for.
  if (nID == ID_CMD_TOGGLE && !bCanEditNewTrusses()) return IDS_TRUSS_SHEET_LATER;
  return nID;
}

// While the crossing question is open, an undo could take away the trusses it is about.
bool CRCmdTruss::bAllowUndo() {
  if (m_pInfillPost) return m_pInfillPost->bAllowUndo();
  return eGetStep<EStep>() != EStep::kCrossed;
}

bool CRCmdTruss::bMayDelete(CRObject* pObj) {
  if (m_pInfillPost) return m_pInfillPost->bMayDelete(pObj);
  // Only kCrossed waits for an answer about particular trusses. There the new truss and those in
  // m_aCrossed are refused, because the answer will use their pointers.
  if (eGetStep<EStep>() != EStep::kCrossed) return true;
  return pObj != m_pLastTruss && nFindPtr(m_aCrossed, pObj) < 0;
}

void CRCmdTruss::vBeforeReload() {
  if (m_pInfillPost) m_pInfillPost->vBeforeReload();
  // The objects go with the project's contents: nothing of them is kept.
  m_pLastTruss = nullptr;
  m_aCrossed.RemoveAll();
}

void CRCmdTruss::vAfterReload() {
  if (m_pInfillPost) m_pInfillPost->vAfterReload();
}

void CRCmdTruss::vOnEvent(const CRInputEvent& ev) {
  // The greyed option cannot be switched on by its id either.
  if (ev.nID == ID_CMD_TOGGLE && !bInUse(ID_CMD_TOGGLE)) return;
  // The toggle belongs to this command even while the nested one runs, so it goes to the base
  // class. Other events go to the nested command until this one has ended.
  if (!m_pInfillPost || bEnded() || ev.nID == ID_CMD_TOGGLE) {
    CRCommand::vOnEvent(ev);
    return;
  }
  m_pInfillPost->vOnEvent(ev);
  // The posts' command asked to leave: that ends this one as well (its 32814 is posted).
  if (m_pInfillPost->bEnded()) m_nStep = kStepEnded;
}

void CRCmdTruss::vOnMouseMove(UINT nFlags, CPoint point) {
  if (m_pInfillPost)
    m_pInfillPost->vOnMouseMove(nFlags, point);
  else
    CRCommand::vOnMouseMove(nFlags, point);
}

CVogDoc* CRCmdTruss::pDoc() const { return pGetCommandDoc(); }

void CRCmdTruss::vAddBarControls() {
  if (CRToolEntry* pBar = ::pGetToolEntry()) {
    pBar->vShowCombo(1, kTrussComboWidth, kTrussComboDrop);
    pBar->vShowEdit(1, kTrussMarkWidth);
  }
  vRefresh();
}

void CRCmdTruss::vRemoveBarControls() {
  if (CRToolEntry* pBar = ::pGetToolEntry()) {
    pBar->vHideCombo();
    pBar->vHideEdit();
  }
}

// Fills m_aTypes and the combo in the same order, so a combo position is also an index into
// m_aTypes; nGetBarComboType relies on that. Both are cleared first, so no old entries remain when
// there are no formats.
void CRCmdTruss::vRefresh() {
  CVogDoc* p = pDoc();
  CRFormats* f = p ? p->pGetFormats() : nullptr;
  m_aTypes.clear();
  m_nSel = -1;
  CRToolEntry* pBar = ::pGetToolEntry();
  if (pBar) {
    pBar->vShowCombo(1, kTrussComboWidth, kTrussComboDrop);
    if (QComboBox* pCombo = pBar->pGetCombo()) pCombo->clear();
  }
  if (!f) return;
  vGetOfferedTypes(*f, m_nID, m_aTypes);
  for (int n : m_aTypes) {
    short g = 0, e = 0;
    f->nSplitTypeIndex(n, g, e);
    if (pBar) pBar->vAddComboString(f->sGetName(g, e));
  }
  if (m_aTypes.empty()) return;
  const int nLast = f->nGetLastType(nGetLastTypeSlot(m_nID));
  // The first entry is the fallback. If the remembered type appears twice in the list, the later
  // position wins.
  m_nSel = 0;
  for (size_t i = 0; i < m_aTypes.size(); ++i)
    if (m_aTypes[i] == nLast) m_nSel = static_cast<int>(i);
  if (pBar) pBar->vSetComboSel(m_nSel);
  vSetMarkText(sMakeMarkInDoc(*p, m_aTypes[static_cast<size_t>(m_nSel)]));
}

// The bar's selection takes precedence and m_nSel serves when there is no bar. A position outside
// the list gives -1, on which vCreate makes nothing.
int CRCmdTruss::nGetBarComboType() const {
  int n = m_nSel;
  if (const CRToolEntry* pBar = ::pGetToolEntry()) n = pBar->nGetComboSel();
  if (n < 0 || n >= static_cast<int>(m_aTypes.size())) return -1;
  return m_aTypes[static_cast<size_t>(n)];
}

bool CRCmdTruss::bSelectType(int nTypeIndex) {
  for (size_t i = 0; i < m_aTypes.size(); ++i)
    if (m_aTypes[i] == nTypeIndex) {
      // The combo is set before vOnComboSelect is called, because that method reads the position
      // back from the bar.
      m_nSel = static_cast<int>(i);
      if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vSetComboSel(m_nSel);
      vOnComboSelect();
      return true;
    }
  return false;
}

// The bar's text comes first since the user may have typed over the proposed mark; m_sMark is the
// value without a bar.
CString CRCmdTruss::sGetMarkText() const {
  if (const CRToolEntry* pBar = ::pGetToolEntry()) return pBar->vGetEditText();
  return m_sMark;
}

void CRCmdTruss::vSetMarkText(const CString& sMark) {
  m_sMark = sMark;
  if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vSetEditText(sMark);
}

void CRCmdTruss::vOnComboSelect() {
  // From this step on a change of type is ignored, so it cannot disturb the question about a truss
  // that is already made.
  if (m_nStep >= static_cast<short>(EStep::kCrossed)) return;
  if (const CRToolEntry* pBar = ::pGetToolEntry()) m_nSel = pBar->nGetComboSel();
  const int n = nGetBarComboType();
  CVogDoc* p = pDoc();
  if (n >= 0 && p && p->pGetFormats()) {
    p->pGetFormats()->vSetLastType(nGetLastTypeSlot(m_nID), n);
    vSetMarkText(sMakeMarkInDoc(*p, n));
  }
  // Runs after the new type is stored, and may start or end the nested command. The focus then
  // goes back to the plan so that the keyboard works there.
  vSyncInfillPost();
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vSetFocus(pView);
}

void CRCmdTruss::vOnTab(UINT, UINT, UINT) { vTabComboEditAndPlan(); }

// Draws in XOR, so a second call with the same truss and angle erases the arrow, and the flag
// records which state is on screen. It must run before m_pLastTruss is cleared, or it returns at
// once and the arrow stays. With the middle at (0, 0) and angle 0, the tip is at (1000, 0) and the
// barbs end near (783, 125) and (783, -125).
void CRCmdTruss::vDrawArrow() {
  if (!m_pLastTruss || !pActivePlanView()) return;
  const CGPoint a = m_pLastTruss->pntGetEnd(0);
  const CGPoint b = m_pLastTruss->pntGetEnd(1);
  const CGPoint mid((a.x + b.x) / 2, (a.y + b.y) / 2);
  CGPoint tip, w1, w2;
  vPolarPnt(mid, 1000, m_dArrowAngle, tip);
  vPolarPnt(tip, 250, m_dArrowAngle + 150, w1);
  vPolarPnt(tip, 250, m_dArrowAngle - 150, w2);
  vDrawXorLine(mid, tip);
  vDrawXorLine(tip, w1);
  vDrawXorLine(tip, w2);
  m_bArrowShown = !m_bArrowShown;
}

void CRCmdTruss::vDraw(CDC* pDC, CRDrawContext* pCtx) {
  if (m_pInfillPost) {
    m_pInfillPost->vDraw(pDC, pCtx);
    return;
  }
  if (m_nStep == static_cast<short>(EStep::kCrossed) && m_bArrowShown) {
    // The repaint wiped the arrow: it is drawn again.
    m_bArrowShown = false;
    // vDrawArrow flips the flag, so it has to start from false to end as true.
    vDrawArrow();
  }
  CRCommand::vDraw(pDC, pCtx);
}

// Reads m_pntStart and m_pntEnd, so both ends must be known. Wall panels start with the height of
// the last panel; kinds without a proposal get 0.
double CRCmdTruss::dGetProposedHeight() const {
  short nMain = 0, nSub = 0;
  CVogDoc* p = pDoc();
  vSplitKind(p, nGetBarComboType(), nMain, nSub);
  // A beam beside an attic truss starts at the height of that truss.
  if (CRTrussKind(nMain, nSub).bIs2Sub2() && p && p->pGetTrussAr())
    return dGetMasterHeight(*p, pFindMasterTruss(*p->pGetTrussAr(), CGLine(m_pntStart, m_pntEnd)));
  if (nMain == kMainTypeWallPanel && p) return p->dGetCommonDouble(kCommonRealLastPanelEndHeight);
  return 0;
}

// A case handles the input its step was waiting for, then asks for the next or creates the truss.
// Steps that finish a line go back through vRunStep to ask for a new start point.
void CRCmdTruss::vDo() {
  CVogView* pView = pActivePlanView();
  CVogDoc* p = pDoc();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      vAskPoint(IDS_TRUSS_PROMPT_START);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      m_pntStart = LastEvent().pnt;
      if (pView && pPlanLink()) {
        // Kept so that vOnEscape can put the insert point back when the line is given up.
        m_pntSavedInsert = pPlanLink()->InsertPnt(pView);
        pPlanLink()->InsertPnt(pView) = m_pntStart;
        pPlanLink()->vSetInput(pView, new CRInpPnt(IDS_TRUSS_PROMPT_END, kKindLength), true);
      }
      vStartBand(m_pntStart);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond: {
      vOrthoSnap(pGetCommandDoc(), m_pntStart, LastEvent().pnt, m_pntEnd);
      vPutActiveInsertPnt(m_pntEnd);
      short nMain = 0, nSub = 0;
      vSplitKind(p, nGetBarComboType(), nMain, nSub);
      // Rafters, beams other than sub type 2, and common trusses of sub type 7 are created only
      // after a height is given.
      if ((nMain == kMainTypeRafter || (nMain == kMainTypeBeam && nSub != 2)) ||
          (nMain == kMainTypeCommon && nSub == 7)) {
        vStartBand(m_pntEnd);
        const UINT nPrompt = nMain == kMainTypeCommon ? IDS_TRUSS_PROMPT_HEIGHT_BEAM : IDS_TRUSS_PROMPT_HEIGHT;
        vAskInput<CRInpFloat>(nPrompt, kKindLength, 0, 0);
        vGoTo(EStep::kHeight);
        return;
      }
      // Wind braces and ladders need a width instead, given as a number or by a click beside the
      // line.
      if (nMain == kMainTypeWindBrace || nMain == kMainTypeLadder) {
        vStartBand(m_pntEnd);
        const int nLast = nMain == kMainTypeWindBrace ? s_nLastWidthMain4 : s_nLastWidthMain6;
        vAskInput<CRInpClick>(IDS_TRUSS_PROMPT_WIDTH, kKindLength, nLast);
        vGoTo(EStep::kWidth);
        return;
      }
      // vCreate takes the height from m_dHeight, so the proposal has to be stored before the call.
      if (CRTrussKind(nMain, nSub).bIs2Sub2() || nMain == kMainTypeWallPanel) m_dHeight = dGetProposedHeight();
      vStopBand();
      // A negative width tells vCreate to leave the depth of the truss as it is.
      vCreate(-1);
      vAfterLastTruss();
      return;
    }
    case EStep::kHeight:
      m_dHeight = LastEvent().dValue;
      vStopBand();
      vCreate(-1);
      vRunStep(EStep::kStart);
      return;
    case EStep::kCrossed: {
      // The choices count from 0 in the order offered by vAfterLastTruss: keep, adjust, split. An
      // event that is not a value, or a negative one, counts as 1, adjust.
      int nChoice = static_cast<int>(LastEvent().dValue);
      if (LastEvent().eKind != EInputKind::kValue || nChoice < 0) nChoice = 1;
      if (m_bArrowShown) vDrawArrow();
      if (nChoice == 2 && p && m_pLastTruss) vSplitCrossingTrusses(*p, *m_pLastTruss);
      if (nChoice == 1 && p && m_pLastTruss) {
        // The crossed trusses keep the side that was clicked, or the arrow's side.
        CGPoint side = LastEvent().pntClick;
        // Without a click the arrow decides: a point 100 away from the first end in the arrow's
        // direction is tested instead.
        if (!LastEvent().bClicked) vPolarPnt(m_pLastTruss->pntGetEnd(0), 100, m_dArrowAngle, side);
        const bool bLeft = bIsOnPositiveSide(m_pLastTruss->pntGetEnd(0), m_pLastTruss->dGetAngle(), side);
        vAdjustCrossingTrusses(m_aCrossed, m_pLastTruss, bLeft ? 1 : 0, &m_nAdjustState);
      }
      if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vHideCombo();
      // The walls cut last, after the crossing trusses have been adjusted or split.
      if (p && m_pLastTruss) bSplitOverWalls(*p, m_pLastTruss);
      if (p) vTrussUpdateViews(*p);
      m_pLastTruss = nullptr;
      m_aCrossed.RemoveAll();
      vSetUndoAllowed(true);
      vAddBarControls();
      vRunStep(EStep::kStart);
      return;
    }
    case EStep::kWidth: {
      vStopBand();
      const CRInputEvent& ev = LastEvent();
      double dWidth = 0;
      if (ev.bClicked) {
        const CGPoint c = pntSnappedToDrawing(ev.pnt);
        // The ends are swapped if needed so that the clicked point lies on the positive side of
        // the line; the width is its distance from the line.
        if (!bIsOnPositiveSide(m_pntStart, dGetDirection(m_pntStart, m_pntEnd), c)) std::swap(m_pntStart, m_pntEnd);
        dWidth = dDistToLine(m_pntStart, m_pntEnd, c);
      } else {
        dWidth = ev.dValue;
        // A negative width means the other side. Typing -800 swaps the ends and gives a width of
        // 800.
        if (dWidth < 0) {
          std::swap(m_pntStart, m_pntEnd);
          dWidth = -dWidth;
        }
      }
      short nMain = 0, nSub = 0;
      vSplitKind(p, nGetBarComboType(), nMain, nSub);
      (nMain == kMainTypeWindBrace ? s_nLastWidthMain4 : s_nLastWidthMain6) = static_cast<int>(dWidth);
      vCreate(dWidth);
      vRunStep(EStep::kStart);
      return;
    }
  }
}

// Asks about crossed trusses if there are any; otherwise it cuts over the walls at once. With a
// question pending that cut waits for the answer or for escape.
void CRCmdTruss::vAfterLastTruss() {
  CVogDoc* p = pDoc();
  if (m_pLastTruss && p) {
    m_aCrossed.RemoveAll();
    if (CObArray* pAll = p->pGetTrussAr(); pAll && vGetCrossedTrusses(*pAll, *m_pLastTruss, m_aCrossed) > 0) {
      m_dArrowAngle = dGetArrowAngle(*m_pLastTruss, m_aCrossed);
      vDrawArrow();
      // The type combo and the mark field are removed before the question sets its own list;
      // vAddBarControls brings them back once it is settled.
      vRemoveBarControls();
      if (CVogView* pView = pActivePlanView(); pView && pPlanLink())
        pPlanLink()->vSetInput(
            pView,
            new CRInpCombo2(IDS_TRUSS_PROMPT_CROSSED,
                            {IDS_TRUSS_CROSSED_KEEP, IDS_TRUSS_CROSSED_ADJUST, IDS_TRUSS_CROSSED_SPLIT}, 1, 100, 120),
            true);
      vSetUndoAllowed(false);
      vGoTo(EStep::kCrossed);
      return;
    }
    if (bSplitOverWalls(*p, m_pLastTruss)) vTrussUpdateViews(*p);
  }
  // Without a question nothing more is done with the last truss: it is not
  // kept for the next line, which may make none.
  m_pLastTruss = nullptr;
  vRunStep(EStep::kStart);
}

// Makes the trusses for the line from m_pntStart to m_pntEnd, using the chosen type, the mark text
// and m_dHeight. dWidth becomes the depth unless it is negative. Afterwards m_pLastTruss is the
// last piece made.
void CRCmdTruss::vCreate(double dWidth) {
  CVogDoc* p = pDoc();
  const int nIndex = nGetBarComboType();
  if (!p || nIndex < 0) return;
  short nMain = 0, nSub = 0;
  vSplitKind(p, nIndex, nMain, nSub);
  // A single click on a roof surface spans the surface; a line of no length
  // elsewhere makes no truss (but for a rafter piece, which takes its length
  // from the timber).
  m_pLastTruss = nullptr;
  // The start point is passed as a copy because m_pntStart is also where the call writes its
  // result.
  if (m_pntStart.bSame2D(m_pntEnd) && nMain != kMainTypeRafter)
    if (const CRRoofSurface* pSurface = pGetLowestSurfaceAt(*p, m_pntStart))
      vSpanSurfaceAt(*pSurface, CGPoint(m_pntStart), m_pntStart, m_pntEnd);
  // Tested again, as the surface may have given the line a length. Leaving here, before vAddUndo,
  // adds no empty undo step.
  if (m_pntStart.bSame2D(m_pntEnd) && nMain != kMainTypeRafter) return;
  vAddUndo();
  CGPointArray pnts;
  pnts.Add(m_pntStart);
  pnts.Add(m_pntEnd);
  // For these two infill types the line may be cut into several pieces, whose ends then stand in
  // pnts pair by pair.
  if (nMain == kMainTypeInfill && (nSub == 16 || nSub == 18))
    if (CObArray* pAll = p->pGetTrussAr()) vSplitAtCrossings(*pAll, nSub == 18, pnts);
  CRWallAr* pWalls = p->pGetWallAr();
  // An empty list stands in when the project has no walls, so nGetReferenceSide receives a valid
  // array in either case.
  CObArray noWalls;
  const CObArray& walls = pWalls ? static_cast<const CObArray&>(*pWalls) : noWalls;
  const int nLayer = nGetDocFrameLayer(*p);
  CRFormats* f = p->pGetFormats();
  CString sMark;
  double dPrevLength = -1;
  CRTruss* pMade = nullptr;
  // Two points make one truss: four points give the pieces 0-1 and 2-3, and the gap from 1 to 2
  // stays open.
  for (int k = 0; k + 1 < pnts.GetSize(); k += 2) {
    CGPoint a = pnts[k];
    CGPoint b = pnts[k + 1];
    auto* t = new CRTruss(p, CRTrussKind(nMain, nSub));
    t->vSetLayer(nLayer);
    // Main type 4 takes its plan width and main type 6 its ladder width from the depth.
    if (dWidth >= 0) t->m_dDepth = dWidth;
    if (f) f->vSetLastType(nGetLastTypeSlot(m_nID), nIndex);
    const double dLength = a.dDist2D(b);
    // The first piece takes the mark from the bar. A later one keeps the mark of the piece before
    // it if their lengths agree within 0.1. Lengths of 1200, 1200 and 900 thus use the bar's mark
    // twice and then a new one; 1200, 900 and 1200 use three marks, since only neighbours are
    // compared.
    if (k == 0)
      sMark = sGetMarkText();
    else if (std::fabs(dLength - dPrevLength) > 0.1)
      sMark = sMakeMarkInDoc(*p, nIndex);
    dPrevLength = dLength;
    t->iSetMark(sMark);
    // A rafter given by a single point gets its thickness as length, along x and centred on the
    // point: 60 thick at x = 500, it runs from 470 to 530.
    if (nMain == kMainTypeRafter && a.bSame2D(b)) {
      a.x -= t->dGetThickness() / 2;
      b.x += t->dGetThickness() / 2;
    }
    // Heights of the kinds that take one; a set height no longer follows the roof.
    if (nMain == kMainTypeRafter) {
      t->m_dHeight[0] = m_dHeight;
      t->m_bHeightSet[0] = 0;
    } else if (((nMain == kMainTypeBeam || nMain == kMainTypeWallPanel) && nSub != 1) ||
               (nMain == kMainTypeCommon && nSub == 7) || nMain == kMainTypeFloorTruss) {
      // Floor trusses take the height stored in the project, as vDo asks for none; the other kinds
      // here use the height given or proposed there.
      const double h = nMain == kMainTypeFloorTruss ? p->dGetCommonDouble(kRealMain10Height) : m_dHeight;
      for (int e = 0; e < 2; ++e) {
        t->m_dHeight[e] = h;
        t->m_bHeightSet[e] = 0;
      }
    }
    t->vSetEnd(0, a);
    t->vSetEnd(1, b);
    t->m_nRefLine = static_cast<short>(nGetReferenceSide(walls, nMain, nSub, a, b));
    {
      // The ends are set by now, and linking and attaching come before the support heights are
      // taken and the design data is read.
      t->vAutoLinkEnd(0);
      t->vAutoLinkEnd(1);
      if (CObArray* pAll = p->pGetTrussAr()) t->nAttachEnds(*pAll);
      // Floor trusses and wall panels stand at the level of what carries them.
      if (bIsFloorType(nMain, nSub) || nMain == kMainTypeWallPanel) vTakeSupportHeights(*p, *t);
      t->vReadKbi(p, true, 0);
    }
    t->vAdd(p);
    // The property sheet opens for a line that makes a single truss, not for one cut into pieces.
    if (s_bEditNewTrusses && bCanEditNewTrusses() && pnts.GetSize() <= 2) {
      CObArray one;
      one.Add(t);
      if (t->nProperties(&one) == 0) {
        // Given up: the lists that showed it since it went in let it go
        // before it is freed.
        t->vRemove(p);
        p->vRemoveFromLists(t);
        delete t;
        if (CRKbpOrder* pOrder = p->pGetKbpOrder()) pOrder->vRemoveUnknown(p);
        // Leaves before the default heights below are stored, and with m_pLastTruss still null, so
        // a truss given up brings no crossing question.
        return;
      }
    }
    // Stored from the truss and not from m_dHeight, since the supports or the property sheet may
    // have changed it. dGetProposedHeight offers it for the next panel.
    if (nMain == kMainTypeWallPanel && nSub != 1) p->vSetCommonDouble(kCommonRealLastPanelEndHeight, t->m_dHeight[0]);
    if (nMain == kMainTypeFloorTruss) p->vSetCommonDouble(kRealMain10Height, t->m_dHeight[0]);
    p->vSetChanged();
    if (CRKbpOrder* pOrder = p->pGetKbpOrder()) pOrder->vRemoveUnknown(p);
    t->vUpdate();
    p->vRecalc(kRecalcGroupmarks);
    m_pLastTruss = t;
    pMade = t;
  }
  p->vUpdateExtents();
  if (auto* pFrames = TRService<CRDocFrameLink>::Get()) pFrames->vUpdateAllViews(*p);
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vRedraw(pView);
  // The next mark is proposed only if something was made; otherwise the text in the bar stays.
  if (pMade) vSetMarkText(sMakeMarkInDoc(*p, nIndex));
}

void CRCmdTruss::vOnEscape() {
  // With no start point given yet, escape ends the command; later it gives up the current line and
  // asks for a new start point.
  if (eGetStep<EStep>() == EStep::kFirst) {
    vEnd();
    return;
  }
  vStopBand();
  CVogDoc* p = pDoc();
  if (eGetStep<EStep>() == EStep::kCrossed) {
    if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vHideCombo();
    // Escape leaves the crossed trusses as they are, but the walls still cut. The arrow is erased
    // while m_pLastTruss is still set.
    if (m_bArrowShown) vDrawArrow();
    if (p && m_pLastTruss && bSplitOverWalls(*p, m_pLastTruss)) vTrussUpdateViews(*p);
    m_pLastTruss = nullptr;
    m_aCrossed.RemoveAll();
    vAddBarControls();
    vSetUndoAllowed(true);
  } else if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) {
    pPlanLink()->InsertPnt(pView) = m_pntSavedInsert;
  }
  vRunStep(EStep::kStart);
}

void CRCmdTruss::vTerminate() {
  if (m_pInfillPost) m_pInfillPost->vTerminate();
  vStopBand();
  // Ending in the middle of the crossing question must erase the XOR arrow and allow undo again,
  // as vDo will not get to do it.
  if (eGetStep<EStep>() == EStep::kCrossed) {
    if (m_bArrowShown) vDrawArrow();
    vSetUndoAllowed(true);
  }
  vRemoveBarControls();
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vSetFocus(pView);
}

void vAddTrussCommands(CRCommandTable& table) {
  // One class serves all four ids; the id decides which types are offered and which slot remembers
  // the last one.
  for (UINT nID : {ID_PLACE_ROOF_TRUSS, ID_PLACE_FLOOR_TRUSS, ID_PLACE_INFILL, ID_PLACE_WALL_PANEL})
    table.vAdd(
        nID,
        [](const CRInputEvent& ev) {
          // A running truss command of the same id is left alone.
          if (auto* pRunning = dynamic_cast<CRCmdTruss*>(GetCommandEngine().pGetCommand());
              pRunning && pRunning->nGetID() == ev.nID && !pRunning->bEnded())
            return;
          // A function that makes the command is passed instead of a finished object, because the
          // constructor already fills the bar and asks for the first point.
          GetCommandEngine().vStartCommand(ev.nID, false, [&ev]() { return new CRCmdTruss(ev.nID); });
        },
        &bHasCommandDoc, &bIsCurrentCommand);
}
