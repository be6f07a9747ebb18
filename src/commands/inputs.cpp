/*
 * Implements the concrete inputs: numbers, angles, radii, points, lines, selections, list choices
 * and the decorators around them. Constructors show the prompt, typed characters pass a rule for
 * the kind of value, and Enter, a click, a step key or the function button completes the input by
 * posting an event. The value is worked out in vFillEvent while the event is being made, so a
 * handler must set its text, default or angle before it posts. Several click handlers first call
 * CRInput::bOnLButtonUp and stop when it has used the click for a closed menu or the insertion
 * point.
 */
#include "commands/inputs.h"

#include <cmath>

#include "commands/command.h"
#include "commands/command_host.h"
#include "commands/insert_point.h"
#include "commands/plan_link.h"
#include "document/vogdoc.h"
#include "geometry/plane.h"
#include "model/command_ids.h"
#include "model/point_buffer.h"
#include "platform/keys.h"
#include "util/format.h"

namespace {

// The quantity kind of roof pitches, which also take slopes.
constexpr short kKindSlope = 9;

// Null until pSetRoofHeightHook installs a function; CRInpSurfHeight::vOnFunction does nothing
// before that.
CRRoofHeightHook g_pfnRoofHeight = nullptr;

// The point that relative entries and coordinate prompts start from; a default CGPoint without an
// active plan view.
CGPoint pntInsert() {
  CVogView* pView = pActivePlanView();
  return pView ? pPlanLink()->InsertPnt(pView) : CGPoint();
}

int nDocCoordMode() {
  const CVogDoc* pDoc = pGetCommandDoc();
  return pDoc ? pDoc->m_nCoordMode : 0;
}

CString sPromptText(UINT nPromptId) { return nPromptId ? sLoadString(nPromptId) : CString(); }

// A number text that keeps a typed minus as the negated default.
double dValueOf(const CString& sText, double dDefault) {
  // Empty text takes the default and a lone minus its negative: with a default of 250, "" gives
  // 250 and "-" gives -250. Other text is read as a number.
  if (sText.IsEmpty()) return dDefault;
  if (sText == "-") return -dDefault;
  return dReadNumber(sText);
}

// A decimal input's text as its value: a slope of kind 9 turned into its angle first.
double dDecimalOf(CString sText, short nKind, double dDefault) {
  // sText is a copy because bSlopeToAngle rewrites it. The input keeps what was typed, so an event
  // carries the slope in sText and the angle in dValue. Empty text and a lone minus skip the
  // conversion, as they stand for the default, which is taken as it is.
  if (!sText.IsEmpty() && sText != "-" && nKind == kKindSlope) bSlopeToAngle(sText);
  return dValueOf(sText, dDefault);
}

// A click completed the input: the event says so.
void vHandOnClick(const CRInput& input, UINT nID, EInputKind eKind) {
  CRInputEvent ev = input.MakeEvent(nID, eKind);
  ev.bClicked = true;
  GetCommandHost().vPostEvent(ev);
}

// A button press or release at the input's point: the next step.
void vHandOnButton(const CRInput& input, bool bPressed) {
  // Press and release use the same step id; the command tells them apart by bPressed.
  CRInputEvent ev = input.MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kPoint);
  ev.bPressed = bPressed;
  ev.bClicked = true;
  GetCommandHost().vPostEvent(ev);
}

}  // namespace

CRRoofHeightHook pSetRoofHeightHook(CRRoofHeightHook pfn) {
  CRRoofHeightHook pOld = g_pfnRoofHeight;
  g_pfnRoofHeight = pfn;
  return pOld;
}

// CRInpNum

CRInpNum::CRInpNum(UINT nPromptId, short, int nDefault) : CRInput(true), m_nDefault(nDefault) {
  if (nPromptId) vShowPrompt(sPromptWithDefault(sPromptText(nPromptId), sFormatDefault(nDefault, 1)));
}

bool CRInpNum::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kInteger, m_sText, nChar); }

int CRInpNum::nGetValue() const { return m_sText.IsEmpty() ? m_nDefault : static_cast<int>(nReadInteger(m_sText)); }

void CRInpNum::vFillEvent(CRInputEvent& ev) const { ev.dValue = nGetValue(); }

// CRInpFloat

CRInpFloat::CRInpFloat(UINT nPromptId, short nKind, double dDefault, int nDecimals)
    : CRInpNum(true, 0), m_dDefault(dDefault), m_nKind(nKind) {
  if (!nPromptId) return;
  CString sDefault = sFormatDefault(dDefault, nDecimals);
  // The unit is appended only when the default is shown without decimals.
  if (nDecimals == 0) sDefault += "mm";
  vShowPrompt(sPromptWithDefault(sPromptText(nPromptId), sDefault));
}

CRInpFloat::CRInpFloat(UINT nPromptId, short nKind) : CRInpNum(true, 0), m_nKind(nKind) {
  // This form has no default to show, so the brackets stay empty. Empty text still evaluates to
  // m_dDefault.
  if (nPromptId) vShowPrompt(sPromptText(nPromptId) + " ( ): ");
}

bool CRInpFloat::bAcceptChar(UINT nChar) const {
  return bAcceptTypedChar(m_nKind == kKindSlope ? ECharRule::kSlope : ECharRule::kDecimal, m_sText, nChar);
}

// Unlike vFillEvent, this converts a slope inside m_sText itself, so sGetText returns the angle
// afterwards.
double CRInpFloat::dGetValue() {
  if (m_sText.IsEmpty()) return m_dDefault;
  if (m_sText == "-") return -m_dDefault;
  if (m_nKind == kKindSlope) bSlopeToAngle(m_sText);
  return dReadNumber(m_sText);
}

void CRInpFloat::vFillEvent(CRInputEvent& ev) const { ev.dValue = dDecimalOf(m_sText, m_nKind, m_dDefault); }

// CRInpClick

CRInpClick::CRInpClick(UINT nPromptId, short nKind, double dDefault) : CRInpFloat(nPromptId, nKind, dDefault, 1) {}

// A plain click counts as Enter: the event carries the typed text, or the default when nothing was
// typed, and m_bClicked records how the input was completed.
bool CRInpClick::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  m_bClicked = 1;
  CRInputEvent ev = MakeEvent(ID_CMD_RETURN, EInputKind::kValue);
  ev.bClicked = true;
  vHandOn(ev);
  return true;
}

// Reading clears the flag, so one click is reported once.
bool CRInpClick::bTakeClick() {
  const bool b = m_bClicked != 0;
  m_bClicked = 0;
  return b;
}

// CRInpSurfHeight

CRInpSurfHeight::CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dValue1, double dValue2,
                                 int nSetting)
    : CRInpClick(nPromptId, nKind, dDefault), m_dValue1(dValue1), m_dValue2(dValue2), m_nSetting(nSetting) {}

void CRInpSurfHeight::vOnFunction() {
  // The roof-height dialog belongs to the roof planes; without it the button does nothing.
  if (!g_pfnRoofHeight) return;
  CVogView* pView = pActivePlanView();
  // The view gives up the mouse capture first, so that the dialog can receive the mouse.
  if (pView) pPlanLink()->vCaptureMouse(pView, false);
  CString sResult;
  const bool bOk = g_pfnRoofHeight(pGetCommandDoc(), m_nSetting, m_dValue1, m_dValue2, sResult);
  if (!bOk) return;
  // The dialog's result is stored as if it had been typed, so vFillEvent reads it in the usual
  // way. A cancelled dialog leaves the text untouched and posts nothing.
  m_sText = sResult;
  vHandOn(ID_CMD_NEXT_STEP, EInputKind::kValue);
}

// CRInpAngle

CRInpAngle::CRInpAngle(UINT nPromptId, short nKind, double dDefault, const CGPoint& pntStart)
    : CRInpFloat(nPromptId, nKind, dDefault, 1), m_pntStart(pntStart) {}

// A click defines the angle as the direction from m_pntStart to the clicked point, after snapping
// and then vOrthoSnap. The result goes into m_dDefault, which the event uses once the text is
// empty.
bool CRInpAngle::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  // The unsnapped point is kept for the Ctrl case, which looks for the segment nearest to the
  // actual click.
  const CGPoint raw = m_pnt;
  CGPoint pnt = raw;
  CGPoint snapped;
  if (bSnap(raw, snapped)) pnt = snapped;
  CGPoint ortho;
  vOrthoSnap(pGetCommandDoc(), m_pntStart, pnt, ortho);
  m_pnt = ortho;
  // A click on the start point has no direction, so the earlier default stays.
  if (!m_pnt.bSame2D(m_pntStart)) m_dDefault = dGetDirection(m_pntStart, m_pnt);
  // Ctrl takes the direction of the nearest segment instead; if none is found, the direction
  // already worked out stands.
  if (nFlags & MK_CONTROL) {
    CGPoint p1;
    CGPoint p2;
    if (CRPntBuffer* pBuffer = pActivePntBuffer(); pBuffer && pBuffer->bNearestSegment(raw, p1, p2))
      m_dDefault = dGetDirection(p1, p2);
  }
  // Shift turns the result by a right angle, after Ctrl has had its effect: 30 becomes 120. The
  // sum is not wrapped at 360.
  if (nFlags & MK_SHIFT) m_dDefault += 90.0;
  // Typed text would win over the default in vFillEvent, so it must be gone before the event is
  // made.
  m_sText.Empty();
  vHandOnClick(*this, ID_CMD_NEXT_STEP, EInputKind::kValue);
  return true;
}

// CRInpRadius

CRInpRadius::CRInpRadius(UINT nPromptId, short nKind, double dDefault, const CGPoint& pntCentre)
    : CRInpFloat(nPromptId, nKind, dDefault, 1), m_pntCentre(pntCentre) {}

// Works like the angle input, but the distance from the centre becomes the default that the event
// carries.
bool CRInpRadius::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  CGPoint pnt = m_pnt;
  CGPoint snapped;
  if (bSnap(m_pnt, snapped)) pnt = snapped;
  CGPoint ortho;
  vOrthoSnap(pGetCommandDoc(), m_pntCentre, pnt, ortho);
  m_pnt = ortho;
  // A centre of (0, 0) and a final point of (300, 400) give 500. A click on the centre keeps the
  // earlier default, so it never yields a zero radius of its own.
  if (!m_pnt.bSame2D(m_pntCentre)) m_dDefault = std::hypot(m_pnt.x - m_pntCentre.x, m_pnt.y - m_pntCentre.y);
  m_sText.Empty();
  vHandOnClick(*this, ID_CMD_NEXT_STEP, EInputKind::kValue);
  return true;
}

// CRInpNumClick

CRInpNumClick::CRInpNumClick(UINT nPromptId, short nKind, int nDefault) : CRInpNum(nPromptId, nKind, nDefault) {}

bool CRInpNumClick::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  m_bClicked = 1;
  vHandOnClick(*this, ID_CMD_RETURN, EInputKind::kValue);
  return true;
}

// CRInpPoint

CRInpPoint::CRInpPoint(UINT nPromptId, UINT nOptions) : CRInput(true), m_nOptions(nOptions) {
  if (nPromptId) vShowPrompt(sPromptText(nPromptId));
}

bool CRInpPoint::bOnLButtonDown(UINT nFlags, CPoint point) {
  // Bit 1 of m_nOptions posts the press and bit 2 the release: 2 reports releases only, 3 reports
  // both.
  if (m_nOptions & 1) {
    // Called for its effect on m_pnt. The result is not used, so with Alt held the event is posted
    // as well, at the snapped point if one was found.
    CRInput::bOnLButtonUp(nFlags, point);
    // The base stores the flags only for a click without Alt, so they are set here before the
    // event copies them.
    m_nKeyFlags = nFlags;
    vHandOnButton(*this, true);
  }
  m_nKeyFlags = nFlags;
  return true;
}

bool CRInpPoint::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (m_nOptions & 2) {
    CRInput::bOnLButtonUp(nFlags, point);
    m_nKeyFlags = nFlags;
    vHandOnButton(*this, false);
  }
  m_nKeyFlags = nFlags;
  return true;
}

// CRInpAcc

CRInpAcc::CRInpAcc(UINT nPromptId) : CRInpPoint(nPromptId, 2) {}

// Only Enter and Esc have an effect; other characters are dropped, so no text builds up. Enter
// posts a bare step without a value, and clearing m_bClicked marks it as not coming from a click.
void CRInpAcc::vOnChar(UINT nChar, UINT, UINT) {
  if (nChar == 13) {
    m_bClicked = 0;
    vHandOn(ID_CMD_NEXT_STEP);
  } else if (nChar == 27) {
    vHandOn(ID_CMD_ESCAPE);
  }
}

// CRInp2pRadius

CRInp2pRadius::CRInp2pRadius(UINT nPromptId, double dDefault, bool bFunction)
    : CRInpPoint(0, 2), m_bFunction(bFunction ? 1 : 0), m_dDefault(dDefault) {
  // CRInpPoint was given prompt id 0 and showed nothing, so the prompt with its default is put
  // together here.
  if (nPromptId) vShowPrompt(sPromptText(nPromptId) + " (" + sFormatDefault(dDefault, 1) + ") : ");
  // The button belongs to this input for its lifetime; the destructor hides it under the same
  // condition.
  if (m_bFunction) GetCommandHost().vShowFunctionButton(true);
}

CRInp2pRadius::~CRInp2pRadius() {
  if (m_bFunction) GetCommandHost().vShowFunctionButton(false);
}

void CRInp2pRadius::vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) {
  // Cleared before the base posts the Enter event, so the command finds the value marked as typed.
  if (nChar == 13) m_bByClick = 0;
  CRInput::vOnChar(nChar, nRepeat, nFlags);
}

// The button flips a state of this input and, unlike the base version, does not reach the command.
void CRInp2pRadius::vOnFunction() { m_bFlip = m_bFlip ? 0 : 1; }

bool CRInp2pRadius::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kHeight, m_sText, nChar); }

double CRInp2pRadius::dGetValue() const { return dValueOf(m_sText, m_dDefault); }

void CRInp2pRadius::vFillEvent(CRInputEvent& ev) const { ev.dValue = dGetValue(); }

// CRInpLine

CRInpLine::CRInpLine(UINT nPromptId) : CRInput(true) {
  if (nPromptId) vShowPrompt(sPromptText(nPromptId));
}

bool CRInpLine::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  CRPntBuffer* pBuffer = pActivePntBuffer();
  CGPoint p1;
  CGPoint p2;
  // Without a segment to pick, the click is reported as not taken and no event is posted.
  if (!pBuffer || !pBuffer->bNearestSegment(m_pnt, p1, p2)) return false;
  // Saved first, because m_pnt is about to be replaced by the foot.
  m_pntClick = m_pnt;
  // The foot of the perpendicular onto the segment's line, beyond its ends too.
  const double dx = p2.x - p1.x;
  const double dy = p2.y - p1.y;
  const double d2 = dx * dx + dy * dy;
  // A segment of zero length has no direction; m_pnt then stays at the click and the division by
  // d2 is avoided.
  if (d2 > 0) {
    // t is the position along the segment, 0 at p1 and 1 at p2, and is not clamped. For p1 (0, 0),
    // p2 (10, 0) and a click at (12, 5), t is 120 / 100 = 1.2 and the foot is (12, 0).
    const double t = ((m_pntClick.x - p1.x) * dx + (m_pntClick.y - p1.y) * dy) / d2;
    m_pnt.x = p1.x + t * dx;
    m_pnt.y = p1.y + t * dy;
  }
  double a = std::atan2(dy, dx) * 180.0 / M_PI;
  // The direction is folded into 0 to 180 degrees, so that opposite directions mostly agree: -150
  // becomes 210 and then 30. Exactly 180 is kept. The test against 360 catches a tiny negative
  // angle that rounds up to 360 when shifted.
  if (a < 0) a += 360.0;
  if (a >= 360.0) a -= 360.0;
  if (a > 180.0) a -= 180.0;
  m_dAngle = a;
  vHandOnClick(*this, ID_CMD_NEXT_STEP, EInputKind::kPick);
  return true;
}

// The base version is not called, so dValue stays 0 for a picked line.
void CRInpLine::vFillEvent(CRInputEvent& ev) const {
  ev.dAngle = m_dAngle;
  ev.pntClick = m_pntClick;
}

void CRInpLine::vGetLine(CGPoint& pnt, double& dAngle) const {
  pnt = m_pnt;
  dAngle = m_dAngle;
}

// CRInpSel

CRInpSel::CRInpSel(UINT nPromptId) : CRInput(true) {
  if (nPromptId) vShowPrompt(sPromptText(nPromptId));
}

bool CRInpSel::bOnLButtonDown(UINT nFlags, CPoint point) {
  // A press that follows a menu or is made with Alt is swallowed without setting m_bPressed, so
  // the command sees no press event.
  if (GetCommandHost().m_bMenuClosed || bIsAltDown()) return true;
  m_pnt = pntToModel(point);
  m_bPressed = 1;
  m_nKeyFlags = nFlags;
  vHandOnButton(*this, true);
  return true;
}

bool CRInpSel::bOnLButtonUp(UINT nFlags, CPoint point) {
  // Tested before m_bPressed, since the press belonging to this release was ignored and left no
  // mark.
  if (GetCommandHost().m_bMenuClosed) return bEndClosedMenu();
  if (!m_bPressed) return false;
  m_bPressed = 0;
  // If the base takes the release, as it does when Alt is down by then, the command gets no
  // release event for the earlier press.
  if (!CRInput::bOnLButtonUp(nFlags, point)) {
    m_nKeyFlags = nFlags;
    vHandOnButton(*this, false);
  }
  m_nKeyFlags = nFlags;
  return true;
}

// CRInpCombo

CRInpCombo::CRInpCombo(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelect, int nWidth, int nHeight)
    : CRInput(true) {
  if (nPromptId) vShowPrompt(sPromptText(nPromptId));
  CRCommandBar* pBar = GetCommandHost().pGetCommandBar();
  // Without a command bar only the prompt is set, and vFillEvent later reports -1.
  if (!pBar) return;
  pBar->vShowCombo(2, nWidth, nHeight);
  // The strings go in before the selection is set, as nSelect refers to an entry of the filled
  // list.
  for (UINT nId : aStringIds) pBar->vAddComboString(sLoadString(nId));
  pBar->vSetComboSel(nSelect);
  pBar->vFocusCombo();
}

// Any left release in the view confirms the current choice. The base handler is skipped, so Alt
// has no special meaning here.
bool CRInpCombo::bOnLButtonUp(UINT, CPoint) {
  vHandOnClick(*this, ID_CMD_RETURN, EInputKind::kValue);
  return true;
}

void CRInpCombo::vFillEvent(CRInputEvent& ev) const {
  const CRCommandBar* pBar = GetCommandHost().pGetCommandBar();
  ev.dValue = pBar ? pBar->nGetComboSel() : -1;
}

// CRInpZHeight

CRInpZHeight::CRInpZHeight(UINT nPromptId, const CString& sDefault) : CRInput(true), m_sDefault(sDefault) {
  if (nPromptId) vShowPrompt(sPromptWithDefault(sPromptText(nPromptId), sDefault));
}

// The height comes from the z of the clicked point, snapped where possible. The insertion point
// moves there even without a snap.
bool CRInpZHeight::bOnLButtonUp(UINT, CPoint point) {
  CGPoint pnt = pntToModel(point);
  CGPoint snapped;
  const bool bSnapped = bSnap(pnt, snapped);
  if (bSnapped) pnt = snapped;
  if (CVogView* pView = pActivePlanView()) vSetInsertPnt(pView, pnt);
  // The height becomes the input's text and vFillEvent reads it back, so dValue has two decimals:
  // 2750.128 arrives as 2750.13.
  m_sText.Format("%.2f", pnt.z);
  CRInputEvent ev = MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kValue);
  // This handler leaves m_pnt alone, so the clicked point has to be put into the event by hand.
  ev.pnt = pnt;
  ev.bSnapped = bSnapped;
  ev.bClicked = true;
  vHandOn(ev);
  return true;
}

bool CRInpZHeight::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kHeight, m_sText, nChar); }

// dValue is set in both cases; the result tells a typed value (true) from the default (false).
bool CRInpZHeight::bGetValue(double& dValue) const {
  if (!m_sText.IsEmpty()) {
    dValue = dReadNumber(m_sText);
    return true;
  }
  dValue = dReadNumber(m_sDefault);
  return false;
}

void CRInpZHeight::vFillEvent(CRInputEvent& ev) const { bGetValue(ev.dValue); }

// CRInpPair

double CRInpPair::s_dStepDist = 1000.0;

CRInpPair::CRInpPair(UINT nPromptId, short nKind) : CRInput(true), m_nKind(nKind) {
  m_pnt.x = 0;
  m_pnt.y = 0;
  // The bare prompt is kept because the coordinate prompt is rebuilt from it whenever the mode or
  // the insertion point changes.
  m_sPrompt = sPromptText(nPromptId);
  if (nPromptId) vShowCoordPrompt();
}

void CRInpPair::vShowCoordPrompt() { vShowPrompt(sCoordPrompt(m_sPrompt, nDocCoordMode(), pntInsert())); }

bool CRInpPair::bOnKeyDown(UINT nChar, UINT, UINT) {
  CString sStep;
  // False hands back a key that is not a step key. For a step key the text is replaced by the
  // step, whose length s_dStepDist is shared by all inputs of this class.
  if (!bStepKeyText(nChar, m_sText, GetCommandHost().bIsKeyDown(VK_SHIFT), s_dStepDist, sStep)) return false;
  m_sText = sStep;
  // A step that does not parse posts no event, yet the key still counts as taken.
  if (bParseText()) {
    CRInputEvent ev = MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kKey);
    ev.nKey = nChar;
    vHandOn(ev);
  }
  return true;
}

void CRInpPair::vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) {
  // Enter posts a typed point only if the text parses. Otherwise the base handles it and posts
  // ID_CMD_RETURN with the text as a plain value.
  if (nChar == 13 && bParseText()) {
    vHandOn(ID_CMD_NEXT_STEP, EInputKind::kTypedPoint);
    return;
  }
  CRInput::vOnChar(nChar, nRepeat, nFlags);
}

// Text typed for the old mode is discarded. The prompt uses nMode, not nDocCoordMode(), because
// the document takes the new mode only after the input.
void CRInpPair::vSetCoordMode(int nMode) {
  m_sText.Empty();
  vShowPrompt(sCoordPrompt(m_sPrompt, nMode, pntInsert()));
}

bool CRInpPair::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kPair, m_sText, nChar); }

bool CRInpPair::bParseText() { return bParsePairText(m_sText, pntInsert(), nDocCoordMode(), m_pnt); }

// CRInpPnt

CRInpPnt::CRInpPnt(UINT nPromptId, short nKind) : CRInpPair(false, nKind) {
  // The base constructor has just set the arrow, so the cross has to be set after it.
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vSetCursor(pView, ECursor::kCross);
  // Starting at the insertion point gives the input a meaningful point before anything is clicked
  // or typed.
  m_pnt = pntInsert();
  m_sPrompt = sPromptText(nPromptId);
  if (nPromptId) vShowCoordPrompt();
}

CRInpPnt::CRInpPnt(const CString& sPrompt, short nKind) : CRInpPair(false, nKind) {
  if (CVogView* pView = pActivePlanView()) pPlanLink()->vSetCursor(pView, ECursor::kCross);
  m_pnt = pntInsert();
  m_sPrompt = sPrompt;
  // Shown unconditionally, whereas the constructor taking an id shows no prompt for id 0.
  vShowCoordPrompt();
}

bool CRInpPnt::bOnLButtonUp(UINT nFlags, CPoint point) {
  if (CRInput::bOnLButtonUp(nFlags, point)) return true;
  m_bClicked = 1;
  CGPoint snapped;
  // A miss is no failure: the event then carries the raw click, and bSnapped tells the command
  // which of the two it got.
  const bool bSnapped = bSnap(m_pnt, snapped);
  if (bSnapped) m_pnt = snapped;
  CRInputEvent ev = MakeEvent(ID_CMD_NEXT_STEP, EInputKind::kSnappedPoint);
  ev.bSnapped = bSnapped;
  ev.bClicked = true;
  vHandOn(ev);
  return true;
}

bool CRInpPnt::bAcceptChar(UINT nChar) const { return bAcceptTypedChar(ECharRule::kPoint, m_sText, nChar); }

bool CRInpPnt::bParseText() { return bParsePointText(m_sText, pntInsert(), nDocCoordMode(), m_pnt); }

// CRInpPntOrHeight

CRInpPntOrHeight::CRInpPntOrHeight(UINT nPromptId, short nKind, double dHeight)
    : CRInpPnt(nPromptId, nKind), m_dHeight(dHeight) {}

CRInpPntOrHeight::CRInpPntOrHeight(UINT nPromptId, short nKind, double dHeight, double dValue2, double dValue3)
    : CRInpPnt(nPromptId, nKind), m_dHeight(dHeight), m_dValue2(dValue2), m_dValue3(dValue3) {}

// Decorators

CRInputDecorator::CRInputDecorator(CRInput* pInput) : CRInput(false), m_pInput(pInput ? pInput : new CRInput(false)) {}

// The decorator owns the wrapped input, including the plain CRInput it creates when given null;
// nobody else may delete it.
CRInputDecorator::~CRInputDecorator() { delete m_pInput; }

// The function button is visible exactly as long as the decorator lives, so wrapping an input is
// enough to offer it.
CRInpFunctionDecorator::CRInpFunctionDecorator(CRInput* pInput) : CRInputDecorator(pInput) {
  GetCommandHost().vShowFunctionButton(true);
}

CRInpFunctionDecorator::~CRInpFunctionDecorator() { GetCommandHost().vShowFunctionButton(false); }

void CRInpExecDecorator::vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) {
  // Enter is kept from the wrapped input, which would post its own event. m_bExec is set before
  // the step is posted, so the command can see that Enter ended the input; other characters pass
  // through.
  if (nChar == 13) {
    m_bExec = 1;
    vHandOn(ID_CMD_NEXT_STEP);
    return;
  }
  m_pInput->vOnChar(nChar, nRepeat, nFlags);
}
