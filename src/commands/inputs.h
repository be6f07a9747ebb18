// The input kinds and decorators. Each kind decides which characters it
// accepts, what a left click means, whether its prompt shows a default and
// which step it hands on when its value is complete. The event it hands on
// carries the value (vFillEvent); commands may also read it with the getters,
// a decorated input through pGetInput.
#pragma once

#include <vector>

#include "commands/input.h"
#include "commands/typed_entry.h"

// The quantity kinds of the inputs that most commands share: a typed length
// (or a clicked point) and a typed angle.
inline constexpr short kKindLength = 7;
inline constexpr short kKindAngle = 8;

// Integer with a default.
class CVogDoc;
class CRInpNum : public CRInput {
 public:
  CRInpNum(UINT nPromptId, short nKind, int nDefault);
  bool bAcceptChar(UINT nChar) const override;
  void vFillEvent(CRInputEvent& ev) const override;
  int nGetValue() const;

  int m_nDefault = 0;

 protected:
  CRInpNum(bool bResetCursor, int nDefault) : CRInput(bResetCursor), m_nDefault(nDefault) {}
};

// Decimal number with a default and a quantity kind (9: roof pitch, which also takes slopes).
class CRInpFloat : public CRInpNum {
 public:
  CRInpFloat(UINT nPromptId, short nKind, double dDefault, int nDecimals);
  // Without a default: the prompt shows " ( ): " and the default is 0.
  CRInpFloat(UINT nPromptId, short nKind);
  bool bAcceptChar(UINT nChar) const override;
  void vFillEvent(CRInputEvent& ev) const override;
  // The value; a slope typed for kind 9 is replaced by its angle in the text.
  double dGetValue();

  double m_dDefault = 0;
  short m_nKind = 0;
};

// A decimal number whose click acts as Enter.
class CRInpClick : public CRInpFloat {
 public:
  CRInpClick(UINT nPromptId, short nKind, double dDefault);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  // Whether a click completed the input; cleared by asking.
  bool bTakeClick();

  int m_bClicked = 0;
};

// The surface height: the function button opens the roof-height dialog.
class CRInpSurfHeight : public CRInpClick {
 public:
  CRInpSurfHeight(UINT nPromptId, short nKind, double dDefault, double dValue1, double dValue2, int nSetting);
  void vOnFunction() override;

  double m_dValue1 = 0;
  double m_dValue2 = 0;
  int m_nSetting = 0;
};

// An angle: a click sets the direction from the vertex.
class CRInpAngle : public CRInpFloat {
 public:
  CRInpAngle(UINT nPromptId, short nKind, double dDefault, const CGPoint& pntStart);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;

  CGPoint m_pntStart;
};

// A radius: a click sets the distance from the centre.
class CRInpRadius : public CRInpFloat {
 public:
  CRInpRadius(UINT nPromptId, short nKind, double dDefault, const CGPoint& pntCentre);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;

  CGPoint m_pntCentre;
};

// An integer whose click acts as Enter.
class CRInpNumClick : public CRInpNum {
 public:
  CRInpNumClick(UINT nPromptId, short nKind, int nDefault);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;

  int m_bClicked = 0;
};

// A raw click point: option bit 1 completes on the press, bit 2 on the release.
class CRInpPoint : public CRInput {
 public:
  CRInpPoint(UINT nPromptId, UINT nOptions);
  bool bOnLButtonDown(UINT nFlags, CPoint point) override;
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;

  UINT m_nOptions = 0;
};

// A click or Enter.
class CRInpAcc : public CRInpPoint {
 public:
  explicit CRInpAcc(UINT nPromptId);
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override;

  int m_bClicked = 1;
};

// A radius by two clicks or typed; the function button flips the side.
class CRInp2pRadius : public CRInpPoint {
 public:
  CRInp2pRadius(UINT nPromptId, double dDefault, bool bFunction);
  ~CRInp2pRadius() override;
  bool bIsPntInput() const override { return true; }
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vOnFunction() override;
  bool bAcceptChar(UINT nChar) const override;
  void vFillEvent(CRInputEvent& ev) const override;
  double dGetValue() const;

  int m_bFunction = 0;
  int m_bByClick = 1;
  int m_bFlip = 0;
  double m_dDefault = 0;
};

// A recorded line: the foot of the perpendicular and the line's direction (0 to 180).
class CRInpLine : public CRInput {
 public:
  explicit CRInpLine(UINT nPromptId);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  void vFillEvent(CRInputEvent& ev) const override;
  void vGetLine(CGPoint& pnt, double& dAngle) const;

  CGPoint m_pntClick;
  double m_dAngle = 0;
};

// The selection input: the press and the release each post the next step.
class CRInpSel : public CRInput {
 public:
  explicit CRInpSel(UINT nPromptId);
  bool bOnLButtonDown(UINT nFlags, CPoint point) override;
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;

  int m_bPressed = 0;
};

// A choice in the command bar's combo box.
class CRInpCombo : public CRInput {
 public:
  CRInpCombo(UINT nPromptId, const std::vector<UINT>& aStringIds, int nSelect, int nWidth, int nHeight);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  // The value is the index chosen in the combo box.
  void vFillEvent(CRInputEvent& ev) const override;
};

// A height, typed or taken from a clicked point's z.
class CRInpZHeight : public CRInput {
 public:
  CRInpZHeight(UINT nPromptId, const CString& sDefault);
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  bool bAcceptChar(UINT nChar) const override;
  void vFillEvent(CRInputEvent& ev) const override;
  // The height; true when it was typed (or clicked), false for the default.
  bool bGetValue(double& dValue) const;

  CString m_sDefault;
};

// A typed coordinate pair (a vector).
class CRInpPair : public CRInput {
 public:
  CRInpPair(UINT nPromptId, short nKind);
  bool bOnKeyDown(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override;
  void vSetCoordMode(int nMode) override;
  bool bAcceptChar(UINT nChar) const override;
  virtual void vGetPnt(CGPoint& pnt) const { pnt = m_pnt; }
  virtual bool bParseText();

  short m_nKind = 0;
  // The step keys' distance, one for the whole program.
  static double s_dStepDist;

 protected:
  CRInpPair(bool bResetCursor, short nKind) : CRInput(bResetCursor), m_nKind(nKind) {}
  void vShowCoordPrompt();
};

// A point: clicked (snapped) or typed in any of the coordinate forms.
class CRInpPnt : public CRInpPair {
 public:
  CRInpPnt(UINT nPromptId, short nKind);
  CRInpPnt(const CString& sPrompt, short nKind);
  bool bIsPntInput() const override { return true; }
  bool bOnLButtonUp(UINT nFlags, CPoint point) override;
  bool bAcceptChar(UINT nChar) const override;
  bool bParseText() override;

  int m_bClicked = 0;
};

// A point, or (for the roof commands) a height typed instead.
class CRInpPntOrHeight : public CRInpPnt {
 public:
  CRInpPntOrHeight(UINT nPromptId, short nKind, double dHeight);
  CRInpPntOrHeight(UINT nPromptId, short nKind, double dHeight, double dValue2, double dValue3);
  void vOnFunction() override {}

  BYTE m_bHeight = 0;
  double m_dHeight = 0;
  double m_dValue2 = 0;
  double m_dValue3 = -1;
};

// Wraps an input (owned) and forwards everything but the character filter.
class CRInputDecorator : public CRInput {
 public:
  explicit CRInputDecorator(CRInput* pInput);
  ~CRInputDecorator() override;
  bool bIsPntInput() const override { return m_pInput->bIsPntInput(); }
  bool bOnLButtonDown(UINT nFlags, CPoint point) override { return m_pInput->bOnLButtonDown(nFlags, point); }
  bool bOnLButtonUp(UINT nFlags, CPoint point) override { return m_pInput->bOnLButtonUp(nFlags, point); }
  bool bOnLButtonDblClk(UINT nFlags, CPoint point) override { return m_pInput->bOnLButtonDblClk(nFlags, point); }
  bool bOnRButtonDown(UINT nFlags, CPoint point) override { return m_pInput->bOnRButtonDown(nFlags, point); }
  bool bOnRButtonUp(UINT nFlags, CPoint point) override { return m_pInput->bOnRButtonUp(nFlags, point); }
  UINT nGetKeyFlags() const override { return m_pInput->nGetKeyFlags(); }
  bool bOnKeyDown(UINT nChar, UINT nRepeat, UINT nFlags) override {
    return m_pInput->bOnKeyDown(nChar, nRepeat, nFlags);
  }
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override { m_pInput->vOnChar(nChar, nRepeat, nFlags); }
  void vSetCoordMode(int nMode) override { m_pInput->vSetCoordMode(nMode); }
  void vOnFunction() override { m_pInput->vOnFunction(); }
  CRInput* pGetInput() override { return m_pInput; }
  CRInputEvent MakeEvent(UINT nID, EInputKind eKind) const override { return m_pInput->MakeEvent(nID, eKind); }

  CRInput* m_pInput;
};

// Shows the command bar's function button while it lives.
class CRInpFunctionDecorator : public CRInputDecorator {
 public:
  explicit CRInpFunctionDecorator(CRInput* pInput);
  ~CRInpFunctionDecorator() override;
};

// Turns Enter into the next step without reading the text.
class CRInpExecDecorator : public CRInputDecorator {
 public:
  explicit CRInpExecDecorator(CRInput* pInput) : CRInputDecorator(pInput) {}
  void vOnChar(UINT nChar, UINT nRepeat, UINT nFlags) override;
  bool bClicked() const { return !m_bExec; }

  BYTE m_bExec = 0;
};

// The roof-height dialog of the surface-height input: the setting number, its
// first and fourth value in, the computed height text out; false on Cancel.
// Waits for the roof planes' dialog (CRRoofHeightDlg); until installed the
// function button does nothing.
using CRRoofHeightHook = bool (*)(const CVogDoc* pDoc, int nSetting, double dValue1, double dValue2, CString& sResult);
CRRoofHeightHook pSetRoofHeightHook(CRRoofHeightHook pfn);
