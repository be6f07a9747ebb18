// Message dialogs of the program's own, where the plain message box
// (platform/messages.h) offers too little: CRMsgBox with chosen buttons and
// texts (its result is the id of the button pressed), CRFlagMsgBox with one
// check box the caller reads back, and CRInputDlg asking for one text.
//
// DoModal asks through the message service first: a scripted service (tests,
// batch runs) answers and records the question, and no window opens; where
// nobody can be asked the default answers. Only the program's own service
// lets the dialog show itself.
#pragma once

#include <utility>
#include <vector>

#include "widgets/dlg_help.h"

class QLabel;
class QVBoxLayout;
class QCheckBox;
class QLineEdit;

class CRMsgBox : public CRDialog {
  Q_OBJECT

 public:
  // nIconStyle: MB_ICONERROR (16), MB_ICONQUESTION (32), MB_ICONWARNING (48),
  // MB_ICONINFORMATION (64); anything else shows no icon.
  CRMsgBox(const CString& message, const CString& caption, UINT nIconStyle, UINT nIDTemplate,
           QWidget* pParent = nullptr);

  // The control of that id gets the text on opening.
  void vAddButtonText(int nControlId, const CString& text);
  // The control of that id is disabled on opening (0: none).
  void vSetDisableId(int nControlId) { m_nDisableId = nControlId; }
  // The answer when nobody can be asked (the template's Cancel or last button by default).
  void vSetDefaultAnswer(int nAnswer) { m_nDefaultAnswer = nAnswer; }

  int DoModal() override;
  // Any button ends the dialog with its id, after the data exchange.
  BOOL OnCommand(int nId) override;

  static constexpr int kIdMessage = 1180;
  static constexpr int kIdIcon = 1267;

 protected:
  BOOL OnInitDialog() override;
  // The question asked through the message service; a derived box adds its parts.
  virtual CRQuestion Question() const;
  // Takes what a scripted answer filled in.
  virtual void vTakeAnswer(const CRQuestion&) {}
  // Controls a derived box adds between the message and the buttons.
  virtual void vAddExtraControls(QVBoxLayout*) {}

  CString m_sCaption;
  CString m_sMessage;
  UINT m_nIconStyle;
  int m_nDisableId = 0;
  std::vector<std::pair<int, CString>> m_buttonTexts;

 private:
  void vBuild();
  std::vector<int> ButtonIds() const;

  int m_nDefaultAnswer = 0;
  bool m_bBuilt = false;
};

// Buttons of a message-box template (control ids in the order shown).
void vRegisterMsgBoxTemplate(UINT nIDTemplate, const std::vector<int>& buttons);
std::vector<int> MsgBoxTemplateButtons(UINT nIDTemplate);

class CRFlagMsgBox : public CRMsgBox {
  Q_OBJECT

 public:
  CRFlagMsgBox(const CString& message, const CString& caption, const CString& checkText, UINT nIconStyle,
               QWidget* pParent = nullptr);

  int m_nCheck = 0;  // preset by the caller, read back after DoModal

  static constexpr UINT kTemplate = 564;
  static constexpr int kIdCheck = 1616;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void vAddExtraControls(QVBoxLayout* pLayout) override;
  CRQuestion Question() const override;
  void vTakeAnswer(const CRQuestion& question) override { m_nCheck = question.nCheck; }

 private:
  CString m_sCheckText;
};

class CRInputDlg : public CRDialog {
  Q_OBJECT

 public:
  CRInputDlg(const CString& caption, const CString& prompt, const CString& value, QWidget* pParent = nullptr);

  int DoModal() override;

  CString m_sCaption;
  CString m_sPrompt;
  CString m_sValue;  // read back on OK only

  static constexpr UINT kTemplate = 3121;
  static constexpr int kIdPrompt = 1479;
  static constexpr int kIdValue = 1379;

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
};
