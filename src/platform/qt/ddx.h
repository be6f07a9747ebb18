// Dialog data exchange: moving values between a dialog's controls and the
// variables or settings behind them, in one direction at a time.
//
// Dialogs are Qt widgets built in code; each control that takes part carries
// its numeric control id (vSetDlgCtrlId), so that exchange functions and the
// rest of the program address controls by id as the dialogs' descriptions do.
#pragma once

#include "platform/exceptions.h"
#include "platform/string_ids.h"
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
  // It is the control that a failing check (DDV_) gives the focus back to.
  QWidget* PrepareCtrl(int nIDC) {
    m_pLastCtrl = pGetDlgItem(m_pDlgWnd, nIDC);
    return m_pLastCtrl;
  }
  // Ends the exchange after the user was told what is wrong; the control last
  // exchanged keeps the focus, with its text selected.
  [[noreturn]] void Fail() const;

  bool m_bSaveAndValidate;  // true: controls -> variables; false: variables -> controls
  QWidget* m_pDlgWnd;
  QWidget* m_pLastCtrl = nullptr;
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
// A real number, read without regard to the process locale and shown with
// "%f" (a numeric field rounds it). A text that is no number is refused with
// a message.
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);

// Range checks after an exchange, when saving: a value outside the range is
// refused with the framework's range message, the field keeps the focus and
// the exchange fails, so nothing is written.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int nMin, int nMax);
void DDV_MinMaxDouble(CDataExchange* pDX, double value, double dMin, double dMax);

// Catalogue texts of the framework's checks.
inline constexpr UINT kIdsIntRange = IDS_NUMBER_RANGE;  // "%d", "%d"
inline constexpr UINT kIdsRealRange = 59002;            // "%s", "%s"
inline constexpr UINT kIdsRealParse = 59003;
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
