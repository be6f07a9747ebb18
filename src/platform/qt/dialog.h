// The dialog window that every dialog, sheet and message box of the program
// stands on: a QDialog driven the way the dialogs' descriptions expect.
//
// - Controls carry numeric ids (vSetDlgCtrlId); a button with an id sends that
//   id to OnCommand when clicked (vConnectCommand). Id 1 (IDOK) runs OnOK,
//   id 2 (IDCANCEL) runs OnCancel; Escape and the caption's close button count
//   as IDCANCEL.
// - OnInitDialog runs once, before the window is first shown (DoModal, Create).
// - DoDataExchange moves values between controls and variables; UpdateData
//   answers FALSE when an exchange refused a value (the user was told).
// - EndDialog ends the dialog with a result; DoModal answers it.
//
// Tests and batch runs install a modal driver: DoModal then initialises the
// dialog and hands it to the driver instead of running an event loop. A
// dialog the driver leaves open ends with IDCANCEL, and so does one run with
// neither a driver nor a screen: nothing ever waits for a person who is not there.
#pragma once

#include <QDialog>
#include <QHBoxLayout>
#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <vector>

#include "platform/messages.h"
#include "platform/qt/ddx.h"
#include "platform/tstring.h"

class QAbstractButton;

// Parameters of the program's own window messages.
using WPARAM = std::uintptr_t;
using LPARAM = std::intptr_t;
using LRESULT = std::intptr_t;

// The first message number a program may use for its own messages.
inline constexpr UINT WM_USER = 0x0400;

// Catalogue texts of the standard buttons.
inline constexpr UINT kIdsButtonOk = 59010;
inline constexpr UINT kIdsButtonCancel = 59011;
inline constexpr UINT kIdsButtonApply = 59012;
inline constexpr UINT kIdsButtonHelp = 59013;
inline constexpr UINT kIdsButtonYes = 59014;
inline constexpr UINT kIdsButtonNo = 59015;
inline constexpr UINT kIdsButtonBack = 59016;
inline constexpr UINT kIdsButtonNext = 59017;
inline constexpr UINT kIdsButtonFinish = 59018;
// The standard caption of a button: its catalogue text, else the English word.
CString sButtonText(UINT nIdsText);

class CDialog : public QDialog {
  Q_OBJECT

 public:
  explicit CDialog(UINT nIDTemplate = 0, QWidget* pParent = nullptr);
  ~CDialog() override;

  // Initialises (once) and runs the dialog modally; answers the result given
  // to EndDialog (IDOK, IDCANCEL or a button's id).
  virtual int DoModal();
  // Initialises (once) and shows the dialog without waiting.
  bool Create();
  // Runs OnInitDialog unless it ran already; answers its result.
  BOOL bInitialize();
  bool bIsInitialized() const { return m_bInitialized; }
  // True between initialisation and EndDialog.
  bool bIsOpen() const { return m_bInitialized && !m_bEnded; }

  void EndDialog(int nResult);
  int nGetResult() const { return m_nResult; }
  UINT nGetTemplateId() const { return m_nIDTemplate; }

  // Exchanges every control with its variable; FALSE when a value was refused.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
  QWidget* GetDlgItem(int nId) const { return pGetDlgItem(this, nId); }
  CString GetDlgItemText(int nId) const { return sGetDlgItemText(GetDlgItem(nId)); }
  void SetDlgItemText(int nId, const CString& text) { vSetDlgItemText(GetDlgItem(nId), text); }
  // The edit text read as a signed integer; bOk false when it is not one.
  int GetDlgItemInt(int nId, bool* pbOk = nullptr) const;
  void SetDlgItemInt(int nId, int nValue) { SetDlgItemText(nId, CString::Formatted("%d", nValue)); }
  void SetWindowText(const CString& text);
  CString GetWindowText() const;

  // Runs the command of a control id (what a click on the button does).
  virtual BOOL OnCommand(int nId);
  // A push button with an id, wired to OnCommand.
  QAbstractButton* pAddButton(int nId, const CString& text, QWidget* pParent = nullptr);
  // The closing row: the leading widgets on the left, then OK and Cancel on the right.
  QHBoxLayout* pOkCancelRow(std::initializer_list<QWidget*> leading = {});
  void vConnectCommand(QAbstractButton* pButton, int nId);

  // Qt's own ends run through the commands.
  void accept() override;
  void reject() override;
  void done(int r) override;

 protected:
  virtual BOOL OnInitDialog();
  virtual void OnOK();
  virtual void OnCancel();
  virtual void DoDataExchange(CDataExchange* pDX);
  // A program message posted to the dialog itself (see vPostMessage).
  virtual LRESULT OnUserMessage(UINT nMessage, WPARAM wParam, LPARAM lParam);
  // Posts a message that arrives after the current work, like a window message.
  void vPostMessage(UINT nMessage, WPARAM wParam = 0, LPARAM lParam = 0);
  // Runs when the window goes away (ended, or destroyed while open).
  virtual void OnDestroy() {}

 private:
  UINT m_nIDTemplate;
  bool m_bInitialized = false;
  bool m_bEnded = false;
  bool m_bDestroyed = false;
  int m_nResult = 0;
};

// Runs one data exchange of a window; FALSE when a check refused a value.
BOOL bRunDataExchange(QWidget* pWnd, BOOL bSaveAndValidate, const std::function<void(CDataExchange*)>& exchange);
// Runs the call after the current work, as a message posted to the window would.
void vPostToWindow(QObject* pWnd, std::function<void()> call);

// What runs a modal dialog where nobody can be asked.
class CRModalDriver {
 public:
  virtual ~CRModalDriver() = default;
  // The dialog is initialised and its posted messages delivered; the driver
  // sets controls and ends it (OnCommand) or leaves it open.
  virtual void vDrive(CDialog& dialog) = 0;
};

// Installs the driver (nullptr: dialogs run their own event loop); answers the previous one.
CRModalDriver* pSetModalDriver(CRModalDriver* pDriver);
CRModalDriver* pGetModalDriver();

// A driver that plays queued steps, one per dialog, in order, and records the
// caption of every dialog it ran. A dialog with no step left is cancelled.
class CRScriptedDialogs : public CRModalDriver {
 public:
  using Step = std::function<void(CDialog&)>;
  CRScriptedDialogs();
  ~CRScriptedDialogs() override;
  CRScriptedDialogs(const CRScriptedDialogs&) = delete;
  CRScriptedDialogs& operator=(const CRScriptedDialogs&) = delete;

  void vQueue(Step step) { m_steps.push_back(std::move(step)); }
  // A step that presses the button of that id.
  void vQueueCommand(int nId);
  void vDrive(CDialog& dialog) override;
  const std::vector<CString>& Captions() const { return m_captions; }
  bool bAllStepsUsed() const { return m_steps.empty(); }

 private:
  std::deque<Step> m_steps;
  std::vector<CString> m_captions;
  CRModalDriver* m_pPrevious;
};
