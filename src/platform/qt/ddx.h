// Dialog data exchange: moving values between a dialog's controls and the
// variables or settings behind them, in one direction at a time.
//
// Dialogs are Qt widgets built in code; each control that takes part carries
// its numeric control id (vSetDlgCtrlId), so that exchange functions and the
// rest of the program address controls by id as the dialogs' descriptions do.
#pragma once

#include "platform/exceptions.h"
#include "platform/tstring.h"

class QWidget;

// Gives a control its id within its dialog.
void vSetDlgCtrlId(QWidget* pControl, int nId);
// The id of a control, 0 when it has none.
int nGetDlgCtrlId(const QWidget* pControl);
// The control of that id among the dialog's descendants, nullptr when there is none.
QWidget* pGetDlgItem(const QWidget* pDialog, int nId);

class CDataExchange {
 public:
  CDataExchange(QWidget* pDlgWnd, bool bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

  // The control of that id, or nullptr when the dialog has none (callers then skip it).
  QWidget* PrepareCtrl(int nIDC) const { return pGetDlgItem(m_pDlgWnd, nIDC); }
  // Ends the exchange after the user was told what is wrong.
  [[noreturn]] void Fail() const { throw CUserException("dialog data exchange failed"); }

  bool m_bSaveAndValidate;  // true: controls -> variables; false: variables -> controls
  QWidget* m_pDlgWnd;
};

// Edit text of a line edit, text edit, combo box's edit or label.
CString sGetDlgItemText(const QWidget* pControl);
void vSetDlgItemText(QWidget* pControl, const CString& text);

// Check state of a check box or radio button: 0 clear, 1 checked, 2 indeterminate.
int nGetCheck(const QWidget* pControl);
void vSetCheck(QWidget* pControl, int nState);

// Combo boxes: the selected index (-1 for none), and the 32-bit data of each item.
int nGetCurSel(const QWidget* pControl);
void vSetCurSel(QWidget* pControl, int nIndex);
int nGetItemCount(const QWidget* pControl);
long long nGetItemData(const QWidget* pControl, int nIndex);
// Selects the item whose data equals the value; no selection when none has it.
// Answers the index selected, -1 when none.
int nSelectComboData(QWidget* pControl, long long nData);

// The framework's standard exchanges; a missing control is skipped.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
