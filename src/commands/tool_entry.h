// CRToolEntry: the command entry bar, a tool bar of the main frame. Its left
// part holds the buttons that drive the running command (coordinate modes,
// Esc, Enter, the option, step back, the function button); its right part
// carries the title field with the running command's name, the prompt field
// in which the current input shows its prompt and echoes the typed text, and
// on demand a combo box or an edit field (the entry-key fields of the
// widgets, whose Tab, Enter and Esc go to the main frame's command). Tool
// tips come from the running command (nGetMessageID), so each command says
// what its buttons do.
#pragma once

#include <QComboBox>
#include <QLineEdit>
#include <QToolBar>

#include "commands/command_host.h"
#include "platform/tstring.h"
#include "platform/types.h"
#include "widgets/entry_keys.h"

class CRCommandTable;
class QLabel;
class QFrame;

class CRToolEntry : public QToolBar, public CRCommandBar {
  Q_OBJECT

 public:
  explicit CRToolEntry(QWidget* pParent = nullptr);
  ~CRToolEntry() override;

  // Builds the buttons and the fields; false when a step fails.
  bool bCreateControls();
  // The command's name (up to its first Tab, after one blank) in the title field.
  void vSetPrompt(const CString& sText) override;
  void vRestorePrompt();
  void vFitTitle();
  // The prompt field as the inputs write it.
  CString sGetPromptText() const override;
  void vSetPromptText(const CString& sText) override;
  CString sGetTitleText() const;

  // Mode 1: in front of the prompt; mode 2: behind the prompt's text.
  void vShowCombo(int nMode, int nWidth, int nHeight) override;
  void vHideCombo();
  void vShowEdit(int nMode, int nWidth);
  void vHideEdit();
  void vSetEditText(const CString& sText);
  CString vGetEditText() const;
  void vFocusEdit();
  bool bEditHasFocus() const;
  void vAddComboString(const CString& sText) override;
  void vSetComboSel(int nIndex) override;
  int nGetComboSel() const override;
  void vSetComboItemData(int nIndex, int nData);
  int nGetComboSelData() const;
  int nSelectComboData(int nData);
  void vFocusCombo() override;
  bool bComboHasFocus() const;
  // Shows or hides a button; requests for the function button are counted.
  void vShowButton(UINT nID, bool bHide) override;
  bool bIsButtonHidden(UINT nID) const;
  // The tip of a button: the second part of the string the current command names.
  CString sGetToolTip(UINT nID) const;
  // Greys the buttons the running command does not use (the state of their
  // ids in the engine's table); a greyed button whose command says why
  // carries the reason as its tips. The main frame calls it wherever it
  // updates its own tools.
  void vUpdateButtonStates(const CRCommandTable& table);

  // Geometry of the fields in the bar's coordinates (for tests and layout).
  QRect rcPrompt() const;
  QRect rcTitle() const;
  QRect rcCombo() const;
  QRect rcEdit() const;
  QComboBox* pGetCombo() const { return m_pCombo; }
  QLineEdit* pGetEdit() const { return m_pEdit; }
  int nGetFunctionUsers() const { return m_nFunctionUsers; }

 protected:
  void resizeEvent(QResizeEvent* pEvent) override;
  bool event(QEvent* pEvent) override;

 private:
  // The buttons' pictures from the bar's picture strip; without it they keep their labels.
  void vSetButtonPictures();
  void vMoveFields(int dx);
  int nButtonWidth() const;
  int nTextWidth(const QString& sText) const;

  QLabel* m_pPrompt = nullptr;
  QLabel* m_pTitle = nullptr;
  CString m_sKeptTitle = " ";
  CRComboInp* m_pCombo = nullptr;
  CREditInp* m_pEdit = nullptr;
  QFrame* m_pFrame = nullptr;
  QWidget* m_pPlaceholder = nullptr;
  int m_nFunctionUsers = 0;
};

// The command host's command bar as the tool entry, or null when the host
// has another bar (as in the headless command tests).
CRToolEntry* pGetToolEntry();
// Hides the entry's combo box and edit field, when there is an entry.
void vHideToolEntryFields();
// Tab in a command that shows the combo box only: from the combo box to the
// plan view, from anywhere else to the combo box.
void vTabComboAndPlan();
// Tab in a command that shows the combo box and the edit field: combo box,
// edit field, plan view and round again; Shift+Tab goes the other way.
void vTabComboEditAndPlan();
