/*
 * Runs the placing of braces as a step machine: vDo takes the last input event, acts on it for the
 * current step, asks for the next input and moves the step on. In joint mode two clicks give the
 * ends; in free mode a height is asked after each point. Both ways meet in vFinishBrace, which
 * makes one brace or first asks for a count and then makes a row. A wall brace leaves this path at
 * the first click, because that click gives both ends. The steps share the end points, the end
 * trusses and the joint list, so a project reload clears the trusses and joints and restarts a
 * half-entered brace.
 */
#include "building/cmd_bracing.h"

#include <cmath>
#include <cstdlib>
#include <limits>

#include "bracing/brace.h"
#include "bracing/brace_factories.h"
#include "bracing/brace_settings.h"
#include "commands/command_host.h"
#include "commands/command_table.h"
#include "commands/draw_helpers.h"
#include "commands/engine.h"
#include "commands/inputs.h"
#include "commands/insert_point.h"
#include "commands/plan_input.h"
#include "commands/plan_link.h"
#include "commands/tool_entry.h"
#include "document/recalc.h"
#include "document/vogdoc.h"
#include "exchange/dimensions.h"
#include "geometry/plane.h"
#include "model/class_codes.h"
#include "model/command_ids.h"
#include "model/display_items.h"
#include "model/draw_link.h"
#include "model/draw_utils.h"
#include "model/draw_view.h"
#include "model/pick_snap.h"
#include "model/point_buffer.h"
#include "model/show_mode.h"
#include "platform/exceptions.h"
#include "platform/service.h"
#include "platform/string_ids.h"
#include "truss/truss.h"
#include "truss/truss_kind.h"
#include "util/format.h"
#include "walls/wall.h"

IMPLEMENT_DYNAMIC(CRCmdBracing, CRCommand)

int CRCmdBracing::nLastBraceType = 1;
int CRCmdBracing::nLastBraceCount = 1;
// Nonzero opens the properties of a new brace before it is added to the project. The constructor
// hands out its address through m_pToggle, so a change made there is seen by the next brace.
int CRCmdBracing::bPropsAfterCreate = 1;

namespace {

// Input kinds: a plain click on the release; a point clicked, snapped or typed.
constexpr UINT kReleaseClick = 2;
constexpr short kKindPoint = 7;
constexpr short kKindCount = 7;
// The type list in the command bar.
constexpr int kComboWidth = 145;
constexpr int kComboDrop = 135;
// Brace types with a behaviour of their own.
constexpr int kTypeLongitudinal = 1;
constexpr int kTypeChevron = 3;
constexpr int kTypeRaking = 4;
constexpr int kTypeRow = 5;
constexpr int kTypeStrongback = 8;
constexpr int kTypeWall = 9;
constexpr int kTypeWallTie = 10;
// Point-buffer kinds (the colours the drawing records primitives with) and
// the snap flags of each type's end.
constexpr WORD kKindTruss = 10;
constexpr WORD kKindJoint = 22;
constexpr WORD kKindStrongback = 30;
constexpr WORD kKindNone = 0;
constexpr WORD kWallBraceKinds[] = {21, 10, 6, 27};
constexpr WORD kSnapEnds = 1;
constexpr WORD kSnapMidpoints = 2;
// Joint kinds 1 to 3 (the chords they sit on).
constexpr int kJointKindBottom = 1;
constexpr int kJointKindTop = 2;
constexpr int kJointKindBoth = 3;
// Wall sides (the face codes the wall brace measures from) and its geometry.
constexpr int kSideFar = 3;
constexpr int kSideNear = 2;
constexpr int kSideBack = 1;
constexpr double kWallBraceLength = 1450;
constexpr double kCompanionReach = 600;
constexpr double kAlongside = 50;
constexpr double kParallelDeg = 0.1;
// Dimension value 26 is the joist brace's drop.
constexpr int kDimJoistDrop = 26;

// Sets a display item of the active plan view; true when it changed.
bool bSetViewItem(int nItem, bool bOn) {
  // The value is written only when it differs, so the result tells the caller whether a redraw is
  // needed. No active view, no plan link and no show mode all count as unchanged.
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return false;
  bool bChanged = false;
  pPlanLink()->vWithClientDC(pView, [&](CDC&, const CRDrawView& v) {
    if (!v.m_pShowMode || (v.m_pShowMode->nGetValue(nItem) != 0) == bOn) return;
    v.m_pShowMode->vSetValue(nItem, bOn ? 1 : 0);
    bChanged = true;
  });
  return bChanged;
}

// Reads a display item of the active plan view. Without a view the item counts as off, which makes
// pntSnapToJoint leave the cursor alone.
bool bViewItem(int nItem) {
  CVogView* pView = pActivePlanView();
  if (!pView || !pPlanLink()) return false;
  bool bOn = false;
  pPlanLink()->vWithClientDC(
      pView, [&](CDC&, const CRDrawView& v) { bOn = v.m_pShowMode && v.m_pShowMode->nGetValue(nItem); });
  return bOn;
}

// Steps the distance d from p in plan at an angle in degrees, keeping the height. From (0, 0),
// 1000 at 90 degrees gives (0, 1000); a negative distance goes the other way.
CGPoint pntAlong(const CGPoint& p, double d, double dAngle) {
  const double r = dAngle * M_PI / 180.0;
  return CGPoint(p.x + d * std::cos(r), p.y + d * std::sin(r), p.z);
}

// The direction difference reduced to -180..180.
double dTurn(double a, double b) {
  // The remainder keeps the sign of the difference and stays within 360 either way, so one
  // correction is enough: 350 against 10 gives 340, which becomes -20.
  double d = std::fmod(a - b, 360.0);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return d;
}

// Opposite directions count as parallel too, because a brace or joist may have been drawn from
// either end: 0.05 against 180 differs by 179.95, which is within the tolerance of 180.
bool bParallel(double a, double b) {
  const double d = std::fabs(dTurn(a, b));
  return d < kParallelDeg || std::fabs(d - 180) < kParallelDeg;
}

// The plan distance between two segments (0 when they cross).
double dSegDist(const CGPoint& a, const CGPoint& b, const CGPoint& c, const CGPoint& d) {
  CGPoint x;
  if (bSegIntersect(a, b, c, d, x)) return 0;
  // When two segments do not cross, their shortest distance is reached at an end of one of them,
  // so the four end-to-segment distances cover every case.
  return std::min({dDistToSeg(a, c, d), dDistToSeg(b, c, d), dDistToSeg(c, a, b), dDistToSeg(d, a, b)});
}

// Moves the brace's ends onto the line parallel to the reference at the
// offset, on the side whose start lies nearer to the brace's start; nothing
// moves when the two do not run parallel.
void vShiftAlongside(const CGPoint& r0, const CGPoint& r1, double dOffset, CGPoint& b0, CGPoint& b1) {
  // With a reference along x from (0, 0), an offset of 50 and a brace starting at (200, 30), the
  // candidate starts are (0, 50) and (0, -50). The first is nearer, so the brace start moves to
  // (200, 50).
  const double dRef = dGetDirection(r0, r1);
  if (!bParallel(dRef, dGetDirection(b0, b1))) return;
  const CGPoint s1 = pntAlong(r0, dOffset, dRef + 90);
  const CGPoint s2 = pntAlong(r0, -dOffset, dRef + 90);
  const CGPoint& s = s1.dDist2D(b0) <= s2.dDist2D(b0) ? s1 : s2;
  const CGPoint t = pntAlong(s, 1000, dRef);
  CGPoint f;
  bPerpFoot(s, t, b0, f);
  // Only x and y move; the height is kept here and set by bPlaceWallBrace after the shift.
  b0 = CGPoint(f.x, f.y, b0.z);
  bPerpFoot(s, t, b1, f);
  b1 = CGPoint(f.x, f.y, b1.z);
}

}  // namespace

// ---------------------------------------------------------------- helpers

void vJointItemsFor(int nType, bool& bItem33, bool& bItem34) {
  switch (nType) {
    case 3:
    case 7:
      bItem33 = false;
      bItem34 = true;
      return;
    case 4:
    case 6:
      bItem33 = true;
      bItem34 = false;
      return;
    case 8:
    case 9:
    case 10:
      // With both items off, pntSnapToJoint returns the cursor unchanged, so the band follows the
      // mouse freely for these types.
      bItem33 = false;
      bItem34 = false;
      return;
    default:
      bItem33 = true;
      bItem34 = true;
      return;
  }
}

int nFitBraceType(int nType, bool bFloorProject) {
  if (bFloorProject && !bIsFloorBraceType(nType)) return kTypeStrongback;
  if (!bFloorProject && bIsFloorBraceType(nType)) return kTypeLongitudinal;
  return nType;
}

bool bNearestJoint(const CRJointData& data, const CGPoint& cursor, int nType, bool bItem33, bool bItem34,
                   CGPoint& out) {
  bool bFound = false;
  double dBest = 0;
  int nBestKind = 0;
  for (const auto& j : data.joints) {
    const int nKind = j->nGetSide();
    // Kinds outside 1 to 3 and special joints can never be a brace's end, whatever the display
    // items say.
    if (nKind < kJointKindBottom || nKind > kJointKindBoth || j->bIsSpecial()) continue;
    const bool bShown = (bItem34 && (nKind == kJointKindTop || nKind == kJointKindBoth)) ||
                        (bItem33 && (nKind == kJointKindBottom || nKind == kJointKindBoth));
    if (!bShown) continue;
    const CGPoint p = j->pntGetDrawPoint(data.pntOrigin, data.dDir, data.joints);
    const double d = p.dDist2D(cursor);
    // Normally the strictly nearer joint wins and the earlier one is kept on a tie. For types 3
    // and 4 the block below overrides this within a distance of 1. With type 3, a bottom joint at
    // 10.0 gives way to a top joint at 10.8, and a joint of kind 3 counts as both, so it is not
    // displaced by a top one.
    bool bTake = !bFound || d < dBest;
    if (bFound && std::fabs(d - dBest) <= 1) {
      // At about the same distance the type's chord wins.
      const bool bTop = nKind == kJointKindTop || nKind == kJointKindBoth;
      const bool bBottom = nKind == kJointKindBottom || nKind == kJointKindBoth;
      const bool bBestTop = nBestKind == kJointKindTop || nBestKind == kJointKindBoth;
      const bool bBestBottom = nBestKind == kJointKindBottom || nBestKind == kJointKindBoth;
      if (nType == kTypeChevron)
        bTake = bTop && !bBestTop;
      else if (nType == kTypeRaking)
        bTake = bBottom && !bBestBottom;
    }
    if (bTake) {
      bFound = true;
      dBest = d;
      nBestKind = nKind;
      out = p;
    }
  }
  return bFound;
}

bool bBraceAngleAndLength(int nType, const CGPoint& start, const CGPoint& end, double& dAngle, double& dLength) {
  const double dPlan = start.dDist2D(end);
  // Points closer than 0.5 in plan have no usable direction, so neither output is set.
  if (dPlan < 0.5) return false;
  // A temporary brace, never added to the project, supplies the length and tells whether this
  // type's angle is a slope.
  CRBrace probe(pGetCommandDoc(), nType, start, end);
  dLength = probe.dGetLength();
  if (probe.bAngleIsSlope()) {
    // The height difference is taken without its sign, so a falling brace shows the same slope as
    // a rising one: a plan length of 3000 with a rise or fall of 3000 gives 45 degrees.
    dAngle = std::atan2(std::fabs(end.z - start.z), dPlan) * 180.0 / M_PI;
  } else {
    dAngle = dGetDirection(start, end);
  }
  return true;
}

// ---------------------------------------------------------------- the command

CRCmdBracing::CRCmdBracing(UINT nID) {
  m_nID = nID;
  m_bSnap = 0;
  CVogDoc* pDoc = pGetCommandDoc();
  const bool bFloor = pDoc && pDoc->bIsFloorMode();
  // The remembered type may come from a project of the other kind, so it is fitted before the
  // display items and the list are set from it.
  nLastBraceType = nFitBraceType(nLastBraceType, bFloor);
  m_nType = nLastBraceType;
  // The three results are gathered first, so the view is redrawn once at most, and not at all when
  // everything was already shown as needed.
  const bool bBraces = bSetViewItem(SHOW_BRACING, true);
  const bool bTrusses = bSetViewItem(SHOW_TRUSSES, true);
  const bool bJoints = bSetJointItems(m_nType);
  if ((bBraces || bTrusses || bJoints) && pActivePlanView() && pPlanLink()) pPlanLink()->vRedraw(pActivePlanView());
  vShowTitle(nID);
  vBuildJointData();
  vFillTypeList();
  // The vDo below runs the start step at once, so the first prompt is up and the step is kFirst by
  // the time the constructor returns.
  vGoTo(EStep::kStart);
  m_pToggle = &bPropsAfterCreate;
  vDo();
}

CRCmdBracing::~CRCmdBracing() = default;

bool CRCmdBracing::bSetJointItems(int nType) {
  bool b33 = true;
  bool b34 = true;
  vJointItemsFor(nType, b33, b34);
  // Both calls are made before their results are joined. Written as one || expression, a change of
  // the first item would skip the setting of the second.
  const bool bA = bSetViewItem(SHOW_RAFTER_JOINTS, b33);
  const bool bB = bSetViewItem(SHOW_CEILING_JOINTS, b34);
  return bA || bB;
}

void CRCmdBracing::vBuildJointData() {
  // The joints are read once here and again after a reload, not at each mouse move. Each entry
  // keeps the truss's origin and direction, because bNearestJoint needs them to place a joint in
  // plan.
  arJointData.clear();
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc || !pDoc->pGetTrussAr()) return;
  for (CObject* o : *pDoc->pGetTrussAr()) {
    auto* t = dynamic_cast<CRTruss*>(o);
    if (!t) continue;
    auto data = std::make_unique<CRJointData>();
    data->pTruss = t;
    vReadJoints(*t, data->joints);
    data->pntOrigin = t->pntGetKbwOrigin(0, -1);
    data->dDir = t->dGetAngle();
    arJointData.push_back(std::move(data));
  }
}

void CRCmdBracing::vFillTypeList() {
  CRToolEntry* pBar = ::pGetToolEntry();
  if (!pBar) return;
  CVogDoc* pDoc = pGetCommandDoc();
  const bool bFloor = pDoc && pDoc->bIsFloorMode();
  pBar->vShowCombo(1, kComboWidth, kComboDrop);
  // The number of list positions comes from a string resource; text without a leading number gives
  // 0 and an empty list.
  const int nPositions = std::atoi(sLoadString(IDS_LIST_BRACE_TYPE_COUNT).c_str());
  int nItem = 0;
  for (int i = 0; i < nPositions; ++i) {
    const int nType = nBraceTypeAt(i);
    if (bIsFloorBraceType(nType) != bFloor) continue;
    pBar->vAddComboString(sLoadString(IDS_LIST_BRACE_TYPE_FIRST + nType));
    // Rows are counted apart from the positions, because types of the other project kind are
    // skipped. If positions 0 and 1 are skipped, position 2 fills row 0. The type is stored with
    // its row, so the selection does not depend on the row number.
    pBar->vSetComboItemData(nItem++, nType);
  }
  pBar->nSelectComboData(m_nType);
  // The clicks and the typed values go to the plan view; Tab reaches the list.
  if (CVogView* pView = pActivePlanView(); pView && pPlanLink()) pPlanLink()->vSetFocus(pView);
}

int CRCmdBracing::nGetSelectedType() const {
  // The list decides while it exists, so a type changed halfway through a brace takes effect at
  // once; m_nType stands in only when there is no list.
  if (const CRToolEntry* pBar = ::pGetToolEntry(); pBar && pBar->pGetCombo()) return pBar->nGetComboSelData();
  return m_nType;
}

void CRCmdBracing::vSelectType(int nType) {
  // Set before the list is touched, because without a list vOnComboSelect reads this very member
  // back through nGetSelectedType.
  m_nType = nType;
  if (CRToolEntry* pBar = ::pGetToolEntry(); pBar && pBar->pGetCombo()) pBar->nSelectComboData(nType);
  vOnComboSelect();
}

void CRCmdBracing::vOnComboSelect() {
  m_nType = nGetSelectedType();
  if (bSetJointItems(m_nType))
    if (CVogDoc* pDoc = pGetCommandDoc()) vRefreshDocViews(pDoc);
}

bool CRCmdBracing::bMayPick(CRObject* pObj) { return !dynamic_cast<CRTruss*>(pObj); }

void CRCmdBracing::vAskPoint(UINT nPrompt) {
  // Joint mode takes only a plain click, since the end must lie on a truss; free mode uses the
  // point input, which also takes typed coordinates.
  CRInput* pInput = bJointMode ? static_cast<CRInput*>(new CRInpPoint(nPrompt, kReleaseClick))
                               : static_cast<CRInput*>(new CRInpPnt(nPrompt, kKindPoint));
  vSetViewInput(new CRInpFunctionDecorator(pInput));
}

void CRCmdBracing::vAskHeight(const CGPoint& pnt) {
  // The height found with the point is offered as the default.
  CString sDefault;
  vFormatNumber(pnt.z, sDefault, 2, 2);
  vSetViewInput(new CRInpZHeight(IDS_BRACING_PROMPT_HEIGHT, sDefault));
}

CGPoint CRCmdBracing::pntSnapToJoint(const CGPoint& cursor) const {
  // While the count is asked both ends are already fixed, so the cursor is left as it is.
  if (!bJointMode || eGetStep<EStep>() == EStep::kCount) return cursor;
  const bool b33 = bViewItem(SHOW_RAFTER_JOINTS);
  const bool b34 = bViewItem(SHOW_CEILING_JOINTS);
  if (!b33 && !b34) return cursor;
  const int nType = nGetSelectedType();
  CGPoint best = cursor;
  double dBest = std::numeric_limits<double>::max();
  // The tie rule of bNearestJoint works within one truss; between trusses the strictly nearer
  // joint wins. There is no distance limit, so the band jumps to the nearest shown joint however
  // far away it is.
  for (const auto& data : arJointData) {
    CGPoint p;
    if (!bNearestJoint(*data, cursor, nType, b33, b34, p)) continue;
    const double d = p.dDist2D(cursor);
    if (d < dBest) {
      dBest = d;
      best = p;
    }
  }
  return best;
}

bool CRCmdBracing::bResolveEnd(const CGPoint& pnt, bool bTyped, CRTruss*& pTruss, CGPoint& out) const {
  // Cleared first, so a refused click leaves no truss behind. It stays null in free mode, and
  // vMakeBrace then binds no end.
  pTruss = nullptr;
  CRPntBuffer* b = pActivePntBuffer();
  if (!b) return false;
  if (bJointMode) {
    CVogDoc* pDoc = pGetCommandDoc();
    CRSnapMode* pSnap = pDoc ? pGetDocSnapMode(pDoc) : nullptr;
    // The snap flags belong to the project and are only borrowed for this one snap. They are put
    // back right after it, before the failed snap returns.
    const WORD nKeep = pSnap ? pSnap->nGetFlags() : 0;
    b->vClearKinds();
    switch (nGetSelectedType()) {
      case kTypeStrongback:
        if (pSnap) pSnap->vSetFlags(kSnapEnds);
        b->vAddKind(kKindStrongback);
        break;
      case kTypeWall:
        // A first click with type 9 goes to bPlaceWallBrace instead, so this case serves a second
        // end whose type was switched to 9 after the first click. The snap flags stay as they are.
        for (WORD k : kWallBraceKinds) b->vAddKind(k);
        break;
      case kTypeWallTie:
        b->vAddKind(kKindNone);
        break;
      default:
        if (pSnap) pSnap->vSetFlags(kSnapMidpoints);
        b->vAddKind(kKindJoint);
        break;
    }
    const bool bSnapped = b->bSnapToKinds(pnt, out);
    if (pSnap) pSnap->vSetFlags(nKeep);
    b->vClearKinds();
    if (!bSnapped) return false;
    // Only an end on a truss is taken in joint mode.
    b->vAddKind(kKindTruss);
    CRObject* pObj = nullptr;
    short nCode = 0;
    // The object is looked up at the snapped point, not at the click, so the truss belongs to the
    // end the brace will really have.
    if (b->bFindObjAt(out, pObj, nCode) && nCode == kClassTruss) pTruss = dynamic_cast<CRTruss*>(pObj);
    b->vClearKinds();
    return pTruss != nullptr;
  }
  // A typed point is where the user wants the end: it is taken as typed.
  if (bTyped) {
    out = pnt;
    return true;
  }
  return b->bSnapPnt(pnt, out);
}

void CRCmdBracing::vDo() {
  const CRInputEvent& ev = LastEvent();
  switch (eGetStep<EStep>()) {
    case EStep::kStart:
      // The trusses of the brace just made must not be tied to the next one.
      pTruss1 = nullptr;
      pTruss2 = nullptr;
      vAskPoint(IDS_BRACING_PROMPT_FIRST);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst: {
      // Input the step cannot use returns without moving the step, so the same prompt goes on
      // waiting. A refused end below does the same.
      if (!bCarriesPoint(ev)) return;
      // The flag may still be set from an earlier wall brace. Left on, the next wall brace would
      // get a second tie brace at the old place.
      bExtraBrace = false;
      if (bJointMode && nGetSelectedType() == kTypeWall) {
        // A click without a usable wall leaves the step at kFirst, ready for another click.
        if (bPlaceWallBrace(ev.pnt)) vFinishBrace();
        return;
      }
      CRTruss* pTruss = nullptr;
      CGPoint p;
      if (!bResolveEnd(ev.pnt, ev.eKind == EInputKind::kTypedPoint, pTruss, p)) return;
      pntFirst = p;
      pTruss1 = pTruss;
      vSetActiveInsertPnt(pntFirst);
      // Gives the band an end before the mouse moves, so it does not start out towards a point of
      // the previous brace.
      pntCurrent = pntSnapToJoint(pntFirst);
      vStartBand(pntFirst);
      if (bJointMode) {
        vAskPoint(IDS_BRACING_PROMPT_SECOND);
        vGoTo(EStep::kSecond);
      } else {
        vAskHeight(pntFirst);
        vGoTo(EStep::kFirstHeight);
      }
      return;
    }
    case EStep::kFirstHeight:
      // Only a typed value replaces the height; other input keeps the one found with the point.
      if (ev.eKind == EInputKind::kValue) pntFirst.z = ev.dValue;
      vAskPoint(IDS_BRACING_PROMPT_SECOND);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kSecond: {
      if (!bCarriesPoint(ev)) return;
      // The band's end is where the brace goes: the joint the band snapped to.
      const CGPoint at = bJointMode ? pntSnapToJoint(ev.pnt) : ev.pnt;
      CRTruss* pTruss = nullptr;
      CGPoint p;
      if (!bResolveEnd(at, ev.eKind == EInputKind::kTypedPoint, pTruss, p)) return;
      pntSecond = p;
      pTruss2 = pTruss;
      vSetActiveInsertPnt(pntSecond);
      if (bJointMode) {
        vFinishBrace();
      } else {
        vStartBand(pntSecond);
        vAskHeight(pntSecond);
        vGoTo(EStep::kSecondHeight);
      }
      return;
    }
    case EStep::kSecondHeight:
      if (ev.eKind == EInputKind::kValue) pntSecond.z = ev.dValue;
      vFinishBrace();
      return;
    case EStep::kCount: {
      // Input without a value repeats the last count, and a typed fraction is cut off, so 3.7
      // makes 3 braces.
      const int nCount = ev.eKind == EInputKind::kValue ? static_cast<int>(ev.dValue) : nLastBraceCount;
      nLastBraceCount = nCount;
      vStopBand();
      vMakeBraceRow(nCount);
      vRunStep(EStep::kStart);
      return;
    }
  }
}

void CRCmdBracing::vFinishBrace() {
  // The type is read once more at the end, so the brace gets the type chosen last, which is also
  // remembered for the next command.
  m_nType = nGetSelectedType();
  nLastBraceType = m_nType;
  if (m_nType == kTypeRow) {
    // A row cannot be made yet: the ends stay in pntFirst and pntSecond until the kCount step has
    // the number and calls vMakeBraceRow.
    vSetViewInput(new CRInpNum(IDS_BRACING_PROMPT_COUNT, kKindCount, nLastBraceCount));
    vStartBand(pntSecond);
    vGoTo(EStep::kCount);
    return;
  }
  vStopBand();
  vMakeBrace();
  vRunStep(EStep::kStart);
}

void CRCmdBracing::vMakeBrace() {
  CVogDoc* pDoc = pGetCommandDoc();
  if (!pDoc) return;
  // The undo step is recorded before the brace exists, so each way out that adds nothing has to
  // drop it again.
  vAddUndo();
  auto* pBrace = new CRBrace(pDoc, m_nType, pntFirst, pntSecond);
  pBrace->vSetLayer(nActiveLayer());
  if (pTruss1) pBrace->vBindEnd(0, pTruss1);
  if (pTruss2) pBrace->vBindEnd(1, pTruss2);
  pBrace->vTakeChordFromJoint();
  pBrace->vUpdateEnds();
  // Cancel comes before vAdd, so the brace is still owned here and can simply be deleted; after
  // vAdd it must not be.
  if (bPropsAfterCreate && !pBrace->nProperties(nullptr)) {
    delete pBrace;
    pDoc->vDropUndo();
    return;
  }
  pBrace->vAdd(pDoc);
  pDoc->vSetChanged();
  // The tie brace joins the same undo step and opens no properties of its own, so one undo is
  // enough for the pair.
  if (m_nType == kTypeWall && bExtraBrace) {
    auto* pExtra = new CRBrace(pDoc, kTypeWallTie, pntExtraStart, pntExtraEnd);
    pExtra->vSetLayer(nActiveLayer());
    if (pTruss1) pExtra->vBindEnd(0, pTruss1);
    pExtra->vUpdateEnds();
    pExtra->vAdd(pDoc);
  }
  if (m_nType == kTypeStrongback) pDoc->vRecalc(kRecalcBracing);
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
}

void CRCmdBracing::vMakeBraceRow(int nCount) {
  CVogDoc* pDoc = pGetCommandDoc();
  // A count below 1 is refused before the undo step is recorded, so nothing has to be taken back.
  if (!pDoc || nCount < 1) return;
  vAddUndo();
  std::vector<CRBrace*> row;
  vCreateDesignBraces(pDoc, nCount, pntFirst, pntSecond, pTruss1, pTruss2, nActiveLayer(), row);
  if (row.empty()) {
    pDoc->vDropUndo();
    return;
  }
  if (bPropsAfterCreate) {
    CObArray all;
    for (CRBrace* p : row) all.Add(p);
    // One dialog serves the whole row, opened on its first brace with all of them passed along.
    // The array only points to the braces, so on cancel each one is deleted here.
    if (!row.front()->nProperties(&all)) {
      for (CRBrace* p : row) delete p;
      pDoc->vDropUndo();
      return;
    }
  }
  for (CRBrace* p : row) p->vAdd(pDoc);
  pDoc->vSetChanged();
  pDoc->vUpdateExtents();
  vRefreshDocViews(pDoc);
}

bool CRCmdBracing::bPlaceWallBrace(const CGPoint& click) {
  CVogDoc* pDoc = pGetCommandDoc();
  CObArray* pWalls = pDoc ? pDoc->pGetWallAr() : nullptr;
  if (!pWalls) return false;
  pntCurrent = click;
  CRWall* pWall = nullptr;
  CGPoint F;
  double dBest = std::numeric_limits<double>::max();
  for (CObject* o : *pWalls) {
    auto* w = dynamic_cast<CRWall*>(o);
    CGPoint foot;
    double d = 0;
    // Keeps the wall whose far face is nearest to the click; on equal distances the earlier wall
    // stays. The null test must come first, as the cast fails for other objects.
    if (!w || !w->bFaceProjection(click, kSideFar, -1, foot, d) || d >= dBest) continue;
    dBest = d;
    pWall = w;
    F = foot;
  }
  if (!pWall) return false;
  CGPoint G;
  double dG = 0;
  if (!pWall->bFaceProjection(click, kSideNear, -1, G, dG) || G.bEqual(F)) return false;
  // The brace runs square through the wall, from the far face towards the near one. With F at (0,
  // 0) and G at (100, 0) the angle is 0 and the second end lies at (1450, 0). Coinciding feet
  // would give no direction and were refused above.
  const double a = dGetDirection(F, G);
  pntFirst = F;
  pntSecond = pntAlong(F, kWallBraceLength, a);
  pntSecond.z = pntFirst.z;
  pTruss1 = nullptr;
  pTruss2 = nullptr;
  // Never added to the project; it only supplies the width and thickness a wall brace has.
  const CRBrace wallBrace(pDoc, kTypeWall, pntFirst, pntSecond);
  // 1. Beside a parallel strongback or tie brace nearer than 50.
  const CRBrace* pNearBrace = nullptr;
  double dNear = std::numeric_limits<double>::max();
  if (CObArray* pBraces = pDoc->pGetBraceAr())
    for (CObject* o : *pBraces) {
      auto* b = dynamic_cast<CRBrace*>(o);
      if (!b || (b->m_nType != kTypeStrongback && b->m_nType != kTypeWallTie)) continue;
      if (!bParallel(b->dGetAngle(), a)) continue;
      const double d = dSegDist(b->m_pntStart, b->m_pntEnd, pntFirst, pntSecond);
      if (d < dNear) dNear = d, pNearBrace = b;
    }
  // The four cases are tried in order and the first that fits sets the height, so a brace
  // alongside wins over a joist alongside, and both win over a joist across.
  if (pNearBrace && dNear < kAlongside) {
    vShiftAlongside(pNearBrace->m_pntStart, pNearBrace->m_pntEnd, (pNearBrace->m_dWidth + wallBrace.m_dWidth) / 2,
                    pntFirst, pntSecond);
    // Lowers the brace by half the difference in thickness, which levels the undersides when
    // heights are taken at mid-thickness: 220 beside 45 lowers it by 87.5.
    pntFirst.z = pntSecond.z = pNearBrace->m_pntStart.z - (pNearBrace->m_dThickness - wallBrace.m_dThickness) / 2;
    return true;
  }
  // 2. Beside a parallel joist nearer than 50.
  const CRTruss* pNearJoist = nullptr;
  dNear = std::numeric_limits<double>::max();
  const CObArray* pTrusses = pDoc->pGetTrussAr();
  if (pTrusses)
    for (CObject* o : *pTrusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      if (!t || t->m_nMainType != kMainTypeJoist || !bParallel(t->dGetAngle(), a)) continue;
      const double d = dSegDist(t->pntGetEnd(0), t->pntGetEnd(1), pntFirst, pntSecond);
      if (d < dNear) dNear = d, pNearJoist = t;
    }
  if (pNearJoist && dNear < kAlongside) {
    // Half of each width keeps the two side by side without overlap: a joist 45 thick and a brace
    // 95 wide end up 70 apart, centre to centre.
    vShiftAlongside(pNearJoist->pntGetEnd(0), pNearJoist->pntGetEnd(1),
                    (pNearJoist->dGetThickness() + wallBrace.m_dWidth) / 2, pntFirst, pntSecond);
    pntFirst.z = pntSecond.z = pNearJoist->pntGetEnd(0).z;
    return true;
  }
  // 3. Below the first joist across it, with a tie brace along the wall.
  const CRDimensions* pDims = pDoc->pGetDimensions();
  const double dDrop = pDims ? pDims->nGetValue(kDimJoistDrop) : 0;
  if (pTrusses)
    for (CObject* o : *pTrusses) {
      auto* t = dynamic_cast<CRTruss*>(o);
      CGPoint x;
      if (!t || t->m_nMainType != kMainTypeJoist || !bParallel(t->dGetAngle(), a + 90)) continue;
      if (!bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), pntFirst, pntSecond, x)) continue;
      // The height must be set before the call below, which copies it to the tie brace. The first
      // crossing joist in the project's order counts, not the nearest.
      pntFirst.z = pntSecond.z = t->pntGetEnd(0).z - dDrop;
      vPrepareExtraBrace(*pWall, click, a);
      return true;
    }
  // 4. The project's joist height less the drop. A project that keeps no
  // joist height gives no brace rather than one at a made-up height.
  try {
    pntFirst.z = pntSecond.z = pDoc->dGetJoistValue() - dDrop;
  } catch (const CInvalidArgException&) {
    // The end points are already overwritten here, but the step stays at kFirst and the next
    // accepted click sets them again.
    return false;
  }
  return true;
}

void CRCmdBracing::vPrepareExtraBrace(const CRWall& wall, const CGPoint& click, double a) {
  // Looks up to 600 beyond the brace's second end for a joist across it. The tie brace ends at the
  // first one found, or level with the brace if there is none.
  const CGPoint Q = pntAlong(pntSecond, kCompanionReach, a);
  pntExtraEnd = pntSecond;
  if (CVogDoc* pDoc = pGetCommandDoc(); pDoc && pDoc->pGetTrussAr())
    for (CObject* o : *pDoc->pGetTrussAr()) {
      auto* t = dynamic_cast<CRTruss*>(o);
      CGPoint x;
      if (!t || t->m_nMainType != kMainTypeJoist || !bParallel(t->dGetAngle(), a + 90)) continue;
      if (bSegIntersect(t->pntGetEnd(0), t->pntGetEnd(1), pntSecond, Q, x)) {
        pntExtraEnd = x;
        break;
      }
    }
  double d = 0;
  // Without a foot on the back face the tie brace starts where the wall brace does.
  if (!wall.bFaceProjection(click, kSideBack, -1, pntExtraStart, d)) pntExtraStart = pntFirst;
  pntExtraStart.z = pntExtraEnd.z = pntFirst.z;
  double dTieThick = 0;
  double dTieWidth = 0;
  double dWallThick = 0;
  double dWallWidth = 0;
  if (CVogDoc* pDoc = pGetCommandDoc())
    if (const CRBraceSettings* s = pDoc->pGetBraceSettings()) {
      s->vGetRsnSize(dTieThick, dTieWidth);
      s->vGetRsSize(dWallThick, dWallWidth);
    }
  // Half of both widths sets the tie brace beside the wall brace instead of inside it: widths of
  // 45 and 95 shift it by 70. Without brace settings the shift is 0.
  const double dShift = (dTieWidth + dWallWidth) / 2;
  pntExtraStart = pntAlong(pntExtraStart, dShift, a + 90);
  pntExtraEnd = pntAlong(pntExtraEnd, dShift, a + 90);
  bExtraBrace = true;
}

void CRCmdBracing::vSetCurPnt(const CGPoint& pnt) {
  m_pntCur = pntSnapToJoint(pnt);
  pntCurrent = m_pntCur;
}

void CRCmdBracing::vShowCoords(const CGPoint& pnt, bool bThree) {
  // Angle and length make sense only while the second end is chased; otherwise the base class
  // shows the coordinates.
  if (eGetStep<EStep>() != EStep::kSecond || !m_bBand) {
    CRCommand::vShowCoords(pnt, bThree);
    return;
  }
  const int nType = nGetSelectedType();
  double dAngle = 0;
  double dLength = 0;
  CString sText;
  // While the band's end is within 0.5 of the first point there is nothing to measure, and the
  // pane is cleared by an empty text, except for type 0, which shows the cursor position.
  if (bBraceAngleAndLength(nType, pntFirst, pntCurrent, dAngle, dLength))
    sText = CString::Formatted("%.0f\xC2\xB0, %.0f mm", dAngle, dLength);
  else if (nType == 0)
    sText = CString::Formatted("%7.f,%7.f", pnt.x, pnt.y);
  GetCommandHost().vSetPaneText(3, sText);
}

void CRCmdBracing::vDrawBand() {
  if (!m_bBand || !m_bBandVisible || !pActivePlanView()) return;
  // Drawn to the snapped point, not to the raw cursor, so the band shows the end that a click
  // would take.
  vDrawXorLine(m_pntFix, pntCurrent);
}

bool CRCmdBracing::bMayDelete(CRObject* pObj) { return pObj != pTruss1 && pObj != pTruss2; }

void CRCmdBracing::vBeforeReload() {
  pTruss1 = nullptr;
  pTruss2 = nullptr;
  arJointData.clear();
}

void CRCmdBracing::vAfterReload() {
  vBuildJointData();
  // Nothing has been entered yet at this step, so the prompt that is already up stays valid.
  if (eGetStep<EStep>() == EStep::kFirst) return;
  vStopBand();
  vRunStep(EStep::kStart);
}

void CRCmdBracing::vOnEscape() {
  // The first Esc gives up a half-entered brace and asks for a first point again; only Esc at that
  // prompt ends the command.
  if (eGetStep<EStep>() == EStep::kFirst) {
    vEnd();
    return;
  }
  vStopBand();
  vRunStep(EStep::kStart);
}

void CRCmdBracing::vOnReturn() {
  // Enter completes only the steps that take a number; a point has to come from its own input.
  switch (eGetStep<EStep>()) {
    case EStep::kFirstHeight:
    case EStep::kSecondHeight:
    case EStep::kCount:
      vDo();
      return;
    default:
      return;
  }
}

void CRCmdBracing::vOnFunction() {
  bJointMode = !bJointMode;
  switch (eGetStep<EStep>()) {
    case EStep::kSecond:
    case EStep::kSecondHeight:
      // The first end and its truss are kept, and only the second end is asked again in the new
      // mode.
      vStartBand(pntFirst);
      vAskPoint(IDS_BRACING_PROMPT_SECOND);
      vGoTo(EStep::kSecond);
      return;
    case EStep::kFirstHeight:
      // The first point was taken under the old mode and its height is still open, so it is asked
      // again from the start.
      vStopBand();
      vAskPoint(IDS_BRACING_PROMPT_FIRST);
      vGoTo(EStep::kFirst);
      return;
    case EStep::kFirst:
      vAskPoint(IDS_BRACING_PROMPT_FIRST);
      return;
    case EStep::kCount:
      // Both ends are fixed by now and only the count is open, so the switch is turned back.
      bJointMode = !bJointMode;
      return;
    default:
      return;
  }
}

void CRCmdBracing::vOnTab(UINT, UINT, UINT) { vTabComboAndPlan(); }

void CRCmdBracing::vTerminate() {
  // The band and the type list both outlive a step, so they are taken down here when the command
  // ends.
  vStopBand();
  if (CRToolEntry* pBar = ::pGetToolEntry()) pBar->vHideCombo();
}

// Offered while the project has trusses; a running bracing command goes on.
void vAddBracingCommand(CRCommandTable& table) {
  vAddPlanCommand<CRCmdBracing>(table, ID_BRACING, [](UINT) {
    CVogDoc* pDoc = pGetCommandDoc();
    return pDoc && pDoc->pGetTrussAr() && pDoc->pGetTrussAr()->GetSize() > 0;
  });
}
